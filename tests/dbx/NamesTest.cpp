/*
 * Checks behaviour of the extract object that needs no database: its lifetime under the factory,
 * driver display names, identifier and literal quoting, connect-string escaping, password masking
 * and File DSN parsing. The larger sets of cases are tables of input and expected text, run
 * through a DBExtractImpl on the stack, while the first test goes through the factory. The object
 * carries its error text as state between calls, so the checks on messages depend on which call
 * came last.
 */
#include "DBExtractImpl.h"
#include "TestUtil.h"

#include <gtest/gtest.h>

TEST(DbxExtract, FactoryKeepsOneObjectUntilDeleted) {
    DBExtractFactory factory;
    DBExtract* first = factory.Create();
    // A second, temporary factory returns the same pointer, so the object is held outside the
    // factory instances and lives until a caller deletes it.
    EXPECT_EQ(DBExtractFactory().Create(), first);
    EXPECT_TRUE(first->GetErrorMessage().empty());
    EXPECT_TRUE(first->GetErrorDetails().empty());
    EXPECT_EQ(first->DataSourceTypeString(DSN_FILE), "File");
    EXPECT_EQ(first->DataSourceTypeString(3), "");
    EXPECT_EQ(first->DataSourceTypeString(-1), "");
    EXPECT_STREQ(DBExtractVersion, "7.0");
    // The wizard pages' names reach the same operations.
    EXPECT_EQ(first->GetDataSourceKindName(DSN_USER), "User");
    EXPECT_EQ(first->GetDriverName("MySQL ODBC 3.51 Driver"), "MySQL ODBC 3.51");
    // Both variables point the driver manager at an empty folder, so a DSN called 'nowhere' on the
    // host can't turn the expected failure into a connection.
    zorptest::TempDir empty;
    zorptest::EnvOverride sys("ODBCSYSINI", empty.Path());
    zorptest::EnvOverride user("ODBCINI", empty.Join("odbc.ini"));
    DataSource ds("nowhere", DSN_SYSTEM, "", "");
    EXPECT_FALSE(first->Connect(ds, wxString("u"), wxString("p")));
    EXPECT_EQ(first->GetLastErrorText(), first->GetErrorMessage());
    EXPECT_TRUE(first->GetLastErrorDetails().StartsWith("Error connecting to ODBC Data Source 'nowhere'\n"));
    ArrayColumns columns;
    ArrayArrayValues rows;
    bool all = false;
    EXPECT_FALSE(first->GetRows("SELECT 1", columns, -1L, rows, all));  // not connected
    delete first;
    DBExtract* second = factory.Create();
    // The first object ended with an error from its failed calls, so an empty message shows a
    // fresh one. Comparing pointers would prove nothing, as the allocator may reuse the address.
    EXPECT_TRUE(second->GetErrorMessage().empty());
    delete second;
}

TEST(DbxExtract, DriverDisplayNames) {
    DBExtractImpl db;
    struct Case {
        const char* driver;
        const char* shown;
    } cases[] = {{"Microsoft Access Driver (*.mdb)", "Access"}, {"SQL Server", "SQL Server"},
                 {"Microsoft ODBC for Oracle", "ODBC for Oracle"}, {"MySQL ODBC 3.51 Driver", "MySQL ODBC 3.51"},
                 {"PostgreSQL Unicode Driver", "PostgreSQL Unicode"}, {" SQLite3 ODBC Driver ", "SQLite3"},
                 {"microsoft x driver", "microsoft x"}};
    // Blanks are trimmed and the ending goes in any case, but the leading "Microsoft " only in
    // that exact spelling: "microsoft x driver" becomes "microsoft x". " SQLite3 ODBC Driver "
    // loses "ODBC Driver" whole, while "MySQL ODBC 3.51 Driver" keeps ODBC because the version
    // stands between.
    for (const Case& c : cases) EXPECT_EQ(db.DriverDisplayName(c.driver), c.shown) << c.driver;
}

TEST(DbxExtract, QuotedNamesAndLiterals) {
    DBExtractImpl db;
    struct Case {
        int dbms;
        const char* quoteChar;
        const char* owner;
        const char* name;
        const char* qualified;
    } cases[] = {
        {DBMS_ACCESS, "", "dbo", "Order Details", "dbo.\"Order Details\""},
        {DBMS_MYSQL, "", "dbo", "Order Details", "dbo.`Order Details`"},
        {DBMS_MYSQL, "", "", "a`b", "`a``b`"},
        {DBMS_POSTGRESQL, "", "dbo", "orders", "\"dbo\".\"orders\""},
        {DBMS_POSTGRESQL, "", "", "a\"b", "\"a\"\"b\""},
        {DBMS_SQLSERVER, "", "", "Zo\xc3\xab", "\"Zo\xc3\xab\""},
        {DBMS_SQLSERVER, "", "", "_x$1", "_x$1"},
        {DBMS_SQLSERVER, "", "", "1x", "\"1x\""},
        {DBMS_OTHER, "[", "", "a b", "[a b["},
        {DBMS_OTHER, "\"", "", "plain", "plain"},
        {DBMS_OTHER, " ", "", "a b", ""},
    };
    // Owner and name are quoted separately, and the catalog "cat" never shows up. PostgreSQL
    // quotes even plain names; the others leave _x$1 bare but quote 1x for its leading digit. A
    // quote character inside a name is doubled, so a`b becomes `a``b`. DBMS_OTHER takes the data
    // source's own character for both ends, and a blank one means quoting is unsupported, which
    // gives an empty result.
    for (const Case& c : cases) {
        DataSource ds;
        ds.m_dbms = c.dbms;
        ds.m_identifierQuote = c.quoteChar;
        Table t("cat", wxString::FromUTF8(c.name), c.owner, "TABLE", "");
        EXPECT_EQ(db.QualifiedTableName(ds, t), wxString::FromUTF8(c.qualified)) << c.name;
        Column col;
        col.m_name = wxString::FromUTF8(c.name);
        // Without an owner the qualified name is a single quoted part, so the same text is
        // expected for a column.
        if (*c.owner == 0) {
            EXPECT_EQ(db.QuotedColumnName(ds, t, col), wxString::FromUTF8(c.qualified));
        }
    }
    // The case that can't be quoted must stay last in the table, because its message is read here
    // after the loop.
    EXPECT_NE(db.GetErrorMessage().Find("a b"), wxNOT_FOUND);
    DataSource pg, mysql;
    pg.m_dbms = DBMS_POSTGRESQL;
    mysql.m_dbms = DBMS_MYSQL;
    EXPECT_EQ(db.QuoteSQLString(pg, "it's a \\ test"), "'it''s a \\ test'");
    // MySQL treats a backslash in a literal as an escape by default, so it is doubled there and
    // left single for PostgreSQL.
    EXPECT_EQ(db.QuoteSQLString(mysql, "it's a \\ test"), "'it''s a \\\\ test'");
}

