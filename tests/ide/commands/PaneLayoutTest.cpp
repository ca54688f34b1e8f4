// The main window's sash panes: which window sits where, the resource pane's
// width from "sash", sash drags, and the views switching panes.
#include "AppFixture.h"
#include "ErrorPanel.h"
#include "frame/FillPanel.h"
#include "tools/FormatToolBar.h"
#include "views/HexView.h"
#include "views/OutputView.h"
#include "notebook/ResourceNotebook.h"
#include "frame/ShellIds.h"
#include "ThumbnailView.h"
#include "ZORPJobAbstractionLayer.h"

#include <wx/button.h>
#include <wx/config.h>
#include <wx/fileconf.h>
#include <wx/laywin.h>
#include <wx/listctrl.h>
#include <wx/textctrl.h>
#include <wx/toolbar.h>

namespace {

// The pane's default length across its orientation (a horizontal pane's
// height, a vertical pane's width), as the layout algorithm asks for it.
int DefaultLength(wxSashLayoutWindow* pane) {
    // The pane is asked through the event that wxLayoutAlgorithm sends, so the answer is the
    // length the next layout will use and not the size the pane has now. The two can differ until
    // a layout has run, which is why the drag test checks both.
    wxQueryLayoutInfoEvent query(pane->GetId());
    query.SetEventObject(pane);
    // The requested length only fills the dimension along the orientation, which is not read here,
    // so zero will do.
    query.SetRequestedLength(0);
    pane->GetEventHandler()->ProcessEvent(query);
    // A vertical pane with the default size (250, 2000) gives 250, and a horizontal one with
    // (2000, 150) gives 150.
    return pane->GetOrientation() == wxLAYOUT_HORIZONTAL ? query.GetSize().y : query.GetSize().x;
}

// Starts the program without a job and works on the real main window. Sash drags are sent as
// events, and settings are read back from the program's own configuration.
class PaneLayoutTest : public AppTest {
protected:
    // Values a test wants in the configuration at startup must be set before this call. The check
    // is an EXPECT because a googletest ASSERT cannot be used in a function that returns a value.
    Frame* StartFrame() {
        EXPECT_TRUE(Start({}));
        Frame* frame = app->GetFrame();
        IdleUntil([] { return true; });
        return frame;
    }
    // Stands in for the mouse: builds the event a sash window sends when a drag ends and hands it
    // straight to the frame. The rectangle is the one the pane would take, and its handler runs
    // before this returns.
    void Drag(Frame* frame, int id, const wxRect& rect, wxSashDragStatus status = wxSASH_STATUS_OK) {
        wxSashEvent event(id, id == ID_PANE_RESOURCES ? wxSASH_RIGHT : wxSASH_BOTTOM);
        event.SetEventObject(frame->GetPane(id));
        event.SetDragRect(rect);
        event.SetDragStatus(status);
        frame->ProcessWindowEvent(event);
    }
    // A missing key reads as an empty string, and a stored number comes back as its text, so
    // callers compare with "250" and not 250.
    wxString Read(const char* key) {
        wxString value;
        app->GetConfig()->Read(key, &value);
        return value;
    }
};

}  // namespace

// Needs no running program, since the width is read by a static function from whatever
// configuration it is given.
TEST(PaneLayoutSash, ResourcePaneWidthComesFromTheSashKeyWithinLimits) {
    zorptest::TempDir dir;
    // The configuration is kept in a file of the temporary folder, so the test starts without a
    // "sash" key and leaves the user's own settings alone.
    wxFileConfig config("zorptest", wxEmptyString, wxString(dir.Join("test.ini")), wxEmptyString,
                        wxCONFIG_USE_LOCAL_FILE);
    EXPECT_EQ(400, Frame::ReadSashWidth(&config));  // no key
    EXPECT_EQ(400, Frame::ReadSashWidth(nullptr));
    // The limits 10 and 2000 are themselves accepted. A value outside them falls back to 400 and
    // is not moved to the nearest limit: 9 and 2001 both give 400. Leading digits are enough, so
    // "300px" gives 300, while "abc" has none and gives 400.
    const struct {
        const char* value;
        int width;
    } cases[] = {{"5", 400}, {"9", 400}, {"10", 10}, {"250", 250}, {"2000", 2000}, {"2001", 400},
                 {"2500", 400}, {"-300", 400}, {"", 400}, {"abc", 400}, {"300px", 300}};
    for (const auto& c : cases) {
        config.Write("sash", wxString(c.value));
        EXPECT_EQ(c.width, Frame::ReadSashWidth(&config)) << c.value;
    }
}

