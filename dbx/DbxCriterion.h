// What a row condition is made of, without any window: the nine means of
// comparison, the regional settings that typed values are read by, and the
// parsers that turn typed numbers, dates and times into SQL literals. The
// row-condition control forwards to these, so tables test them headless.
#pragma once

#include "DbxObjArray.h"
#include "DbxRecords.h"

#include <wx/arrstr.h>
#include <wx/string.h>

class DataSource;
class DbxFormat;

// One means of comparison, by index: 0 "=", 1 "<", 2 "<=", 3 ">", 4 ">=",
// 5 "begins with", 6 "contains", 7 "ends with", 8 "is null".
class SqlOperator;
using ArraySqlOperators = DbxObjArray<SqlOperator>;

class SqlOperator {
public:
    enum { EQUAL = 0, LESS, LESS_EQUAL, GREATER, GREATER_EQUAL, BEGINS_WITH, CONTAINS, ENDS_WITH, IS_NULL, COUNT };

    explicit SqlOperator(int index) : m_index(index) {}
    SqlOperator& operator=(const SqlOperator& other) = default;
    SqlOperator(const SqlOperator& other) = default;

    int Index() const { return m_index; }
    // The text of the comparison list; the word operators are translated on
    // every call; an index out of range gives "".
    wxString DisplayString() const;
    // The SQL text the condition is written with ("=", "LIKE", "IS NULL").
    wxString SqlText() const;
    bool IsLike() const { return m_index >= BEGINS_WITH && m_index <= ENDS_WITH; }

    static ArraySqlOperators AllOperators();
    // The operators that may be offered for the column on ds, in index order.
    static ArraySqlOperators ValidForColumn(const DataSource& ds, const Column& column);

private:
    int m_index;
};

namespace dbx {

// A typed date: day, month 1-12, year.
struct Date {
    int m_day = 0;
    int m_month = 0;
    int m_year = 0;
};

// A typed time: hour 0-24, minute, second.
struct Time {
    int m_hour = 0;
    int m_minute = 0;
    int m_second = 0;
};

}  // namespace dbx

// The region's conventions for typed values, read once per process through
// the installed LocaleItemProvider.
class DbxRegionalSettings {
public:
    wxString m_decimalPoint = ".";
    wxString m_currencyDecimalPoint = ".";
    wxString m_groupingChar = ",";
    wxString m_currencyGroupingChar = ",";
    wxString m_currencySymbol = "$";
    wxString m_negativeSign = "-";
    wxString m_dateSeparator = "/";
    wxString m_timeSeparator = ":";
    wxString m_am = "am";
    wxString m_pm = "pm";
    int m_dateFormat = 0;  // 0 day-month-year, 1 month-day-year, 2 year-month-day
    int m_timeFormat = 1;  // 1 for a 12-hour region clock
    wxArrayString m_monthShortNames;
    wxArrayString m_monthLongNames;
    bool m_regionalInfoRead = false;

    // The settings of the process, read on the first call.
    static const DbxRegionalSettings& Process();
    // Forgets them, so the next Process reads them again (tests switch regions).
    static void Reset();
    // Reads every setting from the installed provider.
    static DbxRegionalSettings Read();
};

// The help texts that follow a refused value.
class DbxCriterionHelp {
public:
    DbxCriterionHelp() = default;
    // format formats the number examples; it may be null (plain numbers).
    DbxCriterionHelp(const DbxRegionalSettings& settings, DbxFormat* format);

    wxString m_numberHelp;
    wxString m_dateHelp;
    wxString m_timeHelp;
    wxString m_dateTimeHelp;
};

// text in the region's conventions -> out in SQL form ("-", ".", "E").
bool IsSQLNumeric(const DbxRegionalSettings& settings, wxString text, wxString& out);
// 0-11 for a (short, or the start of exactly one long) month name, else -1.
int MonthStringToIndex(const DbxRegionalSettings& settings, wxString name);
// 0 filled; 1 not a date at all (err ends with the help); 2 a field is wrong.
int ParseDate(const DbxRegionalSettings& settings, const DbxCriterionHelp& help, wxString text, dbx::Date& date,
              wxString& err);
// As ParseDate, for a time with an optional AM/PM designator.
int ParseTime(const DbxRegionalSettings& settings, const DbxCriterionHelp& help, wxString text, dbx::Time& time,
              wxString& err);
// A date optionally followed (after white space) by a time.
int ParseDateTime(const DbxRegionalSettings& settings, const DbxCriterionHelp& help, wxString text, dbx::Date& date,
                  bool* hasTime, dbx::Time& time, wxString& err);

// The digits check of a number: rewrites value with "." as decimal point and
// no grouping.
bool IsSQLDecimal(wxString& value, const wxString& decimalPoint, const wxString& groupingSeparator);
// Splits text at every occurrence of any separator (the earliest wins; on a
// tie the one listed first).
void SplitAtSeparators(wxString text, const wxArrayString& separators, wxArrayString& parts);
