// The scans that packing a page spends its time in: how far a row runs as
// paper (white, 0xff bytes) or as the row above. They read the whole page,
// so the byte scans run with the widest vector instructions the processor
// has.
#pragma once

#include <cstddef>
#include <vector>

struct WKIRowScans {
    // `row` is scanned from `from` (up to `end`) against `above`, the row
    // above; the paper scans do not read `above` (null).
    using Scan = size_t (*)(const unsigned char* row, const unsigned char* above, size_t from, size_t end);
    // The first byte that is not paper (0xff); end when there is none.
    Scan paperUntil;
    // The first byte that differs from the same byte of the row above; end
    // when there is none.
    Scan sameUntil;
    // The first word (8 bytes at from + 8k) that is all paper; end when no
    // such word ends by `end`.
    Scan paperWordAt;
    // The first word (8 bytes at from + 8k) that is as in the row above; end
    // when no such word ends by `end`.
    Scan sameWordAt;
};

// The scans for the processor the program runs on, chosen once.
const WKIRowScans& WKIRowScansHere();
// Every set of scans this processor can run, the plainest first: each
// must give what the others give.
std::vector<const WKIRowScans*> WKIRowScansRunnable();
