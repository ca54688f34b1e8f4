/*
 * Runs the extract's database layer against real ODBC data sources, once for each backend. A test
 * first skips itself unless the backend is ready, then connects through m_backend, which works on
 * the shared m_db and m_ds, and usually creates the sample tables before it queries. Column
 * descriptions from GetColumns are picked by name into the order of a SELECT, because GetRows
 * pairs them with the result by position. Fetched rows land in an array or a spool, and are then
 * checked cell by cell through DbxFormat or as the exact bytes of a file from CreateDataFile.
 */
#include "DbxRowSpool.h"
#include "OdbcBackend.h"

#include <chrono>
#include <cstring>

using zorptest::ReadFile;

namespace {

// Index of the column named name, or -1.
int ColumnIndex(const ArrayColumns& columns, const char* name) {
    // The match is exact, case included, and the first hit wins.
    for (size_t i = 0; i < columns.GetCount(); ++i)
        if (columns[i].m_name == name) return int(i);
    return -1;
}

// Gives a copy of the first table with that name. An empty owner matches whatever owner the table
// has, so a name found in two schemas, such as items on PostgreSQL, needs the owner to pick the
// right one.
Table FindTable(const ArrayTables& tables, const wxString& name, const wxString& owner = wxString()) {
    for (size_t i = 0; i < tables.GetCount(); ++i)
        if (tables[i].m_name == name && (owner.empty() || tables[i].m_owner == owner)) return tables[i];
    // The ASSERT macros return without a value and so can't be used in a function that returns a
    // Table. This records the failure and lets the caller go on with a default Table.
    ADD_FAILURE() << "no table " << name;
    return Table();
}

}  // namespace

TEST_P(DbxOdbcTest, DataSourcesOfEveryKindAndConnectAfterListing) {
    DBX_SKIP_UNLESS_READY();
    m_backend->Odbc().AddUserDsn("zorp_user", m_backend->Keys("User copy"));
    // The blanks around the equals signs and after scott are deliberate: the user must come back
    // as "scott". The driver name must lose its last word, "PostgreSQL Unicode Driver" giving the
    // DBMS name "PostgreSQL Unicode".
    m_backend->Odbc().AddFileDsn("filed.dsn", "[ODBC]\r\nDRIVER = PostgreSQL Unicode Driver\r\nUID = scott \r\n"
                                              "Description=From a file\r\n");
    // Differs from the good file by a blank after the section header and by bare line feeds. It
    // must be left out of the list without making the listing fail, hence three sources below and
    // not four.
    m_backend->Odbc().AddFileDsn("broken.dsn", "[ODBC] \nDRIVER=x\n");
    ArrayDataSources sources;
    ASSERT_TRUE(m_db->GetDataSources(sources)) << m_db->GetErrorDetails();
    ASSERT_EQ(sources.GetCount(), 3u);
    // The order is part of the check: system sources first, then user sources, then file sources.
    EXPECT_EQ(sources[0].m_name, "zorp_sys");
    EXPECT_EQ(sources[0].m_type, DSN_SYSTEM);
    EXPECT_EQ(sources[0].m_description, "Test database");
    EXPECT_EQ(sources[1].m_name, "zorp_user");
    EXPECT_EQ(sources[1].m_type, DSN_USER);
    EXPECT_EQ(sources[1].m_description, "User copy");
    // A file source is named after its file without the extension, while m_path keeps the full
    // path.
    EXPECT_EQ(sources[2].m_name, "filed");
    EXPECT_EQ(sources[2].m_type, DSN_FILE);
    EXPECT_EQ(sources[2].m_user, "scott");
    EXPECT_EQ(sources[2].m_dbmsName, "PostgreSQL Unicode");
    EXPECT_EQ(sources[2].m_path, m_backend->Odbc().FileDsnFolder() + "/filed.dsn");
    EXPECT_EQ(m_db->DataSourceTypeString(sources[1].m_type), "User");

    // Listing leaves the installer able to find system data sources again.
    ASSERT_TRUE(m_backend->Connect(*m_db, m_ds));
    EXPECT_EQ(m_db->GetDataSourceName(), "zorp_sys");
    // Connect fills in m_dbms on the data source passed to it. SQLite has no value of its own here
    // and counts as DBMS_OTHER.
    EXPECT_EQ(m_ds.m_dbms, GetParam() == Backend::PostgreSQL ? DBMS_POSTGRESQL : DBMS_OTHER);
    // Connects the same m_db a second time, now to a user source described by hand and not taken
    // from the list.
    DataSource user("zorp_user", DSN_USER, "", "");
    EXPECT_TRUE(m_db->Connect(user, m_backend->User(), m_backend->Password())) << m_db->GetErrorDetails();
}

