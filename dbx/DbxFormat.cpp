/*
 * Turns database cells into display text by regional and configured conventions. The constructor
 * fills the date, time, number, currency and boolean settings from the locale provider, lets the
 * configuration override them, and then caches their texts as UTF-8. Format handles null and
 * character cells itself and passes fixed-size ones to AppendFixed, which appends UTF-8 bytes to a
 * caller's string through AppendDate, AppendTime and AppendNumber. Those read the cached texts, so
 * the cache must be rebuilt whenever a setting changes. Numbers are first written plainly, with
 * "-" and ".", and AppendNumber alone gives them grouping, sign and symbol.
 */
#include "DbxFormat.h"

#include "DbxLocale.h"
#include "DbxText.h"

#include <wx/config.h>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <cstdlib>
#include <initializer_list>

namespace {

// "3;0" gives 1, groups of three as in 12,345,678. "3;2;0" gives 2, three digits and then pairs as
// in 1,23,45,678. Any other text, the empty one included, gives 0 for no grouping.
int GroupingFormat(const wxString& text) { return text == "3;0" ? 1 : text == "3;2;0" ? 2 : 0; }

// Compares whole texts, so "14" does not match "1".
bool OneOf(const wxString& text, std::initializer_list<const char*> codes) {
    for (const char* c : codes)
        if (text == c) return true;
    return false;
}

// The three overloads read into a local first, so a missing key leaves the field at its regional
// value.
void ReadKey(wxConfigBase* config, const char* key, wxString& field) {
    wxString v;
    if (config->Read(key, &v)) field = v;
}

// Stored as a number; anything but 0 counts as true.
void ReadKey(wxConfigBase* config, const char* key, bool& field) {
    long v;
    if (config->Read(key, &v)) field = v != 0;
}

void ReadKey(wxConfigBase* config, const char* key, int& field) {
    long v;
    if (config->Read(key, &v)) field = int(v);
}

}  // namespace

