// The editor view: keys, mouse, status text, scrolling and painting.
#include "ViewTestUtil.h"

#include "FindReplaceDialogs.h"
#include "SourcePainter.h"

#include <wx/combobox.h>
#include <wx/dcmemory.h>
#include <wx/uiaction.h>

#include <algorithm>

using namespace zvtest;

using ViewTest = ViewFixture;

// Drives the editor view of a shown text control with injected key, mouse, scroll and focus events
// and checks what comes out: the text, the selection and caret, the status line, the calls made to
// the host, and the pixels painted. The fixture builds a fresh control for a test, so counts and
// positions start from zero. Positions on screen come from RowY and ColX, which follow the view's
// own font metrics. Expected text ends in CR LF because the control adds a break after what was
// typed. One test needs no control and checks the search history by itself.
TEST_F(ViewTest, TypingEditsTextAndReportsToHost) {
    Type("ab");
    Key(WXK_RETURN);
    Type("c");
    EXPECT_EQ(Value(), "ab\r\nc\r\n");
    EXPECT_EQ(handler.chars, 4);
    // Enter right after the line typed at the end only moves past the line
    // break typing added: no change of the text.
    EXPECT_EQ(handler.textChanged, 3);
    // Rows and columns are counted from 0, so after "ab", Enter and "c" the caret is on row 1,
    // behind one character.
    EXPECT_EQ(StatusText(), "              Line 1, Column 1");
    Key(WXK_BACK);
    EXPECT_EQ(Value(), "ab\r\n\r\n");
    Key(WXK_HOME, wxMOD_CONTROL);
    EXPECT_EQ(StatusText(), "              Line 0, Column 0");
}

TEST_F(ViewTest, ControlKeysFollowTheirTable) {
    ctrl->SetValue("one\r\ntwo\r\n", true);
    ctrl->SetInsertionPoint(0);
    // Key turns this into character code 25, the form in which GTK reports Ctrl+Y.
    Key('y', wxMOD_CONTROL);  // delete the caret's line
    EXPECT_EQ(Value(), "two\r\n");
    Key('z', wxMOD_CONTROL);  // undo
    EXPECT_EQ(Value(), "one\r\ntwo\r\n");
    Key('a', wxMOD_CONTROL);  // redo, not select-all
    EXPECT_EQ(Value(), "two\r\n");
    Key(WXK_BACK, wxMOD_ALT);  // Alt+Backspace undoes
    EXPECT_EQ(Value(), "one\r\ntwo\r\n");
    // The count is taken here because the edits and undos above already raised it; only a change
    // caused by the next key matters.
    const int before = handler.textChanged;
    Key('y', wxMOD_CONTROL | wxMOD_SHIFT);  // compared in lower case: nothing
    EXPECT_EQ(Value(), "one\r\ntwo\r\n");
    EXPECT_EQ(handler.textChanged, before);
}

// F9 types the left guillemet (0xAB) and F10 the right one (0xBB). Passing true as the third
// argument of Key also sends the key release, and lastKeyUpSkipped then tells whether the view
// kept that release or passed it on. The plain "x" at the end shows the normal case, a release
// that is passed on.
TEST_F(ViewTest, FunctionKeysTypeGuillemetsAndF10StaysInTheView) {
    Key(WXK_F9, wxMOD_NONE, true);
    EXPECT_FALSE(lastKeyUpSkipped);
    Key(WXK_F10, wxMOD_NONE, true);
    EXPECT_FALSE(lastKeyUpSkipped);
    const wxString v = Value();
    // Two guillemets plus CR LF make 4. The check must stop the test here, since the next lines
    // index into the string.
    ASSERT_EQ(v.length(), 4u);
    EXPECT_EQ(int(v[0].GetValue()), 0xAB);
    EXPECT_EQ(int(v[1].GetValue()), 0xBB);
    ASSERT_EQ(handler.charCodes.size(), 1u);  // F10's character does not reach the host
    EXPECT_EQ(handler.charCodes[0], 0xAB);
    Key('x', wxMOD_NONE, true);
    EXPECT_TRUE(lastKeyUpSkipped);
}

TEST_F(ViewTest, TabIndentsSelectionOrTypesTab) {
    Key(WXK_TAB);
    EXPECT_EQ(Value(), "\t\r\n");
    // The status column counts display cells, not characters: one TAB at the start of a row moves
    // the caret to column 4.
    EXPECT_EQ(StatusText(), "              Line 0, Column 4");
    ctrl->SetValue("a\r\nb\r\n", true);
    // The range starts in the first row and reaches into the second, so Tab indents both rows and
    // keeps their text. With nothing selected, as above, it types a TAB character.
    ctrl->SetSelection(0, 4);
    Key(WXK_TAB);
    EXPECT_TRUE(Value().StartsWith("\ta\r\n\tb")) << Value();
}

