/*
 * Turns one criterion, made of a column, an operator, a typed value and an optional NOT, into an
 * SQL condition and tries it on the data source. DbxBuildCondition checks the value against the
 * column's type, writes it as a literal after the name and operator, and runs a count with the
 * result. It returns 0 for a condition that ran, 1 for an empty criterion, 2 for a missing choice
 * or value, and 3 for a refused value, name or statement. With 2 and 3, out holds a message and
 * not SQL.
 */
#include "DbxCondition.h"

#include "DBExtract.h"
#include "DbxText.h"
#include "text/ZORPPsprintf.h"

#include <wx/intl.h>

#include <string>

namespace {

// Values of these types go into the statement without quotes, so DbxBuildCondition first has
// IsSQLNumeric check and rewrite them. SQL_BIT has its own check there.
bool ConditionIsNumberType(int type) {
    switch (type) {
    case SQL_TINYINT:
    case SQL_BIGINT:
    case SQL_NUMERIC:
    case SQL_DECIMAL:
    case SQL_INTEGER:
    case SQL_SMALLINT:
    case SQL_FLOAT:
    case SQL_REAL:  // checked like the other numbers: it is written unquoted
    case SQL_DOUBLE:
        return true;
    default:
        return false;
    }
}

// The results are normally at most ten characters long; snprintf cuts a longer one instead of
// overrunning the buffer.
wxString ConditionDigits(const char* format, int a, int b, int c) {
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, format, a, b, c);
    return wxString::FromAscii(buffer);
}

}  // namespace

// Takes the first printable ASCII character that the value does not hold, so that no character
// already there turns into an escape: 50% gets '!', and a!% gets the double quote. The skipped
// ones have a meaning of their own in literals or patterns. Zero means that every candidate occurs
// in the value.
wxUniChar DbxLikeEscapeCharacter(const wxString& value) {
    for (int c = '!'; c <= '~'; ++c) {
        if (c == '\'' || c == '\\' || c == '%' || c == '_') continue;
        if (value.find(wxUniChar(c)) == wxString::npos) return wxUniChar(c);
    }
    return wxUniChar(0);
}

// The ODBC escape form is translated by the driver, so the data source need not be looked at.
// Month 3 is padded to 03, as the form demands.
wxString DbxDateLiteral(const DataSource&, const dbx::Date& date) {
    return "{d '" + ConditionDigits("%04d-%02d-%02d", date.m_year, date.m_month, date.m_day) + "'}";
}

wxString DbxTimeLiteral(const DataSource&, const dbx::Time& time) {
    return "{t '" + ConditionDigits("%02d:%02d:%02d", time.m_hour, time.m_minute, time.m_second) + "'}";
}

wxString DbxTimestampLiteral(const DataSource&, const dbx::Date& date, const dbx::Time& time) {
    return "{ts '" + ConditionDigits("%04d-%02d-%02d", date.m_year, date.m_month, date.m_day) + " " +
           ConditionDigits("%02d:%02d:%02d", time.m_hour, time.m_minute, time.m_second) + "'}";
}

