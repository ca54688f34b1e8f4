#include "DbxFormat.h"

#include "DbxLocale.h"
#include "DbxText.h"

#include <wx/config.h>

#include <cstdio>
#include <cstdlib>
#include <initializer_list>

namespace {

int GroupingFormat(const wxString& text) { return text == "3;0" ? 1 : text == "3;2;0" ? 2 : 0; }

// printf of one number into an ASCII text, without the toolkit's formatter.
template <typename T>
wxString Num(const char* format, T value) {
    char buffer[64];
    const int n = std::snprintf(buffer, sizeof buffer, format, value);
    return wxString::FromAscii(buffer, size_t(n > 0 ? n : 0));
}

bool OneOf(const wxString& text, std::initializer_list<const char*> codes) {
    for (const char* c : codes)
        if (text == c) return true;
    return false;
}

void ReadKey(wxConfigBase* config, const char* key, wxString& field) {
    wxString v;
    if (config->Read(key, &v)) field = v;
}

void ReadKey(wxConfigBase* config, const char* key, bool& field) {
    long v;
    if (config->Read(key, &v)) field = v != 0;
}

void ReadKey(wxConfigBase* config, const char* key, int& field) {
    long v;
    if (config->Read(key, &v)) field = int(v);
}

}  // namespace

DbxFormat::DbxFormat(wxConfigBase* config, bool readConfig, wxString nullString)
    : m_config(config), m_nullString(nullString) {
    m_date.m_separator = LocaleValue(LOCALE_SDATE, "/");
    const wxString idate = LocaleValue(LOCALE_IDATE, "0");
    m_date.m_format = idate == "0" ? 0 : idate == "1" ? 1 : 2;
    m_date.m_fourDigitYear = LocaleValue(LOCALE_ICENTURY, true);
    m_date.m_dayLeadingZero = LocaleValue(LOCALE_IDAYLZERO, true);
    m_date.m_monthLeadingZero = LocaleValue(LOCALE_IMONLZERO, true);

    m_time.m_separator = LocaleValue(LOCALE_STIME, ":");
    m_time.m_format24 = LocaleValue(LOCALE_ITIME, true);
    m_time.m_am = LocaleValue(LOCALE_S1159, "am");
    m_time.m_pm = LocaleValue(LOCALE_S2359, "pm");
    const wxString timeFormat = LocaleValue(LOCALE_STIMEFORMAT, "HH:mm");
    m_time.m_showSeconds = timeFormat.Find('s') != wxNOT_FOUND;
    m_time.m_hourLeadingZero = timeFormat.Lower().Find("hh") != wxNOT_FOUND;

    m_number.m_decimalChar = LocaleValue(LOCALE_SDECIMAL, ".");
    m_number.m_digitsAfterDecimal = LocaleValue(LOCALE_IDIGITS, 2);
    m_number.m_groupingChar = LocaleValue(LOCALE_STHOUSAND, ",");
    m_number.m_groupingFormat = GroupingFormat(LocaleValue(LOCALE_SGROUPING, ""));
    m_number.m_negativeSign = LocaleValue(LOCALE_SNEGATIVESIGN, "-");
    const wxString negNumber = LocaleValue(LOCALE_INEGNUMBER, "1");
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
    m_currency.m_negativeParens = OneOf(negCurrency, {"0", "4", "14", "15"});
    m_currency.m_negativePrecedesVal = OneOf(negCurrency, {"1", "2", "5", "8", "9", "12"});
    m_currency.m_negativePrecedesSymbol = OneOf(negCurrency, {"1", "6", "9", "13"});

    m_boolean.m_trueString = "1";
    m_boolean.m_falseString = "0";

    if (readConfig && m_config) ReadConfig();
}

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

wxString DbxFormat::LocaleStringValue(unsigned long item, wxString dflt) {
    wxString text;
    if (!LocaleItemProvider::Current().GetItem(item, text) || text.empty()) return dflt;
    return text;
}

wxString DbxFormat::LocaleValue(unsigned long item, const char* dflt) {
    return LocaleStringValue(item, wxString::FromUTF8(dflt));
}

