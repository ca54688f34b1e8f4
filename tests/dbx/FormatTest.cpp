/*
 * Checks the text that DbxFormat makes of database values: dates, times, numbers, currency, bits,
 * texts and NULLs. Small builders make a Value and a Column, and Fmt passes them to the format
 * under test. The settings come from the installed locale and, where asked for, from configuration
 * keys, and they are read while the DbxFormat is constructed. So a locale has to be installed
 * before the format is built, and changing it later has no effect on that format.
 */
#include "DbxFormat.h"
#include "FakeLocale.h"
#include "TestUtil.h"

#include <wx/fileconf.h>
#include <wx/sstream.h>

#include <gtest/gtest.h>

namespace {

// With digits left at -1 the format chooses the decimals itself: two for a double or for money,
// none for a plain integer.
Column MakeColumn(int16_t sqlType, bool money = false, int digits = -1) {
    Column c;
    c.m_sqlType = sqlType;
    c.m_money = money;
    c.m_digitsAfterDecimal = digits;
    return c;
}

Value Double(double d) {
    Value v;
    v.m_cType = SQL_C_DOUBLE;
    v.m_data.dbl = d;
    return v;
}

Value Long(int32_t n) {
    Value v;
    v.m_cType = SQL_C_SLONG;
    v.m_data.slong = n;
    return v;
}

Value Stamp(int y, int mo, int d, int h, int mi, int s) {
    Value v;
    v.m_cType = SQL_C_TIMESTAMP;
    // The casts are needed because braces do not accept an int that might not fit the smaller
    // fields.
    v.m_data.timestamp = TIMESTAMP_STRUCT{SQLSMALLINT(y), SQLUSMALLINT(mo), SQLUSMALLINT(d), SQLUSMALLINT(h),
                                          SQLUSMALLINT(mi), SQLUSMALLINT(s), 0};
    return v;
}

Value Text(const char* bytes) {
    Value v;
    v.m_cType = SQL_C_CHAR;
    v.SetText(bytes);
    return v;
}

// Takes value and column by value, so that tests can pass temporaries while Format is called on
// named objects.
wxString Fmt(DbxFormat& f, Value v, Column c) { return f.Format(v, c); }

std::unique_ptr<wxFileConfig> Config(const char* text) {
    // The stream may be a local: wxFileConfig reads the whole text in its constructor.
    wxStringInputStream in(wxString::FromUTF8(text));
    return std::make_unique<wxFileConfig>(in);
}

}  // namespace

// No locale item readable and no keys: the built-in defaults.
TEST(DbxFormat, DefaultsWithoutLocale) {
    FakeLocale none;
    DbxFormat f(nullptr, false, "<null>");
    Value date;
    date.m_cType = SQL_C_DATE;
    date.m_data.date = DATE_STRUCT{2009, 2, 10};
    EXPECT_EQ(Fmt(f, std::move(date), MakeColumn(SQL_DATE)), "02/10/2009");
    Value time;
    time.m_cType = SQL_C_TIME;
    time.m_data.time = TIME_STRUCT{13, 5, 9};
    EXPECT_EQ(Fmt(f, std::move(time), MakeColumn(SQL_TIME)), "13:05");
    EXPECT_EQ(Fmt(f, Double(1234567.891), MakeColumn(SQL_DOUBLE)), "1234567.89");
    EXPECT_EQ(Fmt(f, Double(-1234.5), MakeColumn(SQL_DOUBLE, true)), "-$1234.50");
    // Rounded to two decimals the amount is zero, and a zero carries no minus sign.
    EXPECT_EQ(Fmt(f, Double(-0.001), MakeColumn(SQL_DOUBLE, true)), "$0.00");
    EXPECT_EQ(Fmt(f, Double(-0.001), MakeColumn(SQL_DOUBLE)), "0.00");
    Value bit;
    bit.m_cType = SQL_C_BIT;
    bit.m_data.bit = 1;
    EXPECT_EQ(Fmt(f, std::move(bit), MakeColumn(SQL_BIT)), "1");
    Value null = Text("x");
    null.m_isNull = true;
    EXPECT_EQ(Fmt(f, std::move(null), MakeColumn(SQL_VARCHAR)), "<null>");
    // A BIGINT arrives as text, and is still formatted as a number: this one does not fit 32 bits,
    // and as money it gets the symbol and two decimals.
    EXPECT_EQ(Fmt(f, Text("12345678901"), MakeColumn(SQL_BIGINT, true)), "$12345678901.00");
    EXPECT_EQ(Fmt(f, Text("Zo\xc3\xab \xe6\x97\xa5"), MakeColumn(SQL_VARCHAR)), wxString::FromUTF8("Zoë 日"));
    Value big;
    big.m_cType = SQL_C_ULONG;
    // Above 2147483647, the largest signed 32-bit number, so reading it as signed would print a
    // negative number.
    big.m_data.ulong = 4000000000u;
    EXPECT_EQ(Fmt(f, std::move(big), MakeColumn(SQL_INTEGER)), "4000000000");
    Value unknown;
    // A C type the format has no text for gives an empty string, not an error.
    unknown.m_cType = SQL_C_FLOAT;
    EXPECT_EQ(Fmt(f, std::move(unknown), MakeColumn(SQL_REAL)), "");
    EXPECT_EQ(f.DfltDigitsAfterDecimal(true, true), 2);
    EXPECT_EQ(f.DfltDigitsAfterDecimal(false, true), 0);
    EXPECT_EQ(f.DfltDigitsAfterDecimal(false, false), 2);
}