TEST_P(DbxOdbcTest, TablesColumnsAndNames) {
    DBX_SKIP_UNLESS_READY();
    ASSERT_TRUE(m_backend->Connect(*m_db, m_ds));
    ASSERT_TRUE(m_backend->CreateTables(*m_db));
    ArrayTables tables;
    ASSERT_TRUE(m_db->GetTables(m_ds, tables)) << m_db->GetErrorDetails();
    // Joining the names in the order returned lets one comparison catch a missing table, an extra
    // one and a wrong order.
    wxString names;
    for (size_t i = 0; i < tables.GetCount(); ++i) names += tables[i].m_name + "|";
    // PostgreSQL lists items twice, since a second schema named other has one too. The order
    // ignores case: compared byte by byte, "Order Details" would come before "empty_table".
    if (GetParam() == Backend::PostgreSQL)
        EXPECT_EQ(names, "empty_table|items|items|items_view|Order Details|");
    else
        EXPECT_EQ(names, "empty_table|items|items_view|Order Details|");
    EXPECT_EQ(FindTable(tables, "items_view").m_type.Upper(), "VIEW");

    Table order = FindTable(tables, "Order Details");
    ArrayColumns columns;
    ASSERT_TRUE(m_db->GetColumns(m_ds, order, columns)) << m_db->GetErrorDetails();
    ASSERT_EQ(columns.GetCount(), 3u);
    // The column names are chosen to be awkward: A and b differ in case, and a"b holds a quote
    // character.
    EXPECT_EQ(columns[0].m_name, "A");
    EXPECT_EQ(columns[1].m_name, "a\"b");
    EXPECT_EQ(columns[2].m_name, "b");
    EXPECT_EQ(columns[2].m_sqlType, SQL_INTEGER);
    EXPECT_EQ(columns[1].m_digitsAfterDecimal, -1);
    // A quote inside a name is doubled and the whole is put in quotes, so a"b becomes "a""b" on
    // both backends.
    EXPECT_EQ(m_db->QuotedColumnName(m_ds, order, columns[1]), "\"a\"\"b\"");
    // On PostgreSQL the table gets its schema and even the plain name b is quoted. The other
    // backend gives no schema and quotes just the names that need it, so "Order Details" is quoted
    // for its blank and b stays bare.
    if (GetParam() == Backend::PostgreSQL) {
        EXPECT_EQ(m_db->QualifiedTableName(m_ds, order), "\"public\".\"Order Details\"");
        EXPECT_EQ(m_db->QuotedColumnName(m_ds, order, columns[2]), "\"b\"");
        // The items table in this schema has one row and the default one has three, so a count of
        // 1 proves that the owner went into the statement.
        Table other = FindTable(tables, "items", "other");
        long count = 0;
        ASSERT_TRUE(m_db->GetRowCount(m_ds, other, &count, "")) << m_db->GetErrorDetails();
        EXPECT_EQ(count, 1);
    } else {
        EXPECT_EQ(m_db->QualifiedTableName(m_ds, order), "\"Order Details\"");
        EXPECT_EQ(m_db->QuotedColumnName(m_ds, order, columns[2]), "b");
    }
    // The quoted names work in a statement.
    ArrayArrayValues rows;
    bool all = false;
    // On PostgreSQL this selects "a""b" from "public"."Order Details" where "a""b" equals the
    // literal for q, so column, table and text quoting are all put to the database at once.
    const wxString sql = "SELECT " + m_db->QuotedColumnName(m_ds, order, columns[1]) + " FROM " +
                         m_db->QualifiedTableName(m_ds, order) + " WHERE " +
                         m_db->QuotedColumnName(m_ds, order, columns[1]) + " = " + m_db->QuoteSQLString(m_ds, "q");
    // The list describes the columns of the result, not of the table, so it holds just the one
    // selected.
    ArrayColumns one;
    one.Add(columns[1]);
    ASSERT_TRUE(m_db->GetRows(sql, one, -1, rows, &all)) << m_db->GetErrorDetails();
    ASSERT_EQ(rows.GetCount(), 1u);
    EXPECT_STREQ(rows[0][0].Text(), "q");
}

