// The preview panel: toolbar, canvas and status bar over the interpreter
// service, with the hand and zoom tools and the fit modes.
#pragma once

#include "PreviewLogic.h"
#include "ZORPView.h"
#include "ZORPServiceInterface.h"

#include <wx/toolbar.h>

#include <memory>

class ZORPCanvas;
class ViewStatus;
class ZORPViewImpl;

// The preview's toolbar: a plain wxToolBar.
class AltToolBar : public wxToolBar {
public:
    AltToolBar(wxWindow* parent, wxWindowID id, const wxPoint& pos, const wxSize& size, long style)
        : wxToolBar(parent, id, pos, size, style) {}
};

// Receives the service's call-backs (on the GUI thread: the service posts
// call-backs of worker threads there) and hands them to the preview.
class WKIObserverZORPView : public WKIObserver {
public:
    explicit WKIObserverZORPView(ZORPViewImpl* view) : m_view(view) {}
    void NotifyWKIBusy() override;
    void NotifyWKIIdle() override;
    void NotifyWKIBitmapReady(wxBitmap* bitmap) override;
    void NotifyMediaSizeChange(int width, int height) override;

private:
    ZORPViewImpl* m_view;
};

class ZORPViewImpl : public ZORPView {
public:
    ZORPViewImpl(ZORPViewEventHandler* handler, ZORPServiceInterface* service, TraceLog* trace, HelpController* help,
                 wxConfigBase* config, wxWindow* parent, wxWindowID id, const wxPoint& pos, const wxSize& size,
                 long style, bool fullScreenVariant, bool barsLater = false);
    ~ZORPViewImpl() override;

    // ZORPView
    void UnToggleTools() override;
    bool SetCursor(const wxCursor& cursor) override;
    void NotifyJobStart() override;
    void NotifyFullScreenStart() override;
    void NotifyFullScreenEnd() override;
    void NotifySystemBusy() override;
    void NotifySystemIdle() override;
    void ResyncZoom() override;
    void CompleteBuild() override;
    void CompleteBuildAsRunStarts() override;

    // Service's call-backs (through the observer).
    void NotifyWKIBusy();
    void NotifyWKIIdle();
    void NotifyWKIBitmapReady();
    void NotifyMediaSizeChange();

    // Canvas events.
    void NotifyMouseEvent(wxMouseEvent& event);
    void NotifyPaint(wxDC& dc);
    void NotifyChar(wxKeyEvent& event);
    void NotifyCharControl(wxKeyEvent& event);

    // Zoom and tools.
    void SetZoom(double zoom, int x, int y);
    void ChangeZoomMode(int mode);
    double CalcZoomByMode();
    double CalcZoomForZoomTool();
    void CalcZoomRect(const wxPoint& point);
    void DoToolBarUpdates();

    // Requests of the status bar.
    double NotifyGetZoomRequest();
    double NotifyGetMaxZoomRequest();
    double NotifyGetMinZoomRequest();
    int NotifyGetFitModeRequest();
    void NotifyGetMediaSizeRequest(int& width, int& height);
    wxString NotifyGetMediaSpecRequest();
    wxString NotifyGetSideRequest();
    void NotifyZoomModeChangeRequest(int mode);
    void NotifyZoomChangeRequest(double percent);

    int GetToolBarHeight();
    int GetStatusBarHeight();

    ZORPServiceInterface* GetService() const { return m_service; }
    TraceLog* GetTrace() const { return m_trace; }
    HelpController* GetHelp() const { return m_help; }
    wxConfigBase* GetConfig() const { return m_config; }
    ZORPViewEventHandler* GetHandler() const { return m_handler; }
    AltToolBar* GetToolBar() const { return m_toolBar; }
    ZORPCanvas* GetCanvas() const { return m_canvas; }
    ViewStatus* GetStatusBar() const { return m_status; }
    int GetToolMode() const { return m_toolMode; }
    int GetFitMode() const { return m_fitMode; }
    bool IsFullScreen() const { return m_fullScreen; }
    bool IsZoomRectActive() const { return m_rectActive != 0; }
    wxRect GetZoomRect() const { return wxRect(m_zoomX, m_zoomY, m_zoomW, m_zoomH); }
    bool IsPanning() const { return m_panning != 0; }
    // The cursor the canvas shows now (the last one given to it).
    const wxCursor& GetCanvasCursor() const { return m_canvasCursor; }
    enum { CURSOR_ZOOM_ENABLED, CURSOR_ZOOM_DISABLED, CURSOR_HAND_OPEN, CURSOR_HAND_CLOSED };
    const wxCursor& GetToolCursor(int which) const { return m_cursors[which]; }

private:
    void OnSize(wxSizeEvent& event);
    void OnHandTool(wxCommandEvent& event);
    void OnZoomTool(wxCommandEvent& event);
    void OnFirstPage(wxCommandEvent& event);
    void OnNextPage(wxCommandEvent& event);
    void OnPreviousPage(wxCommandEvent& event);
    void OnLastPage(wxCommandEvent& event);
    void OnPortrait(wxCommandEvent& event);
    void OnLandscape(wxCommandEvent& event);
    void OnFitActual(wxCommandEvent& event);
    void OnFitWindow(wxCommandEvent& event);
    void OnFitWidth(wxCommandEvent& event);
    void OnFullScreenEnd(wxCommandEvent& event);
    void OnIdle(wxIdleEvent& event);

    void BuildToolBar();
    void BuildBars();
    void StartPageCommand(int command);
    void ReleaseFitTools();
    void ToggleTool(int id, bool on);
    void SetCanvasCursor(const wxCursor& cursor);
    void RunSizeHandler();

    wxWindow* m_parent;
    AltToolBar* m_toolBar = nullptr;
    bool m_buildAsRunStarts = false;  // bars left for later made at the next busy call-back
    ZORPCanvas* m_canvas = nullptr;
    ViewStatus* m_status = nullptr;
    ZORPViewEventHandler* m_handler;
    ZORPServiceInterface* m_service;
    TraceLog* m_trace;
    HelpController* m_help;
    wxConfigBase* m_config;
    std::unique_ptr<WKIObserverZORPView> m_observer;
    bool m_fullScreenVariant;
    bool m_fullScreen = false;
    int m_toolMode = 0;
    int m_fitMode = 0;
    // Check state of each tool, kept while the toolbar is still to be made.
    bool m_toolOn[zorpview::ID_TOOL_FULL_SCREEN_END - zorpview::ID_TOOL_HAND + 1] = {};
    // Zoom rectangle and panning (page-bitmap pixels; mouse in canvas pixels).
    int m_rectActive = 0;
    int m_dragX = 0, m_dragY = 0;
    int m_zoomX = 0, m_zoomY = 0, m_zoomW = 0, m_zoomH = 0;
    int m_panning = 0;
    int m_prevMouseX = 0, m_prevMouseY = 0;
    int m_mouseX = 0, m_mouseY = 0;
    wxCursor m_cursors[4];
    wxCursor m_canvasCursor;

    wxDECLARE_EVENT_TABLE();
};

