// Removing resources from the project tree in the running main window: the
// project's sample-data file (the project is saved without it and opened
// again), and a form shown on its own tab.
#include "ProjectOpenFixture.h"

#include "PreviewTestUtil.h"

#include "project/ProjectNotebookPanel.h"
#include "project/ProjectPanelTreeCtrl.h"
#include "notebook/ResourceNotebook.h"

namespace {

class ProjectTreeReloadTest : public ProjectOpenFixture {};

}  // namespace

TEST_F(ProjectTreeReloadTest, RemovingTheSampleDataSavesAndReopensTheProject) {
    WriteProject();
    ASSERT_TRUE(Start({}));
    Frame* frame = app->GetFrame();
    frame->AllowPendingOpen();
    frame->OpenJob(ProjectFile(), "unk");
    ASSERT_EQ(wxString(Title()), frame->GetTitle());
    ASSERT_TRUE(IdleUntil([] { return !IDEApp().IsBusy(); }, 60));
    NotebookProjectPanel* page = frame->GetNotebook()->GetProjectPage();
    ASSERT_NE(nullptr, page);
    ProjectPanelTreeCtrl* tree = page->GetTree();
    const wxTreeItemId item = tree->FindItemByName("job.sub");
    ASSERT_TRUE(item.IsOk());

    zorptest::ModalAnswerer& answers = zorptest::ModalAnswerer::Get();
    answers.Expect(wxID_OK);   // the reload question
    answers.Expect(wxID_YES);  // the project's own confirmation
    tree->HandleDelete(item);
    ASSERT_EQ(2u, answers.Seen().size());
    EXPECT_EQ("Resource Deletion Requires Reload", answers.Seen()[0].title);
    EXPECT_EQ("Confirm Removal and Deletion", answers.Seen()[1].title);
    const std::string saved = zorptest::ReadFile(ProjectFile());
    EXPECT_EQ(std::string::npos, saved.find("<RESOURCE Name='job.sub'")) << saved;
    EXPECT_NE(std::string::npos, saved.find("<RESOURCE Name='a.frm'")) << saved;
    EXPECT_FALSE(wxFileExists(wxString(Local() + "/job.sub")));
    EXPECT_TRUE(frame->HasPendingOpen());
    EXPECT_TRUE(IdleUntil([&] { return !frame->HasPendingOpen() && !IDEApp().IsBusy(); }, 60));
    EXPECT_EQ(wxString(Title()), frame->GetTitle());
    EXPECT_EQ(2u, ZORPIDE().project->GetElementCount());
    EXPECT_EQ(2u, answers.Seen().size());  // the reopening asks nothing
}

// The form's tab is the selected one: removing it selects another tab, which
// asked to show that resource while the tree still held the removed element
// (the IDE ended).
TEST_F(ProjectTreeReloadTest, RemovingTheFormShownOnItsOwnTabShowsTheJobAgain) {
    ActiveLoop loop;
    WriteProject();
    ASSERT_TRUE(Start({}));
    Frame* frame = app->GetFrame();
    frame->OpenJob(ProjectFile(), "qpz");
    ASSERT_TRUE(IdleUntil([&] { return frame->IsJobLoaded() && !IDEApp().IsBusy(); }, 60));
    ResourceNotebook* notebook = frame->GetNotebook();
    ASSERT_TRUE(notebook->HasPageNamed("a.frm"));
    ASSERT_TRUE(notebook->HasPageNamed("b.seg"));
    notebook->SetSelectionByName("a.frm");  // the tab, then the form on its own
    ZORPJobAbstractionLayer* layer = ZORPIDE().jobLayer;
    ASSERT_TRUE(IdleUntil([] { return !IDEApp().IsBusy(); }, 30));
    ASSERT_TRUE(layer->NotifyViewResourceRequest("a.frm", false));
    ASSERT_TRUE(IdleUntil([&] { return !IDEApp().IsBusy() && layer->GetLastTarget() &&
                                       layer->GetLastTarget()->GetName() == "a.frm"; }, 30));
    ProjectPanelTreeCtrl* tree = notebook->GetProjectPage()->GetTree();
    const wxTreeItemId item = tree->FindItemByName("a.frm");
    ASSERT_TRUE(item.IsOk());

    zorptest::ModalAnswerer::Get().Expect(wxID_YES);  // the project's own confirmation
    tree->HandleDelete(item);
    ASSERT_TRUE(IdleUntil([] { return !IDEApp().IsBusy(); }, 30));
    EXPECT_FALSE(notebook->HasPageNamed("a.frm"));
    EXPECT_TRUE(notebook->HasPageNamed("b.seg"));
    EXPECT_EQ(std::vector<std::string>{"b.seg"}, ResourceNames());
    EXPECT_FALSE(tree->FindItemByName("a.frm").IsOk());
    ASSERT_NE(nullptr, layer->GetLastTarget());
    EXPECT_EQ(ZORPIDE().mainResource, layer->GetLastTarget());  // the job is shown again
    EXPECT_EQ(1u, zorptest::ModalAnswerer::Get().Seen().size());
}
