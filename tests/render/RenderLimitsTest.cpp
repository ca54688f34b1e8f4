// Runaway jobs against the real zorprend program, through the client the IDE
// uses: a job that never ends while it keeps printing, and one that allocates
// without end.
#include <gtest/gtest.h>

#include <wx/bitmap.h>
#include <wx/utils.h>

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <memory>

#include <signal.h>
#include <unistd.h>

#include "ModalAnswerer.h"
#include "config/QRNConfig.h"
#include "ui/RegulatedCallback.h"
#include "ProcessUtil.h"
#include "TestUtil.h"
#include "ipc/ZORPRenderClient.h"
#include "ZORPServiceInterface.h"

namespace {

using zorptest::ProgramFolder;

using Clock = std::chrono::steady_clock;

// Checks that runaway jobs are stopped, with the real program on the far side of the client. A
// test writes the settings, makes a client from them and sends its job; after a runaway job it
// asks for a small square to prove that rendering still works. The callback counts the ticks that
// arrive meanwhile. Process ids are collected as clients are made and again after a restart, so
// that the fixture can end what a failed test leaves running. Time-outs and limits are static in
// the client class and outlive the single client.
class CountingCallback : public RegulatedCallback {
public:
    int calls = 0;
    void Callback(void*) override { ++calls; }
};

class RenderLimitsTest : public testing::Test {
protected:
    void SetUp() override {
        if (access((ProgramFolder() + "/zorprend").c_str(), X_OK) != 0) GTEST_SKIP() << "zorprend is not built";
        // Made just to learn whether the library can be loaded, and deleted at once.
        ZORPServiceInterface* service = ZORPServiceInterfaceFactory::Create(nullptr, nullptr, nullptr, "", true, false);
        if (!service) GTEST_SKIP() << "the interpreter service library is not available";
        delete service;
        vsdir = home.Root().Join("vs");
        ASSERT_TRUE(zorptest::MakeDirs(vsdir + "/temp"));
        // A sanitized program can take long to come up on a loaded machine.
        ZORPRenderClient::SetConnectAttempts(300, 100);
    }
    void TearDown() override {
        for (unsigned long pid : pids)
            if (zorptest::ProcessRunning(pid)) kill(pid_t(pid), SIGKILL);
    }
    // Has to run before NewClient, since config is null until then; the file is written first so
    // that the config can read it.
    void WriteSettings(const std::string& extra) {
        const std::string folder = home.DataHome() + "/Orvan/ZORP/TESK";
        ASSERT_TRUE(zorptest::MakeDirs(folder));
        ASSERT_TRUE(zorptest::WriteFile(folder + "/tesk.ini", "vsdir=" + vsdir + "\nuse_clipboard=0\n" + extra));
        config.reset(new QRNIniConfig("tesk", "", ""));
    }
    std::unique_ptr<ZORPRenderClient> NewClient(RegulatedCallback* cb = nullptr) {
        auto c = std::make_unique<ZORPRenderClient>(nullptr, nullptr, config.get(), cb);
        Track(*c);
        return c;
    }
    void Track(const ZORPRenderClient& c) {
        // Id 0 is left out: kill with pid 0 would signal the test's whole process group.
        if (c.GetProcessId()) pids.push_back(c.GetProcessId());
    }
    void Finish(ZORPRenderClient& client) {
        client.ServiceExit();
        // One deadline of 20 s serves all the processes together. Nothing is asserted here;
        // TearDown deals with those that remain.
        const auto end = Clock::now() + std::chrono::seconds(20);
        for (unsigned long pid : pids)
            while (zorptest::ProcessRunning(pid) && Clock::now() < end) wxMilliSleep(20);
    }
    bool RendersASquare(ZORPRenderClient& client) {
        wxString program = "0 0 10 10 rectfill showpage";
        std::unique_ptr<wxBitmap> bmp(client.RenderToBitmap(program, 20, 20));
        return bmp && bmp->IsOk() && bmp->GetWidth() == 20;
    }

    zorptest::IsolatedHome home;
    std::string vsdir;
    std::unique_ptr<wxConfigBase> config;
    std::vector<unsigned long> pids;
};

}  // namespace