TEST_F(PaneLayoutTest, EightPanesHoldTheirWindowsAroundThePreview) {
    // Set before the start because the pane takes its width while the window is made; the resource
    // row below expects this 250.
    ASSERT_TRUE(root.SetValue("sash", "250"));
    Frame* frame = StartFrame();
    ASSERT_NE(nullptr, frame);
    const struct {
        int id;
        wxLayoutOrientation orientation;
        wxLayoutAlignment alignment;
        int sash;  // visible sash edge, -1 none
        // Only the component across the orientation is compared: the height of a horizontal pane,
        // the width of a vertical one. A -1 there means no fixed length is expected.
        wxSize size;
    } rows[] = {
        {ID_PANE_FORMAT, wxLAYOUT_HORIZONTAL, wxLAYOUT_TOP, -1, wxSize(2000, -1)},
        {ID_PANE_SOURCE, wxLAYOUT_HORIZONTAL, wxLAYOUT_TOP, wxSASH_BOTTOM, wxSize(2000, 100)},
        {ID_PANE_OUTPUT, wxLAYOUT_HORIZONTAL, wxLAYOUT_BOTTOM, wxSASH_TOP, wxSize(2000, 150)},
        {ID_PANE_RESOURCES, wxLAYOUT_VERTICAL, wxLAYOUT_LEFT, wxSASH_RIGHT, wxSize(250, 2000)},
        {ID_PANE_PALETTE, wxLAYOUT_VERTICAL, wxLAYOUT_LEFT, -1, wxSize(53, 2000)},
        {ID_PANE_ERRORS, wxLAYOUT_HORIZONTAL, wxLAYOUT_LEFT, -1, wxSize(2000, 2000)},
        {ID_PANE_THUMBNAILS, wxLAYOUT_HORIZONTAL, wxLAYOUT_LEFT, -1, wxSize(2000, 2000)},
        {ID_PANE_HEX, wxLAYOUT_HORIZONTAL, wxLAYOUT_LEFT, -1, wxSize(2000, 2000)},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.id);
        wxSashLayoutWindow* pane = frame->GetPane(row.id);
        ASSERT_NE(nullptr, pane);
        EXPECT_EQ(row.id, pane->GetId());
        EXPECT_EQ(static_cast<wxWindow*>(frame), pane->GetParent());
        EXPECT_EQ(row.orientation, pane->GetOrientation());
        EXPECT_EQ(row.alignment, pane->GetAlignment());
        // Checks the edges without a sash as well as the one with it. The "none" value is -1
        // because wxSASH_TOP is 0 and would match a real edge.
        for (int edge : {wxSASH_TOP, wxSASH_RIGHT, wxSASH_BOTTOM, wxSASH_LEFT})
            EXPECT_EQ(edge == row.sash, pane->GetSashVisible(static_cast<wxSashEdgePosition>(edge))) << edge;
        EXPECT_EQ(15, pane->GetMinimumSizeX());
        EXPECT_EQ(15, pane->GetMinimumSizeY());
        const int length = row.orientation == wxLAYOUT_HORIZONTAL ? row.size.y : row.size.x;
        // Skips the format pane, whose height is -1 in the table; it is held to a lower bound
        // after the loop.
        if (length > 0) {
            EXPECT_EQ(length, DefaultLength(pane));
        }
    }
    // An id that belongs to no pane gives null, so callers with a variable id have to check.
    EXPECT_EQ(nullptr, frame->GetPane(99));
    EXPECT_EQ(nullptr, frame->GetPane(108));
    EXPECT_GE(DefaultLength(frame->GetPane(ID_PANE_FORMAT)), 28);

    // The windows in their panes.
    EXPECT_EQ(frame->GetPane(ID_PANE_FORMAT), frame->GetFormatToolBar()->bar->GetParent());
    EXPECT_EQ(frame->GetPane(ID_PANE_PALETTE), frame->GetToolPalette()->GetParent());
    // The resource notebook is the page "Resources" of the notebook in its pane.
    ASSERT_NE(nullptr, frame->GetOuterNotebook());
    EXPECT_EQ(frame->GetPane(ID_PANE_RESOURCES), frame->GetOuterNotebook()->GetParent());
    EXPECT_EQ(frame->GetOuterNotebook(), frame->GetNotebook()->GetParent());
    EXPECT_EQ(frame->GetPane(ID_PANE_SOURCE), frame->GetSourcePane()->GetParent());
    ASSERT_NE(nullptr, ZORPIDE().jobLayer->GetErrorPanel());
    EXPECT_EQ(frame->GetPane(ID_PANE_ERRORS), ZORPIDE().jobLayer->GetErrorPanel()->GetParent());
    EXPECT_EQ(frame->GetPane(ID_PANE_THUMBNAILS), frame->GetThumbnailView()->GetParent());
    EXPECT_EQ(frame->GetPane(ID_PANE_HEX), frame->GetHexView()->GetParent());
    OutputView* output = frame->GetOutputView();
    ASSERT_NE(nullptr, output);
    EXPECT_EQ(frame->GetPane(ID_PANE_OUTPUT), output->GetParent());
    EXPECT_EQ("notebook", output->GetName());
    EXPECT_TRUE(output->HasFlag(wxNB_BOTTOM));
    // Must stop the test on an empty notebook: the count is unsigned, and the count minus one
    // below would wrap to a huge page index.
    ASSERT_GE(output->GetPageCount(), 1u);
    EXPECT_EQ("Debug", output->GetPageText(output->GetPageCount() - 1));
    EXPECT_EQ(static_cast<wxWindow*>(frame->GetDebugWindow()), output->GetPage(output->GetPageCount() - 1));
    EXPECT_EQ(0, output->GetSelection());
    EXPECT_TRUE(frame->GetDebugWindow()->IsMultiLine());
    if (wxWindow* preview = frame->GetPreviewWindow()) {
        EXPECT_EQ(static_cast<wxWindow*>(frame), preview->GetParent());
    }
}

