// The proxy's start returns before the interpreter host is up: the next
// operation waits behind it, the start's error reaches the observers once,
// and Stop or the end of the service while the start goes on end the host.
#include <gtest/gtest.h>

#include <wx/app.h>
#include <wx/dir.h>
#include <wx/filename.h>

#include <dirent.h>

#include <chrono>
#include <cstdio>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include <unistd.h>

#include "ObserverRecorder.h"
#include "ServicePaths.h"
#include "TestUtil.h"

namespace {

using namespace std::chrono_literals;

const char kTwoPages[] =
    "%!PS\n"
    "1 0 0 setrgbcolor clippath fill showpage\n"
    "0 1 0 setrgbcolor clippath fill showpage\n";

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
int HostChildren() {
    int count = 0;
    DIR* proc = opendir("/proc");
    if (!proc) return -1;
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
        if (ppid == getpid() && comm.find("zorpwkihost") == 0 && state != 'Z') ++count;
    }
    closedir(proc);
    return count;
}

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

    // Taken on by the run that waited for it: one busy, the start's error, the run's page.
    service->Start();
    EXPECT_EQ(service->RunCode(kTwoPages, 1, "unk"), 0);
    EXPECT_EQ(rec.Take(), "busy,error,bitmap,idle");
    EXPECT_EQ(rec.errors.size(), 1u);
    Pump();
    EXPECT_EQ(rec.Take(), "");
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

}  // namespace
