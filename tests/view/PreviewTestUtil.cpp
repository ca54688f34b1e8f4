#include "PreviewTestUtil.h"

#ifdef ZORP_TEST_HAVE_X11
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#endif

wxImage CaptureClientArea(wxWindow* window) {
#ifndef ZORP_TEST_HAVE_X11
    (void)window;
    return wxImage();
#else
    window->Refresh();
    window->Update();
    Pump();
    wxMilliSleep(100);
    Pump();
    const wxSize size = window->GetClientSize();
    const wxPoint origin = window->ClientToScreen(wxPoint(0, 0));
    Display* display = XOpenDisplay(nullptr);
    if (!display) return wxImage();
    XSync(display, False);
    XImage* shot = XGetImage(display, DefaultRootWindow(display), origin.x, origin.y, size.x, size.y, AllPlanes,
                             ZPixmap);
    wxImage image;
    if (shot) {
        image.Create(size.x, size.y, false);
        for (int y = 0; y < size.y; ++y)
            for (int x = 0; x < size.x; ++x) {
                unsigned long p = XGetPixel(shot, x, y);
                image.SetRGB(x, y, (p >> 16) & 0xFF, (p >> 8) & 0xFF, p & 0xFF);
            }
        XDestroyImage(shot);
    }
    XCloseDisplay(display);
    return image;
#endif
}
