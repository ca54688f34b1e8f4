/*
 * Keeps the clickable shape of an element on the canvas and turns mouse points into moves and
 * resizes of it. Edits go to the working box while the reference box keeps the starting shape, so
 * comparing the two tells a resize from a plain move. A resize first stores a handle, which fixes
 * an anchor corner, and then rebuilds the working box from that anchor for each mouse point.
 * Rotation adds turned corners beside the box: hit tests and outlines then follow the corners,
 * while handles and sheet mapping keep to the upright box.
 */
#include "HotSpot.h"

#include "PageElement.h"

#include <wx/dc.h>

#include <algorithm>
#include <cmath>

using zorprhs::ClampToInt;
using zorprhs::RealRect;

namespace {

constexpr double HandleTolerance = 1.5;
// HandleAt and DrawHandles share this limit, so both switch middle handles on at the same size. At
// width 13 from x 0 the squares cover -2 to 2, 4 to 8 and 11 to 15 and do not touch.
constexpr double MiddleHandleMinimum = 13.0;

// Corners of a box: top-left, top-right, bottom-right, bottom-left.
void Corners(const RealRect& r, wxRealPoint out[4]) {
    out[0] = wxRealPoint(r.x, r.y);
    out[1] = wxRealPoint(r.x + r.width, r.y);
    out[2] = wxRealPoint(r.x + r.width, r.y + r.height);
    out[3] = wxRealPoint(r.x, r.y + r.height);
}

// Takes the corners in any order, so the size never comes out negative, even when a negative scale
// has mirrored them.
RealRect Bounds(const wxRealPoint p[4]) {
    double l = p[0].x, r = p[0].x, t = p[0].y, b = p[0].y;
    for (int i = 1; i < 4; ++i) {
        l = std::min(l, p[i].x);
        r = std::max(r, p[i].x);
        t = std::min(t, p[i].y);
        b = std::max(b, p[i].y);
    }
    return RealRect(l, t, r - l, b - t);
}

bool Near(double px, double py, double hx, double hy) {
    return std::fabs(px - hx) <= HandleTolerance && std::fabs(py - hy) <= HandleTolerance;
}

// Draws in copy mode; a black pen gets a white stroke underneath, so that
// the line shows on dark and light pages alike (no invert on GTK 3).
template <typename Shape>
void Stroke(wxDC& dc, const wxPen& pen, Shape shape) {
    if (pen.IsOk() && pen.GetColour() == *wxBLACK) {
        // The white pen is solid even when the black one is dashed, so the gaps between dashes
        // show white. The shape runs twice for a black pen and must do nothing but draw.
        dc.SetPen(wxPen(*wxWHITE, pen.GetWidth()));
        shape();
    }
    dc.SetPen(pen);
    shape();
}

}  // namespace

// Follows a ray towards larger x and flips the answer at each edge crossed. In a square from 0 to
// 10, (5, 5) crosses only the right edge and is inside; x = 0 still counts as inside, x = 10 does
// not.
bool PointInPolygon(int count, const int xs[], const int ys[], int x, int y) {
    bool inside = false;
    for (int i = 0, j = count - 1; i < count; j = i++) {
        // An edge includes its smaller y but not its larger one, so a side running on through a
        // vertex flips once. Horizontal edges never match, which keeps the divisor below from
        // being zero.
        if ((ys[i] <= y && y < ys[j]) || (ys[j] <= y && y < ys[i])) {
            // Wide integers: differences of clamped coordinates and their product
            // exceed int and long long.
            const __int128 num = static_cast<__int128>(static_cast<long long>(xs[j]) - xs[i]) *
                                 (static_cast<long long>(y) - ys[i]);
            const __int128 cross = num / (static_cast<long long>(ys[j]) - ys[i]) + xs[i];
            if (x < cross) inside = !inside;
        }
    }
    return inside;
}

HotSpot::HotSpot(double x, double y, double width, double height) {
    SetAllBoxes(RealRect(x, y, width, height));
}

// The tolerance widens a plain box on all sides, limits included. A polygon ignores it, so
// Contains gets no slack on a turned hot spot.
bool HotSpot::HitTest(double px, double py, double t) const {
    if (!m_isPolygon) {
        return m_box.x - t <= px && px <= m_box.x + m_box.width + t && m_box.y - t <= py &&
               py <= m_box.y + m_box.height + t;
    }
    int xs[4], ys[4];
    for (int i = 0; i < 4; ++i) {
        xs[i] = ClampToInt(m_points[i].x);
        ys[i] = ClampToInt(m_points[i].y);
    }
    return PointInPolygon(4, xs, ys, ClampToInt(px), ClampToInt(py));
}