TEST_P(DbxOdbcTest, RowsLimitsNullsAndFormatting) {
    DBX_SKIP_UNLESS_READY();
    ASSERT_TRUE(m_backend->Connect(*m_db, m_ds));
    ASSERT_TRUE(m_backend->CreateTables(*m_db));
    Table items("", "items", "", "TABLE", "");
    ArrayColumns columns;
    ASSERT_TRUE(m_db->GetColumns(m_ds, items, columns)) << m_db->GetErrorDetails();
    // Columns in the statement's order.
    const char* order[] = {"id", "txt", "dbl", "ts", "dt", "bin", "nul", "big"};
    ArrayColumns result;
    for (const char* n : order) {
        // The index is checked before the cast below, because -1 turned into size_t would be a
        // huge index.
        const int i = ColumnIndex(columns, n);
        ASSERT_GE(i, 0) << n;
        result.Add(columns[size_t(i)]);
    }
    // Dates and timestamps must be fetched as structures and not as text, since the formatting
    // checks below rely on their fields.
    EXPECT_EQ(result[3].CType(), SQL_C_TIMESTAMP) << result[3].m_sqlType;
    EXPECT_EQ(result[4].CType(), SQL_C_DATE) << result[4].m_sqlType;
    // The column counts as an integer although its value 12345678901 does not fit in 32 bits.
    EXPECT_TRUE(result[7].IsInteger());
    const wxString sql = "SELECT id, txt, dbl, ts, dt, bin, nul, big FROM items ORDER BY id";

    // Each entry gives a limit, the rows kept and whether the result was read to its end. The
    // table has three rows: limit 2 keeps two and reports more, limit 3 keeps three and must still
    // notice that nothing follows, limit 0 keeps none and reports more, and -1 means no limit.
    struct Limit {
        int max;
        size_t kept;
        bool all;
    } limits[] = {{0, 0, false}, {2, 2, false}, {3, 3, true}, {-1, 3, true}};
    for (const Limit& l : limits) {
        ArrayArrayValues rows;
        // Starts as the opposite of the expected answer, so a call that leaves the flag untouched
        // fails the check.
        bool all = !l.all;
        ASSERT_TRUE(m_db->GetRows(sql, result, l.max, rows, &all)) << m_db->GetErrorDetails();
        EXPECT_EQ(rows.GetCount(), l.kept) << l.max;
        EXPECT_EQ(all, l.all) << l.max;
    }
    ArrayArrayValues rows;
    bool all = false;
    ASSERT_TRUE(m_db->GetRows(sql, result, -1, rows, &all));
    ASSERT_EQ(rows.GetCount(), 3u);
    // The last argument is the text shown for a null cell.
    DbxFormat format(nullptr, false, "<null>");
    // Pairs a value with the description of its column, because the format depends on both.
    auto cell = [&](size_t r, size_t c) { return format.Format(rows[r][c], result[c]); };
    EXPECT_EQ(cell(0, 1), wxString::FromUTF8("Zoë"));
    // Numbers of this column are shown with two decimals, so the second row's value appears as
    // -0.50 further down.
    EXPECT_EQ(cell(0, 2), "1234.50");
    // A timestamp is shown with hours and minutes here, but the second row's timestamp comes out
    // as the bare date 01/01/2000.
    EXPECT_EQ(cell(0, 3), "02/10/2009 09:30");
    EXPECT_EQ(cell(0, 4), "02/10/2009");
    EXPECT_NE(cell(0, 5).Lower().Find("00ff"), wxNOT_FOUND) << cell(0, 5);  // the driver's hex text
    EXPECT_EQ(cell(0, 6), "<null>");
    // Null and empty text must stay apart. The first row's cell is null and shows as <null>; the
    // second row's cell is not null and shows as nothing.
    EXPECT_TRUE(rows[0][6].m_isNull);
    EXPECT_EQ(cell(0, 7), "12345678901");
    EXPECT_EQ(cell(1, 1), wxString::FromUTF8("日本語"));
    EXPECT_EQ(cell(1, 2), "-0.50");
    EXPECT_EQ(cell(1, 3), "01/01/2000");
    EXPECT_FALSE(rows[1][6].m_isNull);
    EXPECT_EQ(cell(1, 6), "");
    // The length is checked on the raw value and again after formatting, so a cut at either stage
    // shows up.
    EXPECT_EQ(rows[2][1].TextLength(), 2500u);
    EXPECT_EQ(cell(2, 1), wxString('x', 2500));

    long count = 0;
    ASSERT_TRUE(m_db->GetRowCount(m_ds, items, &count, "")) << m_db->GetErrorDetails();
    EXPECT_EQ(count, 3);
    // The last argument is the condition that narrows the count; ids above 1 leave two of the
    // three rows.
    ASSERT_TRUE(m_db->GetRowCount(m_ds, items, &count, " WHERE id > 1"));
    EXPECT_EQ(count, 2);
    Table empty("", "empty_table", "", "TABLE", "");
    // Zero rows is a successful answer, so the call returns true and must overwrite the 2 left in
    // count.
    ASSERT_TRUE(m_db->GetRowCount(m_ds, empty, &count, ""));
    EXPECT_EQ(count, 0);
}

