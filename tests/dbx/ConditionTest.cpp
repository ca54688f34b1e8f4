/*
 * Runs conditions from DbxBuildCondition against live SQLite and PostgreSQL databases and checks
 * both the text produced and the number of rows it selects. Prepare connects, fills the crit table
 * and reads its columns; it has to succeed before Where, which looks its column up in what Prepare
 * read. Where turns a column name, an operator index and a value into a condition, and Count hands
 * that text back to the same extract object as a WHERE clause. The last test makes the same round
 * trip with tables other than crit, whose names need quoting or an owner.
 */
#include "DbxCondition.h"
#include "OdbcBackend.h"

namespace {

// Conditions on a table of names, codes, numbers, dates and times, written
// and proven through the connected extract object, then used to count rows.
class DbxConditionTest : public DbxOdbcTest {
protected:
    DbxConditionTest()
        : m_dmy({{LOCALE_IDATE, "1"}, {LOCALE_SDATE, "/"}}),
          m_settings(DbxRegionalSettings::Read()), m_help(m_settings, nullptr) {}

    // Connects, creates the tables and reads the columns of crit.
    bool Prepare() {
        if (!m_backend->Connect(*m_db, m_ds) || !m_backend->CreateTables(*m_db)) return false;
        // The rows are picked so that near misses show: an unescaped % in '50%' would match '500
        // off' as well as '50% off'. The NULLs drop out of comparisons, so num > -1 counts 4 of
        // the 5 rows.
        const wxString statements[] = {
            "CREATE TABLE crit (name VARCHAR(40), code CHAR(10), num INTEGER, r REAL, d DATE, t TIME, ts TIMESTAMP)",
            "INSERT INTO crit VALUES ('O''Neil', 'ab', 1, 1.5, '2001-01-15', '10:30:00', '2001-01-15 10:00:00')",
            "INSERT INTO crit VALUES ('Smith', 'x', 2, 2.5, '2001-01-16', '23:00:00', '2001-01-15 23:59:59')",
            "INSERT INTO crit VALUES ('50% off', NULL, NULL, NULL, NULL, NULL, NULL)",
            "INSERT INTO crit VALUES ('500 off', 'q', 3, NULL, NULL, NULL, NULL)",
            "INSERT INTO crit VALUES ('a!\"#$%&b', 'q', 4, NULL, NULL, NULL, '2001-01-16 00:00:00')",
        };
        for (const wxString& s : statements)
            if (!OdbcBackend::Run(*m_db, s)) return false;
        m_table = Table("", "crit", "", "TABLE", "");
        return m_db->GetColumns(m_ds, m_table, m_columns);
    }

    // The pointer leads into m_columns and holds until that array is filled again. A missing name
    // is reported here and gives null, which the condition builder then answers as a column not
    // selected.
    const Column* Find(const char* name) {
        for (size_t i = 0; i < m_columns.GetCount(); ++i)
            if (m_columns[i].m_name == name) return &m_columns[i];
        ADD_FAILURE() << "no column " << name;
        return nullptr;
    }

    int Where(const char* column, int op, const wxString& value, wxString& out, bool negate = false) {
        DbxConditionInput in;
        in.m_not = negate;
        in.m_column = Find(column);
        in.m_operator = op;
        in.m_value = value;
        return DbxBuildCondition(*m_db, m_ds, m_table, m_settings, m_help, in, 65001, out);
    }

    // Rows the condition selects, through the wizard's count.
    long Count(const wxString& condition) {
        // No case expects -1, so a call that leaves the variable untouched cannot pass for a count
        // of 0.
        long count = -1;
        EXPECT_TRUE(m_db->GetRowCount(m_ds, m_table, &count, "WHERE " + condition)) << m_db->GetErrorDetails();
        return count;
    }

    // Asks the extract object for the quoting, so the expected texts need no spelling per backend.
    wxString Q(const char* column) {
        Column c;
        c.m_name = column;
        return m_db->QuotedColumnName(m_ds, m_table, c);
    }

