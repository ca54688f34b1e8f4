// The UTF-16 start of the first lines of a text, kept up to date edit by
// edit. The index may know only a prefix of the lines: the rest is counted
// when first asked for and appended. A shift of all later lines is recorded
// once and applied lazily as later edits move past it, so that a run of edits
// moving through the text (a Replace All) costs in proportion to the text,
// not to edits times lines.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace textnat {

class LineUnitIndex {
public:
    LineUnitIndex() { Reset(); }
    // Only the first line's start (0) is known.
    void Reset();
    // The lines known (at least one).
    size_t Lines() const { return m_starts.size(); }
    long Start(size_t line) const { return long(m_starts[line]) + (line >= m_stepFrom ? m_step : 0); }
    // The last known line starting at or before units (0 for units before the text).
    size_t LineOfUnits(long units) const;
    // The next line's start becomes known.
    void Append(long start);
    // Keeps the first `lines` starts (at least one): the others are unknown.
    void Truncate(size_t lines);
    // Known lines (first, first + oldCount] give way to starts.size() new
    // lines with these starts; the known lines after them move by delta units.
    void Replace(size_t first, size_t oldCount, const std::vector<long>& starts, long delta);

private:
    // Makes entries below line true values.
    void ApplyStepBelow(size_t line);
    void DropEmptyStep();

    // Four bytes a line: the styled text control counts its text in int.
    std::vector<int32_t> m_starts;
    size_t m_stepFrom = 0;  // entries from here on lack m_step
    long m_step = 0;
};

}  // namespace textnat
