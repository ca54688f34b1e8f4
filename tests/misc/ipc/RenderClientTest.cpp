// The render-service client against the real zorprend program (built into
// the same bin folder), and the key samples it draws. Each test runs in its
// own process, so the shared connection starts fresh.
#include <gtest/gtest.h>

#include <wx/app.h>
#include <wx/bitmap.h>
#include <wx/image.h>
#include <wx/utils.h>

#include <chrono>
#include <cstdio>
#include <fstream>
#include <memory>

#include <dirent.h>
#include <signal.h>
#include <unistd.h>

#include "ModalAnswerer.h"
#include "config/QRNConfig.h"
#include "ui/RegulatedCallback.h"
#include "ProcessUtil.h"
#include "TestUtil.h"
#include "ipc/ZORPRenderClient.h"
#include "keys/ZORPKeyCollections.h"
#include "keys/ZORPResourceKeys.h"

namespace {

using zorptest::ProgramFolder;

class CountingCallback : public RegulatedCallback {
public:
    int calls = 0;
    void Callback(void*) override { ++calls; }
};

// Live children of this process that run the render program.
int RenderProgramChildren() {
    int count = 0;
    DIR* proc = opendir("/proc");
    if (!proc) return -1;
    while (const dirent* entry = readdir(proc)) {
        std::ifstream stat(std::string("/proc/") + entry->d_name + "/stat");
        std::string line;
        if (!stat || !std::getline(stat, line)) continue;
        const size_t open = line.find('('), close = line.rfind(')');
        if (open == std::string::npos || close == std::string::npos || close + 2 >= line.size()) continue;
        char state = 0;
        long parent = 0;
        if (std::sscanf(line.c_str() + close + 2, "%c %ld", &state, &parent) != 2) continue;
        if (line.compare(open + 1, close - open - 1, "zorprend") == 0 && parent == long(getpid()) && state != 'Z')
            ++count;
    }
    closedir(proc);
    return count;
}

int RenderClientDarkPixels(const wxBitmap& bmp) {
    const wxImage img = bmp.ConvertToImage();
    int n = 0;
    for (int y = 0; y < img.GetHeight(); ++y)
        for (int x = 0; x < img.GetWidth(); ++x)
            if (img.GetRed(x, y) < 128 && img.GetGreen(x, y) < 128 && img.GetBlue(x, y) < 128) ++n;
    return n;
}

class RenderClientTest : public testing::Test {
protected:
    void SetUp() override {
        if (access((ProgramFolder() + "/zorprend").c_str(), X_OK) != 0) GTEST_SKIP() << "zorprend is not built";
        vsdir = home.Root().Join("vs");
        ASSERT_TRUE(zorptest::MakeDirs(vsdir + "/temp"));
        WriteSettings(false);
        // A sanitized program can take long to come up on a loaded machine.
        ZORPRenderClient::SetConnectAttempts(300, 100);
    }
    void TearDown() override {
        for (unsigned long pid : pids)
            if (zorptest::ProcessRunning(pid)) kill(pid_t(pid), SIGKILL);
    }
    void WriteSettings(bool clipboard) {
        const std::string folder = home.DataHome() + "/Orvan/ZORP/TESK";
        ASSERT_TRUE(zorptest::MakeDirs(folder));
        ASSERT_TRUE(zorptest::WriteFile(folder + "/tesk.ini", "vsdir=" + vsdir + "\nuse_clipboard=" +
                                                                  (clipboard ? "1" : "0") + "\n"));
        config.reset(new QRNIniConfig("tesk", "", ""));
    }
    std::unique_ptr<ZORPRenderClient> NewClient(RegulatedCallback* cb = nullptr) {
        auto c = std::make_unique<ZORPRenderClient>(nullptr, nullptr, config.get(), cb);
        if (c->GetProcessId()) pids.push_back(c->GetProcessId());
        return c;
    }
    void Finish(ZORPRenderClient& client) {
        client.ServiceExit();
        const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        for (unsigned long pid : pids)
            while (zorptest::ProcessRunning(pid) && std::chrono::steady_clock::now() < end) wxMilliSleep(20);
    }

