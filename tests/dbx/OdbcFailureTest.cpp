/*
 * Drives the extract object into connection and fetch failures on real ODBC drivers and checks
 * what is left behind: the error texts, the connection state, the rows read and the data file.
 * Tests take a back end from the fixture, skip if it can't run, then connect through a system DSN
 * or a File DSN. Failures come from wrong names, drivers or passwords, from a stopped server, or
 * from a second connection that ends the first one's session. Several tests also search the error
 * texts for the password.
 */
#include "DBExtractImpl.h"
#include "OdbcBackend.h"

#include "DbxRowSpool.h"

#include <wx/filefn.h>

#include <chrono>
#include <thread>

namespace {

// The details and the message of the last failure hold no password.
void ExpectNoPassword(DBExtract& db) {
    const wxString secret = wxString::FromUTF8(zorptest::PrivatePostgres::kPassword);
    EXPECT_EQ(db.GetErrorDetails().Find(secret), wxNOT_FOUND) << db.GetErrorDetails();
    EXPECT_EQ(db.GetErrorMessage().Find(secret), wxNOT_FOUND);
}

// A suite of its own, so that it can be instantiated for PostgreSQL alone; these tests need a
// login or a server process, which SQLite doesn't have.
class PostgresOnly : public DbxOdbcTest {};

}  // namespace

TEST_P(DbxOdbcTest, FileDsnConnectsWithItsLogin) {
    DBX_SKIP_UNLESS_READY();
    std::string text = "[ODBC]\n";
    // The keys are the ones used for the system DSN, so both routes reach the same test database.
    for (const auto& k : m_backend->Keys()) text += k.first + "=" + k.second + "\n";
    const std::string path = m_backend->Odbc().AddFileDsn("myfile.dsn", text);
    DataSource ds;
    ASSERT_TRUE(m_db->ReadFileDataSource(wxString::FromUTF8(path.c_str()), ds)) << m_db->GetErrorDetails();
    EXPECT_EQ(ds.m_name, "myfile");
    ASSERT_TRUE(m_db->Connect(ds, m_backend->User(), m_backend->Password())) << m_db->GetErrorDetails();
    EXPECT_EQ(m_db->GetDataSourceName(), "myfile");
    EXPECT_EQ(m_db->GetPassword(), wxString::FromUTF8(m_backend->Password()));
    // A second connection that fails leaves nothing connected.
    DataSource missing("no_such_dsn", DSN_SYSTEM, "", "");
    // The object is still connected to 'myfile' here. Connect gives up the old connection even
    // though the new one fails, so the name and user are empty and the ExecuteSQL below has
    // nothing to run on.
    EXPECT_FALSE(m_db->Connect(missing, "", ""));
    EXPECT_EQ(m_db->GetDataSourceName(), "");
    EXPECT_EQ(m_db->GetUser(), "");
    // The hint, then the driver manager's own reason.
    EXPECT_TRUE(m_db->GetErrorMessage().StartsWith(
        "Error connecting to ODBC Data Source 'no_such_dsn'\nCheck the User Name and Password\nSQLSTATE IM002: "))
        << m_db->GetErrorMessage();
    EXPECT_NE(m_db->GetErrorDetails().Find("  In function SQLConnect\n  Return code:   SQL_ERROR\n"), wxNOT_FOUND);
    EXPECT_FALSE(m_db->ExecuteSQL("SELECT 1"));
}

TEST_P(DbxOdbcTest, FileDsnPathWithSemicolonAndBrace) {
    DBX_SKIP_UNLESS_READY();
    std::string text = "[ODBC]\n";
    for (const auto& k : m_backend->Keys()) text += k.first + "=" + k.second + "\n";
    // In a connect string a semicolon ends a value and a closing brace ends a quoted one. The path
    // therefore has to travel in braces with its own brace doubled, as in
    // {.../a;b}}c/Lager;x.dsn}.
    const std::string folder = m_backend->Odbc().Join("a;b}c");
    ASSERT_TRUE(wxMkdir(wxString::FromUTF8(folder.c_str())));
    const std::string path = folder + "/Lager;x.dsn";
    zorptest::WriteFile(path, text);
    DataSource ds;
    ASSERT_TRUE(m_db->ReadFileDataSource(wxString::FromUTF8(path.c_str()), ds)) << m_db->GetErrorDetails();
    EXPECT_TRUE(m_db->Connect(ds, m_backend->User(), m_backend->Password())) << m_db->GetErrorDetails();
}

