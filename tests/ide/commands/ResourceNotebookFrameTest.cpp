// The main window's notebooks in both layouts, and the idle poller bringing
// "Resources" forward for a view request.
#include "AppFixture.h"
#include "ProjectNotebookPanel.h"
#include "ResourceNotebook.h"
#include "ShellIds.h"
#include "ZORPProject.h"

#include <wx/laywin.h>

namespace {

class ResourceNotebookFrameTest : public AppTest {};

TEST_F(ResourceNotebookFrameTest, WithoutTheNewBehaviourTheNotebookStandsAlone) {
    ASSERT_TRUE(root.SetValue("new_notebook_behavior", "0"));
    ASSERT_TRUE(Start({}));
    Frame* frame = app->GetFrame();
    EXPECT_EQ(frame->GetOuterNotebook(), nullptr);
    EXPECT_EQ(ZORPIDE().outerNotebook, nullptr);
    EXPECT_EQ(frame->GetNotebook()->GetParent(), frame->GetPane(ID_PANE_RESOURCES));
    EXPECT_EQ(frame->GetNotebook()->GetId(), 987);

    // The project page is the notebook's own page.
    wxString folder("Fold"), name("Proj");
    ZORPIDE().project->SetFolderName(folder);
    ZORPIDE().project->SetProjectName(name);
    ArrayOfZORPResource none;
    frame->GetNotebook()->Populate(none, true, wxArrayString());
    EXPECT_TRUE(frame->GetNotebook()->HasPageNamed("Project"));
    ZORPIDE().project->Clear();
}

TEST_F(ResourceNotebookFrameTest, ViewRequestBringsResourcesForward) {
    for (const char* value : {"1", "yes"}) {  // anything but "0" keeps the default
        ASSERT_TRUE(root.SetValue("new_notebook_behavior", value));
        ASSERT_TRUE(Start({}));
        Frame* frame = app->GetFrame();
        wxNotebook* outer = frame->GetOuterNotebook();
        ASSERT_NE(outer, nullptr) << value;
        EXPECT_EQ(ZORPIDE().outerNotebook, outer);
        EXPECT_EQ(frame->GetNotebook()->GetId(), 987);
        EXPECT_FALSE(outer->IsShown());  // until the first fill

        wxString folder("Fold"), name("Proj");
        ZORPIDE().project->SetFolderName(folder);
        ZORPIDE().project->SetProjectName(name);
        ArrayOfZORPResource none;
        frame->GetNotebook()->Populate(none, true, wxArrayString());
        EXPECT_TRUE(outer->IsShown());
        ASSERT_EQ(outer->GetPageCount(), 2u);
        EXPECT_EQ(outer->GetSelection(), 0);  // "Project"

        frame->SetViewResourceRequest("a.frm");
        frame->PollIdleRequests();
        EXPECT_EQ(outer->GetPageText(static_cast<size_t>(outer->GetSelection())), "Resources");
        ZORPIDE().project->Clear();
        frame->Destroy();
        IdleUntil([] { return ZORPIDE().frame == nullptr; }, 20);
        Delete();
        ZORPIDE() = ZORPIDEState();
    }
}

}  // namespace