int DbxBuildCondition(DBExtract& db, DataSource& ds, Table& table, const DbxRegionalSettings& settings,
                      const DbxCriterionHelp& help, const DbxConditionInput& input, long codePage, wxString& out,
                      DbxConditionPart* part) {
    // Puts the message in place of whatever out holds, including a half-built condition, and
    // passes the code through so that a check can return at once.
    auto fail = [&](int result, const wxString& message, DbxConditionPart where) {
        out = message;
        if (part) *part = where;
        return result;
    };
    if (part) *part = DbxConditionPart::None;
    wxString value = input.m_value;
    // An untouched criterion is not an error, so this comes before the check that would report a
    // missing column. out keeps its old content.
    if (!input.m_not && !input.m_column && input.m_operator < 0 && value.empty()) return 1;
    if (!input.m_column) return fail(2, _("You haven't selected a table column."), DbxConditionPart::Column);
    if (input.m_operator < 0 || input.m_operator >= SqlOperator::COUNT)
        return fail(2, _("You haven't selected a means of comparison."), DbxConditionPart::Operator);
    const Column& column = *input.m_column;
    const SqlOperator op(input.m_operator);
    const int type = column.m_sqlType;

    wxString literal;  // the value as it goes into the text, unless quoted below
    // IS NULL takes no operand, so a value typed beside it is neither checked nor used.
    if (op.Index() != SqlOperator::IS_NULL) {
        if (value.empty()) return fail(2, _("You haven't entered a value."), DbxConditionPart::Value);
        wxString err;
        dbx::Date date;
        dbx::Time time;
        bool hasTime = false;
        if (ConditionIsNumberType(type)) {
            wxString sql;
            if (!IsSQLNumeric(settings, value, sql)) {
                psprintf(err, "%s  %s", _("The value is not a number."), help.m_numberHelp);
                return fail(3, err, DbxConditionPart::Value);
            }
            // From here on the value is the SQL form that IsSQLNumeric made, not the text as
            // typed.
            value = sql;
        } else if (type == SQL_BIT) {
            if (value != "0" && value != "1") return fail(3, _("The value must be 0 or 1"), DbxConditionPart::Value);
        } else if (type == SQL_CHAR) {
            // A precision of 0 or less sets no limit. The length counts characters, not encoded
            // bytes.
            if (column.m_precision > 0 && value.length() > size_t(column.m_precision)) {
                psprintf(err, _("The value is longer than the maximum field length of %d characters."),
                         long(column.m_precision));
                return fail(3, err, DbxConditionPart::Value);
            }
        } else if (type == SQL_DATE || type == SQL_TYPE_DATE) {
            if (ParseDate(settings, help, value, date, err) != 0) return fail(3, err, DbxConditionPart::Value);
            literal = DbxDateLiteral(ds, date);
        } else if (type == SQL_TIME || type == SQL_TYPE_TIME) {
            if (ParseTime(settings, help, value, time, err) != 0) return fail(3, err, DbxConditionPart::Value);
            literal = DbxTimeLiteral(ds, time);
        } else if (type == SQL_TIMESTAMP || type == SQL_TYPE_TIMESTAMP) {
            if (ParseDateTime(settings, help, value, date, &hasTime, time, err) != 0)
                return fail(3, err, DbxConditionPart::Value);
            // A date alone means the whole day for "<=" and ">".
            if (!hasTime && (op.Index() == SqlOperator::LESS_EQUAL || op.Index() == SqlOperator::GREATER))
                time.m_hour = 23, time.m_minute = 59, time.m_second = 59;
            literal = DbxTimestampLiteral(ds, date, time);
        }
        // The statement goes to the driver in the source's bytes: a value it
        // cannot carry whole is refused rather than changed.
        std::string bytes;
        // The encoded bytes are thrown away; only whether the encoding works matters here.
        if (value.find(wxUniChar(0)) != wxString::npos || !DbxEncodeText(value, codePage, bytes))
            return fail(3, _("The value contains characters the data source cannot take."),
                        DbxConditionPart::Value);
    }

    const bool like = op.IsLike();
    // MySQL reads "\" in a pattern as its own escape unless an escape clause
    // names another, so a value holding one takes the clause too.
    const bool wild = value.find_first_of("%_") != wxString::npos ||
                      (like && ds.m_dbms == DBMS_MYSQL && value.find('\\') != wxString::npos);
    // Without an escape clause a typed % or _ would act as a wildcard. The other operators compare
    // no pattern, so there both characters are allowed.
    if (like && wild && !ds.m_likeEscape)
        return fail(3, _("The value can't contain characters % or _"), DbxConditionPart::None);

    // The cast is needed because QuotedColumnName takes a non-const column. An empty name means
    // that it could not be quoted, and db holds the reason.
    const wxString name = db.QuotedColumnName(ds, table, const_cast<Column&>(column));
    if (name.empty()) return fail(3, db.GetErrorMessage(), DbxConditionPart::None);
    out.clear();
    if (input.m_not) out += "NOT ";
    out += name + " " + op.SqlText();
    if (op.Index() != SqlOperator::IS_NULL) {
        if (like) {
            wxUniChar escape = 0;
            if (wild) {
                escape = DbxLikeEscapeCharacter(value);
                if (escape == wxUniChar(0))
                    return fail(3, _("The value can't contain characters % or _"), DbxConditionPart::None);
                const wxString e(escape);
                // The typed wildcards are escaped before the operator adds its own, which must
                // stay active. The escape character is neither % nor _, so the second replacement
                // leaves the first one's work alone.
                value.Replace("%", e + "%");
                value.Replace("_", e + "_");
            }
            if (op.Index() == SqlOperator::BEGINS_WITH) value = value + "%";
            if (op.Index() == SqlOperator::CONTAINS) value = "%" + value + "%";
            if (op.Index() == SqlOperator::ENDS_WITH) value = "%" + value;
            // This replaces a date or time literal built above: with a LIKE operator the typed
            // text itself is the pattern.
            literal = db.QuoteSQLString(ds, value);
            // For CONTAINS with 50%, the escape is '!', the value becomes 50!% and then %50!%%,
            // and the literal reads '%50!%%' {escape '!'}. On MySQL a value with only a backslash
            // gets the clause too, though nothing in it was escaped.
            if (wild) literal += " {escape " + db.QuoteSQLString(ds, wxString(escape)) + "}";
        } else if (literal.empty()) {
            // Numbers and 0/1 are checked digits; every other value is a string literal.
            literal = ConditionIsNumberType(type) || type == SQL_BIT ? value : db.QuoteSQLString(ds, value);
        }
        out += " " + literal;
    }

    const wxString tableName = db.QualifiedTableName(ds, table);
    if (tableName.empty()) return fail(3, db.GetErrorMessage(), DbxConditionPart::None);
    wxString proof;
    // The count makes the source work through the whole condition yet return a single row. The
    // condition is passed as an argument and not as part of the format, so a % in it stays plain
    // text.
    psprintf(proof, "SELECT COUNT(*) FROM %s WHERE %s", tableName, out);
    // If the source rejects the statement, its message takes the place of the condition in out.
    if (!db.ExecuteSQL(proof)) return fail(3, db.GetErrorMessage(), DbxConditionPart::None);
    return 0;
}
