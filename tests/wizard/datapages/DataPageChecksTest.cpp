/*
 * Runs tables of sample field texts, data records and job settings through the wizard's checking
 * and text-building functions and compares the results with exact expected values. Number entry is
 * judged in two stages: a typed check gives a position and message for the text so far, and a
 * leave check gives either the text to store or a message. Custom page dimensions first need
 * bounds derived from the unit, which are then passed to the leave check. Data file text is
 * reduced to its first record, and records are split into fields. The summary test reuses one
 * settings object, so its steps depend on their order.
 */
#include "datapages/WizDataChecks.h"
#include "helpers/WizGlobals.h"
#include "stepwise/WizSummaries.h"

#include <gtest/gtest.h>

using namespace zorpwiz;

// Media weight is optional: an empty text passes both stages, unlike the page dimensions and
// numeric fields below, which refuse it on leaving. The position is the zero-based index of the
// offending character, so "7a" gives 1 and "12 " gives 2.
TEST(DataPageChecks, MediaWeightTypedAndLeft) {
    struct Typed {
        const char* text;
        int position;  // -1 accepted
        const char* message;
    } typed[] = {
        {"", -1, ""},
        {"075", -1, ""},
        {"7a", 1, "Media Weight '7a' contains invalid character a"},
        {"1.5", 1, "Media Weight '1.5' contains invalid character ."},
        {"12 ", 2, "Media Weight contains a blank space"},
        {"-3", 0, "Media Weight '-3' contains invalid character -"},
        {"+3", 0, "Media Weight '+3' contains invalid character +"},
        // A typed text is never read as a format.
        {"%s%n", 0, "Media Weight '%s%n' contains invalid character %"},
    };
    for (const Typed& c : typed) {
        const WizTextVerdict v = CheckMediaWeightTyped(c.text);
        EXPECT_EQ(v.accepted, c.position < 0) << c.text;
        EXPECT_EQ(v.position, c.position) << c.text;
        EXPECT_EQ(v.message, c.message) << c.text;
    }
    // Leaving normalises the text, so "075" is stored as "75". Zero has its own message, even as
    // "00", and is not reported as out of range. The 14-digit entry is too large for a 32-bit
    // integer and must still end in the range message, not wrap into an accepted value.
    struct Left {
        const char* text;
        bool ok;
        const char* result;  // stored text or message
    } left[] = {
        {"", true, ""},
        {"075", true, "75"},
        {"1", true, "1"},
        {"500", true, "500"},
        {"0", false, "Media Weight value CANNOT be zero"},
        {"00", false, "Media Weight value CANNOT be zero"},
        {"501", false, "Media Weight value is invalid.\nValid Range: (1 ... 500)"},
        {"99999999999999", false, "Media Weight value is invalid.\nValid Range: (1 ... 500)"},
    };
    for (const Left& c : left) {
        const WizLeaveVerdict v = CheckMediaWeightLeave(c.text);
        EXPECT_EQ(v.accepted, c.ok) << c.text;
        // The verdict carries its text in a different member depending on the outcome, so one
        // table column serves both: the stored text when accepted, the message when refused.
        EXPECT_EQ(c.ok ? v.stored : v.message, c.result) << c.text;
    }
}

// The six units describe nearly the same physical range, about 2.84 to 48.03 inches. For example,
// 853 / 300 and 682 / 240 both come to about 2.84, and 1220 / 25.4 to about 48.03. The bounds are
// compared as text because they appear in that form in the range message, including trailing zeros
// such as "122.00".
TEST(DataPageChecks, CustomSizeBoundsPerUnit) {
    struct Case {
        const char* unit;
        bool decimals;
        const char* lower;
        const char* upper;
    } cases[] = {
        {"DOT3 (1/300 inch)", false, "853", "14410"}, {"PELS (1/240 inch)", false, "682", "11528"},
        {"POINT (1/72 inch)", true, "205", "3458"},   {"MM (millimeter)", true, "72", "1220"},
        {"CM (centimeter)", true, "7.22", "122.00"},  {"INCH (inch)", true, "2.84", "48.03"},
    };
    for (const Case& c : cases) {
        const WizCustomSizeBounds b = CustomSizeBounds(c.unit);
        EXPECT_EQ(b.decimals, c.decimals) << c.unit;
        EXPECT_EQ(b.lowerText, c.lower) << c.unit;
        EXPECT_EQ(b.upperText, c.upper) << c.unit;
    }
}

