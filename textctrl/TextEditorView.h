// The editor window of the source text control: paints the rows of a text
// model with syntax colouring, selection, pins in the left margin and a
// blinking caret, scrolls by whole rows and display columns, and turns keys
// and mouse actions into the model's commands.
#pragma once

#include "TextEditorModel.h"

#include <wx/brush.h>
#include <wx/colour.h>
#include <wx/font.h>
#include <wx/timer.h>
#include <wx/window.h>

#include <string>
#include <vector>

class wxDC;
class SourcePainter;
class TextCtrl;
class wxTextEditorView;

// Draws the pins of one kind in the view's margin.
class TPinPainterBase : public wxObject {
public:
    TPinPainterBase(int kind, const wxBrush& brush) : m_kind(kind), m_brush(brush) {}
    virtual void Paint(const TPinBase& pin, wxTextEditorView* view, wxDC& dc, wxPoint position, wxSize size) = 0;
    int m_kind;
    wxBrush m_brush;
};

// The auto-insertion marker: a red triangle pointing right.
class TBookmarkPainter : public TPinPainterBase {
public:
    TBookmarkPainter();
    void Paint(const TPinBase& pin, wxTextEditorView* view, wxDC& dc, wxPoint position, wxSize size) override;
};

// One blink timer for every view of the process; it blinks for the view that
// has the focus.
class TCursorTimer : public wxTimer {
public:
    enum { kPeriod = 500 };
    static TCursorTimer* Get();  // created on first use
    void Reset(bool keepPhase);
    void ToggleCaret();
    void Notify() override;

    wxTextEditorView* m_view = nullptr;
    bool m_lock = false;
    bool m_phase = true;
    bool m_started = false;
    bool m_skipNextTick = false;
};

class wxTextEditorView : public wxWindow, public TextEditorViewInterface {
public:
    enum { kLeftMargin = 22 };

    wxTextEditorView(wxWindow* parent, int id, wxTextEditorModel* model, long style, bool ownsModel, TextCtrl* host);
    ~wxTextEditorView() override;

    void AttachModel(wxTextEditorModel* model);
    void Activate();
    void InitFontAndColours();
    void SetTextColorScheme(int scheme);
    void ShowSelectionDespiteFocus(bool show) { m_selectionShown = show; }
    wxTextEditorModel* GetModel() const { return m_model; }
    TextCtrl* GetHost() const { return m_host; }

    // The model's calls.
    void RepaintChanges(bool full) override;
    void ScrollBy(int rows, int columns) override;
    void NotifyExtentChanged() override;
    void SetFocus() override;
    unsigned GetTopLine() const override { return m_firstRow; }
    unsigned GetLeftColumn() const override { return m_firstColumn; }
    void SetViewPosition(unsigned topLine, unsigned leftColumn) override;
    void AttachInputMethod(bool attach) override { m_inputMethod = attach; }

    // Conversions.
    void TextPosToScreenPos(const TextPosition& in, TextPosition& out);
    void TextPosToViewPos(const TextPosition& in, TextPosition& out);
    void ScreenPosToTextPos(const TextPosition& viewPos, TextPosition& out);
    void PixelToScreenPos(int x, int y, int& row, int& column);
    bool PixelToTextPos(int x, int y, TextPosition& out);
    void GetCaretPixelPos(const TextPosition& viewPos, int& x, int& y);
    void MeasureFont();

    // Painting and scrolling. PaintRows draws on any device context, so a
    // memory bitmap can take the rows as well as the window.
    virtual void PaintPins(unsigned fromRow, unsigned toRow, wxDC& dc);
    virtual void PaintRows(unsigned fromRow, unsigned toRow, wxDC& dc);
    virtual void FillBackground(wxDC& dc, int x, int y, int width, int height);
    virtual void ScrollToCaret();
    virtual void UpdateScrollbars();
    virtual void PositionCaret();
    void PaintCaret(wxDC& dc);
    void RecalcPageSize();
    void ShowStatusPosition();
    void ClearStatusPosition();
    // Paints the whole client area (rows, margin, caret when shown) into a
    // bitmap of the client size.
    wxBitmap RenderToBitmap(bool withCaret);

