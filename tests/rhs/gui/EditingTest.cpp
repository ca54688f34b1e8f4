// Selection and editing on a scrolled canvas: mouse and key events built and
// handed to the page layout, painting into a memory DC.
#include "../RHSFakes.h"
#include "CanvasEvents.h"

#include "ModalAnswerer.h"

#include <gtest/gtest.h>
#include <wx/dcmemory.h>
#include <wx/fileconf.h>
#include <wx/frame.h>
#include <wx/scrolwin.h>
#include <wx/uiaction.h>

using namespace rhstest;

namespace {

// Boxes in points with the top-left origin at zoom 1: canvas pixels equal
// record coordinates. Origin digits "11": moves reach the source unmirrored.
wxString Box(const char* keyword, double x, double y, double w, double h, const char* digits = "11") {
    // Box("bx1", 100, 100, 50, 50) yields "bx1 1.0 11 0 100 100 50 50 -1 0" and a line break; %g
    // prints whole numbers without decimals.
    return wxString::Format("%s 1.0 %s 0 %g %g %g %g -1 0\n", keyword, digits, x, y, w, h);
}

// Runs the real RHSImpl between a fake source side and a handler that records its calls as
// strings. A test adds its source elements, feeds page records through Start, sends input through
// the Mouse, Click, Drag and Key helpers, and then reads three places: the hot spot boxes for what
// the canvas shows, the fake elements for what was written back, and handler.m_events for what the
// shell was told.
class RHSEditing : public testing::Test {
protected:
    void SetUp() override {
        frame = new wxFrame(nullptr, wxID_ANY, "page", wxDefaultPosition, wxSize(600, 500));
        canvas = new wxScrolledWindow(frame, wxID_ANY);
        canvas->SetVirtualSize(2000, 2000);
        // One scroll unit is 10 pixels, which the scrolling test relies on when it converts units
        // to page pixels.
        canvas->SetScrollRate(10, 10);
        frame->Show();
        zorptest::Yield();
    }
    void TearDown() override {
        // The cycle ends while the canvas still exists; the frame and its child windows go
        // afterwards.
        rhs.NotifyCycleEnd();
        // The seam is static and would outlast the test, along with any reference to test locals
        // that its lambda captured.
        PageElementMenu::SetPopupSeam(nullptr);
        frame->Destroy();
        // Destroy queues a top-level window for deletion, so pending events get one more run
        // before the next test opens its own frame.
        zorptest::Yield();
    }

    // One keyed box per entry, each with a source element; "unkeyed" ones have none.
    void Start(const wxString& records) {
        rhs.NotifyCycleStart("a", OnePage() + records, 612, 792, 0, 1, 1);
        // Drops whatever the start of the cycle recorded, so that later comparisons of the whole
        // list see the effects of the edits alone.
        handler.m_events.clear();
    }
    FakeSourceElement* Source(const char* crt) { return lhs.Add(crt); }

    void Mouse(wxEventType type, int x, int y, bool shift = false, bool leftIsDown = false) {
        events.Mouse(type, x, y, shift, leftIsDown);
    }
    void Click(int x, int y, bool shift = false) { events.Click(x, y, shift); }
    void Drag(int fromX, int fromY, int toX, int toY) { events.Drag(fromX, fromY, toX, toY); }
    void Key(int code) { events.Key(code); }
    // The index follows the order of the box records. The reference belongs to the current cycle:
    // take it again after NotifyCycleEnd and a new Start instead of keeping it.
    HotSpot& Spot(size_t element) { return rhs.GetPageElements()[element]->m_hotSpot; }
    std::vector<int> SelectedIds() const {
        std::vector<int> ids;
        for (const HotSpot* h : rhs.GetHotSpots()) {
            if (h->IsSelected()) ids.push_back(h->GetId());
        }
        // Sorting makes the comparisons independent of the order in which the hot spot list holds
        // its entries.
        std::sort(ids.begin(), ids.end());
        return ids;
    }

