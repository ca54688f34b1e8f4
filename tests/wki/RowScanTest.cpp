// The scans packing reads pages with: every set the processor can run (the
// vector ones and the plain one) must find what a byte-by-byte read finds,
// at every length and position, past the wide steps and in the tails, and
// must read nothing past the row's end (each row ends where its heap block
// does).
#include <gtest/gtest.h>

#include "WKIRowScan.h"

#include <cstring>
#include <vector>

namespace {

const size_t kLengths[] = {0, 1, 7, 8, 9, 15, 16, 17, 31, 32, 33, 63, 64, 65, 127, 128, 129, 191, 200, 257, 1785};

// The reference: byte by byte, word by word.
size_t FirstDiffering(const std::vector<unsigned char>& row, const std::vector<unsigned char>& above, size_t from) {
    size_t at = from;
    while (at < row.size() && row[at] == above[at]) ++at;
    return at;
}

size_t FirstWordAlike(const std::vector<unsigned char>& row, const std::vector<unsigned char>& above, size_t from) {
    for (size_t at = from; at + 8 <= row.size(); at += 8)
        if (std::memcmp(&row[at], &above[at], 8) == 0) return at;
    return row.size();
}

// Rows of `n` bytes that differ from `above` (or paper) where `marks` says.
std::vector<unsigned char> RowWith(const std::vector<unsigned char>& above, const std::vector<size_t>& marks) {
    std::vector<unsigned char> row(above);
    for (size_t m : marks)
        if (m < row.size()) row[m] ^= 0x5a;
    return row;
}

std::vector<unsigned char> Patterned(size_t n) {
    std::vector<unsigned char> row(n);
    for (size_t i = 0; i < n; ++i) row[i] = static_cast<unsigned char>(i * 37 + 11);
    return row;
}

TEST(RowScan, EverySetFindsTheFirstByteThatDiffers) {
    const auto sets = WKIRowScansRunnable();
    ASSERT_FALSE(sets.empty());
    EXPECT_EQ(sets.back(), &WKIRowScansHere());
    for (const size_t n : kLengths) {
        const std::vector<unsigned char> paper(n, 0xff), above = Patterned(n);
        for (const size_t from : {size_t(0), size_t(1), size_t(7), size_t(8), size_t(63), size_t(64), size_t(65),
                                  n / 2, n - n % 8, n}) {
            if (from > n) continue;
            // no mark, then one at each place from `from` on, then two
            std::vector<std::vector<size_t>> cases = {{}};
            for (size_t d = from; d < n; d += (d < from + 140 ? 1 : 13)) cases.push_back({d});
            if (n > from + 70) cases.push_back({from + 70, from + 3});
            for (const auto& marks : cases) {
                const auto onPaper = RowWith(paper, marks), onAbove = RowWith(above, marks);
                const size_t wantPaper = FirstDiffering(onPaper, paper, from);
                const size_t wantAbove = FirstDiffering(onAbove, above, from);
                for (size_t s = 0; s < sets.size(); ++s) {
                    SCOPED_TRACE(::testing::Message() << "set " << s << ", " << n << " bytes from " << from
                                                      << ", first mark " << (marks.empty() ? n : marks[0]));
                    ASSERT_EQ(sets[s]->paperUntil(onPaper.data(), nullptr, from, n), wantPaper);
                    ASSERT_EQ(sets[s]->sameUntil(onAbove.data(), above.data(), from, n), wantAbove);
                }
            }
        }
    }
}

TEST(RowScan, EverySetFindsTheFirstWholeWordAlike) {
    const auto sets = WKIRowScansRunnable();
    for (const size_t n : kLengths) {
        const std::vector<unsigned char> paper(n, 0xff), above = Patterned(n);
        // Every word marked but one (at each place in turn), or none alike.
        for (size_t alike = 0; alike <= n / 8; alike += (alike < 20 || alike + 2 >= n / 8 ? 1 : 29)) {
            std::vector<size_t> marks;
            for (size_t w = 0; w * 8 < n; ++w)
                if (w != alike) marks.push_back(w * 8 + (w % 8));  // a mark anywhere in the word
            const auto onPaper = RowWith(paper, marks), onAbove = RowWith(above, marks);
            for (size_t from = 0; from <= n + 16; from += (from < 80 || from + 24 >= n ? 8 : 200)) {
                const size_t wantPaper = from > n ? n : FirstWordAlike(onPaper, paper, from);
                const size_t wantAbove = from > n ? n : FirstWordAlike(onAbove, above, from);
                for (size_t s = 0; s < sets.size(); ++s) {
                    SCOPED_TRACE(::testing::Message() << "set " << s << ", " << n << " bytes from " << from
                                                      << ", word " << alike << " alike");
                    ASSERT_EQ(sets[s]->paperWordAt(onPaper.data(), nullptr, from, n), wantPaper);
                    ASSERT_EQ(sets[s]->sameWordAt(onAbove.data(), above.data(), from, n), wantAbove);
                }
            }
        }
    }
}

}  // namespace
