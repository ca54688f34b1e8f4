// Regional formatting of fetched values: dates, times, numbers, currency and
// booleans. Each setting starts from the user's locale (or a built-in default
// when the item cannot be read) and may be overridden by a "Vedova.DOZU." key.
#pragma once

#include "DbxCell.h"
#include "DbxRecords.h"

#include <wx/string.h>

#include <string>

class wxConfigBase;

class DateSettings {
public:
    wxString m_separator;
    int m_format = 0;  // 0 month day year, 1 day month year, else year month day
    bool m_fourDigitYear = true;
    bool m_dayLeadingZero = true;
    bool m_monthLeadingZero = true;
};

class TimeSettings {
public:
    wxString m_separator;
    bool m_format24 = true;
    wxString m_am;
    wxString m_pm;
    bool m_showSeconds = false;
    bool m_hourLeadingZero = true;
};

class NumberSettings {
public:
    wxString m_decimalChar;
    int m_digitsAfterDecimal = 2;
    wxString m_groupingChar;
    int m_groupingFormat = 0;  // 0 none, 1 threes, else three then twos
    wxString m_negativeSign;
    bool m_negativeParens = false;
    bool m_negativePrecedesVal = true;
    bool m_negativeSpace = false;
    bool m_leadingZero = true;
};

class CurrencySettings {
public:
    wxString m_symbol;
    bool m_symbolPrecedesPosVal = true;
    bool m_symbolPrecedesNegVal = true;
    bool m_symbolSpacePosVal = false;
    bool m_symbolSpaceNegVal = false;
    wxString m_decimalChar;
    int m_digitsAfterDecimal = 2;
    wxString m_groupingChar;
    int m_groupingFormat = 0;
    bool m_negativeParens = false;
    bool m_negativePrecedesVal = true;
    bool m_negativePrecedesSymbol = false;
};

class BooleanSettings {
public:
    wxString m_trueString;
    wxString m_falseString;
};

class DbxFormat {
public:
    // config is read (and needed) only when readConfig is set.
    DbxFormat(wxConfigBase* config, bool readConfig, wxString nullString);

    DateSettings GetDateSettings() const { return m_date; }
    TimeSettings GetTimeSettings() const { return m_time; }
    NumberSettings GetNumberSettings() const { return m_number; }
    CurrencySettings GetCurrencySettings() const { return m_currency; }
    BooleanSettings GetBooleanSettings() const { return m_boolean; }

    // The value as text for its column. Character values are decoded from
    // the source's code page (see SetSourceCodePage); invalid bytes show as
    // U+FFFD.
    wxString Format(Value& value, Column& column);
    wxString Format(const DbxCell& cell, const Column& column);
    // A non-null value of a fixed-size type (number, date, time, timestamp,
    // bit) appended to out as UTF-8, the text Format gives, without a
    // toolkit string; false for other values (out unchanged).
    bool AppendFixed(const DbxCell& cell, const Column& column, std::string& out) const;
    const wxString& NullString() const { return m_nullString; }
    int DfltDigitsAfterDecimal(bool currency, bool integer);

    // Code page of the text the data source delivers (default 65001, UTF-8).
    void SetSourceCodePage(long codePage) { m_sourceCodePage = codePage; }
    long GetSourceCodePage() const { return m_sourceCodePage; }

    static wxString LocaleValue(unsigned long item, const char* dflt);
    static bool LocaleValue(unsigned long item, bool dflt);
    static int LocaleValue(unsigned long item, int dflt);

private:
    static wxString LocaleStringValue(unsigned long item, wxString dflt);

    // The settings' texts as UTF-8, for AppendFixed.
    struct Utf8Texts {
        std::string dateSeparator, timeSeparator, am, pm;
        std::string decimal, grouping, negativeSign;
        std::string currencySymbol, currencyDecimal, currencyGrouping;
        std::string trueString, falseString;
    };

    void ReadConfig();
    void CacheUtf8();
    wxString FormatNumberString(const wxString& text, bool currency);
    void AppendDate(int16_t year, uint16_t month, uint16_t day, std::string& out) const;
    void AppendTime(uint16_t hour, uint16_t minute, uint16_t second, std::string& out) const;
    // text: ASCII digits, at most one point, minus signs; the result goes to out.
    void AppendNumber(const char* text, size_t length, bool currency, std::string& out) const;
    void AppendGrouped(const char* digits, size_t length, bool currency, std::string& out) const;

    wxConfigBase* m_config;
    DateSettings m_date;
    TimeSettings m_time;
    NumberSettings m_number;
    CurrencySettings m_currency;
    BooleanSettings m_boolean;
    wxString m_nullString;
    long m_sourceCodePage = 65001;
    Utf8Texts m_utf8;
};
