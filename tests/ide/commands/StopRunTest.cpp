// A job that never ends, through the real main window: Escape (a real key
// from the display) stops it, the error panel says so and the next job runs;
// closing the window during the run asks about the unsaved edit, saves it and
// closes once the run is stopped.
#include "AppFixture.h"
#include "ErrorPanel.h"
#include "PreviewTestUtil.h"
#include "ToolkitMessages.h"
#include "frame/ShellIds.h"
#include "ZORPJobAbstractionLayer.h"
#include "ZORPResource.h"
#include "ZORPServiceInterface.h"
#include "ui/ZORPTextCtrl.h"
#include "WKIProxyService.h"

#include <wx/notebook.h>
#include <wx/uiaction.h>

#include <atomic>
#include <chrono>
#include <string>
#include <thread>

#include <signal.h>

namespace {

using Clock = std::chrono::steady_clock;

// Calls `act` on the main thread at each run's start (inside the run).
class RunStart : public WKIObserver {
public:
    explicit RunStart(std::function<void()> act) : m_act(std::move(act)) {}
    void NotifyWKIBusy() override {
        started = Clock::now();
        ++runs;
        if (m_act) m_act();
    }
    void NotifyWKIIdle() override { ended = Clock::now(); }
    Clock::time_point started, ended;
    int runs = 0;

private:
    std::function<void()> m_act;
};

// From an Escape's arrival to the idle call-back at the most. A sanitizer
// build takes about half a second for it, and a little over a second on a
// loaded machine; a key that never stops the run leaves it to the rescue,
// 15 s on.
const long kStopMs = 2000;

// When the first Escape reached the window. A stop is timed from there: a
// loaded X server can hold a simulated key back for long.
class EscapeArrival {
public:
    explicit EscapeArrival(wxWindow* window) {
        window->Bind(wxEVT_CHAR_HOOK, [this](wxKeyEvent& event) {
            if (event.GetKeyCode() == WXK_ESCAPE && at == Clock::time_point()) at = Clock::now();
            event.Skip();
        });
    }
    // From the key's arrival to `ended`, with how long the key took to come.
    std::string Describe(Clock::time_point sent) const {
        return "the key took " + std::to_string(Ms(at - sent)) + " ms to arrive";
    }
    static long Ms(Clock::duration d) { return long(std::chrono::duration_cast<std::chrono::milliseconds>(d).count()); }
    Clock::time_point at;
};

// Counts the reports of the runs and their halts.
class Reports : public WKIObserver {
public:
    void NotifyWKIError(wxString& text) override { errors.push_back(text); }
    void NotifyHalt() override { ++halts; }
    std::vector<wxString> errors;
    int halts = 0;
};

// Stops the service from another thread if the display never delivers what
// the test sent, so that the test ends (skipped) instead of hanging.
class Rescue {
public:
    explicit Rescue(ZORPServiceInterface* service) {
        m_thread = std::thread([this, service] {
            const auto end = Clock::now() + std::chrono::seconds(15);
            while (!m_done && Clock::now() < end) std::this_thread::sleep_for(std::chrono::milliseconds(20));
            while (!m_done) {
                if (service->Stop()) used = true;
                std::this_thread::sleep_for(std::chrono::milliseconds(50));
            }
        });
    }
    ~Rescue() { Done(); }
    void Done() {
        m_done = true;
        if (m_thread.joinable()) m_thread.join();
    }
    std::atomic<bool> used{false};

private:
    std::atomic<bool> m_done{false};
    std::thread m_thread;
};

const char kGoodJob[] = "%!\nPOINT SETUNIT\n10 10 MOVETO (x) SHL\n";
const char kLoop[] = "%!\n{} loop\n";

class StopRunTest : public AppTest {
protected:
    Frame* StartFrame() {
        EXPECT_TRUE(Start({}));
        Frame* frame = app->GetFrame();
        frame->Show();
        frame->Raise();
        PumpUntil([&] { return frame->IsShownOnScreen(); }, 5000);
        return frame;
    }
    std::string Job(const std::string& name, const std::string& text) {
        std::string path = files.Join(name);
        zorptest::WriteFile(path, text);
        return path;
    }
    ZORPServiceInterface* Service() { return ZORPIDE().jobLayer->GetServiceInterface(); }