TEST(DataPageChecks, CustomDimensionLeft) {
    struct Case {
        const char* unit;
        const char* text;
        bool width;
        bool ok;
        const char* result;
    } cases[] = {
        {"INCH (inch)", "8.5", true, true, "8.5"},
        {"INCH (inch)", "11", false, true, "11"},
        {"INCH (inch)", "8.46", true, true, "8.4"},
        {"INCH (inch)", "8.499", true, true, "8.5"},
        {"INCH (inch)", "2.5", true, false, "Page Width value is invalid.\nValid Range: (2.84 ... 48.03)"},
        {"INCH (inch)", "0.0", false, false, "Page Height value CANNOT be zero"},
        {"INCH (inch)", "", true, false, "Page Width value CANNOT be empty"},
        {"INCH (inch)", ".", false, false, "Page Height value CANNOT be empty"},
        {"INCH (inch)", "-.", true, false, "Page Width value CANNOT be empty"},
        {"MM (millimeter)", "210.55", true, true, "210.5"},
        {"DOT3 (1/300 inch)", "853", true, true, "853"},
        {"DOT3 (1/300 inch)", "14410", false, true, "14410"},
        {"DOT3 (1/300 inch)", "852", true, false, "Page Width value is invalid.\nValid Range: (853 ... 14410)"},
        {"DOT3 (1/300 inch)", "14411", false, false, "Page Height value is invalid.\nValid Range: (853 ... 14410)"},
        // Units changed to PELS after 8.5 was typed in inches.
        {"PELS (1/240 inch)", "8.5", true, false, "Page Width value is invalid.\nValid Range: (682 ... 11528)"},
    };
    for (const Case& c : cases) {
        // Bounds come from the unit in force on leaving, so a text typed under an earlier unit is
        // judged against the current range.
        const WizLeaveVerdict v = CheckCustomDimensionLeave(c.text, CustomSizeBounds(c.unit), c.width);
        EXPECT_EQ(v.accepted, c.ok) << c.unit << " " << c.text;
        EXPECT_EQ(c.ok ? v.stored : v.message, c.result) << c.unit << " " << c.text;
    }
}

// Whether a decimal point is allowed depends on the flag, and a second one is refused even then:
// "8.5." fails at index 3. A comma is not taken as a decimal separator.
TEST(DataPageChecks, CustomDimensionTyped) {
    struct Case {
        const char* text;
        bool decimals;
        bool width;
        int position;
        const char* message;
    } cases[] = {
        {"8.5", true, true, -1, ""},
        {"8.5", false, true, 1, "Page Width '8.5' contains invalid character ."},
        {"8.5.", true, false, 3, "Page Height '8.5.' contains invalid character ."},
        {"8 ", true, false, 1, "Page Height contains a blank space"},
        {"-2", true, true, 0, "Page Width '-2' contains invalid character -"},
        {"2,5", true, true, 1, "Page Width '2,5' contains invalid character ,"},
    };
    for (const Case& c : cases) {
        const WizTextVerdict v = CheckCustomDimensionTyped(c.text, c.decimals, c.width);
        EXPECT_EQ(v.position, c.position) << c.text;
        EXPECT_EQ(v.message, c.message) << c.text;
    }
    // The fraction is cut off at the point, and a text without a point comes back unchanged.
    EXPECT_EQ(WholeNumberPart("8.5"), "8");
    EXPECT_EQ(WholeNumberPart("853"), "853");
    EXPECT_EQ(WholeNumberPart(""), "");
}