    wxFrame* frame = nullptr;
    wxScrolledWindow* canvas = nullptr;
    FakeLHS lhs;
    RecordingHandler handler;
    // Takes the addresses of lhs and handler, so both must stay declared above it: members are
    // built in this order and destroyed in reverse.
    RHSImpl rhs{&lhs, &handler, nullptr, nullptr, nullptr, nullptr};
    // canvas is still null when this member is built, because SetUp runs later, and one test swaps
    // in another canvas. An event therefore has to use the member's value at the time it is sent.
    CanvasEvents events{rhs, canvas};
};

}  // namespace

TEST_F(RHSEditing, ClicksSelectTheSmallestAndShiftTogglesAll) {
    Source("a:1,1");
    Source("a:2,2");
    Start("CRT a:1,1\n" + Box("bx1", 100, 100, 200, 200) + "CRT a:2,2\n" + Box("bx1", 150, 150, 20, 20));
    // The point lies in both boxes. The inner one, 20 x 20 against 200 x 200, wins a plain click.
    Click(160, 160);
    EXPECT_EQ(SelectedIds(), std::vector<int>{1});
    EXPECT_EQ(rhs.GetPrimary(), &Spot(1));
    // Inside the outer box but left of and above the inner one, which begins at 150, so the outer
    // box replaces the selection.
    Click(120, 120);
    EXPECT_EQ(SelectedIds(), std::vector<int>{0});
    Click(500, 450);  // empty canvas
    EXPECT_TRUE(SelectedIds().empty());
    EXPECT_EQ(rhs.GetPrimary(), nullptr);
    // With Shift the size no longer decides: both boxes under the point are toggled, on with this
    // click and off again with the next.
    Click(160, 160, true);
    EXPECT_EQ(SelectedIds(), (std::vector<int>{0, 1}));
    Click(160, 160, true);
    EXPECT_TRUE(SelectedIds().empty());
}

TEST_F(RHSEditing, UnreconciledHotSpotBecomesThePrimaryWithoutBeingSelected) {
    Source("a:1,1");
    // No source element is added for a:9,9, so the second box has nothing to be matched with.
    Start("CRT a:1,1\n" + Box("bx1", 100, 100, 50, 50) + "CRT a:9,9\n" + Box("bx1", 300, 100, 50, 50));
    Click(120, 120);
    Click(320, 120);
    // The second click drops the selection of box 0 even though its own target cannot be selected.
    EXPECT_TRUE(SelectedIds().empty());
    EXPECT_EQ(rhs.GetPrimary(), &Spot(1));
}

TEST_F(RHSEditing, DragMovesTheSelectionAndCommitsOnRelease) {
    FakeSourceElement* a = Source("a:1,1");
    FakeSourceElement* b = Source("a:2,2");
    Start("CRT a:1,1\n" + Box("bx1", 100, 100, 50, 50) + "CRT a:2,2\n" + Box("bx1", 300, 100, 50, 50));
    Click(120, 120);
    Click(320, 120, true);
    // The first drag event only records the position.
    Mouse(wxEVT_LEFT_DOWN, 120, 120);
    Mouse(wxEVT_MOTION, 120, 120, false, true);
    EXPECT_DOUBLE_EQ(Spot(0).m_box.x, 100);
    // Each motion adds the distance from the previous one: first 10 and 5, then 5 and 2, which
    // makes 15 and 7 in total. Both selected boxes follow, so box 0 ends at x = 115 and box 1 at y
    // = 107.
    Mouse(wxEVT_MOTION, 130, 125, false, true);
    Mouse(wxEVT_MOTION, 135, 127, false, true);
    EXPECT_DOUBLE_EQ(Spot(0).m_box.x, 115);
    EXPECT_DOUBLE_EQ(Spot(1).m_box.y, 107);
    // While the button is down just the boxes on the canvas change; the handler hears nothing
    // until the release.
    EXPECT_TRUE(handler.m_events.empty());
    Mouse(wxEVT_LEFT_UP, 135, 127);
    // The two motions reach the source as one move carrying the sum, not as one move per event.
    ASSERT_EQ(a->m_moves.size(), 1u);
    EXPECT_NEAR(a->m_moves[0][0], 15, 1e-9);
    EXPECT_NEAR(a->m_moves[0][1], 7, 1e-9);
    ASSERT_EQ(b->m_moves.size(), 1u);
    EXPECT_EQ(handler.m_events, (std::vector<std::string>{"mark", "restart 1"}));
    // Two elements were written back, yet the source side is committed once for the whole
    // selection.
    EXPECT_EQ(lhs.m_commits, 1);
}