// The order is fixed: regional values first as defaults, then the configuration over them, then
// the UTF-8 copies of the outcome. config may be null, in which case only the regional values
// count.
DbxFormat::DbxFormat(wxConfigBase* config, bool readConfig, wxString nullString)
    : m_config(config), m_nullString(nullString) {
    m_date.m_separator = LocaleValue(LOCALE_SDATE, "/");
    const wxString idate = LocaleValue(LOCALE_IDATE, "0");
    // AppendDate reads 0 as month-day-year, 1 as day-month-year and 2 as year first. This differs
    // from the numbering given for DbxRegionalSettings::m_dateFormat, where 0 is day-month-year,
    // so the two must not be exchanged.
    m_date.m_format = idate == "0" ? 0 : idate == "1" ? 1 : 2;
    m_date.m_fourDigitYear = LocaleValue(LOCALE_ICENTURY, true);
    m_date.m_dayLeadingZero = LocaleValue(LOCALE_IDAYLZERO, true);
    m_date.m_monthLeadingZero = LocaleValue(LOCALE_IMONLZERO, true);

    m_time.m_separator = LocaleValue(LOCALE_STIME, ":");
    m_time.m_format24 = LocaleValue(LOCALE_ITIME, true);
    m_time.m_am = LocaleValue(LOCALE_S1159, "am");
    m_time.m_pm = LocaleValue(LOCALE_S2359, "pm");
    const wxString timeFormat = LocaleValue(LOCALE_STIMEFORMAT, "HH:mm");
    // Seconds are shown when the pattern has a lower-case "s", as "HH:mm:ss" does; the default
    // "HH:mm" has none.
    m_time.m_showSeconds = timeFormat.Find('s') != wxNOT_FOUND;
    // Lowered first, so that "HH" and "hh" both ask for a two-digit hour, while "H:mm" does not.
    m_time.m_hourLeadingZero = timeFormat.Lower().Find("hh") != wxNOT_FOUND;

    m_number.m_decimalChar = LocaleValue(LOCALE_SDECIMAL, ".");
    m_number.m_digitsAfterDecimal = LocaleValue(LOCALE_IDIGITS, 2);
    m_number.m_groupingChar = LocaleValue(LOCALE_STHOUSAND, ",");
    m_number.m_groupingFormat = GroupingFormat(LocaleValue(LOCALE_SGROUPING, ""));
    m_number.m_negativeSign = LocaleValue(LOCALE_SNEGATIVESIGN, "-");
    const wxString negNumber = LocaleValue(LOCALE_INEGNUMBER, "1");
    // For minus five, code 0 gives (5), 1 gives -5, 2 gives "- 5", 3 gives 5- and 4 gives "5 -".
    // Codes 3 and 4 put the sign behind simply by being left out of the next list.
    m_number.m_negativeParens = negNumber == "0";
    m_number.m_negativePrecedesVal = OneOf(negNumber, {"1", "2"});
    m_number.m_negativeSpace = OneOf(negNumber, {"2", "4"});
    m_number.m_leadingZero = LocaleValue(LOCALE_ILZERO, true);

    m_currency.m_symbol = LocaleValue(LOCALE_SCURRENCY, "$");
    m_currency.m_symbolPrecedesPosVal = LocaleValue(LOCALE_IPOSSYMPRECEDES, true);
    m_currency.m_symbolPrecedesNegVal = LocaleValue(LOCALE_INEGSYMPRECEDES, true);
    m_currency.m_symbolSpacePosVal = LocaleValue(LOCALE_IPOSSEPBYSPACE, false);
    m_currency.m_symbolSpaceNegVal = LocaleValue(LOCALE_INEGSEPBYSPACE, false);
    m_currency.m_decimalChar = LocaleValue(LOCALE_SMONDECIMALSEP, ".");
    m_currency.m_digitsAfterDecimal = LocaleValue(LOCALE_ICURRDIGITS, 2);
    m_currency.m_groupingChar = LocaleValue(LOCALE_SMONTHOUSANDSEP, ",");
    m_currency.m_groupingFormat = GroupingFormat(LocaleValue(LOCALE_SMONGROUPING, ""));
    const wxString negCurrency = LocaleValue(LOCALE_INEGCURR, "1");
    // The code is split into three flags that AppendNumber combines with the symbol's position.
    // With the symbol in front, code 1 leads to -$5.00, 2 to $-5.00, 3 to $5.00- and 0 to ($5.00).
    m_currency.m_negativeParens = OneOf(negCurrency, {"0", "4", "14", "15"});
    m_currency.m_negativePrecedesVal = OneOf(negCurrency, {"1", "2", "5", "8", "9", "12"});
    m_currency.m_negativePrecedesSymbol = OneOf(negCurrency, {"1", "6", "9", "13"});

    m_boolean.m_trueString = "1";
    m_boolean.m_falseString = "0";

    if (readConfig && m_config) ReadConfig();
    // Has to come last: the Append methods read m_utf8, and a cache made before ReadConfig would
    // miss the configured texts.
    CacheUtf8();
}

// Converting once here spares each formatted cell the conversion. The null string is not among the
// copies because Format returns it directly.
void DbxFormat::CacheUtf8() {
    const auto utf8 = [](const wxString& text) {
        const wxScopedCharBuffer bytes = text.utf8_str();
        return std::string(bytes.data(), bytes.length());
    };
    m_utf8.dateSeparator = utf8(m_date.m_separator);
    m_utf8.timeSeparator = utf8(m_time.m_separator);
    m_utf8.am = utf8(m_time.m_am);
    m_utf8.pm = utf8(m_time.m_pm);
    m_utf8.decimal = utf8(m_number.m_decimalChar);
    m_utf8.grouping = utf8(m_number.m_groupingChar);
    m_utf8.negativeSign = utf8(m_number.m_negativeSign);
    m_utf8.currencySymbol = utf8(m_currency.m_symbol);
    m_utf8.currencyDecimal = utf8(m_currency.m_decimalChar);
    m_utf8.currencyGrouping = utf8(m_currency.m_groupingChar);
    m_utf8.trueString = utf8(m_boolean.m_trueString);
    m_utf8.falseString = utf8(m_boolean.m_falseString);
}

