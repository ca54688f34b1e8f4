// The editor view: painting, scrolling, caret, keys and mouse.
#include "TextEditorView.h"

#include "FindReplaceDialogs.h"
#include "SourcePainter.h"
#include "text/ZORPCodePages.h"
#include "text/ZORPPsprintf.h"
#include "ZORPTextCtrlImpl.h"

#include <wx/dcbuffer.h>
#include <wx/dcclient.h>
#include <wx/dcmemory.h>
#include <wx/frame.h>
#include <wx/intl.h>
#include <wx/settings.h>
#include <wx/statusbr.h>

#include <algorithm>

namespace {

// Tab-expanded text of the row being painted or measured; only grows.
std::u16string& ScratchRow() {
    // The buffer is shared by every view, and each ExpandRow call overwrites it. A caller must be
    // done with one row's text before it expands another.
    static std::u16string buffer;
    return buffer;
}

// Number of living views. The destructor that brings it to zero stops the shared blink timer.
int g_viewCount = 0;

}  // namespace

wxString WideToString(const char16_t* text, size_t count) {
    wxString out;
    out.reserve(count);
    for (size_t i = 0; i < count; ++i) {
        char32_t c = text[i];
        if (c >= 0xD800 && c < 0xDC00 && i + 1 < count && text[i + 1] >= 0xDC00 && text[i + 1] < 0xE000) {
            // Joins a high and a low surrogate into one character: 0xD83D 0xDE00 gives 0x10000 +
            // (0x3D << 10) + 0x200 = 0x1F600. A surrogate without its partner fails the test above
            // and is passed through as it stands.
            c = 0x10000 + ((c - 0xD800) << 10) + (text[i + 1] - 0xDC00);
            ++i;
        }
        out += wxUniChar(c);
    }
    return out;
}

std::u16string StringToWide(const wxString& text) {
    std::u16string out;
    out.reserve(text.length());
    for (wxUniChar ch : text) {
        char32_t c = ch.GetValue();
        if (c >= 0x10000) {
            // The reverse of WideToString: 0x1F600 less 0x10000 is 0xF600, whose upper bits 0x3D
            // give 0xD83D and whose lower ten bits 0x200 give 0xDE00. One character can therefore
            // add two columns to the model's text.
            c -= 0x10000;
            out += char16_t(0xD800 + (c >> 10));
            out += char16_t(0xDC00 + (c & 0x3FF));
        } else {
            out += char16_t(c);
        }
    }
    return out;
}

// ---------------------------------------------------------------------------
// Pin painters

TBookmarkPainter::TBookmarkPainter() : TPinPainterBase(AUTO_INSERTION_PIN_KIND, wxBrush(wxColour(255, 0, 0))) {}

void TBookmarkPainter::Paint(const TPinBase&, wxTextEditorView*, wxDC& dc, wxPoint p, wxSize s) {
    dc.SetPen(*wxBLACK_PEN);
    dc.SetBrush(m_brush);
    // A triangle pointing right, inset by two pixels on both sides so that it stays within the
    // margin cell passed in.
    wxPoint corners[3] = {wxPoint(p.x + 2, p.y), wxPoint(p.x + s.x - 2, p.y + s.y / 2), wxPoint(p.x + 2, p.y + s.y)};
    dc.DrawPolygon(3, corners, 0, 0, wxODDEVEN_RULE);
}

// ---------------------------------------------------------------------------
// Blink timer

TCursorTimer* TCursorTimer::Get() {
    // Created on first use and shared by all views, since only the view in m_view blinks. The last
    // view's destructor stops it instead of deleting it, and Reset starts it again.
    static TCursorTimer* timer = nullptr;
    if (!timer) timer = new TCursorTimer;
    return timer;
}

void TCursorTimer::ToggleCaret() {
    if (!m_view) return;
    // Only the flag is flipped here. The invalidated rectangle leads to OnPaint, which redraws the
    // text beneath and adds the caret if the flag is set.
    m_view->m_caretShown = !m_view->m_caretShown;
    // Only the caret's cells change; the rest of the view stays as painted.
    m_view->RefreshRect(m_view->CaretRect(), false);
}

void TCursorTimer::Notify() {
    if (m_lock) return;
    // Reset asks for one tick to be dropped, so the caret stays visible for between one and two
    // periods after it moves and does not vanish while the user is typing.
    if (m_skipNextTick) {
        m_skipNextTick = false;
        return;
    }
    m_lock = true;
    ToggleCaret();
    m_phase = !m_phase;
    m_lock = false;
}

void TCursorTimer::Reset(bool keepPhase) {
    m_lock = true;
    // Without keepPhase a hidden caret is shown at once and the blink begins anew. With it, the
    // call does no more than make sure that the timer runs, and OnSetFocus then shows the caret
    // itself.
    if (!keepPhase) {
        if (m_view && !m_view->m_caretShown) ToggleCaret();
        m_phase = true;
        // A timer that is about to be started has a full period ahead of it, so only a running one
        // needs a tick skipped.
        if (m_started) m_skipNextTick = true;
    }
    m_lock = false;
    // m_started is cleared when the last view goes, so a view created later gets a running timer
    // again.
    if (!m_started) {
        Start(kPeriod, wxTIMER_CONTINUOUS);
        m_started = true;
    }
}

// ---------------------------------------------------------------------------
// Construction

wxBEGIN_EVENT_TABLE(wxTextEditorView, wxWindow)
    EVT_SIZE(wxTextEditorView::OnSize)
    EVT_SCROLLWIN(wxTextEditorView::OnScroll)
    EVT_PAINT(wxTextEditorView::OnPaint)
    EVT_ERASE_BACKGROUND(wxTextEditorView::OnEraseBackground)
    EVT_LEFT_DOWN(wxTextEditorView::OnLeftDown)
    EVT_LEFT_UP(wxTextEditorView::OnLeftUp)
    EVT_RIGHT_DOWN(wxTextEditorView::OnRightDown)
    EVT_RIGHT_UP(wxTextEditorView::OnRightUp)
    EVT_MOTION(wxTextEditorView::OnMotion)
    EVT_LEFT_DCLICK(wxTextEditorView::OnLeftDClick)
    EVT_SET_FOCUS(wxTextEditorView::OnSetFocus)
    EVT_KILL_FOCUS(wxTextEditorView::OnKillFocus)
    EVT_CHAR(wxTextEditorView::OnChar)
    EVT_KEY_DOWN(wxTextEditorView::OnKeyDown)
    EVT_KEY_UP(wxTextEditorView::OnKeyUp)
    EVT_MOUSE_CAPTURE_LOST(wxTextEditorView::OnCaptureLost)
wxEND_EVENT_TABLE()

