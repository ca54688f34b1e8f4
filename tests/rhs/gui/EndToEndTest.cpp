// The page layout with the real source-element component: edits on the canvas
// reach the source text through Commit and TextResourceProxy::SetValue.
#include "../RHSFakes.h"
#include "../SourceFakes.h"
#include "CanvasEvents.h"

#include "ModalAnswerer.h"
#include "ZORPTokenIterator.h"

#include <gtest/gtest.h>
#include <wx/frame.h>

#include <memory>
#include <string>

using namespace rhstest;

namespace {

// Joins both real components: the source side splits resource text into elements, and the page
// layout edits the boxes drawn for them. Cycle ends the previous run, lets the source side read
// the proxies again, and hands the page layout one record per element under that element's own
// key. A test then sends mouse and key events, and the changed text arrives in the resource's
// m_values, one entry per write. The page layout keeps a plain pointer to the source side, so it
// is created last and both ended and released first.
class RHSEndToEnd : public testing::Test {
protected:
    void SetUp() override {
        frame = new wxFrame(nullptr, wxID_ANY, "page", wxDefaultPosition, wxSize(600, 500));
        canvas = new wxScrolledWindow(frame, wxID_ANY);
        canvas->SetVirtualSize(2000, 2000);
        canvas->SetScrollRate(10, 10);
        frame->Show();
        zorptest::Yield();
        // Created before the page layout, whose factory call needs the finished object.
        lhs.reset(LHSFactory().Create(&proxies, nullptr, nullptr, nullptr, nullptr, -1, wxDefaultPosition,
                                      wxDefaultSize, 0));
        rhs.reset(RHSFactory().Create(lhs.get(), &handler, nullptr, nullptr, nullptr, frame));
    }
    void TearDown() override {
        rhs->NotifyCycleEnd();
        lhs->NotifyCycleEnd();
        rhs.reset();
        lhs.reset();
        frame->Destroy();
        zorptest::Yield();
    }

    // The IDE's cycle: the back channel gives every source element one box
    // record (from the list, in source order) under its own position key.
    void Cycle(const std::vector<wxString>& records, const wxString& pages = OnePage()) {
        rhs->NotifyCycleEnd();
        lhs->NotifyCycleEnd();
        // A failed ASSERT leaves Cycle but not the calling test, which carries on with a cycle
        // that was not started.
        ASSERT_TRUE(lhs->NotifyCycleStart());
        ArrayOfSourceElement& sources = lhs->GetSourceElements();
        // The loop below indexes the sources by record number, so both counts must agree.
        ASSERT_EQ(sources.GetCount(), records.size());
        wxString text = pages;
        // The key is read from the live element instead of being written out in the test, so it
        // stays right after an edit has shifted positions in the text.
        for (size_t i = 0; i < records.size(); ++i) text << "CRT " << sources[i]->GetCRT() << "\n" << records[i];
        rhs->NotifyCycleStart("b.ps", text, 612, 792, 0, 1, 1);
        handler.m_events.clear();
    }

    wxFrame* frame = nullptr;
    wxScrolledWindow* canvas = nullptr;
    Proxies proxies;
    RecordingHandler handler;
    std::unique_ptr<LHS> lhs;
    std::unique_ptr<RHS> rhs;
};

wxString Box(double x, double y, double w, double h) {
    // Same record layout as the page layout tests, with the keyword bx1 and the origin digits 11
    // fixed.
    return wxString::Format("bx1 1.0 11 0 %g %g %g %g -1 0\n", x, y, w, h);
}

}  // namespace

TEST_F(RHSEndToEnd, DraggedBoxWritesItsOperandsAndAsksForARestart) {
    Resource b("b.ps", "100 200 50 30 /RED DRAWB\n");
    proxies.m_proxies.Add(&b);
    Cycle({Box(100, 200, 50, 30)});
    CanvasEvents e(*rhs, canvas);
    e.Click(120, 210);
    // Moves by 10 and 5, so the first two operands go from 100 200 to 110 205. The size and the
    // rest of the line must come through unchanged.
    e.Drag(120, 210, 130, 215);
    ASSERT_EQ(b.m_values.size(), 1u);
    EXPECT_EQ(b.m_values[0], "110 205 50 30 /RED DRAWB\n");
    EXPECT_EQ(handler.m_events, (std::vector<std::string>{"mark", "restart 1"}));

    // The restarted cycle finds the box where it was dropped and re-selects it.
    Cycle({Box(110, 205, 50, 30)});
    EXPECT_EQ(rhs->RestoreSelection(), 1);
    e.Key(WXK_RIGHT);
    e.Key(WXK_RIGHT);
    e.Key(WXK_UP);
    // The arrow keys alone write nothing: the count still stands at the one value from the drag.
    EXPECT_EQ(b.m_values.size(), 1u);
    e.Key(WXK_RETURN);
    ASSERT_EQ(b.m_values.size(), 2u);
    // Starts from the restarted position: 110 + 2 = 112 and 205 - 1 = 204.
    EXPECT_EQ(b.m_values[1], "112 204 50 30 /RED DRAWB\n");
}