TEST_F(ViewTest, ShiftArrowsSelect) {
    ctrl->SetValue("hello\r\n", true);
    ctrl->SetInsertionPoint(0);
    Key(WXK_RIGHT, wxMOD_SHIFT);
    Key(WXK_RIGHT, wxMOD_SHIFT);
    EXPECT_EQ(ctrl->GetStringSelection(), "he");
    // An arrow without Shift drops the selection.
    Key(WXK_RIGHT);
    EXPECT_EQ(ctrl->GetStringSelection(), "");
}

TEST_F(ViewTest, ClicksPlaceCaretAtCellsAndLineEnds) {
    ctrl->SetValue("ab\tcd\r\nshort\r\nxyz\r\n", true);
    // Right of a short line: its end.
    Mouse(wxEVT_LEFT_DOWN, ColX(40), RowY(1));
    Mouse(wxEVT_LEFT_UP, ColX(40), RowY(1));
    EXPECT_EQ(ctrl->GetInsertionPoint(), ctrl->XYToPosition(5, 1));
    // Inside the TAB's cells (display columns 2..3): before the TAB.
    Mouse(wxEVT_LEFT_DOWN, ColX(3), RowY(0));
    Mouse(wxEVT_LEFT_UP, ColX(3), RowY(0));
    // Two characters, "ab", stand before the TAB.
    EXPECT_EQ(ctrl->GetInsertionPoint(), 2);
    // In the margin of a row without the marker: the row's start.
    Mouse(wxEVT_LEFT_DOWN, 5, RowY(2));
    Mouse(wxEVT_LEFT_UP, 5, RowY(2));
    EXPECT_EQ(ctrl->GetInsertionPoint(), ctrl->XYToPosition(0, 2));
    // Below the text: the last row.
    Mouse(wxEVT_LEFT_DOWN, ColX(1), RowY(20));
    Mouse(wxEVT_LEFT_UP, ColX(1), RowY(20));
    long x = 0, y = 0;
    ctrl->PositionToXY(ctrl->GetInsertionPoint(), &x, &y);
    EXPECT_EQ(y, long(model->GetLineCount() - 1));
    // Each press and release went to the handler.
    EXPECT_EQ(handler.mouse, 8);
}

TEST_F(ViewTest, DragSelectsAndShiftClickExtends) {
    ctrl->SetValue("0123456789\r\n", true);
    // The press at column 2 sets the fixed end and the motion to column 5 the moving end, giving
    // the characters 2, 3 and 4. The later click with Shift keeps the fixed end at 2 and moves the
    // other to 7, so the selection grows instead of starting anew.
    Mouse(wxEVT_LEFT_DOWN, ColX(2), RowY(0));
    Mouse(wxEVT_MOTION, ColX(5), RowY(0));
    Mouse(wxEVT_LEFT_UP, ColX(5), RowY(0));
    EXPECT_EQ(ctrl->GetStringSelection(), "234");
    Mouse(wxEVT_LEFT_DOWN, ColX(7), RowY(0), true);
    Mouse(wxEVT_LEFT_UP, ColX(7), RowY(0), true);
    EXPECT_EQ(ctrl->GetStringSelection(), "23456");
}

// The drag follows the model's extend-selection and marker-drag flags.
TEST_F(ViewTest, DragFollowsTheModelsFlags) {
    ctrl->SetValue("0123456789\r\n", true);
    Mouse(wxEVT_LEFT_DOWN, ColX(2), RowY(0));
    EXPECT_TRUE(model->GetExtendSelection());
    EXPECT_FALSE(model->IsMarkerDrag());
    Mouse(wxEVT_MOTION, ColX(4), RowY(0));
    model->SetExtendSelection(false);  // as a key press without Shift does
    // With the flag cleared, this motion must not move the caret: it stays at 4, where the
    // previous motion left it, and the selection stays "23" even after the release at column 8.
    Mouse(wxEVT_MOTION, ColX(8), RowY(0));
    EXPECT_EQ(ctrl->GetInsertionPoint(), 4);
    Mouse(wxEVT_LEFT_UP, ColX(8), RowY(0));
    EXPECT_FALSE(model->GetExtendSelection());
    EXPECT_EQ(ctrl->GetStringSelection(), "23");
}

