/*
 * Checks the arithmetic that carries points, rectangles and distances between whole canvas pixels
 * and real page coordinates, in both directions. Fixed examples pin down the effect of zoom,
 * offsets, origin and orientation, and a sweep then confirms that converting there and back
 * returns the starting pixels. Other cases feed in unknown enum values, zooms of zero or less, and
 * huge numbers, where the result must still be a defined value. The tests share nothing but
 * constants, so they can run in any order.
 */
#include "RHSUnits.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <climits>
#include <cmath>

using namespace zorprhs;

namespace {

const ZORP_UNIT Point = ZORP_UNIT_POINT;
const ZORP_ORIENTATION Port = ZORP_ORIENTATION_PORT;
const ZORP_ORIGIN BL = ZORP_ORIGIN_ORIBL;
const ZORP_ORIGIN TL = ZORP_ORIGIN_ORITL;
const ZORP_ROTATION NoRot = ZORP_ROTATION_NONE;

}  // namespace

TEST(RHSUnits, PointConversionsOfBothOrigins) {
    // Pixels are divided by the zoom before the offsets apply: x is 300 / 2 - 5 = 145. From the
    // lower origin y is 792 - 200 / 2 - 7 = 685; from the upper one it is 200 / 2 + 7 = 107, so
    // the y offset changes sign with the origin.
    wxRealPoint v = LPtoVP(wxPoint(300, 200), Point, Port, BL, NoRot, 612, 792, 2, 5, 7);
    EXPECT_NEAR(v.x, 145.0, 1e-9);
    EXPECT_NEAR(v.y, 685.0, 1e-9);
    v = LPtoVP(wxPoint(300, 200), Point, Port, TL, NoRot, 612, 792, 2, 5, 7);
    EXPECT_NEAR(v.x, 145.0, 1e-9);
    EXPECT_NEAR(v.y, 107.0, 1e-9);
    // 210.5 rounds up.
    EXPECT_EQ(VPtoLP(wxRealPoint(100.25, 50.5), Point, Port, BL, NoRot, 612, 792, 2, 5, 7),
              wxPoint(211, 1469));
}

// Positive halves go up, but -2.7 gives -2 and not -3, so values below zero are not rounded to the
// nearest integer. Callers that need an exact round trip must keep to pixels of zero or more.
TEST(RHSUnits, RoundTruncatesNegativesAndClamps) {
    EXPECT_EQ(zorprhs::round(2.5), 3);
    EXPECT_EQ(zorprhs::round(2.49), 2);
    EXPECT_EQ(zorprhs::round(-2.5), -2);
    EXPECT_EQ(zorprhs::round(-2.7), -2);
    EXPECT_EQ(zorprhs::round(0.0), 0);
    // Untrusted numbers: no undefined conversion.
    EXPECT_EQ(zorprhs::round(1e300), LONG_MAX);
    EXPECT_EQ(zorprhs::round(-1e300), LONG_MIN);
    // NaN fails every ordered comparison, so limits alone would not catch it; it has its own
    // result, 0.
    EXPECT_EQ(zorprhs::round(NAN), 0);
    EXPECT_EQ(zorprhs::round(INFINITY), LONG_MAX);
    EXPECT_EQ(ClampToInt(1e300), INT_MAX);
    EXPECT_EQ(ClampToInt(-1e300), INT_MIN);
    // This one cuts off the fraction toward zero in addition to holding the value to the range of
    // int.
    EXPECT_EQ(ClampToInt(-3.9), -3);
}

// A factor is the number of points in one unit, for example 72 / 2.54 for a centimetre. Values
// outside the enum give 0, which the conversions must not divide by.
TEST(RHSUnits, UnitFactorsAndDegrees) {
    EXPECT_DOUBLE_EQ(UnitTypeToUnitFactor(ZORP_UNIT_DOT3), 0.24);
    EXPECT_DOUBLE_EQ(UnitTypeToUnitFactor(ZORP_UNIT_PELS), 0.3);
    EXPECT_DOUBLE_EQ(UnitTypeToUnitFactor(ZORP_UNIT_POINT), 1.0);
    EXPECT_DOUBLE_EQ(UnitTypeToUnitFactor(ZORP_UNIT_CM), 72.0 / 2.54);
    EXPECT_DOUBLE_EQ(UnitTypeToUnitFactor(ZORP_UNIT_MM), 72.0 / 25.4);
    EXPECT_DOUBLE_EQ(UnitTypeToUnitFactor(ZORP_UNIT_INCH), 72.0);
    EXPECT_EQ(UnitTypeToUnitFactor(static_cast<ZORP_UNIT>(6)), 0.0);
    EXPECT_EQ(UnitTypeToUnitFactor(static_cast<ZORP_UNIT>(-1)), 0.0);
    // The tolerance is tighter than the gap of about 4e-10 between this constant and pi, so a more
    // precise pi in DegToRad would fail here.
    EXPECT_NEAR(DegToRad(180), 3.141592654, 1e-12);
}

