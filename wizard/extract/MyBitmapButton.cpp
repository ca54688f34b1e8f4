/*
 * Draws small button images and runs a button whose off state is its own flag, with the native
 * control left enabled so that it still gets the pointer events its tool tip needs. The
 * constructor prepares the etched image once; Enable then switches flag and image, and the input
 * handlers pass or swallow events by the flag. Entering saves the tip, a click blanks it and
 * leaving restores it, so these three handlers have to stay together.
 */
#include "MyBitmapButton.h"

#include <wx/dcmemory.h>
#include <wx/image.h>
#include <wx/settings.h>
#include <wx/tooltip.h>

namespace zorpwiz {

wxBitmap MakeEtchedBitmap(const wxBitmap& label, const wxColour& face, const wxColour& shadow,
                          const wxColour& highlight) {
    const wxImage in = label.ConvertToImage();
    const int w = in.GetWidth(), h = in.GetHeight();
    wxImage out(w, h);
    const auto isShape = [&in](int x, int y) {
        return in.GetRed(x, y) != in.GetRed(0, 0) || in.GetGreen(x, y) != in.GetGreen(0, 0) ||
               in.GetBlue(x, y) != in.GetBlue(0, 0);
    };
    for (int x = 0; x < w; ++x) {
        for (int y = 0; y < h; ++y) {
            // A lone shape pixel at (5,5) gives shadow there and highlight at (6,6). The limit of
            // 2 keeps shape pixels in row or column 0 from casting a highlight, and keeps the
            // reads inside the image.
            const wxColour& c = isShape(x, y) ? shadow : (x >= 2 && y >= 2 && isShape(x - 1, y - 1) ? highlight : face);
            out.SetRGB(x, y, c.Red(), c.Green(), c.Blue());
        }
    }
    return wxBitmap(out);
}

wxBitmap DrawArrowBitmap(ArrowKind kind) {
    wxBitmap bitmap(17, 17);
    wxMemoryDC dc(bitmap);
    dc.SetBackground(*wxWHITE_BRUSH);
    dc.Clear();
    dc.SetBrush(*wxBLACK_BRUSH);
    dc.SetPen(*wxBLACK_PEN);
    // One triangle pointing right at x, turned for the other directions.
    const auto triangle = [&dc, kind](int at) {
        // Mirroring about column 8 keeps the arrow centred: with at = 5 the tip at 11 becomes 16 -
        // 11 = 5 for Left, and Up also swaps the axes, giving (3,11), (8,5), (13,11).
        wxPoint p[3] = {wxPoint(at, 3), wxPoint(at + 6, 8), wxPoint(at, 13)};
        for (wxPoint& q : p) {
            switch (kind) {
                case ArrowKind::Left: case ArrowKind::LeftDouble: q.x = 16 - q.x; break;
                case ArrowKind::Up: q = wxPoint(q.y, 16 - q.x); break;
                case ArrowKind::Down: q = wxPoint(q.y, q.x); break;
                default: break;
            }
        }
        dc.DrawPolygon(3, p);
    };
    if (kind == ArrowKind::RightDouble || kind == ArrowKind::LeftDouble) {
        triangle(2);
        triangle(9);
    } else {
        triangle(5);
    }
    // The bitmap must leave the device context before it is used elsewhere.
    dc.SelectObject(wxNullBitmap);
    return bitmap;
}

MyBitmapButton::MyBitmapButton(wxWindow* parent, wxWindowID id, const wxBitmap& bitmap, const wxPoint& pos,
                               const wxSize& size, long style)
    : wxBitmapButton(parent, id, bitmap, pos, size, style), m_label(bitmap) {
    m_disabled = MakeEtchedBitmap(bitmap, wxSystemSettings::GetColour(wxSYS_COLOUR_BTNFACE),
                                  wxSystemSettings::GetColour(wxSYS_COLOUR_BTNSHADOW),
                                  wxSystemSettings::GetColour(wxSYS_COLOUR_BTNHIGHLIGHT));
    Bind(wxEVT_ENTER_WINDOW, &MyBitmapButton::OnEnter, this);
    Bind(wxEVT_LEAVE_WINDOW, &MyBitmapButton::OnLeave, this);
    Bind(wxEVT_BUTTON, &MyBitmapButton::OnClicked, this);
    for (wxEventType type : {wxEVT_LEFT_DOWN, wxEVT_LEFT_UP, wxEVT_LEFT_DCLICK, wxEVT_MIDDLE_DOWN, wxEVT_MIDDLE_UP,
                             wxEVT_MIDDLE_DCLICK, wxEVT_RIGHT_DOWN, wxEVT_RIGHT_UP, wxEVT_RIGHT_DCLICK, wxEVT_MOTION,
                             wxEVT_MOUSEWHEEL})
        Bind(type, &MyBitmapButton::SkipWhileEnabled, this);
    for (wxEventType type : {wxEVT_CHAR, wxEVT_KEY_DOWN, wxEVT_KEY_UP, wxEVT_CHAR_HOOK})
        Bind(type, &MyBitmapButton::SkipWhileEnabled, this);
    Bind(wxEVT_SET_FOCUS, &MyBitmapButton::SkipWhileEnabled, this);
}

// An event that is not skipped ends here, so the native button does not see it while the flag is
// off.
void MyBitmapButton::SkipWhileEnabled(wxEvent& event) { event.Skip(m_enabled); }

void MyBitmapButton::OnEnter(wxMouseEvent& event) {
    if (wxToolTip* tip = GetToolTip()) m_savedTip = tip->GetTip();
    event.Skip(m_enabled);
}

void MyBitmapButton::OnLeave(wxMouseEvent& event) {
    SetToolTip(m_savedTip);
    event.Skip(m_enabled);
}

void MyBitmapButton::OnClicked(wxCommandEvent& event) {
    // The tip does not come back while the pointer stays on the button.
    wxToolTip::Enable(false);
    // Enable acts on the whole program's tips, so it goes straight back on.
    wxToolTip::Enable(true);
    SetToolTip(wxString());
    event.Skip();
}

bool MyBitmapButton::AcceptsFocus() const { return IsShown() && m_enabled; }

bool MyBitmapButton::Enable(bool enable) {
    if (enable == m_enabled) return true;
    m_enabled = enable;
    if (!enable) {
        SetBitmapLabel(m_disabled);
        if (FindFocus() == this && GetParent()) {
            // The next sibling that takes the focus, going round once.
            const wxWindowList& siblings = GetParent()->GetChildren();
            const int count = int(siblings.GetCount());
            const int self = siblings.IndexOf(this);
            // With four children and this one at index 2 the order is 3, 0, 1; the button itself
            // is not tried. If none accepts, the focus stays here.
            for (int step = 1; step < count; ++step) {
                wxWindow* next = siblings[size_t((self + step) % count)];
                if (!next->AcceptsFocus()) continue;
                next->SetFocus();
                break;
            }
        }
    } else {
        SetBitmapLabel(m_label);
    }
    Refresh(true);
    return true;
}

}  // namespace zorpwiz
