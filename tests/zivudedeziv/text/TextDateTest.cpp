// The date dialog: read-back with its warnings, the OK checks and the operand.
#include "colour/ColorFixture.h"
#include "text/TextDate.h"

namespace {

using DateRead = ColorRequestTest;

TEST_F(DateRead, ReadAndWrite) {
    const struct {
        const char* text;
        bool days;
        // Null means that no box may appear. Otherwise exactly one box is expected, and only this
        // part of its text is compared.
        const char* warning;  // part of the one warning box, or none
        const char* result;
    } cases[] = {
        {"[2008 12 31 23 59 59] |SETDATE", false, nullptr, "[2008 12 31 23 59 59] SETDATE"},
        {"[ 2008  2 29 ] SET|DATE % d", false, nullptr, "[2008 2 29] SETDATE % d"},
        {"[2008 2 30] |SETDATE", false, "The 'Day' value '30' is either out of range", "[2008 2 30] SETDATE"},
        {"[2007 2 29] |SETDATE", false, "The 'Day' value '29'", "[2007 2 29] SETDATE"},
        {"[2008 12 31 24 0 0] |SETDATE", false, "The 'Hour' value '24'", "[2008 12 31 24 0 0] SETDATE"},
        {"[1900 2 29] |SETDATE", false, "The 'Year' value '1900'", "[1900 2 29] SETDATE"},
        {"x 12345 |SETDATE", true, nullptr, "x 12345 SETDATE"},
        {"-1 |SETDATE", true, "The 'Number of Days' value '-1' is either out of range", "-1 SETDATE"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        RecordingRequest& r = PrepareAt(c.text);
        DateValues v;
        // An out-of-range value does not make the read fail: the 30 in "[2008 2 30]" is warned
        // about, yet kept and written back as it was.
        ASSERT_TRUE(ReadSetDateCommand(r, "SETDATE", v));
        // The form of the operand picks the mode: a bracketed array fills the date fields, a bare
        // number the day count.
        EXPECT_EQ(v.daysMode, c.days);
        if (c.warning) {
            ASSERT_EQ(r.boxes.size(), 1u);
            EXPECT_TRUE(r.boxes[0].text.Contains(c.warning)) << r.boxes[0].text;
        } else {
            EXPECT_TRUE(r.boxes.empty());
        }
        // DateOperand gives the operand alone, so keyword and trailing text are added here.
        // Splicing then compares the whole text, which shows that "[ 2008  2 29 ]" comes back with
        // single blanks and that "x " in front of a day count is untouched.
        r.m_commandText = DateOperand(v) + " SETDATE" + r.m_trailingText;
        r.SpliceCommand();
        EXPECT_EQ(r.m_resultText, c.result);
    }
}

TEST_F(DateRead, RefusalsWithoutDialog) {
    // Four elements are neither a date (three) nor a date with time (six); the other two texts
    // lack the operand or its opening bracket.
    for (const char* text : {"[2008 1 1 1] |SETDATE", "|SETDATE", "2008 1 1] |SETDATE"}) {
        RecordingRequest& r = PrepareAt(text);
        DateValues v;
        EXPECT_FALSE(ReadSetDateCommand(r, "SETDATE", v)) << text;
        EXPECT_EQ(r.boxes.size(), 1u) << text;
    }
}

TEST_F(DateRead, OKChecks) {
    RecordingRequest& r = PrepareAt("|");
    const struct {
        const char* fields[6];
        // Zero-based index of the first field at fault, from 0 for the year through 2 for the day
        // to 4 for the minute; -1 when the values pass.
        int field;
        const char* message;
        const char* operand;
    } cases[] = {
        {{"2007", "01", "01", "", "", ""}, -1, "", "[2007 01 01]"},
        {{"2007", "01", "01", " 12", "", ""}, -1, "", "[2007 01 01 12 00 00]"},
        {{"2008", "2", "30", "", "", ""}, 2, "The 'Day' value '30' is invalid or out of range.\n", nullptr},
        {{"2008", "2", "29", "", "", ""}, -1, "", "[2008 2 29]"},
        {{"2000", "2", "29", "", "", ""}, -1, "", "[2000 2 29]"},
        {{"2007", "2", "29", "", "", ""}, 2, "The 'Day' value '29' is invalid or out of range.\n", nullptr},
        {{"1900", "2", "1", "", "", ""}, 0, "The 'Year' value '1900' is invalid or out of range.\n", nullptr},
        {{"2007", "2.0", "1", "", "", ""}, 1, "The 'Month' value '2.0' is invalid or out of range.\n", nullptr},
        {{"2007", "1", "", "", "", ""}, 2, "The 'Day' value must be present.\n", nullptr},
        {{"2007", "1", "1", "", "60", ""}, 4, "The 'Minute' value '60' is invalid or out of range.\n", nullptr},
    };
    for (const auto& c : cases) {
        DateValues v;
        for (int i = 0; i < 6; ++i) v.fields[i] = c.fields[i];
        // -2 is no expected result, so a check that returned without setting the field would be
        // noticed even where -1 is right.
        int field = -2;
        EXPECT_EQ(CheckSetDateValues(r, v, &field), c.message) << c.fields[2];
        EXPECT_EQ(field, c.field) << c.fields[2];
        if (c.operand) {
            // Empty time parts are filled in once an hour is given: " 12" loses its blank and
            // gives "12 00 00". Without any time part the operand stays at three elements, and
            // leading zeros are kept as typed.
            EXPECT_EQ(DateOperand(v), c.operand);
        }
    }
    DateValues days;
    days.daysMode = true;
    days.days = "-1";
    int field = -1;
    EXPECT_FALSE(CheckSetDateValues(r, days, &field).empty());
    // Index 6, one past the six date fields, stands for the day count.
    EXPECT_EQ(field, 6);
}

}  // namespace