wxTextEditorView::wxTextEditorView(wxWindow* parent, int id, wxTextEditorModel* model, long style, bool ownsModel,
                                   TextCtrl* host)
    : wxWindow(parent, id, wxDefaultPosition, wxDefaultSize, style | wxHSCROLL | wxVSCROLL | wxALWAYS_SHOW_SB),
      m_ownsModel(ownsModel),
      m_host(host) {
    ++g_viewCount;
    // wxAutoBufferedPaintDC, used in OnPaint, requires this background style. It also means that
    // OnPaint has to cover the whole update area itself.
    SetBackgroundStyle(wxBG_STYLE_PAINT);
    AttachModel(model);
    InitFontAndColours();
    m_painter = new SourcePainter(false);
    // The view owns its pin painters and the source painter, and the destructor deletes them.
    m_pinPainters.push_back(new TBookmarkPainter);
}

wxTextEditorView::~wxTextEditorView() {
    TCursorTimer* timer = TCursorTimer::Get();
    // The shared timer outlives this view, so its pointer must be cleared or the next tick would
    // toggle the caret of a destroyed window.
    if (timer->m_view == this) timer->m_view = nullptr;
    if (HasCapture()) ReleaseMouse();
    if (m_model) {
        // The view leaves the model's list before the model may be deleted. A model that is not
        // owned lives on and must not keep a pointer to this view.
        m_model->RemoveView(this);
        if (m_ownsModel) delete m_model;
    }
    delete m_painter;
    for (TPinPainterBase* p : m_pinPainters) delete p;
    // The timer must not outlive the application object.
    if (--g_viewCount == 0) {
        timer->Stop();
        // Lets Reset start the timer again for a view created later.
        timer->m_started = false;
    }
}

void wxTextEditorView::AttachModel(wxTextEditorModel* model) {
    m_model = model;
    if (!model) return;
    // The model holds a single caret and selection for its views, so each view keeps its own copy,
    // which Activate writes back.
    m_savedSelFrom = model->GetSelectionBegin();
    m_savedSelTo = model->GetSelectionEnd();
    m_savedCaret = model->GetCaret();
    model->AddView(this);
}

// Makes this the view that the model's caret belongs to. The saved selection and caret go into the
// model first, so that the find start and the active view are set up on this view's state. A model
// must be attached.
void wxTextEditorView::Activate() {
    m_model->SetSelectionBegin(m_savedSelFrom);
    m_model->SetSelectionEnd(m_savedSelTo);
    m_model->SetCaretPosition(m_savedCaret);
    m_model->InitializeFind(-1, -1);
    // A view that has not been sized yet passes 0 here, which the model turns into 1.
    m_model->SetLinesPerPage(m_visibleRows);
    m_model->SetActiveView(this);
    TCursorTimer::Get()->Reset(false);
}

void wxTextEditorView::InitFontAndColours() {
    // A negative size means that the font has not been measured. Code that needs cell sizes tests
    // for it and calls MeasureFont on demand, so a change of font must set it again.
    m_charWidth = m_lineHeight = -1;
    m_leftMargin = kLeftMargin;
    m_rightMargin = m_topMargin = m_bottomMargin = 0;
    SetTextColorScheme(0);
    m_background = *wxWHITE;
    m_selText = *wxWHITE;
    m_selBackground = wxColour(0, 0, 128);
    m_backgroundBrush = wxBrush(m_background, wxBRUSHSTYLE_SOLID);
    SetBackgroundColour(m_background);
    m_font = wxFont(10, wxFONTFAMILY_MODERN, wxFONTSTYLE_NORMAL, wxFONTWEIGHT_NORMAL, false, wxEmptyString);
    SetFont(m_font);
}

void wxTextEditorView::SetTextColorScheme(int scheme) {
    // Scheme 1 paints every token class black; any other value selects the coloured scheme.
    if (scheme == 1) {
        for (wxColour& c : m_classColours) c = *wxBLACK;
        return;
    }
    m_classColours[SP_PLAIN] = *wxBLACK;
    m_classColours[SP_COMMAND] = *wxBLUE;
    m_classColours[SP_OPERAND] = wxColour(125, 125, 255);
    m_classColours[SP_COMMENT] = wxColour(0, 128, 128);
    m_classColours[SP_DSC_COMMENT] = wxTheColourDatabase->Find("PALE GREEN");
    m_classColours[SP_STRING] = wxTheColourDatabase->Find("BLUE VIOLET");
    m_classColours[SP_OPEN_STRING] = *wxBLACK;
}

// ---------------------------------------------------------------------------
// Measuring and conversions

void wxTextEditorView::MeasureFont() {
    wxClientDC dc(this);
    dc.SetFont(m_font);
    wxSize s = dc.GetTextExtent("X");
    // Both sizes are used as divisors, and a positive width marks the font as measured, so neither
    // may be less than 1.
    m_charWidth = std::max(1, s.x);
    m_lineHeight = std::max(1, s.y);
}

unsigned wxTextEditorView::ExpandRow(TextIterator& it) {
    std::u16string& buf = ScratchRow();
    const unsigned tab = std::max(m_model->GetTabWidth(), 1u);
    // Room for the worst case, a line made up of TABs alone: 10 TABs of width 8 need 80 cells,
    // plus 2. Reserving it first avoids repeated growth while the line is being expanded.
    const size_t need = size_t(std::max(tab, 2u)) * it.LineLength(false) + 2;
    if (buf.capacity() < need) buf.reserve(need);
    return it.CopyLineExpandingTabs(buf, tab);
}

int wxTextEditorView::CellsWidth(wxDC& dc, const char16_t* text, unsigned count) {
    if (count == 0) return 0;
    bool plain = true;
    for (unsigned i = 0; i < count && plain; ++i) plain = text[i] < 0x100;
    // Latin-1 cells of the fixed-pitch font are all one character wide.
    if (plain) return int(count) * m_charWidth;
    // Glyphs outside Latin-1 may come from another font or be wider, so the whole run is measured.
    // Callers therefore measure from the first visible column each time instead of multiplying
    // cells by the character width.
    return dc.GetTextExtent(WideToString(text, count)).x;
}

void wxTextEditorView::TextPosToScreenPos(const TextPosition& in, TextPosition& out) {
    // One line is cached because caret and status updates ask for the same row over and over.
    // Whoever changes the text must set m_cachedRow to -1, as RepaintChanges and
    // NotifyExtentChanged do, or the old line would be measured.
    if (m_cachedRow != int(in.row)) {
        m_cachedLine = m_model->GetIterator(TextPosition(in.row, 0));
        m_cachedRow = int(in.row);
    }
    const unsigned tab = std::max(m_model->GetTabWidth(), 1u);
    const char16_t* p = m_cachedLine.LineStart();
    const unsigned len = m_cachedLine.LineLength(false);
    unsigned count = 0;
    // Counts one cell per code unit and moves a TAB on to the next tab stop. With width 4 and the
    // text a, TAB, b, column 2 gives 1 for the letter, then (1 / 4 + 1) * 4 = 4. A column past the
    // end of the line counts as the end.
    for (unsigned i = 0; p && i < len && i < in.column; ++i) count = p[i] == u'\t' ? (count / tab + 1) * tab : count + 1;
    out = TextPosition(in.row, count);
}

void wxTextEditorView::TextPosToViewPos(const TextPosition& in, TextPosition& out) {
    TextPosToScreenPos(in, out);
    // The subtraction is unsigned and wraps when the position lies above or left of the view: row
    // 3 with first row 10 becomes a huge number. Adding the first row back yields 3 again, and
    // ScrollToCaret relies on that.
    out.row -= m_firstRow;
    out.column -= m_firstColumn;
}

