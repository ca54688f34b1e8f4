// The packing loop reads rows in wide blocks, compares a row with paper
// when the row above is paper, and with the row above when not (keeping
// only what changed): every way through it must unpack to the same bytes.
#include <gtest/gtest.h>

#include "WKIPackedPage.h"

#include <algorithm>
#include <atomic>
#include <cstring>
#include <string>
#include <thread>
#include <vector>

namespace {

struct Page {
    int width, height;
    std::vector<unsigned char> rgb;
    Page(int w, int h) : width(w), height(h), rgb(size_t(w) * size_t(h) * 3, 0xff) {}
    size_t RowBytes() const { return size_t(width) * 3; }
    unsigned char* Row(int y) { return &rgb[size_t(y) * RowBytes()]; }
};

// Packs the page (rows `stride` bytes apart when given) and unpacks it;
// the failure says where the first byte differs.
::testing::AssertionResult RoundTrips(const Page& page, size_t most = 0) {
    const WKIPackedPage packed(page.rgb.data(), page.width, page.height, 0, most);
    if (!packed.IsOk()) return ::testing::AssertionFailure() << "not packed";
    const auto back = WKIPackedPage::FromData(packed.Data(), page.width, page.height).Unpack();
    if (!back.IsOk()) return ::testing::AssertionFailure() << "does not unpack";
    const unsigned char* got = back.GetData();
    const auto at = std::mismatch(page.rgb.begin(), page.rgb.end(), got).first - page.rgb.begin();
    if (size_t(at) != page.rgb.size())
        return ::testing::AssertionFailure() << "byte " << at << " (row " << size_t(at) / page.RowBytes()
                                             << ") differs";
    return ::testing::AssertionSuccess();
}

void Noise(unsigned char* at, size_t n, unsigned seed) {
    for (size_t i = 0; i < n; ++i) {
        seed = seed * 1103515245u + 12345u;
        at[i] = static_cast<unsigned char>(seed >> 24);
    }
}

}  // namespace

// Rows of every width modulo the scan's block, each with one byte that is
// not paper (or not as above) at every position in turn, one bit off or
// far off, runs of them across word and block boundaries, and rows equal to
// the row above after paper and after marks.
TEST(PackedPageRows, EveryWidthAndEveryPositionOfAMarkComesBack) {
    std::vector<int> widths;
    for (int w = 1; w <= 64; ++w) widths.push_back(w);  // 3w covers every row length modulo 64
    widths.insert(widths.end(), {85, 86, 171, 427});
    for (const int w : widths) {
        const size_t rowBytes = size_t(w) * 3;
        // per position: a paper row, a row with the mark, the same row again
        Page page(w, int(rowBytes) * 3 + 12);
        int y = 1;
        for (size_t at = 0; at < rowBytes; ++at, y += 3) {
            page.Row(y)[at] = at % 2 ? 0xfe : 0x00;
            std::memcpy(page.Row(y + 1), page.Row(y), rowBytes);
        }
        // a run of marks from every offset of a word, 1 to 70 bytes long
        for (size_t from = 0; from < 8 && from < rowBytes; ++from, ++y) {
            const size_t len = std::min(rowBytes - from, size_t(1 + from * 9));
            std::memset(page.Row(y) + from, 0x10, len);
        }
        // all black, then paper again (the row above was not paper)
        std::memset(page.Row(page.height - 2), 0, rowBytes);
        EXPECT_TRUE(RoundTrips(page)) << "width " << w;

        // the same below a row with marks: rows that change one byte of the
        // row above at every position, then change it back, and runs of
        // changes from every offset of a word
        Page tinted(w, int(rowBytes) * 2 + 12);
        std::fill(tinted.rgb.begin(), tinted.rgb.end(), 0x80);
        y = 1;
        for (size_t at = 0; at < rowBytes; ++at, y += 2) tinted.Row(y)[at] = at % 2 ? 0x81 : 0xff;
        for (size_t from = 0; from < 8 && from < rowBytes; ++from, ++y) {
            const size_t len = std::min(rowBytes - from, size_t(1 + from * 9));
            std::memset(tinted.Row(y) + from, int(0x30 + from), len);
        }
        EXPECT_TRUE(RoundTrips(tinted)) << "width " << w << ", below marks";
    }
}

// A mark costs a few bytes of what zstd is given wherever it lies in a row
// (the scan for where the marks end stops at the first word of paper, or as
// above, after them, and not a word later): a row of paper, a row with one
// mark, and that row with the mark changed, for every position of the mark
// with a word of paper after it, across 16-byte reads and row lengths.
TEST(PackedPageRows, AMarkCostsAFewBytesWhereverItLies) {
    for (const int w : {22, 43, 64, 171}) {
        const size_t rowBytes = size_t(w) * 3;
        for (size_t at = 0; at + 16 <= rowBytes; ++at) {
            Page page(w, 3);
            page.Row(1)[at] = 0x10;
            std::memcpy(page.Row(2), page.Row(1), rowBytes);
            page.Row(2)[at] = 0x20;
            const WKIPackedPage packed(page.rgb.data(), page.width, page.height);
            ASSERT_TRUE(packed.IsOk());
            // what zstd was given: its length leads the data
            unsigned long long given = 0;
            for (int i = 0; i < 8; ++i) given |= (unsigned long long)packed.Data()[size_t(i)] << (8 * i);
            // per row its op, and per piece two lengths (two bytes at most here)
            // and its bytes: paper 4, one mark 8, the mark changed 8
            EXPECT_LE(given, 20u) << "width " << w << ", mark at " << at;
            EXPECT_TRUE(RoundTrips(page)) << "width " << w << ", mark at " << at;
        }
    }
}