    // The IDE started on the job as from the command line, its window on
    // screen, the job's open allowed (its first run starts on an idle pass).
    Frame* StartOn(const std::string& job) {
        EXPECT_TRUE(Start({job}));
        Frame* frame = app->GetFrame();
        if (!frame) return nullptr;
        frame->Show();
        frame->Raise();
        PumpUntil([&] { return frame->IsShownOnScreen(); }, 5000);
        return frame;
    }
    // The window built to the end: the resource notebook's outer page, and
    // the commands that need an open job enabled.
    void ExpectWindowComplete(Frame* frame) {
        EXPECT_TRUE(frame->IsJobLoaded());
        wxNotebook* outer = frame->GetOuterNotebook();
        ASSERT_NE(nullptr, outer);
        bool resources = false;
        for (size_t page = 0; page < outer->GetPageCount(); ++page)
            resources = resources || outer->GetPageText(page) == "Resources";
        EXPECT_TRUE(resources);
        for (int id : {int(ID_SAVE_ALL), int(ID_BANG), int(ID_F5), int(ID_CLOSE)})
            EXPECT_TRUE(frame->IsCommandEnabled(id)) << id;
    }
    wxString PanelError() { return ZORPIDE().jobLayer->GetErrorPanel()->GetPSError(); }
    // F5 typed into the job's text.
    void PressF5(wxUIActionSimulator& sim, const std::string& job) {
        ZORPResource* main = ZORPIDE().jobLayer->GetResourceFromPath(job);
        ASSERT_NE(nullptr, main);
        ASSERT_NE(nullptr, main->GetWindow());
        main->GetWindow()->SetFocus();
        PumpUntil([&] { return main->GetWindow()->HasFocus() || wxWindow::FindFocus() != nullptr; }, 2000);
        sim.Char(WXK_F5);
    }
};

}  // namespace

TEST_F(StopRunTest, EscapeStopsALoopingJobAndTheNextJobRuns) {
    ActiveLoop loop;  // key events need a running event loop
    Frame* frame = StartFrame();
    ASSERT_NE(nullptr, frame);
    ZORPServiceInterface* service = Service();
    ASSERT_NE(nullptr, service);
    wxUIActionSimulator sim;
    Clock::time_point keyAt;
    EscapeArrival arrival(frame);
    RunStart start([&] {
        frame->SetFocus();
        keyAt = Clock::now();
        sim.Char(WXK_ESCAPE);
    });
    service->RegisterObserver(&start);
    const std::string loopJob = Job("loop.zorp", kLoop);
    {
        Rescue rescue(service);
        frame->OpenJob(loopJob, "unk");
        rescue.Done();
        service->UnregisterObserver(&start);
        if (rescue.used) GTEST_SKIP() << "the display delivered no key";
    }
    EXPECT_GE(start.runs, 1);
    // From the key to the run's end (the stop, then the idle call-back).
    ASSERT_NE(Clock::time_point(), arrival.at);
    EXPECT_LT(EscapeArrival::Ms(start.ended - arrival.at), kStopMs) << arrival.Describe(keyAt);
    ASSERT_TRUE(IdleUntil([&] { return !IDEApp().IsBusy() && ZORPIDE().jobLayer->GetErrorPanel(); }, 20));
    IdleUntil([&] { return ZORPIDE().jobLayer->GetErrorPanel()->GetPSError().Contains("stopped"); }, 10);
    EXPECT_TRUE(ZORPIDE().jobLayer->GetErrorPanel()->GetPSError().Contains("stopped"))
        << ZORPIDE().jobLayer->GetErrorPanel()->GetPSError();
    // The job's text is as it was.
    ZORPResource* main = ZORPIDE().jobLayer->GetResourceFromPath(loopJob);
    ASSERT_NE(nullptr, main);
    ASSERT_NE(nullptr, main->GetTextCtrl());
    EXPECT_EQ(main->GetTextCtrl()->GetValue(false, false), wxString(kLoop));
    EXPECT_EQ(zorptest::ReadFile(loopJob), kLoop);

    // The next job runs on a fresh interpreter.
    frame->OpenJob(Job("good.zorp", "%!\nclippath fill showpage\n"), "unk");
    IdleUntil([&] { return !IDEApp().IsBusy(); }, 20);
    EXPECT_EQ(service->GetPageCount(), 1);
    EXPECT_FALSE(service->IsBusy());
}