TEST(DbxFormat, DatesAndTimes) {
    // These items ask for two-digit years, a 12-hour clock and, through the ss and tt of the time
    // format, seconds and an am or pm mark.
    FakeLocale loc({{LOCALE_ICENTURY, "0"}, {LOCALE_ITIME, "0"}, {LOCALE_STIMEFORMAT, "h:mm:ss tt"}});
    DbxFormat f(nullptr, false, "");
    // Midnight and noon are both hour 12, told apart by am and pm, and a one-digit hour is padded
    // with a space.
    struct Case {
        int h, m, s;
        const char* text;
    } times[] = {{0, 5, 7, "12:05:07 am"}, {9, 30, 0, " 9:30:00 am"}, {12, 0, 0, "12:00:00 pm"},
                 {23, 59, 59, "11:59:59 pm"}};
    Column stampCol = MakeColumn(SQL_TIMESTAMP);
    for (const Case& c : times) EXPECT_EQ(Fmt(f, Stamp(0, 0, 0, c.h, c.m, c.s), stampCol), c.text);
    // A time of zero is left out, as the zero date was in the lines above. When both are present,
    // a space separates them, so 2:30 with its padding follows two spaces.
    EXPECT_EQ(Fmt(f, Stamp(2009, 2, 10, 0, 0, 0), stampCol), "02/10/09");
    EXPECT_EQ(Fmt(f, Stamp(1999, 2, 10, 14, 30, 0), stampCol), "02/10/99  2:30:00 pm");
    // Up to here the value decided which parts appear; from now on the column does, and with both
    // switched off nothing is left.
    stampCol.m_showDate = 0;
    stampCol.m_showTime = 0;
    EXPECT_EQ(Fmt(f, Stamp(1999, 2, 10, 14, 30, 0), stampCol), "");
    stampCol.m_showDate = 1;
    EXPECT_EQ(Fmt(f, Stamp(0, 0, 0, 14, 30, 0), stampCol), "00/00/0");  // year "0" has one digit
}