// Whole pages: runs of rows equal to the row above, paper after marks and
// marks after paper, noise, and rows wider than a chunk of what zstd gets.
TEST(PackedPageRows, WholePagesComeBack) {
    struct Case {
        const char* name;
        int width, height;
        void (*draw)(Page&);
    } cases[] = {
        {"paper", 612, 792, [](Page&) {}},
        {"one colour", 612, 792, [](Page& p) { std::fill(p.rgb.begin(), p.rgb.end(), 0x80); }},
        {"a mark on every row", 612, 792,
         [](Page& p) {
             for (int y = 0; y < p.height; ++y) p.Row(y)[size_t(y * 7) % p.RowBytes()] = 0;
         }},
        {"blocks of equal rows", 613, 800,
         [](Page& p) {
             for (int y = 0; y < p.height; ++y)
                 if (y % 100 >= 90 || y % 100 < 10) std::memset(p.Row(y) + 30, 0x20, 600);
         }},
        {"paper after marks", 640, 801,
         [](Page& p) {
             for (int y = 0; y < p.height; ++y)
                 if (y % 100 < 99) std::memset(p.Row(y) + y % 50, 0x40, 90);
         }},
        {"noise", 700, 300, [](Page& p) { Noise(p.rgb.data(), p.rgb.size(), 7); }},
        {"few rows, wide", 100000, 3,
         [](Page& p) {
             p.Row(1)[299999] = 0;
             p.Row(2)[0] = 0;
         }},
    };
    for (const Case& c : cases) {
        Page page(c.width, c.height);
        c.draw(page);
        EXPECT_TRUE(RoundTrips(page)) << c.name;
    }
}

// The limit on the marks holds for the whole page: marks within it pack,
// more than it give up.
TEST(PackedPageRows, TheLimitOnMarksCountsTheWholePage) {
    const int w = 612, h = 792;
    const size_t quarter = size_t(w) * h * 3 / 4;
    for (const int noisyRows : {h / 8, h / 5, h * 3 / 8, h}) {
        Page page(w, h);
        Noise(page.Row(h - noisyRows), size_t(noisyRows) * page.RowBytes(), 99);
        const bool within = size_t(noisyRows) * page.RowBytes() < quarter * 9 / 10;
        const bool over = size_t(noisyRows) * page.RowBytes() > quarter * 11 / 10;
        if (within) {
            EXPECT_TRUE(RoundTrips(page, quarter)) << noisyRows << " rows of noise";
        }
        if (over) {
            EXPECT_FALSE(WKIPackedPage(page.rgb.data(), w, h, 0, quarter).IsOk()) << noisyRows;
        }
        // without the limit every page packs
        EXPECT_TRUE(RoundTrips(page)) << noisyRows << " rows of noise, no limit";
    }
}

// Threads packing at once (each with its own buffers and zstd context) each
// get their own page's data, the same as alone.
TEST(PackedPageRows, PagesPackedOnSeveralThreadsAtOnceAreEachTheirOwn) {
    std::vector<Page> pages;
    for (int i = 0; i < 4; ++i) {
        pages.emplace_back(612, 792);
        for (int y = 10 * i; y < 792; y += 13) Noise(pages.back().Row(y) + 60 * i, 300, unsigned(y + i));
    }
    std::vector<std::vector<unsigned char>> alone;
    for (const Page& p : pages) alone.push_back(WKIPackedPage(p.rgb.data(), p.width, p.height).Data());
    std::atomic<int> wrong{0};
    std::vector<std::thread> threads;
    for (size_t i = 0; i < pages.size(); ++i)
        threads.emplace_back([&, i] {
            for (int round = 0; round < 5; ++round)
                if (WKIPackedPage(pages[i].rgb.data(), 612, 792).Data() != alone[i]) ++wrong;
        });
    for (std::thread& t : threads) t.join();
    EXPECT_EQ(wrong, 0);
    for (size_t i = 0; i < pages.size(); ++i) EXPECT_TRUE(RoundTrips(pages[i])) << i;
}

// A thread that gave its packing memory back packs the same bytes again,
// with a context of its own made anew.
TEST(PackedPageRows, AThreadThatGaveItsMemoryBackPacksTheSameBytes) {
    Page page(612, 792);
    for (int y = 5; y < 792; y += 11) Noise(page.Row(y) + 90, 400, unsigned(y));
    const std::vector<unsigned char> kept = WKIPackedPage(page.rgb.data(), page.width, page.height).Data();
    EXPECT_TRUE(WKIPackedPage::ThreadKeepsMemory());
    WKIPackedPage::ReleaseThreadMemory();
    EXPECT_FALSE(WKIPackedPage::ThreadKeepsMemory());
    EXPECT_EQ(WKIPackedPage(page.rgb.data(), page.width, page.height).Data(), kept);
    WKIPackedPage::ReleaseThreadMemory();
    EXPECT_TRUE(RoundTrips(page));
}