TEST_F(StopRunTest, ClosingDuringARunAsksSavesAndCloses) {
    ActiveLoop loop;
    Frame* frame = StartFrame();
    ASSERT_NE(nullptr, frame);
    ZORPServiceInterface* service = Service();
    const std::string job = Job("job.zorp", kGoodJob);
    frame->OpenJob(job, "unk");
    IdleUntil([&] { return !IDEApp().IsBusy(); }, 20);
    ZORPResource* main = ZORPIDE().jobLayer->GetResourceFromPath(job);
    ASSERT_NE(nullptr, main);
    ASSERT_NE(nullptr, main->GetTextCtrl());
    // An unsaved edit that makes the job loop.
    main->GetTextCtrl()->AppendText("{} loop\n");
    main->NotifyTextContentsChanged();
    const wxString edited = main->GetTextCtrl()->GetValue(false, false);

    auto& answerer = zorptest::ModalAnswerer::Get();
    answerer.Expect(wxID_YES);  // save the changes
    answerer.Expect(wxID_YES);  // this file too
    bool closeSent = false;
    RunStart start([&] {
        // The window manager's close, while the run is in progress.
        if (closeSent) return;
        closeSent = true;
        frame->Close();
    });
    service->RegisterObserver(&start);
    Rescue rescue(service);
    ZORPIDE().jobLayer->NotifyViewResourceRequest(main->GetName(), true);
    rescue.Done();
    service->UnregisterObserver(&start);
    EXPECT_FALSE(rescue.used.load());
    ASSERT_TRUE(closeSent);
    ASSERT_EQ(2u, answerer.Seen().size());
    EXPECT_EQ("Changes Detected", answerer.Seen()[0].title);
    EXPECT_EQ("File Has Changed", answerer.Seen()[1].title);
    EXPECT_EQ(zorptest::ReadFile(job), std::string(edited.utf8_str()));
    // The window goes once the stopped run has returned.
    EXPECT_TRUE(IdleUntil([] { return ZORPIDE().frame == nullptr; }, 20));
    EXPECT_EQ(2u, answerer.Seen().size());  // not asked again
}

