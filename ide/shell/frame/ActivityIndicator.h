// The activity indicator's requests, the container progress shared by the
// open and export commands, and the project library's progress call-back.
#pragma once

#include "ui/RegulatedCallback.h"

#include <wx/string.h>
#include <wx/timer.h>

#include <mutex>

class wxProgressDialog;
class Frame;
class TraceLog;

// Start and stop requests, recorded from any thread and carried out by the
// application's 200 ms timer on the GUI thread.
class ActivityRequests {
public:
    void RequestStart(const wxString& text, int cps);
    void RequestStop(const wxString& text);
    // Takes the pending start request (text and rate); false when none.
    bool TakeStart(wxString* text, int* cps);
    bool TakeStop(wxString* text);

private:
    std::mutex m_mutex;
    wxString m_startText;
    int m_startRate = 0;
    wxString m_stopText;
};

// Progress of the container work in hand (GUI thread only).
struct ContainerProgress {
    wxProgressDialog* dialog = nullptr;
    unsigned long long containerSize = 0;
    int percent = 0;
    int lastPercentShown = 0;
    bool changed = false;
    wxString timerMemberName;
    wxString callbackMemberName;
    int placedCount = 0;
    unsigned tickCounter = 0;
    unsigned callCounter = 0;

    void Reset() { *this = ContainerProgress(); }
};

ActivityRequests& IDEActivityRequests();
ContainerProgress& IDEContainerProgress();

// Status texts begin with this many blanks.
constexpr int ZORPStatusPrefixLength = 14;
wxString ZORPStatusPrefix();

// Advances the container progress dialog while the project library works.
class ZORPProjectClientCallback : public RegulatedCallback {
public:
    explicit ZORPProjectClientCallback(TraceLog* trace) : m_trace(trace) {}
    void Callback(void* data) override;

private:
    TraceLog* m_trace;
};

// Keeps the main window's progress animation moving while the render-service
// client waits for the service.
class ZORPRenderClientCallback : public RegulatedCallback {
public:
    explicit ZORPRenderClientCallback(TraceLog* trace) : m_trace(trace) {}
    void Callback(void* data) override;

private:
    TraceLog* m_trace;
};

// Drives the indicator of the main window while it runs.
class ActivityTimer : public wxTimer {
public:
    explicit ActivityTimer(Frame* frame) : m_frame(frame) {}
    void Notify() override;

private:
    Frame* m_frame;
};

// Carries out the indicator requests every 200 ms while the main loop runs.
class MainThreadTimer : public wxTimer {
public:
    void Notify() override;
};