void wxTextEditorView::ScreenPosToTextPos(const TextPosition& viewPos, TextPosition& out) {
    const unsigned row = m_firstRow + viewPos.row;
    const unsigned target = m_firstColumn + viewPos.column;
    TextIterator it = m_model->GetIterator(TextPosition(row, 0));
    const unsigned tab = std::max(m_model->GetTabWidth(), 1u);
    const char16_t* p = it.LineStart();
    const unsigned len = it.LineLength(false);
    unsigned count = 0, col = 0;
    while (p && col < len && count < target) {
        unsigned next = p[col] == u'\t' ? (count / tab + 1) * tab : count + 1;
        // With width 4 and the text a, TAB, b, target cell 2 stops after the letter, since the TAB
        // would lead to cell 4. The result is column 1, just before the TAB.
        if (next > target) break;  // the target lies inside this TAB's cells
        count = next;
        ++col;
    }
    // A target past the end of the text gives the line's length. The row is taken from the
    // iterator so that it belongs to the line just counted.
    out = TextPosition(it.Row(), col);
}

void wxTextEditorView::PixelToScreenPos(int x, int y, int& row, int& column) {
    if (m_charWidth < 0) MeasureFont();
    row = (y - m_topMargin) / m_lineHeight;
    // Integer division rounds toward zero, so a point 5 pixels above the text would otherwise land
    // in row 0. The value -1 lets a drag above the window reach the row before the first visible
    // one.
    if (y < m_topMargin) row = -1;
    const int xr = x - m_leftMargin;
    // In the left margin the column is the negative distance in pixels, not in cells.
    // PixelToTextPos takes the sign as its margin test.
    if (xr < 0) {
        column = xr;
        return;
    }
    const unsigned modelRow = unsigned(std::max(0, int(m_firstRow) + row));
    TextIterator it = m_model->GetIterator(TextPosition(modelRow, 0));
    // Below the last line there is no text to measure, and the row counts as empty with cells one
    // character wide.
    unsigned n = it.Row() == modelRow ? ExpandRow(it) : 0;
    const std::u16string& buf = ScratchRow();
    wxClientDC dc(this);
    dc.SetFont(m_font);
    int cells = 0;
    for (;;) {
        // Adds cells until their right edge passes the point. With 8-pixel cells and 20 pixels the
        // widths are 8, 16 and 24, so the result is cell 2, the one under the point, not the
        // nearest edge. The loop ends because past the text each step adds at least one pixel.
        const unsigned upto = m_firstColumn + unsigned(cells) + 1;
        int w;
        if (upto <= n)
            w = CellsWidth(dc, buf.data() + m_firstColumn, unsigned(cells) + 1);
        else {
            // Past the end of the text, the part that exists is measured and the rest is filled up
            // with plain cells.
            const unsigned inText = n > m_firstColumn ? n - m_firstColumn : 0;
            w = CellsWidth(dc, buf.data() + m_firstColumn, inText) + int(upto - m_firstColumn - inText) * m_charWidth;
        }
        if (w > xr) break;
        ++cells;
    }
    column = cells;
}

bool wxTextEditorView::PixelToTextPos(int x, int y, TextPosition& out) {
    int row = 0, column = 0;
    PixelToScreenPos(x, y, row, column);
    const bool inMargin = column < 0;
    // The limits keep row and column from falling before the start of the document. A value that
    // is still negative survives the conversion to unsigned below, because ScreenPosToTextPos adds
    // the scroll offset and the wrap cancels out.
    if (int(m_firstRow) + row < 0) row = -int(m_firstRow);
    if (int(m_firstColumn) + column < 0) column = -int(m_firstColumn);
    // Below the text: its last row.
    const int lines = int(std::max(1u, m_model->GetLineCount()));
    // With first row 10 and 12 lines, a click on view row 5 becomes 12 - 1 - 10 = 1, which is row
    // 11, the last line.
    if (int(m_firstRow) + row >= lines) row = lines - 1 - int(m_firstRow);
    ScreenPosToTextPos(TextPosition(unsigned(row), unsigned(column)), out);
    return inMargin;
}

void wxTextEditorView::GetCaretPixelPos(const TextPosition& viewPos, int& x, int& y) {
    if (m_charWidth < 0) MeasureFont();
    // The cached point is returned without a look at viewPos. Code that moves the caret, scrolls
    // or edits must first set m_caretX and m_caretY to -1.
    if (m_caretX >= 0 && m_caretY >= 0) {
        x = m_caretX;
        y = m_caretY;
        return;
    }
    TextIterator it = m_model->GetIterator(TextPosition(m_firstRow + viewPos.row, 0));
    unsigned n = ExpandRow(it);
    const std::u16string& buf = ScratchRow();
    wxClientDC dc(this);
    dc.SetFont(m_font);
    // Cells of the line that lie between the left edge and the caret. If the caret stands past the
    // end of the text, the remainder is counted in plain cells.
    const unsigned inText = n > m_firstColumn ? std::min(n - m_firstColumn, unsigned(viewPos.column)) : 0;
    int w = CellsWidth(dc, buf.data() + std::min(n, m_firstColumn), inText) +
            int(viewPos.column - inText) * m_charWidth;
    m_caretX = x = m_leftMargin + w;
    m_caretY = y = m_lineHeight * int(viewPos.row) + m_topMargin;
}

wxRect wxTextEditorView::CaretRect() {
    if (!m_model || m_lineHeight < 0) return wxRect();
    int x = 0, y = 0;
    GetCaretPixelPos(m_caretViewPos, x, y);
    // Must cover the same cells as PaintCaret draws, or parts of the caret would stay on screen
    // after it is switched off.
    return wxRect(x, y, 2, m_lineHeight + 1);
}

// ---------------------------------------------------------------------------
// Page size, scrolling

void wxTextEditorView::RecalcPageSize() {
    bool first = false;
    if (m_charWidth < 0) {
        MeasureFont();
        first = true;
    }
    wxSize s = GetClientSize();
    int w = std::max(0, s.x - m_leftMargin - m_rightMargin);
    int h = std::max(0, s.y - m_topMargin - m_bottomMargin);
    // Whole columns and rows only. The painting code adds one to each for the partly visible cell
    // at the edge.
    m_visibleColumns = unsigned(w / m_charWidth);
    m_visibleRows = unsigned(h / m_lineHeight);
    // The page length in the model serves the page-up and page-down commands, so only the active
    // view may set it.
    if (m_model && m_model->GetActiveView() == this) m_model->SetLinesPerPage(m_visibleRows);
    if (first) {
        // The value unsigned(-1) is the mark that makes UpdateScrollbars set both bars even if
        // their numbers look unchanged.
        m_lastScrollRow = unsigned(-1);
        UpdateScrollbars();
    }
    PositionCaret();
}