// Codes run counter-clockwise on screen from 0 at the middle of the right edge: 2 is top, 4 left,
// 6 bottom, with the corners on the odd numbers. The upright box is used even for a polygon.
int HotSpot::HandleAt(double px, double py) const {
    const double x = m_box.x, y = m_box.y, x2 = x + m_box.width, y2 = y + m_box.height;
    const double cx = x + m_box.width / 2, cy = y + m_box.height / 2;
    if (Near(px, py, x, y)) return 3;
    if (Near(px, py, x2, y)) return 1;
    if (Near(px, py, x, y2)) return 5;
    if (Near(px, py, x2, y2)) return 7;
    if (m_box.width >= MiddleHandleMinimum) {
        if (Near(px, py, cx, y)) return 2;
        if (Near(px, py, cx, y2)) return 6;
    }
    if (m_box.height >= MiddleHandleMinimum) {
        if (Near(px, py, x, cy)) return 4;
        if (Near(px, py, x2, cy)) return 0;
    }
    return HANDLE_NONE;
}

// Must run before ResizeByHandle, with the reference box up to date. The anchor is the corner
// opposite a corner handle, or one end of the edge opposite an edge handle.
void HotSpot::SetActiveHandle(int handle) {
    m_activeHandle = handle;
    const double x0 = m_ref.x, y0 = m_ref.y, x2 = x0 + m_ref.width, y2 = y0 + m_ref.height;
    switch (handle) {
    case 1:
    case 2: m_anchor = wxRealPoint(x0, y2); break;
    case 3: m_anchor = wxRealPoint(x2, y2); break;
    case 4:
    case 5: m_anchor = wxRealPoint(x2, y0); break;
    default: m_anchor = wxRealPoint(x0, y0); break;
    }
}

// With reference box (10, 10, 40, 20) and handle 4, the anchor is (50, 10). A drag to x = 30 gives
// x 30, width 20; a drag to x = 60 flips to x 50, width 10. The height stays 20 in both cases.
void HotSpot::ResizeByHandle(double px, double py) {
    const double ax = m_anchor.x, ay = m_anchor.y;
    double mx = px, my = py;
    // Edge handles change one axis only, so the other coordinate is rebuilt from the reference
    // size.
    if (m_activeHandle == 0 || m_activeHandle == 4) my = ay + m_ref.height;
    if (m_activeHandle == 2 || m_activeHandle == 6) mx = ax + m_ref.width;
    const RealRect result(std::min(ax, mx), std::min(ay, my), std::fabs(ax - mx), std::fabs(ay - my));
    m_resizeOrigin = result.GetPosition();
    m_third.width = result.width;
    m_third.height = result.height;
    m_box = result;
}

// The reference box stays behind, which lets WriteBackMove measure the distance moved. The loop
// shifts the pivot along with the corners.
void HotSpot::MoveBy(double dx, double dy) {
    m_box.x += dx;
    m_box.y += dy;
    for (wxRealPoint& p : m_points) {
        p.x += dx;
        p.y += dy;
    }
}

// A refused call leaves the old state, so a request to deselect is ignored too.
void HotSpot::Select(bool selected) {
    if (m_owner && m_owner->GetSourceElement()) m_selected = selected;
}

void HotSpot::SetResizable(bool resizable) {
    m_resizable = resizable && !(m_owner && m_owner->IsAnchored());
}

int HotSpot::GetPageIndex() const {
    return m_owner && m_owner->m_pageInfo ? m_owner->m_pageInfo->m_index : 0;
}

bool HotSpot::IsChartOrGlyph() const {
    if (!m_owner) return false;
    const wxString& d = m_owner->m_description;
    for (const char* s : {": pie", ": crv", ": bar", ": rdr", ": par", "SHGL"}) {
        if (d.Find(s) != wxNOT_FOUND) return true;
    }
    return false;
}

// Exact comparison works because SaveReferenceBox copies the values and MoveBy leaves sizes alone.
bool HotSpot::SizeChanged() const {
    return m_ref.width != m_box.width || m_ref.height != m_box.height;
}

bool HotSpot::Contains(const HotSpot& other) const {
    return HitTest(other.m_box.x, other.m_box.y, 2) &&
           HitTest(other.m_box.x + other.m_box.width, other.m_box.y + other.m_box.height, 2);
}

