// The proxy's start returns before the interpreter host is up: the next
// operation waits behind it, the start's error reaches the observers once,
// and Stop or the end of the service while the start goes on end the host.
// A reset or a grid change before anything has run waits for nothing.
#include <gtest/gtest.h>

#include <wx/app.h>
#include <wx/dir.h>
#include <wx/dcclient.h>
#include <wx/evtloop.h>
#include <wx/frame.h>
#include <wx/filename.h>
#include <wx/memconf.h>

#include <dirent.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include <csignal>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include "ObserverRecorder.h"
#include "WKIHostPrestart.h"
#include "WKIHostProcess.h"
#include "ServicePaths.h"
#include "TestUtil.h"

namespace {

using namespace std::chrono_literals;

const char kTwoPages[] =
    "%!PS\n"
    "1 0 0 setrgbcolor clippath fill showpage\n"
    "0 1 0 setrgbcolor clippath fill showpage\n";

const char kWhitePage[] = "%!PS\nshowpage\n";

// The grid's colour where a grid line of one inch crosses the point, on a
// white page at zoom 1.
bool GridAt(const wxImage& image, int x, int y) {
    if (!image.IsOk() || x >= image.GetWidth() || y >= image.GetHeight()) return false;
    const unsigned char* p = image.GetData() + (size_t(y) * image.GetWidth() + x) * 3;
    return p[0] == 128 && p[1] == 160 && p[2] == 255;
}

// One pass of the event loop: the start's end is delivered through it.
void Pump() {
    if (!wxTheApp) return;
    for (int i = 0; i < 100 && wxTheApp->Pending(); ++i) wxTheApp->Dispatch();
    wxTheApp->ProcessPendingEvents();
    wxTheApp->ProcessIdle();
}

// Passes until the condition holds; false after 30 s.
bool LoopUntil(const std::function<bool()>& done) {
    const auto end = std::chrono::steady_clock::now() + 30s;
    while (!done()) {
        if (std::chrono::steady_clock::now() > end) return false;
        Pump();
        std::this_thread::sleep_for(5ms);
    }
    return true;
}

// Children of this process that still run the host program.
std::vector<int> HostChildPids() {
    std::vector<int> pids;
    DIR* proc = opendir("/proc");
    if (!proc) return pids;
    while (dirent* entry = readdir(proc)) {
        const std::string stat = std::string("/proc/") + entry->d_name + "/stat";
        std::ifstream in(stat);
        std::string line;
        if (!std::getline(in, line)) continue;
        // pid (comm) state ppid ...
        const size_t open = line.find('('), close = line.rfind(')');
        if (open == std::string::npos || close == std::string::npos) continue;
        const std::string comm = line.substr(open + 1, close - open - 1);
        int ppid = 0;
        char state = 0;
        if (std::sscanf(line.c_str() + close + 1, " %c %d", &state, &ppid) != 2) continue;
        if (ppid == getpid() && comm.find("zorpwkihost") == 0 && state != 'Z') pids.push_back(std::atoi(entry->d_name));
    }
    closedir(proc);
    return pids;
}

int HostChildren() { return int(HostChildPids().size()); }

class HostStartTest : public ::testing::Test {
protected:
    void SetUp() override { Make(zorptest::HostOptions()); }
    void TearDown() override {
        if (service) service->UnregisterObserver(&rec);
    }
    void Make(const WKIProxyOptions& options) {
        if (service) service->UnregisterObserver(&rec);
        service.reset(new WKIProxyService(nullptr, options));
        service->RegisterObserver(&rec);
    }
    // Host folders in the private temporary folder: one appears when a host is started.
    size_t HostFolders() {
        size_t n = 0;
        wxDir dir(tmp.Path());
        wxString name;
        for (bool more = dir.GetFirst(&name); more; more = dir.GetNext(&name)) n += name.StartsWith("zorp-host-");
        return n;
    }