void wxTextEditorView::UpdateScrollbars() {
    if (!m_model) return;
    const unsigned lines = m_model->GetLineCount();
    // Each scroll bar is set only when what it shows changed: setting one
    // costs a round of toolkit signals, and edits ask for it every time.
    const int horizontal[3] = {int(m_firstColumn), int(std::max(1u, m_visibleColumns)), m_horizontalRange};
    // The thumb size is at least 1, even for a window too small to show a whole row.
    const int vertical[3] = {int(m_firstRow), int(std::max(1u, m_visibleRows)), int(lines)};
    const bool forced = m_lastScrollRow == unsigned(-1);
    if (forced || !std::equal(horizontal, horizontal + 3, m_lastHorizontal))
        SetScrollbar(wxHORIZONTAL, horizontal[0], horizontal[1], horizontal[2], true);
    if (forced || !std::equal(vertical, vertical + 3, m_lastVertical))
        SetScrollbar(wxVERTICAL, vertical[0], vertical[1], vertical[2], true);
    std::copy(horizontal, horizontal + 3, m_lastHorizontal);
    std::copy(vertical, vertical + 3, m_lastVertical);
    m_lastScrollRow = m_firstRow;
}

void wxTextEditorView::ScrollBy(int rows, int columns) {
    const int lines = int(m_model->GetLineCount());
    // The first row may equal the line count, which puts the whole text just above the window.
    // Nothing is redrawn here: the caller has to refresh, as OnScroll does.
    m_firstRow = unsigned(std::clamp(int(m_firstRow) + rows, 0, std::max(0, lines)));
    m_firstColumn = unsigned(std::max(0, int(m_firstColumn) + columns));
    m_fullRepaint = true;
    m_caretX = m_caretY = -1;
}

void wxTextEditorView::SetViewPosition(unsigned topLine, unsigned leftColumn) {
    // The values are taken as they come, without a range check. An unchanged position returns
    // early and keeps the cached caret point.
    if (topLine == m_firstRow && leftColumn == m_firstColumn) return;
    m_firstRow = topLine;
    m_firstColumn = leftColumn;
    m_fullRepaint = true;
    m_caretX = m_caretY = -1;
}

void wxTextEditorView::ScrollToCaret() {
    TextPosition vp;
    TextPosToViewPos(m_model->GetCaret(), vp);
    // Adding the scroll offset back undoes any wrap, so r and c are the caret's position from the
    // start of the document.
    const unsigned r = vp.row + m_firstRow, c = vp.column + m_firstColumn;
    const unsigned oldRow = m_firstRow, oldColumn = m_firstColumn;
    // Rows scroll by as little as needed: with 30 visible rows from row 0, a caret on row 30 makes
    // row 1 the first. A view without a height yet does not scroll down.
    if (r < m_firstRow)
        m_firstRow = r;
    else if (m_visibleRows != 0 && r >= m_firstRow + m_visibleRows)
        m_firstRow = r - m_visibleRows + 1;
    // To the right it scrolls further, so that typing at the edge does not scroll on every key:
    // with 100 visible columns from column 0, a caret in column 120 gives 120 - 65 = 55 and stands
    // about two thirds across.
    if (c < m_firstColumn)
        m_firstColumn = c;
    else if (c >= m_firstColumn + m_visibleColumns)
        m_firstColumn = unsigned(std::max(0, int(c) - int(0.65 * m_visibleColumns)));
    if (oldRow != m_firstRow || oldColumn != m_firstColumn) {
        m_fullRepaint = true;
        m_caretX = m_caretY = -1;
    }
}

void wxTextEditorView::RowRangeToRefresh(unsigned fromRow, unsigned toRow) {
    if (m_lineHeight < 0) return;
    fromRow = std::max(fromRow, m_firstRow);
    // The range is half open, and one row is added for the partly visible line at the bottom.
    toRow = std::min(toRow, m_firstRow + m_visibleRows + 1);
    if (fromRow >= toRow) return;
    const int y = int(fromRow - m_firstRow) * m_lineHeight + m_topMargin;
    RefreshRect(wxRect(0, y, GetClientSize().x, int(toRow - fromRow) * m_lineHeight + 1), false);
}

void wxTextEditorView::RepaintChanges(bool full) {
    if (full) m_fullRepaint = true;
    // The text may have changed, so the cached line and caret point are dropped before
    // ScrollToCaret measures with them.
    m_cachedRow = -1;
    m_caretX = m_caretY = -1;
    // Only the active view follows the caret. This comes before the test of m_fullRepaint because
    // scrolling sets that flag, and then the dirty lines alone would not be enough.
    if (m_model->GetActiveView() == this) ScrollToCaret();
    unsigned first = 0, end = 0;
    const bool dirty = m_model->GetDirtyLines(first, end);
    // Painting happens in the paint handler only: mark what must be redrawn.
    if (m_fullRepaint)
        Refresh(false);
    else if (dirty)
        RowRangeToRefresh(first, end);
    if (m_model->GetActiveView() == this) {
        PositionCaret();
        UpdateScrollbars();
    }
}

void wxTextEditorView::NotifyExtentChanged() {
    // The horizontal bar spans a fixed 1000 columns and does not depend on the longest line.
    m_horizontalRange = 1000;
    m_cachedRow = -1;
    UpdateScrollbars();
    PositionCaret();
}

void wxTextEditorView::PositionCaret() {
    if (!m_model || m_model->GetActiveView() != this) return;
    TCursorTimer* timer = TCursorTimer::Get();
    // The caret is switched off while m_caretViewPos still names its old place, so that the old
    // cells get repainted. The lock keeps a tick from switching it back on in between. Only then
    // is the new position stored, and Reset shows the caret there.
    timer->m_lock = true;
    if (m_caretShown && timer->m_view == this) timer->ToggleCaret();
    timer->m_lock = false;
    TextPosToViewPos(m_model->GetCaret(), m_caretViewPos);
    m_caretX = m_caretY = -1;
    if (timer->m_view == this) timer->Reset(false);
    // Input-method window placement is left to the toolkit on this platform.
}

// Both wxWindow and the model's view interface declare this method; the call goes on to the
// toolkit's.
void wxTextEditorView::SetFocus() { wxWindow::SetFocus(); }

void wxTextEditorView::OnSize(wxSizeEvent& event) {
    RecalcPageSize();
    // RecalcPageSize forces the scroll bars only on the first measurement, so every later resize
    // has to ask for it here.
    m_lastScrollRow = unsigned(-1);
    UpdateScrollbars();
    m_fullRepaint = true;
    Refresh(false);
    event.Skip();
}

