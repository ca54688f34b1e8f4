// Token kinds in half a byte where the text is made of common kinds, with
// the rare ones kept beside; whole bytes where rare kinds are not rare.
#include "ZORPPackedKinds.h"
#include "ZORPTokenIterator.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

namespace {

std::vector<uint8_t> ReadBack(const ZORPPackedKinds& kinds) {
    std::vector<uint8_t> v;
    for (size_t i = 0; i < kinds.size(); ++i) v.push_back(kinds[i]);
    return v;
}

std::vector<unsigned int> Types(const ZORPTokenIterator& it) {
    std::vector<unsigned int> v;
    for (size_t i = 0; i < it.GetTokens().size(); ++i) v.push_back(it.GetTokens().Type(i));
    return v;
}

}  // namespace

TEST(ZORPPackedKinds, EveryKindByteReadsBackAsPut) {
    struct Case {
        const char* name;
        std::vector<uint8_t> kinds;
        bool wide;
    };
    std::vector<Case> cases;
    std::vector<uint8_t> common, fewRare, manyRare, every;
    for (int i = 0; i < 5000; ++i) common.push_back(uint8_t(i % 7 == 0 ? 16 : i % 13));
    fewRare = common;
    // Rare kinds at the first token, an odd and an even place, the last;
    // a NUL byte token (flag 0x40) and a token kept aside (0x80).
    for (size_t at : {size_t(0), size_t(1), size_t(2), size_t(777), size_t(4999)}) fewRare[at] = uint8_t(13 + at % 3);
    fewRare[100] = 0x40 | 20;
    fewRare[101] = 0x80 | 1;
    for (int i = 0; i < 5000; ++i) manyRare.push_back(uint8_t(i % 3 == 0 ? 15 : 9));
    for (int b = 0; b < 256; ++b) every.push_back(uint8_t(b));
    cases.push_back({"common kinds only", common, false});
    cases.push_back({"a few rare kinds among them", fewRare, false});
    cases.push_back({"one token in three rare", manyRare, true});
    cases.push_back({"every byte once", every, false});
    cases.push_back({"one token", {16}, false});
    cases.push_back({"nothing", {}, false});
    for (const Case& c : cases) {
        ZORPPackedKinds kinds;
        for (uint8_t k : c.kinds) kinds.push_back(k);
        EXPECT_EQ(ReadBack(kinds), c.kinds) << c.name;
        EXPECT_EQ(kinds.wide(), c.wide) << c.name;
    }
}

TEST(ZORPPackedKinds, CommonKindsTakeHalfAByteRareOnesNoMoreThanAByte) {
    ZORPPackedKinds common, rare;
    // Reserved for the count, as a fill does.
    common.reserve(100000);
    rare.reserve(100000);
    for (int i = 0; i < 100000; ++i) {
        common.push_back(uint8_t(i % 2 ? 11 : 9));
        rare.push_back(uint8_t(i % 2 ? 21 : 9));
    }
    EXPECT_LE(common.MemoryBytes(), 100000 / 2 + 16);
    EXPECT_LE(rare.MemoryBytes(), 100000 + 16);
    EXPECT_EQ(rare[99999], 21);
}

// The store reads its kinds packed until the first edit, whole after it, and
// packed again once its text is rebuilt: the types are the same throughout.
TEST(ZORPPackedKinds, TheStoresTypesSurviveAnEditAndARebuild) {
    std::string text;
    for (int i = 0; i < 400; ++i)
        text += "/a" + std::to_string(i) + " 12 3.5 (s) <0a> [1 2] {x} 1e5 16#ff /p/q " +
                std::string(i % 50 == 0 ? "\f" : "") + "% c\n";
    text += std::string(1, '\0') + " x\n";
    ZORPTokenIterator it;
    it.SetBytes(text);
    std::vector<unsigned int> expected = Types(it);
    ASSERT_GT(expected.size(), 8000u);
    it.Remove(1);
    expected.erase(expected.begin() + 1);
    EXPECT_EQ(Types(it), expected);
    (void)it.GetString();
    EXPECT_EQ(Types(it), expected);
    it.Remove(0);
    expected.erase(expected.begin());
    EXPECT_EQ(Types(it), expected);
}
