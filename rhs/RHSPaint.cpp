// Drawing over the preview: diagnostics, the rubber band, the selected hot
// spots with their related elements, and the segment anchors. Everything is
// drawn in copy mode (GTK 3 has no bitwise invert or exclusive-or).
#include "RHSImpl.h"

#include "trace/TraceLog.h"
#include "images/ZORPImages.h"

#include <wx/dc.h>

#include <cmath>

namespace {

// A 16 x 16 anchor; '#' is drawn, '.' is transparent.
const char* const AnchorShape[16] = {
    ".......##.......", "......#..#......", "......#..#......", ".......##.......",
    "....########....", ".......##.......", ".......##.......", ".......##.......",
    ".......##.......", ".......##.......", ".#.....##.....#.", ".##....##....##.",
    "..##...##...##..", "...##..##..##...", "....########....", "......####......",
};

// Both images come from one shape. The mask is white where the anchor is drawn and black
// elsewhere; the picture is dark blue on white, and its white doesn't show because the mask hides
// those pixels.
wxImage AnchorImage(bool mask) {
    wxImage image(16, 16);
    for (int y = 0; y < 16; ++y) {
        for (int x = 0; x < 16; ++x) {
            const bool on = AnchorShape[y][x] == '#';
            if (mask) {
                const unsigned char v = on ? 255 : 0;
                image.SetRGB(x, y, v, v, v);
            } else if (on) {
                image.SetRGB(x, y, 0, 0, 160);
            } else {
                image.SetRGB(x, y, 255, 255, 255);
            }
        }
    }
    return image;
}

// The static object's constructor registers both makers while the program's statics are set up, so
// HandlePaintEvent can ask for the bitmaps by name.
struct AnchorImages {
    AnchorImages() {
        ZORPRegisterImage("anchor", [] { return AnchorImage(false); });
        ZORPRegisterImage("anchorm", [] { return AnchorImage(true); });
    }
} s_anchorImages;

}  // namespace

void RHSImpl::HandlePaintEvent(wxDC* dc) {
    MethodTrace mt(m_trace, TRACE_PAINT_EVENT, "RHSImpl::HandlePaintEvent()");
    if (!dc) return;
    dc->SetLogicalFunction(wxCOPY);
    if (m_diagnostics) {
        const wxPen pens[4] = {*wxRED_PEN, *wxGREEN_PEN, *wxCYAN_PEN, *wxGREY_PEN};
        dc->SetBrush(*wxTRANSPARENT_BRUSH);
        for (size_t i = 0; i < m_hotSpots.size(); ++i) {
            const zorprhs::RealRect& b = m_hotSpots[i]->m_box;
            // The list is sorted by area, so the four smallest hot spots get the four pens in turn
            // and the others are red.
            dc->SetPen(i < 4 ? pens[i] : *wxRED_PEN);
            dc->DrawRectangle(zorprhs::ClampToInt(b.x), zorprhs::ClampToInt(b.y), zorprhs::ClampToInt(b.width),
                              zorprhs::ClampToInt(b.height));
        }
    }
    if (m_rubberBand) {
        dc->SetBrush(*wxTRANSPARENT_BRUSH);
        // White below, black dashes on top: the band stays visible on light and dark pages.
        dc->SetPen(*wxWHITE_PEN);
        dc->DrawRectangle(m_bandX, m_bandY, m_bandWidth, m_bandHeight);
        dc->SetPen(wxPen(*wxBLACK, 1, wxPENSTYLE_SHORT_DASH));
        dc->DrawRectangle(m_bandX, m_bandY, m_bandWidth, m_bandHeight);
    }
    // Needed before the loop: m_primary is handed to Draw only when at least two hot spots are
    // selected.
    const int selected = SelectedCount();
    const wxPen dashed(*wxBLACK, 1, wxPENSTYLE_SHORT_DASH);
    PageElementList related;
    for (HotSpot* h : m_hotSpots) {
        if (!h->IsSelected()) continue;
        if (m_moving) {
            h->Draw(*dc, dashed, true, false, nullptr);
        } else if (m_resizing) {
            h->Draw(*dc, *wxBLACK_PEN, false, true, nullptr);
        } else {
            h->Draw(*dc, *wxBLACK_PEN, false, false, selected >= 2 ? m_primary : nullptr);
        }
        if (PageElement* owner = h->GetOwner()) {
            owner->CollectRelated(related);
            // Related elements are drawn whether or not they are selected themselves; cyan sets
            // them apart from the black of the selection.
            for (PageElement* r : related) r->m_hotSpot.Draw(*dc, *wxCYAN_PEN, m_moving, false, nullptr);
        }
    }
    if (!m_showAnchors && !m_diagnostics) return;
    wxBitmap anchor;
    for (HotSpot* h : m_hotSpots) {
        PageElement* e = h->GetOwner();
        // Diagnostics mark each listed segment call; with m_showAnchors alone, m_pointMarker must
        // be set too.
        if (!e || !e->m_isSegmentCall || (!m_diagnostics && !e->m_pointMarker)) continue;
        // The bitmap is fetched at the first anchor and reused for the rest of this paint. If
        // either image is not available, no anchor is drawn. The bitmap takes ownership of the new
        // wxMask, so it isn't deleted here.
        if (!anchor.IsOk()) {
            anchor = ZORPGetBitmap("anchor");
            const wxBitmap mask = ZORPGetBitmap("anchorm");
            if (!anchor.IsOk() || !mask.IsOk()) return;
            // Black pixels of "anchorm" are transparent.
            anchor.SetMask(new wxMask(mask, *wxBLACK));
        }
        dc->DrawBitmap(anchor, zorprhs::ClampToInt(h->m_box.x), zorprhs::ClampToInt(h->m_box.y), true);
    }
    dc->SetLogicalFunction(wxCOPY);
}
