// Activating the main window with a project loaded asks for the sync of the
// accelerated copies, which the idle pass runs only after an element's
// application was launched; and a close asked during a ZivudEdeziv edit
// happens on the first idle pass that finds the program free.
#include "AppFixture.h"
#include "project/ExternalApplication.h"
#include "frame/ShellIds.h"
#include "files/ZORPLaunch.h"
#include "ZORPProject.h"
#include "ZORPProjectElement.h"

#include <wx/mimetype.h>
#include <wx/textctrl.h>

namespace {

class FrameActivateTest : public AppTest {
protected:
    void SetUp() override {
        AppTest::SetUp();
        ZORPSetLaunchRecorder([this](const wxString& path) {
            launched.push_back(path);
            return true;
        });
    }
    void TearDown() override {
        ZORPSetLaunchRecorder(nullptr);
        AppTest::TearDown();
    }
    // The application with console tracing and a named project.
    Frame* StartWithProject(const wxString& name) {
        EXPECT_TRUE(root.SetValue("tracelog_dest", "0,unused.trc"));
        EXPECT_TRUE(Start({}));
        wxString projectName = name;
        if (ZORPIDE().project) ZORPIDE().project->SetProjectName(projectName);
        return app->GetFrame();
    }
    void Activate(Frame* frame) {
        wxActivateEvent event(wxEVT_ACTIVATE, true, frame->GetId());
        event.SetEventObject(frame);
        frame->ProcessWindowEvent(event);
    }
    // How often the job layer's sync ran, as traced on the "Debug" page.
    static size_t SyncCount(Frame* frame) {
        return CountOf(frame->GetDebugWindow()->GetValue(), "ZORPJobAbstractionLayer::SyncDecompState()");
    }
    static size_t CountOf(const wxString& text, const wxString& part) {
        size_t count = 0;
        for (size_t at = text.find(part); at != wxString::npos; at = text.find(part, at + part.length())) ++count;
        return count;
    }
    // An element that opens with a (never started) program of its own.
    ZORPProjectElement& AddLaunchableElement() {
        wxArrayString info;
        for (const char* field : {"application/x-zorp-activate-test", "zorp-viewer %s", "", "activate test", "zorpa"})
            info.Add(field);
        wxTheMimeTypesManager->AddFallback(wxFileTypeInfo(info));
        const std::string path = files.Join("doc.zorpa");
        EXPECT_TRUE(zorptest::WriteFile(path, "x"));
        ZORPProject* project = ZORPIDE().project;
        wxString name("doc.zorpa"), type("unk");
        ZORPProjectElement element(name, wxString(path), type, 0, false, wxString(), 0);
        EXPECT_TRUE(project->Add(element, false));
        return project->ItemElement(static_cast<unsigned>(project->Find("doc.zorpa")));
    }
    // A closed main window waits in the toolkit's pending-delete list.
    static bool Closing(Frame* frame) { return wxPendingDelete.Member(frame); }
    std::vector<wxString> launched;
};

}  // namespace

TEST_F(FrameActivateTest, ActivationSyncsOnceAfterALaunch) {
    Frame* frame = StartWithProject("Proj");
    ASSERT_NE(nullptr, frame);
    ZORPProjectElement& element = AddLaunchableElement();
    IdleRequests& requests = frame->GetIdleRequests();
    const size_t before = SyncCount(frame);

    Activate(frame);
    EXPECT_EQ("submitted", requests.Get(IdleRequests::DecompSync));
    frame->PollIdleRequests();
    EXPECT_EQ(before, SyncCount(frame));  // no launch yet: the request waits
    EXPECT_TRUE(requests.IsPending(IdleRequests::DecompSync));

    ASSERT_TRUE(LaunchElementApplication(element));
    ASSERT_EQ(1u, launched.size());
    Activate(frame);
    IDEApp().SetBusy(true, "test");
    frame->PollIdleRequests();
    IDEApp().SetBusy(false, "test");
    EXPECT_EQ(before, SyncCount(frame));  // busy: still waiting
    frame->PollIdleRequests();
    const size_t once = SyncCount(frame);
    EXPECT_GT(once, before);
    EXPECT_FALSE(requests.IsPending(IdleRequests::DecompSync));
    EXPECT_FALSE(requests.IsDecompSyncFlagRaised());
    frame->PollIdleRequests();
    EXPECT_EQ(once, SyncCount(frame));
}

TEST_F(FrameActivateTest, ActivationWithoutAProjectAsksNothing) {
    Frame* frame = StartWithProject("");
    ASSERT_NE(nullptr, frame);
    Activate(frame);
    EXPECT_FALSE(frame->GetIdleRequests().IsPending(IdleRequests::DecompSync));
}

TEST_F(FrameActivateTest, CloseDuringAnEditHappensOnTheFirstIdlePassAfterBusyEnds) {
    Frame* frame = StartWithProject("");
    ASSERT_NE(nullptr, frame);
    frame->SetZivudEdezivEditRunning(true);
    EXPECT_FALSE(frame->Close());
    EXPECT_TRUE(frame->IsCloseWhenIdlePending());
    EXPECT_FALSE(frame->IsCommandEnabled(ID_SAVE_ALL));  // everything waits for the close
    frame->PollIdleRequests();                          // the edit still runs
    EXPECT_FALSE(Closing(frame));

    frame->SetZivudEdezivEditRunning(false);
    IDEApp().SetBusy(true, "test");
    frame->PollIdleRequests();
    EXPECT_FALSE(Closing(frame));
    IDEApp().SetBusy(false, "test");
    frame->PollIdleRequests();
    EXPECT_TRUE(Closing(frame));
    EXPECT_TRUE(IdleUntil([] { return ZORPIDE().frame == nullptr; }, 20));
}
