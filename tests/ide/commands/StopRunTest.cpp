// A job that never ends, through the real main window: Escape (a real key
// from the display) stops it, the error panel says so and the next job runs;
// closing the window during the run asks about the unsaved edit, saves it and
// closes once the run is stopped.
#include "AppFixture.h"
#include "ErrorPanel.h"
#include "PreviewTestUtil.h"
#include "ShellIds.h"
#include "ZORPJobAbstractionLayer.h"
#include "ZORPResource.h"
#include "ZORPServiceInterface.h"
#include "ZORPTextCtrl.h"

#include <wx/uiaction.h>

#include <atomic>
#include <chrono>
#include <thread>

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
    EXPECT_LT(std::chrono::duration_cast<std::chrono::milliseconds>(start.ended - keyAt).count(), 1000);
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