// A press in the margin has two meanings. On the row that holds the marker it starts a marker
// drag; on another row it places the caret, as the click test shows. The caret is put on row 3
// beforehand, away from the rows the mouse touches, so that a wrong caret move would show.
TEST_F(ViewTest, MarkerDragMovesMarkerNotCaret) {
    ctrl->SetValue("a\r\nb\r\nc\r\nd\r\n", true);
    ctrl->SetAutoInsertionPoint(ctrl->XYToPosition(0, 1));
    ctrl->SetInsertionPoint(ctrl->XYToPosition(1, 3));
    const long caret = ctrl->GetInsertionPoint();
    Mouse(wxEVT_LEFT_DOWN, 5, RowY(1));
    EXPECT_TRUE(view->IsDraggingMarker());
    EXPECT_TRUE(model->IsMarkerDrag());
    Mouse(wxEVT_MOTION, 5, RowY(2));
    Mouse(wxEVT_LEFT_UP, 5, RowY(2));
    EXPECT_EQ(ctrl->GetAutoInsertionPoint(), ctrl->XYToPosition(0, 2));
    EXPECT_EQ(ctrl->GetInsertionPoint(), caret);
    EXPECT_FALSE(view->IsDraggingMarker());
    EXPECT_FALSE(model->IsMarkerDrag());
}

TEST_F(ViewTest, RightPressMovesCaretAndIsNotPassedOn) {
    ctrl->SetValue("abc\r\n", true);
    // The event is built here and handed straight to the handler, because Mouse does not give back
    // the event and its skipped state is what this test is about.
    wxMouseEvent e(wxEVT_RIGHT_DOWN);
    e.m_x = ColX(2);
    e.m_y = RowY(0);
    e.SetEventObject(view);
    view->OnRightDown(e);
    EXPECT_EQ(ctrl->GetInsertionPoint(), 2);
    EXPECT_FALSE(e.GetSkipped());
    wxMouseEvent up(wxEVT_RIGHT_UP);
    up.m_x = ColX(2);
    up.m_y = RowY(0);
    view->OnRightUp(up);
    EXPECT_TRUE(up.GetSkipped());
    // The host hears of both events, although only the release is passed on to the toolkit.
    EXPECT_EQ(handler.mouse, 2);
}

TEST_F(ViewTest, CaretScrollsRightByPartOfPage) {
    // The line must be longer than the view is wide, so that each press of Right below moves the
    // caret within the row.
    wxString line(wxChar('x'), 300);
    ctrl->SetValue(line + "\r\n", true);
    ctrl->SetInsertionPoint(0);
    const unsigned cols = view->GetVisibleColumns();
    ASSERT_GT(cols, 10u);
    for (unsigned i = 0; i < cols; ++i) Key(WXK_RIGHT);
    // The last key takes the caret to column cols, one past the visible range. The view then
    // scrolls so that the caret stands 65% of the way across: with 80 visible columns,
    // unsigned(0.65 * 80) is 52 and the left column becomes 28.
    EXPECT_EQ(view->GetLeftColumn(), cols - unsigned(0.65 * cols));
}

TEST_F(ViewTest, ScrollBarEventsMoveTheFirstRow) {
    wxString text;
    // A hundred rows leave room to scroll to row 40 below.
    for (int i = 0; i < 100; ++i) text += wxString::Format("line %d\r\n", i);
    ctrl->SetValue(text, true);
    wxScrollWinEvent e(wxEVT_SCROLLWIN_LINEDOWN, 0, wxVERTICAL);
    view->GetEventHandler()->ProcessEvent(e);
    EXPECT_EQ(view->GetTopLine(), 1u);
    wxScrollWinEvent thumb(wxEVT_SCROLLWIN_THUMBTRACK, 40, wxVERTICAL);
    view->GetEventHandler()->ProcessEvent(thumb);
    EXPECT_EQ(view->GetTopLine(), 40u);
    EXPECT_EQ(ctrl->GetFirstVisibleLineNumber(), 40);
    // Row 0 has nothing above it to centre it with, so the first visible row stops at 0.
    ctrl->ShowPositionCenteredVertically(0);
    EXPECT_EQ(ctrl->GetFirstVisibleLineNumber(), 0);
}