    // Members are built in declaration order: the fake locale has to be in place before m_settings
    // reads the region, and m_help takes its texts from m_settings.
    FakeLocale m_dmy;
    DbxRegionalSettings m_settings;
    DbxCriterionHelp m_help;
    Table m_table;
    ArrayColumns m_columns;
};

}  // namespace

TEST_P(DbxConditionTest, ConditionsAreWrittenProvenAndCounted) {
    DBX_SKIP_UNLESS_READY();
    ASSERT_TRUE(Prepare());
    const bool pg = GetParam() == Backend::PostgreSQL;
    // SQLite's driver has no LIKE escape clause (it would pass {escape} on
    // untranslated); PostgreSQL has no LIKE on integers: the database answers.
    const char* noEscape = pg ? nullptr : "The value can't contain characters % or _";
    const char* noIntegerLike = pg ? "ERROR: operator does not exist" : nullptr;
    // Operators are indices: 0 to 4 compare, 5 to 7 become LIKE, and 8 is IS NULL, which ignores
    // the value. For a timestamp column a date alone gets its time from the operator: <= and > use
    // 23:59:59, = uses 00:00:00. So <= 15/1/2001 includes the row at 23:59:59 and counts 2, while
    // > leaves the one at midnight on the 16th. 29/2/2001 passes the date parser and the database
    // decides: PostgreSQL refuses it, SQLite finds no row.
    struct Case {
        const char* column;
        int op;
        const char* value;
        bool negate;
        const char* literal;  // what follows the quoted column name
        long count;
        const char* refused = nullptr;  // the start of the message of a refusal
    } cases[] = {
        {"name", 0, "O'Neil", false, " = 'O''Neil'", 1},
        {"name", 5, "Sm", true, " LIKE 'Sm%'", 4},
        {"code", 8, "", false, " IS NULL", 1},
        {"code", 8, "ignored", true, " IS NULL", 4},
        {"name", 6, "50%", false, " LIKE '%50!%%' {escape '!'}", 1, noEscape},
        {"name", 6, "0 o", false, " LIKE '%0 o%'", 1},
        {"name", 6, "!\"#$%&", false, " LIKE '%!\"#$(%&%' {escape '('}", 1, noEscape},
        {"name", 7, "_ff", false, " LIKE '%!_ff' {escape '!'}", 0, noEscape},
        {"name", 0, "50%", false, " = '50%'", 0},
        {"num", 3, "(1)", false, " > -1", 4},
        {"num", 5, "1", false, " LIKE '1%'", 1, noIntegerLike},
        {"r", 4, "2.5", false, " >= 2.5", 1},
        {"d", 0, "15/01/2001", false, " = {d '2001-01-15'}", 1},
        {"d", 3, "Jan 15 2001", false, nullptr, 0, "Unrecognized date format: 'Jan152001'."},
        {"d", 0, "29/2/2001", false, " = {d '2001-02-29'}", 0,
         pg ? "ERROR: date/time field value out of range" : nullptr},
        {"r", 0, "1 OR 1=1", false, nullptr, 0, "The value is not a number.  Examples"},
        {"num", 0, "1; DROP TABLE crit", false, nullptr, 0, "The value is not a number."},
        {"t", 0, "24:00", false, " = {t '24:00:00'}", 0},
        {"t", 1, "11:00 pm", false, " < {t '23:00:00'}", 1},
        {"ts", 2, "15/1/2001", false, " <= {ts '2001-01-15 23:59:59'}", 2},
        {"ts", 0, "16/1/2001", false, " = {ts '2001-01-16 00:00:00'}", 1},
        {"ts", 3, "15/1/2001", false, " > {ts '2001-01-15 23:59:59'}", 1},
        {"code", 0, "x", false, " = 'x'", 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.column) + " " + std::to_string(c.op) + " " + c.value);
        wxString out;
        const int result = Where(c.column, c.op, wxString::FromUTF8(c.value), out, c.negate);
        // A refusal leaves a message in out instead of a condition, so there is nothing to count.
        if (c.refused) {
            EXPECT_EQ(result, 3);
            EXPECT_TRUE(out.StartsWith(wxString::FromUTF8(c.refused))) << out;
            continue;
        }
        ASSERT_EQ(result, 0) << out;
        EXPECT_EQ(out, (c.negate ? "NOT " : "") + Q(c.column) + wxString::FromUTF8(c.literal));
        EXPECT_EQ(Count(out), c.count);
    }
}

