/*
 * Checks without a database how typed text becomes SQL: the operators offered per column type,
 * regional settings, help texts, the number, date and time parsers, and the condition builder on
 * top of them. A FakeLocale is set up first, DbxRegionalSettings::Read takes the region from it,
 * and the parsers and DbxCriterionHelp work from that reading. Date and time parsers return 0 for
 * success, 1 for an unrecognized format and 2 for a bad part. The condition builder returns 0 for
 * success, 1 for an empty row, 2 for an incomplete one and 3 for a refusal.
 */
#include "DBExtract.h"
#include "DbxCondition.h"
#include "DbxCriterion.h"
#include "FakeLocale.h"
#include "RecordingExtract.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// nullable follows ODBC: 0 for no, 1 for yes, 2 for unknown.
Column MakeColumn(int16_t type, int16_t nullable, const char* name = "C") {
    Column c;
    c.m_name = name;
    c.m_sqlType = type;
    c.m_nullable = nullable;
    return c;
}

// Keeps the order of the list, so comparing the result checks the order in which operators are
// offered as well as the selection.
std::vector<int> Indices(const ArraySqlOperators& ops) {
    std::vector<int> out;
    for (size_t i = 0; i < ops.GetCount(); ++i) out.push_back(ops[i].Index());
    return out;
}

// A day-month-year region with "/" and am/pm, read through the provider.
class CriterionTest : public testing::Test {
protected:
    CriterionTest()
        : m_locale({{LOCALE_IDATE, "1"}, {LOCALE_SDATE, "/"}, {LOCALE_S1159, "am"}, {LOCALE_S2359, "pm"}}),
          m_settings(DbxRegionalSettings::Read()), m_help(m_settings, nullptr) {}

    // Declared before m_settings and so constructed before it: the reading needs the fake region
    // in place.
    FakeLocale m_locale;
    DbxRegionalSettings m_settings;
    DbxCriterionHelp m_help;
};

}  // namespace