TEST(DbxFormat, NumbersGroupingAndNegatives) {
    // Group size 3 repeats, negative currency goes in parentheses, and a zero before the decimal
    // point is dropped.
    FakeLocale loc({{LOCALE_SGROUPING, "3;0"}, {LOCALE_SMONGROUPING, "3;0"}, {LOCALE_INEGCURR, "0"},
                    {LOCALE_ILZERO, "0"}});
    DbxFormat f(nullptr, false, "");
    EXPECT_EQ(Fmt(f, Long(-1234567), MakeColumn(SQL_INTEGER, false, 2)), "-1,234,567.00");
    EXPECT_EQ(Fmt(f, Long(-1234567), MakeColumn(SQL_INTEGER, true, 2)), "($1,234,567.00)");
    EXPECT_EQ(Fmt(f, Long(123), MakeColumn(SQL_INTEGER)), "123");
    EXPECT_EQ(Fmt(f, Long(1234), MakeColumn(SQL_INTEGER)), "1,234");
    EXPECT_EQ(Fmt(f, Double(0.5), MakeColumn(SQL_DOUBLE)), ".50");
    EXPECT_EQ(Fmt(f, Double(-0.5), MakeColumn(SQL_DOUBLE)), "-.50");

    // Its constructor installs it in place of the first locale, so the format built next reads
    // these items.
    FakeLocale indian({{LOCALE_SGROUPING, "3;2;0"}, {LOCALE_SDECIMAL, ","}, {LOCALE_STHOUSAND, "."},
                       {LOCALE_INEGNUMBER, "4"}, {LOCALE_SCURRENCY, "EUR"}, {LOCALE_IPOSSYMPRECEDES, "0"},
                       {LOCALE_IPOSSEPBYSPACE, "1"}});
    DbxFormat g(nullptr, false, "");
    // Grouping 3;2;0 takes the last three digits and then pairs: 789, 56, 34, 12.
    EXPECT_EQ(Fmt(g, Long(123456789), MakeColumn(SQL_INTEGER)), "12.34.56.789");
    EXPECT_EQ(Fmt(g, Double(-1.25), MakeColumn(SQL_DOUBLE)), "1,25 -");
    // The decimal comma set above is for plain numbers; currency has an item of its own, which is
    // not given, so the default point stays.
    EXPECT_EQ(Fmt(g, Double(1.25), MakeColumn(SQL_DOUBLE, true)), "1.25 EUR");
}

// Negative currency placements by the negative pattern code.
TEST(DbxFormat, NegativeCurrencyPatterns) {
    struct Case {
        const char* negCurr;
        const char* precedes;
        const char* space;
        const char* text;
    } cases[] = {{"1", "1", "0", "-$1.50"}, {"2", "1", "0", "$-1.50"}, {"3", "1", "0", "$1.50-"},
                 {"5", "0", "0", "-1.50$"}, {"8", "0", "1", "-1.50 $"}, {"9", "1", "1", "-$ 1.50"},
                 {"14", "1", "1", "($ 1.50)"}, {"4", "0", "0", "(1.50$)"}};
    for (const Case& c : cases) {
        // Made anew in each round, ahead of the format, since a format does not notice later
        // changes.
        FakeLocale loc({{LOCALE_INEGCURR, c.negCurr}, {LOCALE_INEGSYMPRECEDES, c.precedes},
                        {LOCALE_INEGSEPBYSPACE, c.space}});
        DbxFormat f(nullptr, false, "");
        EXPECT_EQ(Fmt(f, Double(-1.5), MakeColumn(SQL_DOUBLE, true)), c.text) << c.negCurr;
    }
}