TEST_F(RenderLimitsTest, PrintingJobThatNeverEndsIsGivenUpAtTheRequestLimit) {
    WriteSettings("");
    // Without the key in the settings the limit is 600000 ms, ten minutes. Checked before the
    // setters below change it.
    EXPECT_EQ(ZORPRenderClient::GetRequestLimit(), 600000);
    ZORPRenderClient::SetRequestTimeout(2000);
    ZORPRenderClient::SetRequestLimit(6000);
    CountingCallback ticks;
    auto client = NewClient(&ticks);
    ASSERT_TRUE(client->IsConnected());
    const unsigned long first = client->GetProcessId();
    ASSERT_NE(first, 0u);

    // Each round prints and flushes, so output keeps coming, but the job never reaches a showpage.
    wxString loop = "{ (mvt 1 2 3\\n) print flush } loop";
    const auto start = Clock::now();
    std::unique_ptr<wxBitmap> none(client->RenderToBitmap(loop, 20, 20));
    const auto took = std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - start).count();
    EXPECT_EQ(none, nullptr);
    // Ticks kept the request past its 2 s time-out; the limit ended it.
    EXPECT_GT(ticks.calls, 0);
    // Half a second of slack below the 6 s limit, yet far above the 2 s time-out; the upper bound
    // leaves room for a slow machine.
    EXPECT_GE(took, 5500);
    EXPECT_LT(took, 30000);
    const auto end = Clock::now() + std::chrono::seconds(10);
    while (zorptest::ProcessRunning(first) && Clock::now() < end) wxMilliSleep(20);
    EXPECT_FALSE(zorptest::ProcessRunning(first));

    // The next request brings a fresh program.
    EXPECT_TRUE(RendersASquare(*client));
    // The restarted program has a new id, which the fixture does not know yet.
    Track(*client);
    EXPECT_NE(client->GetProcessId(), first);
    // The time-out is shared by all clients, so the short one must not stay for later tests.
    ZORPRenderClient::SetRequestTimeout(60000);
    Finish(*client);
}

TEST_F(RenderLimitsTest, RequestLimitFromTheSettings) {
    WriteSettings("render_request_limit_seconds=42\n");
    auto client = NewClient();
    ASSERT_TRUE(client->IsConnected());
    // The setting is in seconds and the client's limit in milliseconds: 42 becomes 42000.
    EXPECT_EQ(ZORPRenderClient::GetRequestLimit(), 42000);
    Finish(*client);
}

TEST_F(RenderLimitsTest, JobThatAllocatesWithoutEndFailsAndTheNextRequestWorks) {
    WriteSettings("render_memory_limit_megs=600\n");
    // A sanitizer's allocator gives up the process on a refused allocation
    // unless told to return null as the interpreter expects.
    const char* asan = std::getenv("ASAN_OPTIONS");
    // Appended to options already set, with ":" between: "a=1" becomes
    // "a=1:allocator_may_return_null=1". It has to stand before the client is made, because the
    // program inherits the environment when it starts.
    zorptest::EnvOverride options("ASAN_OPTIONS",
                                  std::string(asan ? asan : "") + (asan && *asan ? ":" : "") +
                                      "allocator_may_return_null=1");
    auto client = NewClient();
    ASSERT_TRUE(client->IsConnected());
    const unsigned long pid = client->GetProcessId();

    // Asks for 300 strings of 10,000,000 bytes, 3,000 MB in all and about five times the limit, so
    // an allocation is refused long before the loop ends. The array keeps each string in use, so
    // none can be reclaimed.
    wxString hog = "/a 300 array def 0 1 299 { a exch 10000000 string put } for 0 0 10 10 rectfill showpage";
    std::unique_ptr<wxBitmap> none(client->RenderToBitmap(hog, 20, 20));
    EXPECT_EQ(none, nullptr);
    // Shows that the job failed for want of memory and not for another reason.
    EXPECT_NE(zorptest::ReadFile(vsdir + "/temp/_rsverr.txt").find("VMerror"), std::string::npos)
        << zorptest::ReadFile(vsdir + "/temp/_rsverr.txt");
    EXPECT_TRUE(zorptest::ProcessRunning(pid));

    EXPECT_TRUE(RendersASquare(*client));
    // Unlike a job stopped at the request limit, this one does not cost the process: the same id
    // serves the next request.
    EXPECT_EQ(client->GetProcessId(), pid);
    Finish(*client);
}
