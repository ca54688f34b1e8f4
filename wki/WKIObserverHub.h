// The observers of one service and the delivery of call-backs to them, shared
// by the in-process service and the proxy of the interpreter host.
#pragma once

#include "ZORPServiceInterface.h"

#include <functional>
#include <memory>
#include <mutex>
#include <vector>

// Shared with call-backs posted to the main thread, which may outlive the
// service: a detached hub delivers nothing.
struct WKIObserverHub {
    std::mutex mutex;
    std::vector<WKIObserver*> observers;
    ZORPServiceInterface* service = nullptr;  // null once the service is gone

    bool IsRegistered(WKIObserver* o);
    void Register(WKIObserver* o);
    void Unregister(WKIObserver* o);
    void Detach();
};

// Delivers call-backs to every registered observer: on the calling thread, or
// posted to the main thread when a worker thread of a GUI application calls.
class WKINotifier {
public:
    explicit WKINotifier(std::shared_ptr<WKIObserverHub> hub);

    void Send(std::function<void(WKIObserver*)> call);
    // Bitmap-ready, with the service's bitmap when delivered on the main
    // thread of a GUI application.
    void BitmapReady();
    void Error(const wxString& text);

private:
    std::shared_ptr<WKIObserverHub> m_hub;
    bool m_post;
};
