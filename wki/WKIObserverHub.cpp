/*
 * Delivers call-backs to a service's observers, which may come and go meanwhile. Send copies the
 * list under the hub's mutex, looks at the hub again before each call, and makes the call with the
 * mutex free. BitmapReady and Error go through Send. A posted call shares ownership of the hub, so
 * Detach can still stop it after the notifier is gone.
 */
#include "WKIObserverHub.h"

#include <wx/app.h>
#include <wx/thread.h>

#include <algorithm>

namespace {

// The application object as the console base: in a console program it is no
// wxApp, so wxTheApp must not be used.
bool IsGuiApp() {
    wxAppConsole* app = wxAppConsole::GetInstance();
    return app && app->IsGUI();
}

}  // namespace

// Takes no lock itself: the caller must hold mutex, which is not recursive.
bool WKIObserverHub::IsRegistered(WKIObserver* o) {
    return std::find(observers.begin(), observers.end(), o) != observers.end();
}

void WKIObserverHub::Register(WKIObserver* o) {
    std::lock_guard<std::mutex> lock(mutex);
    if (o && !IsRegistered(o))
        observers.push_back(o);
}

void WKIObserverHub::Unregister(WKIObserver* o) {
    std::lock_guard<std::mutex> lock(mutex);
    observers.erase(std::remove(observers.begin(), observers.end(), o), observers.end());
}

void WKIObserverHub::Detach() {
    std::lock_guard<std::mutex> lock(mutex);
    service = nullptr;
    observers.clear();
}

WKINotifier::WKINotifier(std::shared_ptr<WKIObserverHub> hub) : m_hub(std::move(hub)) {
    // Settled once, for the thread that makes the notifier: Send goes by this, not by the thread
    // it is called on.
    m_post = !wxThread::IsMain() && IsGuiApp();
}

void WKINotifier::Send(std::function<void(WKIObserver*)> call) {
    std::shared_ptr<WKIObserverHub> hub = m_hub;
    auto fire = [hub, call]() {
        std::vector<WKIObserver*> list;
        {
            std::lock_guard<std::mutex> lock(hub->mutex);
            if (!hub->service)
                return;
            list = hub->observers;
        }
        for (WKIObserver* o : list) {
            {
                // An earlier observer's call may have unregistered this one or detached the hub
                // since the list was copied.
                std::lock_guard<std::mutex> lock(hub->mutex);
                if (!hub->service || !hub->IsRegistered(o))
                    continue;
            }
            call(o);
        }
    };
    if (m_post)
        wxAppConsole::GetInstance()->CallAfter(fire);
    else
        fire();
}

void WKINotifier::BitmapReady() {
    std::shared_ptr<WKIObserverHub> hub = m_hub;
    Send([hub](WKIObserver* o) {
        wxBitmap* bitmap = nullptr;
        // Asked at delivery, so a posted call gets the bitmap of that moment; elsewhere observers
        // get null.
        if (wxThread::IsMain() && IsGuiApp()) {
            ZORPServiceInterface* service;
            {
                std::lock_guard<std::mutex> lock(hub->mutex);
                service = hub->service;
            }
            if (service)
                bitmap = service->GetBitmap();
        }
        o->NotifyWKIBitmapReady(bitmap);
    });
}

void WKINotifier::Error(const wxString& text) {
    Send([text](WKIObserver* o) {
        wxString copy = text;
        o->NotifyWKIError(copy);
    });
}
