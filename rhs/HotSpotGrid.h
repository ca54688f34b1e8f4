// A uniform grid over the hot spots' boxes, so that the hot spot under the
// mouse is found among the few near it instead of by walking the whole list.
// It answers as the walk does: the first hot spot in list order that hits.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

class HotSpot;

class HotSpotGrid {
public:
    // Indexes the list as it stands; the list must outlive the grid's use.
    void Build(const std::vector<HotSpot*>& spots, double tolerance);
    void Invalidate() { m_spots = nullptr; }
    // Built for this very list (same vector, same length) and not invalidated since.
    bool IsBuiltFor(const std::vector<HotSpot*>& spots) const {
        return m_spots == &spots && m_count == spots.size();
    }
    // The first hot spot in list order hit at the point (selected ones only
    // when asked), or null.
    const HotSpot* FirstAt(double x, double y, double tolerance, bool selectedOnly) const;

private:
    const std::vector<HotSpot*>* m_spots = nullptr;
    size_t m_count = 0;
    double m_x0 = 0, m_y0 = 0, m_cell = 1;
    long m_columns = 0, m_rows = 0;
    // Each cell's list indexes, ascending: m_entries[m_first[cell], m_first[cell + 1]).
    std::vector<uint32_t> m_first;
    std::vector<uint32_t> m_entries;
    std::vector<uint32_t> m_wide;  // boxes over many cells or not finite: always tested
};
