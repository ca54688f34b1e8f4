// Rows of the job-parameter pages without a window: which entry a value read
// from a command selects, colour-table entries, the "/OMRconfig" fields, the
// Format page's texts and columns, and the format characters' defaults.
#include <gtest/gtest.h>

#include "core/EditRequest.h"
#include "params/ParamsDictionary.h"
#include "params/ParamsPageRules.h"
#include "params/ParamsRowRules.h"

// Runs the rules behind the job-parameter rows and the Format page on plain strings, mostly as
// tables of inputs and expected results. The row tests turn a key into an index with FindParamKey
// and use it to fetch the row's spec and preselect a choice, while the colour-table and OMRconfig
// helpers take strings directly. In the format tests the positions from ComputeFormatColumns feed
// the header and line builders, so those calls must come in that order. The tests share no state.
TEST(ParamsRows, ValueSelectsItsEntry) {
    struct Case {
        const char* key;
        const char* value;
        int selected;
        const char* shown;     // the selected entry's text
        size_t entries;        // entries after the preselection
    } cases[] = {
        {"/OriLine", "true", 4, "11", 6},
        {"/OriLine", "false", 1, "10", 6},
        {"/PrintScale", "false", 0, "0", 3},
        {"/PrintScale", "true", 1, "1", 3},
        {"/ScaleStep", "25", 11, "25", 12},
        {"/ScaleStep", "10", 10, "10", 11},
        // A value no read-only entry holds stays selectable, so that an
        // unchanged OK writes it back instead of an empty value.
        {"/ChartDir", "7", 4, "7", 5},
        {"/OMRDir", "/X", 2, "/X", 3},
        {"/Caching", "3", 5, "3", 6},
        {"/Caching", "11", 3, "11", 5},
        {"/OMRHdisp", "7", 3, "7", 4},
        {"/OMRSlugFont", "/MYFONT", 1, "/MYFONT", 2},
        {"/OMRMode", "1", 1, "1 Binary Decimal Mapping", 3},
        {"/OMRMode", "9", 0, "0 Character Mapping", 3},
        {"/OMRMode", "", 0, "0 Character Mapping", 3},
        {"/OMRSlugChar", "(G)", 6, "(G) horizontal oval", 8},
        {"/OMRSlugChar", "(Z)", 3, "(D) circle", 8},
        {"/3D", "", -1, "", 2},
    };
    for (const Case& c : cases) {
        const int k = params::FindParamKey(c.key);
        ASSERT_GE(k, 0) << c.key;
        wxArrayString choices = params::ParamRowSpec(k).choices;
        wxString value = c.value;
        // The preselection may add to this local list, so index and size are checked together. For
        // /Caching the value 11 is already listed and gives index 3 of 5 entries, while 3 is
        // appended and gives index 5 of 6. Keys such as /OMRMode add nothing: 9 falls back to
        // entry 0 and the list stays at 3.
        const int at = params::PreselectChoice(k, choices, value);
        EXPECT_EQ(at, c.selected) << c.key << " " << c.value;
        EXPECT_EQ(choices.size(), c.entries) << c.key << " " << c.value;
        // An empty /3D value selects nothing and gives -1, which as a size_t would index far past
        // the end of the list.
        if (at >= 0) {
            EXPECT_EQ(choices[size_t(at)], c.shown) << c.key << " " << c.value;
        }
    }
}

// In these cases the colour rows carry a pattern id of their own and the other kinds have 0 there.
// Of the colour rows, /BGColor alone takes gradients.
TEST(ParamsRows, ControlOfEachKind) {
    using params::RowControl;
    struct Case {
        const char* key;
        RowControl control;
        int valueId, patternId;
        bool gradients;
    } cases[] = {
        {"/3DAngle", RowControl::RichText, 6399, 0, false},
        {"/BGColor", RowControl::Color, 6043, 6313, true},
        {"/BGLineColor", RowControl::Color, 6044, 6309, false},
        {"/LabelDashColor", RowControl::Color, 6045, 6311, false},
        {"/SliceSepColor", RowControl::Color, 6047, 6312, false},
        {"/ColorTable", RowControl::ColorTable, 6149, 0, false},
        {"/ScaleStep", RowControl::EditableCombo, 6399, 0, false},
        {"/BurstList", RowControl::Text, 6399, 0, false},
        {"/TimeZone", RowControl::RichText, 6399, 0, false},
        {"/DefaultDate", RowControl::Text, 6399, 0, false},
        {"/OMRconfig", RowControl::OMRConfig, 6399, 0, false},
    };
    for (const Case& c : cases) {
        const params::RowSpec spec = params::ParamRowSpec(params::FindParamKey(c.key));
        EXPECT_EQ(spec.control, c.control) << c.key;
        EXPECT_EQ(spec.valueId, c.valueId) << c.key;
        EXPECT_EQ(spec.patternId, c.patternId) << c.key;
        EXPECT_EQ(spec.gradients, c.gradients) << c.key;
    }
}