TEST_F(PaneLayoutTest, ViewBitsShowTheirPanes) {
    Frame* frame = StartFrame();
    auto shown = [frame](int id) { return frame->GetPane(id)->IsShown(); };
    // The bits used here are 0x02 for the resources, 0x04 for the palette and 0x80 for the output.
    // The stored value is 0x86 & 0x0F = 6, so the output bit is not kept.
    frame->ViewSet(0x02 | 0x04 | 0x80, false);
    EXPECT_TRUE(shown(ID_PANE_RESOURCES));
    EXPECT_TRUE(shown(ID_PANE_PALETTE));
    EXPECT_TRUE(shown(ID_PANE_OUTPUT));
    EXPECT_FALSE(shown(ID_PANE_HEX));
    EXPECT_FALSE(shown(ID_PANE_ERRORS));
    EXPECT_TRUE(frame->GetNotebook()->IsEnabled());
    EXPECT_EQ("6", Read("current_view"));  // low four bits, palette bit always

    // Hex view and thumbnails push the tool palette away.
    frame->ViewSet(0x02 | 0x04 | 0x40, false);
    // The palette bit 0x04 is set in this view, yet the hex view wins and the palette stays
    // hidden.
    EXPECT_TRUE(shown(ID_PANE_HEX));
    EXPECT_FALSE(shown(ID_PANE_PALETTE));
    EXPECT_FALSE(shown(ID_PANE_OUTPUT));
    frame->ViewSet(0x04 | 0x20, false);
    EXPECT_TRUE(shown(ID_PANE_THUMBNAILS));
    EXPECT_FALSE(shown(ID_PANE_PALETTE));
    EXPECT_FALSE(shown(ID_PANE_RESOURCES));
    // Without bit 0x02 the notebook is disabled as well as hidden with its pane.
    EXPECT_FALSE(frame->GetNotebook()->IsEnabled());

    // Error recovery shows source, notebook and errors, then brings back the
    // view from before with the palette and without the error panel.
    frame->ViewSet(0x02 | 0x80 | 0x10, false);
    // The view before is 0x92, with the error bit set and the palette bit clear, so both
    // corrections show at the end: 0x92 without 0x10 and with 0x04 is 0x86. During recovery it is
    // 0x13, source, resources and errors.
    frame->NotifyErrorRecoveryStart();
    EXPECT_EQ(0x13, frame->GetViewBits());
    EXPECT_TRUE(shown(ID_PANE_ERRORS));
    EXPECT_FALSE(shown(ID_PANE_OUTPUT));
    frame->NotifyErrorRecoveryEnd();
    EXPECT_EQ(0x02 | 0x80 | 0x04, frame->GetViewBits());
    EXPECT_FALSE(shown(ID_PANE_ERRORS));
    // An end without a start changes nothing.
    frame->NotifyErrorRecoveryEnd();
    EXPECT_EQ(0x02 | 0x80 | 0x04, frame->GetViewBits());
}

