/*
 * Decides which comparison operators suit a column and turns typed numbers, dates and times into
 * checked values. The locale is read into a DbxRegionalSettings, kept for the process until Reset,
 * and supplies separators, signs, month names and field order. DbxCriterionHelp builds its sample
 * texts from the same settings, and ParseDate and ParseTime append them when a text has the wrong
 * layout. ParseDateTime splits its text and passes the pieces to these two. All three return 0 for
 * success, 1 for an unrecognized layout and 2 for a bad field, with the message in err.
 */
#include "DbxCriterion.h"

#include "DBExtract.h"
#include "DbxFormat.h"
#include "DbxLocale.h"
#include "text/ZORPPsprintf.h"

#include <wx/intl.h>

#include <memory>

namespace {

// A whole decimal number with an optional sign, converted in base 10.
bool CriterionNumber(const wxString& text, long& value) {
    if (text.empty()) return false;
    size_t i = (text[0] == '+' || text[0] == '-') ? 1 : 0;
    if (i == text.length()) return false;
    // The digits are checked by hand because ToLong alone would also take leading blanks. Base 10
    // then reads "010" as ten, and a number too big for a long makes ToLong return false.
    for (; i < text.length(); ++i)
        if (text[i] < '0' || text[i] > '9') return false;
    return text.ToLong(&value, 10);
}

bool CriterionIsNumber(const wxString& text) {
    long ignored;
    return CriterionNumber(text, ignored);
}

wxString CriterionWithoutWhiteSpace(const wxString& text) {
    wxString out;
    out.reserve(text.length());
    for (wxUniChar c : text)
        if (c != ' ' && c != '\t' && c != '\r' && c != '\n') out += c;
    return out;
}

// The item's text, the default only when it cannot be read: an empty regional
// text (a region without AM/PM designators) stays empty.
wxString CriterionLocaleText(unsigned long item, const char* dflt) {
    wxString text;
    return LocaleItemProvider::Current().GetItem(item, text) ? text : wxString::FromUTF8(dflt);
}

std::unique_ptr<DbxRegionalSettings>& ProcessRegionalSettings() {
    static std::unique_ptr<DbxRegionalSettings> settings;
    return settings;
}

}  // namespace

// ---------------------------------------------------------------------------
// Operators

wxString SqlOperator::DisplayString() const {
    switch (m_index) {
    case EQUAL: return "=";
    case LESS: return "<";
    case LESS_EQUAL: return "<=";
    case GREATER: return ">";
    case GREATER_EQUAL: return ">=";
    case BEGINS_WITH: return _("begins with");
    case CONTAINS: return _("contains");
    case ENDS_WITH: return _("ends with");
    case IS_NULL: return _("is null");
    default: return wxString();
    }
}

wxString SqlOperator::SqlText() const {
    // Indexed by the operator constants, so the order must follow theirs. The three LIKE entries
    // are "begins with", "contains" and "ends with", which differ only in the pattern. An index of
    // -1 gives an empty text.
    static const char* const texts[COUNT] = {"=", "<", "<=", ">", ">=", "LIKE", "LIKE", "LIKE", "IS NULL"};
    return m_index >= 0 && m_index < COUNT ? wxString(texts[m_index]) : wxString();
}

ArraySqlOperators SqlOperator::AllOperators() {
    ArraySqlOperators all;
    for (int i = 0; i < COUNT; ++i) all.Add(SqlOperator(i));
    return all;
}

