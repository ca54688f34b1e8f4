// The UTF-16 start of every line of a text, kept up to date edit by edit.
// A shift of all later lines is recorded once and applied lazily as later
// edits move past it, so that a run of edits moving through the text (a
// Replace All) costs in proportion to the text, not to edits times lines.
#pragma once

#include <cstddef>
#include <vector>

namespace textnat {

class LineUnitIndex {
public:
    LineUnitIndex() { Reset(); }
    // One empty line.
    void Reset();
    // Every line's start at once (the first is 0).
    void Assign(std::vector<long> starts);
    size_t Lines() const { return m_starts.size(); }
    long Start(size_t line) const { return m_starts[line] + (line >= m_stepFrom ? m_step : 0); }
    // The last line starting at or before units (0 for units before the text).
    size_t LineOfUnits(long units) const;
    // Lines (first, first + oldCount] give way to starts.size() new lines
    // with these starts; the lines after them move by delta units.
    void Replace(size_t first, size_t oldCount, const std::vector<long>& starts, long delta);

private:
    // Makes entries below line true values.
    void ApplyStepBelow(size_t line);
    void DropEmptyStep();

    std::vector<long> m_starts;
    size_t m_stepFrom = 0;  // entries from here on lack m_step
    long m_step = 0;
};

}  // namespace textnat