    zorptest::TempDir tmp;
    zorptest::EnvOverride tmpdir{"TMPDIR", tmp.Path()};
    std::unique_ptr<WKIProxyService> service;
    ObserverRecorder rec;
};

TEST_F(HostStartTest, ARunRightAfterStartWaitsForItAndSucceeds) {
    ASSERT_FALSE(zorptest::HostOptions().program.empty()) << "zorpwkihost is not built beside the tests";
    service->Start();
    // The run waits behind the start; the two show as one busy span.
    EXPECT_EQ(service->RunCode(kTwoPages, 2, "unk"), 0);
    EXPECT_EQ(rec.Take(), "busy,bitmap,idle");
    EXPECT_EQ(service->GetPageCount(), 2);
    EXPECT_EQ(service->GetCurrentPage(), 2);
    EXPECT_EQ(service->HostStarts(), 1);
    EXPECT_TRUE(rec.errors.empty());

    // A start after a run: what it clears reads cleared at once; what it
    // sets is there once it has ended.
    service->Start();
    EXPECT_EQ(service->GetPageCount(), 0);
    EXPECT_EQ(service->GetCurrentPage(), 0);
    EXPECT_EQ(service->GetBitmap(), nullptr);
    EXPECT_TRUE(service->GetBackChannel().empty());
    EXPECT_TRUE(service->GetJobHeader().StartsWith("%!\nQMF\n"));
    EXPECT_GT(service->HostPid(), 0);
    // A start that worked, ended while nothing waited, tells nothing.
    Pump();
    EXPECT_EQ(rec.Take(), "");
    EXPECT_EQ(service->RunCode(kTwoPages, 1, "unk"), 0);
    EXPECT_EQ(rec.Take(), "busy,bitmap,idle");
}

// A host's folder is named for the program that started it; the folder a
// killed program left is removed by the next start of a host.
TEST_F(HostStartTest, TheFolderAKilledProgramLeftGoesWithTheNextStart) {
    ASSERT_FALSE(zorptest::HostOptions().program.empty());
    const std::string left = tmp.Join("zorp-host-99999990-abcdef");  // no such process
    ASSERT_TRUE(zorptest::MakeDirs(left + "/zorpwki-q"));
    ASSERT_TRUE(zorptest::WriteFile(left + "/zorpwki-q/page", "p"));
    service->Start();
    EXPECT_EQ(service->RunCode(kTwoPages, 1, "unk"), 0);
    EXPECT_FALSE(wxDirExists(left));
    wxString name;
    ASSERT_TRUE(wxDir(tmp.Path()).GetFirst(&name, "zorp-host-*", wxDIR_DIRS));
    EXPECT_TRUE(name.StartsWith(wxString::Format("zorp-host-%d-", int(getpid())))) << name;
    EXPECT_EQ(HostFolders(), 1u);
}

// The run goes to the host as soon as the start ends, while the main thread
// still draws a window it was asked to draw during the start (the IDE's
// first paint): it does not wait for the drawing to end.
TEST_F(HostStartTest, ARunAskedForDuringTheStartDoesNotWaitForTheWindow) {
    ASSERT_FALSE(zorptest::HostOptions().program.empty());
    // The run's first act: a file in the interpreter's private folder
    // (<tmp>/zorp-host-*/zorpwki-*/ran).
    const std::string job = "WKItempfolder length 3 add string dup 0 WKItempfolder putinterval "
                            "dup WKItempfolder length (ran) putinterval (w) file closefile\n" +
                            std::string(kTwoPages);
    auto ran = [&] {
        wxArrayString found;
        wxDir::GetAllFiles(tmp.Path(), &found, "ran");
        return !found.empty();
    };
    // The wait keeps the window answering through the active event loop.
    wxEventLoop loop;
    wxEventLoopActivator active(&loop);
    bool held = false, ranWhileHeld = false;
    service->Start();
    // Its first paint holds the main thread until the run has begun, 10 s at most.
    auto* frame = new wxFrame(nullptr, wxID_ANY, "held", wxDefaultPosition, wxSize(200, 150));
    frame->Bind(wxEVT_PAINT, [&](wxPaintEvent&) {
        wxPaintDC dc(frame);
        if (held) return;
        held = true;
        const auto end = std::chrono::steady_clock::now() + 10s;
        while (!ran() && std::chrono::steady_clock::now() < end) std::this_thread::sleep_for(5ms);
        ranWhileHeld = ran();
    });
    frame->Show();
    EXPECT_EQ(service->RunCode(job, 2, "unk"), 0);
    frame->Destroy();
    ASSERT_TRUE(held);
    EXPECT_TRUE(ranWhileHeld);
    // One busy span with the run's page, as before.
    EXPECT_EQ(rec.Take(), "busy,bitmap,idle");
    EXPECT_EQ(service->GetPageCount(), 2);
    EXPECT_TRUE(rec.errors.empty());
}

TEST_F(HostStartTest, AStartErrorIsReportedOnce) {
    // A start file with an error: the interpreter runs, the start reports it.
    const std::string startFile = tmp.Join("start.ps");
    std::ofstream(startFile) << "nosuchcommand\n";
    WKIProxyOptions options = zorptest::HostOptions();
    options.text = wxString::FromUTF8(startFile);
    Make(options);
    // Ended while nothing waited: the error comes through the event loop, once.
    service->Start();
    ASSERT_TRUE(LoopUntil([&] { return !rec.errors.empty(); })) << rec.Take();
    Pump();
    EXPECT_EQ(rec.Take(), "busy,error,idle");
    ASSERT_EQ(rec.errors.size(), 1u);
    EXPECT_NE(rec.errors[0].Find("undefined"), wxNOT_FOUND) << rec.errors[0];
    // The next run neither repeats it nor waits for anything.
    rec.errors.clear();
    EXPECT_EQ(service->RunCode(kTwoPages, 1, "unk"), 0);
    EXPECT_EQ(rec.Take(), "busy,bitmap,idle");

    // Taken on by the run that waited for it: one busy, the start's error,
    // the run's page; a reset between them neither repeats the start nor
    // reports it.
    for (bool reset : {false, true}) {
        rec.errors.clear();
        service->Start();
        if (reset) service->Reset();
        EXPECT_EQ(service->RunCode(kTwoPages, 1, "unk"), 0);
        EXPECT_EQ(rec.Take(), "busy,error,bitmap,idle") << reset;
        EXPECT_EQ(rec.errors.size(), 1u) << reset;
        Pump();
        EXPECT_EQ(rec.Take(), "") << reset;
    }
}

TEST_F(HostStartTest, AResetAndTheGridRightAfterTheStartWaitForNothing) {
    const std::string host = zorptest::HostOptions().program;
    ASSERT_FALSE(host.empty());
    // A host program that becomes the host only once the gate is there (or
    // after 10 s): until then no host runs.
    const std::string gate = tmp.Join("gate"), program = tmp.Join("gatedhost");
    std::ofstream(program) << "#!/bin/sh\ni=0\nwhile [ ! -e '" << gate << "' ] && [ $i -lt 200 ]; do\n"
                           << "  sleep 0.05; i=$((i+1))\ndone\nexec '" << host << "' \"$@\"\n";
    ASSERT_EQ(chmod(program.c_str(), 0755), 0);
    WKIProxyOptions options = zorptest::HostOptions();
    options.program = program;
    Make(options);

    service->Start();
    service->Reset();
    service->HideGrid();
    service->ShowGridTopLeft();
    EXPECT_EQ(HostChildren(), 0);
    EXPECT_EQ(rec.Take(), "");

    std::ofstream(gate) << "open\n";
    // The grid chosen before the run is drawn on its page; the settings said nothing.
    EXPECT_EQ(service->RunCode(kWhitePage, 1, "unk"), 0);
    EXPECT_EQ(rec.Take(), "busy,bitmap,idle");
    const wxImage page = service->GetPageImage();
    EXPECT_TRUE(GridAt(page, 72, 300));
    EXPECT_TRUE(GridAt(page, 300, 72));
    EXPECT_EQ(service->HostStarts(), 1);
    EXPECT_TRUE(rec.errors.empty());
    // With a page on show the grid is redrawn at once.
    service->HideGrid();
    EXPECT_EQ(rec.Take(), "busy,bitmap,idle");
    EXPECT_FALSE(GridAt(service->GetPageImage(), 72, 300));
}

TEST_F(HostStartTest, AResetStartsTheInterpreterAgainOnlyWhenSomethingReachedItSinceTheStart) {
    ASSERT_FALSE(zorptest::HostOptions().program.empty());
    // Each start of the interpreter has a private folder of its own.
    service->Start();
    wxString folder = service->GetTempFolder();
    ASSERT_FALSE(folder.empty());
    service->Reset();
    EXPECT_EQ(service->GetTempFolder(), folder);
    Pump();
    EXPECT_EQ(rec.Take(), "");

    // Each of these reaches the interpreter (the page of the run stays on
    // show through the resets): the reset after it starts it again, and a
    // second reset changes nothing.
    const struct {
        const char* what;
        std::function<void()> op;
    } ops[] = {
        {"run", [&] { EXPECT_EQ(service->RunCode(kTwoPages, 1, "unk"), 0); }},
        {"page turn", [&] { service->NextPage(); }},
        {"grid on a page", [&] { service->ShowGridBottomLeft(); }},
        {"zoom", [&] { service->SetZoom(0.5); }},
    };
    for (const auto& o : ops) {
        o.op();
        service->Reset();
        const wxString again = service->GetTempFolder();
        EXPECT_NE(again, folder) << o.what;
        service->Reset();
        EXPECT_EQ(service->GetTempFolder(), again) << o.what;
        folder = again;
    }
    EXPECT_EQ(service->HostStarts(), 1);
    EXPECT_TRUE(rec.errors.empty());

    // A host gone since the start is replaced by the reset.
    service->Start();
    const long pid = service->HostPid();
    ASSERT_GT(pid, 0);
    ASSERT_EQ(kill(pid_t(pid), SIGKILL), 0);
    // Ended, all its threads, not reaped yet.
    ASSERT_TRUE(LoopUntil([&] {
        siginfo_t info;
        info.si_pid = 0;
        return waitid(P_PID, id_t(pid), &info, WEXITED | WNOHANG | WNOWAIT) == 0 && info.si_pid == pid_t(pid);
    }));
    service->Reset();
    EXPECT_EQ(service->HostStarts(), 2);
    EXPECT_EQ(service->RunCode(kTwoPages, 2, "unk"), 0);
    EXPECT_EQ(service->GetCurrentPage(), 2);
}

TEST_F(HostStartTest, AMissingHostIsReportedOnceAndTheRunReportsItsOwn) {
    WKIProxyOptions options = zorptest::HostOptions();
    options.program = tmp.Join("no-such-host");
    Make(options);
    service->Start();
    ASSERT_TRUE(LoopUntil([&] { return !rec.errors.empty(); })) << rec.Take();
    Pump();
    EXPECT_EQ(rec.Take(), "busy,halt,status interpreter failure,error,idle");
    ASSERT_EQ(rec.errors.size(), 1u);
    EXPECT_TRUE(rec.errors[0].StartsWith("BeginError: interpreterfailure")) << rec.errors[0];
    EXPECT_NE(rec.errors[0].Find("did not start"), wxNOT_FOUND) << rec.errors[0];
    // A run still has no host: its own report, one.
    rec.errors.clear();
    EXPECT_EQ(service->RunCode(kTwoPages, 1, "unk"), -1);
    EXPECT_EQ(rec.errors.size(), 1u);
}

TEST_F(HostStartTest, StopDuringTheStartEndsItsHostAndTheNextRunWorks) {
    ASSERT_FALSE(zorptest::HostOptions().program.empty());
    service->Start();
    // The host is on its way once its folder exists.
    ASSERT_TRUE(LoopUntil([&] { return HostFolders() > 0; }));
    service->Stop();
    EXPECT_EQ(service->RunCode(kTwoPages, 2, "unk"), 0);
    EXPECT_EQ(service->GetPageCount(), 2);
    // Stopped or not, the start said so at most once; the run ended idle.
    size_t stopped = 0;
    for (const wxString& e : rec.errors) stopped += e.StartsWith("BeginError: stopped");
    EXPECT_LE(stopped, 1u);
    EXPECT_EQ(rec.errors.size(), stopped);
    const std::string events = rec.Take();
    const std::string last = "bitmap,idle";
    EXPECT_TRUE(events.size() >= last.size() && events.compare(events.size() - last.size(), last.size(), last) == 0)
        << events;
}

TEST_F(HostStartTest, TheServiceEndedDuringTheStartLeavesNoHost) {
    ASSERT_FALSE(zorptest::HostOptions().program.empty());
    // At once, and once the host is on its way.
    for (bool waitForHost : {false, true}) {
        Make(zorptest::HostOptions());
        service->Start();
        if (waitForHost) {
            ASSERT_TRUE(LoopUntil([&] { return HostFolders() > 0; }));
        }
        service->UnregisterObserver(&rec);
        service.reset();
        EXPECT_EQ(HostChildren(), 0) << waitForHost;
        EXPECT_EQ(HostFolders(), 0u) << waitForHost;
        // The start's end, still queued, reaches no one.
        Pump();
        EXPECT_EQ(rec.Take(), "") << waitForHost;
    }
}

// The host the IDE starts before its window is taken over by the service's
// first start; one that died meanwhile is replaced; one nobody takes ends
// with its starter.
TEST_F(HostStartTest, AHostStartedAheadIsTakenOverOrReplacedOrEnded) {
    const std::string program = zorptest::HostOptions().program;
    ASSERT_FALSE(program.empty());
    for (const char* how : {"taken", "killed before the start", "not taken"}) {
        const std::string what = how;
        auto ahead = std::make_unique<WKIHostPrestart>(nullptr);
        ASSERT_EQ(HostChildren(), 1) << how;
        const int early = HostChildPids()[0];
        // Only the same program takes it.
        EXPECT_EQ(WKIHostPrestart::Take("/elsewhere/zorpwkihost"), nullptr) << how;
        if (what == "not taken") {
            ASSERT_TRUE(LoopUntil([&] { return HostFolders() == 1; }));
            ahead.reset();
            EXPECT_EQ(HostChildren(), 0) << how;
            EXPECT_EQ(HostFolders(), 0u) << how;
            continue;
        }
        if (what == "killed before the start") kill(early, SIGKILL);
        Make(zorptest::HostOptions());
        service->Start();
        EXPECT_EQ(service->RunCode(kTwoPages, 2, "unk"), 0) << how;
        EXPECT_EQ(service->GetPageCount(), 2) << how;
        EXPECT_TRUE(rec.errors.empty()) << how;
        EXPECT_EQ(WKIHostPrestart::Take(program), nullptr) << how;  // taken once
        EXPECT_EQ(HostChildren(), 1) << how;
        EXPECT_EQ(service->HostPid() == early, what == "taken") << how;
        ahead.reset();  // the service's host stays
        EXPECT_EQ(HostChildren(), 1) << how;
        service->UnregisterObserver(&rec);
        service.reset();
        EXPECT_EQ(HostChildren(), 0) << how;
        EXPECT_EQ(HostFolders(), 0u) << how;
        rec.Take();
    }
}

// zorpide's launcher starts the host beside it before the IDE's libraries
// load; the IDE's own start ahead then keeps that host instead of starting a
// second one, unless its settings run the interpreter in the IDE's process.
TEST_F(HostStartTest, AStartAheadKeepsAHostOfTheSameProgramWaiting) {
    const std::string program = zorptest::HostOptions().program;
    ASSERT_FALSE(program.empty());
    for (const bool inProcess : {false, true}) {
        WKIHostPrestart launcher(nullptr);
        ASSERT_EQ(HostChildren(), 1) << inProcess;
        const int early = HostChildPids()[0];
        wxMemoryConfig settings;
        if (inProcess) settings.Write("interpreter_in_process", true);
        {
            WKIHostPrestart ide(&settings);
            if (inProcess) {
                EXPECT_EQ(HostChildren(), 0);
                EXPECT_EQ(WKIHostPrestart::Take(program), nullptr);
                continue;
            }
            ASSERT_EQ(HostChildren(), 1);
            EXPECT_EQ(HostChildPids()[0], early);
            std::unique_ptr<WKIHostProcess> taken = WKIHostPrestart::Take(program);
            ASSERT_NE(taken, nullptr);
            EXPECT_EQ(taken->Pid(), early);
        }
        EXPECT_EQ(HostChildren(), 0);
    }
}

}  // namespace