TEST_P(DbxOdbcTest, DataFileFromFetchedRows) {
    DBX_SKIP_UNLESS_READY();
    ASSERT_TRUE(m_backend->Connect(*m_db, m_ds));
    ASSERT_TRUE(m_backend->CreateTables(*m_db));
    ArrayColumns all;
    Table items("", "items", "", "TABLE", "");
    ASSERT_TRUE(m_db->GetColumns(m_ds, items, all));
    ArrayColumns columns;
    // The names must stand in the order of the SELECT below, since column i of the result is read
    // and formatted by entry i.
    for (const char* n : {"id", "txt", "dt", "nul"}) columns.Add(all[size_t(ColumnIndex(all, n))]);
    ArrayArrayValues rows;
    bool done = false;
    ASSERT_TRUE(m_db->GetRows("SELECT id, txt, dt, nul FROM items WHERE id = 2 ORDER BY id", columns, -1, rows, &done));
    zorptest::TempDir dir;
    // Has to be in force when the file is written: the three Japanese characters then take two
    // bytes each in code page 932, which is what the expected bytes show.
    zorptest::EnvOverride cp("ZORP_CODEPAGE", "932");
    DbxFormat format(nullptr, false, "");
    ASSERT_TRUE(m_db->CreateDataFile("P", "F", wxString::FromUTF8(dir.Path().c_str()), "d.dbm", "", "m", columns,
                                     true, rows, &format, 0, "DUPLEX_off", "|", "|", false, true))
        << m_db->GetErrorDetails();
    // The buffer size is that of the longest record in output bytes: 1 for the id, 6 for the text,
    // 10 for the date, 3 separators and 2 for the line end make 22. Counting characters instead of
    // code page bytes would give 19.
    EXPECT_EQ(ReadFile(dir.Join("d.dbm")),
              "%!\r\nQMF\r\n[(P) (F)] SETPROJECT\r\n22 SETBUFSIZE\r\n(|) SETDBSEP\r\n(m) STARTDBM\r\n"
              "id|txt|dt|nul\r\n2|\x93\xfa\x96\x7b\x8c\xea|12/31/1999|\r\n%%EOF\r\n");
}