TEST(SqlOperatorTest, OperatorsOfferedPerColumnType) {
    DataSource plain, oracle, db2;
    oracle.m_dbms = DBMS_ORACLE;
    db2.m_dbms = DBMS_DB2;
    const std::vector<int> all = {0, 1, 2, 3, 4, 5, 6, 7, 8};
    // Index 8, is null, appears whenever nullable is not 0, so the unknown answer 2 counts as yes.
    // The rest depends on the type: integers take the LIKE operators 5 to 7, floating-point and
    // date types stop at 4, and CHAR loses 7, ends with, on Oracle and DB2. SQL_LONGVARBINARY has
    // no comparisons, so a column of it that is not nullable gets an empty list.
    struct Case {
        const DataSource* ds;
        int16_t type;
        int16_t nullable;
        std::vector<int> expected;
    } cases[] = {
        {&plain, SQL_BIT, 1, {0, 8}},
        {&plain, SQL_BIT, 0, {0}},
        {&oracle, SQL_CHAR, 1, {0, 1, 2, 3, 4, 5, 6, 8}},
        {&db2, SQL_CHAR, 2, {0, 1, 2, 3, 4, 5, 6, 8}},  // 2: the driver does not know
        {&oracle, SQL_VARCHAR, 1, all},
        {&plain, SQL_CHAR, 1, all},
        {&plain, SQL_LONGVARBINARY, 1, {8}},
        {&plain, SQL_LONGVARBINARY, 0, {}},
        {&plain, SQL_WCHAR, 0, {}},
        {&plain, SQL_INTEGER, 0, {0, 1, 2, 3, 4, 5, 6, 7}},
        {&plain, SQL_BIGINT, 0, {0, 1, 2, 3, 4, 5, 6, 7}},
        {&plain, SQL_DOUBLE, 0, {0, 1, 2, 3, 4}},
        {&plain, SQL_FLOAT, 1, {0, 1, 2, 3, 4, 8}},
        {&plain, SQL_REAL, 0, {0, 1, 2, 3, 4}},
        {&plain, SQL_TYPE_TIMESTAMP, 0, {0, 1, 2, 3, 4}},
        {&plain, SQL_DATE, 0, {0, 1, 2, 3, 4}},
        {&plain, 94, 1, {8}},
        {&plain, 13, 0, {}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Indices(SqlOperator::ValidForColumn(*c.ds, MakeColumn(c.type, c.nullable))), c.expected)
            << "type " << c.type << " nullable " << c.nullable << " dbms " << c.ds->m_dbms;
}

TEST(SqlOperatorTest, DisplayAndSqlTexts) {
    EXPECT_EQ(Indices(SqlOperator::AllOperators()), (std::vector<int>{0, 1, 2, 3, 4, 5, 6, 7, 8}));
    const char* display[] = {"=", "<", "<=", ">", ">=", "begins with", "contains", "ends with", "is null"};
    const char* sql[] = {"=", "<", "<=", ">", ">=", "LIKE", "LIKE", "LIKE", "IS NULL"};
    for (int i = 0; i < 9; ++i) {
        EXPECT_EQ(SqlOperator(i).DisplayString(), display[i]);
        EXPECT_EQ(SqlOperator(i).SqlText(), sql[i]);
    }
    // An index on either side of 0 to 8 gives an empty text.
    EXPECT_EQ(SqlOperator(9).DisplayString(), "");
    EXPECT_EQ(SqlOperator(-1).DisplayString(), "");
    SqlOperator a(3);
    a = SqlOperator(7);
    EXPECT_EQ(a.Index(), 7);
}

TEST_F(CriterionTest, RegionalSettingsAndHelpTexts) {
    EXPECT_EQ(m_settings.m_dateFormat, 0);  // Windows "1" is day-month-year
    EXPECT_TRUE(m_settings.m_regionalInfoRead);
    // Months count from 0. The blank after May belongs to the stored long name; the MonthNames
    // test shows that typing "may" still finds index 4.
    EXPECT_EQ(m_settings.m_monthLongNames[4], "May ");
    EXPECT_EQ(m_help.m_dateHelp, "The date format is dd/mm/yyyy - the month may be given as a name or abbreviated "
                                 "name, for example 15/Jan/2001");
    EXPECT_EQ(m_help.m_timeHelp, "The time format is hh:mm[:ss] [am/pm], where [] indicates optional items.  If "
                                 "am/pm format is not used, a 24-hour time is assumed.");
    EXPECT_EQ(m_help.m_dateTimeHelp, "The date format is dd/mm/yyyy.  The time format is hh:mm[:ss] [am/pm], where [] "
                                     "indicates optional items.");

    // Month-day-year and year-first regions; an empty regional text stays empty.
    FakeLocale mdy({{LOCALE_IDATE, "0"}, {LOCALE_SDATE, "-"}, {LOCALE_S1159, ""}, {LOCALE_ITIME, "0"}});
    DbxRegionalSettings us = DbxRegionalSettings::Read();
    // The numbering differs from Windows, where 0 is month-day-year and 1 is day-month-year; here
    // the two are swapped. The clock is turned round too: LOCALE_ITIME "0", the 12-hour clock,
    // arrives as 1.
    EXPECT_EQ(us.m_dateFormat, 1);
    EXPECT_EQ(us.m_timeFormat, 1);
    EXPECT_EQ(us.m_am, "");
    EXPECT_EQ(us.m_pm, "pm");
    EXPECT_EQ(DbxCriterionHelp(us, nullptr).m_dateHelp.AfterLast(' '), "Jan-15-2001");
    // The help is a finished text made in the constructor, so a changed setting shows up in a new
    // DbxCriterionHelp and not in one built earlier.
    us.m_dateFormat = 2;
    EXPECT_EQ(DbxCriterionHelp(us, nullptr).m_dateHelp.AfterLast(' '), "2001-Jan-15");
}

TEST_F(CriterionTest, NumberHelpUsesTheFormat) {
    // Has to exist before the format and the settings are made. The region is read again below
    // because m_settings still holds the fixture's. The currency settings put the sign after the
    // number with a blank between, as in 56,1 EUR.
    FakeLocale german({{LOCALE_SDECIMAL, ","}, {LOCALE_STHOUSAND, "."}, {LOCALE_SCURRENCY, "EUR"},
                       {LOCALE_SMONDECIMALSEP, ","}, {LOCALE_IPOSSYMPRECEDES, "0"}, {LOCALE_IPOSSEPBYSPACE, "1"}});
    DbxFormat format(nullptr, false, "");
    const DbxCriterionHelp help(DbxRegionalSettings::Read(), &format);
    EXPECT_EQ(help.m_numberHelp, "Examples of numbers are: 100   -42,1   56,1 EUR   1,6E5");
}

TEST_F(CriterionTest, ProcessSettingsAreReadOnceUntilReset) {
    // Drops a reading that an earlier test in the same process may have left behind, so the next
    // call reads the fixture's day-month-year region.
    DbxRegionalSettings::Reset();
    EXPECT_EQ(DbxRegionalSettings::Process().m_dateFormat, 0);
    {
        FakeLocale ymd({{LOCALE_IDATE, "2"}});
        EXPECT_EQ(DbxRegionalSettings::Process().m_dateFormat, 0);  // still the first reading
        DbxRegionalSettings::Reset();
        EXPECT_EQ(DbxRegionalSettings::Process().m_dateFormat, 2);
    }
    // Runs after ymd has gone out of scope. Without it the year-first reading would stay for later
    // users of Process().
    DbxRegionalSettings::Reset();
}

TEST_F(CriterionTest, Numbers) {
    // Accepted text is rewritten as a plain SQL number: currency and grouping signs go, brackets
    // or a trailing minus become a leading one, e turns into E, and a bare final point gains a
    // zero, so "12." gives 12.0. Three digits are needed after the last grouping sign: 1,00,000
    // passes as 100000 and 1,0000 does not. An exponent needs digits, so 1E is refused.
    struct Case {
        const char* text;
        const char* sql;  // null: not a number
    } cases[] = {
        {"42", "42"},         {"(42)", "-42"},        {"42-", "-42"},       {"$1,000.50", "1000.50"},
        {"2.5E-3", "2.5E-3"}, {"1E", nullptr},        {"1e5", "1E5"},       {"- 7", "-7"},
        {".5", ".5"},         {"12.", "12.0"},        {".", nullptr},       {"1,00,000", "100000"},
        {"1,0000", nullptr},  {"1 OR 1=1", nullptr},  {"", nullptr},        {"1E+x", nullptr},
        {"0x10", nullptr},    {"1;DROP", nullptr},    {"--1", "-1"},         {"\xd9\xa3", nullptr},
    };
    for (const Case& c : cases) {
        wxString out = "untouched";
        const bool ok = IsSQLNumeric(m_settings, wxString::FromUTF8(c.text), out);
        EXPECT_EQ(ok, c.sql != nullptr) << c.text;
        if (c.sql) {
            EXPECT_EQ(out, c.sql) << c.text;
        }
    }

    // "," decimals, "." grouping.
    DbxRegionalSettings comma = m_settings;
    comma.m_decimalPoint = comma.m_currencyDecimalPoint = ",";
    comma.m_groupingChar = comma.m_currencyGroupingChar = ".";
    wxString out;
    EXPECT_TRUE(IsSQLNumeric(comma, "1.234,5", out));
    EXPECT_EQ(out, "1234.5");
    // With point decimals the comma can only group, and two digits after it are refused instead of
    // being taken as 123 or 1.23.
    EXPECT_FALSE(IsSQLNumeric(m_settings, "1,23", out));
}

TEST_F(CriterionTest, Dates) {
    // Points and hyphens separate as well as the region's slash, and blanks and tabs are dropped.
    // A month name in first place puts the month first even in this day-first region. The day is
    // judged before the year: in 2001/01/15 the year would be the two-digit 15, yet the message
    // names day 2001. 29/2/2001 passes although 2001 is no leap year, so a parsed date need not
    // exist in the calendar.
    struct Case {
        const char* text;
        int result;
        int day, month, year;
        const char* err;
    } cases[] = {
        {"15.1.2001", 0, 15, 1, 2001, ""},
        {"15-01-2001", 0, 15, 1, 2001, ""},
        {" 15 / 01 / 2001\t", 0, 15, 1, 2001, ""},
        {"Jan/15/2001", 0, 15, 1, 2001, ""},
        {"15/sept/2001", 0, 15, 9, 2001, ""},
        {"29/2/2001", 0, 29, 2, 2001, ""},
        {"2001/01/15", 2, 0, 0, 0, "Day '2001' is out of range for month '01'."},
        {"31/4/2001", 2, 0, 0, 0, "Day '31' is out of range for month '4'."},
        {"15/1/01", 2, 0, 0, 0, "Bad year value: '01' - it must have four digits."},
        {"15/ma/2001", 2, 0, 0, 0, "Unrecognized month: 'ma' (Note: you can also use the month number)."},
        {"15/13/2001", 2, 0, 0, 0, "Bad month value: '13' - it must be between 1 and 12"},
        {"x/1/2001", 2, 0, 0, 0, "Bad day value: 'x' - it must be a number."},
        {"1/1/20x1", 2, 0, 0, 0, "Bad year value: '20x1' - it must be a number."},
        {"15//2001", 1, 0, 0, 0, "Unrecognized date format: '15//2001'."},
        {"15/1", 1, 0, 0, 0, "Unrecognized date format: '15/1'."},
        {"", 1, 0, 0, 0, "Unrecognized date format: ''."},
    };
    for (const Case& c : cases) {
        dbx::Date date;
        wxString err;
        ASSERT_EQ(ParseDate(m_settings, m_help, c.text, date, err), c.result) << c.text << ": " << err;
        if (c.result == 0) {
            EXPECT_EQ(date.m_day, c.day) << c.text;
            EXPECT_EQ(date.m_month, c.month) << c.text;
            EXPECT_EQ(date.m_year, c.year) << c.text;
        } else if (c.result == 1) {
            // Result 1 carries the help text after two blanks, because no single part can be
            // blamed; result 2 names the faulty part and stands alone.
            EXPECT_EQ(err, wxString(c.err) + "  " + m_help.m_dateHelp);
        } else {
            EXPECT_EQ(err, c.err);
        }
    }
}

TEST(CriterionRegionTest, PointDatesWithCommaDecimals) {
    // The point is date separator and thousands sign at once, so 1.234.567 has to pass as a number
    // and 15.01.2001 as a date. "$3.50" fits neither the euro sign nor the grouping and is
    // refused.
    FakeLocale german({{LOCALE_IDATE, "1"},
                       {LOCALE_SDATE, "."},
                       {LOCALE_SDECIMAL, ","},
                       {LOCALE_STHOUSAND, "."},
                       {LOCALE_SMONDECIMALSEP, ","},
                       {LOCALE_SMONTHOUSANDSEP, "."},
                       {LOCALE_SCURRENCY, wxString::FromUTF8("\u20ac")},
                       {LOCALE_S1159, ""},
                       {LOCALE_S2359, ""}});
    const DbxRegionalSettings s = DbxRegionalSettings::Read();
    const DbxCriterionHelp help(s, nullptr);
    EXPECT_TRUE(help.m_dateHelp.StartsWith("The date format is dd.mm.yyyy")) << help.m_dateHelp;
    wxString out;
    struct Case {
        const char* text;
        const char* sql;
    } numbers[] = {{"1.234,5", "1234.5"}, {"-0,25", "-0.25"}, {"1.234.567", "1234567"}, {"\u20ac 3,50", "3.50"},
                   {"$3.50", nullptr}, {"1,2,3", nullptr}};
    for (const Case& c : numbers) {
        // Cleared for each case, since a refused number has to leave it empty; text from the case
        // before would fail the comparison.
        out.clear();
        EXPECT_EQ(IsSQLNumeric(s, wxString::FromUTF8(c.text), out), c.sql != nullptr) << c.text;
        EXPECT_EQ(out, c.sql ? c.sql : "") << c.text;
    }
    dbx::Date date;
    dbx::Time time;
    bool hasTime = false;
    // This region has no am/pm texts, so 13:05 has to pass as a 24-hour time.
    ASSERT_EQ(ParseDateTime(s, help, "15.01.2001 13:05", date, &hasTime, time, out), 0) << out;
    EXPECT_EQ(date.m_month, 1);
    EXPECT_EQ(time.m_hour, 13);
    EXPECT_TRUE(hasTime);
}

TEST_F(CriterionTest, DatesOfOtherOrdersAndSeparators) {
    DbxRegionalSettings s = m_settings;
    // 1 is month-day-year. Read day first, 1/15/2001 would fail on month 15.
    s.m_dateFormat = 1;
    dbx::Date date;
    wxString err;
    ASSERT_EQ(ParseDate(s, m_help, "1/15/2001", date, err), 0);
    EXPECT_EQ(date.m_day, 15);
    ASSERT_EQ(ParseDate(s, m_help, "15/Jan/2001", date, err), 0);  // a name in the middle: day first
    EXPECT_EQ(date.m_day, 15);
    s.m_dateFormat = 2;
    s.m_dateSeparator = wxString::FromUTF8("\xe5\xb9\xb4");  // a separator of its own
    // The literal is split because a hex escape takes in all hex digits that follow it: joined,
    // \xb4 and the 1 would form one escape.
    ASSERT_EQ(ParseDate(s, m_help, wxString::FromUTF8("2001\xe5\xb9\xb4" "1\xe5\xb9\xb4" "15"), date, err), 0);
    EXPECT_EQ(date.m_year, 2001);
    EXPECT_EQ(date.m_day, 15);
}

TEST_F(CriterionTest, MonthNames) {
    // Case is ignored. "sept", longer than the short name and shorter than the full one, gives 8,
    // while "ju" fits June and July and "ma" fits March and May, and both give -1. Text that runs
    // past the full name, as in "Decembers", finds nothing.
    struct Case {
        const char* name;
        int index;
    } cases[] = {{"jan", 0}, {"SEP", 8}, {"sept", 8}, {"ju", -1}, {"jul", 6}, {"may", 4}, {"ma", -1}, {"", -1},
                 {"Decembers", -1}};
    for (const Case& c : cases) EXPECT_EQ(MonthStringToIndex(m_settings, c.name), c.index) << c.name;
}

TEST_F(CriterionTest, Times) {
    // With am or pm the hour runs from 0 to 12, and 12 is special: 12:05am becomes 0:05 and 12:05
    // PM stays 12:05, while 10:30:15 pm gains twelve hours and becomes 22:30:15. Without them 0 to
    // 24 is allowed, and 24:00 is kept as hour 24. Seconds may be left out and then count as 0.
    struct Case {
        const char* text;
        int result;
        int hour, minute, second;
        const char* err;
    } cases[] = {
        {"10:30", 0, 10, 30, 0, ""},
        {"10:30:15 pm", 0, 22, 30, 15, ""},
        {"12:05am", 0, 0, 5, 0, ""},
        {"12:05 PM", 0, 12, 5, 0, ""},
        {"24:00", 0, 24, 0, 0, ""},
        {"13:00 pm", 2, 0, 0, 0, "Bad hour value: '13' - it must be between 0 and 12 for am/pm format."},
        {"25:00", 2, 0, 0, 0, "Bad hour value: '25' - it must be between 0 and 24"},
        {"x:00", 2, 0, 0, 0, "Bad hour value: 'x' - it must be a number."},
        {"10:60", 2, 0, 0, 0, "Bad minute value: '60' - it must be between 0 and 59"},
        {"10:y", 2, 0, 0, 0, "Bad minute value: 'y' - it must be a number."},
        {"10:30:99", 2, 0, 0, 0, "Bad second value: '99' - it must be between 0 and 59"},
        {"10:30:z", 2, 0, 0, 0, "Bad second value: 'z' - it must be a number."},
        {"10", 1, 0, 0, 0, "Unrecognized time format: '10'."},
        {"10::30pm", 1, 0, 0, 0, "Unrecognized time format: '10::30pm'."},
    };
    for (const Case& c : cases) {
        dbx::Time time;
        wxString err;
        ASSERT_EQ(ParseTime(m_settings, m_help, c.text, time, err), c.result) << c.text << ": " << err;
        if (c.result == 0) {
            EXPECT_EQ(time.m_hour, c.hour) << c.text;
            EXPECT_EQ(time.m_minute, c.minute) << c.text;
            EXPECT_EQ(time.m_second, c.second) << c.text;
        } else if (c.result == 1) {
            EXPECT_EQ(err, wxString(c.err) + "  " + m_help.m_timeHelp);
        } else {
            EXPECT_EQ(err, c.err);
        }
    }

    // Empty designators: the English ones still count, 13:00 is a 24-hour time.
    DbxRegionalSettings s = m_settings;
    s.m_am = s.m_pm = "";
    dbx::Time time;
    wxString err;
    ASSERT_EQ(ParseTime(s, m_help, "13:00", time, err), 0);
    EXPECT_EQ(time.m_hour, 13);
    ASSERT_EQ(ParseTime(s, m_help, "1:00pm", time, err), 0);
    EXPECT_EQ(time.m_hour, 13);
    // A regional designator longer than the English one wins.
    s.m_pm = "p.m.";
    // The separator is now the same point that stands inside "p.m.", so the designator has to be
    // recognised as a whole, or its points would count as separators. What remains of "1.15 P.M."
    // is 1 and 15, and the hour becomes 13.
    s.m_timeSeparator = ".";
    ASSERT_EQ(ParseTime(s, m_help, "1.15 P.M.", time, err), 0) << err;
    EXPECT_EQ(time.m_hour, 13);
    EXPECT_EQ(time.m_minute, 15);
}

TEST_F(CriterionTest, DatesWithTimes) {
    dbx::Date date;
    // The time and the flag start out set, so the checks below show that a date alone resets them:
    // the flag turns false and the hour goes back to 0.
    dbx::Time time{9, 9, 9};
    bool hasTime = true;
    wxString err;
    ASSERT_EQ(ParseDateTime(m_settings, m_help, "15/01/2001", date, &hasTime, time, err), 0);
    EXPECT_FALSE(hasTime);
    EXPECT_EQ(time.m_hour, 0);
    // Blanks inside the date mean that the time cannot simply be split off at the first blank.
    ASSERT_EQ(ParseDateTime(m_settings, m_help, "15 / 01 / 2001  10:30 pm", date, &hasTime, time, err), 0) << err;
    EXPECT_TRUE(hasTime);
    EXPECT_EQ(date.m_year, 2001);
    EXPECT_EQ(time.m_hour, 22);
    // Errors in either half come through with the result of that half's parser, here 2 for an hour
    // out of range.
    EXPECT_EQ(ParseDateTime(m_settings, m_help, "15/01/2001 25:00", date, &hasTime, time, err), 2);
    EXPECT_EQ(err, "Bad hour value: '25' - it must be between 0 and 24");
    EXPECT_EQ(ParseDateTime(m_settings, m_help, "31/04/2001 10:00", date, &hasTime, time, err), 2);
    EXPECT_EQ(ParseDateTime(m_settings, m_help, "Jan 15 2001", date, &hasTime, time, err), 1);
}

TEST(ConditionTextTest, LikeEscapeCharacter) {
    // The choice is the first character from ! to ~ that the text lacks, passing over the single
    // quote. 50% holds no !, so ! is taken; the second text uses up the first six characters, and
    // after the skipped quote ( is next.
    EXPECT_EQ(DbxLikeEscapeCharacter("50%"), wxUniChar('!'));
    EXPECT_EQ(DbxLikeEscapeCharacter("!\"#$%&"), wxUniChar('('));  // never ' (0x27)
    wxString everything;
    for (int c = '!'; c <= '~'; ++c) everything += wxUniChar(c);
    // With the whole range in use nothing is left, and 0 says so. Removing ~ from the text makes
    // it the one candidate.
    EXPECT_EQ(DbxLikeEscapeCharacter(everything), wxUniChar(0));
    everything.Replace("~", "");
    EXPECT_EQ(DbxLikeEscapeCharacter(everything), wxUniChar('~'));
}

namespace {

// Condition texts without a database: the statements are recorded.
class ConditionRulesTest : public CriterionTest {
protected:
    ConditionRulesTest() {
        // Searching for % or _ needs the escape clause, so it is on unless a test turns it off.
        m_ds.m_likeEscape = true;
        m_table = Table("", "T", "", "TABLE", "");
    }

    // The column comes as a pointer so that null can stand for no selection. 65001 is the UTF-8
    // code page; tests about narrower ones pass their own.
    int Where(const Column* column, int op, const wxString& value, wxString& out, bool negate = false,
              DbxConditionPart* part = nullptr, long codePage = 65001) {
        DbxConditionInput in;
        in.m_not = negate;
        in.m_column = column;
        in.m_operator = op;
        in.m_value = value;
        return DbxBuildCondition(m_db, m_ds, m_table, m_settings, m_help, in, codePage, out, part);
    }

    // Keeps the statements sent to prove a condition, so a test can also show that none was sent.
    // Its m_accept flag decides whether the proof succeeds.
    RecordingExtract m_db;
    DataSource m_ds;
    Table m_table;
};

}  // namespace

TEST_F(ConditionRulesTest, IncompleteRowsAndTheirParts) {
    const Column name = MakeColumn(SQL_VARCHAR, 1, "NAME");
    wxString out = "kept";
    // Starts as Value so that the reset to None is visible. A row left wholly empty returns 1 and
    // leaves the text in out as it was.
    DbxConditionPart part = DbxConditionPart::Value;
    EXPECT_EQ(Where(nullptr, -1, "", out, false, &part), 1);
    EXPECT_EQ(out, "kept");
    EXPECT_EQ(part, DbxConditionPart::None);
    // Missing parts are reported one at a time in the order column, operator, value: the first
    // case lacks all three and names the column. Negation alone makes a row count as started,
    // which gives 2 where the same row without it gave 1.
    struct Case {
        const Column* column;
        int op;
        const char* value;
        bool negate;
        const char* message;
        DbxConditionPart part;
    } cases[] = {
        {nullptr, -1, "", true, "You haven't selected a table column.", DbxConditionPart::Column},
        {nullptr, 0, "x", false, "You haven't selected a table column.", DbxConditionPart::Column},
        {&name, -1, "", false, "You haven't selected a means of comparison.", DbxConditionPart::Operator},
        {&name, 0, "", false, "You haven't entered a value.", DbxConditionPart::Value},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Where(c.column, c.op, c.value, out, c.negate, &part), 2) << c.message;
        EXPECT_EQ(out, c.message);
        EXPECT_EQ(part, c.part) << c.message;
    }
    // Incomplete rows are turned away before the database is asked.
    EXPECT_TRUE(m_db.m_statements.empty());
}

