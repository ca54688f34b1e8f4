// Launching an element's associated application from the project tree and
// from the notebook's other-files page, through the recorded launch seam.
#include "ProjectTreeFixture.h"

#include "notebook/ResourceListPanels.h"
#include "files/ZORPLaunch.h"

#include <wx/mimetype.h>

namespace {

// Checks which files are launched and what the other-files page shows for them, without starting a
// program. SetUp registers a file type for ".zorpl" and installs a recorder that appends each
// launched path to a list the tests read. One test launches through the project tree's popup menu,
// another by double-clicking in the page's list, and the last compares the page's hex dump and
// counts its progress steps.
class LaunchElementTest : public ProjectTreeTest {
protected:
    void SetUp() override {
        ProjectTreeTest::SetUp();
        // ".zorpl" files open with a (never started) program of their own.
        wxArrayString info;
        // wxFileTypeInfo reads this array by position: MIME type, open command, print command,
        // description, then the extensions.
        for (const char* field : {"application/x-zorp-launch-test", "zorp-viewer %s", "", "launch test", "zorpl"})
            info.Add(field);
        wxTheMimeTypesManager->AddFallback(wxFileTypeInfo(info));
        ZORPSetLaunchRecorder([this](const wxString& path) {
            launched.push_back(path);
            return true;
        });
    }
    void TearDown() override {
        // The recorder captures this fixture, so it has to be removed before the fixture is gone.
        ZORPSetLaunchRecorder(nullptr);
        ProjectTreeTest::TearDown();
    }
    std::vector<wxString> launched;
};

TEST_F(LaunchElementTest, ProjectTreeLaunchGoesThroughTheSeam) {
    Add("doc.zorpl", "unk", 0);
    Add("a.eps", "eps", 0);
    Build();
    ASSERT_TRUE(project->ItemElement(static_cast<unsigned>(project->Find("doc.zorpl"))).HasAssociatedApplication());
    // Answers the popup menu with its launch entry, so no real menu waits for a user.
    ZORPSetPopupMenuChooser([](wxWindow*, wxMenu*, const wxPoint&) { return static_cast<int>(ID_PROJECT_LAUNCH); });
    zorptest::Yield();
    wxRect rect;
    // The last argument asks for the label's rectangle alone, so its middle, where the click goes,
    // lies on the item's text.
    ASSERT_TRUE(tree->GetBoundingRect(Item("doc.zorpl"), rect, true));
    wxMouseEvent click(wxEVT_RIGHT_DOWN);
    click.SetPosition(wxPoint(rect.x + rect.width / 2, rect.y + rect.height / 2));
    click.SetEventObject(tree);
    tree->ProcessWindowEvent(click);
    ASSERT_EQ(launched.size(), 1u);
    EXPECT_TRUE(launched[0].EndsWith("/doc.zorpl")) << launched[0];
    EXPECT_TRUE(panel->views.empty());  // launching views nothing
}

TEST_F(LaunchElementTest, OtherFilesPageNotesAndLaunchesOnDoubleClick) {
    Add("doc.zorpl", "unk", 0, "", 0, 40);
    Add("plain.xyzzy", "unk", 0);
    auto* page = new NotebookUNKPanel(nullptr, frame, frame->GetFont(), wxID_ANY, wxDefaultPosition, wxDefaultSize,
                                      0.15, 0);
    // Added in reverse order on purpose of the checks below: the list sorts its entries, which
    // makes doc.zorpl entry 0 and plain.xyzzy entry 1.
    page->AddPath(wxString(dir.Join("plain.xyzzy")));
    page->AddPath(wxString(dir.Join("doc.zorpl")));
    frame->Show();
    wxListBox* list = page->GetList();
    auto doubleClick = [&] {
        wxMouseEvent event(wxEVT_LEFT_DCLICK);
        event.SetEventObject(list);
        list->ProcessWindowEvent(event);
    };

    page->OnSelChange();  // entry 0: doc.zorpl
    EXPECT_TRUE(page->GetPreview()->GetValue().StartsWith(
        "Double-click 'doc.zorpl' (above) to launch\nusing its associated application.\n\nHex dump (first 2K):\n\n"
        "000000  78 78"));
    doubleClick();
    ASSERT_EQ(launched.size(), 1u);
    EXPECT_TRUE(launched[0].EndsWith("/doc.zorpl")) << launched[0];

    // Busy: the double-click is swallowed; a file without an application
    // launches nothing.
    AppServices busy;
    ZORPIDE().app = &busy;
    busy.SetBusy(true, "test");
    doubleClick();
    busy.SetBusy(false, "test");
    list->SetSelection(1);
    page->OnSelChange();
    EXPECT_TRUE(page->GetPreview()->GetValue().StartsWith("'plain.xyzzy' has no associated application.\n\n"));
    doubleClick();
    EXPECT_EQ(launched.size(), 1u);
    // The services object is a local of this test, so the global pointer must not outlive it.
    ZORPIDE().app = nullptr;
}

TEST_F(LaunchElementTest, OtherFilesDumpShowsLatin1BytesAndMovesTheProgressOncePerKilobyte) {
    Add("notes.qqz", "unk", 0);
    Add("big.qqz", "unk", 0);
    std::ofstream(dir.Join("notes.qqz"), std::ios::binary) << std::string("AB\tC\n\x7f\xe9\xff", 8);
    std::ofstream(dir.Join("big.qqz"), std::ios::binary) << std::string(3000, '\x01');
    struct Counting : FrameServices {
        void BumpProgressAnimation() override { ++bumps; }
        int bumps = 0;
    } counting;
    ZORPIDE().frame = &counting;
    auto* page = new NotebookUNKPanel(nullptr, frame, frame->GetFont(), wxID_ANY, wxDefaultPosition, wxDefaultSize,
                                      0.15, 0);
    page->AddPath(wxString(dir.Join("notes.qqz")));
    page->OnSelChange();
    // A short row is padded to full width. The 25 blanks are the gap of 2 in the middle plus the
    // empty second half of 23 (8 cells of 2 digits and 7 separators); the usual 2 blanks before
    // the characters follow.
    const wxString expected = wxString("'notes.qqz' has no associated application.\n\nHex dump (first 2K):\n\n") +
                              "000000  41 42 09 43 0A 7F E9 FF" + wxString(' ', 25) + "  AB.C." + wxUniChar(0x7F) +
                              wxUniChar(0xE9) + wxUniChar(0xFF) + "\n";
    EXPECT_EQ(page->GetPreview()->GetValue(), expected);
    EXPECT_EQ(counting.bumps, 0);

    // Only the first 2 KB: 128 rows, one progress step before the row at 1 KB.
    page->AddPath(wxString(dir.Join("big.qqz")));  // sorts first and is selected
    page->OnSelChange();
    const wxString dump = page->GetPreview()->GetValue();
    // Two line breaks follow each of the two headings, then come 2048 / 16 = 128 rows; all 3000
    // bytes would have made 188. The last row starts at 127 * 16 = 2032, which is 0x7F0.
    EXPECT_EQ(dump.Freq('\n'), 2u + 2u + 128u);
    EXPECT_TRUE(dump.EndsWith("0007f0  01 01 01 01 01 01 01 01  01 01 01 01 01 01 01 01  ................\n"));
    EXPECT_EQ(counting.bumps, 1);
    // The counter is a local too, so the global pointer is cleared before it goes out of scope.
    ZORPIDE().frame = nullptr;
}

}  // namespace