TEST_P(DbxOdbcTest, RefusedStatementAndLostConnection) {
    DBX_SKIP_UNLESS_READY();
    ASSERT_TRUE(m_backend->Connect(*m_db, m_ds));
    // A refused statement must return false, name the missing table in the message, and give both
    // the statement and an SQLSTATE line in the details.
    EXPECT_FALSE(m_db->ExecuteSQL("SELECT * FROM no_such_table"));
    // Kept as a copy, because the second refusal adds to the details and the check below needs the
    // text as it was before.
    const wxString first = m_db->GetErrorDetails();
    EXPECT_NE(m_db->GetErrorMessage().Find("no_such_table"), wxNOT_FOUND) << m_db->GetErrorMessage();
    EXPECT_NE(first.Find("SELECT * FROM no_such_table"), wxNOT_FOUND);
    EXPECT_NE(first.Find("  SQLSTATE:      "), wxNOT_FOUND);
    EXPECT_FALSE(m_db->ExecuteSQL("SELECT * FROM other_missing"));
    EXPECT_TRUE(m_db->GetErrorDetails().StartsWith(first));  // extended, not replaced
}

// GetParam gives the backend inside a test. GoogleTest expands the list when the program starts,
// so the tests defined below this line run for both backends too.
INSTANTIATE_TEST_SUITE_P(Backends, DbxOdbcTest, testing::Values(Backend::SQLite, Backend::PostgreSQL), BackendName);

// Rows kept in a spool give the same data file as rows kept in memory.
TEST_P(DbxOdbcTest, SpoolAndArrayGiveTheSameFile) {
    DBX_SKIP_UNLESS_READY();
    ASSERT_TRUE(m_backend->Connect(*m_db, m_ds));
    ASSERT_TRUE(m_backend->CreateTables(*m_db));
    ArrayColumns all;
    Table items("", "items", "", "TABLE", "");
    ASSERT_TRUE(m_db->GetColumns(m_ds, items, all));
    ArrayColumns columns;
    for (const char* n : {"id", "txt", "dbl", "ts", "nul", "big"}) columns.Add(all[size_t(ColumnIndex(all, n))]);
    // The statement runs twice, once for each kind of storage, so the fixed order is needed for
    // the two files to be comparable.
    const wxString sql = "SELECT id, txt, dbl, ts, nul, big FROM items ORDER BY id";
    DbxFormat format(nullptr, false, "");
    zorptest::TempDir dir;
    const wxString folder = wxString::FromUTF8(dir.Path().c_str());

    ArrayArrayValues rows;
    bool done = false;
    ASSERT_TRUE(m_db->GetRows(sql, columns, -1, rows, &done));
    ASSERT_TRUE(m_db->CreateDataFile("P", "F", folder, "array.dbm", "", "m", columns, true, rows, &format, 0,
                                     "DUPLEX_on", ";", ";", true, false));
    DbxRowSpool spool;
    // Cleared because the first fetch left it true, which would hide a spool fetch that never sets
    // it.
    done = false;
    ASSERT_TRUE(m_db->GetRows(sql, columns, -1, spool, &done)) << m_db->GetErrorDetails();
    EXPECT_TRUE(done);
    EXPECT_EQ(spool.GetCount(), 3u);
    ASSERT_TRUE(m_db->CreateDataFile("P", "F", folder, "spool.dbm", "", "m", columns, true, spool, &format, 0,
                                     "DUPLEX_on", ";", ";", true, false))
        << m_db->GetErrorDetails();
    // Equality alone would also hold for two files that are wrong in the same way, so the checks
    // below look for known content.
    const std::string bytes = ReadFile(dir.Join("array.dbm"));
    EXPECT_EQ(bytes, ReadFile(dir.Join("spool.dbm")));
    // The size comes from the row with 2500 characters of text: with 12 quotes, 5 separators and
    // the line end that is 2519 bytes, and the other five cells add 7.
    EXPECT_NE(bytes.find("\r\n2526 SETBUFSIZE\r\n"), std::string::npos) << bytes.substr(0, 200);
    // No code page is set in this test, and the Japanese text is expected as UTF-8, nine bytes for
    // three characters.
    EXPECT_NE(bytes.find(std::string("\"2\";\"") + "\xe6\x97\xa5\xe6\x9c\xac\xe8\xaa\x9e" + "\";\"-0.50\";\"01/01/2000\";\"\";\"-1\"\r\n"),
              std::string::npos);
    // A limit on the spool form too.
    ASSERT_TRUE(m_db->GetRows(sql, columns, 2, spool, &done));
    EXPECT_FALSE(done);
    EXPECT_EQ(spool.GetCount(), 2u);
}