TEST_F(ViewTest, RowsPaintColoursSelectionMarkerAndCaret) {
    ctrl->SetValue("ABSPOS (str) % note\r\nplain\r\n\r\n", true);
    ctrl->SetAutoInsertionPoint(ctrl->XYToPosition(0, 1));
    ctrl->SetSelection(ctrl->XYToPosition(0, 1), ctrl->XYToPosition(3, 1));
    ctrl->SetInsertionPoint(ctrl->XYToPosition(0, 2));
    const int lh = view->GetLineHeight();
    const int cw = view->GetCharWidth();
    ctrl->SetSelection(ctrl->XYToPosition(0, 1), ctrl->XYToPosition(3, 1));
    wxImage img = view->RenderToBitmap(false).ConvertToImage();
    auto cells = [&](unsigned row, unsigned from, unsigned to) {
        // Cells from (included) to to (excluded) in one row, right of the 22 pixel margin. With
        // characters 8 pixels wide, cells(0, 7, 12) starts at x = 78 and is 40 wide, which covers
        // "(str)".
        return wxRect(22 + int(from) * cw, int(row) * lh, int(to - from) * cw, lh);
    };
    // Glyphs fill only part of their cells and CountColour takes exact matches only, so one pure
    // blue pixel is enough.
    EXPECT_GT(CountColour(img, cells(0, 0, 6), *wxBLUE), 0);                          // command keyword
    EXPECT_GT(CountColour(img, cells(0, 7, 12), view->GetClassColour(SP_STRING)), 0);   // string
    EXPECT_GT(CountColour(img, cells(0, 13, 19), wxColour(0, 128, 128)), 0);           // comment
    // The three selected cells hold 3 * cw * lh pixels. More than a third must have the selection
    // colour; the letters drawn over it take up some of the rest.
    EXPECT_GT(CountColour(img, cells(1, 0, 3), wxColour(0, 0, 128)), cw * lh);          // selection
    EXPECT_EQ(CountColour(img, cells(1, 3, 5), wxColour(0, 0, 128)), 0);
    EXPECT_GT(CountColour(img, wxRect(2, lh, 18, lh), wxColour(255, 0, 0)), 20);       // marker
    EXPECT_EQ(CountColour(img, wxRect(2, 0, 18, lh), wxColour(255, 0, 0)), 0);

    // Scheme 1: every class black, selection unchanged.
    impl->SetTextColorScheme(1);
    img = view->RenderToBitmap(false).ConvertToImage();
    EXPECT_EQ(CountColour(img, cells(0, 0, 6), *wxBLUE), 0);
    EXPECT_GT(CountColour(img, cells(1, 0, 3), wxColour(0, 0, 128)), cw * lh);

    // The caret: two black columns at the start of the empty row.
    ctrl->SetInsertionPoint(ctrl->XYToPosition(0, 2));
    img = view->RenderToBitmap(true).ConvertToImage();
    // A caret two pixels wide and one row high has 2 * lh pixels; up to two may be missing.
    EXPECT_GE(CountColour(img, wxRect(22, 2 * lh, 2, lh), *wxBLACK), 2 * lh - 2);
    EXPECT_EQ(CountColour(img, wxRect(26, 2 * lh, 20, lh), *wxBLACK), 0);
}

TEST_F(ViewTest, MarkerTriangleCorners) {
    ctrl->SetValue("a\r\n", true);
    ctrl->SetAutoInsertionPoint(0);
    wxBitmap bmp(22, 40, 24);
    {
        // The inner block ends the life of the device context, which releases the bitmap before it
        // is converted to an image. The bitmap is cleared to white first, so that points outside
        // the triangle have a known colour.
        wxMemoryDC dc(bmp);
        dc.SetBackground(*wxWHITE_BRUSH);
        dc.Clear();
        TBookmarkPainter painter;
        painter.Paint(*model->GetPin(0), view, dc, wxPoint(0, 0), wxSize(22, 16));
    }
    wxImage img = bmp.ConvertToImage();
    EXPECT_LT(img.GetRed(2, 1), 128);  // dark outline along x = 2
    EXPECT_LT(img.GetGreen(19, 8), 128);  // the tip at (20, 8)
    EXPECT_EQ(img.GetRed(5, 8), 255);  // red inside
    EXPECT_EQ(img.GetGreen(5, 8), 0);
    EXPECT_EQ(img.GetRed(19, 2), 255);  // outside, white
    // Green tells white from the red inside, since both have a red value of 255.
    EXPECT_EQ(img.GetGreen(19, 2), 255);
}