void HotSpot::Rotate(int code, double angle) {
    if (angle == 0) return;
    const double a = std::fabs(angle);
    // A half or full turn about the centre maps the box onto itself, so no polygon is needed.
    if (code == PIVOT_CENTRE && (a == 180 || a == 360)) return;
    const double x = m_box.x, y = m_box.y, w = m_box.width, h = m_box.height;
    m_isPolygon = true;
    if (code == PIVOT_CENTRE && (a == 90 || a == 270)) {
        // A quarter turn swaps the sides about the same centre without rounding from sine and
        // cosine: (0, 0, 40, 20) becomes (10, -10, 20, 40). The pivot slot is not written here.
        Corners(RealRect(x + w / 2 - h / 2, y + h / 2 - w / 2, h, w), m_points);
        return;
    }
    Corners(m_box, m_points);
    double px = x, py = y;
    // The units digit picks left, right or centre (0, 1, 2), the tens digit top, bottom or middle.
    // Other codes turn about the top-left corner.
    switch (code) {
    case 1: px = x + w; break;
    case 2: px = x + w / 2; break;
    case 10: py = y + h; break;
    case 11: px = x + w; py = y + h; break;
    case 12: px = x + w / 2; py = y + h; break;
    case 20: py = y + h / 2; break;
    case 21: px = x + w; py = y + h / 2; break;
    case 22: px = x + w / 2; py = y + h / 2; break;
    default: break;
    }
    m_points[4] = wxRealPoint(px, py);
    const double r = zorprhs::DegToRad(angle);
    const double c = std::cos(r), s = std::sin(r);
    for (wxRealPoint& q : m_points) {
        const double dx = q.x - px, dy = q.y - py;
        // With y growing downward, these signs turn a positive angle counter-clockwise on screen.
        // The pivot is in the loop too and maps to itself.
        q = wxRealPoint(px + dx * c + dy * s, py - dx * s + dy * c);
    }
}

// Works with y upward from the page bottom: scale, rotate, shift, turn the sheet, then flip back.
// With height 800 and scale 0.5 alone, a box at y 100, height 200, lands at y 450, height 100.
void HotSpot::MapToSheet(int sheetTurned, double pageHeight, double zoom, double xOffset, double yOffset,
                         double rotation, double xScale, double yScale) {
    using zorprhs::VDtoLD;
    const double hp = static_cast<double>(VDtoLD(pageHeight, zorprhs::ZORP_UNIT_POINT, zoom));
    const double ox = static_cast<double>(VDtoLD(xOffset, zorprhs::ZORP_UNIT_POINT, zoom));
    const double oy = static_cast<double>(VDtoLD(yOffset, zorprhs::ZORP_UNIT_POINT, zoom));
    const double r = zorprhs::DegToRad(rotation);
    const double c = std::cos(r), s = std::sin(r);
    wxRealPoint p[4];
    Corners(m_box, p);
    for (wxRealPoint& q : p) {
        double X = q.x * xScale, Y = (hp - q.y) * yScale;
        const double rx = X * c - Y * s, ry = X * s + Y * c;
        X = rx + ox;
        Y = ry + oy;
        if (sheetTurned == 1) {
            const double t = X;
            X = Y;
            Y = hp - t;
        }
        q = wxRealPoint(X, hp - Y);
    }
    // The result is upright again, so any rotation that is not a quarter turn enlarges the box,
    // and MapFromSheet does not restore the old size.
    m_box = Bounds(p);
}

// Undoes the steps of MapToSheet in reverse order; changing the order in one method requires the
// same change in the other.
void HotSpot::MapFromSheet(int sheetTurned, double pageHeight, double zoom, double xOffset, double yOffset,
                           double rotation, double xScale, double yScale) {
    using zorprhs::VDtoLD;
    const double hp = static_cast<double>(VDtoLD(pageHeight, zorprhs::ZORP_UNIT_POINT, zoom));
    const double ox = static_cast<double>(VDtoLD(xOffset, zorprhs::ZORP_UNIT_POINT, zoom));
    const double oy = static_cast<double>(VDtoLD(yOffset, zorprhs::ZORP_UNIT_POINT, zoom));
    const double r = -zorprhs::DegToRad(rotation);
    const double c = std::cos(r), s = std::sin(r);
    wxRealPoint p[4];
    Corners(m_box, p);
    for (wxRealPoint& q : p) {
        double X = q.x, Y = hp - q.y;
        if (sheetTurned == 1) {
            const double t = Y;
            Y = X;
            X = hp - t;
        }
        X -= ox;
        Y -= oy;
        const double rx = X * c - Y * s, ry = X * s + Y * c;
        // A scale of 0 (a damaged record) cannot be undone; leave the axis.
        X = xScale != 0 ? rx / xScale : rx;
        Y = yScale != 0 ? ry / yScale : ry;
        q = wxRealPoint(X, hp - Y);
    }
    m_box = Bounds(p);
}