void wxTextEditorView::OnScroll(wxScrollWinEvent& event) {
    const bool horizontal = event.GetOrientation() == wxHORIZONTAL;
    const int pos = horizontal ? int(m_firstColumn) : int(m_firstRow);
    const int page = int(std::max(1u, horizontal ? m_visibleColumns : m_visibleRows));
    const int range = horizontal ? m_horizontalRange : int(m_model->GetLineCount());
    int target = pos;
    const wxEventType t = event.GetEventType();
    if (t == wxEVT_SCROLLWIN_TOP) target = 0;
    else if (t == wxEVT_SCROLLWIN_BOTTOM) target = std::max(0, range - page);
    else if (t == wxEVT_SCROLLWIN_LINEUP) target = pos - 1;
    else if (t == wxEVT_SCROLLWIN_LINEDOWN) target = pos + 1;
    else if (t == wxEVT_SCROLLWIN_PAGEUP) target = pos - page;
    else if (t == wxEVT_SCROLLWIN_PAGEDOWN) target = pos + page;
    else if (t == wxEVT_SCROLLWIN_THUMBTRACK || t == wxEVT_SCROLLWIN_THUMBRELEASE) target = event.GetPosition();
    // Paging and dragging may go up to the full range, while the jump to the bottom stops one page
    // before it: 100 lines with a page of 30 give row 70.
    target = std::clamp(target, 0, std::max(0, range));
    const int delta = target - pos;
    if (delta == 0) return;
    if (horizontal)
        ScrollBy(0, delta);
    else
        ScrollBy(delta, 0);
    // The bar is moved here directly, past the values that UpdateScrollbars remembers. The mark
    // set next makes its next call set both bars again instead of trusting them.
    SetScrollPos(event.GetOrientation(), horizontal ? int(m_firstColumn) : int(m_firstRow), true);
    m_lastScrollRow = unsigned(-1);
    PositionCaret();
    Refresh(false);
}

// ---------------------------------------------------------------------------
// Painting

TPinPainterBase* wxTextEditorView::FindPinPainter(const TPinBase* pin) {
    for (TPinPainterBase* p : m_pinPainters)
        if (p->m_kind == pin->m_kind) return p;
    return nullptr;
}

void wxTextEditorView::FillBackground(wxDC& dc, int x, int y, int width, int height) {
    // Callers may pass a width or height that comes out as zero or negative, and then nothing is
    // drawn.
    if (width <= 0 || height <= 0) return;
    dc.SetPen(*wxTRANSPARENT_PEN);
    dc.SetBrush(m_backgroundBrush);
    dc.DrawRectangle(x, y, width, height);
}

void wxTextEditorView::PaintPins(unsigned fromRow, unsigned toRow, wxDC& dc) {
    auto rowY = [this](unsigned row) { return int(row - m_firstRow) * m_lineHeight + m_topMargin; };
    // The walk goes forward from the first pin in the range and ends at the first one past it, so
    // it relies on pins being kept in row order.
    int i = m_model->FindFirstPinInRange(fromRow, toRow);
    // First row whose margin has not been filled yet. For rows 0 to 9 with a pin on row 4, the gap
    // above is filled, the pin is drawn, next becomes 5 and the final fill covers rows 5 to 9.
    unsigned next = fromRow;
    TPinPainterBase* painter = nullptr;
    while (i >= 0 && size_t(i) < m_model->GetPinCount() && m_model->GetPin(size_t(i))->m_row < toRow) {
        const TPinBase* pin = m_model->GetPin(size_t(i));
        if (!painter || painter->m_kind != pin->m_kind) painter = FindPinPainter(pin);
        // A pin whose kind has no painter leaves next alone, so its row is filled as part of the
        // following gap.
        if (painter) {
            if (next < pin->m_row)
                FillBackground(dc, 0, rowY(next), m_leftMargin + 1, int(pin->m_row - next + 1) * m_lineHeight + 1);
            FillBackground(dc, 0, rowY(pin->m_row), m_leftMargin, m_lineHeight + 1);
            painter->Paint(*pin, this, dc, wxPoint(0, rowY(pin->m_row)), wxSize(m_leftMargin, m_lineHeight));
            next = pin->m_row + 1;
        }
        ++i;
    }
    if (next < toRow) FillBackground(dc, 0, rowY(next), m_leftMargin + 1, int(toRow - next) * m_lineHeight + 1);
    dc.SetPen(*wxTRANSPARENT_PEN);
}

void wxTextEditorView::PaintRows(unsigned fromRow, unsigned toRow, wxDC& dc) {
    if (m_charWidth < 0) MeasureFont();
    dc.SetPen(*wxTRANSPARENT_PEN);
    const unsigned f = m_firstColumn;
    const unsigned e = f + m_visibleColumns + 1;  // the partly visible last column as well
    const int clientWidth = std::max(GetClientSize().x, m_leftMargin + int(e - f) * m_charWidth);

    TextPosition sb = m_model->GetSelectionBegin(), se = m_model->GetSelectionEnd();
    TextPosition ss, sse;
    // Selection ends are turned into display columns because the row is painted from its
    // TAB-expanded form, where text columns would be too small after a TAB.
    TextPosToScreenPos(sb, ss);
    TextPosToScreenPos(se, sse);
    const bool selection = m_selectionShown && ss != sse;

    fromRow = std::max(fromRow, m_firstRow);
    toRow = std::min(toRow, m_firstRow + m_visibleRows + 1);
    if (fromRow >= toRow) return;
    TCursorTimer* timer = TCursorTimer::Get();
    // Keeps the caret from being toggled during painting. The former state is put back at the end,
    // since a caller may already hold the lock.
    const bool wasLocked = timer->m_lock;
    timer->m_lock = true;

    dc.SetFont(m_font);
    dc.SetBackgroundMode(wxBRUSHSTYLE_SOLID);
    PaintPins(fromRow, toRow, dc);

    const unsigned lines = m_model->GetLineCount();
    unsigned r = fromRow;
    std::u16string& buf = ScratchRow();
    for (; r < toRow && r < std::max(lines, 1u); ++r) {
        TextIterator it = m_model->GetIterator(TextPosition(r, 0));
        // The iterator ended up on another row, so this row does not exist and the area is left to
        // the fill below the loop.
        if (it.Row() != r) break;
        const unsigned n = ExpandRow(it);
        m_painter->Reset(false);
        // The expanded text is tokenized, so run lengths count display cells, the same unit as the
        // selection columns and the visible range.
        m_painter->Tokenize(buf.data(), n);
        const std::vector<uint32_t>& runs = m_painter->Runs();
        const int y = int(r - m_firstRow) * m_lineHeight + m_topMargin;
        FillBackground(dc, m_leftMargin, y, clientWidth - m_leftMargin, m_lineHeight + 1);

        // Segment boundaries: run ends, selection columns on this row, n.
        std::vector<unsigned> cuts;
        unsigned runEnd = 0;
        for (uint32_t run : runs) {
            runEnd += SourceRunLength(run);
            cuts.push_back(runEnd);
        }
        if (selection && r == ss.row) cuts.push_back(ss.column);
        if (selection && r == sse.row) cuts.push_back(sse.column);
        cuts.push_back(n);
        // Sorted and without duplicates, the cuts split the row into pieces of one colour each.
        // Runs of 5 and 7 cells with cells 3 to 8 selected give cuts 3, 5, 8 and 12, hence four
        // pieces.
        std::sort(cuts.begin(), cuts.end());
        cuts.erase(std::unique(cuts.begin(), cuts.end()), cuts.end());

        size_t runIndex = 0;
        unsigned runStart = 0;
        unsigned s = 0;
        for (unsigned cut : cuts) {
            if (cut > n) cut = n;
            if (cut <= s) continue;
            // Moves on to the run that contains cell s. Since the cuts ascend, the index only goes
            // forward.
            while (runIndex < runs.size() && runStart + SourceRunLength(runs[runIndex]) <= s) {
                runStart += SourceRunLength(runs[runIndex]);
                ++runIndex;
            }
            const unsigned cls = runIndex < runs.size() ? SourceRunClass(runs[runIndex]) : unsigned(SP_PLAIN);
            // The end of the selection is exclusive. Its first row is selected from the start
            // column on, its last row up to the end column and rows between them entirely. Only
            // text is highlighted, not the space after it.
            const bool inSel = selection && r >= ss.row && r <= sse.row && (r > ss.row || s >= ss.column) &&
                               (r < sse.row || s < sse.column);
            // Cuts the piece down to the visible columns. Pieces outside them are still walked
            // through, so that the run index stays right.
            unsigned a = std::max(s, f), b = std::min(cut, e);
            if (a < b) {
                // The start is measured over the whole visible text before the piece, as
                // GetCaretPixelPos does, so that text and caret line up even after wide glyphs.
                const int x = std::max(m_leftMargin, m_leftMargin + CellsWidth(dc, buf.data() + f, a - f));
                // A class beyond the colour table falls back to the plain colour.
                dc.SetTextForeground(inSel ? m_selText : m_classColours[cls < 7 ? cls : 0]);
                dc.SetTextBackground(inSel ? m_selBackground : m_background);
                if (inSel) {
                    dc.SetBrush(wxBrush(m_selBackground));
                    dc.DrawRectangle(x, y, CellsWidth(dc, buf.data() + a, b - a), m_lineHeight);
                }
                dc.DrawText(WideToString(buf.data() + a, b - a), x, y);
            }
            s = cut;
        }
        if (it.IsLastLine()) {
            // Steps past the last line so that the fill below starts under it and does not erase
            // it.
            ++r;
            break;
        }
    }
    // Rows below the end of the text.
    if (r < toRow) {
        const int y = int(r - m_firstRow) * m_lineHeight + m_topMargin;
        FillBackground(dc, m_leftMargin, y, clientWidth - m_leftMargin, int(toRow - r) * m_lineHeight + 1);
    }
    if (m_fullRepaint) {
        wxSize cs = GetClientSize();
        // With a current row count this lies below the window: 100 pixels of 16-pixel lines give 6
        // rows and 7 * 16 = 112, so the height is negative and nothing is filled. It matters while
        // the window is taller than when last measured.
        const int bottom = int(m_visibleRows + 1) * m_lineHeight + m_topMargin;
        FillBackground(dc, 0, bottom, cs.x, cs.y - bottom);
        m_fullRepaint = false;
    }
    timer->m_lock = wasLocked;
}

