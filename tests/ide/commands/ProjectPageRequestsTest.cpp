// What the project page leaves for the main window's idle pass: a selection by
// name asks for the "Resources" page while another page is in front; a
// double-clicked element's source page is selected once the application is
// not busy.
#include "AppFixture.h"
#include "project/ProjectNotebookPanel.h"
#include "project/ProjectPanel.h"
#include "project/ProjectPanelTreeCtrl.h"
#include "notebook/ResourceListPanels.h"
#include "notebook/ResourceNotebook.h"
#include "ZORPProject.h"
#include "ZORPProjectElement.h"
#include "ZORPResource.h"
#include "ZORPResourceType.h"

#include <wx/notebook.h>
#include <wx/panel.h>

#include <memory>
#include <vector>

namespace {

class ProjectPageRequestsTest : public AppTest {
protected:
    // The main window with a project that holds EPS elements of the names.
    Frame* StartWithProject(const std::vector<std::string>& names) {
        EXPECT_TRUE(Start({}));
        project = ZORPIDE().project;
        EXPECT_NE(nullptr, project);
        wxString folder("Fold"), name("Proj");
        project->SetFolderName(folder);
        project->SetProjectName(name);
        for (const std::string& file : names) {
            const std::string path = files.Join(file);
            EXPECT_TRUE(zorptest::WriteFile(path, "%!PS-Adobe-3.0 EPSF-3.0\n%%EndComments\n"));
            wxString n(file), t("eps"), description("Logo");
            ZORPProjectElement element(n, wxString::FromUTF8(path), t, 0, false, description, 0);
            EXPECT_TRUE(project->Add(element, false)) << file;
        }
        return app->GetFrame();
    }
    wxString Pending(Frame* frame, IdleRequests::Slot slot) { return frame->GetIdleRequests().Get(slot); }

    ZORPProject* project = nullptr;
};

}  // namespace

TEST_F(ProjectPageRequestsTest, SelectionByNameAsksForResourcesUnlessItIsInFront) {
    Frame* frame = StartWithProject({"a.eps"});
    // The layout with an outer notebook: "Project" and "Resources".
    wxFrame* holder = new wxFrame(nullptr, wxID_ANY, "outer", wxDefaultPosition, wxSize(400, 500));
    auto* outer = new wxNotebook(holder, wxID_ANY);
    auto* panel = new ProjectPanel(nullptr, outer, wxID_ANY, wxDefaultPosition, wxDefaultSize, 0.75, "p", 0);
    outer->AddPage(panel, "Project", true);
    outer->AddPage(new wxPanel(outer), "Resources", false);
    holder->Show();
    ProjectPanelTreeCtrl* tree = panel->GetTree();

    panel->SetSelectionByName("a.eps");
    EXPECT_EQ("a.eps - Logo", tree->GetItemText(tree->GetSelection()));
    EXPECT_EQ("a.eps", Pending(frame, IdleRequests::ViewResource));

    // A rebuild puts the selection back without asking again.
    frame->GetIdleRequests().Set(IdleRequests::ViewResource, wxString());
    panel->SyncWithProject();
    EXPECT_EQ("a.eps - Logo", tree->GetItemText(tree->GetSelection()));
    EXPECT_EQ("", Pending(frame, IdleRequests::ViewResource));

    // With "Resources" in front (as after the idle pass) nothing is asked:
    // the pass's own selection by name comes back here.
    outer->SetSelection(1);
    panel->SetSelectionByName("a.eps");
    EXPECT_EQ("", Pending(frame, IdleRequests::ViewResource));

    // Unknown names select nothing and ask nothing.
    outer->SetSelection(0);
    panel->SetSelectionByName("b.eps");
    EXPECT_EQ("", Pending(frame, IdleRequests::ViewResource));
    holder->Destroy();

    // Without an outer notebook (the notebook holds the project page) never.
    wxFrame* plain = new wxFrame(nullptr, wxID_ANY, "plain", wxDefaultPosition, wxSize(400, 500));
    auto* alone = new ProjectPanel(nullptr, plain, wxID_ANY, wxDefaultPosition, wxDefaultSize, 0.75, "p", 0);
    plain->Show();
    alone->SetSelectionByName("a.eps");
    EXPECT_EQ("", Pending(frame, IdleRequests::ViewResource));
    plain->Destroy();
}

TEST_F(ProjectPageRequestsTest, SourceRequestSelectsThePageOnceNotBusy) {
    Frame* frame = StartWithProject({"a.eps", "b.eps"});
    std::vector<std::unique_ptr<ZORPResource>> owned;
    ArrayOfZORPResource resources;
    for (const char* name : {"a.eps", "b.eps"}) {
        wxString kind("eps"), path = wxString::FromUTF8(files.Join(name));
        owned.emplace_back(CreateZORPResource(nullptr, nullptr, app->GetConfig(), nullptr, kind, path));
        ASSERT_NE(nullptr, owned.back());
        owned.back()->m_type = ZORP_RESOURCE_EPS;
        resources.push_back(owned.back().get());
    }
    ResourceNotebook* notebook = frame->GetNotebook();
    notebook->Populate(resources, false, wxArrayString());
    NotebookProjectPanel* page = notebook->GetProjectPage();
    ASSERT_NE(nullptr, page);
    ResourceListPanel* list = nullptr;
    for (size_t i = 0; i < notebook->GetPageCount(); ++i)
        if (notebook->GetPageText(i) == "ps/eps") list = dynamic_cast<ResourceListPanel*>(notebook->GetPage(i));
    ASSERT_NE(nullptr, list);
    ASSERT_TRUE(list->GetSelectedPath().EndsWith("a.eps"));

    ZORPProjectElement& b = project->ItemElement(static_cast<unsigned>(project->Find("b.eps")));
    IDEApp().SetBusy(true, "test");
    EXPECT_TRUE(page->NotifyObservers(b));
    EXPECT_EQ("b.eps", Pending(frame, IdleRequests::NotebookPage));
    frame->PollIdleRequests();
    EXPECT_TRUE(list->GetSelectedPath().EndsWith("a.eps"));  // waits while busy

    IDEApp().SetBusy(false, "test");
    frame->PollIdleRequests();
    EXPECT_EQ("", Pending(frame, IdleRequests::NotebookPage));
    EXPECT_TRUE(list->GetSelectedPath().EndsWith("b.eps")) << list->GetSelectedPath();
}
