#include "LineUnitIndex.h"

#include <algorithm>

namespace textnat {

void LineUnitIndex::Reset() {
    // Its room goes too: a large text's index is not kept for the next.
    std::vector<int32_t>(1, 0).swap(m_starts);
    m_stepFrom = 1;
    m_step = 0;
}

void LineUnitIndex::Append(long start) {
    // An entry at or after a pending step is stored without it.
    m_starts.push_back(int32_t(m_stepFrom < m_starts.size() ? start - m_step : start));
}

void LineUnitIndex::Truncate(size_t lines) {
    if (lines >= m_starts.size()) return;
    m_starts.resize(lines < 1 ? 1 : lines);
    DropEmptyStep();
}

size_t LineUnitIndex::LineOfUnits(long units) const {
    // Binary search on the true values: those before the step are stored as
    // they are, those after it lack the step.
    size_t lo = 0, hi = m_starts.size();  // answer in [lo, hi)
    while (hi - lo > 1) {
        const size_t mid = lo + (hi - lo) / 2;
        if (Start(mid) <= units) lo = mid;
        else hi = mid;
    }
    return lo;
}

void LineUnitIndex::ApplyStepBelow(size_t line) {
    line = std::min(line, m_starts.size());
    if (m_step == 0) {
        m_stepFrom = std::max(m_stepFrom, line);
        return;
    }
    for (size_t i = m_stepFrom; i < line; ++i) m_starts[i] = int32_t(m_starts[i] + m_step);
    m_stepFrom = std::max(m_stepFrom, line);
    DropEmptyStep();
}

void LineUnitIndex::DropEmptyStep() {
    // A step that no entry lacks any more starts again from nothing, so that
    // the next edit places it freely.
    if (m_stepFrom >= m_starts.size()) {
        m_stepFrom = m_starts.size();
        m_step = 0;
    }
}

void LineUnitIndex::Replace(size_t first, size_t oldCount, const std::vector<long>& starts, long delta) {
    const size_t oldEnd = first + 1 + oldCount;  // first line after the replaced ones
    ApplyStepBelow(oldEnd);
    // The replaced entries now hold true values, as do all below them.
    const size_t newEnd = first + 1 + starts.size();
    if (starts.size() > oldCount)
        m_starts.insert(m_starts.begin() + long(oldEnd), starts.size() - oldCount, int32_t(0));
    else if (starts.size() < oldCount)
        m_starts.erase(m_starts.begin() + long(newEnd), m_starts.begin() + long(oldEnd));
    for (size_t i = 0; i < starts.size(); ++i) m_starts[first + 1 + i] = int32_t(starts[i]);
    m_stepFrom = m_stepFrom - oldEnd + newEnd;
    if (m_step == 0) {
        // No step pending: it starts right after the edit, at no cost.
        m_stepFrom = newEnd;
    } else {
        // Entries between the edit and the pending step take the delta now
        // (edits moving backwards pay their distance); the step grows by it
        // for the rest.
        for (size_t i = newEnd; i < m_stepFrom; ++i) m_starts[i] = int32_t(m_starts[i] + delta);
    }
    m_step += delta;
    DropEmptyStep();
}

}  // namespace textnat