    zorptest::IsolatedHome home;
    std::string vsdir;
    std::unique_ptr<wxConfigBase> config;
    std::vector<unsigned long> pids;
};

}  // namespace

TEST_F(RenderClientTest, KeySamplesComeBackAsBitmapsWithInk) {
    CountingCallback ticks;
    auto client = NewClient(&ticks);
    ASSERT_TRUE(client->IsConnected());
    ASSERT_NE(client->GetProcessId(), 0u);

    wxString name = "/NHE", longName = "Helvetica", text = "Hi (x)";
    FontDef font(client.get(), name, longName);
    // Long form: a centred sample of exactly the requested size.
    wxBitmap sample = font.Render(text, 24, "BLACK", "", 375, 155, "");
    ASSERT_TRUE(sample.IsOk());
    EXPECT_EQ(sample.GetSize(), wxSize(375, 155));
    EXPECT_GT(RenderClientDarkPixels(sample), 20);
    EXPECT_GT(ticks.calls, 0);
    int w = 0, h = 0;
    client->GetLastPagedeviceWidthHeight(&w, &h);
    EXPECT_GT(w, 0);
    EXPECT_GT(h, 0);

    // Short form: trimmed to the ink, at most the drawing's size.
    wxBitmap trimmed = font.Render(text, 24, "/BLACK", "_ide_underline");
    ASSERT_TRUE(trimmed.IsOk());
    EXPECT_LE(trimmed.GetWidth(), 24 * int(text.length()) + 24);
    EXPECT_LE(trimmed.GetHeight(), 48);
    EXPECT_GT(RenderClientDarkPixels(trimmed), 20);

    // A colour key drawn by the render program: red all over.
    wxString red = "/RED", def = "[1 0 0 /SCS_X]";
    ColorKey color(client.get(), red, def, QZV_COLOR_SCS);
    const wxImage swatch = color.Render(30, 18).ConvertToImage();
    ASSERT_TRUE(swatch.IsOk());
    EXPECT_EQ(swatch.GetSize(), wxSize(30, 18));
    EXPECT_EQ(wxColour(swatch.GetRed(15, 9), swatch.GetGreen(15, 9), swatch.GetBlue(15, 9)), *wxRED);

    // A graphic key: the CLIP box has a black border and a white inside.
    wxString clip = "/CLIP";
    LineWidth lw(0, 2);
    GEPKey gep(client.get(), clip, lw);
    wxBitmap box = gep.Render(65, 55, "");
    ASSERT_TRUE(box.IsOk());
    EXPECT_EQ(box.GetSize(), wxSize(65, 55));
    EXPECT_GT(RenderClientDarkPixels(box), 50);
    EXPECT_EQ(box.ConvertToImage().GetRed(32, 27), 255);

    // A BAT key draws its sample with a font of the font array.
    ASSERT_TRUE(zorptest::MakeDirs(home.Root().Join("qmf/encoding")));
    ASSERT_TRUE(zorptest::WriteFile(home.Root().Join("qmf/encoding/fontlist"), "/NCR /Courier\n"));
    config->Write("qmfdir", wxString(home.Root().Join("qmf")));
    FontCollection fonts(config.get(), client.get());
    wxString batName = "/BK1", batText = "BAT";
    BATKey bat(client.get(), batName);
    const wxBitmap batSample = bat.Render(batText, 20, "/NCR");
    ASSERT_TRUE(batSample.IsOk());
    EXPECT_GT(RenderClientDarkPixels(batSample), 10);
    // A font nobody carries keeps the sample but remembers the arguments.
    EXPECT_TRUE(bat.Render(batText, 20, "/NOFONT").IsSameAs(batSample));
    EXPECT_TRUE(bat.Render(batText, 20, "/NOFONT").IsSameAs(batSample));

    // A failed render (unknown font word) leaves the key's sample as it was.
    wxString bad = "/NOSUCHFONT";
    FontDef broken(client.get(), bad, longName);
    EXPECT_FALSE(broken.Render(text, 12, "", "", 100, 40, "NOSUCHWORD ").IsOk());
    EXPECT_TRUE(client->IsConnected());
    Finish(*client);
}

