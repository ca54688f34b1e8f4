// The resource notebook's project page in the running main window.
#include "AppFixture.h"
#include "project/ProjectNotebookPanel.h"
#include "project/ProjectPanelTreeCtrl.h"
#include "notebook/ResourceNotebook.h"
#include "ZORPProject.h"

namespace {

// Starts the main window and follows one global project through its states: unnamed, named,
// repopulated and cleared. After each change the test calls Populate itself, and Populate then
// adds, keeps or drops the project page in the outer notebook. Each step builds on the one before
// it, so the order of the blocks matters.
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
    // The project page is the outer notebook's first page, selected.
    wxNotebook* outer = frame->GetOuterNotebook();
    ASSERT_NE(outer, nullptr);
    ASSERT_EQ(outer->GetPageCount(), 2u);
    EXPECT_EQ(outer->GetPage(0), page);
    EXPECT_EQ(outer->GetPageText(0), "Project");
    EXPECT_EQ(outer->GetPageText(1), "Resources");
    EXPECT_EQ(outer->GetSelection(), 0);
    EXPECT_FALSE(notebook->HasPageNamed("Project"));
    EXPECT_EQ(page->GetTree()->GetItemText(page->GetTree()->GetRootItem()), "Project 'Proj'");

    // Repopulating keeps one project page; clearing the project drops it.
    for (bool clearFirst : {true, false}) {
        // The page pointer has to stay the same whether or not the resource pages are cleared
        // first, so a page rebuilt at each Populate would fail here.
        notebook->Populate(none, clearFirst, wxArrayString());
        EXPECT_EQ(outer->GetPageCount(), 2u);
        EXPECT_EQ(outer->GetPage(0), page);
        EXPECT_EQ(notebook->GetProjectPage(), page);
    }
    project->Clear();
    notebook->Populate(none, true, wxArrayString());
    ASSERT_EQ(outer->GetPageCount(), 1u);
    EXPECT_EQ(outer->GetPageText(0), "Resources");
    // The page is still used after it has left the notebook, so dropping it must hide the window
    // and not destroy it.
    EXPECT_FALSE(page->IsShown());
}