TEST_F(ConditionRulesTest, ValuesCheckedByType) {
    Column code = MakeColumn(SQL_CHAR, 0, "CODE");
    // The length limit holds for CHAR and not for VARCHAR: with the same precision of 10, eleven
    // characters are refused for CODE and accepted for TEXT.
    code.m_precision = 10;
    Column text = MakeColumn(SQL_VARCHAR, 0, "TEXT");
    text.m_precision = 10;
    const Column bit = MakeColumn(SQL_BIT, 0, "FLAG");
    const Column real = MakeColumn(SQL_REAL, 0, "R");
    const Column blob = MakeColumn(SQL_LONGVARBINARY, 1, "B");
    const wxString tenKb(wxUniChar('k'), 10240);
    // A null expected text skips the comparison, as for the 10 KB value, where the result alone
    // counts. The value with a null character is built with its length, 3, because it would
    // otherwise end after the a.
    struct Case {
        const Column* column;
        int op;
        wxString value;
        const char* expected;  // the condition, or the start of the message of result 3
        int result;
    } cases[] = {
        {&code, 0, "0123456789", "CODE = '0123456789'", 0},
        {&code, 0, "01234567890", "The value is longer than the maximum field length of 10 characters.", 3},
        {&text, 0, "01234567890", "TEXT = '01234567890'", 0},
        {&text, 6, tenKb, nullptr, 0},
        {&bit, 0, "1", "FLAG = 1", 0},
        {&bit, 0, "yes", "The value must be 0 or 1", 3},
        {&real, 2, "-2.5e3", "R <= -2.5E3", 0},
        {&real, 0, "1 OR 1=1", "The value is not a number.  Examples of numbers are: 100", 3},
        {&blob, 8, "", "B IS NULL", 0},
        {&text, 0, wxString("a\0b", 3), "The value contains characters the data source cannot take.", 3},
        {&text, 0, wxString::FromUTF8("Zo\xc3\xab \xe6\x97\xa5"), "TEXT = 'Zo\xc3\xab \xe6\x97\xa5'", 0},
    };
    for (const Case& c : cases) {
        wxString out;
        DbxConditionPart part = DbxConditionPart::None;
        // Just the first 40 characters go into the failure message, as one value is 10240
        // characters long.
        ASSERT_EQ(Where(c.column, c.op, c.value, out, false, &part), c.result) << c.value.Left(40) << ": " << out;
        EXPECT_EQ(part, c.result == 3 ? DbxConditionPart::Value : DbxConditionPart::None);
        EXPECT_TRUE(!c.expected || out.StartsWith(wxString::FromUTF8(c.expected))) << out;
    }
    // A text the source's code page cannot hold is refused, not changed.
    wxString out;
    // 1252 is the Western European code page and lacks the Japanese characters; 932 is the
    // Japanese one, which holds them but has no e with diaeresis. The same column and operator are
    // therefore accepted or refused by code page alone.
    EXPECT_EQ(Where(&text, 0, wxString::FromUTF8("\xe6\x97\xa5"), out, false, nullptr, 1252), 3);
    EXPECT_EQ(Where(&text, 0, wxString::FromUTF8("Zo\xc3\xab"), out, false, nullptr, 1252), 0);
    EXPECT_EQ(Where(&text, 0, wxString::FromUTF8("\xe6\x97\xa5\xe6\x9c\xac"), out, false, nullptr, 932), 0);
    // The condition stays Unicode text; the code page decides acceptance and does not change what
    // is written.
    EXPECT_EQ(out, wxString::FromUTF8("TEXT = '\xe6\x97\xa5\xe6\x9c\xac'"));
    EXPECT_EQ(Where(&text, 0, wxString::FromUTF8("Zo\xc3\xab"), out, false, nullptr, 932), 3);
}

