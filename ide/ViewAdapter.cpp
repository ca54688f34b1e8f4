/*
 * Turns the preview canvas's callbacks into calls on the main window, the job layer and the page
 * layout. Mouse handling only records state (pointer, drag band, cross hair) and asks for a
 * refresh; NotifyPaint later draws from that state, in the same logical coordinates. The busy
 * flag, set and cleared by the view's notices, holds back the select tool and the position tool's
 * drawing while it is set.
 */
#include "ViewAdapter.h"


#include "IDEComponents.h"
#include "IDEServices.h"
#include "trace/TraceLog.h"
#include "ZORPJobAbstractionLayer.h"

#include <wx/dcclient.h>
#include <wx/scrolwin.h>

ZORPViewEventHandlerImpl::ZORPViewEventHandlerImpl(FrameServices* frame, TraceLog* trace)
    : m_trace(trace), m_frame(frame) {
    MethodTrace mt(m_trace, TRACE_METHOD, "ZORPViewEventHandlerImpl::ZORPViewEventHandlerImpl()");
}

ZORPViewEventHandlerImpl::~ZORPViewEventHandlerImpl() {
    MethodTrace mt(m_trace, TRACE_METHOD, "ZORPViewEventHandlerImpl::~ZORPViewEventHandlerImpl()");
}

void ZORPViewEventHandlerImpl::NotifyToolToggle() {
    if (m_frame) m_frame->NotifyToolToggle();
}

void ZORPViewEventHandlerImpl::NotifyFullScreenEnd() {
    if (m_frame) m_frame->EndBrowseView();
}

// A flag, not a counter: the first idle notice ends the busy state however many busy notices came
// before.
void ZORPViewEventHandlerImpl::NotifyZORPViewBusy() {
    m_previewBusy = true;
}

void ZORPViewEventHandlerImpl::NotifyZORPViewIdle() {
    m_previewBusy = false;
}

// Also the null check for the frame, so callers may ask without one.
bool ZORPViewEventHandlerImpl::SelectToolLive() {
    return m_frame && m_frame->GetToolMode() == IDE_TOOLMODE_SELECT && m_frame->IsJobLoaded() && !m_previewBusy;
}

void ZORPViewEventHandlerImpl::NotifyPaint(wxDC& dc) {
    if (SelectToolLive()) {
        ZORPPageLayoutPaint(dc);
        return;
    }
    bool position = m_frame && m_frame->GetToolMode() == IDE_TOOLMODE_POSITION && m_frame->IsJobLoaded();
    if (position && m_crossHair && !m_previewBusy) {
        // Inverting keeps the lines visible on any page colour; wxCOPY is put back so that later
        // drawing is not inverted.
        dc.SetLogicalFunction(wxINVERT);
        wxSize size = dc.GetSize();
        // The window's top left corner in logical units, so the lines start at the visible edge
        // when the page is scrolled.
        wxPoint origin(dc.DeviceToLogicalX(0), dc.DeviceToLogicalY(0));
        dc.DrawLine(origin.x, m_mouse.y, origin.x + size.x, m_mouse.y);
        dc.DrawLine(m_mouse.x, origin.y, m_mouse.x, origin.y + size.y);
        dc.SetLogicalFunction(wxCOPY);
    }
    if (position && m_markShown && !m_previewBusy) {
        dc.SetLogicalFunction(wxINVERT);
        // Arms of 8 units: a mark at (100, 200) spans x 92 to 108 and y 192 to 208.
        dc.DrawLine(m_mark.x - 8, m_mark.y, m_mark.x + 8, m_mark.y);
        dc.DrawLine(m_mark.x, m_mark.y - 8, m_mark.x, m_mark.y + 8);
        dc.SetLogicalFunction(wxCOPY);
    }
    if (m_dragging) {
        dc.SetLogicalFunction(wxINVERT);
        dc.SetPen(wxPen(*wxBLACK, 1, wxPENSTYLE_SHORT_DASH));
        dc.SetBrush(*wxTRANSPARENT_BRUSH);
        dc.DrawRectangle(m_band);
        dc.SetLogicalFunction(wxCOPY);
    }
}