void wxTextEditorView::PaintCaret(wxDC& dc) {
    int x = 0, y = 0;
    GetCaretPixelPos(m_caretViewPos, x, y);
    dc.SetBrush(*wxBLACK_BRUSH);
    dc.SetPen(*wxBLACK_PEN);
    dc.DrawRectangle(x, y, 2, m_lineHeight + 1);
}

void wxTextEditorView::OnPaint(wxPaintEvent&) {
    wxAutoBufferedPaintDC dc(this);
    if (m_charWidth < 0) MeasureFont();
    if (!m_model) return;
    wxRect box = GetUpdateRegion().GetBox();
    if (box.IsEmpty()) box = wxRect(GetClientSize());
    // Turns the update box into a half-open range of rows. With 16-pixel lines, a box from 32 to
    // 48 gives top 2 and bottom 48 / 16 + 1 = 4, so rows 2 and 3 are painted.
    const int top = std::max(0, (box.y - m_topMargin) / m_lineHeight);
    const int bottom = (box.GetBottom() - m_topMargin) / m_lineHeight + 1;
    // The flag makes PaintRows treat the strip below the last row too, and PaintRows clears it
    // again.
    m_fullRepaint = true;
    FillBackground(dc, 0, 0, GetClientSize().x, 0);
    PaintRows(m_firstRow + unsigned(top), m_firstRow + unsigned(std::max(top, bottom)), dc);
    // The caret goes on last, over the text, and only in the focused active view during the
    // visible half of the blink.
    if (m_caretShown && m_hasFocus && m_model->GetActiveView() == this) PaintCaret(dc);
}

// Erasing is left out on purpose of OnPaint, which fills the background itself; erasing first
// would flicker.
void wxTextEditorView::OnEraseBackground(wxEraseEvent&) {}

wxBitmap wxTextEditorView::RenderToBitmap(bool withCaret) {
    if (m_charWidth < 0) MeasureFont();
    wxSize s = GetClientSize();
    // A bitmap needs a size of at least 1 by 1, even when the window has no area yet.
    wxBitmap bmp(std::max(1, s.x), std::max(1, s.y), 24);
    wxMemoryDC dc(bmp);
    FillBackground(dc, 0, 0, s.x, s.y);
    m_fullRepaint = true;
    PaintRows(m_firstRow, m_firstRow + m_visibleRows + 1, dc);
    if (withCaret) {
        // Here the caret is drawn regardless of focus and blink state, at a freshly computed
        // point.
        m_caretX = m_caretY = -1;
        PaintCaret(dc);
    }
    // The bitmap must be released from the memory DC before the caller can use it elsewhere.
    dc.SelectObject(wxNullBitmap);
    return bmp;
}

// ---------------------------------------------------------------------------
// Status text

static wxStatusBar* FrameStatusBar(wxWindow* w) {
    wxWindow* top = w ? wxGetTopLevelParent(w) : nullptr;
    wxFrame* frame = dynamic_cast<wxFrame*>(top);
    // Null when the window is not inside a frame or the frame has no status bar; callers then skip
    // the status text.
    return frame ? frame->GetStatusBar() : nullptr;
}

void wxTextEditorView::ShowStatusPosition() {
    wxTextEditorView* active = dynamic_cast<wxTextEditorView*>(m_model->GetActiveView());
    if (!active) return;
    wxStatusBar* bar = FrameStatusBar(active);
    if (!bar) return;
    TextPosition sp;
    // Reports the active view's caret, which need not be in this view. Row and display column are
    // shown as counted from zero, with TABs expanded.
    active->TextPosToScreenPos(m_model->GetCaret(), sp);
    wxString text;
    psprintf(text, wxGetTranslation("              Line %1$d, Column %2$d"), int(sp.row), int(sp.column));
    bar->SetStatusText(text, 0);
}

void wxTextEditorView::ClearStatusPosition() {
    if (wxStatusBar* bar = FrameStatusBar(this)) bar->SetStatusText(wxEmptyString, 0);
}

// ---------------------------------------------------------------------------
// Keyboard

