// The job layer's two observers: the interpreter service's call-backs and the
// resource notebook's view requests.
#pragma once

#include "IDEServices.h"
#include "ZORPServiceInterface.h"

#include <atomic>
#include <mutex>

class TraceLog;
class ZORPJobAbstractionLayer;

// Busy and idle act at once; bitmap-ready, error and tick only leave flags that
// ProcessPendingEvents hands to the layer on the idle pass (GUI thread).
class WKIObserver_JAL : public WKIObserver {
public:
    WKIObserver_JAL(TraceLog* trace, ZORPJobAbstractionLayer* layer, void* unused = nullptr);
    ~WKIObserver_JAL() override;

    void NotifyWKIBusy() override;
    void NotifyWKIIdle() override;
    void NotifyWKIBitmapReady(wxBitmap* bitmap) override;
    void NotifyWKIError(wxString& text) override;
    void NotifyWKITick() override;
    void NotifyHalt() override;

    void ProcessPendingEvents();
    int GetTickCount() const { return m_tickCount; }

private:
    TraceLog* m_trace;
    ZORPJobAbstractionLayer* m_layer;
    std::atomic<int> m_tickCount{0};
    int m_tickInterval = 1;
    std::mutex m_errorLock;  // the text may arrive on another thread
    wxString m_errorText;
    std::atomic<bool> m_busyPending{false};
    std::atomic<bool> m_bitmapPending{false};
    std::atomic<bool> m_errorPending{false};
    std::atomic<bool> m_tickPending{false};
};

class NotebookObserver_JAL : public NotebookObserver {
public:
    NotebookObserver_JAL(TraceLog* trace, ZORPJobAbstractionLayer* layer);
    ~NotebookObserver_JAL() override;
    bool NotifyViewResourceRequest(const wxString& path, bool override) override;
    bool WouldViewResourceRequestBlock() override;

private:
    TraceLog* m_trace;
    ZORPJobAbstractionLayer* m_layer;
};
