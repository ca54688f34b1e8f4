// The real zorprend program, driven over the IPC layer the way its client
// drives it.
#include <gtest/gtest.h>

#include <wx/app.h>
#include <wx/clipbrd.h>
#include <wx/dataobj.h>
#include <wx/dir.h>
#include <wx/image.h>
#include <wx/utils.h>

#include <chrono>
#include <fstream>
#include <thread>

#include <signal.h>
#include <unistd.h>

#include "ModalAnswerer.h"
#include "ProcessUtil.h"
#include "TestUtil.h"
#include "ipc/ZORPIpc.h"
#include "ZORPServiceInterface.h"

namespace {

using zorptest::ProgramFolder;

using namespace std::chrono_literals;

// Whether the process has ended (gone, or a zombie nobody reaped yet).
bool ProcessEnded(long pid) {
    // On Linux this entry goes away with the process, so a file that does not open means that it
    // has ended.
    std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
    if (!stat) return true;
    std::string line;
    std::getline(stat, line);
    // The program's name stands in parentheses and may contain spaces or ")" itself, so the state
    // is found from the last one. In "42 (a b) Z 1" that is position 7, and the state letter is at
    // 9.
    size_t close = line.rfind(')');
    // The length is checked before the index; an empty or cut-off line counts as still running.
    return close != std::string::npos && close + 2 < line.size() && line[close + 2] == 'Z';
}

// Waits while handling the test's own events, which a plain sleep would hold up. It needs a
// wxTheApp, and a duration of zero returns at once.
void Pump(std::chrono::milliseconds d) {
    const auto end = std::chrono::steady_clock::now() + d;
    while (std::chrono::steady_clock::now() < end) {
        wxTheApp->ProcessPendingEvents();
        zorptest::Yield();
        // Keeps the loop from taking a whole processor while it waits.
        std::this_thread::sleep_for(5ms);
    }
}

// Renders need a working interpreter service library.
bool HaveInterpreter() {
    ZORPServiceInterface* service = ZORPServiceInterfaceFactory::Create(nullptr, nullptr, nullptr, "", true, false);
    delete service;
    return service != nullptr;
}

// A macro and not a function, because GTEST_SKIP returns from the function it stands in: inside a
// helper it would leave only the helper and the test would go on.
#define REQUIRE_INTERPRETER() \
    if (!HaveInterpreter()) GTEST_SKIP() << "the interpreter service library is not available"

// Counts the ticks the service sends, so a test can tell which of several connections got them.
class TickConnection : public ZORPIpcConnection {
public:
    int ticks = 0;

protected:
    bool OnAdvise(const wxString&, const wxString& item, const std::string& data) override {
        // Both the item and its data have to match; other advises are accepted but not counted.
        if (item == "Tick" && data == "Tick") ++ticks;
        return true;
    }
};

class TickClient : public ZORPIpcClient {
protected:
    // Each connection of this client is made here, which is what makes the casts to TickConnection
    // in the fixture and the tests valid.
    ZORPIpcConnection* OnMakeConnection() override { return new TickConnection; }
};

// Runs the program as a child process with its settings in an isolated home. Settings, and
// childTmp where it is used, have to be in place before Start; Connect then waits until the
// service answers, and Exit ends it and checks that it is gone.
class RenderServiceTest : public testing::Test {
protected:
    void SetUp() override {
        vsdir = home.Root().Join("vs");
        ASSERT_TRUE(zorptest::MakeDirs(vsdir + "/temp"));
        // File replies are the default; a test that needs other settings replaces the file before
        // it calls Start.
        WriteSettings(false);
        // A two-page job: page 1 red, page 2 green, on a 100 x 50 point page.
        job = home.Root().Join("two pages.ps");
        ASSERT_TRUE(zorptest::WriteFile(job,
                                        "%!PS\n<< /PageSize [100 50] >> setpagedevice\n"
                                        "1 0 0 setrgbcolor 0 0 100 50 rectfill showpage\n"
                                        "0 1 0 setrgbcolor 0 0 100 50 rectfill showpage\n"));
        client.SetTimeout(30000);
    }
    void TearDown() override {
        // A pid of 0 means that nothing was started, and -1 or 0 given to kill would reach far
        // more than one process. After a normal Exit there is nothing left to do here.
        if (pid > 0 && !ProcessEnded(pid)) kill(pid_t(pid), SIGKILL);
    }
    void WriteSettings(bool clipboard) {
        const std::string folder = home.DataHome() + "/Orvan/ZORP/TESK";
        ASSERT_TRUE(zorptest::MakeDirs(folder));
        ASSERT_TRUE(zorptest::WriteFile(folder + "/tesk.ini", "vsdir=" + vsdir + "\nuse_clipboard=" +
                                                                  (clipboard ? "1" : "0") + "\n"));
    }
    void Start(bool display = true) {
        const std::string program = ProgramFolder() + "/zorprend";
        const char* argv[] = {program.c_str(), nullptr};
        wxExecuteEnv env;
        // The environment passed to wxExecute replaces the inherited one, so it begins as a full
        // copy and is then changed.
        wxGetEnvMap(&env.env);
        if (!display) {
            // Both variables go, as either could still lead a GUI program to a display, through
            // X11 or Wayland.
            env.env.erase("DISPLAY");
            env.env.erase("WAYLAND_DISPLAY");
        }
        if (!childTmp.empty()) env.env["TMPDIR"] = childTmp;
        // Returns as soon as the child exists, which is before it accepts connections; hence the
        // retries in Connect.
        pid = wxExecute(argv, wxEXEC_ASYNC, nullptr, &env);
        ASSERT_GT(pid, 0);
    }
    TickConnection* Connect() {
        // A sanitized GUI program can take a while to start on a loaded machine.
        for (int i = 0; i < 600; ++i) {
            // Up to 600 tries with 50 ms between them make at least 30 s before null is returned;
            // callers assert on that.
            if (auto* c = client.Connect("ZORP Render Service", "ZORP Render Connection"))
                return static_cast<TickConnection*>(c);
            Pump(50ms);
        }
        return nullptr;
    }
    static wxImage LoadBmp(const std::string& path) {
        wxImage img;
        // A missing file skips the load and gives an image that is not ok, which the callers test
        // for.
        if (wxFileExists(path)) img.LoadFile(path, wxBITMAP_TYPE_BMP);
        return img;
    }
    void Exit(ZORPIpcConnection* conn) {
        // The reply comes while the program is still running, so its end is awaited separately
        // below.
        EXPECT_TRUE(conn->Execute("x|x|x|x|x|EXIT"));
        const auto end = std::chrono::steady_clock::now() + 20s;
        while (!ProcessEnded(pid) && std::chrono::steady_clock::now() < end) Pump(20ms);
        EXPECT_TRUE(ProcessEnded(pid));
        EXPECT_FALSE(conn->IsConnected());
    }

