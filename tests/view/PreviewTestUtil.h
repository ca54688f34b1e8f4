// Shared pieces of the preview's window tests: a recording event handler, a
// frame that holds one preview, event helpers and a screen capture.
#pragma once

#include <gtest/gtest.h>

#include <wx/app.h>
#include <wx/evtloop.h>
#include <wx/frame.h>
#include <wx/toolbar.h>

#include <chrono>
#include <functional>
#include <thread>

#include "CPSIThread.h"
#include "ModalAnswerer.h"
#include "ZORPCanvas.h"
#include "ZORPView.h"
#include "ZORPViewImpl.h"

class RecordingHandler : public ZORPViewEventHandler {
public:
    int toolToggles = 0, fullScreenEnds = 0, busy = 0, idle = 0, paints = 0, mouse = 0, keysDown = 0, chars = 0;
    wxWindow* mouseWindow = nullptr;
    void NotifyToolToggle() override { ++toolToggles; }
    void NotifyFullScreenEnd() override { ++fullScreenEnds; }
    void NotifyZORPViewBusy() override { ++busy; }
    void NotifyZORPViewIdle() override { ++idle; }
    void NotifyPaint(wxDC&) override { ++paints; }
    void NotifyMouseEvent(wxMouseEvent&, wxWindow* window) override {
        ++mouse;
        mouseWindow = window;
    }
    void NotifyCharControl(wxKeyEvent&, wxWindow*) override { ++keysDown; }
    void NotifyChar(wxKeyEvent&, wxWindow*) override { ++chars; }
};

// Runs the main thread's pending events, posted call-backs included.
inline void Pump(int rounds = 5) {
    for (int i = 0; i < rounds; ++i) {
        if (wxTheApp) wxTheApp->ProcessPendingEvents();
        zorptest::Yield();
    }
}

// Pumps until the condition holds; false after the time-out.
inline bool PumpUntil(const std::function<bool()>& done, int milliseconds = 10000) {
    auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(milliseconds);
    while (!done()) {
        if (std::chrono::steady_clock::now() > end) return false;
        Pump(1);
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return true;
}

// Resets the state every preview shares, for a test that runs after others.
inline void ResetSharedPreviewState() {
    WaitForCPSICommands(10000);
    SetInterpreterBusy(false);
    SetSystemBusy(false);
    SetViewLockedState(false);
    int x, y;
    TakePendingScrollPosition(&x, &y);
}

inline void SendTool(ZORPViewImpl* view, int id) {
    wxCommandEvent event(wxEVT_TOOL, id);
    event.SetEventObject(view->GetToolBar());
    view->GetToolBar()->ProcessWindowEvent(event);
}

inline void SendMouse(wxWindow* window, wxEventType type, int x, int y, bool leftDown = false) {
    wxMouseEvent event(type);
    event.m_x = x;
    event.m_y = y;
    event.m_leftDown = leftDown;
    event.SetEventObject(window);
    window->ProcessWindowEvent(event);
}

// What the screen shows of a window's client area (after it has painted),
// read back from the X server; an invalid image when it cannot be read.
wxImage CaptureClientArea(wxWindow* window);

// The client area once the pixel at p has the colour (within 8 per channel),
// or the last capture after about 5 s: a loaded server paints late.
wxImage CaptureClientAreaShowing(wxWindow* window, wxPoint p, int r, int g, int b);

// An active event loop for the test's lifetime: painting, timers and
// Pending()/Dispatch() need one.
class ActiveLoop {
public:
    ActiveLoop() : m_activator(&m_loop) {}

private:
    wxEventLoop m_loop;
    wxEventLoopActivator m_activator;
};

// A frame of a fixed size holding one preview made by the factory.
class PreviewFrame {
public:
    PreviewFrame(ZORPViewEventHandler* handler, ZORPServiceInterface* service, bool variant = false,
                 wxSize size = wxSize(800, 600), bool barsLater = false) {
        frame = new wxFrame(nullptr, wxID_ANY, "preview", wxPoint(0, 0), size);
        ZORPViewFactory factory;
        view = static_cast<ZORPViewImpl*>(factory.Create(handler, service, nullptr, nullptr, nullptr, frame,
                                                         wxID_ANY, wxDefaultPosition, wxDefaultSize, wxNO_BORDER,
                                                         variant, barsLater));
        frame->Show();
        frame->SendSizeEvent();
        Pump();
    }
    ~PreviewFrame() {
        WaitForCPSICommands(10000);
        Pump();
        if (frame) frame->Destroy();
        Pump();
    }
    wxFrame* frame;
    ZORPViewImpl* view;
};
