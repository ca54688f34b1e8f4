// Input the toolkit's simulator cannot send: the mouse wheel through the X
// server's test extension, and the window manager's close request. The test
// programs neither link the X libraries nor include their headers (whose
// macros would leak into the other units of a unity batch): the calls are
// looked up in the libraries wxGTK has loaded.
#pragma once

#include <wx/utils.h>
#include <wx/window.h>

#include <dlfcn.h>

namespace zorptest_x {

template <typename Fn>
Fn XLookup(const char* name) {
    return reinterpret_cast<Fn>(dlsym(RTLD_DEFAULT, name));
}

// Turns the wheel under the pointer: down for a positive count. False when
// the display cannot.
inline bool XWheel(int clicks) {
    using FakeButtonFn = int (*)(void*, unsigned, int, unsigned long);
    using FlushFn = int (*)(void*);
    auto fake = XLookup<FakeButtonFn>("XTestFakeButtonEvent");
    auto flush = XLookup<FlushFn>("XFlush");
    void* display = wxGetX11Display();
    if (!fake || !flush || !display) return false;
    const unsigned button = clicks > 0 ? 5 : 4;
    for (int i = 0; i < (clicks > 0 ? clicks : -clicks); ++i) {
        fake(display, button, 1, 0);
        fake(display, button, 0, 0);
    }
    flush(display);
    return true;
}

// Asks a top-level window to close as a window manager does: a
// WM_DELETE_WINDOW message sent through the X server.
inline bool XRequestClose(wxWindow* window) {
    struct ClientMessageEvent {  // Xlib's XClientMessageEvent
        int type;
        unsigned long serial;
        int sendEvent;
        void* display;
        unsigned long window;
        unsigned long messageType;
        int format;
        long data[5];
    };
    union Event {  // Xlib's XEvent
        ClientMessageEvent client;
        long pad[24];
    };
    constexpr int kClientMessage = 33;
    using InternAtomFn = unsigned long (*)(void*, const char*, int);
    using SendEventFn = int (*)(void*, unsigned long, int, long, Event*);
    using FlushFn = int (*)(void*);
    using GetWindowFn = void* (*)(void*);
    using XidFn = unsigned long (*)(void*);
    auto intern = XLookup<InternAtomFn>("XInternAtom");
    auto send = XLookup<SendEventFn>("XSendEvent");
    auto flush = XLookup<FlushFn>("XFlush");
    auto gdkWindow = XLookup<GetWindowFn>("gtk_widget_get_window");
    auto xid = XLookup<XidFn>("gdk_x11_window_get_xid");
    void* display = wxGetX11Display();
    if (!intern || !send || !flush || !gdkWindow || !xid || !display || !window->GetHandle()) return false;
    void* gdk = gdkWindow(window->GetHandle());
    if (!gdk) return false;
    Event event = {};
    event.client.type = kClientMessage;
    event.client.window = xid(gdk);
    event.client.messageType = intern(display, "WM_PROTOCOLS", 0);
    event.client.format = 32;
    event.client.data[0] = long(intern(display, "WM_DELETE_WINDOW", 0));
    send(display, event.client.window, 0, 0, &event);  // data[1] 0: CurrentTime
    flush(display);
    return true;
}

}  // namespace zorptest_x