    // State for callers and tests.
    unsigned GetVisibleRows() const { return m_visibleRows; }
    unsigned GetVisibleColumns() const { return m_visibleColumns; }
    int GetCharWidth() const { return m_charWidth; }
    int GetLineHeight() const { return m_lineHeight; }
    int GetHorizontalRange() const { return m_horizontalRange; }
    const TextPosition& GetCaretViewPos() const { return m_caretViewPos; }
    bool IsCaretShown() const { return m_caretShown; }
    bool HasFocusFlag() const { return m_hasFocus; }
    const wxColour& GetClassColour(unsigned cls) const { return m_classColours[cls < 7 ? cls : 0]; }
    const wxColour& GetSelectionBackground() const { return m_selBackground; }
    bool IsDraggingMarker() const { return m_model->IsMarkerDrag(); }
    // Pixel rectangle of the caret (for repaint requests).
    wxRect CaretRect();
    // The full repaint flag is set by scrolling and cleared by the next paint.
    bool NeedsFullRepaint() const { return m_fullRepaint; }

    // Handlers (public so that tests can inject events where no focus can be had).
    void OnSize(wxSizeEvent& event);
    void OnScroll(wxScrollWinEvent& event);
    void OnPaint(wxPaintEvent& event);
    void OnEraseBackground(wxEraseEvent& event);
    void OnLeftDown(wxMouseEvent& event);
    void OnLeftUp(wxMouseEvent& event);
    void OnRightDown(wxMouseEvent& event);
    void OnRightUp(wxMouseEvent& event);
    void OnMotion(wxMouseEvent& event);
    void OnLeftDClick(wxMouseEvent& event);
    void OnSetFocus(wxFocusEvent& event);
    void OnKillFocus(wxFocusEvent& event);
    void OnChar(wxKeyEvent& event);
    void OnKeyDown(wxKeyEvent& event);
    void OnKeyUp(wxKeyEvent& event);
    void OnCaptureLost(wxMouseCaptureLostEvent& event);

    bool m_caretShown = false;

private:
    friend class TCursorTimer;
    TPinPainterBase* FindPinPainter(const TPinBase* pin);
    void RowRangeToRefresh(unsigned fromRow, unsigned toRow);
    unsigned ExpandRow(TextIterator& it);
    int CellsWidth(wxDC& dc, const char16_t* text, unsigned count);
    void InsertUnicodeChar(wxChar c);
    void TextFromCaretMove();

    wxTextEditorModel* m_model = nullptr;
    TextPosition m_savedSelFrom, m_savedSelTo, m_savedCaret;
    int m_caretX = -1, m_caretY = -1;
    // What the scroll bars were last set to (position, thumb, range); a row
    // of -1 sets them again whatever they show.
    unsigned m_lastScrollRow = unsigned(-1);
    int m_lastHorizontal[3] = {-1, -1, -1}, m_lastVertical[3] = {-1, -1, -1};
    unsigned m_visibleRows = 0, m_visibleColumns = 0;
    bool m_fullRepaint = false;
    wxFont m_font;
    bool m_selectionShown = true;
    bool m_dragging = false;
    unsigned m_markerDragRow = unsigned(-1);
    bool m_ownsModel = false;
    SourcePainter* m_painter = nullptr;
    std::vector<TPinPainterBase*> m_pinPainters;
    TextIterator m_cachedLine;
    int m_cachedRow = -1;
    int m_leftMargin = kLeftMargin, m_rightMargin = 0, m_topMargin = 0, m_bottomMargin = 0;
    int m_horizontalRange = 0;
    unsigned m_firstRow = 0, m_firstColumn = 0;
    wxColour m_classColours[7];
    wxColour m_background, m_selText, m_selBackground;
    wxBrush m_backgroundBrush;
    TextPosition m_caretViewPos;
    int m_charWidth = -1, m_lineHeight = -1;
    bool m_hasFocus = false;
    bool m_inputMethod = true;
    TextCtrl* m_host = nullptr;

    wxDECLARE_EVENT_TABLE();
};

// Converts UTF-16 code units to a wxString (surrogate pairs combined).
wxString WideToString(const char16_t* text, size_t count);
std::u16string StringToWide(const wxString& text);
