// The hot-spot grid answers as the walk over the list does: the same first
// hit, on random layouts with overlapping, huge, tiny, empty and rotated
// hot spots, and at points on, near and far off them.
#include "HotSpot.h"
#include "HotSpotGrid.h"

#include <gtest/gtest.h>

#include <memory>
#include <random>
#include <vector>

namespace {

const HotSpot* FirstByWalk(const std::vector<HotSpot*>& list, double x, double y, double t, bool selectedOnly) {
    for (const HotSpot* h : list)
        if ((!selectedOnly || h->IsSelected()) && h->HitTest(x, y, t)) return h;
    return nullptr;
}

}  // namespace

TEST(RHSHotSpotGrid, SameHitsAsTheWalkOnRandomLayouts) {
    std::mt19937 random(7);
    auto uniform = [&random](double a, double b) { return std::uniform_real_distribution<double>(a, b)(random); };
    for (int layout = 0; layout < 30; ++layout) {
        SCOPED_TRACE(layout);
        const int count = layout < 5 ? layout : 50 + layout * 40;
        std::vector<std::unique_ptr<HotSpot>> owned;
        std::vector<HotSpot*> list;
        for (int i = 0; i < count; ++i) {
            const int kind = int(random() % 20);
            double w = uniform(0, 40), h = uniform(0, 30);
            if (kind == 0) w = h = 0;                          // a point
            if (kind == 1) w = uniform(500, 2000);             // wide
            if (kind == 2) h = -uniform(1, 20);                // negative height
            owned.emplace_back(new HotSpot(uniform(-50, 900), uniform(-50, 1200), w, h));
            if (kind == 3) owned.back()->Rotate(HotSpot::PIVOT_CENTRE, uniform(0, 360));
            if (kind == 4) owned.back()->MoveBy(uniform(-5, 5), uniform(-5, 5));
            list.push_back(owned.back().get());
        }
        HotSpotGrid grid;
        grid.Build(list, 2.0);
        ASSERT_TRUE(grid.IsBuiltFor(list));
        for (int q = 0; q < 2000; ++q) {
            double x = uniform(-100, 1000), y = uniform(-100, 1300);
            if (q % 4 == 0 && !list.empty()) {
                // On a corner or an edge, where a rounding slip would show.
                const HotSpot* h = list[size_t(random() % list.size())];
                x = h->m_box.x + (q % 8 == 0 ? h->m_box.width + 2.0 : -2.0);
                y = h->m_box.y + (q % 3 == 0 ? h->m_box.height : 0.0);
            }
            if (q % 97 == 0) x = 1e9;
            ASSERT_EQ(grid.FirstAt(x, y, 2.0, false), FirstByWalk(list, x, y, 2.0, false)) << x << "," << y;
        }
        grid.Invalidate();
        EXPECT_FALSE(grid.IsBuiltFor(list));
    }
}
