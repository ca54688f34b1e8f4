// The preview's call-back object: routes the canvas's paint, mouse and key
// events by the main window's tool mode to the page layout, the position tool
// or the insert tools. Built only when the preview library is linked.
#pragma once


#include "ZORPView.h"

#include <wx/gdicmn.h>

class TraceLog;
class FrameServices;

class ZORPViewEventHandlerImpl : public ZORPViewEventHandler {
public:
    ZORPViewEventHandlerImpl(FrameServices* frame, TraceLog* trace);
    ~ZORPViewEventHandlerImpl() override;

    void NotifyToolToggle() override;
    void NotifyFullScreenEnd() override;
    void NotifyZORPViewBusy() override;
    void NotifyZORPViewIdle() override;
    void NotifyPaint(wxDC& dc) override;
    void NotifyMouseEvent(wxMouseEvent& event, wxWindow* window) override;
    void NotifyCharControl(wxKeyEvent& event, wxWindow* window) override;
    void NotifyChar(wxKeyEvent& event, wxWindow* window) override;

    void ShowPositionToolMark(const wxPoint& point);
    void HidePositionToolMark();

    bool IsPreviewBusy() const { return m_previewBusy; }
    bool IsMarkShown() const { return m_markShown; }
    bool IsDragging() const { return m_dragging; }
    wxRect GetBand() const { return m_band; }

private:
    bool SelectToolLive();

    TraceLog* m_trace;
    FrameServices* m_frame;
    wxPoint m_mouse;
    wxPoint m_dragStart;
    wxRect m_band;
    bool m_dragging = false;
    bool m_crossHair = false;
    bool m_previewBusy = false;
    bool m_markShown = false;
    wxPoint m_mark;
};

