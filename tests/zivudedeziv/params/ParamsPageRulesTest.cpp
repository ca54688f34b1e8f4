// Page rules of the job-parameter dialog: DDG code rows, the format list
// line, the format samples and the character substitution of Reset All.
#include <gtest/gtest.h>

#include "core/EditRequest.h"
#include "params/ParamsPageRules.h"

namespace {

// Turns the flags into a list such as "0,6", so that a failed comparison names the rows instead of
// showing an array of booleans.
wxString Selected(const std::array<bool, params::kDDGCodeRowCount>& rows) {
    wxString out;
    for (int r = 0; r < params::kDDGCodeRowCount; ++r)
        if (rows[size_t(r)]) out << (out.empty() ? "" : ",") << r;
    return out;
}

wxArrayString A(std::initializer_list<const char*> items) {
    wxArrayString a;
    for (const char* s : items) a.Add(s);
    return a;
}

}  // namespace

TEST(ParamsDDGCode, RowsOfACode) {
    // Row r stands for 2 to the power r: 2113 is 2048 + 64 + 1, which gives rows 11, 6 and 0. A
    // number above 4095 selects every row, even 4096, whose low twelve bits are all zero, and so
    // does one too large for an integer. Negative or unreadable text selects none; " 3x" counts as
    // 3.
    struct Case {
        const char* code;
        const char* rows;
    } cases[] = {
        {"65", "0,6"},
        {"12", "2,3"},
        {"2113", "0,6,11"},
        {"4095", "0,1,2,3,4,5,6,7,8,9,10,11"},
        {"4096", "0,1,2,3,4,5,6,7,8,9,10,11"},
        {"99999999999999999999", "0,1,2,3,4,5,6,7,8,9,10,11"},
        {"-1", ""},
        {"abc", ""},
        {"", ""},
        {" 3x", "0,1"},
        {"0", ""},
    };
    for (const Case& c : cases) EXPECT_EQ(Selected(params::DDGCodeRows(c.code)), c.rows) << c.code;
}

TEST(ParamsDDGCode, SumAndTexts) {
    std::array<bool, params::kDDGCodeRowCount> rows{};
    // No row selected gives an empty text and not "0", so an untouched page can be told from a
    // code.
    EXPECT_EQ(params::DDGCodeFromRows(rows), "");
    rows[0] = rows[6] = true;
    EXPECT_EQ(params::DDGCodeFromRows(rows), "65");
    rows.fill(true);
    EXPECT_EQ(params::DDGCodeFromRows(rows), "4095");
    const wxArrayString texts = params::DDGCodeRowTexts();
    ASSERT_EQ(texts.size(), 12u);
    // The number and colon are padded to six characters, so the names line up below each other.
    EXPECT_EQ(texts[6], "64:   PrintValue     true");
    EXPECT_EQ(texts[11], "2048: MergeValue     true");
}

TEST(ParamsFormatChars, ListLineColumns) {
    // p1 = 10, p2 = 14, p3 = 18: codes end at column 12, characters stand at 15.
    EXPECT_EQ(params::FormatCharacterLine("NSign", 45, "-", "Negative", 10, 14, 18), "NSign     45   -  Negative");
    EXPECT_EQ(params::FormatCharacterLine("FDigit", 9, "\t", "D", 10, 14, 18), "FDigit     9   \t  D");
    EXPECT_EQ(params::FormatCharacterLine("X", 200, "x", "D", 10, 14, 18), "X        200   x  D");
    // Code -1 means that there is none: code and character are both left out, and 17 blanks after
    // "X" bring the description to column 18.
    EXPECT_EQ(params::FormatCharacterLine("X", -1, "", "D", 10, 14, 18), "X" + wxString(' ', 17) + "D");
    // A name longer than the columns gets nothing added.
    EXPECT_EQ(params::FormatCharacterLine("VeryLongName", 44, ",", "D", 4, 6, 8), "VeryLongName44,D");
}