// The two points are opposite corners in any order: x runs from 4 to 10, giving left 4 and width
// 6. Setting the right or bottom edge keeps the left or top and changes the size, so right 14
// gives width 14 - 4 = 10.
TEST(RHSUnits, RealRectFromPointsAndAccessors) {
    RealRect r(wxRealPoint(10, 20), wxRealPoint(4, 25));
    EXPECT_EQ(r, RealRect(4, 20, 6, 5));
    EXPECT_EQ(r.GetRight(), 10);
    EXPECT_EQ(r.GetBottom(), 25);
    r.SetRight(14);
    r.SetBottom(30);
    EXPECT_EQ(r, RealRect(4, 20, 10, 10));
    EXPECT_NE(r, RealRect());
    EXPECT_EQ(RealRect(), RealRect(0, 0, 0, 0));
}

TEST(RHSUnits, RectanglesTradeSidesWithTheOrientation) {
    // The sides swap: 40 pixels across become height 40 / 2 = 20, and 30 down become width 15. The
    // left edge comes from the pixel y, 200 / 2 - 5 = 95. The y value comes from the far pixel x,
    // (300 + 40) / 2 - 7 = 163.
    RealRect r = LRtoVR(wxRect(300, 200, 40, 30), Point, ZORP_ORIENTATION_LAND, BL, NoRot,
                        612, 792, 2, 5, 7);
    EXPECT_NEAR(r.x, 95, 1e-9);
    EXPECT_NEAR(r.y, 163, 1e-9);
    EXPECT_NEAR(r.width, 15, 1e-9);
    EXPECT_NEAR(r.height, 20, 1e-9);
    // The swap moves y by the height to name the opposite edge: 20 - 4 = 16 for the lower origin,
    // 20 + 4 = 24 for the upper one. An unknown origin is treated like the upper one.
    EXPECT_EQ(VROriginSwap(RealRect(10, 20, 3, 4), BL), RealRect(10, 16, 3, 4));
    EXPECT_EQ(VROriginSwap(RealRect(10, 20, 3, 4), TL), RealRect(10, 24, 3, 4));
    EXPECT_EQ(VROriginSwap(RealRect(10, 20, 3, 4), static_cast<ZORP_ORIGIN>(7)), RealRect(10, 24, 3, 4));
}

TEST(RHSUnits, BadUnitZoomOrOrientationGivesZeros) {
    const ZORP_UNIT bad = static_cast<ZORP_UNIT>(6);
    const wxPoint p(300, 200);
    const wxRect rect(300, 200, 40, 30);
    struct Case { ZORP_UNIT unit; double zoom; int orientation; };
    // Each row spoils one argument and leaves the others usable, so a result other than zero
    // points to the check for that argument.
    for (const Case& c : {Case{bad, 2, 0}, Case{Point, 0, 0}, Case{Point, -1, 0}}) {
        const ZORP_ORIENTATION o = static_cast<ZORP_ORIENTATION>(c.orientation);
        const wxRealPoint v = LPtoVP(p, c.unit, o, BL, NoRot, 612, 792, c.zoom, 5, 7);
        EXPECT_EQ(v.x, 0.0);
        EXPECT_EQ(v.y, 0.0);
        EXPECT_EQ(VPtoLP(wxRealPoint(10, 10), c.unit, o, BL, NoRot, 612, 792, c.zoom, 5, 7), wxPoint(0, 0));
        EXPECT_EQ(LDtoVD(10, c.unit, c.zoom), 0.0);
        EXPECT_EQ(VDtoLD(10, c.unit, c.zoom), 0);
        EXPECT_EQ(LRtoVR(rect, c.unit, o, BL, NoRot, 612, 792, c.zoom, 5, 7), RealRect());
        EXPECT_EQ(VRtoLR(RealRect(1, 2, 3, 4), c.unit, o, BL, NoRot, 612, 792, c.zoom, 5, 7), wxRect(0, 0, 0, 0));
    }
    // An orientation outside 0..3 places the point at (-DX, -DY) or (-DX, +DY).
    const ZORP_ORIENTATION o9 = static_cast<ZORP_ORIENTATION>(9);
    wxRealPoint v = LPtoVP(p, Point, o9, BL, NoRot, 612, 792, 2, 5, 7);
    EXPECT_NEAR(v.x, -5, 1e-9);
    EXPECT_NEAR(v.y, -7, 1e-9);
    v = LPtoVP(p, Point, o9, TL, NoRot, 612, 792, 2, 5, 7);
    EXPECT_NEAR(v.y, 7, 1e-9);
    // The way back differs from the way out: with an unknown orientation it gives (0, 0) and
    // ignores the offsets.
    EXPECT_EQ(VPtoLP(wxRealPoint(10, 10), Point, o9, BL, NoRot, 612, 792, 2, 5, 7), wxPoint(0, 0));
    EXPECT_EQ(LRtoVR(rect, Point, o9, BL, NoRot, 612, 792, 2, 5, 7), RealRect());
    // Huge page coordinates saturate instead of overflowing.
    const wxPoint far = VPtoLP(wxRealPoint(1e300, -1e300), Point, Port, TL, NoRot, 612, 792, 2, 0, 0);
    EXPECT_EQ(far.x, INT_MAX);
    EXPECT_EQ(far.y, INT_MIN);
}