// Overrides single settings; keys that are absent keep what the constructor took from the locale.
// Numbers are stored without a range check.
void DbxFormat::ReadConfig() {
    wxConfigBase* c = m_config;
    ReadKey(c, "Vedova.DOZU.Date.Separator", m_date.m_separator);
    ReadKey(c, "Vedova.DOZU.Date.Format", m_date.m_format);
    ReadKey(c, "Vedova.DOZU.Date.FourDigitYear", m_date.m_fourDigitYear);
    ReadKey(c, "Vedova.DOZU.Date.DayLeadingZero", m_date.m_dayLeadingZero);
    ReadKey(c, "Vedova.DOZU.Date.MonthLeadingZero", m_date.m_monthLeadingZero);
    ReadKey(c, "Vedova.DOZU.Time.Separator", m_time.m_separator);
    ReadKey(c, "Vedova.DOZU.Time.Format24", m_time.m_format24);
    ReadKey(c, "Vedova.DOZU.Time.Am", m_time.m_am);
    ReadKey(c, "Vedova.DOZU.Time.Pm", m_time.m_pm);
    ReadKey(c, "Vedova.DOZU.Time.ShowSeconds", m_time.m_showSeconds);
    ReadKey(c, "Vedova.DOZU.Time.HourLeadingZero", m_time.m_hourLeadingZero);
    ReadKey(c, "Vedova.DOZU.Number.DecimalChar", m_number.m_decimalChar);
    ReadKey(c, "Vedova.DOZU.Number.DigitsAfterDecimal", m_number.m_digitsAfterDecimal);
    ReadKey(c, "Vedova.DOZU.Number.GroupingChar", m_number.m_groupingChar);
    ReadKey(c, "Vedova.DOZU.Number.GroupingFormat", m_number.m_groupingFormat);
    ReadKey(c, "Vedova.DOZU.Number.NegativeSign", m_number.m_negativeSign);
    ReadKey(c, "Vedova.DOZU.Number.NegativeParens", m_number.m_negativeParens);
    ReadKey(c, "Vedova.DOZU.Number.NegativePrecedesVal", m_number.m_negativePrecedesVal);
    ReadKey(c, "Vedova.DOZU.Number.NegativeSpace", m_number.m_negativeSpace);
    ReadKey(c, "Vedova.DOZU.Number.LeadingZero", m_number.m_leadingZero);
    ReadKey(c, "Vedova.DOZU.Currency.Symbol", m_currency.m_symbol);
    ReadKey(c, "Vedova.DOZU.Currency.SymbolPrecedesPosVal", m_currency.m_symbolPrecedesPosVal);
    ReadKey(c, "Vedova.DOZU.Currency.SymbolPrecedesNegVal", m_currency.m_symbolPrecedesNegVal);
    ReadKey(c, "Vedova.DOZU.Currency.SymbolSpacePosVal", m_currency.m_symbolSpacePosVal);
    ReadKey(c, "Vedova.DOZU.Currency.SymbolSpaceNegVal", m_currency.m_symbolSpaceNegVal);
    ReadKey(c, "Vedova.DOZU.Currency.DecimalChar", m_currency.m_decimalChar);
    ReadKey(c, "Vedova.DOZU.Currency.DigitsAfterDecimal", m_currency.m_digitsAfterDecimal);
    ReadKey(c, "Vedova.DOZU.Currency.GroupingChar", m_currency.m_groupingChar);
    ReadKey(c, "Vedova.DOZU.Currency.GroupingFormat", m_currency.m_groupingFormat);
    ReadKey(c, "Vedova.DOZU.Currency.NegativeParens", m_currency.m_negativeParens);
    ReadKey(c, "Vedova.DOZU.Currency.NegativePrecedesVal", m_currency.m_negativePrecedesVal);
    ReadKey(c, "Vedova.DOZU.Currency.NegativePrecedesSymbol", m_currency.m_negativePrecedesSymbol);
    ReadKey(c, "Vedova.DOZU.Boolean.TrueString", m_boolean.m_trueString);
    ReadKey(c, "Vedova.DOZU.Boolean.FalseString", m_boolean.m_falseString);
}