TEST_F(RHSEditing, OriginsThatDifferMirrorTheVerticalMove) {
    FakeSourceElement* a = Source("a:1,1");
    Start("CRT a:1,1\n" + Box("bx1", 100, 100, 50, 50, "01"));
    Click(120, 120);
    // Down raises y on the canvas by 1. The first origin digit is 0 here instead of 1, so the
    // source must receive -1, where a box with "11" would send +1.
    Key(WXK_DOWN);
    Key(WXK_RETURN);
    ASSERT_EQ(a->m_moves.size(), 1u);
    EXPECT_NEAR(a->m_moves[0][1], -1, 1e-9);
}

TEST_F(RHSEditing, ArrowsMovePixelsAndOnlyReturnCommits) {
    FakeSourceElement* a = Source("a:1,1");
    Start("CRT a:1,1\n" + Box("bx1", 100, 100, 50, 50));
    Click(120, 120);
    Key(WXK_RIGHT);
    Key(WXK_RIGHT);
    Key(WXK_DOWN);
    Key(WXK_LEFT);
    Key(WXK_UP);
    Key(WXK_UP);
    // A key without an editing meaning changes neither the position nor the source.
    Key('A');
    // Two steps right and one left give 100 + 1 = 101; one down and two up give 100 - 1 = 99.
    EXPECT_DOUBLE_EQ(Spot(0).m_box.x, 101);
    EXPECT_DOUBLE_EQ(Spot(0).m_box.y, 99);
    // The six arrow steps have stayed on the canvas so far. Return then writes them back as a
    // single move of 1 and -1.
    EXPECT_TRUE(a->m_moves.empty());
    Key(WXK_RETURN);
    ASSERT_EQ(a->m_moves.size(), 1u);
    EXPECT_NEAR(a->m_moves[0][0], 1, 1e-9);
    EXPECT_NEAR(a->m_moves[0][1], -1, 1e-9);
}

TEST_F(RHSEditing, AnchoredElementsStayButAlignmentMovesThem) {
    Source("a:1,1");
    Source("a:2,2");
    // The second box has "91" as its origin digits, and neither the arrow key nor the drag below
    // may shift it from 300, 120.
    Start("CRT a:1,1\n" + Box("lkf", 100, 100, 100, 100) + "CRT a:2,2\n" + Box("bx1", 300, 120, 20, 20, "91"));
    Click(310, 130);
    Key(WXK_RIGHT);
    Drag(310, 130, 340, 160);
    EXPECT_DOUBLE_EQ(Spot(1).m_box.x, 300);
    EXPECT_DOUBLE_EQ(Spot(1).m_box.y, 120);
    Click(150, 105, true);
    rhs.HandleVTBCommand(0);
    // Compares the two left edges with each other rather than with a number. They began at 100 and
    // 300, so equality proves that the alignment moved a box where key and drag could not.
    EXPECT_DOUBLE_EQ(Spot(1).m_box.x, Spot(0).m_box.x);
}

