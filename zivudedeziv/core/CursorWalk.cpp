#include "CursorWalk.h"

#include <future>
#include <system_error>
#include <utility>

namespace {

// Below this a second thread costs more than it saves.
const long kSplitLimit = 1L << 20;

CursorWalk WalkWhole(long encoding, const wxString& text, long cursor, std::vector<long>& ends) {
    const long length = long(text.length());
    CursorWalk walk;
    walk.head = MBCS_WalkChars(encoding, text, 0, length, cursor, &ends);
    walk.total = walk.head.chars + MBCS_WalkChars(encoding, text, walk.head.start, length, -1, &ends).chars;
    return walk;
}

}  // namespace

CursorWalk WalkToCursor(long encoding, const wxString& text, long cursor, std::vector<long>& ends) {
    const long length = long(text.length());
    if (length < kSplitLimit) return WalkWhole(encoding, text, cursor, ends);
    const size_t lf = text.find('\n', size_t(length / 2));
    const long cut = lf == wxString::npos ? length : long(lf) + 1;
    if (cut >= length) return WalkWhole(encoding, text, cursor, ends);
    // The second part's characters and backslash ends, meanwhile.
    std::vector<long> secondEnds;
    std::future<MBCS_Walk> second;
    try {
        second = std::async(std::launch::async, [&] { return MBCS_WalkChars(encoding, text, cut, length, -1, &secondEnds); });
    } catch (const std::system_error&) {
        return WalkWhole(encoding, text, cursor, ends);
    }
    CursorWalk walk;
    const MBCS_Walk first = MBCS_WalkChars(encoding, text, 0, cut, cursor, &ends);
    long firstChars = first.chars;
    if (first.start < cut) {
        // The cursor lies in the first part: the rest of that part is counted.
        walk.head = first;
        firstChars += MBCS_WalkChars(encoding, text, first.start, cut, -1, &ends).chars;
    } else {
        // In the second part: walked again up to the cursor, its ends already known.
        const MBCS_Walk to = MBCS_WalkChars(encoding, text, cut, length, cursor - first.chars);
        walk.head.chars = first.chars + to.chars;
        walk.head.start = to.start;
        walk.head.previous = to.previous >= 0 ? to.previous : first.previous;
    }
    walk.total = firstChars + second.get().chars;
    ends.insert(ends.end(), secondEnds.begin(), secondEnds.end());
    return walk;
}