// An empty text from the provider counts as missing, so a setting the region leaves blank gets the
// default too.
wxString DbxFormat::LocaleStringValue(unsigned long item, wxString dflt) {
    wxString text;
    if (!LocaleItemProvider::Current().GetItem(item, text) || text.empty()) return dflt;
    return text;
}

wxString DbxFormat::LocaleValue(unsigned long item, const char* dflt) {
    return LocaleStringValue(item, wxString::FromUTF8(dflt));
}

// The default travels as "1" or "0" through the same lookup. Any text other than exactly "0" is
// true.
bool DbxFormat::LocaleValue(unsigned long item, bool dflt) {
    return LocaleStringValue(item, dflt ? "1" : "0") != "0";
}

// "2;0" gives 2, and a text that does not start with a number gives 0, not the default.
int DbxFormat::LocaleValue(unsigned long item, int dflt) {
    const wxString text = LocaleStringValue(item, wxString::Format("%d", dflt));
    // Leading digits only, as atoi reads them.
    return int(std::strtol(text.utf8_str().data(), nullptr, 10));
}

// Currency is asked first, so an integer column that holds money gets the currency's decimals and
// not 0.
int DbxFormat::DfltDigitsAfterDecimal(bool currency, bool integer) {
    if (currency) return m_currency.m_digitsAfterDecimal;
    return integer ? 0 : m_number.m_digitsAfterDecimal;
}

wxString DbxFormat::Format(Value& value, Column& column) { return Format(DbxCell::Of(value), column); }

// Null cells give the null string, character cells their decoded text, and the rest goes through
// AppendFixed. A BIGINT column's character cell is the exception: its digits are formatted as a
// number.
wxString DbxFormat::Format(const DbxCell& cell, const Column& column) {
    if (cell.isNull) return m_nullString;
    if (cell.cType == SQL_C_CHAR) {
        wxString text = DbxDecodeText(cell.Text(), cell.length, m_sourceCodePage);
        if (column.m_sqlType != SQL_BIGINT) return text;
        // Decimal zeros as for the other integers.
        int digits = column.m_digitsAfterDecimal;
        // -1 means the column sets no count of its own. A BIGINT "1234567" in a money column with
        // 2 digits becomes "1234567.00" and then, with "$" in front and groups of three,
        // $1,234,567.00.
        if (digits == -1) digits = DfltDigitsAfterDecimal(column.m_money, column.IsInteger());
        if (digits >= 1) {
            text += wxUniChar('.');
            text.append(size_t(digits), wxUniChar('0'));
        }
        return FormatNumberString(text, column.m_money);
    }
    std::string bytes;
    // A type that AppendFixed does not handle shows as an empty text.
    if (!AppendFixed(cell, column, bytes)) return wxString();
    return wxString::FromUTF8(bytes.data(), bytes.size());
}

namespace {

// A number in decimal appended to out, at least width characters wide, padded
// with pad: printf's "%d", "%02d" and "%2d" without its format parsing.
void AppendInt(std::string& out, long long value, int width = 0, char pad = '0') {
    // Filled from the back, as the digits come out lowest first. A 64-bit number has at most 20 of
    // them, and the sign is not stored here.
    char buffer[24];
    char* end = buffer + sizeof buffer;
    char* p = end;
    const bool negative = value < 0;
    const unsigned long long magnitude = static_cast<unsigned long long>(value);
    // Negated as unsigned, because the smallest long long has no positive counterpart and negating
    // it as signed would overflow.
    unsigned long long v = negative ? 0ull - magnitude : magnitude;
    // The body runs at least once, so that 0 gives "0" and not an empty text.
    do {
        *--p = char('0' + v % 10);
        v /= 10;
    } while (v != 0);
    // printf pads zeros after the sign, blanks before it.
    const int digits = int(end - p) + (negative ? 1 : 0);
    // For -5 at width 4, blanks give "  -5" and zeros give "-005". A number longer than the width
    // is never cut.
    if (pad != '0') out.append(size_t(std::max(0, width - digits)), pad);
    if (negative) out += '-';
    if (pad == '0') out.append(size_t(std::max(0, width - digits)), '0');
    out.append(p, size_t(end - p));
}

}  // namespace

