/*
 * Checks which hex texts are accepted as a delimiter, with and without control codes, and the
 * value of single hex digits.
 */
#include "text/ZORPHexDelimiter.h"

#include <gtest/gtest.h>

TEST(HexDelimiter, ValuesAndControlCodes) {
    struct Case {
        const char* text;
        bool plain;
        bool withControl;
    } cases[] = {
        {"09", true, true},   {"9", true, true},    {"20", false, false}, {"21", true, true},
        {"ff", true, true},   {"FF", true, true},   {"100", false, false}, {"00", false, true},
        {"0a", false, true},  {"0D", false, true},  {"0b", false, false}, {"", false, false},
        {"1g", false, false}, {"0009", true, true}, {"ffffffffffffffffffff", false, false},
    };
    // Leading zeros don't matter ("0009" is 9), but values above FF fail, and a very long text
    // must not wrap round into the valid range. The flag adds just 00, 0A and 0D here; 0B and 20
    // fail either way.
    for (const Case& c : cases) {
        EXPECT_EQ(IsValidHexDelimiter(c.text, false), c.plain) << c.text;
        EXPECT_EQ(IsValidHexDelimiter(c.text, true), c.withControl) << c.text;
    }
    EXPECT_FALSE(IsValidHexDelimiter(wxString::FromUTF8("０9"), false));  // full-width digit
    EXPECT_EQ(HexDigitValue('7'), 7);
    EXPECT_EQ(HexDigitValue('c'), 12);
    EXPECT_EQ(HexDigitValue('x'), -1);
}
