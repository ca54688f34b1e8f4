// The compact storage of an element's token indexes, key bytes and positions.
#include "LHSElementStorage.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

std::vector<long> Values(const LHSTokenList& list) { return std::vector<long>(list.begin(), list.end()); }

}  // namespace

// The lists and the bytes share one block: setting either keeps the other,
// in every order and with either of them empty.
TEST(LHSStorage, ListsAndBytesKeepEachOther) {
    const std::vector<long> all = {3, 5, 7, 9}, ops = {3, 5}, members = {5};
    struct Case {
        const char* name;
        bool bytesFirst;
        std::string bytes;
    } cases[] = {
        {"lists alone", false, ""},
        {"bytes after", false, "mvt 72 657"},
        {"bytes before", true, std::string("mvh \xE9\0x", 7)},
        {"bytes of a whole index", true, "abcd"},
    };
    for (const Case& c : cases) {
        LHSTokenLists lists;
        if (c.bytesFirst) lists.SetBytes(c.bytes);
        lists.Assign(all.begin(), all.end(), ops.begin(), ops.end(), members.begin(), members.end());
        if (!c.bytesFirst) lists.SetBytes(c.bytes);
        EXPECT_EQ(Values(lists.All()), all) << c.name;
        EXPECT_EQ(Values(lists.Operands()), ops) << c.name;
        EXPECT_EQ(Values(lists.Members()), members) << c.name;
        EXPECT_EQ(std::string(lists.Bytes()), c.bytes) << c.name;
    }
    LHSTokenLists empty;
    EXPECT_TRUE(empty.All().empty() && empty.Operands().empty() && empty.Members().empty());
    EXPECT_TRUE(empty.Bytes().empty());
    // Collected backwards, taken in text order.
    const std::vector<long> backwards = {9, 7, 3};
    empty.Assign(backwards.rbegin(), backwards.rend(), backwards.rend(), backwards.rend(), backwards.rend(),
                 backwards.rend());
    EXPECT_EQ(Values(empty.All()), (std::vector<long>{3, 7, 9}));
    EXPECT_EQ(empty.All().front(), 3);
    EXPECT_EQ(empty.All().back(), 9);
}

// Token positions are 32-bit unsigned: all of them read back as they were,
// and "none" as -1.
TEST(LHSStorage, PositionsReadAsLongs) {
    LHSPosition p;
    EXPECT_EQ(long(p), -1);
    for (unsigned int v : {0u, 1u, 2147483647u, 2147483648u, 4294967294u}) {
        p = v;
        EXPECT_EQ(long(p), long(v));
    }
}