void wxTextEditorView::OnKeyDown(wxKeyEvent& event) {
    // The caret commands below read this state to choose between moving and extending the
    // selection, so it is set before any of them runs.
    m_model->SetExtendSelection(event.ShiftDown());
    if (event.AltDown()) {
        event.Skip();
        return;
    }
    const bool ctrl = event.ControlDown();
    switch (event.GetKeyCode()) {
        case WXK_LEFT: case WXK_NUMPAD_LEFT: ctrl ? m_model->CaretWordLeft() : m_model->CaretLeft(); break;
        case WXK_RIGHT: case WXK_NUMPAD_RIGHT: ctrl ? m_model->CaretWordRight() : m_model->CaretRight(); break;
        case WXK_UP: case WXK_NUMPAD_UP: ctrl ? m_model->ScrollLineUp() : m_model->CaretUp(); break;
        case WXK_DOWN: case WXK_NUMPAD_DOWN: ctrl ? m_model->ScrollLineDown() : m_model->CaretDown(); break;
        case WXK_HOME: case WXK_NUMPAD_HOME: ctrl ? m_model->CaretDocumentStart() : m_model->CaretLineHome(); break;
        case WXK_END: case WXK_NUMPAD_END: ctrl ? m_model->CaretDocumentEnd() : m_model->CaretLineEnd(); break;
        case WXK_PAGEUP: case WXK_NUMPAD_PAGEUP:
            if (ctrl) event.Skip(); else m_model->CaretPageUp();
            break;
        case WXK_PAGEDOWN: case WXK_NUMPAD_PAGEDOWN:
            if (ctrl) event.Skip(); else m_model->CaretPageDown();
            break;
        case WXK_DELETE: case WXK_NUMPAD_DELETE:
            if (!ctrl) m_model->DeleteForward();
            // Skipping lets the key go on to OnChar, which tells the host about changed text.
            // OnChar leaves out code 127, so the key is not inserted as a character.
            event.Skip();
            break;
        case WXK_INSERT: case WXK_NUMPAD_INSERT:
            if (ctrl) {
                m_model->Copy();
            } else {
                if (event.ShiftDown()) m_model->Paste();
                // A paste changes the text, so the event goes on to OnChar for the host's notice.
                // The copy above changes nothing and ends here.
                event.Skip();
            }
            break;
        default:
            event.Skip();
            break;
    }
    ShowStatusPosition();
}

void wxTextEditorView::InsertUnicodeChar(wxChar c) {
    // A character from the input method. Once the document's encoding is
    // known, the Part's byte path handles it (a double-byte pair completes one
    // character; the 0x5C rule looks at the encoded bytes).
    if (m_model->IsReadOnly()) return;
    wxString bytes;
    bool unmappable = false;
    const long sys = m_model->GetSystemCodePage();
    // True only if the system code page can represent the character without loss.
    const bool inSystem = ZORPConvertFromUnicode(wxString(c), sys, bytes, &unmappable) && !unmappable &&
                          !bytes.empty();
    // One byte suits any known encoding. Two bytes count as a double-byte pair only for encoding
    // indexes above 40, and not on a UTF-8 system, where two bytes would be a UTF-8 sequence.
    if (inSystem && m_model->GetEncodingIndex() > 0 &&
        (bytes.length() == 1 || (bytes.length() == 2 && m_model->GetEncodingIndex() > 40 && sys != 65001))) {
        for (wxUniChar b : bytes) m_model->InsertChar((unsigned char)b.GetValue(), false);
        return;
    }
    // No encoding yet, a UTF-8 system or a character the system code page
    // lacks: insert the text itself, read in the system or document code page.
    if (!inSystem) {
        // Falls back to the document's own code page, or to UTF-8 if none is set. A character
        // missing there too sounds the bell and leaves the text and the history untouched.
        const long cp = m_model->GetCodePage() > 0 ? m_model->GetCodePage() : 65001;
        if (!ZORPConvertFromUnicode(wxString(c), cp, bytes, &unmappable) || unmappable) {
            wxBell();
            return;
        }
    }
    m_model->ClearDirtyLines();
    // The marks bracket the removal of the selection and the insertion, so that both belong
    // together in the undo history.
    m_model->MarkBeginInt();
    if (!m_model->IsSelectionEmpty()) {
        // The caret must be at the start of the selection before it is deleted, as the insertion
        // point is read from the caret afterwards.
        m_model->SetCaretPosition(m_model->GetSelectionBegin());
        m_model->DeleteSelection();
    }
    const TextPosition at = m_model->GetCaret();
    wxScopedCharBuffer raw = bytes.To8BitData();
    // The last argument tells the model which code page the bytes are in, so it must match the
    // conversion that succeeded above.
    m_model->InsertText(at, raw.data(), bytes.length(), inSystem);
    m_model->MarkEndInt();
    // One character, no line break: the caret moves by its code units.
    TextPosition after(at.row, at.column + unsigned(StringToWide(wxString(c)).size()));
    m_model->SetCaretPosition(after);
    m_model->SetSelectionBegin(after);
    m_model->SetSelectionEnd(after);
    m_model->SetTextChanged(true);
    m_model->RefreshAllViews(false);
}

void wxTextEditorView::OnChar(wxKeyEvent& event) {
    int k = event.GetKeyCode();
    const bool ctrl = event.ControlDown(), shift = event.ShiftDown(), alt = event.AltDown();
    bool handled = true;
    if (ctrl) {
        // Ctrl with a letter arrives as 1 to 26: Ctrl+C is 3, and 3 + 0x60 gives the letter c.
        // With Shift the result is a capital, which matches none of the commands below, so the key
        // is passed on.
        int letter = (k >= 1 && k <= 26) ? ((k + (shift ? 0x40 : 0x60)) & 0xFF) : k;
        // Ctrl and Alt together are how AltGr characters arrive, so they are inserted as text
        // before the letters are looked at as commands.
        if (alt && k <= 255 && k != 127 && k > 26) {
            m_model->InsertChar((unsigned char)k, false);
        } else if (letter == 'y') {
            m_model->DeleteLine();
        } else if (letter == 'x') {
            m_model->Cut();
        } else if (letter == 'v') {
            m_model->Paste();
        } else if (letter == 'c') {
            m_model->Copy();
        } else if (letter == 'z') {
            m_model->Undo();
        } else if (letter == 'a') {
            // Ctrl+A repeats the last undone step here; it does not select everything.
            m_model->Redo();
        } else if (letter == 'f') {
            PresentFindDialog(m_model, this, false);
        } else if (letter == 'e') {
            m_model->GetHost()->ChooseEncoding();
        } else if (letter == 'h') {
            PresentFindDialog(m_model, this, true);
        } else {
            handled = false;
        }
    } else if (alt) {
        if (k == WXK_BACK)
            m_model->Undo();
        else
            handled = false;
    } else if (k == WXK_F3) {
        m_model->FindNext(false);
    } else if (k == WXK_BACK) {
        // Backspace and TAB have codes below 256, so they must be tested before the general
        // branch, which would insert them as characters.
        m_model->DeleteBackward();
    } else if (k == WXK_TAB && shift) {
        m_model->IndentLines(true);
    } else if (k == WXK_TAB && !m_model->IsSelectionEmpty()) {
        m_model->IndentLines(false);
    } else if (k == WXK_NONE && event.GetUnicodeKey() > 255) {
        // Such a character comes with key code 0, which the next branch would accept as a byte, so
        // it has to be caught first.
        InsertUnicodeChar(wxChar(event.GetUnicodeKey()));
    } else if (k >= 0 && k <= 255 && k != 127) {
        m_model->InsertChar((unsigned char)k, false);
    } else if (k == WXK_F9) {
        m_model->InsertChar(0xAB, true);
        // The event goes on to the host with the code of the inserted guillemet in place of the
        // function key.
        event.m_keyCode = 0xAB;
    } else if (k == WXK_F10) {
        m_model->InsertChar(0xBB, true);
        event.m_keyCode = 0xBB;
    } else {
        handled = false;
    }
    if (!handled) event.Skip();
    // The host also sees keys that the view has handled. Code 0xBB, whether typed or set for F10,
    // is the exception.
    if (event.GetKeyCode() != 0xBB && m_host) m_host->OnChar(event);
    // Edits only set a flag in the model. It is checked and cleared once per key, so the host gets
    // one notice however many steps the edit took, including those made in OnKeyDown.
    if (m_model->IsTextChanged()) {
        if (m_host) m_host->NotifyTextChanged();
        m_model->SetTextChanged(false);
    }
    ShowStatusPosition();
}

