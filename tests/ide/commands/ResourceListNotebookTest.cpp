// The resource notebook's list pages: filled from the job's resources, the
// previews and view requests of picked entries, selection by file name, and
// tab picks while the notebook is being filled.
#include "ResourceListFixture.h"

#include "images/ZORPImageDump.h"
#include "files/ZORPResourceClass.h"

namespace {

using Strings = std::vector<std::string>;

TEST_F(ResourceListTest, PopulateFillsOneListPagePerKindAfterTheTextPages) {
    ArrayOfZORPResource job = FixtureJob();
    notebook->Populate(job, true, wxArrayString());
    EXPECT_EQ(Titles(), (Strings{"form.seg", "main.jdt", "ps/eps", "fonts", "images", "other"}));
    ASSERT_NE(notebook->GetEPSPage(), nullptr);
    // Sorted by the list, first entry selected; the job ticket is an other-file.
    EXPECT_EQ(Entries(notebook->GetEPSPage()), (Strings{Path("a.eps"), Path("b.eps")}));
    EXPECT_EQ(notebook->GetEPSPage()->GetSelectedPath(), Path("a.eps"));
    EXPECT_EQ(Entries(notebook->GetFontPage()), (Strings{Path("f.pfa")}));
    EXPECT_EQ(Entries(notebook->GetImagePage()), (Strings{Path("pic.tif")}));
    EXPECT_EQ(Entries(notebook->GetOtherPage()), (Strings{Path("notes.bin"), Path("tick.jtk")}));
    EXPECT_TRUE(notebook->GetEPSPage()->GetPreview()->GetValue().empty());  // not previewed until picked

    // Repopulating rebuilds the lists; a job without such kinds has no pages.
    ArrayOfZORPResource onlyText{resources[1].get()};
    notebook->Populate(onlyText, true, wxArrayString());
    EXPECT_EQ(Titles(), (Strings{"form.seg"}));
    EXPECT_EQ(notebook->GetEPSPage(), nullptr);
    EXPECT_EQ(notebook->GetOtherPage(), nullptr);
    notebook->Populate(job, false, wxArrayString());
    EXPECT_EQ(Titles(), (Strings{"form.seg", "main.jdt", "ps/eps", "fonts", "images", "other"}));
    notebook->Clear();
    EXPECT_TRUE(Titles().empty());
    EXPECT_EQ(notebook->GetImagePage(), nullptr);
}

TEST_F(ResourceListTest, PickedEntriesAskTheObserverThenShowTheirPreview) {
    ArrayOfZORPResource job = FixtureJob();
    notebook->Populate(job, true, wxArrayString());
    notebook->RegisterObserver(&observer);

    NotebookEPSPanel* eps = notebook->GetEPSPage();
    Pick(eps, 0);  // the DOS EPS: its PostScript section's comments
    EXPECT_EQ(eps->GetPreview()->GetValue(), "%%BoundingBox: 1 2 3 4\n%%EndComments\n");
    Pick(eps, 1);
    EXPECT_EQ(eps->GetPreview()->GetValue(), "%%BoundingBox: 0 0 10 10\n%%Title: (b)\n%%EndComments\n");
    EXPECT_EQ(observer.requests, (std::vector<wxString>{Path("a.eps"), Path("b.eps")}));

    Pick(notebook->GetFontPage(), 0);
    EXPECT_EQ(notebook->GetFontPage()->GetPreview()->GetValue(), GetFONTDump(Path("f.pfa")));
    Pick(notebook->GetImagePage(), 0);
    EXPECT_EQ(notebook->GetImagePage()->GetPreview()->GetValue(), GetIMGDump(Path("pic.tif")));
    EXPECT_EQ(observer.requests.size(), 4u);
    EXPECT_EQ(observer.requests.back(), Path("pic.tif"));

    // A refused request leaves the old preview but keeps the new selection.
    observer.refuse = true;
    Pick(eps, 0);
    EXPECT_EQ(eps->GetSelectedPath(), Path("a.eps"));
    EXPECT_EQ(eps->GetPreview()->GetValue(), "%%BoundingBox: 0 0 10 10\n%%Title: (b)\n%%EndComments\n");
    notebook->UnRegisterObserver(&observer);
}

TEST_F(ResourceListTest, OtherFilesAskNoViewAndShowNothingOutsideAProject) {
    ArrayOfZORPResource job = FixtureJob();
    notebook->Populate(job, true, wxArrayString());
    notebook->RegisterObserver(&observer);
    NotebookUNKPanel* other = notebook->GetOtherPage();
    Pick(other, 0);
    Pick(other, 1);
    EXPECT_TRUE(other->GetPreview()->GetValue().empty());
    EXPECT_TRUE(observer.requests.empty());
    notebook->UnRegisterObserver(&observer);
}

TEST_F(ResourceListTest, SelectionByFileNameFindsListEntriesAndTheirTab) {
    ArrayOfZORPResource job = FixtureJob();
    notebook->Populate(job, true, wxArrayString());
    notebook->RegisterObserver(&observer);

    notebook->SetSelectionByName("b.eps");
    EXPECT_EQ(notebook->GetPageText(notebook->GetSelection()), "ps/eps");
    EXPECT_EQ(notebook->GetEPSPage()->GetSelectedPath(), Path("b.eps"));
    notebook->SetSelectionByName("tick.jtk");
    EXPECT_EQ(notebook->GetPageText(notebook->GetSelection()), "other");
    EXPECT_EQ(notebook->GetOtherPage()->GetSelectedPath(), Path("tick.jtk"));
    // Exact, case-sensitive file names only.
    notebook->SetSelectionByName("B.EPS");
    EXPECT_EQ(notebook->GetPageText(notebook->GetSelection()), "other");
    EXPECT_EQ(notebook->GetEPSPage()->GetSelectedPath(), Path("b.eps"));
    // Programmatic selections send no view request.
    EXPECT_TRUE(observer.requests.empty());
    notebook->UnRegisterObserver(&observer);
}

TEST_F(ResourceListTest, TabPicksRequestViewsOnlyForTextPagesAndNeverWhilePopulating) {
    ArrayOfZORPResource job = FixtureJob();
    notebook->Populate(job, true, wxArrayString());
    notebook->RegisterObserver(&observer);

    notebook->SetSelection(1);  // main.jdt
    notebook->SetSelection(0);  // form.seg
    notebook->SetSelection(2);  // ps/eps
    notebook->SetSelection(5);  // other
    EXPECT_EQ(observer.requests, (std::vector<wxString>{"main.jdt", "form.seg"}));

    // Populate deletes and re-adds the selected list page; GTK selects
    // another page meanwhile, which must not open anything. The page picked
    // before is selected again.
    observer.requests.clear();
    for (bool clearFirst : {false, true}) {
        notebook->SetSelection(5);
        observer.requests.clear();
        notebook->Populate(job, clearFirst, wxArrayString());
        EXPECT_TRUE(observer.requests.empty()) << clearFirst;
    }
    notebook->SetSelection(5);
    notebook->Populate(job, false, wxArrayString());
    EXPECT_EQ(notebook->GetPageText(notebook->GetSelection()), "other");

    // While a view would block, a tab pick is undone.
    notebook->SetSelection(1);
    observer.requests.clear();
    observer.block = true;
    notebook->SetSelection(0);
    zorptest::Yield();
    EXPECT_EQ(notebook->GetSelection(), 1);
    EXPECT_TRUE(observer.requests.empty());
    // Viewing source switches the page only.
    observer.block = false;
    notebook->SetViewSource(true);
    notebook->SetSelection(0);
    notebook->SetViewSource(false);
    EXPECT_EQ(notebook->GetSelection(), 0);
    EXPECT_TRUE(observer.requests.empty());
    notebook->UnRegisterObserver(&observer);
}

TEST_F(ResourceListTest, ListPagesKeepTheirSashFractionAndIgnoreInputWhileBusy) {
    wxFrame* own = new wxFrame(nullptr, wxID_ANY, "sash", wxDefaultPosition, wxSize(400, 400));
    auto* panel = new EPSPanel(own, wxID_ANY, wxDefaultPosition, wxDefaultSize, 0.15, 0);
    own->Show();
    own->SetClientSize(400, 400);
    zorptest::Yield();
    panel->SendSizeEvent();
    zorptest::Yield();
    EXPECT_NEAR(panel->GetSashPosition(), static_cast<int>(panel->GetClientSize().y * 0.15), 1);
    // A dragged sash keeps its new fraction.
    panel->OnSashPositionChange(panel->GetClientSize().y * 4 / 10);
    own->SetClientSize(400, 300);
    zorptest::Yield();
    panel->SendSizeEvent();
    zorptest::Yield();
    EXPECT_NEAR(panel->GetSashPosition(), static_cast<int>(panel->GetClientSize().y * 0.4), 2);

    // Busy: keys and clicks on the list are swallowed (handled here).
    AppServices busy;
    ZORPIDE().app = &busy;
    auto swallowed = [&](wxEvent&& event) {
        event.SetEventObject(panel->GetList());
        return panel->GetList()->ProcessWindowEvent(event);
    };
    wxKeyEvent key(wxEVT_KEY_DOWN);
    key.m_keyCode = WXK_DOWN;
    busy.SetBusy(true, "test");
    EXPECT_TRUE(swallowed(wxKeyEvent(key)));
    EXPECT_TRUE(swallowed(wxMouseEvent(wxEVT_LEFT_DOWN)));
    busy.SetBusy(false, "test");
    EXPECT_FALSE(swallowed(wxKeyEvent(key)));
    EXPECT_FALSE(swallowed(wxMouseEvent(wxEVT_LEFT_DOWN)));
    ZORPIDE().app = nullptr;
    own->Destroy();
}

}  // namespace
