// Opening a job through the main window shows its text and names it in the
// title before the job's first run starts; pages, errors and a stop of that
// run follow as before.
#include "AppFixture.h"
#include "ErrorPanel.h"
#include "ZORPJobAbstractionLayer.h"
#include "ZORPResource.h"
#include "ZORPServiceInterface.h"
#include "ui/ZORPTextCtrl.h"

namespace {

// What the main window showed when the first run of the job started (the
// service's reset on opening does not count).
struct OpenSeenAtRunStart : public WKIObserver {
    void NotifyWKIBusy() override {
        ZORPResource* main = ZORPIDE().mainResource;
        if (!main || main->GetPath() != wxString(path)) return;
        if (++runs == 1) {
            title = frame->GetTitle();
            if (main->GetTextCtrl()) text = main->GetTextCtrl()->GetValue(false, false);
            shown = main->GetWindow() && main->GetWindow()->IsShownOnScreen();
        }
        if (stopEachRun) service->Stop();
    }
    Frame* frame = nullptr;
    ZORPServiceInterface* service = nullptr;
    std::string path;
    bool stopEachRun = false;
    int runs = 0;
    wxString title, text;
    bool shown = false;
};

class OpenTextFirstTest : public AppTest {
protected:
    Frame* StartFrame() {
        // The source pane on show, as the program's default view has it.
        EXPECT_TRUE(root.SetValue("current_view", "3"));
        EXPECT_TRUE(Start({}));
        Frame* frame = app->GetFrame();
        frame->Show();
        IdleUntil([&] { return frame->IsShownOnScreen(); }, 5);
        return frame;
    }
    // Opens the job, noting what was on screen when its first run started.
    void Open(Frame* frame, const std::string& path, OpenSeenAtRunStart& seen) {
        ZORPServiceInterface* service = ZORPIDE().jobLayer->GetServiceInterface();
        ASSERT_NE(nullptr, service);
        seen.frame = frame;
        seen.service = service;
        seen.path = path;
        service->RegisterObserver(&seen);
        frame->OpenJob(path, "unk");
        service->UnregisterObserver(&seen);
        IdleUntil([&] { return !IDEApp().IsBusy(); }, 20);
    }
    std::string Job(const std::string& name, const std::string& text) {
        const std::string path = files.Join(name);
        zorptest::WriteFile(path, text);
        return path;
    }
    static wxString TitleOf(const std::string& path) { return "Tidewake Moro Designer - [" + path + "]"; }
};

}  // namespace

TEST_F(OpenTextFirstTest, TextAndTitleComeBeforeTheRunAndPagesAfter) {
    Frame* frame = StartFrame();
    ASSERT_NE(nullptr, frame);
    const std::string text = "%!\nPOINT SETUNIT\n10 10 MOVETO (one) SHL\nPAGEBRK\n(two) SHL\nPAGEBRK\n(three) SHL\nPAGEBRK\n";
    const std::string job = Job("pages.zorp", text);
    OpenSeenAtRunStart seen;
    Open(frame, job, seen);
    ASSERT_GE(seen.runs, 1);
    EXPECT_EQ(TitleOf(job), seen.title);
    EXPECT_EQ(wxString(text), seen.text);
    EXPECT_TRUE(seen.shown);
    // The pages once the run is over.
    EXPECT_EQ(3, ZORPIDE().jobLayer->GetPageCount());
    EXPECT_EQ(3, ZORPIDE().jobLayer->GetServiceInterface()->GetPageCount());
    EXPECT_EQ(TitleOf(job), frame->GetTitle());
    EXPECT_TRUE(frame->IsJobLoaded());
}

// An error of the first run and a stop of it are reported as before; the text
// shown first stays as it is, and the next job opens.
TEST_F(OpenTextFirstTest, ErrorsAndAStopOfTheFirstRunAreReported) {
    Frame* frame = StartFrame();
    ASSERT_NE(nullptr, frame);
    struct Case {
        const char* name;
        std::string text;
        bool stop;
        const char* reported;
    };
    const Case cases[] = {
        {"error.zorp", "%!\n10 10 MOVETO (x) SHL\nnosuchword\n", false, "nosuchword"},
        {"loop.zorp", "%!\n{} loop\n", true, "stopped"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string job = Job(c.name, c.text);
        OpenSeenAtRunStart seen;
        seen.stopEachRun = c.stop;
        Open(frame, job, seen);
        ASSERT_GE(seen.runs, 1);
        EXPECT_EQ(TitleOf(job), seen.title);
        EXPECT_EQ(wxString(c.text), seen.text);
        EXPECT_TRUE(seen.shown);
        ErrorPanel* errors = ZORPIDE().jobLayer->GetErrorPanel();
        ASSERT_NE(nullptr, errors);
        IdleUntil([&] { return errors->GetPSError().Contains(c.reported); }, 10);
        EXPECT_TRUE(errors->GetPSError().Contains(c.reported)) << errors->GetPSError();
        ZORPResource* main = ZORPIDE().mainResource;
        ASSERT_NE(nullptr, main);
        EXPECT_EQ(wxString(c.text), main->GetTextCtrl()->GetValue(false, false));
        EXPECT_EQ(TitleOf(job), frame->GetTitle());
    }
    const std::string good = Job("good.zorp", "%!\nclippath fill showpage\n");
    OpenSeenAtRunStart seen;
    Open(frame, good, seen);
    EXPECT_EQ(1, ZORPIDE().jobLayer->GetServiceInterface()->GetPageCount());
    EXPECT_EQ(TitleOf(good), frame->GetTitle());
}