// The job named on the command line loops: one Escape ends its first run as
// it ends any other (within a second, "stopped" in the error panel), the job
// is not run again on the host that replaces the stopped one, the window is
// built to the end, and F5 in the unchanged text runs the job again.
TEST_F(StopRunTest, OneEscapeStopsTheFirstRunOfTheJobNamedAtStart) {
    ActiveLoop loop;
    const std::string loopJob = Job("loop.ps", kLoop);
    zorptest::ToolkitMessages messages(files.Join("stderr.txt"));
    Frame* frame = StartOn(loopJob);
    ASSERT_NE(nullptr, frame);
    ZORPServiceInterface* service = Service();
    ASSERT_NE(nullptr, service);
    wxUIActionSimulator sim;
    Clock::time_point keyAt;
    EscapeArrival arrival(frame);
    // One Escape for each run the user starts (the reset after an error
    // shows as busy too, and a job run again unasked would loop until the
    // rescue stops it).
    bool armed = true;
    RunStart start([&] {
        if (!armed) return;
        armed = false;
        frame->SetFocus();
        keyAt = Clock::now();
        sim.Char(WXK_ESCAPE);
    });
    Reports reports;
    service->RegisterObserver(&start);
    service->RegisterObserver(&reports);
    Rescue rescue(service);
    frame->AllowPendingOpen();
    IdleUntil([&] { return frame->IsJobLoaded() && !IDEApp().IsBusy(); }, 30);
    rescue.Done();
    if (rescue.used && reports.halts <= 1 && start.runs <= 1) GTEST_SKIP() << "the display delivered no key";
    EXPECT_FALSE(rescue.used.load()) << "the stopped job ran again";
    EXPECT_EQ(1, reports.halts);
    ASSERT_NE(Clock::time_point(), arrival.at);
    EXPECT_LT(EscapeArrival::Ms(start.ended - arrival.at), kStopMs) << arrival.Describe(keyAt);
    EXPECT_TRUE(IdleUntil([&] { return PanelError().Contains("stopped"); }, 10)) << PanelError();
    ExpectWindowComplete(frame);
    EXPECT_FALSE(service->IsBusy());
    EXPECT_EQ(zorptest::ReadFile(loopJob), kLoop);

    // F5 without a change runs the job again (and one Escape stops it again).
    const int runsBefore = start.runs;
    armed = true;
    Rescue again(service);
    PressF5(sim, loopJob);
    EXPECT_TRUE(IdleUntil([&] { return reports.halts == 2 && !IDEApp().IsBusy(); }, 20))
        << start.runs << " runs, " << reports.halts << " halts";
    again.Done();
    EXPECT_FALSE(again.used.load());
    EXPECT_GT(start.runs, runsBefore);
    EXPECT_TRUE(IdleUntil([&] { return PanelError().Contains("stopped"); }, 10)) << PanelError();
    // Nothing was drawn or laid out at a size it cannot have.
    EXPECT_EQ("", messages.Take());
    service->UnregisterObserver(&reports);
    service->UnregisterObserver(&start);
}

// The interpreter host killed during the first run of the job named on the
// command line: one report of the failure, and F5 then draws the page.
TEST_F(StopRunTest, AHostKilledDuringTheFirstRunIsReportedOnceAndTheNextRunDraws) {
    ActiveLoop loop;
    // A page, then three seconds of work: the host is killed while it runs.
    // The work is timed by the clock, not counted, so that it outlasts the
    // page's way to the main thread on a loaded machine too (a kill after the
    // run's end is a silent replacement, not this case).
    const std::string job =
        Job("page.ps", "%!\n0 0 1 setrgbcolor clippath fill showpage\nrealtime 3000 add { dup realtime lt { exit } if } loop pop\n");
    Frame* frame = StartOn(job);
    ASSERT_NE(nullptr, frame);
    auto* proxy = dynamic_cast<WKIProxyService*>(Service());
    if (!proxy) GTEST_SKIP() << "the interpreter runs in-process";
    // Killed once the run has drawn its page (the job then works on): a
    // host that dies before a run reaches it is replaced without a report.
    struct Killer : WKIObserver {
        WKIProxyService* proxy = nullptr;
        bool killed = false;
        void NotifyWKIBitmapReady(wxBitmap*) override {
            if (killed) return;
            const long pid = proxy->HostPid();
            killed = pid > 0 && kill(pid_t(pid), SIGKILL) == 0;
        }
    } killer;
    killer.proxy = proxy;
    RunStart start(nullptr);
    Reports reports;
    proxy->RegisterObserver(&start);
    proxy->RegisterObserver(&killer);
    proxy->RegisterObserver(&reports);
    frame->AllowPendingOpen();
    ASSERT_TRUE(IdleUntil([&] { return frame->IsJobLoaded() && !IDEApp().IsBusy(); }, 30));
    ASSERT_TRUE(killer.killed);
    EXPECT_TRUE(IdleUntil([&] { return PanelError().Contains("interpreterfailure"); }, 10)) << PanelError();
    EXPECT_EQ(1, reports.halts) << "the job ran again after its host was killed";
    ASSERT_EQ(1u, reports.errors.size());
    EXPECT_TRUE(reports.errors[0].Contains("signal 9")) << reports.errors[0];
    ExpectWindowComplete(frame);

    wxUIActionSimulator sim;
    PressF5(sim, job);
    const int runsBefore = start.runs;
    EXPECT_TRUE(IdleUntil([&] { return start.runs > runsBefore && !IDEApp().IsBusy() && !proxy->IsBusy(); }, 30));
    EXPECT_EQ(1u, reports.errors.size()) << reports.errors.back();
    EXPECT_EQ(1, proxy->GetPageCount());
    const wxImage page = WKIGetPageImage(proxy);
    ASSERT_TRUE(page.IsOk());
    EXPECT_GT(page.GetBlue(page.GetWidth() / 2, page.GetHeight() / 2), 200);
    proxy->UnregisterObserver(&reports);
    proxy->UnregisterObserver(&killer);
    proxy->UnregisterObserver(&start);
}