TEST_P(DbxConditionTest, ValuesThatLookLikeSqlAreData) {
    DBX_SKIP_UNLESS_READY();
    ASSERT_TRUE(Prepare());
    const char* values[] = {"x'; DROP TABLE crit; --", "\\' OR 1=1 --", "' OR ''='", "x\"; DELETE FROM crit; --"};
    for (const char* value : values) {
        wxString out;
        ASSERT_EQ(Where("name", 0, value, out), 0) << value << ": " << out;
        EXPECT_EQ(Count(out), 0) << out;
        // The negated search has to select all five rows: no name is NULL, so NOT LIKE is true for
        // each row that lacks the value. The equals test alone would also pass with a condition
        // that is false for the wrong reason.
        ASSERT_EQ(Where("name", 6, value, out, true), 0) << value << ": " << out;
        EXPECT_EQ(Count(out), 5) << out;
    }
    long count = 0;
    // An empty clause counts the whole table; 5 shows that no DROP or DELETE inside a value was
    // run.
    ASSERT_TRUE(m_db->GetRowCount(m_ds, m_table, &count, "")) << m_db->GetErrorDetails();
    EXPECT_EQ(count, 5);
}

TEST_P(DbxConditionTest, QuotedNamesAndOtherSchemas) {
    DBX_SKIP_UNLESS_READY();
    ASSERT_TRUE(Prepare());
    ArrayTables tables;
    ASSERT_TRUE(m_db->GetTables(m_ds, tables)) << m_db->GetErrorDetails();
    int tried = 0;
    for (size_t i = 0; i < tables.GetCount(); ++i) {
        Table& table = tables[i];
        const bool order = table.m_name == "Order Details";
        const bool other = table.m_name == "items" && table.m_owner == "other";
        if (!order && !other) continue;
        ArrayColumns columns;
        ASSERT_TRUE(m_db->GetColumns(m_ds, table, columns)) << m_db->GetErrorDetails();
        // The input holds just a pointer to this column, so the array has to live until the
        // condition is built.
        const Column& column = columns[order ? 1 : 0];  // a"b, or x
        DbxConditionInput in;
        in.m_column = &column;
        in.m_operator = 0;
        in.m_value = order ? "q" : "7";
        wxString out;
        ASSERT_EQ(DbxBuildCondition(*m_db, m_ds, table, m_settings, m_help, in, 65001, out), 0) << out;
        // The quote inside the column name is doubled within the quoted name, while 7 is written
        // as a number, without quotes.
        EXPECT_EQ(out, order ? "\"a\"\"b\" = 'q'" : "\"x\" = 7");
        long count = 0;
        ASSERT_TRUE(m_db->GetRowCount(m_ds, table, &count, "WHERE " + out)) << m_db->GetErrorDetails();
        EXPECT_EQ(count, 1);
        ++tried;
    }
    // Keeps the loop from passing without having found its tables: Order Details is expected on
    // both backends, items of the owner other on PostgreSQL alone.
    EXPECT_EQ(tried, GetParam() == Backend::PostgreSQL ? 2 : 1);
}

INSTANTIATE_TEST_SUITE_P(Backends, DbxConditionTest, testing::Values(Backend::SQLite, Backend::PostgreSQL),
                         BackendName);

