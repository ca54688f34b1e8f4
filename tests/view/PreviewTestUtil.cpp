/*
 * Takes a picture of a window's client area by reading the X root window, either once or
 * repeatedly until one pixel shows a wanted colour. Without ZORP_TEST_HAVE_X11 the result is an
 * invalid wxImage, which also ends the repeats at the first attempt.
 */
#include "PreviewTestUtil.h"

#include <cstdlib>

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
                // Eight bits per channel with red from bit 16: 0x0000FF gives (0, 0, 255), blue.
                unsigned long p = XGetPixel(shot, x, y);
                image.SetRGB(x, y, (p >> 16) & 0xFF, (p >> 8) & 0xFF, p & 0xFF);
            }
        XDestroyImage(shot);
    }
    XCloseDisplay(display);
    return image;
#endif
}

wxImage CaptureClientAreaShowing(wxWindow* window, wxPoint p, int r, int g, int b) {
    wxImage shot;
    for (int attempt = 0; attempt < 40; ++attempt) {
        shot = CaptureClientArea(window);
        // The pixel reads below need a valid image and a point inside it.
        if (!shot.IsOk() || p.x < 0 || p.y < 0 || p.x >= shot.GetWidth() || p.y >= shot.GetHeight()) return shot;
        if (std::abs(shot.GetRed(p.x, p.y) - r) <= 8 && std::abs(shot.GetGreen(p.x, p.y) - g) <= 8 &&
            std::abs(shot.GetBlue(p.x, p.y) - b) <= 8)
            return shot;
    }
    return shot;
}