TEST_F(RHSEditing, ResizeByTheBottomRightHandle) {
    FakeSourceElement* a = Source("a:1,1");
    Start("CRT a:1,1\n" + Box("bx1", 100, 100, 50, 40));
    Click(120, 120);
    ASSERT_TRUE(Spot(0).HandlesShown());
    // Motion without a button only picks the cursor. The box spans 100 to 150 by 100 to 140, so
    // 150, 140 is its bottom right corner and 150, 120 the middle of its right side.
    Mouse(wxEVT_MOTION, 150, 140);
    EXPECT_EQ(rhs.GetCursorId(), 20);  // north-west/south-east over handle 7
    Mouse(wxEVT_MOTION, 150, 120);
    EXPECT_EQ(rhs.GetCursorId(), 21);  // west-east over handle 0
    Click(150, 140);
    // The press on a handle has to make it the active one; that is what turns the following drag
    // into a resize instead of a move.
    EXPECT_EQ(Spot(0).GetActiveHandle(), 7);
    Drag(150, 140, 170, 150);
    ASSERT_EQ(a->m_resizes.size(), 1u);
    // The top left corner stays, hence the leading zeros, and the size grows by 170 - 150 = 20 and
    // 150 - 140 = 10.
    const std::vector<double> expected{0, 0, 20, 10, 0};
    for (size_t i = 0; i < expected.size(); ++i) EXPECT_NEAR(a->m_resizes[0][i], expected[i], 1e-9) << i;
    // A resize must not be reported as a move as well, or the source would be changed twice.
    EXPECT_TRUE(a->m_moves.empty());
}

TEST_F(RHSEditing, RubberBandThenAlignLeftAndCentre) {
    Source("a:1,1");
    Source("a:2,2");
    Source("a:3,3");
    Start("CRT a:1,1\n" + Box("bx1", 100, 100, 20, 20) + "CRT a:2,2\n" + Box("bx1", 150, 150, 40, 20) +
          "CRT a:3,3\n" + Box("bx1", 130, 200, 20, 20));
    // The band from 50 to 300 encloses all three boxes. A band leaves no primary, so the alignment
    // below has no reference box and takes the leftmost edge, 100.
    Drag(50, 50, 300, 300);
    EXPECT_EQ(SelectedIds(), (std::vector<int>{0, 1, 2}));
    EXPECT_EQ(rhs.GetPrimary(), nullptr);
    rhs.HandleVTBCommand(0);
    for (size_t i = 0; i < 3; ++i) EXPECT_DOUBLE_EQ(Spot(i).m_box.x, 100) << i;
    EXPECT_EQ(handler.m_events, (std::vector<std::string>{"mark", "restart 1"}));
    // Every selected element writes back, the unmoved one a move of zero.
    ASSERT_EQ(lhs.m_owned[1]->m_moves.size(), 1u);
    EXPECT_NEAR(lhs.m_owned[1]->m_moves[0][0], -50, 1e-9);
    ASSERT_EQ(lhs.m_owned[0]->m_moves.size(), 1u);
    EXPECT_NEAR(lhs.m_owned[0]->m_moves[0][0], 0, 1e-9);

    // With a primary, its centre is the reference.
    rhs.NotifyCycleEnd();
    Start("CRT a:1,1\n" + Box("bx1", 100, 100, 20, 20) + "CRT a:2,2\n" + Box("bx1", 150, 150, 40, 20) +
          "CRT a:3,3\n" + Box("bx1", 130, 200, 20, 20));
    // The first click makes box 1 the primary, and the Shift click adds box 0 without taking that
    // role over.
    Click(160, 160);
    Click(110, 110, true);
    rhs.HandleVTBCommand(4);
    // The centre of box 1 is 150 + 40 / 2 = 170, so box 0, 20 wide, has to land at x = 160.
    EXPECT_DOUBLE_EQ(Spot(0).m_box.x + Spot(0).m_box.width / 2, 170);
    EXPECT_DOUBLE_EQ(Spot(2).m_box.x, 130);  // not selected

    // One selected: no alignment.
    rhs.NotifyCycleEnd();
    handler.m_events.clear();
    Start("CRT a:1,1\n" + Box("bx1", 100, 100, 20, 20) + "CRT a:2,2\n" + Box("bx1", 150, 150, 40, 20));
    Click(110, 110);
    rhs.HandleVTBCommand(0);
    // A single box has nothing to line up with, so no undo mark and no restart may be requested.
    EXPECT_TRUE(handler.m_events.empty());
}