TEST_P(DbxOdbcTest, MissingDriverNamesTheDriverManagersReason) {
    DBX_SKIP_UNLESS_READY();
    // A File DSN: the driver manager reads it at each connect.
    const std::string path = m_backend->Odbc().AddFileDsn("Warehouse.dsn", "[ODBC]\nDriver=/no/such/libwarehouse.so\n");
    DataSource ds;
    // Reading the file succeeds although the driver doesn't exist: the library is first needed
    // when connecting.
    ASSERT_TRUE(m_db->ReadFileDataSource(wxString::FromUTF8(path.c_str()), ds));
    EXPECT_FALSE(m_db->Connect(ds, "scott", "tiger-secret"));
    const wxString message = m_db->GetErrorMessage();
    EXPECT_TRUE(message.StartsWith("Error connecting to ODBC Data Source 'Warehouse'\nCheck the User Name and "
                                   "Password\nSQLSTATE "))
        << message;
    // The missing library's name is found only in the driver manager's diagnostic, so its presence
    // shows that text reached the short message and not just the details.
    EXPECT_NE(message.Find("libwarehouse.so"), wxNOT_FOUND) << message;
    EXPECT_EQ(message.Find("tiger-secret"), wxNOT_FOUND);
    EXPECT_EQ(m_db->GetErrorDetails().Find("tiger-secret"), wxNOT_FOUND);
}

TEST_P(PostgresOnly, WrongPasswordNamesNoPassword) {
    DBX_SKIP_UNLESS_READY();
    DataSource ds(OdbcBackend::kDsn, DSN_SYSTEM, "", "");
    EXPECT_FALSE(m_db->Connect(ds, zorptest::PrivatePostgres::kUser, "wrong"));
    EXPECT_NE(m_db->GetErrorMessage().Find("Check the User Name and Password"), wxNOT_FOUND);
    // The server's own reason reaches the user too.
    EXPECT_NE(m_db->GetErrorMessage().Find("\nSQLSTATE "), wxNOT_FOUND) << m_db->GetErrorMessage();
    EXPECT_NE(m_db->GetErrorDetails().Find("password authentication failed"), wxNOT_FOUND) << m_db->GetErrorDetails();

    std::string text = "[ODBC]\n";
    for (const auto& k : m_backend->Keys()) text += k.first + "=" + k.second + "\n";
    DataSource file;
    ASSERT_TRUE(m_db->ReadFileDataSource(wxString::FromUTF8(m_backend->Odbc().AddFileDsn("f.dsn", text).c_str()), file));
    // A good login through the same file comes first, so the failure after it can only be due to
    // the password.
    ASSERT_TRUE(m_db->Connect(file, zorptest::PrivatePostgres::kUser, zorptest::PrivatePostgres::kPassword))
        << m_db->GetErrorDetails();
    // This password needs braces in the connect string, where it becomes {x;{y}}}. The details
    // quote that string, so the mask has to cover the whole braced value.
    EXPECT_FALSE(m_db->Connect(file, zorptest::PrivatePostgres::kUser, "x;{y}"));
    EXPECT_NE(m_db->GetErrorDetails().Find("Connect string is: FILEDSN="), wxNOT_FOUND);
    EXPECT_NE(m_db->GetErrorDetails().Find("PWD=****"), wxNOT_FOUND) << m_db->GetErrorDetails();
    EXPECT_EQ(m_db->GetErrorDetails().Find("x;{y}"), wxNOT_FOUND);
    ExpectNoPassword(*m_db);
}

TEST_P(PostgresOnly, StoppedServerAnswersInBoundedTime) {
    DBX_SKIP_UNLESS_READY();
    // The fixture starts a server for each test, so stopping this one doesn't disturb the others.
    m_backend->Server()->Stop();
    DataSource ds(OdbcBackend::kDsn, DSN_SYSTEM, "", "");
    const auto start = std::chrono::steady_clock::now();
    EXPECT_FALSE(m_db->Connect(ds, m_backend->User(), m_backend->Password()));
    // The limit is the login timeout plus five seconds of slack for a busy machine.
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(DBExtractImpl::kLoginTimeoutSeconds + 5));
    EXPECT_NE(m_db->GetErrorMessage().Find("Error connecting to ODBC Data Source 'zorp_sys'"), wxNOT_FOUND);
    ExpectNoPassword(*m_db);
}