// The upper limit is enforced while typing, so "256" is refused at once for characters per line.
// Zero and an empty text pass the typed check and are refused on leaving, which lets the user
// clear the field before entering a new number.
TEST(DataPageChecks, NumericFieldsTypedAndLeft) {
    struct Case {
        WizNumericField field;
        const char* text;
        bool typedOk;
        bool leftOk;
        const char* message;  // of the typed check when refused there, else of leaving
    } cases[] = {
        {WizCharsPerLineField, "0", true, false, "Characters Per Line value CANNOT be zero"},
        {WizCharsPerLineField, "", true, false, "Characters Per Line value CANNOT be empty"},
        {WizCharsPerLineField, "255", true, true, ""},
        {WizCharsPerLineField, "256", false, false, "Characters Per Line value is invalid.\nValid Range: (1 ... 255)"},
        {WizCharsPerLineField, "12 ", false, false, "Characters Per Line value contains a blank space"},
        {WizLinesPerPageField, "6x", false, false, "Lines Per Page value '6x' contains invalid character x"},
        {WizLinesPerPageField, "1", true, true, ""},
        {WizNumPagesField, "100", true, true, ""},
        {WizNumPagesField, "101", false, false, "Number of Pages value is invalid.\nValid Range: (1 ... 100)"},
        {WizNumPagesField, "0", true, false, "Number of Pages value CANNOT be zero"},
    };
    for (const Case& c : cases) {
        const WizTextVerdict typed = CheckNumericTyped(c.field, c.text);
        const WizLeaveVerdict left = CheckNumericLeave(c.field, c.text);
        EXPECT_EQ(typed.accepted, c.typedOk) << c.text;
        // A refused keystroke never stays in the field, so leaving sees only typed-accepted texts.
        if (c.typedOk) {
            EXPECT_EQ(left.accepted, c.leftOk) << c.text;
        }
        EXPECT_EQ(c.typedOk ? left.message : typed.message, c.message) << c.text;
        if (c.leftOk) {
            // An accepted number is stored exactly as typed.
            EXPECT_EQ(left.stored, c.text);
        }
    }
    EXPECT_EQ(NumericFieldCaption(WizLinesPerPageField), "Invalid Number of Lines Per Page");
    // Grid values are pulled to the nearest end of 1 to 255 instead of being refused.
    EXPECT_EQ(ClampGridValue(300), 255);
    EXPECT_EQ(ClampGridValue(0), 1);
    EXPECT_EQ(ClampGridValue(85), 85);
}

// Leading comment lines and the lines up to STARTDBM are skipped, and the line end is not part of
// the record, so the first case yields "a;b;c" from a file with CR LF ends. A delimiter may be
// given as itself or as a two-digit hexadecimal code, such as "09" for a tab or "7C" for a
// vertical bar.
TEST(DataPageChecks, FirstDataRecordOfAFile) {
    struct Case {
        const char* text;
        const char* delimiter;
        bool ok;
        const char* record;
    } cases[] = {
        {"%!PS\r\n%c\r\n(;) SETDBSEP\r\nSTARTDBM\r\na;b;c\r\n1;2;3\r\n", ";", true, "a;b;c"},
        {"%comment\nname,city\nx,y\n", ",", true, "name,city"},
        // STARTDBM at the very start is not taken as found.
        {"STARTDBM x,y\nnext,line\n", ",", true, "STARTDBM x,y"},
        {"a\tb\n", "09", true, "a\tb"},
        {"a|b\n", "7C", true, "a|b"},
        {"no delimiter here\n", ";", false, ""},
        // Codes 0, 10 and 13 are not looked for.
        {"whole record\n", "0A", true, "whole record"},
        // A last comment line or STARTDBM line without a line end: empty record.
        {"%only a comment", ";", false, ""},
        {"%c\nSTARTDBM", "0D", true, ""},
        {"", ";", false, ""},
    };
    for (const Case& c : cases) {
        // The preset value shows that a failed extraction leaves the caller's record as it was.
        wxString record = "untouched";
        EXPECT_EQ(ExtractFirstDataRecord(c.text, c.delimiter, record), c.ok) << c.text;
        EXPECT_EQ(record, c.ok ? c.record : "untouched") << c.text;
    }
    EXPECT_EQ(DelimiterCharacter("09"), "\t");
    EXPECT_EQ(DelimiterCharacter(";"), ";");
}