TEST_F(RHSEditing, RubberBandAcrossTwoLogicalPagesIsRefusedOnce) {
    Source("a:1,1");
    Source("a:2,2");
    // Start would put OnePage() in front. Here the text brings its own mup record before each box,
    // which places the two boxes on separate logical pages.
    rhs.NotifyCycleStart("a",
                         "mup 0 [1 1 0 0 612 0 792]\nCRT a:1,1\n" + Box("bx1", 100, 100, 20, 20) +
                             "mup 0 [1 1 0 0 612 0 792]\nCRT a:2,2\n" + Box("bx1", 200, 100, 20, 20),
                         612, 792, 0, 1, 1);
    Click(110, 110);
    ASSERT_EQ(SelectedIds(), std::vector<int>{0});
    // Needed because this test does not go through Start, which otherwise clears the list.
    handler.m_events.clear();
    Drag(50, 50, 300, 300);
    // One refusal for the whole band, not one per box, and the earlier selection of box 0 is lost
    // with it.
    EXPECT_EQ(handler.m_events, std::vector<std::string>{"invalid"});
    EXPECT_TRUE(SelectedIds().empty());
    // A Shift click that mixes pages is refused too.
    Click(110, 110);
    Click(210, 110, true);
    // Unlike the band, a refused Shift click leaves the existing selection as it was.
    EXPECT_EQ(SelectedIds(), std::vector<int>{0});
    EXPECT_EQ(handler.Count("invalid"), 2);
}

TEST_F(RHSEditing, RightClickOffersPropertiesAndViewSource) {
    FakeSourceElement* a = Source("a:1,1");
    Source("a:2,2");
    Start("CRT a:1,1\n" + Box("bx1", 100, 100, 50, 50) + "CRT a:2,2\n" + Box("bx1", 300, 100, 50, 50));
    Click(120, 120);
    std::vector<wxString> items;
    // The seam stands in for the popup and returns the user's choice. Its numbers are not
    // positions in the menu: 0 runs View Source, although that is the last entry, 1 runs
    // Properties, and -1 means nothing was chosen. The empty label in the list is the separator.
    PageElementMenu::SetPopupSeam([&](PageElementMenu& menu) {
        items.clear();
        for (wxMenuItem* item : menu.GetMenuItems()) items.push_back(item->GetItemLabelText());
        return 0;
    });
    Mouse(wxEVT_RIGHT_DOWN, 120, 120);
    EXPECT_EQ(items, (std::vector<wxString>{"Properties", "", "View Source"}));
    EXPECT_EQ(a->m_viewSource, 1);
    PageElementMenu::SetPopupSeam([](PageElementMenu&) { return 1; });
    Mouse(wxEVT_RIGHT_DOWN, 120, 120);
    ASSERT_EQ(a->m_props.size(), 1u);
    EXPECT_EQ(a->m_props[0], wxPoint(120, 120));
    PageElementMenu::SetPopupSeam([](PageElementMenu&) { return -1; });
    Mouse(wxEVT_RIGHT_DOWN, 120, 120);
    EXPECT_EQ(a->m_viewSource, 1);
    EXPECT_EQ(a->m_props.size(), 1u);
    // A double click opens Properties directly, without passing through the menu.
    Mouse(wxEVT_LEFT_DCLICK, 120, 120);
    EXPECT_EQ(a->m_props.size(), 2u);

    // Two selected: the box, and nothing else.
    Click(320, 120, true);
    // The answer must be queued before the click, because the box is modal and would otherwise
    // wait for a user.
    zorptest::ModalAnswerer::Get().Expect(wxID_OK);
    Mouse(wxEVT_RIGHT_DOWN, 120, 120);
    ASSERT_EQ(zorptest::ModalAnswerer::Get().Seen().size(), 1u);
    EXPECT_EQ(zorptest::ModalAnswerer::Get().Seen()[0].title, "Too many items selected");
    EXPECT_EQ(zorptest::ModalAnswerer::Get().Seen()[0].message,
              "You cannot View Source or Properties\nfor more than one item.");
    EXPECT_EQ(a->m_viewSource, 1);
}

