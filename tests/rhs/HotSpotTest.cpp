/*
 * Checks the geometry of a single hot spot with numbers worked out by hand: hit tests, resize
 * handles, dragging, rotation and the mapping to a sheet and back. A hot spot keeps an upright
 * box, and a rotation may add a polygon that takes over hit testing while the box stays as it was.
 * Coordinates grow downwards, so the top edge has the smaller y. The last test joins a hot spot to
 * a page element, because selection, resizing and the page index depend on its owner.
 */
#include "HotSpot.h"
#include "PageElement.h"
#include "RHSFakes.h"

#include <gtest/gtest.h>

using zorprhs::RealRect;

namespace {

// The tolerance absorbs rounding from sines, cosines and scaling. The round trip through the sheet
// passes a looser one.
void ExpectBox(const RealRect& r, double x, double y, double w, double h, double tol = 1e-9) {
    EXPECT_NEAR(r.x, x, tol);
    EXPECT_NEAR(r.y, y, tol);
    EXPECT_NEAR(r.width, w, tol);
    EXPECT_NEAR(r.height, h, tol);
}

}  // namespace

TEST(RHSHotSpot, HitTestToleranceAndPolygon) {
    HotSpot h(100, 100, 50, 20);
    // The box spans 100 to 150 and 100 to 120. The tolerance of 2 widens it on every side with the
    // limit included, so x = 98 hits and 97.5 misses.
    EXPECT_TRUE(h.HitTest(98, 110, 2));
    EXPECT_FALSE(h.HitTest(97.5, 110, 2));
    EXPECT_TRUE(h.HitTest(152, 122, 2));
    EXPECT_FALSE(h.HitTest(152, 122.5, 2));

    // A quarter turn about the centre: the polygon, not the box, is hit-tested.
    HotSpot r(10, 20, 30, 8);
    // The turned shape spans x 21 to 29 and y 9 to 39. The point 25, 35 is inside it though below
    // the box, and 12, 24 is in the box but outside the shape.
    r.Rotate(HotSpot::PIVOT_CENTRE, 90);
    EXPECT_TRUE(r.HitTest(25, 35, 0));
    EXPECT_FALSE(r.HitTest(12, 24, 0));

    const int xs[] = {0, 10, 10, 0}, ys[] = {0, 0, 10, 10};
    EXPECT_TRUE(PointInPolygon(4, xs, ys, 5, 5));
    EXPECT_FALSE(PointInPolygon(4, xs, ys, 15, 5));
    // Clamped coordinates of a hostile record do not overflow.
    const int bx[] = {INT_MIN, INT_MAX, INT_MAX, INT_MIN}, by[] = {INT_MIN, INT_MIN, INT_MAX, INT_MAX};
    // The width of this polygon, INT_MAX - INT_MIN, does not fit an int, so the edge arithmetic
    // needs a wider type.
    EXPECT_TRUE(PointInPolygon(4, bx, by, 0, 0));
}

TEST(RHSHotSpot, HandlesInTheirOrderAndMiddleHandlesOnlyOnLargeEdges) {
    HotSpot h(100, 100, 50, 20);
    struct Case { double x, y; int handle; };
    // Handles run from the right middle, 0, over the top and the left to the bottom right corner,
    // 7; the answer 8 means no handle. The reach is 1.5 on each axis, so 151.5 still finds the
    // corner at 150 and 151.6 does not.
    const Case cases[] = {{150, 110, 0}, {150, 100, 1}, {125, 100, 2}, {100, 100, 3}, {100, 110, 4},
                          {100, 120, 5}, {125, 120, 6}, {150, 120, 7}, {125, 110, 8}, {151.5, 101.5, 1},
                          {151.6, 100, 8}};
    for (const Case& c : cases) EXPECT_EQ(h.HandleAt(c.x, c.y), c.handle) << c.x << "," << c.y;

    // 10 wide, 20 high: left and right middles, no top and bottom middles.
    HotSpot narrow(0, 0, 10, 20);
    EXPECT_EQ(narrow.HandleAt(10, 10), 0);
    EXPECT_EQ(narrow.HandleAt(0, 10), 4);
    EXPECT_EQ(narrow.HandleAt(5, 0), 8);
    EXPECT_EQ(narrow.HandleAt(5, 20), 8);
    // A box 2 wide answers the left corners first.
    HotSpot tiny(0, 0, 2, 2);
    // The point is 1 away from both top corners, within reach of each, so the order of the checks
    // decides.
    EXPECT_EQ(tiny.HandleAt(1, 0), 3);
    EXPECT_EQ(tiny.HandleAt(1, 2), 5);
}