// A 10 MB text cell comes back whole; an empty result with limit 0 is all read.
TEST_P(DbxOdbcTest, LargeCellsAndEmptyResults) {
    DBX_SKIP_UNLESS_READY();
    ASSERT_TRUE(m_backend->Connect(*m_db, m_ds));
    ArrayColumns columns;
    // Described by hand, since a computed expression belongs to no table that GetColumns could
    // read.
    Column text;
    text.m_sqlType = SQL_LONGVARCHAR;
    columns.Add(text);
    // Both statements give ten million zeros: hex writes two digits for each of the 5,000,000 zero
    // bytes.
    const wxString sql = GetParam() == Backend::SQLite ? "SELECT hex(zeroblob(5000000))"
                                                       : "SELECT repeat('0', 10000000)";
    ArrayArrayValues rows;
    bool all = false;
    ASSERT_TRUE(m_db->GetRows(sql, columns, -1, rows, &all)) << m_db->GetErrorDetails();
    ASSERT_EQ(rows.GetCount(), 1u);
    EXPECT_EQ(rows[0][0].TextLength(), 10000000u);
    EXPECT_EQ(std::string(rows[0][0].Text()).find_first_not_of('0'), std::string::npos);
    // Text() is a plain C string, so the check above stops at the first NUL. This one proves that
    // none comes before the full length and that the text is terminated right there.
    EXPECT_EQ(std::strlen(rows[0][0].Text()), 10000000u);

    // CreateTables is not called in this test, so the name is still free.
    ASSERT_TRUE(OdbcBackend::Run(*m_db, "CREATE TABLE empty_table (x INTEGER)"));
    Column x;
    x.m_sqlType = SQL_INTEGER;
    ArrayColumns one;
    one.Add(x);
    all = false;
    // With limit 0 on a table that has rows the flag is false; here nothing is left unread, so it
    // must be true. The array still holds the large row, and must be emptied by the call.
    ASSERT_TRUE(m_db->GetRows("SELECT x FROM empty_table", one, 0, rows, &all));
    EXPECT_TRUE(all);
    EXPECT_TRUE(rows.IsEmpty());
}

