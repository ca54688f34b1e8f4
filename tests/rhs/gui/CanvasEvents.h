// Mouse and key events built as the preview canvas would send them, handed
// straight to the page layout.
#pragma once

#include "RHS.h"

#include <wx/event.h>
#include <wx/scrolwin.h>

namespace rhstest {

class CanvasEvents {
public:
    CanvasEvents(RHS& rhs, wxScrolledWindow*& canvas) : m_rhs(rhs), m_canvas(canvas) {}

    // (x, y) in page pixels; the event carries them relative to the scrolled view.
    void Mouse(wxEventType type, int x, int y, bool shift = false, bool leftIsDown = false) {
        wxMouseEvent event(type);
        const wxPoint client = m_canvas->CalcScrolledPosition(wxPoint(x, y));
        event.m_x = client.x;
        event.m_y = client.y;
        event.m_shiftDown = shift;
        event.m_leftDown = leftIsDown || type == wxEVT_LEFT_DOWN || type == wxEVT_LEFT_DCLICK;
        event.SetEventObject(m_canvas);
        m_rhs.HandleMouseEvent(event, m_canvas);
    }
    void Click(int x, int y, bool shift = false) {
        Mouse(wxEVT_LEFT_DOWN, x, y, shift);
        Mouse(wxEVT_LEFT_UP, x, y, shift);
    }
    // Press, four drag events (the first only records the position), release.
    void Drag(int fromX, int fromY, int toX, int toY) {
        Mouse(wxEVT_LEFT_DOWN, fromX, fromY);
        Mouse(wxEVT_MOTION, fromX, fromY, false, true);
        Mouse(wxEVT_MOTION, (fromX + toX) / 2, (fromY + toY) / 2, false, true);
        Mouse(wxEVT_MOTION, toX, toY, false, true);
        Mouse(wxEVT_LEFT_UP, toX, toY);
    }
    void Key(int code) {
        wxKeyEvent event(wxEVT_KEY_DOWN);
        event.m_keyCode = code;
        m_rhs.HandleKeyEvent(event, m_canvas);
    }

private:
    RHS& m_rhs;
    wxScrolledWindow*& m_canvas;
};

}  // namespace rhstest