TEST(RHSHotSpot, ResizeByHandleKeepsTheOtherSideAndFlips) {
    HotSpot h(100, 100, 50, 20);
    h.SetActiveHandle(0);
    // The right edge is dragged past the fixed left edge at 100, so the box becomes 80 to 100
    // instead of getting a negative width. The y of 200 is ignored, because handle 0 moves only
    // horizontally.
    h.ResizeByHandle(80, 200);
    ExpectBox(h.m_box, 80, 100, 20, 20);
    EXPECT_TRUE(h.SizeChanged());

    struct Case { int handle; double px, py; RealRect expected; };
    const Case cases[] = {
        {7, 170, 130, RealRect(100, 100, 70, 30)},  // anchor top-left
        {3, 90, 95, RealRect(90, 95, 60, 25)},      // anchor bottom-right
        {1, 160, 90, RealRect(100, 90, 60, 30)},    // anchor bottom-left
        {5, 95, 125, RealRect(95, 100, 55, 25)},    // anchor top-right
        {2, 0, 80, RealRect(100, 80, 50, 40)},      // width stays
        {6, 0, 130, RealRect(100, 100, 50, 30)},
        {4, 60, 0, RealRect(60, 100, 90, 20)},      // height stays
    };
    for (const Case& c : cases) {
        HotSpot s(100, 100, 50, 20);
        s.SetActiveHandle(c.handle);
        s.ResizeByHandle(c.px, c.py);
        EXPECT_EQ(s.m_box, c.expected) << "handle " << c.handle;
    }
}

TEST(RHSHotSpot, RotateAndMoveCarryThePolygon) {
    HotSpot q(10, 20, 30, 8);
    q.Rotate(HotSpot::PIVOT_CENTRE, 90);
    ASSERT_TRUE(q.m_isPolygon);
    // The centre is 25, 24, and the half sizes 15 and 4 change places. The points start at the top
    // left of the turned shape.
    const double quarter[4][2] = {{21, 9}, {29, 9}, {29, 39}, {21, 39}};
    for (int i = 0; i < 4; ++i) {
        EXPECT_NEAR(q.m_points[i].x, quarter[i][0], 1e-9);
        EXPECT_NEAR(q.m_points[i].y, quarter[i][1], 1e-9);
    }
    ExpectBox(q.m_box, 10, 20, 30, 8);  // the box stays

    HotSpot t(10, 20, 30, 8);
    // Pivot 0 is the top left corner, and a positive angle turns anticlockwise on screen. The top
    // right corner goes to 10 + 30 cos 30 = 35.981 and 20 - 30 sin 30 = 5.
    t.Rotate(0, 30);
    const double turned[4][2] = {{10, 20}, {35.981, 5}, {39.981, 11.928}, {14, 26.928}};
    for (int i = 0; i < 4; ++i) {
        EXPECT_NEAR(t.m_points[i].x, turned[i][0], 1e-3);
        EXPECT_NEAR(t.m_points[i].y, turned[i][1], 1e-3);
    }
    t.MoveBy(5, -5);
    EXPECT_NEAR(t.m_points[1].x, 40.981, 1e-3);
    // The slot after the four corners holds the pivot.
    EXPECT_NEAR(t.m_points[4].x, 15, 1e-9);  // the pivot moves too
    EXPECT_NEAR(t.m_points[4].y, 15, 1e-9);
    ExpectBox(t.m_box, 15, 15, 30, 8);

    HotSpot half(10, 20, 30, 8);
    half.Rotate(HotSpot::PIVOT_CENTRE, 180);
    // A half turn about the centre lays the rectangle on itself, so no polygon is needed.
    EXPECT_FALSE(half.m_isPolygon);
    half.Rotate(0, 0);
    EXPECT_FALSE(half.m_isPolygon);
}