// The handle frame takes precedence over the polygon, and a move falls back to a plain outline.
// The caller's pen is put back at the end, but the brush stays transparent.
void HotSpot::Draw(wxDC& dc, const wxPen& pen, bool moving, bool resizing, const HotSpot* outline) const {
    const wxPen given = dc.GetPen();
    wxPen use = pen;
    dc.SetBrush(*wxTRANSPARENT_BRUSH);
    dc.SetLogicalFunction(wxCOPY);
    if (m_owner && m_owner->m_linkFrame) use = *wxRED_PEN;
    if (m_resizable && m_handlesShown && !moving) {
        if (m_owner && m_owner->m_isLinkFrame) use = *wxGREEN_PEN;
        // During a resize the handles stay on the starting box while the dashed rectangle shows
        // the new size.
        const RealRect& r = resizing ? m_ref : m_box;
        Stroke(dc, use, [&] { DrawHandles(dc, r.x, r.y, r.width, r.height, 3, 2); });
        if (resizing) {
            Stroke(dc, wxPen(*wxBLACK, 1, wxPENSTYLE_SHORT_DASH), [&] {
                dc.DrawRectangle(ClampToInt(m_resizeOrigin.x), ClampToInt(m_resizeOrigin.y),
                                 ClampToInt(m_third.width), ClampToInt(m_third.height));
            });
        }
    } else if (m_isPolygon) {
        // The push goes by corner index, in the directions that widen an upright box by two pixels
        // per side.
        static const int push[4][2] = {{-2, -2}, {2, -2}, {2, 2}, {-2, 2}};
        wxPoint pts[4];
        for (int i = 0; i < 4; ++i) {
            pts[i] = wxPoint(ClampToInt(std::trunc(m_points[i].x) + push[i][0]),
                             ClampToInt(std::trunc(m_points[i].y) + push[i][1]));
        }
        Stroke(dc, use, [&] {
            dc.DrawPolygon(4, pts);
            dc.DrawLine(pts[3], pts[0]);
        });
    } else {
        Stroke(dc, use, [&] {
            dc.DrawRectangle(ClampToInt(m_box.x - 2), ClampToInt(m_box.y - 2), ClampToInt(m_box.width + 4),
                             ClampToInt(m_box.height + 4));
        });
        if (outline == this) {
            Stroke(dc, wxPen(*wxBLACK, 1, wxPENSTYLE_SHORT_DASH), [&] {
                dc.DrawRectangle(ClampToInt(m_box.x - 3), ClampToInt(m_box.y - 3), ClampToInt(m_box.width + 6),
                                 ClampToInt(m_box.height + 6));
            });
        }
    }
    dc.SetPen(given);
    dc.SetLogicalFunction(wxCOPY);
}

void HotSpot::DrawHandles(wxDC& dc, double xd, double yd, double wd, double hd, int g, int o) {
    // Truncated coordinates, kept in doubles so that no sum overflows.
    const double x = std::trunc(xd), y = std::trunc(yd), w = std::trunc(wd), h = std::trunc(hd);
    // Truncating the full sum keeps this within one pixel of the centre HandleAt uses.
    const double cx = std::trunc(xd + wd / 2), cy = std::trunc(yd + hd / 2);
    const bool midX = wd >= MiddleHandleMinimum, midY = hd >= MiddleHandleMinimum;
    auto square = [&](double hx, double hy) { dc.DrawRectangle(ClampToInt(hx - 2), ClampToInt(hy - 2), 5, 5); };
    auto line = [&](double x1, double y1, double x2, double y2) {
        dc.DrawLine(ClampToInt(x1), ClampToInt(y1), ClampToInt(x2), ClampToInt(y2));
    };
    square(x, y);
    square(x + w, y);
    square(x, y + h);
    square(x + w, y + h);
    if (midX) {
        square(cx, y);
        square(cx, y + h);
    }
    if (midY) {
        square(x, cy);
        square(x + w, cy);
    }
    for (double edgeY : {y - o, y + h + o}) {
        if (midX) {
            // DrawLine leaves out its end point, hence the + 1. For x 0, width 40 and gap 3 the
            // pieces cover 3 to 17 and 23 to 37, clear of the squares.
            line(x + g, edgeY, cx - g + 1, edgeY);
            line(cx + g, edgeY, x + w - g + 1, edgeY);
        } else {
            line(x + g, edgeY, x + w - g + 1, edgeY);
        }
    }
    for (double edgeX : {x - o, x + w + o}) {
        if (midY) {
            line(edgeX, y + g, edgeX, cy - g + 1);
            line(edgeX, cy + g, edgeX, y + h - g + 1);
        } else {
            line(edgeX, y + g, edgeX, y + h - g + 1);
        }
    }
}