void ZORPViewEventHandlerImpl::NotifyMouseEvent(wxMouseEvent& event, wxWindow* window) {
    if (!m_frame) return;
    int mode = m_frame->GetToolMode();
    bool browse = m_frame->IsBrowseView();
    auto* scrolled = dynamic_cast<wxScrolledWindow*>(window);
    if (!scrolled) return;
    // In browse view the select tool falls through to the branches below, none of which takes its
    // mode, so the event has no effect.
    if (SelectToolLive() && !browse) {
        ZORPPageLayoutMouse(event, window);
        return;
    }
    wxClientDC dc(scrolled);
    // Applies the scroll offset to the DC; without it the logical position would be relative to
    // the window, not the page.
    scrolled->DoPrepareDC(dc);
    wxPoint logical = event.GetLogicalPosition(dc);
    wxPoint screen = window->ClientToScreen(event.GetPosition());
    if (mode == IDE_TOOLMODE_POSITION) {
        m_mouse = logical;
        if (event.Entering()) m_crossHair = true;
        if (event.Leaving()) {
            m_crossHair = false;
            m_mouse = wxPoint(0, 0);
        }
        // Runs after the leave handling above, so on leaving the layer is told of a move to (0,
        // 0).
        if (ZORPJobAbstractionLayer* layer = ZORPIDE().jobLayer) {
            if (event.LeftUp()) layer->HandlePositionToolSelect(m_mouse.x, m_mouse.y);
            layer->HandlePositionToolMove(m_mouse.x, m_mouse.y);
        }
        if (!m_previewBusy) window->Refresh();
    } else if (mode == IDE_TOOLMODE_IPARA || mode == IDE_TOOLMODE_IBOX || mode == IDE_TOOLMODE_IDDG) {
        m_mouse = logical;
        if (event.Dragging() && event.LeftIsDown()) {
            if (!m_dragging) {
                m_dragging = true;
                m_dragStart = m_mouse;
            }
            // Normalised so that dragging up or left works: from (100, 80) to (40, 120) gives x
            // 40, y 80, width 60, height 40.
            m_band = wxRect(std::min(m_dragStart.x, m_mouse.x), std::min(m_dragStart.y, m_mouse.y),
                            std::abs(m_mouse.x - m_dragStart.x), std::abs(m_mouse.y - m_dragStart.y));
            window->Refresh();
        } else if (event.LeftUp() && m_dragging) {
            // Cleared before the insert call, so a repaint during it no longer draws the band. A
            // click without a drag never gets here.
            m_dragging = false;
            window->Refresh();
            m_frame->HandleAutoInsert(mode, screen.x, screen.y, m_band.x, m_band.y, m_band.width, m_band.height);
        }
    } else if (mode == IDE_TOOLMODE_ITEXT || mode == IDE_TOOLMODE_IIMG || mode == IDE_TOOLMODE_ISEG) {
        // These tools insert at a point, on the press, with a band of zero size.
        if (event.LeftDown()) {
            m_mouse = logical;
            m_dragStart = m_mouse;
            m_band = wxRect(m_mouse.x, m_mouse.y, 0, 0);
            m_frame->HandleAutoInsert(mode, screen.x, screen.y, m_band.x, m_band.y, 0, 0);
        }
    }
}

void ZORPViewEventHandlerImpl::NotifyCharControl(wxKeyEvent& event, wxWindow* window) {
    if (SelectToolLive()) ZORPPageLayoutKey(event, window);
}

void ZORPViewEventHandlerImpl::NotifyChar(wxKeyEvent& event, wxWindow* window) {
    NotifyCharControl(event, window);
}

// Requests no repaint: the mark appears with the next paint in position mode.
void ZORPViewEventHandlerImpl::ShowPositionToolMark(const wxPoint& point) {
    m_mark = point;
    m_markShown = true;
}

void ZORPViewEventHandlerImpl::HidePositionToolMark() {
    m_markShown = false;
}

