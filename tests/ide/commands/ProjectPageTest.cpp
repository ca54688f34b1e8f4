// The resource notebook's project page in the running main window.
#include "AppFixture.h"
#include "ProjectNotebookPanel.h"
#include "ProjectPanelTreeCtrl.h"
#include "ResourceNotebook.h"
#include "ZORPProject.h"

namespace {

class ProjectPageTest : public AppTest {};

}  // namespace

TEST_F(ProjectPageTest, ProjectPageFollowsTheOpenProject) {
    ASSERT_TRUE(Start({}));
    Frame* frame = app->GetFrame();
    ASSERT_NE(frame, nullptr);
    ResourceNotebook* notebook = frame->GetNotebook();
    ZORPProject* project = ZORPIDE().project;
    ASSERT_NE(project, nullptr);

    ArrayOfZORPResource none;
    notebook->Populate(none, true, wxArrayString());
    EXPECT_EQ(notebook->GetProjectPage(), nullptr);  // no project: no page

    wxString folder("Fold"), name("Proj");
    project->SetFolderName(folder);
    project->SetProjectName(name);
    notebook->Populate(none, true, wxArrayString());
    NotebookProjectPanel* page = notebook->GetProjectPage();
    ASSERT_NE(page, nullptr);
    EXPECT_TRUE(notebook->HasPageNamed("Project"));
    EXPECT_EQ(page->GetTree()->GetItemText(page->GetTree()->GetRootItem()), "Project 'Proj'");
    const size_t pages = notebook->GetPageCount();

    // Repopulating keeps one project page; clearing the project drops it.
    notebook->Populate(none, true, wxArrayString());
    EXPECT_EQ(notebook->GetPageCount(), pages);
    EXPECT_EQ(notebook->GetProjectPage(), page);
    project->Clear();
    notebook->Populate(none, true, wxArrayString());
    EXPECT_FALSE(notebook->HasPageNamed("Project"));
    EXPECT_FALSE(page->IsShown());
}
