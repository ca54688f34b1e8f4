/*
 * Converts points, distances and rectangles between canvas pixels and page units by way of points:
 * pixels are divided by the zoom, turned into the page's orientation, scaled to the unit and
 * shifted by the offset, and the way back undoes the shift first. The rectangle functions convert
 * one corner and two lengths through the point and distance functions, then move the corner to
 * suit the turn. Pixel results are rounded and clamped to int.
 */
#include "RHSUnits.h"

#include <climits>
#include <cmath>

namespace zorprhs {

namespace {

constexpr double OneOver72 = 0.013888888888888888;

// Page units per point, or 0 when the unit or zoom rules the conversion out.
double PageUnitsPerPoint(ZORP_UNIT unit, double zoom) {
    const double f = UnitTypeToUnitFactor(unit);
    // Written as a negation so that a NaN zoom is refused too. Callers test the result for 0
    // before they divide by it or by the zoom.
    if (f == 0.0 || !(zoom > 0.0)) return 0.0;
    return (72.0 / f) * OneOver72;
}

// Orientation 3 plus a rotation wraps to 0. Callers check ValidOrientation first: a negative sum
// stays negative under % and would land in their default branch.
int Quarter(ZORP_ORIENTATION orientation, ZORP_ROTATION rotation) {
    return (static_cast<int>(orientation) + (rotation != 0 ? 1 : 0)) % 4;
}

bool ValidOrientation(ZORP_ORIENTATION orientation) {
    return orientation >= 0 && orientation <= 3;
}

int LongToInt(long v) {
    if (v > INT_MAX) return INT_MAX;
    if (v < INT_MIN) return INT_MIN;
    return static_cast<int>(v);
}

}  // namespace

RealRect::RealRect(const wxRealPoint& p1, const wxRealPoint& p2)
    : x(p1.x), y(p1.y), width(p2.x - p1.x), height(p2.y - p1.y) {
    // The points (5, 1) and (2, 4) give width -3, which becomes width 3 with x moved from 5 to 2.
    if (width < 0) {
        width = -width;
        x -= width;
    }
    if (height < 0) {
        height = -height;
        y -= height;
    }
}

double UnitTypeToUnitFactor(ZORP_UNIT unit) {
    switch (static_cast<int>(unit)) {
    case ZORP_UNIT_DOT3: return 0.24;
    case ZORP_UNIT_PELS: return 0.3;
    case ZORP_UNIT_POINT: return 1.0;
    case ZORP_UNIT_CM: return 28.346456692913385;
    case ZORP_UNIT_MM: return 2.834645669291339;
    case ZORP_UNIT_INCH: return 72.0;
    default: return 0.0;
    }
}

long round(double v) {
    if (std::isnan(v)) return 0;
    // Outside this range the truncation to long would be undefined.
    constexpr double lo = static_cast<double>(LONG_MIN);
    constexpr double hi = 9.2233720368547748e18;  // largest double below 2^63
    if (v <= lo) return LONG_MIN;
    if (v >= hi) return LONG_MAX;
    const double t = std::trunc(v);
    long r = static_cast<long>(t);
    // For negative v the difference is never positive, so only positive values round up. No
    // overflow here: doubles large enough to come near LONG_MAX have no fraction.
    if (v - t >= 0.5) ++r;
    return r;
}

int ClampToInt(double v) {
    if (std::isnan(v)) return 0;
    if (v >= static_cast<double>(INT_MAX)) return INT_MAX;
    if (v <= static_cast<double>(INT_MIN)) return INT_MIN;
    return static_cast<int>(v);
}

double DegToRad(double degrees) {
    return (degrees * 3.141592654) * 0.005555555555555556;
}

wxRealPoint LPtoVP(const wxPoint& p, ZORP_UNIT unit, ZORP_ORIENTATION orientation,
                   ZORP_ORIGIN origin, ZORP_ROTATION rotation,
                   double W, double H, double Z, double DX, double DY) {
    const double k = PageUnitsPerPoint(unit, Z);
    if (k == 0.0) return wxRealPoint(0.0, 0.0);
    const double px = p.x / Z;
    const double py = p.y / Z;
    double X = 0.0, Y = 0.0;
    // An unknown orientation leaves X and Y at 0, so the result is the offset alone.
    if (ValidOrientation(orientation)) {
        const bool bl = origin == 0;
        switch (Quarter(orientation, rotation)) {
        case 0: X = px; Y = bl ? H - py : py; break;
        case 1: X = py; Y = bl ? px : W - px; break;
        case 2: X = W - px; Y = bl ? py : H - py; break;
        default: X = H - py; Y = bl ? W - px : px; break;
        }
    }
    // DY changes sign with the origin because y does: either way a positive DY moves the point
    // down the page. In inches, upright, ORIBL, with H 792, zoom 2 and no offset, pixel (144, 144)
    // is 72 points in and 72 down, giving (1, 10).
    return wxRealPoint(X * k - DX, origin == 0 ? Y * k - DY : Y * k + DY);
}

wxPoint VPtoLP(const wxRealPoint& v, ZORP_UNIT unit, ZORP_ORIENTATION orientation,
               ZORP_ORIGIN origin, ZORP_ROTATION rotation,
               double W, double H, double Z, double DX, double DY) {
    const double k = PageUnitsPerPoint(unit, Z);
    if (k == 0.0 || !ValidOrientation(orientation)) return wxPoint(0, 0);
    const bool bl = origin == 0;
    const double u = (v.x + DX) / k;
    const double w = bl ? (v.y + DY) / k : (v.y - DY) / k;
    double A = 0.0, B = 0.0;
    if (rotation == 0) {
        switch (static_cast<int>(orientation)) {
        case 0: A = u; B = bl ? H - w : w; break;
        case 1: A = bl ? w : W - w; B = u; break;
        case 2: A = W - u; B = bl ? w : H - w; break;
        default: A = bl ? W - w : w; B = H - u; break;
        }
    } else {
        switch (static_cast<int>(orientation)) {
        case 0: A = bl ? w : H - w; B = u; break;
        case 1: A = H - u; B = bl ? w : W - w; break;
        case 2: A = bl ? H - w : w; B = W - u; break;
        default: A = u; B = bl ? W - w : w; break;
        }
    }
    // Unqualified round is this namespace's own, which takes -2.5 to -2 where std::round gives -3.
    return wxPoint(LongToInt(round(A * Z)), LongToInt(round(B * Z)));
}

double LDtoVD(long d, ZORP_UNIT unit, double Z) {
    const double k = PageUnitsPerPoint(unit, Z);
    if (k == 0.0) return 0.0;
    return k * d / Z;
}

long VDtoLD(double d, ZORP_UNIT unit, double Z) {
    const double k = PageUnitsPerPoint(unit, Z);
    if (k == 0.0) return 0;
    return round(d / k * Z);
}

RealRect LRtoVR(const wxRect& r, ZORP_UNIT unit, ZORP_ORIENTATION orientation,
                ZORP_ORIGIN origin, ZORP_ROTATION rotation,
                double W, double H, double Z, double DX, double DY) {
    // Orientation is checked here because LPtoVP would still return the offset for an unknown one.
    if (PageUnitsPerPoint(unit, Z) == 0.0 || !ValidOrientation(orientation)) return RealRect();
    const wxRealPoint P = LPtoVP(wxPoint(r.x, r.y), unit, orientation, origin, rotation, W, H, Z, DX, DY);
    const double wd = LDtoVD(r.width, unit, Z);
    const double hd = LDtoVD(r.height, unit, Z);
    const bool bl = origin == 0;
    // A turn can carry the pixel rectangle's top left corner to another corner, so P is moved
    // until x is the left edge and y the top edge, which for ORIBL is the larger y. In points at
    // zoom 1 with no offset, landscape ORIBL, pixels (10, 20, 30, 40) give P (20, 10) and the
    // result (20, 40, 40, 30).
    switch (Quarter(orientation, rotation)) {
    case 0: return RealRect(P.x, P.y, wd, hd);
    case 1: return RealRect(P.x, bl ? P.y + wd : P.y - wd, hd, wd);
    case 2: return RealRect(P.x - wd, bl ? P.y + hd : P.y - hd, wd, hd);
    default: return RealRect(P.x - hd, P.y, hd, wd);
    }
}

wxRect VRtoLR(const RealRect& r, ZORP_UNIT unit, ZORP_ORIENTATION orientation,
              ZORP_ORIGIN origin, ZORP_ROTATION rotation,
              double W, double H, double Z, double DX, double DY) {
    if (PageUnitsPerPoint(unit, Z) == 0.0 || !ValidOrientation(orientation)) return wxRect(0, 0, 0, 0);
    const wxPoint P = VPtoLP(wxRealPoint(r.x, r.y), unit, orientation, origin, rotation, W, H, Z, DX, DY);
    // lw and lh follow the page's axes, so the odd quarters below swap them.
    const int lw = LongToInt(VDtoLD(r.width, unit, Z));
    const int lh = LongToInt(VDtoLD(r.height, unit, Z));
    // Each part fits an int; their difference need not.
    auto minus = [](int a, int b) { return LongToInt(static_cast<long>(a) - static_cast<long>(b)); };
    switch (Quarter(orientation, rotation)) {
    case 0: return wxRect(P.x, P.y, lw, lh);
    case 1: return wxRect(minus(P.x, lh), P.y, lh, lw);
    case 2: return wxRect(minus(P.x, lw), minus(P.y, lh), lw, lh);
    default: return wxRect(P.x, minus(P.y, lw), lh, lw);
    }
}

// Repeating the call with the same origin moves y by another height; a call with the other origin
// moves it back.
RealRect VROriginSwap(const RealRect& r, ZORP_ORIGIN origin) {
    return RealRect(r.x, origin == 0 ? r.y - r.height : r.y + r.height, r.width, r.height);
}

}  // namespace zorprhs