ArraySqlOperators SqlOperator::ValidForColumn(const DataSource& ds, const Column& column) {
    bool compare = false, like = false, endsWith = false;
    switch (column.m_sqlType) {
    case SQL_BIT:
        break;
    case SQL_TINYINT:
    case SQL_BIGINT:
    case SQL_LONGVARCHAR:
    case SQL_NUMERIC:
    case SQL_DECIMAL:
    case SQL_INTEGER:
    case SQL_SMALLINT:
    case SQL_VARCHAR:
        compare = like = endsWith = true;
        break;
    case SQL_CHAR:
        compare = like = true;
        // CHAR values are padded with blanks to their full width. Where LIKE sees that padding, a
        // pattern such as '%th' misses a shorter value that ends in "th", so the operator is not
        // offered for these two databases.
        endsWith = ds.m_dbms != DBMS_ORACLE && ds.m_dbms != DBMS_DB2;
        break;
    case SQL_FLOAT:
    case SQL_REAL:
    case SQL_DOUBLE:
    case SQL_DATE:
    case SQL_TIME:
    case SQL_TIMESTAMP:
    case SQL_TYPE_DATE:
    case SQL_TYPE_TIME:
    case SQL_TYPE_TIMESTAMP:
        compare = true;
        break;
    default:
        break;
    }
    ArraySqlOperators out;
    if (column.m_sqlType == SQL_BIT) out.Add(SqlOperator(EQUAL));
    if (compare)
        for (int i = EQUAL; i <= GREATER_EQUAL; ++i) out.Add(SqlOperator(i));
    if (like) {
        out.Add(SqlOperator(BEGINS_WITH));
        out.Add(SqlOperator(CONTAINS));
    }
    if (endsWith) out.Add(SqlOperator(ENDS_WITH));
    // Depends on nullability alone, so a column of a type not listed above can still be tested for
    // NULL. "Not equal to 0" also takes in the ODBC code for unknown nullability.
    if (column.m_nullable != 0) out.Add(SqlOperator(IS_NULL));
    return out;
}

// ---------------------------------------------------------------------------
// Regional settings and help texts

DbxRegionalSettings DbxRegionalSettings::Read() {
    DbxRegionalSettings s;
    s.m_decimalPoint = CriterionLocaleText(LOCALE_SDECIMAL, ".");
    s.m_currencyDecimalPoint = CriterionLocaleText(LOCALE_SMONDECIMALSEP, ".");
    s.m_groupingChar = CriterionLocaleText(LOCALE_STHOUSAND, ",");
    s.m_currencyGroupingChar = CriterionLocaleText(LOCALE_SMONTHOUSANDSEP, ",");
    s.m_currencySymbol = CriterionLocaleText(LOCALE_SCURRENCY, "$");
    s.m_negativeSign = CriterionLocaleText(LOCALE_SNEGATIVESIGN, "-");
    s.m_dateSeparator = CriterionLocaleText(LOCALE_SDATE, "/");
    s.m_timeSeparator = CriterionLocaleText(LOCALE_STIME, ":");
    s.m_am = CriterionLocaleText(LOCALE_S1159, "am");
    s.m_pm = CriterionLocaleText(LOCALE_S2359, "pm");
    // The Windows order codes: 0 month-day-year, 1 day-month-year, else year first.
    const wxString idate = CriterionLocaleText(LOCALE_IDATE, "0");
    // The stored code is not the Windows one: 0 is day first, 1 is month first and 2 is year
    // first. ParseDate and the orders table in DbxCriterionHelp depend on this numbering.
    s.m_dateFormat = idate == "0" ? 1 : idate == "1" ? 0 : 2;
    s.m_timeFormat = CriterionLocaleText(LOCALE_ITIME, "1") == "0" ? 1 : 0;
    static const char* const shortNames[12] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                               "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
    // "May " keeps its blank: the catalogue tells the long name from the short one.
    static const char* const longNames[12] = {"January", "February", "March",     "April",   "May ",     "June",
                                              "July",    "August",   "September", "October", "November", "December"};
    for (int i = 0; i < 12; ++i) {
        s.m_monthShortNames.Add(wxGetTranslation(shortNames[i]));
        s.m_monthLongNames.Add(wxGetTranslation(longNames[i]));
    }
    s.m_regionalInfoRead = true;
    return s;
}

const DbxRegionalSettings& DbxRegionalSettings::Process() {
    // The locale is read on the first call and later calls share that copy. Reset destroys it, so
    // a reference returned here must not be used after a Reset.
    auto& settings = ProcessRegionalSettings();
    if (!settings) settings.reset(new DbxRegionalSettings(Read()));
    return *settings;
}

void DbxRegionalSettings::Reset() { ProcessRegionalSettings().reset(); }

