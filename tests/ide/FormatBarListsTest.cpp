// The format toolbar's lists and selections.
#include "tools/FormatBarLists.h"

#include <gtest/gtest.h>

// The item text is the code, cut or padded to 12 characters, then two blanks and the name, so "HE"
// is followed by 12 blanks. When either part is empty the other stands alone, without padding.
TEST(FormatBarLists, FontItemsAndSignature) {
    EXPECT_EQ(FontComboItem("HE", "Helvetica"), "HE            Helvetica");
    EXPECT_EQ(FontComboItem("ABCDEFGHIJKLMNO", "Long"), "ABCDEFGHIJKL  Long");
    EXPECT_EQ(FontComboItem("HE", ""), "HE");
    EXPECT_EQ(FontComboItem("", "Helvetica"), "Helvetica");
    EXPECT_EQ(FontListSignature({{"HE", "Helvetica"}, {"X", ""}, {"", "Y"}}), "HE Helvetica|X|Y|");
    EXPECT_EQ(FontSettingName("HE            Helvetica"), "HE");
    EXPECT_EQ(FontSettingName("\tTI\tTimes"), "TI");
    EXPECT_EQ(FontSettingName(""), "");
}

TEST(FormatBarLists, SizeList) {
    const struct {
        double size;
        const char* extra;  // nullptr: none
        // Index expected after any insertion; it is 0 when no entry is added, even for 10.
        int selection;
    } cases[] = {{11, "11", 4}, {200, "200", 15}, {10, nullptr, 0}, {3, nullptr, 0},
                 {9999, nullptr, 0}, {12.5, "12.5", 5}};
    for (const auto& c : cases) {
        // No case expects -1, so a call that leaves the selection unset fails.
        int selection = -1;
        const wxArrayString items = FontSizeItems(c.size, &selection);
        EXPECT_EQ(items.size(), c.extra ? 16u : 15u) << c.size;
        EXPECT_EQ(selection, c.selection) << c.size;
        if (c.extra) {
            EXPECT_EQ(items[selection], c.extra) << c.size;
        }
        EXPECT_EQ(items[0], "4");
        // An added size goes in by value: 11 or 12.5 pushes 144 from index 14 to 15, while 200
        // lands behind it.
        EXPECT_EQ(items.Index("144"), c.extra && c.size < 144 ? 15 : 14);
    }
}

TEST(FormatBarLists, SelectionsAfterRefillAndHeaders) {
    wxArrayString items;
    for (const char* s : {"(none)", "/BLUE", "/BLACK", "/RED", ">>mine<<", "/GREEN"}) items.Add(s);
    EXPECT_EQ(FallbackSelection(items, "/RED", "/BLACK"), 3);
    // A match at index 0 or 1 gives way to the third argument if the list holds that: "/BLUE"
    // yields 2 with "/BLACK" but stays 1 with the absent "/FBLACK".
    EXPECT_EQ(FallbackSelection(items, "(none)", "/BLACK"), 2);
    EXPECT_EQ(FallbackSelection(items, "/BLUE", "/BLACK"), 2);
    EXPECT_EQ(FallbackSelection(items, "/GONE", "/BLACK"), 2);
    EXPECT_EQ(FallbackSelection(items, "/BLUE", "/FBLACK"), 1);
    EXPECT_EQ(FallbackSelection(items, "", "/FBLACK"), 0);
    EXPECT_EQ(FallbackSelection(wxArrayString(), "", "/BLACK"), -1);

    EXPECT_EQ(StepOverListHeader(items, 4, 3), 5);  // moving down
    EXPECT_EQ(StepOverListHeader(items, 4, 5), 3);  // moving up
    EXPECT_EQ(StepOverListHeader(items, 3, 0), 3);
    EXPECT_EQ(SettingText("/BLACK"), "BLACK");
    EXPECT_EQ(SettingText("a/b/"), "ab");
}