// An empty field between delimiters becomes a visible placeholder, but one delimiter at the very
// start or end adds no field. Thus ",x" gives one field, while ",,x" gives the placeholder and
// then "x".
TEST(DataPageChecks, FirstRecordSplits) {
    const wxString empty = "(*EMPTY FIELD*)";
    struct Case {
        const char* record;
        const char* delimiter;
        std::vector<wxString> fields;
    } cases[] = {
        {"a;b;;c", ";", {"a", "b", empty, "c"}},
        {"x,,y,", ",", {"x", empty, "y"}},
        {",x", ",", {"x"}},
        {",,x", ",", {empty, "x"}},
        {"whole", ",", {"whole"}},
        {"", ",", {}},
        {"a,b", ";", {"a,b"}},
    };
    for (const Case& c : cases) {
        const wxArrayString fields = SplitFirstRecord(c.record, c.delimiter);
        // A differing count ends the test here, because the loop below indexes the expected list
        // by the actual size.
        ASSERT_EQ(fields.size(), c.fields.size()) << c.record;
        for (size_t i = 0; i < fields.size(); ++i) EXPECT_EQ(fields[i], c.fields[i]) << c.record;
    }
}

TEST(DataPageChecks, JdtSummaryText) {
    BuildMediaSizeTable();
    MasterFileSettings m;
    m.fileName = "newjob.jdt";
    m.folderName = "jobs";
    m.projectName = "proj";
    m.units = "INCH (inch)";
    m.orientation = "PORT (portrait)";
    m.duplexMode = "None";
    m.mediaSize = "Letter (8.5 x 11 in.)";
    // A deliberately wrong width, to show that the summary call replaces it with the size of the
    // chosen media.
    m.pageWidth = "1";
    m.mediaColor = "Blue";
    m.fontChoice = "F1 Courier";
    m.fontSize = "12";
    m.fontColor = "/BLACK";
    m.lineSpacing = "0";
    const wxString text = JdtSummaryText(m);
    EXPECT_TRUE(text.StartsWith("JOB DESCRIPTOR TICKET FILENAME:\n     newjob.jdt\n\nFOLDER NAME:\n     jobs\n"))
        << text;
    // The media type was never set, and an unset choice is printed as None.
    EXPECT_NE(text.find("MEDIA SIZE:\n     Letter (8.5 x 11 in.)\n\nMEDIA TYPE:\n     None\n\nMEDIA COLOR:\n     Blue\n"),
              wxString::npos);
    EXPECT_NE(text.find("FONT NAME:\n     F1 (Courier)\n"), wxString::npos);
    EXPECT_NE(text.find("FORM RESOURCE:\n     None\n\nUSE RECORD"), wxString::npos);
    // The accelerate section is left out while no form file is chosen.
    EXPECT_EQ(text.find("ACCELERATE"), wxString::npos);
    EXPECT_TRUE(text.EndsWith("USE CHARS/LINE AND LINES/PAGE:\n     No\n")) << text;
    // Building the summary also writes the page size back into the settings, here in inches with
    // two decimals.
    EXPECT_EQ(m.pageWidth, "8.50");
    EXPECT_EQ(m.pageHeight, "11.00");

    m.units = "MM (millimeter)";
    // Called for its effect on the settings; the returned text is not needed. In millimetres the
    // size has one decimal: 8.5 x 25.4 = 215.9 and 11 x 25.4 = 279.4.
    JdtSummaryText(m);
    EXPECT_EQ(m.pageWidth, "215.9");
    EXPECT_EQ(m.pageHeight, "279.4");

    // For custom media the entered width and height are the source, so they are printed as given
    // and the width is not reformatted to "8.50".
    m.mediaSize = "Custom";
    m.pageWidth = "8.5";
    m.pageHeight = "11";
    m.formFilePath = "/p/letterhead.frm";
    m.accelerateForm = true;
    m.useCharsLinesPerPage = true;
    m.charsPerLine = 30;
    m.linesPerPage = 5;
    const wxString custom = JdtSummaryText(m);
    EXPECT_NE(custom.find("MEDIA SIZE:\n     Custom (8.5 x 11)\n"), wxString::npos);
    EXPECT_EQ(m.pageWidth, "8.5");
    EXPECT_NE(custom.find("ACCELERATE FORM RESOURCE:\n     Yes\n"), wxString::npos);
    EXPECT_TRUE(custom.EndsWith("CHARACTERS PER LINE:\n     30\n\nLINES PER PAGE:\n     5\n")) << custom;

    // With no media size there is nothing to derive a width from, so even a text that is not a
    // number stays in place.
    m.mediaSize = "None";
    m.pageWidth = "kept";
    JdtSummaryText(m);
    EXPECT_EQ(m.pageWidth, "kept");
}