// The panes that take the preview's place (errors, thumbnails, hex view) are
// not covered by the preview or its toolbar: the error panel's first line
// shows. Resized to nothing, the preview would leave its toolbar where it was.
TEST_F(PaneLayoutTest, PanesInThePreviewsPlaceAreNotCoveredByIt) {
    Frame* frame = StartFrame();
    frame->SetSize(1000, 700);
    // The window has to be on screen, or the checks that the preview is not shown would pass for
    // any layout.
    frame->Show();
    IdleUntil([] { return true; });
    wxWindow* preview = frame->GetPreviewWindow();
    ASSERT_NE(nullptr, preview);
    // Each view carries one of the three bits that replace the preview: 0x13 has 0x10 for errors,
    // 0x22 has 0x20 for thumbnails, and 0x43 has 0x40 for the hex view.
    for (int view : {0x13, 0x22, 0x43}) {
        frame->ViewSet(view, false);
        frame->LayoutPanes();
        const int id = view & 0x10 ? ID_PANE_ERRORS : view & 0x20 ? ID_PANE_THUMBNAILS : ID_PANE_HEX;
        wxSashLayoutWindow* pane = frame->GetPane(id);
        ASSERT_TRUE(pane->IsShown()) << view;
        const wxRect paneRect = pane->GetScreenRect();
        EXPECT_GT(paneRect.height, 100) << view;
        EXPECT_FALSE(preview->IsShownOnScreen()) << view;
        // The children are checked one by one, in screen coordinates because they and the pane
        // have different parents. A hidden child may keep an overlapping rectangle.
        for (wxWindow* child : preview->GetChildren())
            EXPECT_FALSE(child->IsShownOnScreen() && child->GetScreenRect().Intersects(paneRect)) << view;
    }
    // Back to the preview: it fills the place again.
    frame->ViewSet(0x06, false);
    frame->LayoutPanes();
    EXPECT_TRUE(preview->IsShown());
    EXPECT_GT(preview->GetSize().x, 100);
    EXPECT_GT(preview->GetSize().y, 100);
}