TEST_F(ConditionRulesTest, ProofStatementAndRefusals) {
    const Column name = MakeColumn(SQL_VARCHAR, 1, "Na me");
    wxString out;
    ASSERT_EQ(Where(&name, 0, "x", out), 0);
    ASSERT_EQ(m_db.m_statements.size(), 1u);
    // The proof runs the finished condition in a count over the table, so the database judges the
    // quoted name, the operator and the literal together.
    EXPECT_EQ(m_db.m_statements[0], "SELECT COUNT(*) FROM T WHERE \"Na me\" = 'x'");

    m_db.m_accept = false;
    EXPECT_EQ(Where(&name, 0, "x", out), 3);
    EXPECT_EQ(out, "refused by the database");

    // Without the escape clause wildcards cannot be searched for.
    m_db.m_accept = true;
    m_ds.m_likeEscape = false;
    EXPECT_EQ(Where(&name, 6, "10%", out), 3);
    EXPECT_EQ(out, "The value can't contain characters % or _");
    // With = the % is an ordinary character, so the same value needs no escape clause.
    ASSERT_EQ(Where(&name, 0, "10%", out), 0);
    EXPECT_EQ(out, "\"Na me\" = '10%'");

    // A name the source cannot quote never reaches a statement.
    m_ds.m_dbms = DBMS_OTHER;
    // The list still holds statements from the calls above, so the size before and after is
    // compared to show that this refusal sent none.
    const size_t before = m_db.m_statements.size();
    EXPECT_EQ(Where(&name, 0, "x", out), 3);
    EXPECT_EQ(out, "The name 'Na me' cannot be quoted for this data source");
    EXPECT_EQ(m_db.m_statements.size(), before);
}