    zorptest::IsolatedHome home;
    std::string vsdir, job;
    std::string childTmp;  // the program's TMPDIR when set
    long pid = 0;
    TickClient client;
};

TEST_F(RenderServiceTest, ControlVerbsTopicsAndExit) {
    Start();
    TickConnection* conn = Connect();
    ASSERT_NE(conn, nullptr);
    // A service that is up still refuses topics it does not serve, and the refusals leave the
    // first connection usable, as the PING shows.
    EXPECT_EQ(client.Connect("ZORP Render Service", "STDIO"), nullptr);
    EXPECT_EQ(client.Connect("ZORP Render Service", "Other"), nullptr);
    EXPECT_TRUE(conn->Execute("x|x|x|x|x|PING"));
    EXPECT_FALSE(conn->Execute("x|x|x|x|x|NOPE"));
    // No job has run, so no interpreter is needed for this reply; that is why the test does
    // without REQUIRE_INTERPRETER.
    EXPECT_TRUE(conn->Execute("x|x|x|x|x|RSET"));
    EXPECT_TRUE(conn->Execute("x|x|x|x|x|PING"));
    Exit(conn);
    // The name is free again.
    EXPECT_EQ(client.Connect("ZORP Render Service", "ZORP Render Connection"), nullptr);
}

TEST_F(RenderServiceTest, RenderVerbsWithFileReplies) {
    REQUIRE_INTERPRETER();
    Start();
    TickConnection* conn = Connect();
    ASSERT_NE(conn, nullptr);
    // Asked for before the first render, so that the ticks of that job are counted.
    ASSERT_TRUE(conn->StartAdvise("Tick"));
    const std::string reply = vsdir + "/temp/_rend.bmp";

    // TEMP at 80 x 40 pixels: red left half, blue right half.
    ASSERT_TRUE(conn->Execute("mswindll|1.000000|72|80|40|TEMP|"
                              "1 0 0 setrgbcolor 0 0 40 40 rectfill 0 0 1 setrgbcolor 40 0 40 40 rectfill "
                              "showpage\n"));
    wxImage img = LoadBmp(reply);
    ASSERT_TRUE(img.IsOk());
    EXPECT_EQ(img.GetSize(), wxSize(80, 40));
    // Sampled well inside each half, 30 pixels from the border at x = 40, so smoothing at the edge
    // cannot matter.
    EXPECT_EQ(wxColour(img.GetRed(10, 20), img.GetGreen(10, 20), img.GetBlue(10, 20)), *wxRED);
    EXPECT_EQ(wxColour(img.GetRed(70, 20), img.GetGreen(70, 20), img.GetBlue(70, 20)), *wxBLUE);
    EXPECT_GT(conn->ticks, 0);

    // An error replies false and leaves the reply file alone.
    ASSERT_TRUE(zorptest::WriteFile(reply, "old"));
    EXPECT_FALSE(conn->Execute("mswindll|1.0|72|80|40|TEMP|100 200 NOSUCHWORD showpage\n"));
    EXPECT_EQ(zorptest::ReadFile(reply), "old");

    // RF2B: page 2 of a file, at scale 2.
    ASSERT_TRUE(conn->Execute("mswindll|2.000000|72|100|50|RF2B|" + job + "|2"));
    img = LoadBmp(reply);
    ASSERT_TRUE(img.IsOk());
    // 100 x 50 at scale 2 makes 200 x 100 pixels. Green in the middle proves that page 2 was
    // taken, since page 1 is red.
    EXPECT_EQ(img.GetSize(), wxSize(200, 100));
    EXPECT_EQ(wxColour(img.GetRed(100, 50), img.GetGreen(100, 50), img.GetBlue(100, 50)), *wxGREEN);

    // PGXY: the last page device's size into the reply file.
    EXPECT_TRUE(conn->Execute("x|x|x|x|x|PGXY"));
    // The size is the one before scaling: 100 x 50, although the bitmap just rendered was 200 x
    // 100.
    EXPECT_EQ(zorptest::ReadFile(reply), "100|50");

    // FILE: the bitmap into the named file (the record's line end is no part of it).
    const std::string out = home.Root().Join("sample.bmp");
    ASSERT_TRUE(conn->Execute("mswindll|1.0|72|20|10|FILE|" + out + "|0 1 0 setrgbcolor 0 0 20 10 rectfill showpage\n"));
    img = LoadBmp(out);
    ASSERT_TRUE(img.IsOk());
    EXPECT_EQ(img.GetSize(), wxSize(20, 10));
    EXPECT_EQ(img.GetGreen(5, 5), 255);

    // RC2F and RF2F: a file device writes the output file.
    const std::string tif3 = home.Root().Join("o3.tif"), tif4 = home.Root().Join("o4.tif");
    EXPECT_TRUE(conn->Execute("tiffg4|1.0|72|612|792|RC2F|" + tif3 + "|0 0 100 100 rectfill showpage\n"));
    // A little-endian TIFF file begins with the bytes "II", so this shows that the device wrote a
    // real file and not just that the request succeeded.
    EXPECT_EQ(zorptest::ReadFile(tif3).substr(0, 2), "II");
    EXPECT_TRUE(conn->Execute("tiffg4|1.0|72|612|792|RF2F|" + tif4 + "|" + job + "\n"));
    EXPECT_EQ(zorptest::ReadFile(tif4).substr(0, 2), "II");
    // An input file that does not exist has to fail the request even though the device and the
    // output name are fine.
    EXPECT_FALSE(conn->Execute("tiffg4|1.0|72|612|792|RF2F|" + tif4 + "|" + home.Root().Join("missing.ps") + "\n"));

    // The screen device again after a file device.
    EXPECT_TRUE(conn->Execute("mswindll|1.0|72|8|8|TEMP|0 0 8 8 rectfill showpage\n"));
    // The new size tells this reply from the earlier contents of the file.
    EXPECT_EQ(LoadBmp(reply).GetSize(), wxSize(8, 8));
    Exit(conn);
}

TEST_F(RenderServiceTest, ClipboardReplies) {
    REQUIRE_INTERPRETER();
    // Replaces the file SetUp wrote, and has to come before Start for the program to see it.
    WriteSettings(true);
    Start();
    TickConnection* conn = Connect();
    ASSERT_NE(conn, nullptr);
    ASSERT_TRUE(conn->Execute("mswindll|1.0|72|30|20|TEMP|0 0 1 setrgbcolor 0 0 30 20 rectfill showpage\n"));
    ASSERT_TRUE(wxTheClipboard->Open());
    wxBitmapDataObject data;
    // Kept in a variable so that the clipboard is closed before the assertion can end the test;
    // otherwise it would stay open.
    const bool got = wxTheClipboard->IsSupported(wxDF_BITMAP) && wxTheClipboard->GetData(data);
    wxTheClipboard->Close();
    ASSERT_TRUE(got);
    wxImage img = data.GetBitmap().ConvertToImage();
    EXPECT_EQ(img.GetSize(), wxSize(30, 20));
    EXPECT_EQ(img.GetBlue(15, 10), 255);

    EXPECT_TRUE(conn->Execute("x|x|x|x|x|PGXY"));
    ASSERT_TRUE(wxTheClipboard->Open());
    wxTextDataObject text;
    EXPECT_TRUE(wxTheClipboard->GetData(text));
    wxTheClipboard->Close();
    // The size reply takes the place of the bitmap on the clipboard, as text in the same
    // "width|height" form as in the file.
    EXPECT_EQ(text.GetText(), "30|20");
    // With clipboard replies the file is never created, neither for the bitmap nor for the size.
    EXPECT_FALSE(wxFileExists(vsdir + "/temp/_rend.bmp"));
    Exit(conn);
}

TEST_F(RenderServiceTest, WithoutDisplayRepliesByFile) {
    REQUIRE_INTERPRETER();
    WriteSettings(true);  // the clipboard needs a display: the reply file serves
    Start(false);
    TickConnection* conn = Connect();
    ASSERT_NE(conn, nullptr);
    ASSERT_TRUE(conn->Execute("mswindll|1.0|72|30|20|TEMP|1 0 0 setrgbcolor 0 0 30 20 rectfill showpage\n"));
    // The settings ask for the clipboard, yet the bitmap is expected in the file, because the
    // child was started with no display.
    wxImage img = LoadBmp(vsdir + "/temp/_rend.bmp");
    ASSERT_TRUE(img.IsOk());
    EXPECT_EQ(img.GetSize(), wxSize(30, 20));
    EXPECT_EQ(img.GetRed(15, 10), 255);
    EXPECT_TRUE(conn->Execute("x|x|x|x|x|PGXY"));
    // The size reply overwrites the bitmap in the same file, so the image has to be loaded before
    // this request.
    EXPECT_EQ(zorptest::ReadFile(vsdir + "/temp/_rend.bmp"), "30|20");
    Exit(conn);
}

TEST_F(RenderServiceTest, TickGoesToTheLatestConnection) {
    REQUIRE_INTERPRETER();
    Start();
    TickConnection* first = Connect();
    ASSERT_NE(first, nullptr);
    ASSERT_TRUE(first->StartAdvise("Tick"));
    // Connected directly, without the retries, because the service is already known to be up.
    auto* second = static_cast<TickConnection*>(client.Connect("ZORP Render Service", "ZORP Render Connection"));
    ASSERT_NE(second, nullptr);
    ASSERT_TRUE(second->StartAdvise("Tick"));
    EXPECT_TRUE(first->Execute("mswindll|1.0|72|50|50|TEMP|0 0 50 50 rectfill showpage\n"));
    // The first connection sent the job and had asked for ticks earlier, but gets none: they
    // follow the latest connection, not the sender.
    EXPECT_EQ(first->ticks, 0);
    EXPECT_TRUE(second->IsConnected());  // takes in the advises waiting in its socket
    EXPECT_GT(second->ticks, 0);
    Exit(first);
}

TEST_F(RenderServiceTest, RestartStartsANewInstance) {
    Start();
    TickConnection* conn = Connect();
    ASSERT_NE(conn, nullptr);
    EXPECT_TRUE(conn->Execute("x|x|x|x|x|RSTR"));
    // The deadline bounds the wait if the old process never ends; the expectation after the loop
    // then fails.
    const auto end = std::chrono::steady_clock::now() + 20s;
    while (!ProcessEnded(pid) && std::chrono::steady_clock::now() < end) Pump(20ms);
    EXPECT_TRUE(ProcessEnded(pid));
    EXPECT_FALSE(conn->IsConnected());
    // May need several tries while the new instance comes up and takes the service name.
    TickConnection* next = Connect();
    ASSERT_NE(next, nullptr);
    EXPECT_TRUE(next->Execute("x|x|x|x|x|PING"));
    // The new process is not the one in pid, so TearDown cannot end it; the test has to do so
    // itself and follows its end through the connection.
    EXPECT_TRUE(next->Execute("x|x|x|x|x|EXIT"));
    // The new instance ends too; its name is freed.
    const auto end2 = std::chrono::steady_clock::now() + 20s;
    while (next->IsConnected() && std::chrono::steady_clock::now() < end2) Pump(20ms);
    EXPECT_FALSE(next->IsConnected());
}

}  // namespace