TEST_F(PaneLayoutTest, SashDragsResizeThePanesAndOnlyTheResourcePaneIsStored) {
    Frame* frame = StartFrame();
    frame->ViewSet(0x02 | 0x04 | 0x80, true);
    const wxString before = Read("sash");

    // Only the height of the rectangle counts for a horizontal pane, so 180 becomes the default
    // length and 900 is ignored.
    Drag(frame, ID_PANE_SOURCE, wxRect(0, 0, 900, 180));
    EXPECT_EQ(180, DefaultLength(frame->GetPane(ID_PANE_SOURCE)));
    EXPECT_EQ(before, Read("sash"));

    Drag(frame, ID_PANE_OUTPUT, wxRect(0, 300, 900, 120));
    EXPECT_EQ(120, DefaultLength(frame->GetPane(ID_PANE_OUTPUT)));
    // The actual size has followed too, which shows that the drag itself brings about a new
    // layout.
    EXPECT_EQ(120, frame->GetPane(ID_PANE_OUTPUT)->GetSize().y);

    Drag(frame, ID_PANE_RESOURCES, wxRect(0, 0, 250, 500));
    EXPECT_EQ("250", Read("sash"));
    EXPECT_EQ(250, DefaultLength(frame->GetPane(ID_PANE_RESOURCES)));
    EXPECT_EQ(250, frame->GetPane(ID_PANE_RESOURCES)->GetSize().x);

    // A drag out of range changes nothing.
    Drag(frame, ID_PANE_RESOURCES, wxRect(0, 0, 5, 500), wxSASH_STATUS_OUT_OF_RANGE);
    // The width 5 of the refused drag reaches neither the configuration nor the pane; both keep
    // 250 from the drag before.
    EXPECT_EQ("250", Read("sash"));
    EXPECT_EQ(250, frame->GetPane(ID_PANE_RESOURCES)->GetSize().x);

    // The preview takes what the panes leave.
    if (wxWindow* preview = frame->GetPreviewWindow()) {
        EXPECT_GE(preview->GetPosition().x, 250);
        EXPECT_LE(preview->GetRect().GetBottom(), frame->GetPane(ID_PANE_OUTPUT)->GetPosition().y);
    }
}

// The error panel stays empty while the window starts; its first show makes
// its controls, which then fill the pane and show a report.
TEST_F(PaneLayoutTest, ErrorPanelIsMadeWhenFirstShown) {
    Frame* frame = StartFrame();
    frame->SetSize(1000, 700);
    frame->Show();
    ErrorPanel* panel = ZORPIDE().jobLayer->GetErrorPanel();
    ASSERT_NE(nullptr, panel);
    // Still empty although the frame is already shown: the controls wait for the panel's own pane
    // to appear.
    EXPECT_TRUE(panel->GetChildren().empty());

    frame->NotifyErrorRecoveryStart();
    frame->LayoutPanes();
    IdleUntil([] { return true; });
    ASSERT_FALSE(panel->GetChildren().empty());
    EXPECT_TRUE(panel->IsShownOnScreen());
    const wxRect paneRect = frame->GetPane(ID_PANE_ERRORS)->GetClientRect();
    EXPECT_GT(panel->GetSize().x, paneRect.width / 2);
    // Fetched only now, since the panel had no children before its first show.
    wxListCtrl* operands = panel->GetOperandTable();
    EXPECT_TRUE(operands->IsShownOnScreen());
    EXPECT_GT(operands->GetPosition().y, 15);  // laid out below the texts
    EXPECT_EQ(500, operands->GetSize().x);

    // Counted before the report is displayed, so that a second creation of the controls would show
    // as a larger number.
    const size_t made = panel->GetChildren().size();
    // The text after "BeginError: " becomes the error shown, and the single line under
    // "OperandStack:" becomes the one row of the operand table.
    panel->DisplayErrorInfo("/j/job.ps\n/j/a.seg\nBeginError: undefined in FOO\nOperandStack:\nL integer - 7\nEndError\n");
    EXPECT_EQ(made, panel->GetChildren().size());  // made once only
    EXPECT_EQ("undefined in FOO", panel->GetPSError());
    EXPECT_TRUE(panel->GetPSButton()->IsEnabled());
    EXPECT_FALSE(panel->GetZORPButton()->IsEnabled());
    EXPECT_EQ(1, operands->GetItemCount());
    frame->NotifyErrorRecoveryEnd();
    EXPECT_FALSE(frame->GetPane(ID_PANE_ERRORS)->IsShown());
}