TEST(RHSHotSpot, MapToSheetAndBackAtFourRotationsAndHalfScale) {
    for (double rotation : {0.0, 90.0, 180.0, 270.0}) {
        for (int turned : {0, 1}) {
            HotSpot h(40, 60, 100, 30);
            h.MapToSheet(turned, 792, 1.5, 300, 20, rotation, 0.5, 0.5);
            if (rotation == 0 && turned == 0) {
                // Half size, the bottom edge at the same height above the page's foot, shifted.
                const double hp = 1188;
                // The page height is 792 * 1.5 = 1188, and the offsets are zoomed too: 300 gives
                // 450 and 20 gives 30. The box lands at x = 470 and y = 1188 - 564 - 30 = 594.
                ExpectBox(h.m_box, 40 * 0.5 + 450, hp - (hp - 60) * 0.5 - 30, 50, 15, 1e-9);
            }
            h.MapFromSheet(turned, 792, 1.5, 300, 20, rotation, 0.5, 0.5);
            SCOPED_TRACE(testing::Message() << "rotation " << rotation << " turned " << turned);
            ExpectBox(h.m_box, 40, 60, 100, 30, 1e-6);
        }
    }
    // A damaged record with scale 0 does not divide by zero.
    HotSpot z(40, 60, 100, 30);
    z.MapToSheet(0, 792, 1, 0, 0, 0, 0, 0);
    z.MapFromSheet(0, 792, 1, 0, 0, 0, 0, 0);
    // Scale 0 loses the size, so only finite numbers are asked for, not the original box.
    EXPECT_TRUE(std::isfinite(z.m_box.x) && std::isfinite(z.m_box.width));
}

TEST(RHSHotSpot, OwnerRulesForSelectionResizeAndCharts) {
    PageLayoutContext context;
    PageInfo page;
    page.m_index = 3;
    PageElement element(&context, "a", "pie 1.0 00 0 0 0 1 1 -1 0", &page, 0, 0);
    HotSpot& h = element.m_hotSpot;

    HotSpot ownerless(0, 0, 10, 10);
    ownerless.Select(true);
    EXPECT_FALSE(ownerless.IsSelected());
    EXPECT_EQ(ownerless.GetPageIndex(), 0);
    EXPECT_FALSE(ownerless.IsChartOrGlyph());

    h.SetOwner(&element);
    EXPECT_EQ(h.GetPageIndex(), 3);
    h.Select(true);
    EXPECT_FALSE(h.IsSelected());  // not reconciled
    rhstest::FakeSourceElement source("a:1,2");
    element.m_sourceElement = &source;
    h.Select(true);
    EXPECT_TRUE(h.IsSelected());

    h.SetResizable(true);
    EXPECT_TRUE(h.IsResizable());
    PageElement frame(&context, "a", "lkf", &page, 0, 0);
    // A link frame overrules the request, so SetResizable(true) leaves the spot fixed.
    element.m_linkFrame = &frame;
    h.SetResizable(true);
    EXPECT_FALSE(h.IsResizable());

    for (const char* d : {"a: pie", "a: crv", "a: bar", "a: rdr", "a: par", "SHGL, rpe 1, x"}) {
        element.m_description = d;
        EXPECT_TRUE(h.IsChartOrGlyph()) << d;
    }
    element.m_description = "a: bx1";
    EXPECT_FALSE(h.IsChartOrGlyph());

    HotSpot band(0, 0, 100, 100);
    // The right edge at 101 is 1 beyond the band and still accepted, while 103 is refused.
    EXPECT_TRUE(band.Contains(HotSpot(10, 10, 91, 50)));
    EXPECT_FALSE(band.Contains(HotSpot(10, 10, 93, 50)));
}