// Clients that go without "EXIT" leave the service to end by itself after the
// idle time; while one is connected it stays.
TEST_F(RenderServiceTest, EndsAfterTheIdleTimeWithoutClients) {
    const std::string folder = home.DataHome() + "/Orvan/ZORP/TESK";
    // Writes the whole file again with an idle time of 2 s in place of SetUp's settings.
    ASSERT_TRUE(zorptest::WriteFile(folder + "/tesk.ini",
                                    "vsdir=" + vsdir + "\nuse_clipboard=0\nrender_idle_exit_seconds=2\n"));
    Start(false);
    TickConnection* conn = Connect();
    ASSERT_NE(conn, nullptr);
    // Longer than the 2 s idle time, so a service that ignored its open connection would have
    // ended by now.
    Pump(3500ms);
    EXPECT_FALSE(ProcessEnded(pid));  // a client is connected
    // Leaves without EXIT, so only the idle time can end the program.
    conn->Disconnect();
    const auto end = std::chrono::steady_clock::now() + 30s;
    while (!ProcessEnded(pid) && std::chrono::steady_clock::now() < end) Pump(50ms);
    EXPECT_TRUE(ProcessEnded(pid));
}

// The interpreter (its private folder shows it) starts with the first
// request that runs a job and ends after its idle time; the page size stays
// known, and a request after the end, or arriving about when it ends,
// renders the same bitmap.
TEST_F(RenderServiceTest, InterpreterStartsOnDemandAndEndsWhenIdle) {
    REQUIRE_INTERPRETER();
    const std::string folder = home.DataHome() + "/Orvan/ZORP/TESK";
    // Sets the interpreter's idle time alone, 1 s; the program itself is expected to stay up after
    // the interpreter has gone.
    ASSERT_TRUE(zorptest::WriteFile(folder + "/tesk.ini",
                                    "vsdir=" + vsdir + "\nuse_clipboard=0\nrender_interpreter_idle_seconds=1\n"));
    // A temporary folder of the child's own, so that the count below sees only the folders of this
    // child's interpreters.
    childTmp = home.Root().Join("tmp");
    ASSERT_TRUE(zorptest::MakeDirs(childTmp));
    // Counts the entries matching "zorpwki-*", which stand for running interpreters: 0 before the
    // first job, 1 while one runs, 0 again after its idle time.
    auto interpreters = [&] {
        int n = 0;
        wxString name;
        wxDir dir(childTmp);
        for (bool more = dir.GetFirst(&name, "zorpwki-*"); more; more = dir.GetNext(&name)) ++n;
        return n;
    };
    Start(false);
    TickConnection* conn = Connect();
    ASSERT_NE(conn, nullptr);
    EXPECT_TRUE(conn->Execute("x|x|x|x|x|PING"));
    EXPECT_TRUE(conn->Execute("x|x|x|x|x|RSET"));
    EXPECT_EQ(interpreters(), 0);

    const std::string reply = vsdir + "/temp/_rend.bmp";
    const std::string record =
        "mswindll|1.0|72|80|40|TEMP|1 0 0 setrgbcolor 0 0 40 40 rectfill 0 0 1 setrgbcolor 40 0 40 40 rectfill "
        "showpage\n";
    ASSERT_TRUE(conn->Execute(record));
    // The reply's bytes are kept as the reference; later renders have to match them exactly, not
    // just in size.
    const std::string first = zorptest::ReadFile(reply);
    ASSERT_TRUE(LoadBmp(reply).IsOk());
    EXPECT_EQ(interpreters(), 1);

    const auto end = std::chrono::steady_clock::now() + 20s;
    while (interpreters() > 0 && std::chrono::steady_clock::now() < end) Pump(20ms);
    // Ends the test if the interpreter is still there, as the size request below is meant to be
    // answered without one.
    ASSERT_EQ(interpreters(), 0);
    EXPECT_FALSE(ProcessEnded(pid));
    EXPECT_TRUE(conn->Execute("x|x|x|x|x|PGXY"));
    // The 80 x 40 of the last job is still known, though the interpreter that ran it has ended.
    EXPECT_EQ(zorptest::ReadFile(reply), "80|40");

    ASSERT_TRUE(conn->Execute(record));
    // The file held "80|40" just before, so a match means that a restarted interpreter wrote the
    // same bitmap again.
    EXPECT_EQ(zorptest::ReadFile(reply), first);
    // The gaps lie on both sides of the 1 s idle time, so a request can come shortly before,
    // during or after the interpreter's end.
    for (auto gap : {900ms, 1100ms, 1300ms}) {
        Pump(gap);
        // Overwritten before each request, so a match cannot come from the reply of the round
        // before.
        ASSERT_TRUE(zorptest::WriteFile(reply, "old"));
        ASSERT_TRUE(conn->Execute(record)) << gap.count();
        EXPECT_EQ(zorptest::ReadFile(reply), first) << gap.count();
    }
    Exit(conn);
}
