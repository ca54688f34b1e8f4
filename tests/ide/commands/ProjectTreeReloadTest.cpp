// Removing the project's sample-data file from the project tree in the running
// main window: the project is saved without it and opened again.
#include "ProjectOpenFixture.h"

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
