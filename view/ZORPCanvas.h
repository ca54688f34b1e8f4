// The preview's page canvas: paints the service's page bitmap at the origin
// of its scrolled area with a light grey margin where the page does not
// reach, keeps its scroll range equal to the bitmap's size and hands every
// mouse and key event to the preview.
#pragma once

#include <wx/scrolwin.h>

class ZORPViewImpl;
class wxBitmap;

class ZORPCanvas : public wxScrolledWindow {
public:
    ZORPCanvas(ZORPViewImpl* owner, wxWindowID id, const wxPoint& pos, const wxSize& size, long style);

    // Scrolls so that page pixel (x, y) is at the top left, and remembers it.
    void ScrollTo(int x, int y);
    // Lays the canvas out below the owner's toolbar and scrolls the page.
    void OnSize(wxSizeEvent& event);
    void SetScrollbarsForBitmap(wxBitmap* bitmap);
    // Readies a new page bitmap for its paint: the toolkit converts a bitmap
    // for drawing the first time it is drawn and keeps the result, so this
    // draws it off screen once while the paint waits for its frame; the
    // paint then only copies it.
    void PrepareBitmap();

    wxPoint GetRememberedPosition() const { return wxPoint(m_scrollX, m_scrollY); }
    // The scroll range in pixels: the size of the last page bitmap laid out.
    wxSize GetScrollExtent() const { return m_extent; }

private:
    void OnPaint(wxPaintEvent& event);
    void OnEraseBackground(wxEraseEvent& event);
    void OnMouseEvent(wxMouseEvent& event);
    void OnChar(wxKeyEvent& event);
    void OnCharControl(wxKeyEvent& event);
    void OnScroll(wxScrollWinEvent& event);
    // Light grey where the page does not reach (device coordinates).
    void PaintMargins(wxDC& dc, int bw, int bh);

    ZORPViewImpl* m_owner;
    int m_scrollX = 0;
    int m_scrollY = 0;
    wxSize m_extent;

    wxDECLARE_EVENT_TABLE();
};
