#include "HotSpotGrid.h"

#include "HotSpot.h"

#include <algorithm>
#include <cmath>

namespace {
// A box covering more cells than this is tested on every query instead.
constexpr long kMaxCellsPerBox = 64;
// The grid never grows past this many cells, whatever the list's length.
constexpr double kMaxCells = double(1 << 20);
}  // namespace

void HotSpotGrid::Build(const std::vector<HotSpot*>& spots, double tolerance) {
    m_spots = &spots;
    m_count = spots.size();
    m_wide.clear();
    m_columns = m_rows = 0;
    // Each box with its tolerance, normalised (a negative size still spans its extent).
    struct Span {
        double x1, y1, x2, y2;
        bool finite;
    };
    std::vector<Span> spans(spots.size());
    double minX = HUGE_VAL, minY = HUGE_VAL, maxX = -HUGE_VAL, maxY = -HUGE_VAL;
    for (size_t i = 0; i < spots.size(); ++i) {
        const auto& b = spots[i]->m_box;
        Span& s = spans[i];
        s.x1 = std::min(b.x, b.x + b.width) - tolerance;
        s.x2 = std::max(b.x, b.x + b.width) + tolerance;
        s.y1 = std::min(b.y, b.y + b.height) - tolerance;
        s.y2 = std::max(b.y, b.y + b.height) + tolerance;
        if (spots[i]->m_isPolygon) {
            // Tested on its corners rounded to whole pixels: their extent, two pixels wider.
            for (int k = 0; k < 4; ++k) {
                const wxRealPoint& p = spots[i]->m_points[k];
                s.x1 = std::min(s.x1, p.x - 2);
                s.x2 = std::max(s.x2, p.x + 2);
                s.y1 = std::min(s.y1, p.y - 2);
                s.y2 = std::max(s.y2, p.y + 2);
            }
        }
        s.finite = std::isfinite(s.x1) && std::isfinite(s.x2) && std::isfinite(s.y1) && std::isfinite(s.y2);
        if (!s.finite) continue;
        minX = std::min(minX, s.x1);
        minY = std::min(minY, s.y1);
        maxX = std::max(maxX, s.x2);
        maxY = std::max(maxY, s.y2);
    }
    if (minX <= maxX && minY <= maxY) {
        // About one cell per hot spot over the area they cover.
        const double width = std::max(maxX - minX, 1.0), height = std::max(maxY - minY, 1.0);
        const double cells = std::min(kMaxCells, std::max(1.0, double(spots.size())));
        m_cell = std::max(std::sqrt(width * height / cells), 1.0);
        m_x0 = minX;
        m_y0 = minY;
        m_columns = std::min(long(width / m_cell) + 1, long(kMaxCells));
        m_rows = std::min(long(height / m_cell) + 1, std::max(1L, long(kMaxCells) / m_columns));
        // A grid cut short by the cap widens its cells to still cover the area.
        m_cell = std::max({m_cell, width / double(m_columns), height / double(m_rows)});
    }
    // Cell ranges of each box, counted first, then filled into one array.
    struct Cells {
        long c1, c2, r1, r2;
    };
    std::vector<Cells> ranges(spots.size(), Cells{0, -1, 0, -1});
    m_first.assign(m_columns > 0 ? size_t(m_columns * m_rows) + 1 : 1, 0);
    for (size_t i = 0; i < spots.size(); ++i) {
        const Span& s = spans[i];
        if (!s.finite || m_columns == 0) {
            m_wide.push_back(uint32_t(i));
            continue;
        }
        Cells& c = ranges[i];
        c.c1 = std::clamp(long((s.x1 - m_x0) / m_cell), 0L, m_columns - 1);
        c.c2 = std::clamp(long((s.x2 - m_x0) / m_cell), 0L, m_columns - 1);
        c.r1 = std::clamp(long((s.y1 - m_y0) / m_cell), 0L, m_rows - 1);
        c.r2 = std::clamp(long((s.y2 - m_y0) / m_cell), 0L, m_rows - 1);
        if ((c.c2 - c.c1 + 1) * (c.r2 - c.r1 + 1) > kMaxCellsPerBox) {
            m_wide.push_back(uint32_t(i));
            c = Cells{0, -1, 0, -1};
            continue;
        }
        for (long r = c.r1; r <= c.r2; ++r)
            for (long k = c.c1; k <= c.c2; ++k) ++m_first[size_t(r * m_columns + k) + 1];
    }
    for (size_t k = 1; k < m_first.size(); ++k) m_first[k] += m_first[k - 1];
    m_entries.assign(m_first.back(), 0);
    std::vector<uint32_t> fill(m_first.begin(), m_first.end() - 1);
    for (size_t i = 0; i < spots.size(); ++i) {
        const Cells& c = ranges[i];
        for (long r = c.r1; r <= c.r2; ++r)
            for (long k = c.c1; k <= c.c2; ++k) m_entries[fill[size_t(r * m_columns + k)]++] = uint32_t(i);
    }
}

const HotSpot* HotSpotGrid::FirstAt(double x, double y, double tolerance, bool selectedOnly) const {
    if (!m_spots) return nullptr;
    const uint32_t* a = nullptr;
    const uint32_t* end = nullptr;
    if (m_columns > 0 && std::isfinite(x) && std::isfinite(y)) {
        const double cx = std::floor((x - m_x0) / m_cell), cy = std::floor((y - m_y0) / m_cell);
        if (cx >= 0 && cy >= 0 && cx < double(m_columns) && cy < double(m_rows)) {
            const size_t cell = size_t(long(cy) * m_columns + long(cx));
            a = m_entries.data() + m_first[cell];
            end = m_entries.data() + m_first[cell + 1];
        }
    }
    // Both lists ascend: merged, the first hit is the first in list order.
    auto b = m_wide.begin();
    while (a != end || b != m_wide.end()) {
        uint32_t i;
        if (b == m_wide.end() || (a != end && *a < *b)) i = *a++;
        else i = *b++;
        const HotSpot* h = (*m_spots)[i];
        if ((!selectedOnly || h->IsSelected()) && h->HitTest(x, y, tolerance)) return h;
    }
    return nullptr;
}