// Appends to out, which may already hold text, and returns false with out unchanged for a null
// cell, a cell without data or a type not handled here.
bool DbxFormat::AppendFixed(const DbxCell& cell, const Column& column, std::string& out) const {
    if (cell.isNull || !cell.data || Value::CTypeToSize(cell.cType) < 1) return false;
    Value::Data data;
    // Zeroed first, so that a cell shorter than the union leaves no undefined bytes. The copy also
    // spares cell.data any alignment, and its length is capped at the union's size.
    std::memset(&data, 0, sizeof data);
    std::memcpy(&data, cell.data, std::min(cell.length, sizeof data));
    int digits = column.m_digitsAfterDecimal;
    // The same rule as DfltDigitsAfterDecimal, written out because that method is not const and
    // this one is.
    if (digits == -1)
        digits = column.m_money ? m_currency.m_digitsAfterDecimal : column.IsInteger() ? 0 : m_number.m_digitsAfterDecimal;
    const bool currency = column.m_money;
    // Room for the 309 integer digits of the largest double, with its sign, point and a good
    // number of decimals.
    char number[400];
    switch (cell.cType) {
    case SQL_C_BIT: out += data.bit ? m_utf8.trueString : m_utf8.falseString; return true;
    case SQL_C_SLONG:
    case SQL_C_ULONG: {
        std::string text;
        AppendInt(text, cell.cType == SQL_C_SLONG ? (long long)data.slong : (long long)data.ulong);
        // Integers have no decimals of their own, so the wanted count is filled with zeros: 1234
        // with 2 digits becomes "1234.00".
        if (column.IsInteger() && digits >= 1) {
            text += '.';
            text.append(size_t(digits), '0');
        }
        AppendNumber(text.data(), text.size(), currency, out);
        return true;
    }
    case SQL_C_DOUBLE: {
        // A negative count other than the -1 resolved above is taken as 0 decimals.
        const int d = digits < 0 ? 0 : digits;
        // to_chars rounds as printf's "%.*f" does; printf pads "nan" and
        // "inf" to the width, and to_chars stops short of a huge count.
        const std::to_chars_result r =
            std::isfinite(data.dbl) ? std::to_chars(number, number + sizeof number - 1, data.dbl,
                                                    std::chars_format::fixed, d)
                                    : std::to_chars_result{number, std::errc::value_too_large};
        int n = int(r.ptr - number);
        // Taken for nan, infinity and a result that does not fit. snprintf returns the length it
        // would have needed, possibly more than the buffer, hence the clamp to 399 below, which
        // also turns a negative result into 0.
        if (r.ec != std::errc()) n = std::snprintf(number, sizeof number, "%*.*f", d + 1, d, data.dbl);
        AppendNumber(number, size_t(std::min(std::max(n, 0), int(sizeof number) - 1)), currency, out);
        return true;
    }
    case SQL_C_DATE: AppendDate(data.date.year, data.date.month, data.date.day, out); return true;
    case SQL_C_TIME: AppendTime(data.time.hour, data.time.minute, data.time.second, out); return true;
    case SQL_C_TIMESTAMP: {
        const TIMESTAMP_STRUCT& t = data.timestamp;
        const size_t start = out.size();
        // Used when the column leaves the choice open with -1: a part that is all zeros is then
        // dropped, so a timestamp at midnight shows its date alone. If both parts are dropped,
        // nothing is appended and the result is still true.
        const bool haveDate = t.year != 0 || t.month != 0 || t.day != 0;
        const bool haveTime = t.hour != 0 || t.minute != 0 || t.second != 0;
        if (column.m_showDate == 1 || (column.m_showDate == -1 && haveDate)) AppendDate(t.year, t.month, t.day, out);
        if (column.m_showTime == 1 || (column.m_showTime == -1 && haveTime)) {
            // Compared with start and not with 0, as out may hold text from before this call. The
            // blank is set only behind a date written just now.
            if (out.size() > start) out += ' ';
            AppendTime(t.hour, t.minute, t.second, out);
        }
        return true;
    }
    default: return false;
    }
}