bool DbxFormat::LocaleValue(unsigned long item, bool dflt) {
    return LocaleStringValue(item, dflt ? "1" : "0") != "0";
}

int DbxFormat::LocaleValue(unsigned long item, int dflt) {
    const wxString text = LocaleStringValue(item, wxString::Format("%d", dflt));
    // Leading digits only, as atoi reads them.
    return int(std::strtol(text.utf8_str().data(), nullptr, 10));
}

int DbxFormat::DfltDigitsAfterDecimal(bool currency, bool integer) {
    if (currency) return m_currency.m_digitsAfterDecimal;
    return integer ? 0 : m_number.m_digitsAfterDecimal;
}

wxString DbxFormat::Format(Value& value, Column& column) {
    int digits = column.m_digitsAfterDecimal;
    if (digits == -1) digits = DfltDigitsAfterDecimal(column.m_money, column.IsInteger());
    const bool currency = column.m_money;
    if (value.m_isNull) return m_nullString;

    auto decimalZeros = [digits](wxString text) {
        if (digits >= 1) {
            text += wxUniChar('.');
            text.append(size_t(digits), wxUniChar('0'));
        }
        return text;
    };
    switch (value.m_cType) {
    case SQL_C_CHAR: {
        wxString text = DbxDecodeText(value.Text(), value.TextLength(), m_sourceCodePage);
        if (column.m_sqlType == SQL_BIGINT) return FormatNumberString(decimalZeros(text), currency);
        return text;
    }
    case SQL_C_BIT: return value.m_data.bit ? m_boolean.m_trueString : m_boolean.m_falseString;
    case SQL_C_SLONG:
    case SQL_C_ULONG: {
        wxString text = value.m_cType == SQL_C_SLONG ? Num("%d", int(value.m_data.slong))
                                                     : Num("%u", unsigned(value.m_data.ulong));
        if (column.IsInteger()) text = decimalZeros(text);
        return FormatNumberString(text, currency);
    }
    case SQL_C_DOUBLE: {
        const int d = digits < 0 ? 0 : digits;
        char buffer[400];
        std::snprintf(buffer, sizeof buffer, "%*.*f", d + 1, d, value.m_data.dbl);
        return FormatNumberString(wxString::FromAscii(buffer), currency);
    }
    case SQL_C_DATE: return FormatDate(value.m_data.date.year, value.m_data.date.month, value.m_data.date.day);
    case SQL_C_TIME: return FormatTime(value.m_data.time.hour, value.m_data.time.minute, value.m_data.time.second);
    case SQL_C_TIMESTAMP: {
        const TIMESTAMP_STRUCT& t = value.m_data.timestamp;
        wxString text;
        const bool haveDate = t.year != 0 || t.month != 0 || t.day != 0;
        const bool haveTime = t.hour != 0 || t.minute != 0 || t.second != 0;
        if (column.m_showDate == 1 || (column.m_showDate == -1 && haveDate)) text = FormatDate(t.year, t.month, t.day);
        if (column.m_showTime == 1 || (column.m_showTime == -1 && haveTime)) {
            if (!text.empty()) text += wxUniChar(' ');
            text += FormatTime(t.hour, t.minute, t.second);
        }
        return text;
    }
    default: return wxString();
    }
}

wxString DbxFormat::FormatDate(int16_t year, uint16_t month, uint16_t day) {
    wxString y = Num("%d", int(year));
    if (!m_date.m_fourDigitYear) y = y.Right(2);
    const wxString m = Num(m_date.m_monthLeadingZero ? "%02d" : "%d", int(month));
    const wxString d = Num(m_date.m_dayLeadingZero ? "%02d" : "%d", int(day));
    const wxString& s = m_date.m_separator;
    if (m_date.m_format == 0) return m + s + d + s + y;
    if (m_date.m_format == 1) return d + s + m + s + y;
    return y + s + m + s + d;
}