DbxCriterionHelp::DbxCriterionHelp(const DbxRegionalSettings& s, DbxFormat* format) {
    wxString examples = _("Examples of numbers are: 100   -42%s1   %s56.12   1%s6E5");
    const int hundred = examples.Find("100");
    // Keeps the translated lead-in up to and including "100" and drops the rest with its
    // placeholders. The loop then adds the other numbers, written by format when there is one,
    // else with a decimal point.
    if (hundred != wxNOT_FOUND) examples = examples.Left(size_t(hundred) + 3);
    const double numbers[3] = {-42.1, 56.12, 1.6};
    for (int i = 0; i < 3; ++i) {
        wxString text;
        if (format) {
            Column column;
            column.m_sqlType = SQL_DOUBLE;
            column.m_digitsAfterDecimal = 1;
            column.m_money = i == 1;
            Value value;
            value.m_cType = SQL_C_DOUBLE;
            value.m_data.dbl = numbers[i];
            text = format->Format(value, column);
        } else {
            text = wxString::FromCDouble(numbers[i]);
        }
        examples += "   " + text;
    }
    m_numberHelp = examples + "E5";

    wxString tokens[3] = {_("dd"), _("mm"), _("yyyy")};
    wxString sample[3] = {"15", s.m_monthShortNames.IsEmpty() ? wxString("Jan") : s.m_monthShortNames[0], "2001"};
    // Day, month and year positions for each field order.
    static const int orders[3][3] = {{0, 1, 2}, {1, 0, 2}, {2, 1, 0}};
    // Each row lists which token comes first, second and third. With code 1 and "/" the row {1, 0,
    // 2} gives "mm/dd/yyyy" and the example "Jan/15/2001". A code outside 0 to 2 uses the
    // day-first row.
    const int* order = orders[s.m_dateFormat >= 0 && s.m_dateFormat <= 2 ? s.m_dateFormat : 0];
    wxString dateFormat, dateExample;
    psprintf(dateFormat, "%s%s%s%s%s", tokens[order[0]], s.m_dateSeparator, tokens[order[1]], s.m_dateSeparator,
             tokens[order[2]]);
    psprintf(dateExample, "%s%s%s%s%s", sample[order[0]], s.m_dateSeparator, sample[order[1]], s.m_dateSeparator,
             sample[order[2]]);

    const wxString hhmm = _("hh:mm");
    wxString timeFormat;
    // The translated "hh:mm" is cut at fixed places, so a translation must keep two letters, one
    // separator and two letters. With ":" and am/pm the result is "hh:mm[:ss] [am/pm]".
    psprintf(timeFormat, "%s%s%s[%s%s] [%s/%s]", hhmm.Left(2), s.m_timeSeparator, hhmm.Mid(3, 2), s.m_timeSeparator,
             _("ss"), s.m_am, s.m_pm);

    psprintf(m_dateHelp,
             _("The date format is %1$s - the month may be given as a name or abbreviated name, for example %2$s"),
             dateFormat, dateExample);
    psprintf(m_timeHelp,
             _("The time format is %1$s, where [] indicates optional items.  If %2$s/%3$s format is not used, a "
               "24-hour time is assumed."),
             timeFormat, s.m_am, s.m_pm);
    psprintf(m_dateTimeHelp, _("The date format is %1$s.  The time format is %2$s, where [] indicates optional items."),
             dateFormat, timeFormat);
}

// ---------------------------------------------------------------------------
// Numbers

bool IsSQLDecimal(wxString& value, const wxString& decimalPoint, const wxString& groupingSeparator) {
    // Rewrites value as plain digits with a "." and changes it only on success. With "," as
    // decimal point and "." as separator, "1.234,5" splits into "1.234" and "5" and becomes
    // "1234.5"; "5," becomes "5.0". Signs and exponents are refused here, so the caller must take
    // them off first.
    wxString integer = value, fraction;
    const int point = decimalPoint.empty() ? wxNOT_FOUND : value.Find(decimalPoint);
    if (point != wxNOT_FOUND) {
        integer = value.Left(size_t(point));
        fraction = value.Mid(size_t(point) + decimalPoint.length());
    }
    if (!groupingSeparator.empty()) {
        // Only the last separator's place is checked.
        const int last = integer.Find(groupingSeparator[0], true);
        // Exactly three digits must follow the last separator: with ",", "1,234" passes and
        // "12,34" fails, while "1,2,345" passes as well.
        if (last != wxNOT_FOUND && integer.length() - size_t(last) - 1 != 3) return false;
        integer.Replace(groupingSeparator, "");
    }
    if (integer.empty() && fraction.empty()) return false;
    for (const wxString* part : {&integer, &fraction})
        for (wxUniChar c : *part)
            if (c < '0' || c > '9') return false;
    value = integer;
    if (point != wxNOT_FOUND) value += "." + (fraction.empty() ? wxString("0") : fraction);
    return true;
}