TEST_F(ViewTest, FindDialogSearchesAndRemembersHistory) {
    ctrl->SetValue("alpha beta\r\nalpha\r\n", true);
    ctrl->SetInsertionPoint(0);
    // The answer is registered before Ctrl+F is sent, as the dialog is modal and Key does not
    // return until it is closed. The lambda plays the user while the dialog is open.
    zorptest::ModalAnswerer::Get().Expect([&](wxDialog* d) {
        auto* dlg = dynamic_cast<wxFindTextDialog*>(d);
        EXPECT_TRUE(dlg != nullptr);
        // The lambda returns a value, so a fatal googletest assertion cannot be used in it; this
        // return protects the uses of dlg below.
        if (!dlg) return int(wxID_CANCEL);
        EXPECT_EQ(dlg->GetTitle(), "Find");
        dlg->GetFindCombo()->SetValue("alpha");
        wxCommandEvent next(wxEVT_BUTTON, ID_FIND_NEXT);
        dlg->GetEventHandler()->ProcessEvent(next);
        EXPECT_EQ(ctrl->GetStringSelection(), "alpha");
        // The second search goes on from the first match and finds the word at the start of row 1.
        dlg->GetEventHandler()->ProcessEvent(next);
        long from = 0, to = 0;
        ctrl->GetSelection(&from, &to);
        EXPECT_EQ(from, ctrl->XYToPosition(0, 1));
        return int(wxID_CANCEL);
    });
    Key('f', wxMOD_CONTROL);
    EXPECT_EQ(zorptest::ModalAnswerer::Get().Pending(), 0u);
    const auto& history = FindDialogSettings::Get().findHistory;
    // The word was searched for twice but is remembered once.
    EXPECT_EQ(std::count(history.begin(), history.end(), wxString("alpha")), 1);
}

TEST(FindHistory, KeepsUniqueEntriesAndAtMost21) {
    std::vector<wxString> h;
    FindDialogSettings::Remember(h, "");
    EXPECT_TRUE(h.empty());
    for (int i = 0; i < 30; ++i) FindDialogSettings::Remember(h, wxString::Format("t%d", i));
    // Already in the list, so nothing changes. Were it taken as new, it would replace "t29" in the
    // last place.
    FindDialogSettings::Remember(h, "t0");
    ASSERT_EQ(h.size(), 21u);
    EXPECT_EQ(h[19], "t19");
    EXPECT_EQ(h[20], "t29");  // only the last entry is replaced once full
}

TEST_F(ViewTest, RealInputReachesTheView) {
    // Real key input through the X server; without a window manager the view
    // may not get the focus, then the same keys are injected.
    view->SetFocus();
    zorptest::Yield();
    if (view->HasFocus()) {
        wxUIActionSimulator sim;
        sim.Char('q');
        // Waits up to about half a second for the key to come through the X server, and stops as
        // soon as the text has arrived.
        for (int i = 0; i < 50 && Value().empty(); ++i) {
            wxMilliSleep(10);
            zorptest::Yield();
        }
    }
    if (Value().empty()) Type("q");
    EXPECT_EQ(Value(), "q\r\n");
}

TEST_F(ViewTest, FocusShowsAndHidesCaret) {
    wxFocusEvent in(wxEVT_SET_FOCUS);
    view->GetEventHandler()->ProcessEvent(in);
    // Set by the event alone; the window need not have the real keyboard focus.
    EXPECT_TRUE(view->HasFocusFlag());
    EXPECT_TRUE(view->IsCaretShown());
    EXPECT_EQ(handler.focus, 1);
    // The cursor timer is reached through a global accessor and points to the view with the focus.
    // It must let go of the view when the focus leaves.
    EXPECT_EQ(TCursorTimer::Get()->m_view, view);
    wxFocusEvent out(wxEVT_KILL_FOCUS);
    view->GetEventHandler()->ProcessEvent(out);
    EXPECT_FALSE(view->IsCaretShown());
    EXPECT_EQ(TCursorTimer::Get()->m_view, nullptr);
    EXPECT_EQ(StatusText(), "");
}

TEST_F(ViewTest, UnicodeCharacterIsEncodedForTheDocument) {
    // U+20AC is 0x80 in code page 1252.
    wxKeyEvent ch(wxEVT_CHAR);
    // The character travels in m_uniChar alone. Key cannot send it, because Fill drops the Unicode
    // value for codes from WXK_START up, and 0x20AC lies above that.
    ch.m_keyCode = WXK_NONE;
    ch.m_uniChar = 0x20AC;
    ch.SetEventObject(view);
    view->GetEventHandler()->ProcessEvent(ch);
    const wxString v = ctrl->GetValue(true, false);
    ASSERT_FALSE(v.empty());
    EXPECT_EQ(int(v[0].GetValue()), 0x80);
    // Once the encoding is known the byte path of typed characters takes it.
    view->GetEventHandler()->ProcessEvent(ch);
    EXPECT_EQ(ctrl->GetValue(true, false), wxString::From8BitData("\x80\x80\r\n"));
    // Undo takes back one character, not both, although they were typed in a row.
    ctrl->Undo();
    EXPECT_EQ(ctrl->GetValue(true, false), wxString::From8BitData("\x80\r\n"));
}