TEST_F(ConditionRulesTest, MySqlLiteralsDoubleTheBackslash) {
    m_ds.m_dbms = DBMS_MYSQL;
    const Column name = MakeColumn(SQL_VARCHAR, 1, "a`b");
    wxString out;
    // The value is a backslash, a quote and then SQL. MySQL reads a backslash before a quote as an
    // escaped quote, so the backslash is doubled as well; with the quote alone doubled, the second
    // one would end the string and the rest would run as SQL.
    ASSERT_EQ(Where(&name, 0, "\\' OR 1=1 --", out), 0);
    EXPECT_EQ(out, "`a``b` = '\\\\'' OR 1=1 --'");
    // The escape character is never the backslash MySQL strings treat specially.
    ASSERT_EQ(Where(&name, 7, "!\"#$%&'()*+,-./0123456789:;<=>?@[", out), 0);
    EXPECT_TRUE(out.EndsWith("{escape 'A'}")) << out;
    // A backslash alone takes the escape clause, so MySQL matches it as itself.
    ASSERT_EQ(Where(&name, 6, "a\\b", out), 0);
    EXPECT_EQ(out, "`a``b` LIKE '%a\\\\b%' {escape '!'}");
    // The same column name now goes in double quotes, where the backtick is an ordinary character
    // and stays single.
    m_ds.m_dbms = DBMS_POSTGRESQL;
    ASSERT_EQ(Where(&name, 6, "a\\b", out), 0);
    EXPECT_EQ(out, "\"a`b\" LIKE '%a\\b%'");
}