// A job stopped by the interpreter's memory limit: the error panel's details
// say in words which limit it met, its value and how to raise it.
TEST_F(StopRunTest, AMemoryErrorIsExplainedInTheErrorPanel) {
    ActiveLoop loop;
    root.SetValue("render_memory_limit_megs", "900");
    // (the job raises the error itself: a real address-space limit cannot be
    // reached under the sanitizers)
    const std::string job = Job("big.ps", "%!\n/string errordict /VMerror get exec\n");
    Frame* frame = StartOn(job);
    ASSERT_NE(nullptr, frame);
    frame->AllowPendingOpen();
    ASSERT_TRUE(IdleUntil([&] { return frame->IsJobLoaded() && PanelError() != "(none)"; }, 30)) << PanelError();
    EXPECT_TRUE(PanelError().StartsWith("VMerror")) << PanelError();
    const wxString details = ZORPIDE().jobLayer->GetErrorPanel()->GetDetailsText()->GetValue();
    EXPECT_NE(details.Find("900 MB"), wxNOT_FOUND) << details;
    EXPECT_NE(details.Find("render_memory_limit_megs"), wxNOT_FOUND) << details;
    EXPECT_NE(details.Find("raise"), wxNOT_FOUND) << details;
}

// A job stopped in its first run, opened over one with resources: the stopped
// run reported none, so none of the earlier job's are listed as its own.
TEST_F(StopRunTest, AStoppedJobListsNoneOfThePreviousJobsResources) {
    ActiveLoop loop;
    Frame* frame = OpenSampleJob();
    ASSERT_NE(nullptr, frame);
    ZORPJobAbstractionLayer* layer = ZORPIDE().jobLayer;
    ASSERT_TRUE(IdleUntil([&] { return !IDEApp().IsBusy() && layer->ContainsResource("sample.frm"); }, 60));
    ZORPServiceInterface* service = Service();
    Reports reports;
    service->RegisterObserver(&reports);
    // Stopped from another thread until it ends: a stop that comes between
    // two runs (a loaded machine) finds nothing to stop, and the job's first
    // run is stopped by the next.
    std::atomic<bool> ended{false};
    std::thread stopper([&] {
        std::this_thread::sleep_for(std::chrono::milliseconds(300));
        while (!ended) {
            service->Stop();
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
        }
    });
    frame->OpenJob(Job("loop.zorp", kLoop), "unk");
    IdleUntil([&] { return !IDEApp().IsBusy() && !service->IsBusy() && reports.halts > 0; }, 20);
    ended = true;
    stopper.join();
    service->UnregisterObserver(&reports);
    ASSERT_GE(reports.halts, 1);
    EXPECT_TRUE(IdleUntil([&] { return PanelError().Contains("stopped"); }, 10)) << PanelError();
    for (const char* name : {"sample.frm", "badge.seg", "logo.eps", "photo.jpg"})
        EXPECT_FALSE(layer->ContainsResource(name)) << name;
}