TEST_F(RHSEditing, DeleteSyncAndRestoreSelection) {
    FakeSourceElement* a = Source("a:1,1");
    FakeSourceElement* b = Source("a:2,2");
    const wxString records =
        "CRT a:1,1\n" + Box("bx1", 100, 100, 50, 50) + "CRT a:2,2\n" + Box("bx1", 300, 100, 50, 50);
    Start(records);
    Click(120, 120);
    EXPECT_TRUE(rhs.DoSyncFontAndGraphicProps(ZORP_SYNC_FONT_SIZE));
    // The sync reaches the selected element alone; b, which is on the same page, gets none.
    EXPECT_EQ(a->m_syncs, std::vector<ZORP_SYNC_PROPS_TYPE>{ZORP_SYNC_FONT_SIZE});
    EXPECT_TRUE(b->m_syncs.empty());
    rhs.NotifyCycleEnd();
    Start(records);
    EXPECT_EQ(rhs.RestoreSelection(), 1);
    EXPECT_EQ(SelectedIds(), std::vector<int>{0});
    EXPECT_EQ(rhs.GetPrimary(), &Spot(0));
    EXPECT_TRUE(Spot(0).HandlesShown());

    handler.m_events.clear();
    Key(WXK_DELETE);
    EXPECT_EQ(a->m_deletes, 1);
    // The 0 after restart differs from the 1 that moves send, and it goes together with the empty
    // restore below.
    EXPECT_EQ(handler.m_events, (std::vector<std::string>{"mark", "restart 0"}));
    rhs.NotifyCycleEnd();
    Start(records);
    // The same records return, so box 0 is present again. The result 0 therefore comes from
    // nothing having been saved, not from a missing box.
    EXPECT_EQ(rhs.RestoreSelection(), 0);  // a delete saves no selection
}

// The page of a restart is drawn while the preview is busy, without the hot
// spots: the selection restored once the run has ended is drawn again.
TEST_F(RHSEditing, RestoredSelectionAsksForThePageToBeDrawnAgain) {
    struct CountingCanvas : wxScrolledWindow {
        using wxScrolledWindow::wxScrolledWindow;
        int refreshes = 0;
        // Refresh is virtual in wxWindow, so calls made through a base pointer are counted too,
        // then passed on to the real implementation.
        void Refresh(bool erase, const wxRect* rect) override {
            ++refreshes;
            wxScrolledWindow::Refresh(erase, rect);
        }
    };
    auto* counting = new CountingCanvas(frame, wxID_ANY);
    // Must precede Start and the clicks, so that the page layout works with the counting canvas
    // and its requests arrive there.
    canvas = counting;
    Source("a:1,1");
    const wxString records = "CRT a:1,1\n" + Box("bx1", 100, 100, 50, 50);
    Start(records);
    Click(120, 120);
    Key(WXK_RIGHT);
    Key(WXK_RETURN);
    rhs.NotifyCycleEnd();
    Start(records);
    // Reset directly before the restore, since the selection and the move may have asked for
    // drawing already.
    counting->refreshes = 0;
    EXPECT_EQ(rhs.RestoreSelection(), 1);
    EXPECT_EQ(SelectedIds(), std::vector<int>{0});
    // At least one request is required; several are allowed, as the exact number is no part of the
    // rule.
    EXPECT_GE(counting->refreshes, 1);

    // Nothing saved to select (a delete saves none): no drawing asked for.
    Key(WXK_DELETE);
    rhs.NotifyCycleEnd();
    Start(records);
    counting->refreshes = 0;
    EXPECT_EQ(rhs.RestoreSelection(), 0);
    EXPECT_EQ(counting->refreshes, 0);
}