TEST(ParamsFormatChars, SamplesAndKeptFormat) {
    const wxArrayString s = params::FormatSamples("@", ",", "#", ".", "-", "");
    EXPECT_EQ(s, A({"@@@,@@#.##-", "$@@@,@@#.##-", "@@@,@@#.##", "@@@,@@#", "@@-@@-@@@@"}));
    // The kept format equals the fourth sample, so it isn't listed twice; an unfamiliar one, as
    // below, is added at the end.
    EXPECT_EQ(params::FormatSamples("@", ",", "#", ".", "-", "@@@,@@#").size(), 5u);
    const wxArrayString k = params::FormatSamples("@", ",", "#", ".", "-", "##0.0");
    ASSERT_EQ(k.size(), 6u);
    EXPECT_EQ(k[5], "##0.0");
}

TEST(ParamsFormatChars, SubstitutionSwapsInOnePass) {
    // "," and "." swapped back: neither collapses into the other.
    EXPECT_EQ(params::SubstituteCharacters("@@@.@@#,##", A({".", ","}), A({",", "."})), "@@@,@@#.##");
    // An empty search text is skipped. Its partner "x" must not appear, and the pairs after it
    // still count.
    EXPECT_EQ(params::SubstituteCharacters("a.b", A({"", "."}), A({"x", ","})), "a,b");
    EXPECT_EQ(params::SubstituteCharacters("", A({"."}), A({","})), "");
}

TEST(ParamsDefaults, TableAndJobParameters) {
    EditRequest r;
    wxArrayString d;
    FillSetParamsDefaults(r, d);
    // One entry for each key index from 0 to 79, so the defaults can be read with the same index
    // as the values.
    ASSERT_EQ(d.size(), 80u);
    EXPECT_EQ(d[0], "");
    EXPECT_EQ(d[2], "0.3");
    EXPECT_EQ(d[14], "XLGREEN LRED LGREEN RED MBLUE LMGREEN XDBLUE MRED DGREEN LBLUE");
    EXPECT_EQ(d[39], "[1.4 0.5]");
    EXPECT_EQ(d[57], "0");
    EXPECT_EQ(d[62], "[2003 1 1 00 00 0 0]");
    EXPECT_EQ(d[66], "");
    EXPECT_EQ(d[74], "0 Character Mapping");
    EXPECT_EQ(d[79], "0");

    // "par" records: exact names with their slash, first occurrence wins.
    for (const char* n : {"/TimeZone", "/DefaultDate", "/TimeZone", "TimeZoneName", "/3DAngle"})
        r.m_paramNames.Add(n);
    // Names and values are matched by position: the first /TimeZone takes -300 and the later 60 is
    // ignored, while CET is lost because its name lacks the slash. The second fill replaces the
    // old entries rather than appending to them.
    for (const char* v : {"-300", "[2010 2 3 00 00 0 0]", "60", "CET", "45"}) r.m_paramValues.Add(v);
    FillSetParamsDefaults(r, d);
    EXPECT_EQ(d[66], "-300");
    EXPECT_EQ(d[62], "[2010 2 3 00 00 0 0]");
    EXPECT_EQ(d[67], "");
    EXPECT_EQ(d[2], "0.3");
}

TEST(ParamsColorTable, SplitIntoEntries) {
    // Blanks and line breaks part the entries only outside brackets and parentheses. A bracket
    // inside a string doesn't count, so "(a[b)" ends at its parenthesis, and an unclosed group
    // runs to the end of the text.
    struct Case {
        const char* value;
        std::initializer_list<const char*> entries;
    } cases[] = {
        {"XLGREEN LRED LGREEN RED MBLUE LMGREEN XDBLUE MRED DGREEN LBLUE",
         {"XLGREEN", "LRED", "LGREEN", "RED", "MBLUE", "LMGREEN", "XDBLUE", "MRED", "DGREEN", "LBLUE"}},
        {"RED [.1 .2 .3] (my colour)", {"RED", "[.1 .2 .3]", "(my colour)"}},
        {"[RED P1]\n  [BLUE (x y)] GREEN", {"[RED P1]", "[BLUE (x y)]", "GREEN"}},
        {"(a[b) [c", {"(a[b)", "[c"}},
        {"RED (open", {"RED", "(open"}},
        {"", {}},
        {"  ", {}},
    };
    for (const Case& c : cases) EXPECT_EQ(params::SplitColorTable(c.value), A(c.entries)) << c.value;
}