TEST_F(RenderClientTest, ClipboardRepliesOnceSelected) {
    WriteSettings(true);
    auto client = NewClient();
    ASSERT_TRUE(client->IsConnected());
    wxString program = "{DOT3 SETUNIT PORT ORITL \n0 0 125 125 BLUE DRAWB\n} FSHOW\n";
    std::unique_ptr<wxBitmap> bmp(client->RenderToBitmap(program, 30, 30));
    ASSERT_TRUE(bmp && bmp->IsOk());
    EXPECT_EQ(bmp->GetSize(), wxSize(30, 30));
    EXPECT_EQ(bmp->ConvertToImage().GetBlue(10, 10), 255);
    EXPECT_FALSE(wxFileExists(vsdir + "/temp/_rend.bmp"));
    int w = 0, h = 0;
    client->GetLastPagedeviceWidthHeight(&w, &h);
    EXPECT_EQ(w, 30);
    EXPECT_EQ(h, 30);
    Finish(*client);
}

TEST_F(RenderClientTest, ClientsMadeWhileTheProgramStartsShareThatStart) {
    // Neither constructor waits for the program; both wait on first use.
    auto first = NewClient();
    auto second = NewClient();
    ASSERT_NE(first->GetProcessId(), 0u);
    EXPECT_EQ(second->GetProcessId(), 0u) << "one program, not a second start";
    wxString program = "{POINT SETUNIT PORT ORITL \n} FSHOW\n";
    std::unique_ptr<wxBitmap> bmp(second->RenderToBitmap(program, 10, 10));
    EXPECT_TRUE(bmp);
    EXPECT_TRUE(first->IsConnected());
    bmp.reset(first->RenderToBitmap(program, 10, 10));
    EXPECT_TRUE(bmp);
    EXPECT_EQ(pids.size(), 1u);
    Finish(*first);
}

TEST_F(RenderClientTest, ClientsShareOneConnectionAndTheFirstDestroyedClosesIt) {
    auto first = NewClient();
    ASSERT_TRUE(first->IsConnected());
    auto second = NewClient();
    ASSERT_TRUE(second->IsConnected());
    EXPECT_EQ(second->GetProcessId(), 0u);  // found running, not started again
    wxString program = "{POINT SETUNIT PORT ORITL \n} FSHOW\n";
    std::unique_ptr<wxBitmap> bmp(second->RenderToBitmap(program, 10, 10));
    EXPECT_TRUE(bmp);
    first.reset();
    EXPECT_TRUE(second->IsConnected());
    bmp.reset(second->RenderToBitmap(program, 10, 10));
    EXPECT_FALSE(bmp);
    second->Restart();  // no connection: nothing, no message
    auto third = NewClient();
    ASSERT_TRUE(third->IsConnected());
    bmp.reset(second->RenderToBitmap(program, 10, 10));
    EXPECT_TRUE(bmp);  // the new shared connection serves every client
    Finish(*third);
}

TEST_F(RenderClientTest, ProgramThatStopsAnsweringOrDiesIsReplacedOnTheNextRequest) {
    auto client = NewClient();
    ASSERT_TRUE(client->IsConnected());
    const unsigned long first = client->GetProcessId();
    ASSERT_NE(first, 0u);
    wxString program = "{DOT3 SETUNIT PORT ORITL \n0 0 40 40 BLACK DRAWB\n} FSHOW\n";

    // Stopped: the request gives up after the time-out and the program is ended.
    ZORPRenderClient::SetRequestTimeout(2000);
    kill(pid_t(first), SIGSTOP);
    const auto start = std::chrono::steady_clock::now();
    std::unique_ptr<wxBitmap> bmp(client->RenderToBitmap(program, 10, 10));
    EXPECT_FALSE(bmp);
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(10));
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (zorptest::ProcessRunning(first) && std::chrono::steady_clock::now() < end) wxMilliSleep(20);
    EXPECT_FALSE(zorptest::ProcessRunning(first));

    // The next request starts a new program.
    ZORPRenderClient::SetRequestTimeout(60000);
    bmp.reset(client->RenderToBitmap(program, 10, 10));
    ASSERT_TRUE(bmp);
    const unsigned long second = client->GetProcessId();
    pids.push_back(second);
    EXPECT_NE(second, first);
    EXPECT_GT(RenderClientDarkPixels(*bmp), 10);

    // Died: the request that finds it gone fails, the next one starts another.
    kill(pid_t(second), SIGKILL);
    while (zorptest::ProcessRunning(second)) wxMilliSleep(20);
    bmp.reset(client->RenderToBitmap(program, 10, 10));
    EXPECT_FALSE(bmp);
    bmp.reset(client->RenderToBitmap(program, 10, 10));
    ASSERT_TRUE(bmp);
    pids.push_back(client->GetProcessId());
    Finish(*client);
}