// The shell ends cycles without restarting them after a keystroke in the
// editor: Return on the canvas afterwards must not reach the destroyed hot spots.
TEST_F(RHSEditing, ReturnAfterTheCycleEndedDoesNotTouchDestroyedHotSpots) {
    Source("a:1,1");
    Start("CRT a:1,1\n" + Box("bx1", 100, 100, 50, 50));
    Click(120, 120);
    // Leaves a move that has not been written back, and the cycle ends with it still open.
    Key(WXK_RIGHT);
    rhs.NotifyCycleEnd();
    EXPECT_EQ(rhs.GetPrimary(), nullptr);
    Key(WXK_RETURN);
    // The undo mark and the restart are recorded although no hot spot is left to write back.
    EXPECT_EQ(handler.m_events, (std::vector<std::string>{"mark", "restart 1"}));
    // The alignment and the drag motion have no expectation of their own: they must get through
    // without a live hot spot.
    rhs.HandleVTBCommand(0);
    Mouse(wxEVT_MOTION, 120, 120, false, true);
    rhs.NotifyCycleStart("a", OnePage(), 612, 792, 0, 1, 1);
    // The new page has no boxes, so there is nothing the saved selection could be matched to.
    EXPECT_EQ(rhs.RestoreSelection(), 0);
}

TEST_F(RHSEditing, ScrolledCanvasUsesPageCoordinates) {
    Source("a:1,1");
    Start("CRT a:1,1\n" + Box("bx1", 100, 900, 50, 50));
    canvas->Scroll(0, 60);  // 600 pixels down
    zorptest::Yield();
    // The click is given in page coordinates: 920 lies within the box's 900 to 950, although that
    // spot is shown at 320 in the window.
    Click(120, 920);
    EXPECT_EQ(SelectedIds(), std::vector<int>{0});
}

TEST_F(RHSEditing, PaintingDrawsOutlinesHandlesAndAnchors) {
    Source("a:1,1");
    Source("a:2,2");
    Start("CRT a:1,1\n" + Box("bx1", 100, 100, 50, 50) + "CRT a:2,2\n" + Box("pol", 300, 100, 50, 50) +
          "exs 1.0 11 0 400 300 0 0 0 (seg) -1 0\nend\n");
    wxBitmap bitmap(600, 500);
    auto paint = [&] {
        // The DC lives only inside the lambda: the bitmap must be released from it before
        // ConvertToImage reads the pixels. Clearing to white also keeps one painting from showing
        // through in the next.
        wxMemoryDC dc(bitmap);
        dc.SetBackground(*wxWHITE_BRUSH);
        dc.Clear();
        rhs.HandlePaintEvent(&dc);
    };
    auto pixel = [&](int x, int y) {
        wxImage image = bitmap.ConvertToImage();
        return wxColour(image.GetRed(x, y), image.GetGreen(x, y), image.GetBlue(x, y));
    };
    paint();
    // Two pixels left of the first box, where its frame will appear once it is selected. Both
    // probes must be white first, or the later black ones would prove nothing.
    EXPECT_EQ(pixel(98, 120), *wxWHITE);
    EXPECT_EQ(pixel(300, 98), *wxWHITE);

    Click(120, 120);      // resizable: handles
    paint();
    EXPECT_EQ(pixel(98, 100), *wxBLACK);   // corner handle square
    EXPECT_EQ(pixel(98, 120), *wxBLACK);   // left frame line, 2 outside
    Click(320, 120);      // not resizable: outline 2 pixels outside
    paint();
    EXPECT_EQ(pixel(298, 120), *wxBLACK);
    // The frame of the first box has to be gone after the selection moved to the other one.
    EXPECT_EQ(pixel(98, 120), *wxWHITE);

    // Segment anchors only when asked for.
    EXPECT_EQ(pixel(392 + 7, 292 + 14), *wxWHITE);
    rhs.NotifyShowPSSegmentAnchors(true);
    paint();
    // Tests for any colour but white at 399, 306, close to the segment origin of 400, 300; the
    // corner checked next belongs to the same anchor picture but is transparent.
    EXPECT_NE(pixel(392 + 7, 292 + 14), *wxWHITE);
    EXPECT_EQ(pixel(392, 292), *wxWHITE);  // masked out
}