void wxTextEditorView::OnKeyUp(wxKeyEvent& event) {
    const int k = event.GetKeyCode();
    // The press was used up in OnChar, so the release of the plain key is kept from other handlers
    // as well.
    if ((k == WXK_F9 || k == WXK_F10) && event.GetModifiers() == wxMOD_NONE) return;
    event.Skip();
}

// ---------------------------------------------------------------------------
// Mouse

void wxTextEditorView::OnLeftDown(wxMouseEvent& event) {
    if (m_dragging) return;
    m_dragging = true;
    TextPosition pos;
    const bool inMargin = PixelToTextPos(event.GetX(), event.GetY(), pos);
    // A press in the margin on the marker's row drags the marker and leaves caret and selection
    // alone.
    if (inMargin && m_model->FindPin(pos.row, AUTO_INSERTION_PIN_KIND) >= 0) {
        m_model->SetMarkerDrag(true);
        m_markerDragRow = pos.row;
    } else if (event.ShiftDown()) {
        // Extends the selection to the click and then switches extending off, so moving the mouse
        // afterwards does not change it.
        m_model->SetExtendSelection(true);
        m_model->SetCaret(pos);
        m_model->SetExtendSelection(false);
    } else {
        // The caret is placed without extending, which drops the old selection. Extending is then
        // switched on so that OnMotion selects from this point.
        m_model->SetExtendSelection(false);
        m_model->SetCaret(pos);
        m_model->SetExtendSelection(true);
    }
    wxWindow::SetFocus();
    // With the mouse captured, motion and release still arrive when the pointer leaves the window
    // during a drag.
    if (!HasCapture()) CaptureMouse();
    if (m_host) m_host->OnMouseEvent(event);
    ShowStatusPosition();
}

void wxTextEditorView::OnMotion(wxMouseEvent& event) {
    if (!m_dragging) return;
    TextPosition pos;
    PixelToTextPos(event.GetX(), event.GetY(), pos);
    if (m_model->IsMarkerDrag()) {
        // The marker follows the mouse; the caret stays where it was.
        if (pos.row != m_markerDragRow && m_host) {
            // The host is called only when the pointer reaches another row, with the offset of
            // that row's start.
            long offset = 0;
            m_model->PositionToOffset(pos.row, 0, offset);
            m_host->SetAutoInsertionPoint(offset);
            m_markerDragRow = pos.row;
        }
    } else if (m_model->GetExtendSelection()) {
        m_model->SetCaret(pos);
    }
    ShowStatusPosition();
}

void wxTextEditorView::OnLeftUp(wxMouseEvent& event) {
    if (m_dragging) {
        // The release point counts as the last step of the drag, so it is handled before the drag
        // states are cleared.
        OnMotion(event);
        m_model->SetExtendSelection(false);
        m_model->SetMarkerDrag(false);
        PositionCaret();
        if (HasCapture()) ReleaseMouse();
        m_dragging = false;
    }
    if (m_host) m_host->OnMouseEvent(event);
}

void wxTextEditorView::OnRightDown(wxMouseEvent& event) {
    TextPosition pos;
    PixelToTextPos(event.GetX(), event.GetY(), pos);
    m_model->SetExtendSelection(false);
    m_model->SetCaret(pos);
    // No drag is started, so OnMotion ignores movement while the button is down. OnRightUp looks
    // at this state to extend the selection to the release point.
    m_model->SetExtendSelection(true);
    wxWindow::SetFocus();
    ShowStatusPosition();
    if (m_host) m_host->OnMouseEvent(event);
    // The focus is taken again because the host's handler may have moved it.
    wxWindow::SetFocus();
}

void wxTextEditorView::OnRightUp(wxMouseEvent& event) {
    if (m_dragging || m_model->GetExtendSelection()) {
        const bool dragging = m_dragging;
        // OnMotion does nothing without a drag, so one is pretended for this single call.
        m_dragging = true;
        OnMotion(event);
        m_dragging = dragging;
    }
    m_model->SetExtendSelection(false);
    if (HasCapture()) ReleaseMouse();
    m_dragging = false;
    if (m_host) m_host->OnMouseEvent(event);
}

void wxTextEditorView::OnLeftDClick(wxMouseEvent& event) {
    event.Skip();
    // Works from the caret that the first press has set. No drag begins here, so the release that
    // follows does not disturb the selected word.
    m_model->SelectWordAtCaret();
    ShowStatusPosition();
}

void wxTextEditorView::OnCaptureLost(wxMouseCaptureLostEvent&) {
    // The capture is already gone, so the drag is ended without releasing the mouse.
    m_dragging = false;
    m_model->SetMarkerDrag(false);
    m_model->SetExtendSelection(false);
}

// ---------------------------------------------------------------------------
// Focus

void wxTextEditorView::OnSetFocus(wxFocusEvent& event) {
    TCursorTimer* timer = TCursorTimer::Get();
    if (timer->m_view && timer->m_view != this) {
        wxTextEditorView* old = timer->m_view;
        // ToggleCaret acts on the timer's current view, so the old view's caret must be hidden
        // before the timer is handed over.
        if (old->m_caretShown) timer->ToggleCaret();
    }
    timer->m_view = this;
    m_hasFocus = true;
    timer->Reset(true);
    if (!m_caretShown) timer->ToggleCaret();
    if (m_host) m_host->OnSetFocus();
    event.Skip();
}

void wxTextEditorView::OnKillFocus(wxFocusEvent& event) {
    TCursorTimer* timer = TCursorTimer::Get();
    timer->m_lock = true;
    if (m_caretShown && timer->m_view == this) timer->ToggleCaret();
    timer->m_lock = false;
    // Another view may have taken over the timer by now, and its claim must not be cleared.
    if (timer->m_view == this) timer->m_view = nullptr;
    m_hasFocus = false;
    m_caretShown = false;
    Refresh(false);
    ClearStatusPosition();
    event.Skip();
}
