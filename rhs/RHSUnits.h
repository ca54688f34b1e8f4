// Page units and the conversions between canvas pixels (logical coordinates
// of the rendered preview, Z pixels per point) and page coordinates (doubles in
// the SETUNIT unit, from the ORIBL or ORITL origin, in one of four
// orientations). Pure functions: no state, no allocation; a zoom <= 0 or an
// unknown unit gives zero results.
//
// ZORP_UNIT numbers CM as 3 and MM as 4; misc/ZORPUnits.h's GUNITS numbers
// them the other way round. Never cast one to the other.
#pragma once

#include <wx/gdicmn.h>

namespace zorprhs {

enum ZORP_UNIT : int {
    ZORP_UNIT_DOT3 = 0,   // 1/300 inch
    ZORP_UNIT_PELS = 1,   // 1/240 inch
    ZORP_UNIT_POINT = 2,  // 1/72 inch
    ZORP_UNIT_CM = 3,
    ZORP_UNIT_MM = 4,
    ZORP_UNIT_INCH = 5
};

enum ZORP_ORIENTATION : int {
    ZORP_ORIENTATION_PORT = 0,
    ZORP_ORIENTATION_LAND = 1,
    ZORP_ORIENTATION_IPORT = 2,
    ZORP_ORIENTATION_ILAND = 3
};

// Every non-zero value counts as ORITL.
enum ZORP_ORIGIN : int {
    ZORP_ORIGIN_ORIBL = 0,  // bottom left, y grows upward
    ZORP_ORIGIN_ORITL = 1   // top left, y grows downward
};

// Every non-zero value adds a quarter turn to the orientation.
enum ZORP_ROTATION : int {
    ZORP_ROTATION_NONE = 0,
    ZORP_ROTATION_QUARTER = 1
};

// A rectangle of doubles (x, y, width, height).
class RealRect {
public:
    RealRect() = default;
    RealRect(double x, double y, double width, double height)
        : x(x), y(y), width(width), height(height) {}
    // The normalised rectangle spanned by two points.
    RealRect(const wxRealPoint& p1, const wxRealPoint& p2);

    double GetX() const { return x; }
    double GetLeft() const { return x; }
    double GetY() const { return y; }
    double GetTop() const { return y; }
    double GetWidth() const { return width; }
    double GetHeight() const { return height; }
    double GetRight() const { return x + width; }
    double GetBottom() const { return y + height; }
    wxRealPoint GetPosition() const { return wxRealPoint(x, y); }

    void SetX(double v) { x = v; }
    void SetLeft(double v) { x = v; }
    void SetY(double v) { y = v; }
    void SetTop(double v) { y = v; }
    void SetWidth(double v) { width = v; }
    void SetHeight(double v) { height = v; }
    void SetRight(double r) { width = r - x; }
    void SetBottom(double b) { height = b - y; }

    bool operator==(const RealRect& o) const {
        return x == o.x && y == o.y && width == o.width && height == o.height;
    }
    bool operator!=(const RealRect& o) const { return !(*this == o); }

    double x = 0.0;
    double y = 0.0;
    double width = 0.0;
    double height = 0.0;
};

// Points per unit; 0.0 for a value outside the table.
double UnitTypeToUnitFactor(ZORP_UNIT unit);

// trunc(v) + 1 when v - trunc(v) >= 0.5, else trunc(v): negative values are
// truncated (-2.5 gives -2). The argument is clamped to the range of long.
long round(double v);

// Degrees to radians as (deg * 3.141592654) * (1/180).
double DegToRad(double degrees);

// Logical point (canvas pixels) to page point.
wxRealPoint LPtoVP(const wxPoint& p, ZORP_UNIT unit, ZORP_ORIENTATION orientation,
                   ZORP_ORIGIN origin, ZORP_ROTATION rotation,
                   double pageWidth, double pageHeight, double zoom, double dx, double dy);
// Page point to logical point.
wxPoint VPtoLP(const wxRealPoint& v, ZORP_UNIT unit, ZORP_ORIENTATION orientation,
               ZORP_ORIGIN origin, ZORP_ROTATION rotation,
               double pageWidth, double pageHeight, double zoom, double dx, double dy);
// Logical distance to page distance and back.
double LDtoVD(long d, ZORP_UNIT unit, double zoom);
long VDtoLD(double d, ZORP_UNIT unit, double zoom);
// Logical rectangle to page rectangle.
RealRect LRtoVR(const wxRect& r, ZORP_UNIT unit, ZORP_ORIENTATION orientation,
                ZORP_ORIGIN origin, ZORP_ROTATION rotation,
                double pageWidth, double pageHeight, double zoom, double dx, double dy);
// Page rectangle to logical rectangle.
wxRect VRtoLR(const RealRect& r, ZORP_UNIT unit, ZORP_ORIENTATION orientation,
              ZORP_ORIGIN origin, ZORP_ROTATION rotation,
              double pageWidth, double pageHeight, double zoom, double dx, double dy);
// The same rectangle with y naming its other horizontal edge: y - height for
// ORIBL, y + height for any other origin.
RealRect VROriginSwap(const RealRect& r, ZORP_ORIGIN origin);

// A double clamped into the range of int before it is truncated; NaN gives 0.
// Used wherever untrusted numbers become integers.
int ClampToInt(double v);

}  // namespace zorprhs