TEST_F(RHSEditing, SimulatedDragOnTheRealCanvas) {
    FakeSourceElement* a = Source("a:1,1");
    Start("CRT a:1,1\n" + Box("bx1", 100, 100, 50, 50));
    auto forward = [&](wxMouseEvent& event) {
        rhs.HandleMouseEvent(event, canvas);
        // Without Skip the canvas's own handling of the event would be cut off.
        event.Skip();
    };
    canvas->Bind(wxEVT_LEFT_DOWN, forward);
    canvas->Bind(wxEVT_LEFT_UP, forward);
    canvas->Bind(wxEVT_MOTION, forward);
    int events = 0, presses = 0;
    // Handlers bound later run first, so this counter sees the motion before forward does and must
    // skip it for the drag to work. The local counter named events hides the fixture member inside
    // this test.
    canvas->Bind(wxEVT_MOTION, [&](wxMouseEvent& event) {
        ++events;
        event.Skip();
    });
    canvas->Bind(wxEVT_LEFT_DOWN, [&](wxMouseEvent& event) {
        ++presses;
        event.Skip();
    });
    frame->Raise();
    // X events travel through the server: give each step time to come back.
    auto settle = [] {
        for (int i = 0; i < 5; ++i) {
            wxMilliSleep(20);
            zorptest::Yield();
        }
    };
    settle();
    wxUIActionSimulator sim;
    // The simulator expects screen coordinates, hence the conversion in each step.
    sim.MouseMove(canvas->ClientToScreen(wxPoint(120, 120)));
    settle();
    sim.MouseDown();
    settle();
    for (int step = 1; step <= 4; ++step) {
        sim.MouseMove(canvas->ClientToScreen(wxPoint(120 + 5 * step, 120 + 2 * step)));
        settle();
    }
    sim.MouseUp();
    settle();
    // A loaded X server may drop the simulated press or the moves after it.
    if (events == 0 || presses == 0) GTEST_SKIP() << "the display delivered no drag";
    // The first drag event records the position, the next three move by 15 x 6.
    EXPECT_DOUBLE_EQ(Spot(0).m_box.x, 115);
    EXPECT_DOUBLE_EQ(Spot(0).m_box.y, 106);
    if (a->m_moves.empty()) Key(WXK_RETURN);  // the release may stay with the server's grab
    ASSERT_EQ(a->m_moves.size(), 1u);
    EXPECT_NEAR(a->m_moves[0][0], 15, 1e-9);
}

TEST(RHSPaintDiagnostics, OutlinesEveryListedHotSpot) {
    wxFileConfig config(wxString(), wxString(), wxString(), wxString(), 0);
    config.Write("hotspot_diagnostics", "1");
    FakeLHS lhs;
    RHSImpl rhs(&lhs, nullptr, nullptr, nullptr, &config, nullptr);
    // Neither box has a CRT line, so no source element belongs to them and a normal painting would
    // leave them out.
    rhs.NotifyCycleStart("a", OnePage() + Box("bx1", 100, 100, 50, 50) + Box("bx1", 300, 100, 60, 60), 612, 792, 0, 1,
                         1);
    wxBitmap bitmap(600, 500);
    {
        wxMemoryDC dc(bitmap);
        dc.SetBackground(*wxWHITE_BRUSH);
        dc.Clear();
        rhs.HandlePaintEvent(&dc);
    }
    const wxImage image = bitmap.ConvertToImage();
    // Unreconciled, unselected: only the diagnostics show them, red then green.
    EXPECT_EQ(wxColour(image.GetRed(100, 120), image.GetGreen(100, 120), image.GetBlue(100, 120)), *wxRED);
    EXPECT_EQ(wxColour(image.GetRed(300, 120), image.GetGreen(300, 120), image.GetBlue(300, 120)), *wxGREEN);
    rhs.NotifyCycleEnd();
}