// A part counts as absent when it is empty or equals its placeholder text. Two parts are joined in
// brackets, a single one stands alone, and none gives null.
TEST(ParamsRows, ColorTableEntryFromColourAndPattern) {
    struct Case {
        const char* colour;
        const char* pattern;
        const char* entry;
    } cases[] = {
        {"RED", "No Pattern", "RED"},
        {"No Color", "P1", "P1"},
        {"No Color", "No Pattern", "null"},
        {"", "", "null"},
        {"RED", "P1", "[RED P1]"},
        {"", "P1", "P1"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(params::ColorTableEntry(c.colour, c.pattern, "No Color", "No Pattern"), c.entry)
            << c.colour << "/" << c.pattern;
}

TEST(ParamsRows, OMRConfigFields) {
    struct Case {
        const char* value;
        const char* fields[4];
    } cases[] = {
        {"[10 20 5 (a b c)]", {"10", "20", "5", "(a b c)"}},
        {"0", {"0", "", "", ""}},
        {"[1 2]", {"1", "2", "", ""}},
        {"", {"", "", "", ""}},
    };
    for (const Case& c : cases) {
        // The fields start as x so that one left untouched shows up: for the value 0 the last
        // three must be overwritten with empty text.
        wxString fields[4] = {"x", "x", "x", "x"};
        params::SplitOMRConfig(c.value, fields);
        for (int i = 0; i < 4; ++i) EXPECT_EQ(fields[i], c.fields[i]) << c.value << " field " << i;
    }
}

TEST(ParamsFormat, ShownTextLosesOneEnclosingPair) {
    EXPECT_EQ(params::FormatTextShown("(#,##0.00)"), "#,##0.00");
    EXPECT_EQ(params::FormatTextShown("((a))"), "(a)");
    // The first parenthesis closes in the middle, so the outer two are not a pair; stripping them
    // would leave a)(b.
    EXPECT_EQ(params::FormatTextShown("(a)(b)"), "(a)(b)");
    // The escaped parenthesis does not close the first one, so the outer pair is removed and the
    // backslash stays in the text.
    EXPECT_EQ(params::FormatTextShown("(a\\)b)"), "a\\)b");
    EXPECT_EQ(params::FormatTextShown("FMT"), "FMT");
    // One character is both first and last here and must not be taken for a pair.
    EXPECT_EQ(params::FormatTextShown("("), "(");
}

TEST(ParamsFormat, ColumnsHeaderAndLine) {
    const params::FormatColumns cols =
        params::ComputeFormatColumns("Meta Character Name", "Decimal", "Character", "Description", 13, false);
    EXPECT_EQ(cols.decimal, 25);
    EXPECT_EQ(cols.character, 38);
    EXPECT_EQ(cols.description, 50);
    const wxString header = params::FormatHeaderLine(cols, "Meta Character Name", "Decimal", "Character",
                                                     "Description", false);
    EXPECT_EQ(header, " Meta Character Name" + wxString(' ', 6) + "Decimal" + wxString(' ', 5) + "Character" +
                          wxString(' ', 8) + "Description");
    // Counting from 0, the 12 letters of the name and 13 blanks put the code at column 25. The
    // character follows at 39, one past cols.character, and the description at 50.
    EXPECT_EQ(params::FormatCharacterLine("DecimalPoint", 46, ".", "Decimal delimiter (input string)", cols.decimal,
                                          cols.character, cols.description),
              "DecimalPoint" + wxString(' ', 13) + "46" + wxString(' ', 12) + "." + wxString(' ', 10) +
                  "Decimal delimiter (input string)");
    // Longer titles (a translation) move the columns; the special font widens them.
    const params::FormatColumns wide =
        params::ComputeFormatColumns("Name", "Dezimalwert", "Zeichen", "Beschreibung", 13, true);
    // The sums are left written out to show that a column builds on the one before it: 24, then 24
    // + 17 = 41, then 41 + 15 = 56.
    EXPECT_EQ(wide.decimal, 17 + 6 + 1);
    EXPECT_EQ(wide.character, 24 + 6 + 6 + 5);
    EXPECT_EQ(wide.description, 41 + 6 + 6 + 3);
}

TEST(ParamsFormat, CharacterCodesAndDefaults) {
    struct Case {
        const char* value;
        int code;
    } cases[] = {{"46", 46}, {"0", 0}, {"255", 255}, {"256", -1}, {"null", -1}, {"", -1}, {"-1", -1}, {"4a", -1}};
    // Codes run from 0 to 255, and -1 stands for text that is no code, which is why the text -1
    // needs no separate result.
    for (const Case& c : cases) EXPECT_EQ(params::FormatCharCode(c.value), c.code) << c.value;

    EditRequest r;
    wxArrayString codes;
    params::FillFormatCharDefaults(r, codes);
    ASSERT_EQ(codes.size(), 8u);
    const char* factory[8] = {"46", "45", "46", "45", "43", "44", "35", "64"};
    for (size_t k = 0; k < 8; ++k) EXPECT_EQ(codes[k], factory[k]) << k;

    // The job's parameter table: a code wins; a text that is no code keeps
    // the built-in character.
    for (const char* n : {"/DecimalPoint", "/NSign", "/FDigit", "FLZDigit"}) r.m_paramNames.Add(n);
    for (const char* v : {"44", "300", "abc", "42"}) r.m_paramValues.Add(v);
    // The array still holds the eight codes of the first call. The refill must replace them, since
    // appending would leave 46 in front.
    params::FillFormatCharDefaults(r, codes);
    EXPECT_EQ(codes[0], "44");
    EXPECT_EQ(codes[1], "45");
    EXPECT_EQ(codes[6], "35");
    // The name FLZDigit was added without a slash, so its value 42 is not taken up although it is
    // a valid code.
    EXPECT_EQ(codes[7], "64");
}