TEST(DbxFormat, ConfigurationKeysOverrideTheLocale) {
    FakeLocale loc({{LOCALE_SDATE, "."}, {LOCALE_IDATE, "1"}});
    auto config = Config("Vedova.DOZU.Date.Format=7\nVedova.DOZU.Boolean.TrueString=yes\n"
                         "Vedova.DOZU.Currency.Symbol=\xe2\x82\xac\nVedova.DOZU.Number.NegativeParens=1\n");
    Value date;
    date.m_cType = SQL_C_DATE;
    date.m_data.date = DATE_STRUCT{2009, 2, 10};
    Value bit;
    bit.m_cType = SQL_C_BIT;
    bit.m_data.bit = 1;

    DbxFormat withKeys(config.get(), true, "");
    // Format wants a column it can refer to, and the dereferenced pointer gives one that lives
    // until the end of the statement. The key puts the year first, while the separator still comes
    // from the locale.
    EXPECT_EQ(withKeys.Format(date, *std::make_unique<Column>(MakeColumn(SQL_DATE))), "2009.02.10");
    EXPECT_EQ(Fmt(withKeys, Double(2), MakeColumn(SQL_DOUBLE, true)), wxString::FromUTF8("€2.00"));
    EXPECT_EQ(Fmt(withKeys, Double(-2), MakeColumn(SQL_DOUBLE)), "(2.00)");
    Column bitCol = MakeColumn(SQL_BIT);
    EXPECT_EQ(withKeys.Format(bit, bitCol), "yes");
    EXPECT_EQ(withKeys.GetDateSettings().m_format, 7);

    // The same configuration with the flag off: its keys are ignored, and the locale's order of
    // day, month and year returns.
    DbxFormat withoutKeys(config.get(), false, "");
    Column dateCol = MakeColumn(SQL_DATE);
    EXPECT_EQ(withoutKeys.Format(date, dateCol), "10.02.2009");
    EXPECT_EQ(withoutKeys.Format(bit, bitCol), "1");
}

TEST(DbxFormat, LocaleValueForms) {
    // A number is read from the leading digits, so "3x" gives 3; an item not listed gives the
    // default passed in.
    FakeLocale loc({{LOCALE_IDIGITS, "3x"}, {LOCALE_ILZERO, "0"}, {LOCALE_SDECIMAL, "abc"}});
    EXPECT_EQ(DbxFormat::LocaleValue(LOCALE_IDIGITS, 2), 3);
    EXPECT_EQ(DbxFormat::LocaleValue(LOCALE_ICURRDIGITS, 2), 2);
    EXPECT_FALSE(DbxFormat::LocaleValue(LOCALE_ILZERO, true));
    EXPECT_TRUE(DbxFormat::LocaleValue(LOCALE_ICENTURY, true));
    EXPECT_EQ(DbxFormat::LocaleValue(LOCALE_SDECIMAL, "."), "abc");
}

// The user's locale through a locale object of its own (C.UTF-8 here).
TEST(DbxFormat, PosixLocaleItems) {
    zorptest::EnvOverride all("LC_ALL", "C.UTF-8");
    // Built after LC_ALL is set, so that it takes up that locale and not the one of the machine
    // running the test.
    PosixLocaleItemProvider user;
    struct Case {
        unsigned long item;
        const char* text;  // nullptr: unreadable
    } cases[] = {{LOCALE_SDATE, "/"},       {LOCALE_IDATE, "0"},         {LOCALE_ICENTURY, "0"},
                 {LOCALE_IDAYLZERO, "1"},   {LOCALE_STIME, ":"},         {LOCALE_ITIME, "1"},
                 {LOCALE_STIMEFORMAT, "HH:mm:ss"}, {LOCALE_SDECIMAL, "."}, {LOCALE_SGROUPING, "0"},
                 {LOCALE_STHOUSAND, nullptr}, {LOCALE_SCURRENCY, nullptr}, {LOCALE_ICURRDIGITS, nullptr},
                 {LOCALE_INEGNUMBER, nullptr}};
    for (const Case& c : cases) {
        wxString text;
        const bool read = user.GetItem(c.item, text);
        EXPECT_EQ(read, c.text != nullptr) << c.item << " " << text;
        // The second condition keeps a null pointer out of the comparison when an item expected to
        // be unreadable was read after all.
        if (read && c.text) {
            EXPECT_EQ(text, c.text) << c.item;
        }
    }
    // Formatting from it: two-digit years, seconds shown, the other defaults.
    LocaleItemProvider::Install(&user);
    // The provider is a local, so it is installed just for this constructor and taken out before
    // it can dangle.
    DbxFormat f(nullptr, false, "");
    LocaleItemProvider::Install(nullptr);
    EXPECT_EQ(Fmt(f, Stamp(2009, 2, 10, 13, 5, 9), MakeColumn(SQL_TIMESTAMP)), "02/10/09 13:05:09");
    EXPECT_EQ(Fmt(f, Double(-1234.5), MakeColumn(SQL_DOUBLE, true)), "-$1234.50");
}