// For 7 March 2024 with "/" and leading zeros, format 0 gives 03/07/2024, 1 gives 07/03/2024 and
// any other value 2024/03/07.
void DbxFormat::AppendDate(int16_t year, uint16_t month, uint16_t day, std::string& out) const {
    std::string y;
    AppendInt(y, year);
    // Points into y, which must stay alive and unchanged until the text is appended. The last two
    // digits are taken, so 2024 gives "24"; a shorter year is not padded.
    const char* yearText = !m_date.m_fourDigitYear && y.size() > 2 ? y.c_str() + y.size() - 2 : y.c_str();
    const int m = m_date.m_monthLeadingZero ? 2 : 0;
    const int d = m_date.m_dayLeadingZero ? 2 : 0;
    const std::string& s = m_utf8.dateSeparator;
    if (m_date.m_format == 0) {
        AppendInt(out, month, m);
        out += s;
        AppendInt(out, day, d);
        out += s;
        out += yearText;
    } else if (m_date.m_format == 1) {
        AppendInt(out, day, d);
        out += s;
        AppendInt(out, month, m);
        out += s;
        out += yearText;
    } else {
        out += yearText;
        out += s;
        AppendInt(out, month, m);
        out += s;
        AppendInt(out, day, d);
    }
}

void DbxFormat::AppendTime(uint16_t hour, uint16_t minute, uint16_t second, std::string& out) const {
    bool morning = false;
    if (!m_time.m_format24) {
        // Decided before the hour is changed. Hour 0 becomes 12 am, 12 stays 12 pm and 13 becomes
        // 1 pm.
        morning = hour < 12;
        if (hour > 12) hour -= 12;
        if (hour == 0) hour = 12;
    }
    // The width is 2 either way: without the leading zero, 9 is written with a blank in front, so
    // times keep their width.
    AppendInt(out, hour, 2, m_time.m_hourLeadingZero ? '0' : ' ');
    out += m_utf8.timeSeparator;
    AppendInt(out, minute, 2);
    if (m_time.m_showSeconds) {
        out += m_utf8.timeSeparator;
        AppendInt(out, second, 2);
    }
    if (!m_time.m_format24) {
        out += ' ';
        out += morning ? m_utf8.am : m_utf8.pm;
    }
}

// Expects bare integer digits, without sign or point, as AppendNumber passes them.
void DbxFormat::AppendGrouped(const char* digits, size_t length, bool currency, std::string& out) const {
    const std::string& separator = currency ? m_utf8.currencyGrouping : m_utf8.grouping;
    const int format = currency ? m_currency.m_groupingFormat : m_number.m_groupingFormat;
    if (format == 0 || length <= 3) {
        out.append(digits, length);
        return;
    }
    // The last three digits, then groups of three (or two) before them; the
    // leftmost group takes what remains.
    const size_t group = format == 1 ? 3 : 2;
    const size_t head = length - 3;
    // For "1234567" head is 4. Groups of three give first = 1 and 1,234,567. Groups of two give a
    // remainder of 0, which is raised to a full group, so the result is 12,34,567 and does not
    // begin with a separator.
    size_t first = head % group;
    if (first == 0) first = group;
    out.append(digits, first);
    for (size_t at = first; at < head; at += group) {
        out += separator;
        out.append(digits + at, group);
    }
    out += separator;
    out.append(digits + head, 3);
}

