// The main window's notebooks in both layouts, and the idle poller bringing
// "Resources" forward for a view request.
#include "AppFixture.h"
#include "project/ProjectNotebookPanel.h"
#include "notebook/ResourceNotebook.h"
#include "frame/ShellIds.h"
#include "ZORPJobAbstractionLayer.h"
#include "ZORPProject.h"
#include "ZORPResource.h"

#include <wx/combobox.h>

#include <wx/laywin.h>

namespace {

// Starts the whole application and checks how the resource notebook sits in the main window. With
// the setting at "0" it stands alone in its pane; otherwise an outer notebook holds it beside the
// project page and stays hidden until the first fill. The setting is written before Start, and
// Populate or a real job then fills the pages. The tests share the global ZORPIDE() state, so a
// test that starts the application twice has to take it down and reset that state in between.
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
    // The resource list is empty, so the project, which now has a folder and a name, is what
    // brings the page.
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
        // The project page is in front at this point, so the later check for "Resources" proves
        // that the request switched the tab.
        EXPECT_EQ(outer->GetSelection(), 0);  // "Project"

        frame->SetViewResourceRequest("a.frm");
        // The poll is called directly, so the test does not depend on when an idle event arrives.
        frame->PollIdleRequests();
        EXPECT_EQ(outer->GetPageText(static_cast<size_t>(outer->GetSelection())), "Resources");
        ZORPIDE().project->Clear();
        frame->Destroy();
        // Destroy only schedules the frame's deletion, so the loop has to run until the global
        // frame pointer is cleared. Only then is the application deleted and the state reset for
        // the next value's Start.
        IdleUntil([] { return ZORPIDE().frame == nullptr; }, 20);
        Delete();
        ZORPIDE() = ZORPIDEState();
    }
}

// A refill keeps the tab and the combo entry shown before; a new job starts
// at the first of each. The job's own text is the combo's first entry only.
TEST_F(ResourceNotebookFrameTest, RefillKeepsTabAndComboEntry) {
    zorptest::WriteFile(files.Join("a.frm"), "5 5 MOVETO (a) SHL\n");
    zorptest::WriteFile(files.Join("b.frm"), "5 5 MOVETO (b) SHL\n");
    const std::string job = files.Join("job.ps");
    // The job's search path points to the temporary folder, so both forms must be written there
    // before the job is opened.
    zorptest::WriteFile(job, "%!\nQMF\n[(%os%" + files.Path() + "/)] SETFPATH\n"
                             "/USEFORM { (frm) WKIfindres { run } if } bind def\n"
                             "POINT SETUNIT ORITL PORT\n(a.frm) USEFORM (b.frm) USEFORM\nPAGEBRK\n");
    ASSERT_TRUE(Start({}));
    Frame* frame = app->GetFrame();
    frame->OpenJob(job, "unk");
    ResourceNotebook* notebook = frame->GetNotebook();
    ASSERT_EQ(notebook->GetPageCount(), 2u);
    EXPECT_EQ(notebook->GetSelection(), 0);
    wxComboBox* combo = frame->GetResourceCombo();
    ASSERT_NE(combo, nullptr);
    // One entry more than the notebook has pages, because the job's own text comes first. b.frm is
    // therefore page 1 but combo entry 2.
    ASSERT_EQ(combo->GetCount(), 3u);
    EXPECT_EQ(combo->GetString(0), "job.ps");
    EXPECT_EQ(combo->GetSelection(), 0);

    // ChangeSelection sends no page events, so the tab and the combo are set independently, and
    // the refill has to keep both.
    notebook->ChangeSelection(1);
    combo->SetSelection(2);
    ZORPIDE().jobLayer->RepopulateNotebook();
    // The checks after the refill compare names, so they hold only if the same resource is shown
    // again, not merely the same position.
    EXPECT_EQ(notebook->GetTitle(static_cast<size_t>(notebook->GetSelection())), "b.frm");
    EXPECT_EQ(combo->GetValue(), "b.frm");
    // No project is open here, so "Resources" is the first outer tab; with a project that place
    // belongs to "Project".
    EXPECT_EQ(frame->GetOuterNotebook()->GetPageText(0), "Resources");
}

}  // namespace