TEST(DbxExtract, ConnectStringsKeepPasswordsOut) {
    EXPECT_EQ(dbx::ConnectValue("scott"), "scott");
    // Only the closing brace is doubled inside the added pair: a;b{c} turns into {, a;b{c}} and }.
    EXPECT_EQ(dbx::ConnectValue("a;b{c}"), "{a;b{c}}}");
    EXPECT_EQ(dbx::MaskPassword("FILEDSN=/x.dsn;UID=scott;PWD=tiger"), "FILEDSN=/x.dsn;UID=scott;PWD=****");
    EXPECT_EQ(dbx::MaskPassword("FILEDSN=/x.dsn;UID=;PWD="), "FILEDSN=/x.dsn;UID=;PWD=****");
    // The semicolon and the doubled brace inside {x;}}y} don't end the value, so the mask covers
    // it up to the last brace and DSN=z survives.
    EXPECT_EQ(dbx::MaskPassword("UID={a;b};pwd={x;}}y};DSN=z"), "UID={a;b};pwd=****;DSN=z");
}

TEST(DbxExtract, FileDataSources) {
    zorptest::TempDir dir;
    DBExtractImpl db;
    struct Case {
        const char* text;
        bool ok;
        const char* user;
        const char* dbms;
    } cases[] = {
        {"[ODBC]\r\nDRIVER=SQL Server\r\nUID = scott \r\nDescription= d \r\n", true, "scott", "SQL Server"},
        {"uid=first\n[ODBC]\nDriver=Microsoft Access Driver (*.mdb)\nuid=second\n", true, "second", "Access"},
        {"[ODBC] \nDRIVER=x\n", false, "", ""},
        {"[odbc]\nDRIVER=x\n", false, "", ""},
        {"DRIVER=x\n", false, "", ""},
    };
    // The section line must match [ODBC] exactly; a trailing blank or lower case is refused. Keys
    // match in any case, blanks around values are dropped, and the uid before the section is
    // ignored, which is why "second" wins.
    for (const Case& c : cases) {
        const std::string path = dir.Join("My Source.dsn");
        zorptest::WriteFile(path, c.text);
        DataSource ds("old", DSN_USER, "x", "y");
        EXPECT_EQ(db.ReadFileDataSource(wxString::FromUTF8(path.c_str()), ds), c.ok) << c.text;
        if (c.ok) {
            EXPECT_EQ(ds.m_name, "My Source");
            EXPECT_EQ(ds.m_type, DSN_FILE);
            EXPECT_EQ(ds.m_user, c.user);
            EXPECT_EQ(ds.m_dbmsName, c.dbms);
            EXPECT_EQ(ds.m_path, wxString::FromUTF8(path.c_str()));
        } else {
            EXPECT_EQ(db.GetErrorMessage(), "'" + wxString::FromUTF8(path.c_str()) + "' is not an ODBC File Data Source");
            // A refused file leaves the caller's data source untouched.
            EXPECT_EQ(ds.m_name, "old");
        }
    }
    // A large file is read whole; the last key wins.
    std::string big = "[ODBC]\n";
    while (big.size() < (1 << 20)) big += "Description=" + std::string(100, 'd') + "\n";
    // The loop above leaves about 9,280 lines of 113 bytes, just over 1 MiB. A reader that stopped
    // at a smaller buffer would return the hundred d's.
    big += "Description=last\n";
    zorptest::WriteFile(dir.Join("big.dsn"), big);
    DataSource ds;
    ASSERT_TRUE(db.ReadFileDataSource(wxString::FromUTF8(dir.Join("big.dsn").c_str()), ds));
    EXPECT_EQ(ds.m_description, "last");
    EXPECT_FALSE(db.ReadFileDataSource("/no/such.dsn", ds));
    EXPECT_EQ(db.GetErrorMessage(), "'/no/such.dsn' not found");
    EXPECT_EQ(db.GetErrorDetails(), "'/no/such.dsn' not found");
}