// Set so, a client leaves the program's start to its first rendering: a
// process that never renders never starts it. Ending, resetting or restarting
// such a client starts nothing; once one has started it, every client shares
// it and any of them ends it.
TEST_F(RenderClientTest, ProgramHeldForTheFirstUseStartsOnlyThen) {
    ZORPRenderClient::StartProgramOnFirstUse(true);
    auto first = NewClient();
    auto second = NewClient();
    EXPECT_EQ(first->GetProcessId(), 0u);
    EXPECT_EQ(second->GetProcessId(), 0u);
    second->Reset();
    second->Restart();
    second->ServiceExit();
    EXPECT_EQ(RenderProgramChildren(), 0);

    wxString program = "{DOT3 SETUNIT PORT ORITL \n0 0 125 125 BLUE DRAWB\n} FSHOW\n";
    std::unique_ptr<wxBitmap> bmp(first->RenderToBitmap(program, 30, 30));
    ASSERT_NE(first->GetProcessId(), 0u);
    pids.push_back(first->GetProcessId());
    ASSERT_TRUE(bmp && bmp->IsOk());
    EXPECT_EQ(bmp->ConvertToImage().GetBlue(10, 10), 255);
    bmp.reset(second->RenderToBitmap(program, 30, 30));
    EXPECT_TRUE(bmp && bmp->IsOk());
    EXPECT_EQ(second->GetProcessId(), 0u);
    EXPECT_EQ(RenderProgramChildren(), 1);

    auto third = NewClient();  // held, never used
    Finish(*third);
    for (unsigned long pid : pids) EXPECT_FALSE(zorptest::ProcessRunning(pid));
}

TEST(RenderClientRecords, RecordTexts) {
    EXPECT_EQ(ZORPRenderClient::TempRecord("X|Y", 2.0, 10, 20), "mswindll|2.000000|72|10|20|TEMP|X|Y\n");
    EXPECT_EQ(ZORPRenderClient::TempRecord("X", 10, 20), "mswindll|1.0|72|10|20|TEMP|X\n");
    EXPECT_EQ(ZORPRenderClient::FileBitmapRecord("/a b.ps", 3, 0.5, 1, 2), "mswindll|0.500000|72|1|2|RF2B|/a b.ps|3");
}

TEST_F(RenderClientTest, HungProgramFoundRunningGivesBoundedFailure) {
    auto first = NewClient();
    ASSERT_TRUE(first->IsConnected());
    const unsigned long pid = first->GetProcessId();
    ASSERT_NE(pid, 0u);
    first.reset();
    kill(pid_t(pid), SIGSTOP);
    // The stopped program keeps the service name: a second one cannot take over.
    ZORPRenderClient::SetConnectAttempts(5, 100);
    zorptest::ModalAnswerer::Get().Expect(wxID_OK);
    const auto start = std::chrono::steady_clock::now();
    auto second = NewClient();
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(15));
    EXPECT_FALSE(second->IsConnected());
    ASSERT_EQ(zorptest::ModalAnswerer::Get().Seen().size(), 1u);
    EXPECT_EQ(zorptest::ModalAnswerer::Get().Seen()[0].title, "ZORP Render Client Error");
    EXPECT_EQ(zorptest::ModalAnswerer::Get().Seen()[0].message, "Failed to make connection to server");
    wxString program = "{POINT SETUNIT PORT ORITL \n} FSHOW\n";
    EXPECT_EQ(second->RenderToBitmap(program, 10, 10), nullptr);
    kill(pid_t(pid), SIGKILL);
}