// Takes plain text with "-" and "." and puts the region's marks around it. The sign is removed
// first and set again last, so that grouping sees digits only.
void DbxFormat::AppendNumber(const char* text, size_t length, bool currency, std::string& out) const {
    // Signs out; a text of only zeros and points is never negative ("-0.00").
    bool negative = false, zero = true;
    char digits[400];
    size_t n = 0;
    for (size_t i = 0; i < length && n < sizeof digits; ++i) {
        const char c = text[i];
        if (c == '-') {
            negative = true;
            continue;
        }
        // Letters, as in "nan" or "inf", also clear the flag, so a negative infinity keeps its
        // sign.
        if (c != '0' && c != '.') zero = false;
        digits[n++] = c;
    }
    if (zero) negative = false;

    // The number without its sign, then the sign and symbol around it.
    std::string body;
    const char* point = static_cast<const char*>(std::memchr(digits, '.', n));
    if (!point) {
        AppendGrouped(digits, n, currency, body);
    } else {
        const size_t integer = size_t(point - digits);
        // A lone zero before the point depends on the leading-zero setting: "0.50" becomes "0.50"
        // or ".50". A plain "0" without a point never comes here and is kept.
        if (integer == 0 || (integer == 1 && digits[0] == '0')) {
            if (m_number.m_leadingZero) body += '0';
        } else {
            AppendGrouped(digits, integer, currency, body);
        }
        body += currency ? m_utf8.currencyDecimal : m_utf8.decimal;
        body.append(point + 1, n - integer - 1);
    }
    // Position and gap are set separately for negative amounts, so minus has to be given by the
    // caller: the sign is no longer in the text.
    const auto symbol = [this](std::string& text, bool minus) {
        const bool precedes = minus ? m_currency.m_symbolPrecedesNegVal : m_currency.m_symbolPrecedesPosVal;
        const bool space = minus ? m_currency.m_symbolSpaceNegVal : m_currency.m_symbolSpacePosVal;
        const char* gap = space ? " " : "";
        text = precedes ? m_utf8.currencySymbol + gap + text : text + gap + m_utf8.currencySymbol;
    };
    if (!currency) {
        if (!negative) {
            out += body;
        } else if (m_number.m_negativeParens) {
            out += '(';
            out += body;
            out += ')';
        } else {
            // The gap applies to a sign on either side but not to parentheses, which are handled
            // before.
            const char* gap = m_number.m_negativeSpace ? " " : "";
            if (m_number.m_negativePrecedesVal) out += m_utf8.negativeSign + gap + body;
            else out += body + gap + m_utf8.negativeSign;
        }
        return;
    }
    if (!negative) {
        symbol(body, false);
        out += body;
        return;
    }
    // The symbol goes inside the parentheses, and no negative sign is written.
    if (m_currency.m_negativeParens) {
        symbol(body, true);
        out += '(' + body + ')';
        return;
    }
    const CurrencySettings& c = m_currency;
    // Whichever is added first stands next to the digits. It must be the sign when it belongs
    // between symbol and number: $-5.00 with the symbol in front, 5.00-$ with it behind. In the
    // other cases the symbol goes first, which gives -$5.00 or 5.00$-.
    const bool signFirst = (c.m_symbolPrecedesNegVal && c.m_negativePrecedesVal && !c.m_negativePrecedesSymbol) ||
                           (!c.m_symbolPrecedesNegVal && !c.m_negativePrecedesVal && c.m_negativePrecedesSymbol);
    const auto sign = [this](std::string& text) {
        text = m_currency.m_negativePrecedesVal ? m_utf8.negativeSign + text : text + m_utf8.negativeSign;
    };
    if (signFirst) {
        sign(body);
        symbol(body, true);
    } else {
        symbol(body, true);
        sign(body);
    }
    out += body;
}

wxString DbxFormat::FormatNumberString(const wxString& text, bool currency) {
    // The driver's digits of a BIGINT: ASCII, so bytes and characters agree.
    const wxScopedCharBuffer utf8 = text.utf8_str();
    std::string out;
    AppendNumber(utf8.data(), utf8.length(), currency, out);
    return wxString::FromUTF8(out.data(), out.size());
}