wxString DbxFormat::FormatTime(uint16_t hour, uint16_t minute, uint16_t second) {
    bool morning = false;
    if (!m_time.m_format24) {
        morning = hour < 12;
        if (hour > 12) hour -= 12;
        if (hour == 0) hour = 12;
    }
    wxString text = Num(m_time.m_hourLeadingZero ? "%02d" : "%2d", int(hour)) + m_time.m_separator +
                    Num("%02d", int(minute));
    if (m_time.m_showSeconds) text += m_time.m_separator + Num("%02d", int(second));
    if (!m_time.m_format24) {
        text += wxUniChar(' ');
        text += morning ? m_time.m_am : m_time.m_pm;
    }
    return text;
}

wxString DbxFormat::FormatNumberString(wxString text, bool currency) {
    // Signs out; a text of only zeros and points is never negative ("-0.00").
    bool negative = false, zero = true;
    wxString digits;
    digits.reserve(text.length());
    for (wxUniChar c : text) {
        if (c == '-') {
            negative = true;
            continue;
        }
        if (c != '0' && c != '.') zero = false;
        digits += c;
    }
    text.swap(digits);
    if (zero) negative = false;

    const int point = text.Find('.');
    if (point == wxNOT_FOUND) {
        text = AddGrouping(text, currency);
    } else {
        wxString integer = text.Left(size_t(point));
        const wxString fraction = text.Mid(size_t(point) + 1);
        if (integer.empty() || integer == "0") integer = m_number.m_leadingZero ? "0" : "";
        text = AddGrouping(integer, currency) + (currency ? m_currency.m_decimalChar : m_number.m_decimalChar) +
               fraction;
    }
    if (!currency) {
        if (!negative) return text;
        return m_number.m_negativeParens ? "(" + text + ")" : AddNumberNegativeSign(text);
    }
    if (!negative) return AddCurrencySymbol(text, false);
    if (m_currency.m_negativeParens) return "(" + AddCurrencySymbol(text, true) + ")";
    const CurrencySettings& c = m_currency;
    const bool signFirst = (c.m_symbolPrecedesNegVal && c.m_negativePrecedesVal && !c.m_negativePrecedesSymbol) ||
                           (!c.m_symbolPrecedesNegVal && !c.m_negativePrecedesVal && c.m_negativePrecedesSymbol);
    if (signFirst) return AddCurrencySymbol(AddCurrencyNegativeSign(text), true);
    return AddCurrencyNegativeSign(AddCurrencySymbol(text, true));
}

wxString DbxFormat::AddGrouping(wxString text, bool currency) {
    const wxString& separator = currency ? m_currency.m_groupingChar : m_number.m_groupingChar;
    const int format = currency ? m_currency.m_groupingFormat : m_number.m_groupingFormat;
    if (format == 0 || text.length() <= 3) return text;
    wxString result = separator + text.Right(3);
    text.RemoveLast(3);
    const size_t group = format == 1 ? 3 : 2;
    while (!text.empty()) {
        if (text.length() > group) {
            result = separator + text.Right(group) + result;
            text.RemoveLast(group);
        } else {
            result = text + result;
            break;
        }
    }
    return result;
}

wxString DbxFormat::AddNumberNegativeSign(wxString text) {
    const wxString& sign = m_number.m_negativeSign;
    const wxString gap = m_number.m_negativeSpace ? " " : "";
    return m_number.m_negativePrecedesVal ? sign + gap + text : text + gap + sign;
}

wxString DbxFormat::AddCurrencySymbol(wxString text, bool negative) {
    const bool precedes = negative ? m_currency.m_symbolPrecedesNegVal : m_currency.m_symbolPrecedesPosVal;
    const bool space = negative ? m_currency.m_symbolSpaceNegVal : m_currency.m_symbolSpacePosVal;
    const wxString gap = space ? " " : "";
    return precedes ? m_currency.m_symbol + gap + text : text + gap + m_currency.m_symbol;
}

wxString DbxFormat::AddCurrencyNegativeSign(wxString text) {
    return m_currency.m_negativePrecedesVal ? m_number.m_negativeSign + text : text + m_number.m_negativeSign;
}