TEST_F(RHSEndToEnd, RubberBandThenAlignLeft) {
    Resource b("b.ps", "100 100 20 20 /RED DRAWB\n150 150 40 20 /RED DRAWB\n130 200 20 20 /RED DRAWB\n");
    proxies.m_proxies.Add(&b);
    Cycle({Box(100, 100, 20, 20), Box(150, 150, 40, 20), Box(130, 200, 20, 20)});
    CanvasEvents e(*rhs, canvas);
    // The band encloses all three boxes, whose left edges are 100, 150 and 130; the leftmost is
    // the target.
    e.Drag(50, 50, 300, 300);
    rhs->HandleVTBCommand(0);
    EXPECT_EQ(handler.m_events, (std::vector<std::string>{"mark", "restart 1"}));
    // Three elements are written back, yet the resource receives its new text in one piece.
    ASSERT_EQ(b.m_values.size(), 1u);
    EXPECT_EQ(b.m_values[0], "100 100 20 20 /RED DRAWB\n100 150 40 20 /RED DRAWB\n100 200 20 20 /RED DRAWB\n");
}

TEST_F(RHSEndToEnd, TwoSelectedAndARightClickGiveTheBox) {
    Resource b("b.ps", "100 100 20 20 DRAWB\n200 100 20 20 DRAWB\n");
    proxies.m_proxies.Add(&b);
    Cycle({Box(100, 100, 20, 20), Box(200, 100, 20, 20)});
    CanvasEvents e(*rhs, canvas);
    e.Click(110, 110);
    e.Click(210, 110, true);
    // Queued ahead of the right click, since the modal box opens while that event is still being
    // handled.
    zorptest::ModalAnswerer::Get().Expect(wxID_OK);
    e.Mouse(wxEVT_RIGHT_DOWN, 110, 110);
    ASSERT_EQ(zorptest::ModalAnswerer::Get().Seen().size(), 1u);
    EXPECT_EQ(zorptest::ModalAnswerer::Get().Seen()[0].title, "Too many items selected");
    EXPECT_TRUE(b.m_values.empty());
}

TEST_F(RHSEndToEnd, BandAcrossTwoLogicalPagesIsRefusedOnce) {
    Resource b("b.ps", "100 100 20 20 DRAWB\nPAGEBRK\n200 100 20 20 DRAWB\n");
    proxies.m_proxies.Add(&b);
    const wxString page = "mup 0 [1 1 0 0 612 0 792]\n";
    // Passing an empty text for pages suppresses the default OnePage(), so each box lies on the
    // logical page opened by the mup record in its own entry.
    Cycle({page + Box(100, 100, 20, 20), page + Box(200, 100, 20, 20)}, wxString());
    CanvasEvents e(*rhs, canvas);
    e.Drag(50, 50, 300, 300);
    EXPECT_EQ(handler.m_events, std::vector<std::string>{"invalid"});
}

// Arrow keys, then a keystroke in the editor (the shell ends the cycle without
// restarting it), then Return on the canvas.
TEST_F(RHSEndToEnd, ReturnAfterTheShellEndedTheCycle) {
    Resource b("b.ps", "100 200 50 30 /RED DRAWB\n");
    proxies.m_proxies.Add(&b);
    Cycle({Box(100, 200, 50, 30)});
    CanvasEvents e(*rhs, canvas);
    e.Click(120, 210);
    // A step of one pixel that is still unwritten when both cycles end.
    e.Key(WXK_LEFT);
    rhs->NotifyCycleEnd();
    lhs->NotifyCycleEnd();
    e.Key(WXK_RETURN);
    // A further alignment finds no boxes, so the list below still holds one mark and one restart.
    rhs->HandleVTBCommand(1);
    EXPECT_EQ(handler.m_events, (std::vector<std::string>{"mark", "restart 1"}));
    // The pending step is dropped: with the source elements gone, no text may be written.
    EXPECT_TRUE(b.m_values.empty());
}