bool IsSQLNumeric(const DbxRegionalSettings& s, wxString text, wxString& out) {
    wxArrayString currencies, signs;
    if (!s.m_currencySymbol.empty()) currencies.Add(s.m_currencySymbol);
    if (s.m_currencySymbol != "$") currencies.Add("$");
    if (!s.m_negativeSign.empty()) signs.Add(s.m_negativeSign);
    if (s.m_negativeSign != "-") signs.Add("-");

    text.Replace(" ", "");
    bool currency = false;
    // Replace must stand before the "||": the other way round, the first symbol found would stop
    // the next one from being removed.
    for (const wxString& symbol : currencies) currency = text.Replace(symbol, "") > 0 || currency;

    bool negative = false;
    for (const wxString& sign : signs) {
        // Removes signs wherever they stand, so "5-" is negative too. In "-1.6E-5" the first sign
        // is erased at 0, and the second stays because an E precedes it. After an erase the search
        // resumes at the same place, since the text has moved up.
        size_t from = 0;
        for (;;) {
            const size_t at = text.find(sign, from);
            if (at == wxString::npos) break;
            if (at > 0 && (text[at - 1] == 'e' || text[at - 1] == 'E')) {
                from = at + sign.length();  // the sign of an exponent stays
                continue;
            }
            text.erase(at, sign.length());
            negative = true;
            from = at;
        }
    }
    // Parentheses mean a negative amount, so "(12.5)" becomes "-12.5". They are taken off only
    // when no sign was found; "(-5)" keeps them and fails the digit check later.
    if (!negative && text.length() >= 2 && text.StartsWith("(") && text.EndsWith(")")) {
        negative = true;
        text = text.Mid(1, text.length() - 2);
    }

    wxString exponent;
    bool hasExponent = false;
    int mark = text.Find('e');
    if (mark == wxNOT_FOUND) mark = text.Find('E');
    // Currency symbols are gone by now, so an "e" inside one is not mistaken for the exponent.
    // What follows the mark must be a whole number: "1.6E5" passes, "1.6E" does not.
    if (mark != wxNOT_FOUND) {
        exponent = text.Mid(size_t(mark) + 1);
        if (!CriterionIsNumber(exponent)) return false;
        text = text.Left(size_t(mark));
        hasExponent = true;
    }

    // A currency symbol commits the text to the currency separators. Without one both sets are
    // tried, which works because a failed IsSQLDecimal leaves text unchanged. "($1,234.5e3)" in US
    // style ends as "-1234.5E3".
    if (currency) {
        if (!IsSQLDecimal(text, s.m_currencyDecimalPoint, s.m_currencyGroupingChar)) return false;
    } else if (!IsSQLDecimal(text, s.m_decimalPoint, s.m_groupingChar) &&
               !IsSQLDecimal(text, s.m_currencyDecimalPoint, s.m_currencyGroupingChar)) {
        return false;
    }
    out = (negative ? "-" : "") + text + (hasExponent ? "E" + exponent : wxString());
    return true;
}

// ---------------------------------------------------------------------------
// Dates and times

void SplitAtSeparators(wxString text, const wxArrayString& separators, wxArrayString& parts) {
    // Cuts at whichever separator comes first in the remaining text and keeps empty pieces: "1//2"
    // gives "1", "" and "2". The callers refuse empty pieces themselves.
    parts.Clear();
    for (;;) {
        size_t best = wxString::npos, bestLength = 0;
        for (const wxString& separator : separators) {
            // An empty separator would be found at position 0 every time, and the loop would never
            // end.
            if (separator.empty()) continue;
            const size_t at = text.find(separator);
            if (at != wxString::npos && (best == wxString::npos || at < best)) {
                best = at;
                bestLength = separator.length();
            }
        }
        if (best == wxString::npos) {
            parts.Add(text);
            return;
        }
        parts.Add(text.Left(best));
        text = text.Mid(best + bestLength);
    }
}

// Returns 0 for January to 11 for December, or -1. An exact short name wins; otherwise the text
// must begin exactly one long name. "Sept" gives 8, while "Ma" fits both March and May and gives
// -1, as does an empty name, which fits them all.
int MonthStringToIndex(const DbxRegionalSettings& s, wxString name) {
    name.MakeLower();
    for (size_t i = 0; i < s.m_monthShortNames.GetCount(); ++i)
        if (s.m_monthShortNames[i].Lower() == name) return int(i);
    int found = -1, count = 0;
    for (size_t i = 0; i < s.m_monthLongNames.GetCount(); ++i)
        if (s.m_monthLongNames[i].Lower().StartsWith(name)) {
            found = int(i);
            ++count;
        }
    return count == 1 ? found : -1;
}