// Rows fetched a block at a time carry the values of the row-by-row read
// (FetchRow), type for type, and the data file made from them is the same. A
// text longer than its column's declared size (SQLite keeps it whole) outgrows
// its bound buffer: the rows are read again one by one.
TEST_P(DbxOdbcTest, BlockFetchGivesTheRowByRowValues) {
    DBX_SKIP_UNLESS_READY();
    ASSERT_TRUE(m_backend->Connect(*m_db, m_ds));
    ASSERT_TRUE(m_backend->CreateTables(*m_db));
    const bool pg = GetParam() == Backend::PostgreSQL;
    // The backends differ in the type and the literals for a truth value; the rest of the table is
    // the same for both.
    ASSERT_TRUE(OdbcBackend::Run(*m_db, wxString("CREATE TABLE kinds (b ") + (pg ? "BOOLEAN" : "BIT") +
                                            ", s SMALLINT, r REAL, tm TIME, num NUMERIC(10,2), short VARCHAR(5))"));
    const wxString yes = pg ? "TRUE" : "1", no = pg ? "FALSE" : "0";
    ASSERT_TRUE(OdbcBackend::Run(*m_db, "INSERT INTO kinds VALUES (" + yes + ", 7, 1.5, '09:30:15', 12345.67, 'abc')"));
    // Two characters fit VARCHAR(5) but take six bytes in UTF-8, so a buffer sized by characters
    // alone would be too small.
    ASSERT_TRUE(OdbcBackend::Run(*m_db, "INSERT INTO kinds VALUES (" + no +
                                            ", -3, -0.25, '23:59:59', -0.5, '" + wxString::FromUTF8("日本") + "')"));
    // A null in every column checks that each bound type reports null on its own.
    ASSERT_TRUE(OdbcBackend::Run(*m_db, "INSERT INTO kinds VALUES (NULL, NULL, NULL, NULL, NULL, NULL)"));
    ArrayColumns items, kinds;
    Table itemsTable("", "items", "", "TABLE", ""), kindsTable("", "kinds", "", "TABLE", "");
    ASSERT_TRUE(m_db->GetColumns(m_ds, itemsTable, items));
    ASSERT_TRUE(m_db->GetColumns(m_ds, kindsTable, kinds));
    ArrayColumns columns;
    for (const char* n : {"id", "txt", "dbl", "ts", "dt", "bin", "nul", "big"})
        columns.Add(items[size_t(ColumnIndex(items, n))]);
    for (const char* n : {"b", "s", "r", "tm", "num", "short"}) columns.Add(kinds[size_t(ColumnIndex(kinds, n))]);
    // One result column more than the list: read as text.
    const wxString sql = "SELECT id, txt, dbl, ts, dt, bin, nul, big, b, s, r, tm, num, short, txt FROM items, kinds "
                         "ORDER BY id, s";
    // The join has no condition, so three items times three kinds give nine rows. The values of s
    // differ, which makes the order by id and s unique and lets the two reads be compared row by
    // row.
    const size_t rowCount = 9;

    // The ASSERT macros leave just this lambda and not the test; the failure is still recorded.
    auto compare = [&](const ArrayArrayValues& block, const ArrayArrayValues& single, const char* what) {
        ASSERT_EQ(block.GetCount(), single.GetCount()) << what;
        for (size_t r = 0; r < single.GetCount(); ++r) {
            ASSERT_EQ(block[r].GetCount(), single[r].GetCount()) << what << " row " << r;
            for (size_t c = 0; c < single[r].GetCount(); ++c) {
                const Value& a = block[r][c];
                const Value& b = single[r][c];
                SCOPED_TRACE(testing::Message() << what << " row " << r << " column " << c);
                EXPECT_EQ(a.m_cType, b.m_cType);
                EXPECT_EQ(a.m_isNull, b.m_isNull);
                // Nulls have already been compared, and the data behind a null cell carries no
                // meaning.
                if (a.m_isNull || b.m_isNull) continue;
                // A positive size means a fixed-size value kept in m_data, compared byte for byte.
                // Otherwise the value is text, compared with its length so that an embedded NUL
                // can't hide a difference.
                if (b.CTypeToSize() > 0) {
                    EXPECT_EQ(std::memcmp(&a.m_data, &b.m_data, size_t(b.CTypeToSize())), 0);
                } else {
                    EXPECT_EQ(std::string(a.Text(), a.TextLength()), std::string(b.Text(), b.TextLength()));
                }
            }
        }
    };
    // Builds the reference result: runs the statement itself, then takes one row at a time until
    // FETCH_END.
    auto rowByRow = [&](ArrayArrayValues& rows) {
        rows.Clear();
        ASSERT_TRUE(m_db->ExecuteSQL(sql)) << m_db->GetErrorDetails();
        for (;;) {
            // The pointer owns the row until the array takes it over through release, so a failed
            // assertion in between doesn't leak it.
            std::unique_ptr<ArrayValues> row(new ArrayValues);
            const int result = m_db->FetchRow(columns, *row);
            ASSERT_NE(result, FETCH_ERROR) << m_db->GetErrorDetails();
            if (result == FETCH_END) break;
            rows.Add(row.release());
        }
    };
    // Writes one file from the rows read singly and one from a spool filled by GetRows, and
    // expects equal bytes. The spool fetch has no limit, so single must hold the complete result.
    auto dataFiles = [&](ArrayArrayValues& single, const char* what) {
        zorptest::TempDir dir;
        const wxString folder = wxString::FromUTF8(dir.Path().c_str());
        DbxFormat format(nullptr, false, "<null>");
        ASSERT_TRUE(m_db->CreateDataFile("P", "F", folder, "single.dbm", "", "m", columns, true, single, &format, 0,
                                         "DUPLEX_off", ";", ";", true, false))
            << m_db->GetErrorDetails();
        DbxRowSpool spool;
        bool done = false;
        ASSERT_TRUE(m_db->GetRows(sql, columns, -1, spool, &done)) << m_db->GetErrorDetails();
        EXPECT_TRUE(done);
        ASSERT_TRUE(m_db->CreateDataFile("P", "F", folder, "block.dbm", "", "m", columns, true, spool, &format, 0,
                                         "DUPLEX_off", ";", ";", true, false))
            << m_db->GetErrorDetails();
        const std::string bytes = ReadFile(dir.Join("single.dbm"));
        EXPECT_EQ(ReadFile(dir.Join("block.dbm")), bytes) << what;
        // Guards against two files that match but lack the data, and shows that the NUMERIC value
        // kept its decimals.
        EXPECT_NE(bytes.find("\"12345.67\""), std::string::npos) << bytes.substr(0, 400);
    };

    ArrayArrayValues block, single;
    bool done = false;
    ASSERT_TRUE(m_db->GetRows(sql, columns, -1, block, &done)) << m_db->GetErrorDetails();
    EXPECT_TRUE(done);
    rowByRow(single);
    // Without this count, two reads that both stopped early would still compare as equal.
    ASSERT_EQ(single.GetCount(), rowCount);
    compare(block, single, "bound");
    dataFiles(single, "bound");

    // PostgreSQL refuses text longer than the declared size, so this case can arise on SQLite
    // alone.
    if (!pg) {
        // A text beyond its declared five characters, once for each item.
        ASSERT_TRUE(OdbcBackend::Run(*m_db, "UPDATE kinds SET short = '" + wxString('q', 300) + "' WHERE s IS NULL"));
        ASSERT_TRUE(m_db->GetRows(sql, columns, -1, block, &done)) << m_db->GetErrorDetails();
        rowByRow(single);
        compare(block, single, "outgrown");
        size_t whole = 0;
        // Column 13, counted from 0, is short. The long text sits in one row of kinds, which the
        // join repeats for each of the three items.
        for (size_t r = 0; r < block.GetCount(); ++r) whole += block[r][13].TextLength() == 300;
        EXPECT_EQ(whole, 3u);
        // With a limit too.
        ASSERT_TRUE(m_db->GetRows(sql, columns, 2, block, &done));
        EXPECT_FALSE(done);
        EXPECT_EQ(block.GetCount(), 2u);
        rowByRow(single);
        dataFiles(single, "outgrown");
    }
}
