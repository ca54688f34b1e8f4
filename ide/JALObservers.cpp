#include "JALObservers.h"

#include "IDETrace.h"
#include "trace/TraceLog.h"
#include "ZORPJobAbstractionLayer.h"

#include <wx/app.h>
#include <wx/intl.h>

WKIObserver_JAL::WKIObserver_JAL(TraceLog* trace, ZORPJobAbstractionLayer* layer, void*)
    : m_trace(trace), m_layer(layer) {
    MethodTrace mt(m_trace, TRACE_METHOD, "WKIObserver_JAL::WKIObserver_JAL()");
}

WKIObserver_JAL::~WKIObserver_JAL() {
    MethodTrace mt(m_trace, TRACE_METHOD, "WKIObserver_JAL::~WKIObserver_JAL()");
}

void WKIObserver_JAL::NotifyWKIBusy() {
    m_busyPending = true;
    IDEApp().SetBusy(true, "WKI Busy");
}

void WKIObserver_JAL::NotifyWKIIdle() {
    // A run that ended before its start was shown shows no activity: started
    // now, the indicator would wait for an end that has already come.
    m_busyPending = false;
    IDEApp().SetBusy(false, "WKI Idle");
    IDEFrame().StopActivityIndicator(_("Changing View... Done."));
    if (m_layer) {
        m_layer->NotifyViewChanged();
        m_layer->NotifyCycleStart();
        // The first idle after a start brings its result (or that of the
        // operation that waited for it).
        m_layer->NotifyStartEnded();
        // An edit refused during the run: shown now, after the run's own notifications.
        if (m_layer->IsReshowPending()) {
            ZORPJobAbstractionLayer* layer = m_layer;
            std::weak_ptr<int> alive = layer->Lifetime();
            if (wxTheApp)
                wxTheApp->CallAfter([layer, alive] {
                    if (!alive.expired()) layer->RunPendingReshow();
                });
        }
    }
    IDEFrame().RequestToolbarRefresh();
}

void WKIObserver_JAL::NotifyWKIBitmapReady(wxBitmap*) {
    m_bitmapPending = true;
}

void WKIObserver_JAL::NotifyWKIError(wxString& text) {
    {
        std::lock_guard<std::mutex> lock(m_errorLock);
        m_errorText = text;
    }
    m_errorPending = true;
}

void WKIObserver_JAL::NotifyWKITick() {
    ++m_tickCount;
    m_tickPending = true;
}

// Delivered on the GUI thread inside the run's own call, before it returns:
// the caller learns in time not to run the job a second time.
void WKIObserver_JAL::NotifyHalt() {
    ideTrace::Line(m_trace, ideTrace::General, "WKIObserver_JAL::NotifyHalt()");
    if (m_layer) m_layer->NotifyRunHalted();
}

void WKIObserver_JAL::ProcessPendingEvents() {
    ideTrace::Line(m_trace, ideTrace::General, "WKIObserver_JAL::ProcessPendingEvents()");
    if (m_busyPending.exchange(false)) {
        if (!IDEFrame().IsActivityIndicatorRunning()) IDEFrame().StartActivityIndicator(_("Changing View..."), 10);
    }
    if (m_bitmapPending.exchange(false) && m_layer) m_layer->NotifyWKIBitmapReady();
    if (m_errorPending.exchange(false)) {
        wxString text;
        {
            std::lock_guard<std::mutex> lock(m_errorLock);
            text = m_errorText;
        }
        if (m_layer) m_layer->NotifyWKIError(text);
    }
    if (m_tickPending.exchange(false)) {
        if (m_tickInterval > 0 && m_tickCount % m_tickInterval == 0 && m_layer) m_layer->NotifyWKITick();
    }
}

NotebookObserver_JAL::NotebookObserver_JAL(TraceLog* trace, ZORPJobAbstractionLayer* layer)
    : m_trace(trace), m_layer(layer) {
    MethodTrace mt(m_trace, TRACE_METHOD, "NotebookObserver_JAL::NotebookObserver_JAL()");
}

NotebookObserver_JAL::~NotebookObserver_JAL() {
    MethodTrace mt(m_trace, TRACE_METHOD, "NotebookObserver_JAL::~NotebookObserver_JAL()");
}

bool NotebookObserver_JAL::NotifyViewResourceRequest(const wxString& path, bool override) {
    MethodTrace mt(m_trace, TRACE_METHOD, "NotebookObserver_JAL::NotifyViewResourceRequest() [path: '%s', override: %d]",
                   path, override ? 1 : 0);
    return m_layer ? m_layer->NotifyViewResourceRequest(path, override) : false;
}

bool NotebookObserver_JAL::WouldViewResourceRequestBlock() {
    MethodTrace mt(m_trace, TRACE_METHOD, "NotebookObserver_JAL::WouldViewResourceRequestBlock()");
    return m_layer ? m_layer->WouldViewResourceRequestBlock() : false;
}