// A connection killed while a result is being read: the fetch fails with a
// message, and nothing half-read passes for a result.
TEST_P(PostgresOnly, ConnectionDroppedMidFetch) {
    DBX_SKIP_UNLESS_READY();
    ASSERT_TRUE(m_backend->Connect(*m_db, m_ds));
    ASSERT_TRUE(OdbcBackend::Run(*m_db, "CREATE TABLE many AS SELECT g AS n FROM generate_series(1, 5000) g"));
    ArrayColumns columns;
    Column n;
    n.m_sqlType = SQL_INTEGER;
    columns.Add(n);
    ArrayValues row;
    ASSERT_TRUE(m_db->ExecuteSQL("SELECT n FROM many ORDER BY n"));
    // One row is read first so that the result is open when the session ends.
    ASSERT_EQ(m_db->FetchRow(columns, row), FETCH_ROW);
    {
        // The killer is built directly, because the factory would hand back m_db itself. It needs
        // its own session too: the statement spares its own pid and ends the other sessions on
        // this database.
        DBExtractImpl killer;
        DataSource ds(OdbcBackend::kDsn, DSN_SYSTEM, "", "");
        ASSERT_TRUE(killer.Connect(ds, m_backend->User(), m_backend->Password())) << killer.GetErrorDetails();
        ASSERT_TRUE(killer.ExecuteSQL("SELECT pg_terminate_backend(pid) FROM pg_stat_activity "
                                      "WHERE pid <> pg_backend_pid() AND datname = current_database()"))
            << killer.GetErrorMessage();
    }
    int result = FETCH_ROW;
    int fetched = 1;
    // Rows the driver has already buffered may still arrive after the kill, so the loop reads on
    // until something other than a row comes back. The count starts at 1 for the row read above,
    // and the cap of 10000, twice the table's size, stops a fetch that never ends.
    while (result == FETCH_ROW && fetched < 10000) {
        result = m_db->FetchRow(columns, row);
        ++fetched;
    }
    EXPECT_EQ(result, FETCH_ERROR) << fetched;
    EXPECT_EQ(m_db->GetErrorMessage(), "ODBC Error - Can't fetch a row from a query result");
    EXPECT_NE(m_db->GetErrorDetails().Find("  In function SQLFetch"), wxNOT_FOUND);

    ArrayArrayValues rows;
    bool all = true;
    // The dead connection isn't reopened quietly; a new query on it fails as well.
    EXPECT_FALSE(m_db->GetRows("SELECT n FROM many", columns, -1, rows, &all));
}

// Tests get names such as Backends/PostgresOnly.ConnectionDroppedMidFetch/PostgreSQL. GoogleTest
// expands the suite at start-up, so the test defined below this line is included.
INSTANTIATE_TEST_SUITE_P(Backends, PostgresOnly, testing::Values(Backend::PostgreSQL), BackendName);

// The server ends the connection while a streamed extract reads: the extract
// fails and the data file written before stays as it was, with nothing beside it.
TEST_P(PostgresOnly, ConnectionDroppedMidExtractKeepsTheEarlierFile) {
    DBX_SKIP_UNLESS_READY();
    ASSERT_TRUE(m_backend->Connect(*m_db, m_ds));
    // The row count and the 300 ms pause below belong together: reading must last longer than the
    // pause, or GetRows finishes before the session is ended and the test fails with the number of
    // rows read.
    ASSERT_TRUE(OdbcBackend::Run(*m_db, "CREATE TABLE many AS SELECT g AS n, 'text ' || g AS t "
                                        "FROM generate_series(1, 400000) g"));
    zorptest::TempDir dir;
    ASSERT_TRUE(zorptest::WriteFile(dir.Join("d.dbm"), "earlier"));
    ArrayColumns columns;
    Column n, t;
    n.m_name = "n";
    n.m_sqlType = SQL_INTEGER;
    t.m_name = "t";
    t.m_sqlType = SQL_VARCHAR;
    columns.Add(n);
    columns.Add(t);

    DBExtractImpl killer;
    DataSource ds(OdbcBackend::kDsn, DSN_SYSTEM, "", "");
    // Connecting before the thread starts keeps login time out of the delay. From then on the
    // thread alone uses killer, and the main thread alone uses m_db.
    ASSERT_TRUE(killer.Connect(ds, m_backend->User(), m_backend->Password())) << killer.GetErrorDetails();
    std::thread kill([&] {
        std::this_thread::sleep_for(std::chrono::milliseconds(300));
        killer.ExecuteSQL("SELECT pg_terminate_backend(pid) FROM pg_stat_activity "
                          "WHERE pid <> pg_backend_pid() AND datname = current_database()");
    });
    DbxRowSpool spool;
    bool all = false;
    const bool ok = m_db->GetRows("SELECT n, t FROM many ORDER BY n", columns, -1, spool, &all);
    // The join must come before the assertion. ASSERT_FALSE returns from the test on failure, and
    // destroying a thread that is still joinable ends the whole program.
    kill.join();
    ASSERT_FALSE(ok) << "read " << spool.GetCount() << " rows before the kill landed";
    EXPECT_EQ(m_db->GetErrorMessage(), "ODBC Error - Can't fetch a row from a query result");
    // Rows read before the failure stay in the spool, so only the result of GetRows tells a
    // partial read from a complete one.
    EXPECT_GT(spool.GetCount(), 0u);
    EXPECT_EQ(zorptest::ReadFile(dir.Join("d.dbm")), "earlier");
    // Writing what was read is the caller's choice; the earlier file is replaced only whole.
    DbxFormat format(nullptr, false, "");
    // The partial spool is still valid input here, and this call is the first to be given the
    // folder and file name.
    ASSERT_TRUE(m_db->CreateDataFile("P", "F", wxString::FromUTF8(dir.Path().c_str()), "d.dbm", "", "m", columns,
                                     false, spool, &format, 0, "DUPLEX_off", ";", ";", false, true));
    const std::string bytes = zorptest::ReadFile(dir.Join("d.dbm"));
    // The end marker is five characters plus CR and LF, seven bytes in all; finding it last shows
    // the new file was written to its end.
    EXPECT_EQ(bytes.substr(bytes.size() - 7), "%%EOF\r\n");
}
