// The text of one row condition ("NOT NAME LIKE 'Sm%'"), built from the parts
// of a row-condition control and proven by letting the database count the
// rows it selects. Names reach the text only through the extract object's
// quoting, values only as checked numbers, date literals or string literals.
#pragma once

#include "DbxCriterion.h"

#include <wx/string.h>

class DBExtract;
class DataSource;
class Table;

// The part of the row that must be filled in or corrected.
enum class DbxConditionPart { None, Column, Operator, Value };

class DbxConditionInput {
public:
    bool m_not = false;
    const Column* m_column = nullptr;  // null: no column selected
    int m_operator = -1;               // SqlOperator index; -1: none selected
    wxString m_value;                  // trimmed
};

// 0 out holds the proven condition; 1 the row is clear (out untouched);
// 2 incomplete (out holds the message, part the place to fill in);
// 3 the value is wrong or the database refused the test (out the message).
// codePage is the data source's (DbxFormat::GetSourceCodePage).
int DbxBuildCondition(DBExtract& db, DataSource& ds, Table& table, const DbxRegionalSettings& settings,
                      const DbxCriterionHelp& help, const DbxConditionInput& input, long codePage, wxString& out,
                      DbxConditionPart* part = nullptr);

// The LIKE escape character for value: the first of "!" to "~" that is not in
// value and is none of ' \ % _; 0 when there is none.
wxUniChar DbxLikeEscapeCharacter(const wxString& value);

// The literal of a date, a time or a timestamp for ds.
wxString DbxDateLiteral(const DataSource& ds, const dbx::Date& date);
wxString DbxTimeLiteral(const DataSource& ds, const dbx::Time& time);
wxString DbxTimestampLiteral(const DataSource& ds, const dbx::Date& date, const dbx::Time& time);
