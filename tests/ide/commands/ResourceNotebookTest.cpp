// The resource notebook's layouts, tab images, view requests, selection by
// name and the XML and job-ticket panels.
#include "ResourceListFixture.h"

#include "ui/MVCPanel.h"

#include <wx/imaglist.h>

namespace {

using Strings = std::vector<std::string>;

// The notebook as the page "Resources" of an outer notebook.
class OuterNotebookTest : public ResourceListTest {
protected:
    void SetUp() override {
        ResourceListTest::SetUp();
        outer = new wxNotebook(frame, wxID_ANY);
        inner = new ResourceNotebook(outer, 987, outer);
        outer->AddPage(inner, "Resources", false);
        outer->Hide();
        frame->SetSize(700, 500);
    }
    // Resources of the fixture made for the inner notebook.
    ArrayOfZORPResource InnerJob() {
        std::swap(notebook, inner);
        ArrayOfZORPResource job = FixtureJob();
        std::swap(notebook, inner);
        return job;
    }
    wxNotebook* outer = nullptr;
    ResourceNotebook* inner = nullptr;
};

TEST_F(OuterNotebookTest, ResourcesPageShowsOnFirstPopulateAndSelectedTabGetsItsIcon) {
    EXPECT_FALSE(outer->IsShown());
    ArrayOfZORPResource job = InnerJob();
    inner->Populate(job, true, wxArrayString());
    EXPECT_TRUE(outer->IsShown());
    ASSERT_EQ(outer->GetPageCount(), 1u);  // no project: no "Project" page
    EXPECT_EQ(outer->GetPageText(0), "Resources");
    EXPECT_EQ(outer->GetPage(0), inner);

    // Every tab shows its type's image; the selected one the selected icon.
    ASSERT_NE(inner->GetImageList(), nullptr);
    EXPECT_EQ(inner->GetImageList()->GetImageCount(), 32);
    int width = 0, height = 0;
    EXPECT_TRUE(inner->GetImageList()->GetSize(0, width, height));
    EXPECT_EQ(wxSize(width, height), wxSize(15, 15));
    ASSERT_EQ(inner->GetSelection(), 0);
    const std::vector<int> images = {ZORP_RESOURCE_SEG + 16, ZORP_RESOURCE_JDT, ZORP_RESOURCE_EPS,
                                     ZORP_RESOURCE_FNT,      ZORP_RESOURCE_IMG, ZORP_RESOURCE_UNK};
    auto pageImages = [&] {
        std::vector<int> shown;
        for (size_t i = 0; i < inner->GetPageCount(); ++i) shown.push_back(inner->GetPageImage(i));
        return shown;
    };
    EXPECT_EQ(pageImages(), images);
    inner->SetSelection(2);
    EXPECT_EQ(pageImages(), (std::vector<int>{ZORP_RESOURCE_SEG, ZORP_RESOURCE_JDT, ZORP_RESOURCE_EPS + 16,
                                              ZORP_RESOURCE_FNT, ZORP_RESOURCE_IMG, ZORP_RESOURCE_UNK}));
    // A second fill keeps the selected tab, with its icon only there.
    inner->Populate(job, false, wxArrayString());
    EXPECT_EQ(inner->GetSelection(), 2);
    EXPECT_EQ(pageImages()[2], ZORP_RESOURCE_EPS + 16);
    EXPECT_EQ(pageImages()[0], ZORP_RESOURCE_SEG);
    EXPECT_EQ(outer->GetPageCount(), 1u);
}

TEST_F(ResourceListTest, StandAloneNotebookHasNoSelectedTabIcon) {
    ArrayOfZORPResource job = FixtureJob();
    notebook->Populate(job, true, wxArrayString());
    EXPECT_EQ(notebook->GetImageList()->GetImageCount(), 16);
    notebook->SetSelection(1);
    EXPECT_EQ(notebook->GetPageImage(0), ZORP_RESOURCE_SEG);
    EXPECT_EQ(notebook->GetPageImage(1), ZORP_RESOURCE_JDT);
    EXPECT_EQ(notebook->GetPageImage(2), ZORP_RESOURCE_EPS);
}

// Every observer is asked, also after a refusal; the answer is true only
// when none refused.
TEST_F(ResourceListTest, ViewRequestsAskEveryObserverAndFailWhenOneRefuses) {
    ArrayOfZORPResource job = FixtureJob();
    notebook->Populate(job, true, wxArrayString());
    EXPECT_TRUE(notebook->NotifyViewResourceRequest("form.seg", false));  // no observers
    RecordingNotebookObserver second;
    notebook->RegisterObserver(&observer);
    notebook->RegisterObserver(&second);
    struct Case {
        bool firstRefuses, secondRefuses, accepted;
    };
    for (const Case& c : {Case{false, false, true}, Case{true, false, false}, Case{false, true, false},
                          Case{true, true, false}}) {
        observer.requests.clear();
        second.requests.clear();
        observer.refuse = c.firstRefuses;
        second.refuse = c.secondRefuses;
        EXPECT_EQ(notebook->NotifyViewResourceRequest("form.seg", true), c.accepted);
        EXPECT_EQ(observer.requests, (std::vector<wxString>{"form.seg!"}));
        EXPECT_EQ(second.requests, (std::vector<wxString>{"form.seg!"}));
    }
    // A tab pick asks both once, without override, whatever they answer.
    observer.requests.clear();
    second.requests.clear();
    notebook->SetSelection(1);
    EXPECT_EQ(observer.requests, (std::vector<wxString>{"main.jdt"}));
    EXPECT_EQ(second.requests, (std::vector<wxString>{"main.jdt"}));
    EXPECT_EQ(notebook->GetSelection(), 1);  // a refused view keeps the picked tab
    notebook->UnRegisterObserver(&second);
    notebook->UnRegisterObserver(&observer);
}

TEST_F(ResourceListTest, MainResourceHasNoTabAndSelectsNothing) {
    ArrayOfZORPResource job = FixtureJob();
    wxString kind = "unk";
    std::unique_ptr<ZORPResource> main(
        CreateZORPResource(nullptr, nullptr, config.get(), nullptr, kind, File("job.zorp", "%!\n")));
    ZORPIDE().mainResource = main.get();
    notebook->Populate(job, true, wxArrayString());
    EXPECT_FALSE(notebook->HasPageNamed("job.zorp"));
    notebook->RegisterObserver(&observer);
    notebook->SetSelection(1);
    observer.requests.clear();
    notebook->SetSelectionByName("job.zorp");
    EXPECT_EQ(notebook->GetSelection(), 1);
    EXPECT_TRUE(observer.requests.empty());
    // A text resource's tab is selected by name, and asks for its view.
    notebook->SetSelectionByName("form.seg");
    EXPECT_EQ(notebook->GetSelection(), 0);
    EXPECT_EQ(observer.requests, (std::vector<wxString>{"form.seg"}));
    notebook->UnRegisterObserver(&observer);
    ZORPIDE().mainResource = nullptr;
}

// Removing a resource's page gives its window back; resources that left the
// job lose their page at the next fill.
TEST_F(ResourceListTest, ResourcePagesGiveTheirWindowsBack) {
    ArrayOfZORPResource job = FixtureJob();
    notebook->Populate(job, true, wxArrayString());
    wxWindow* segment = resources[1]->GetWindow();
    ASSERT_EQ(notebook->GetPage(0), segment->GetParent());
    notebook->RemovePageByName("form.seg");
    EXPECT_EQ(segment->GetParent(), notebook->GetParentWindow());
    EXPECT_EQ(Titles(), (Strings{"main.jdt", "ps/eps", "fonts", "images", "other"}));

    notebook->Populate(job, false, wxArrayString());
    EXPECT_EQ(Titles(), (Strings{"form.seg", "main.jdt", "ps/eps", "fonts", "images", "other"}));
    wxWindow* driver = resources[7]->GetWindow();
    ArrayOfZORPResource without(job.begin(), job.end() - 1);
    notebook->Populate(without, false, wxArrayString());
    EXPECT_EQ(Titles(), (Strings{"form.seg", "ps/eps", "fonts", "images", "other"}));
    EXPECT_EQ(driver->GetParent(), notebook->GetParentWindow());
    EXPECT_FALSE(driver->IsShown());
}

class ResourcePanelTest : public ResourceListTest {
protected:
    void SetUp() override {
        ResourceListTest::SetUp();
        ZORPIDE().tempFolder = wxString::FromUTF8(dir.Path());
        ZORPIDE().instFolder = wxString::FromUTF8(dir.Path());
    }
    // A text resource with its own text control.
    ZORPResource* TextResource(const std::string& name, const std::string& text) {
        wxString kind = "seg";
        ZORPResource* resource =
            CreateZORPResource(notebook->GetParentWindow(), nullptr, config.get(), nullptr, kind, File(name, text));
        resources.emplace_back(resource);
        return resource;
    }
};

TEST_F(ResourcePanelTest, XmlAndTicketResourcesGetTheirPanelWhenAskedFor) {
    ZORPResource* xml = TextResource("data.xml", "<a><b/></a>\n");
    ZORPResource* plain = TextResource("text.seg", "%!\n");
    ASSERT_NE(xml->GetWindow(), nullptr);
    ArrayOfZORPResource job{xml, plain};

    // Off by default: the plain text window.
    notebook->Populate(job, true, wxArrayString());
    EXPECT_EQ(dynamic_cast<MVCPanel*>(notebook->GetPage(0)), nullptr);
    EXPECT_EQ(xml->GetPanel(), nullptr);

    config->Write("show_kwb_panel", "1");
    notebook->Clear();
    notebook->Populate(job, true, wxArrayString());
    auto* panel = dynamic_cast<MVCPanel*>(notebook->GetPage(0));
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(notebook->GetPageText(0), "data.xml");
    EXPECT_EQ(xml->GetPanel(), panel);
    ASSERT_GE(panel->GetPageCount(), 1u);
    EXPECT_EQ(panel->GetPage(0), xml->GetWindow());
    EXPECT_EQ(dynamic_cast<MVCPanel*>(notebook->GetPage(1)), nullptr);  // not XML: its text window

    // A second fill keeps the panel.
    notebook->Populate(job, false, wxArrayString());
    EXPECT_EQ(notebook->GetPage(0), panel);

    // Viewing source shows the panel's source page.
    ASSERT_EQ(panel->GetPageCount(), 2u);
    panel->SetSelection(1);
    zorptest::Yield();
    ASSERT_EQ(panel->GetSelection(), 1);
    notebook->SetSelection(1);
    notebook->SetViewSource(true);
    notebook->SetSelectionByName("data.xml");
    notebook->SetViewSource(false);
    EXPECT_EQ(notebook->GetSelection(), 0);
    EXPECT_EQ(panel->GetSelection(), 0);

    // Clearing gives the text window back and the resource lets the panel go.
    notebook->Clear();
    EXPECT_EQ(xml->GetWindow()->GetParent(), notebook->GetParentWindow());
    EXPECT_EQ(xml->GetPanel(), nullptr);
    resources.clear();
}

// Closing a job (or reopening its project) deletes the resources before the
// notebook is cleared: the panels must not keep their source pages.
TEST_F(ResourcePanelTest, ResourcesDeletedBeforeTheNotebookIsClearedLeaveNoPageBehind) {
    config->Write("show_kwb_panel", "1");
    ZORPResource* xml = TextResource("data.xml", "<a><b/></a>\n");
    ZORPResource* ticket = TextResource("defs.kwb", "%!\nPOINT SETUNIT\n");
    ArrayOfZORPResource job{xml, ticket};
    notebook->Populate(job, true, wxArrayString());
    auto* xmlPanel = dynamic_cast<MVCPanel*>(notebook->GetPage(0));
    auto* ticketPanel = dynamic_cast<MVCPanel*>(notebook->GetPage(1));
    ASSERT_NE(xmlPanel, nullptr);
    ASSERT_NE(ticketPanel, nullptr);
    ASSERT_EQ(xmlPanel->GetPageCount(), 2u);

    resources.clear();
    EXPECT_EQ(xmlPanel->GetPageCount(), 1u);  // the tree only
    EXPECT_EQ(ticketPanel->GetPageCount(), 1u);
    notebook->Clear();
    EXPECT_EQ(notebook->GetPageCount(), 0u);
}

}  // namespace
