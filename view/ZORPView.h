// The preview component: one panel that shows the pages the interpreter
// service renders for the open job, with a toolbar (hand and zoom tools, page
// navigation, orientation, fit modes), the page canvas and a status bar
// (zoom, page spinner, media size and its dimensions).
//
// The environment creates it through ZORPViewFactory, hands it its own
// ZORPViewEventHandler and the interpreter service, and afterwards talks to
// it only through ZORPView. Neither side frees the other's objects. Page,
// orientation, media and zoom commands run on a worker thread, one at a time;
// every call-back into the handler arrives on the GUI thread.
#pragma once

#include <wx/cursor.h>
#include <wx/panel.h>
#include <wx/string.h>

class wxConfigBase;
class wxDC;
class wxKeyEvent;
class wxMouseEvent;
class wxWindow;
class TraceLog;
class HelpController;
class ZORPServiceInterface;

// Version of the preview library ("7.0").
extern const wxString ZORPViewVersion;

// Implemented by the environment; the preview uses no result.
class ZORPViewEventHandler {
public:
    virtual ~ZORPViewEventHandler() {}
    // The hand or zoom tool was chosen.
    virtual void NotifyToolToggle() = 0;
    // The End Full-Screen tool was used.
    virtual void NotifyFullScreenEnd() = 0;
    // The interpreter service started or ended work.
    virtual void NotifyZORPViewBusy() = 0;
    virtual void NotifyZORPViewIdle() = 0;
    // End of each canvas paint, with the canvas's paint DC (prepared for
    // scrolling) after the page is drawn.
    virtual void NotifyPaint(wxDC& dc) = 0;
    // Every mouse event of the canvas the preview does not ignore; `window` is
    // the canvas (a wxScrolledWindow).
    virtual void NotifyMouseEvent(wxMouseEvent& event, wxWindow* window) = 0;
    // Key-down and character events of the canvas.
    virtual void NotifyCharControl(wxKeyEvent& event, wxWindow* window) = 0;
    virtual void NotifyChar(wxKeyEvent& event, wxWindow* window) = 0;
};

class ZORPView : public wxPanel {
public:
    ZORPView() {}
    ~ZORPView() override {}

    // Releases the hand and zoom tools (tool mode none) and repaints the
    // canvas; the canvas cursor stays.
    virtual void UnToggleTools() = 0;
    // The canvas takes the cursor (kept for it while it is still to be made).
    // Returns true.
    bool SetCursor(const wxCursor& cursor) override = 0;
    // A job was opened: the canvas scrolls to the top left.
    virtual void NotifyJobStart() = 0;
    // The preview takes the whole window / gives it back.
    virtual void NotifyFullScreenStart() = 0;
    virtual void NotifyFullScreenEnd() = 0;
    // The application became busy or idle (tools and status bar follow).
    virtual void NotifySystemBusy() = 0;
    virtual void NotifySystemIdle() = 0;
    // Recomputes the zoom of the fit mode and starts a zoom command when it
    // differs from the interpreter's by more than 0.01 (idle poller).
    virtual void ResyncZoom() = 0;
    // Makes the toolbar, status bar and canvas of a preview created with them
    // left for later (nothing once they are made).
    virtual void CompleteBuild() = 0;
    // The same as the next run starts (its first busy call-back), so that
    // they are made while the interpreter works.
    virtual void CompleteBuildAsRunStarts() = 0;
};

class ZORPViewFactory {
public:
    virtual ~ZORPViewFactory() {}
    // A new preview panel, child of `parent`; null when it cannot be made.
    // `handler` and `service` may be null and stay the caller's. With
    // `fullScreenVariant` set the panel has no End Full-Screen tool and starts
    // with the hand tool. With `barsLater` set the toolbar, the status bar and
    // the canvas wait for CompleteBuild: the panel stays blank till then.
    virtual ZORPView* Create(ZORPViewEventHandler* handler, ZORPServiceInterface* service, TraceLog* trace,
                             HelpController* help, wxConfigBase* config, wxWindow* parent, int id,
                             const wxPoint& pos, const wxSize& size, long style, bool fullScreenVariant,
                             bool barsLater = false);
};