int ParseDate(const DbxRegionalSettings& s, const DbxCriterionHelp& help, wxString text, dbx::Date& date,
              wxString& err) {
    wxArrayString separators;
    for (const char* sep : {"-", "/", "."}) separators.Add(sep);
    if (separators.Index(s.m_dateSeparator) == wxNOT_FOUND) separators.Add(s.m_dateSeparator);
    // Blanks around separators are allowed this way, but a blank is no separator itself: "15 Jan
    // 2001" becomes "15Jan2001", a single part, and is refused.
    text = CriterionWithoutWhiteSpace(text);

    wxArrayString parts;
    SplitAtSeparators(text, separators, parts);
    if (parts.GetCount() != 3 || parts[0].empty() || parts[1].empty() || parts[2].empty()) {
        psprintf(err, _("Unrecognized date format: '%s'."), text);
        err += "  " + help.m_dateHelp;
        return 1;
    }

    // These are positions in parts, set for day first. A recognized month name overrides the
    // region's order between the first two fields, so "Jan/15/2001" and "15/Jan/2001" both work in
    // day-first and month-first regions. Year-first order has no such swap.
    int day = 0, month = 1, year = 2;
    if (s.m_dateFormat == 0) {
        if (!CriterionIsNumber(parts[0]) && MonthStringToIndex(s, parts[0]) != -1) day = 1, month = 0;
    } else if (s.m_dateFormat == 1) {
        day = 1, month = 0;
        if (!CriterionIsNumber(parts[1]) && MonthStringToIndex(s, parts[1]) != -1) day = 0, month = 1;
    } else {
        year = 0, month = 1, day = 2;
    }
    const wxString& dayText = parts[size_t(day)];
    const wxString& monthText = parts[size_t(month)];
    const wxString& yearText = parts[size_t(year)];

    long m = 0;
    if (CriterionNumber(monthText, m)) {
        if (m < 1 || m > 12) {
            psprintf(err, _("Bad month value: '%s' - it must be between 1 and 12"), monthText);
            return 2;
        }
    } else {
        m = MonthStringToIndex(s, monthText) + 1;
        if (m == 0) {
            psprintf(err, _("Unrecognized month: '%s' (Note: you can also use the month number)."), monthText);
            return 2;
        }
    }
    // February always has 29 days here: the database judges leap years.
    static const int monthDays[12] = {31, 29, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    long d = 0;
    if (!CriterionNumber(dayText, d)) {
        psprintf(err, _("Bad day value: '%s' - it must be a number."), dayText);
        return 2;
    }
    // The month is checked before the day because it selects the limit, and m is 1 to 12 by now,
    // so the index stays inside the table. Day 31 in month 4 fails against 30.
    if (d < 1 || d > monthDays[m - 1]) {
        psprintf(err, _("Day '%1$s' is out of range for month '%2$s'."), dayText, monthText);
        return 2;
    }
    long y = 0;
    if (!CriterionNumber(yearText, y)) {
        psprintf(err, _("Bad year value: '%s' - it must be a number."), yearText);
        return 2;
    }
    // The length of the text is tested, not the value: "99" is refused instead of being given a
    // century, while "0099" passes. The date is written only after this last check.
    if (yearText.length() != 4) {
        psprintf(err, _("Bad year value: '%s' - it must have four digits."), yearText);
        return 2;
    }
    date.m_day = int(d);
    date.m_month = int(m);
    date.m_year = int(y);
    return 0;
}

int ParseTime(const DbxRegionalSettings& s, const DbxCriterionHelp& help, wxString text, dbx::Time& time,
              wxString& err) {
    wxArrayString separators;
    separators.Add(":");
    if (s.m_timeSeparator != ":") separators.Add(s.m_timeSeparator);
    text = CriterionWithoutWhiteSpace(text);

    // The order carries meaning: indexes 0 and 1 are morning, 2 and 3 afternoon, which the hour
    // conversion below tests with "designator >= 2". Both English forms are accepted in every
    // region.
    const wxString candidates[4] = {s.m_am.Lower(), "am", s.m_pm.Lower(), "pm"};
    const wxString lower = text.Lower();
    int designator = -1;
    // The longest matching ending wins, so a short designator that is the tail of a longer one
    // leaves no letters on the clock part. Empty candidates are skipped because every text ends
    // with an empty string.
    for (int i = 0; i < 4; ++i)
        if (!candidates[i].empty() && lower.EndsWith(candidates[i]) &&
            (designator < 0 || candidates[i].length() > candidates[designator].length()))
            designator = i;
    wxString clock = text;
    if (designator >= 0) clock = text.Left(text.length() - candidates[designator].length());

    wxArrayString parts;
    SplitAtSeparators(clock, separators, parts);
    bool wellFormed = parts.GetCount() == 2 || parts.GetCount() == 3;
    for (const wxString& part : parts) wellFormed = wellFormed && !part.empty();
    if (!wellFormed) {
        psprintf(err, _("Unrecognized time format: '%s'."), text);
        err += "  " + help.m_timeHelp;
        return 1;
    }

    long h = 0;
    if (!CriterionNumber(parts[0], h)) {
        psprintf(err, _("Bad hour value: '%s' - it must be a number."), parts[0]);
        return 2;
    }
    if (designator < 0) {
        // 24:00 passes: the database decides whether it takes it.
        if (h < 0 || h > 24) {
            psprintf(err, _("Bad hour value: '%s' - it must be between 0 and 24"), parts[0]);
            return 2;
        }
    } else {
        if (h < 0 || h > 12) {
            psprintf(err, _("Bad hour value: '%1$s' - it must be between 0 and 12 for %2$s/%3$s format."), parts[0],
                     s.m_am, s.m_pm);
            return 2;
        }
        // 1 pm becomes 13 and 12 pm stays 12, while 12 am becomes 0.
        if (designator >= 2 && h != 12) h += 12;
        if (designator < 2 && h == 12) h = 0;
    }
    long m = 0;
    if (!CriterionNumber(parts[1], m)) {
        psprintf(err, _("Bad minute value: '%s' - it must be a number."), parts[1]);
        return 2;
    }
    if (m < 0 || m > 59) {
        psprintf(err, _("Bad minute value: '%s' - it must be between 0 and 59"), parts[1]);
        return 2;
    }
    long sec = 0;
    if (parts.GetCount() == 3) {
        if (!CriterionNumber(parts[2], sec)) {
            psprintf(err, _("Bad second value: '%s' - it must be a number."), parts[2]);
            return 2;
        }
        if (sec < 0 || sec > 59) {
            psprintf(err, _("Bad second value: '%s' - it must be between 0 and 59"), parts[2]);
            return 2;
        }
    }
    time.m_hour = int(h);
    time.m_minute = int(m);
    time.m_second = int(sec);
    return 0;
}

int ParseDateTime(const DbxRegionalSettings& s, const DbxCriterionHelp& help, wxString text, dbx::Date& date,
                  bool* hasTime, dbx::Time& time, wxString& err) {
    // The time starts at a digit separated by white space from a digit before it.
    auto white = [](wxUniChar c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; };
    auto digit = [](wxUniChar c) { return c >= '0' && c <= '9'; };
    size_t start = wxString::npos;
    wxUniChar previous = 0;
    bool gap = false;
    for (size_t i = 0; i < text.length(); ++i) {
        const wxUniChar c = text[i];
        if (white(c)) {
            gap = true;
            continue;
        }
        // previous is the last character that is not white space. In "15/1/2001 10:30" the "1" at
        // index 10 follows a gap and a digit, so the time starts there. In "15 / 1 / 2001" the
        // digits after a gap follow a "/", and in "Jan 15" a letter, so neither is split.
        if (digit(c) && gap && digit(previous)) {
            start = i;
            break;
        }
        previous = c;
        gap = false;
    }
    const wxString datePart = start == wxString::npos ? text : text.Left(start);
    const int dateResult = ParseDate(s, help, datePart, date, err);
    if (dateResult != 0) return dateResult;
    // A date alone is valid: time is reset to a default Time and hasTime, which may be null,
    // reports false.
    if (start == wxString::npos) {
        time = dbx::Time();
        if (hasTime) *hasTime = false;
        return 0;
    }
    // The date has already been stored here, so a failure in the time part leaves date changed.
    const int timeResult = ParseTime(s, help, text.Mid(start), time, err);
    if (timeResult != 0) return timeResult;
    if (hasTime) *hasTime = true;
    return 0;
}