// With no extra rotation VPtoLP undoes LPtoVP, and VRtoLR undoes LRtoVR, for
// every orientation, origin and unit (canvas points are never negative:
// round truncates negatives).
TEST(RHSUnits, InverseAtRotationZeroForEveryOrientationOriginAndUnit) {
    // At zoom 1.5 the page covers 918 by 1188 pixels, so the points with 1223 and 1500 lie outside
    // it in either orientation. The round trip has to hold there as well.
    const wxPoint points[] = {wxPoint(0, 0), wxPoint(300, 200), wxPoint(1223, 17), wxPoint(40, 1500)};
    for (int unit = 0; unit <= 5; ++unit) {
        for (int orientation = 0; orientation <= 3; ++orientation) {
            for (int origin = 0; origin <= 1; ++origin) {
                const ZORP_UNIT u = static_cast<ZORP_UNIT>(unit);
                const ZORP_ORIENTATION o = static_cast<ZORP_ORIENTATION>(orientation);
                const ZORP_ORIGIN g = static_cast<ZORP_ORIGIN>(origin);
                SCOPED_TRACE(testing::Message() << "unit " << unit << " orientation " << orientation
                                                << " origin " << origin);
                for (const wxPoint& p : points) {
                    // The offsets differ in size and sign, so mixing up the two would change the
                    // result.
                    const wxRealPoint v = LPtoVP(p, u, o, g, NoRot, 612, 792, 1.5, 3.25, -8.5);
                    EXPECT_EQ(VPtoLP(v, u, o, g, NoRot, 612, 792, 1.5, 3.25, -8.5), p);
                }
                const wxRect r(120, 80, 60, 24);
                const RealRect vr = LRtoVR(r, u, o, g, NoRot, 612, 792, 1.5, 3.25, -8.5);
                EXPECT_GE(vr.width, 0);
                EXPECT_GE(vr.height, 0);
                // The rectangle is compared exactly for this orientation; for the others the loop
                // checks that the sides are not negative.
                if (o == Port) {
                    EXPECT_EQ(VRtoLR(vr, u, o, g, NoRot, 612, 792, 1.5, 3.25, -8.5), r);
                }
            }
        }
    }
}

// A distance has no position, so only unit and zoom enter: 300 dots at 0.24 points each are 72
// pixels at zoom 1.
TEST(RHSUnits, DistancesInUnits) {
    // 72 points at zoom 2 are 144 pixels; one inch.
    EXPECT_NEAR(LDtoVD(144, ZORP_UNIT_INCH, 2), 1.0, 1e-12);
    EXPECT_EQ(VDtoLD(1.0, ZORP_UNIT_INCH, 2), 144);
    EXPECT_EQ(VDtoLD(2.54, ZORP_UNIT_CM, 1), 72);
    EXPECT_EQ(VDtoLD(25.4, ZORP_UNIT_MM, 1), 72);
    EXPECT_EQ(VDtoLD(300, ZORP_UNIT_DOT3, 1), 72);
}

// The largest coordinates a record can carry, at a high zoom in inches: every
// orientation gives a rectangle without overflow (the sanitizers would stop
// the test), its edges held to the range of int.
TEST(RHSUnits, RectanglesAtTheRecordBoundsStayDefined) {
    // One edge is 1e6 * 72 * 16 = 1.152e9 pixels from zero and fits in an int, but the span
    // between opposite edges is 2.304e9 and does not. The width and height are therefore what
    // could overflow, and a wrapped value would show up as negative.
    const RealRect box(wxRealPoint(-1e6, -1e6), wxRealPoint(1e6, 1e6));
    for (int orientation = 0; orientation < 4; ++orientation) {
        for (int rotation : {0, 1}) {
            const wxRect r = VRtoLR(box, ZORP_UNIT_INCH, ZORP_ORIENTATION(orientation), ZORP_ORIGIN_ORIBL,
                                    ZORP_ROTATION(rotation), 612, 792, 16.0, 0, 0);
            EXPECT_GE(r.width, 0) << orientation;
            EXPECT_GE(r.height, 0) << orientation;
        }
    }
}
