/*
 * Draws the preview's toolbar pictures, spinner and combo buttons and cursors pixel by pixel, and
 * registers a drawing function for each under a name. The functions paint on a Canvas, a clipping
 * painter over a wxImage filled with the registry's background colour, and return the image. A
 * static object starts the registration at load time, and RegisterViewImages lets other code make
 * sure of it before asking for a picture; the work is done once. LoadViewCursor fetches a cursor
 * picture by name and sets its hot spot again before it builds the wxCursor.
 */
#include "ViewImages.h"

#include "images/ZORPImages.h"

#include <wx/image.h>

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <mutex>

namespace {

struct Rgb {
    unsigned char r, g, b;
};
// CursorImage turns this colour transparent, so a cursor drawing must not use it for a part that
// has to show.
const Rgb kBack = {ZORPImageBackground[0], ZORPImageBackground[1], ZORPImageBackground[2]};
const Rgb kBlack = {0, 0, 0};
const Rgb kWhite = {255, 255, 255};
const Rgb kDark = {0, 0, 128};
const Rgb kGrey = {128, 128, 128};

// A small painter over a wxImage of the background colour.
class Canvas {
public:
    // The image memory is not cleared on creation, so this fill has to cover every pixel.
    Canvas(int w, int h, Rgb back = kBack) : m_image(w, h, false) { Fill(0, 0, w, h, back); }
    void Put(int x, int y, Rgb c) {
        // Points outside the image are dropped, so a shape may run over the edge without a check
        // of its own.
        if (x >= 0 && y >= 0 && x < m_image.GetWidth() && y < m_image.GetHeight()) m_image.SetRGB(x, y, c.r, c.g, c.b);
    }
    void Fill(int x, int y, int w, int h, Rgb c) {
        for (int j = y; j < y + h; ++j)
            for (int i = x; i < x + w; ++i) Put(i, j, c);
    }
    void Frame(int x, int y, int w, int h, Rgb c) {
        Fill(x, y, w, 1, c);
        Fill(x, y + h - 1, w, 1, c);
        Fill(x, y, 1, h, c);
        Fill(x + w - 1, y, 1, h, c);
    }
    void Line(int x0, int y0, int x1, int y1, Rgb c) {
        // Bresenham's line for any direction, both ends included. The error is doubled once per
        // step, before either axis moves, so one step can move both: from (10, 10) to (15, 15) dx
        // is 5, dy is -5 and err returns to 0 after each diagonal step.
        int dx = std::abs(x1 - x0), dy = -std::abs(y1 - y0);
        int sx = x0 < x1 ? 1 : -1, sy = y0 < y1 ? 1 : -1, err = dx + dy;
        for (;;) {
            Put(x0, y0, c);
            if (x0 == x1 && y0 == y1) break;
            int e2 = 2 * err;
            if (e2 >= dy) err += dy, x0 += sx;
            if (e2 <= dx) err += dx, y0 += sy;
        }
    }
    // Filled triangle pointing left (dir -1) or right (dir 1), tip at (x, cy).
    void Arrow(int x, int cy, int size, int dir, Rgb c) {
        // dir is the side towards which the arrow widens from its tip. With size 6 and dir 1 the
        // columns to the right are 1, 3, 5, 7, 9 and 11 pixels tall, so the arrow points left.
        for (int i = 0; i < size; ++i) Fill(x + dir * i, cy - i, 1, 2 * i + 1, c);
    }
    void Ring(double cx, double cy, double r, Rgb c, bool filled = false, Rgb inside = kWhite) {
        for (int y = 0; y < m_image.GetHeight(); ++y)
            for (int x = 0; x < m_image.GetWidth(); ++x) {
                // Each pixel is judged by its distance from the centre. With a radius of 5, those
                // between 4.4 and 5.6 form the outline and, when filled, the nearer ones take the
                // inside colour; the rest keep what was there.
                double d = std::hypot(x - cx, y - cy);
                if (std::fabs(d - r) < 0.6) Put(x, y, c);
                else if (filled && d < r - 0.6) Put(x, y, inside);
            }
    }
    wxImage& Image() { return m_image; }

private:
    wxImage m_image;
};

// A page outline, w x h, at (x, y), with a folded corner.
void Page(Canvas& c, int x, int y, int w, int h) {
    c.Fill(x, y, w, h, kWhite);
    c.Frame(x, y, w, h, kBlack);
    // The fold is a diagonal over the top right corner: a page at (3, 1) that is 11 wide gets it
    // from (10, 1) to (13, 4).
    c.Line(x + w - 4, y, x + w - 1, y + 3, kBlack);
}

wxImage Hand(int size) {
    Canvas c(size, size);
    // Centres a drawing of 15 pixels: a size of 17 leaves a margin of 1.
    const int o = (size - 15) / 2;
    // Fingers, palm and thumb of an open hand.
    for (int f = 0; f < 4; ++f) {
        c.Fill(o + 4 + 2 * f, o + 2 + (f == 0 || f == 3 ? 1 : 0), 2, 7, kWhite);
        c.Frame(o + 4 + 2 * f, o + 2 + (f == 0 || f == 3 ? 1 : 0), 2, 7, kBlack);
    }
    // The palm comes after the fingers because its fill has to cover the ends of the two outer
    // ones, which reach one row past its top edge.
    c.Fill(o + 4, o + 8, 8, 6, kWhite);
    c.Frame(o + 4, o + 8, 8, 6, kBlack);
    c.Line(o + 1, o + 7, o + 4, o + 10, kBlack);
    c.Line(o + 2, o + 7, o + 4, o + 9, kBlack);
    return c.Image();
}

wxImage Magnifier(int size, bool plus) {
    // The size sets only the canvas. The lens and handle have fixed coordinates up to 15, so below
    // 16 pixels the handle would be cut.
    Canvas c(size, size);
    c.Ring(6.5, 6.5, 5, kBlack, true);
    c.Line(10, 10, 15, 15, kBlack);
    c.Line(11, 10, 15, 14, kBlack);
    if (plus) {
        c.Fill(4, 6, 6, 1, kBlack);
        c.Fill(6, 4, 1, 6, kBlack);
    }
    return c.Image();
}

// Navigation: a bar and an arrow, or a plain arrow.
wxImage Navigation(int size, int dir, bool bar, Rgb colour) {
    Canvas c(size, size);
    // The two directions mirror each other. At size 17 the left bar takes columns 3 and 4 and its
    // arrow 6 to 11; the right bar takes 12 and 13 and its arrow 10 down to 5, which leaves one
    // empty column before the bar.
    const int cy = size / 2;
    if (dir < 0) {
        if (bar) c.Fill(3, cy - 5, 2, 11, colour);
        c.Arrow(bar ? 6 : 5, cy, 6, 1, colour);
    } else {
        if (bar) c.Fill(size - 5, cy - 5, 2, 11, colour);
        c.Arrow(bar ? size - 7 : size - 6, cy, 6, -1, colour);
    }
    return c.Image();
}

wxImage Fit(int kind) {
    Canvas c(17, 17);
    switch (kind) {
    case 0:  // actual size: a page with "1:1" marks
        Page(c, 3, 1, 11, 15);
        c.Fill(5, 6, 1, 5, kBlack);
        c.Fill(8, 7, 1, 1, kBlack);
        c.Fill(8, 9, 1, 1, kBlack);
        c.Fill(11, 6, 1, 5, kBlack);
        break;
    case 1:  // fit in window: a page inside a frame
        c.Frame(1, 1, 15, 15, kDark);
        Page(c, 4, 3, 9, 11);
        break;
    default:  // fit width: arrows to both sides
        Page(c, 4, 1, 9, 15);
        c.Arrow(1, 8, 3, 1, kDark);
        c.Arrow(15, 8, 3, -1, kDark);
        break;
    }
    return c.Image();
}

wxImage FullScreenEnd() {
    Canvas c(17, 17);
    c.Frame(1, 2, 15, 13, kBlack);
    c.Fill(2, 3, 13, 2, kDark);
    c.Line(5, 7, 11, 13, kBlack);
    c.Line(11, 7, 5, 13, kBlack);
    return c.Image();
}

// Spinner buttons: 16 x 16, in the plain, disabled and pressed states.
wxImage Spin(int dir, bool bar, int state) {
    Canvas c(16, 16);
    // State 0 is plain, 1 disabled and 2 pressed, in the order of the name endings in RegisterAll.
    Rgb ink = state == 1 ? kGrey : kBlack;
    c.Frame(0, 0, 16, 16, state == 2 ? kBlack : kGrey);
    if (state == 2) c.Frame(1, 1, 14, 14, kGrey);
    // At the plain offset of 1 the 14-pixel picture exactly fills the inside of the 16-pixel
    // frame; the pressed state moves it one pixel down and right.
    wxImage arrow = Navigation(14, dir, bar, ink);
    c.Image().Paste(arrow, state == 2 ? 2 : 1, state == 2 ? 2 : 1);
    return c.Image();
}

// Drop-down arrow of the combos: 15 x 16.
wxImage ComboArrow(int state) {
    Canvas c(15, 16);
    Rgb ink = state == 1 ? kGrey : kBlack;
    c.Frame(0, 0, 15, 16, state == 2 ? kBlack : kGrey);
    int shift = state == 2 ? 1 : 0;
    // Rows of 7, 5, 3 and 1 pixels, each starting one further right, make a triangle that points
    // down.
    for (int i = 0; i < 4; ++i) c.Fill(4 + i + shift, 6 + i + shift, 7 - 2 * i, 1, ink);
    return c.Image();
}

wxImage Separator() {
    Canvas c(5, 16);
    c.Fill(2, 1, 1, 14, kGrey);
    c.Fill(3, 1, 1, 14, kWhite);
    return c.Image();
}

// Cursors: 32 x 32, black on white with everything else transparent.
wxImage CursorImage(const wxImage& picture, int hotX, int hotY) {
    wxImage image(32, 32, false);
    image.SetRGB(wxRect(0, 0, 32, 32), kBack.r, kBack.g, kBack.b);
    // The picture goes in the top left corner, so the hot spot has the same coordinates in the
    // picture and in the cursor.
    image.Paste(picture, 0, 0);
    image.SetMaskColour(kBack.r, kBack.g, kBack.b);
    image.SetOption(wxIMAGE_OPTION_CUR_HOTSPOT_X, hotX);
    image.SetOption(wxIMAGE_OPTION_CUR_HOTSPOT_Y, hotY);
    return image;
}

wxImage ZoomCursor(bool enabled) {
    Canvas c(20, 20);
    c.Ring(10, 9, 6, kBlack, true);
    c.Line(14, 13, 19, 18, kBlack);
    c.Line(15, 13, 19, 17, kBlack);
    if (enabled) {
        c.Fill(7, 9, 7, 1, kBlack);
        c.Fill(10, 6, 1, 7, kBlack);
    }
    return CursorImage(c.Image(), 10, 9);
}

wxImage HandCursor(bool closed) {
    Canvas c(18, 18);
    if (closed) {
        c.Fill(2, 5, 12, 9, kWhite);
        c.Frame(2, 5, 12, 9, kBlack);
        for (int f = 1; f < 4; ++f) c.Fill(2 + 3 * f, 5, 1, 3, kBlack);
    } else {
        wxImage hand = Hand(17);
        c.Image().Paste(hand, 0, 0);
    }
    // Both hands share one hot spot, so the pointer does not jump when one replaces the other.
    return CursorImage(c.Image(), 5, 4);
}

void RegisterAll() {
    ZORPRegisterImage("cmd_hand", [] { return Hand(17); });
    ZORPRegisterImage("cmd_zoom", [] { return Magnifier(17, true); });
    ZORPRegisterImage("cmd_first", [] { return Navigation(17, -1, true, kDark); });
    ZORPRegisterImage("cmd_previous", [] { return Navigation(17, -1, false, kDark); });
    ZORPRegisterImage("cmd_next", [] { return Navigation(17, 1, false, kDark); });
    ZORPRegisterImage("cmd_last", [] { return Navigation(17, 1, true, kDark); });
    ZORPRegisterImage("cmd_portrait", [] {
        Canvas c(17, 17);
        Page(c, 3, 1, 11, 15);
        return c.Image();
    });
    ZORPRegisterImage("cmd_landscape", [] {
        Canvas c(17, 17);
        Page(c, 1, 3, 15, 11);
        return c.Image();
    });
    ZORPRegisterImage("cmd_fit_actual", [] { return Fit(0); });
    ZORPRegisterImage("cmd_fit_window", [] { return Fit(1); });
    ZORPRegisterImage("cmd_fit_width", [] { return Fit(2); });
    ZORPRegisterImage("cmd_full_screen_end", [] { return FullScreenEnd(); });

    static const struct {
        const char* name;
        int dir;
        bool bar;
    } spins[] = {{"first", -1, true}, {"left", -1, false}, {"right", 1, false}, {"last", 1, true}};
    static const char* const states[] = {"", "_disabled", "_selected"};
    for (const auto& s : spins)
        for (int state = 0; state < 3; ++state) {
            // The function captures plain values, so it does not depend on the loop variables when
            // it is called.
            const int dir = s.dir;
            const bool bar = s.bar;
            ZORPRegisterImage(wxString::Format("cmd_spin_%s%s", s.name, states[state]),
                              [dir, bar, state] { return Spin(dir, bar, state); });
        }
    for (int state = 0; state < 3; ++state)
        ZORPRegisterImage(wxString("cmd_combo_popup") + states[state], [state] { return ComboArrow(state); });
    ZORPRegisterImage("cmd_separator", [] { return Separator(); });

    ZORPRegisterImage("cur_zoom_enabled", [] { return ZoomCursor(true); });
    ZORPRegisterImage("cur_zoom_disabled", [] { return ZoomCursor(false); });
    ZORPRegisterImage("cur_hand_open", [] { return HandCursor(false); });
    ZORPRegisterImage("cur_hand_closed", [] { return HandCursor(true); });
}

// Its constructor registers the images during static initialisation. It stands below kBack because
// static objects of one source file are initialised in the order of their definitions.
struct AtLoad {
    AtLoad() { RegisterViewImages(); }
} atLoad;

}  // namespace

void RegisterViewImages() {
    static std::once_flag once;
    // Callers on other threads wait here until the first registration has finished.
    std::call_once(once, RegisterAll);
}

wxCursor LoadViewCursor(const char* name) {
    RegisterViewImages();
    wxImage image = ZORPGetImage(name);
    // An unknown name gives an invalid cursor, which the caller can test with IsOk.
    if (!image.IsOk()) return wxCursor();
    // The registry hands out copies without the options; the hot spots are ours.
    const bool zoom = std::strncmp(name, "cur_zoom", 8) == 0;
    // These numbers must stay equal to those in ZoomCursor and HandCursor: (10, 9) is the centre
    // of the lens, (5, 4) the point of the hand.
    image.SetOption(wxIMAGE_OPTION_CUR_HOTSPOT_X, zoom ? 10 : 5);
    image.SetOption(wxIMAGE_OPTION_CUR_HOTSPOT_Y, zoom ? 9 : 4);
    return wxCursor(image);
}
