// Token starts packed a byte a token where a block's tokens lie close, wider
// where they do not: every start reads back as it was put, however the block
// holding it had to widen.
#include "ZORPPackedStarts.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

namespace {

std::vector<uint32_t> ReadBack(const ZORPPackedStarts& packed) {
    std::vector<uint32_t> starts;
    for (size_t i = 0; i < packed.size(); ++i) starts.push_back(packed[i]);
    return starts;
}

}  // namespace

TEST(ZORPPackedStarts, EveryStartReadsBackWhateverWidthItsBlockTook) {
    struct Case {
        const char* name;
        std::vector<uint32_t> starts;
    };
    std::vector<Case> cases;
    auto steps = [](size_t count, uint32_t step, uint32_t from = 0) {
        std::vector<uint32_t> v;
        for (size_t i = 0; i < count; ++i) v.push_back(from + uint32_t(i) * step);
        return v;
    };
    cases.push_back({"short tokens, several blocks", steps(200, 3)});
    cases.push_back({"exactly one block", steps(64, 4)});
    // The block's span passes 255 and 65535 bytes at its last token, its
    // first after the first, and in the middle.
    for (size_t at : {size_t(1), size_t(30), size_t(63)}) {
        for (uint32_t jump : {300u, 70000u, 5000000u}) {
            std::vector<uint32_t> v = steps(130, 2, 1000);
            for (size_t i = 64 + at; i < v.size(); ++i) v[i] += jump;
            cases.push_back({"a jump inside the second block", v});
        }
    }
    // Two bytes first, then whole starts, within one block.
    {
        std::vector<uint32_t> v = steps(64, 1);
        for (size_t i = 10; i < 64; ++i) v[i] += 1000;
        for (size_t i = 40; i < 64; ++i) v[i] += 100000;
        cases.push_back({"widened twice", v});
    }
    // A start before its block's first (as edits leave none, but kept whole).
    cases.push_back({"going back", {500, 10, 20, 0xFFFFFFF0u, 7}});
    cases.push_back({"the highest starts", steps(70, 1, 0xFFFFFF00u)});
    for (const Case& c : cases) {
        ZORPPackedStarts packed;
        packed.reserve(c.starts.size());
        for (uint32_t s : c.starts) packed.push_back(s);
        EXPECT_EQ(c.starts, ReadBack(packed)) << c.name;
        ZORPPackedStarts other;
        other.swap(packed);
        EXPECT_EQ(0u, packed.size()) << c.name;
        EXPECT_EQ(c.starts, ReadBack(other)) << c.name;
        other.clear();
        EXPECT_EQ(0u, other.size());
        EXPECT_EQ(0u, other.MemoryBytes());
    }
}

TEST(ZORPPackedStarts, TokensOfAFewBytesTakeAboutAByteEach) {
    ZORPPackedStarts packed;
    const size_t count = 64 * 1000;
    packed.reserve(count);
    uint32_t start = 0, last = 0;
    for (size_t i = 0; i < count; ++i) {
        packed.push_back(last = start);
        start += 1 + uint32_t(i % 7);  // one to seven bytes a token
    }
    EXPECT_LE(packed.MemoryBytes(), count * 3 / 2);
    EXPECT_EQ(last, packed[count - 1]);
}
