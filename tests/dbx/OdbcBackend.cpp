/*
 * Builds the database that the ODBC tests run against, and records a reason to skip when the
 * driver or server isn't available. The constructor picks the back end, starts a server if one is
 * needed and registers the system DSN; Connect and CreateTables then work through the extract
 * object under test. Callers must check SkipReason first, since a skipped back end has no DSN and
 * may have no server.
 */
#include "OdbcBackend.h"

#include <cstdio>

// GoogleTest puts this text in the test's name, so it must be unique and hold only letters, digits
// and underscores.
std::string BackendName(const testing::TestParamInfo<Backend>& info) {
    return info.param == Backend::SQLite ? "SQLite" : "PostgreSQL";
}

OdbcBackend::OdbcBackend(Backend backend) : m_backend(backend) {
    if (backend == Backend::SQLite) {
        if (!m_odbc.HaveSqlite()) m_skip = "the SQLite ODBC driver (libsqliteodbc) is not installed";
        m_database = m_odbc.Join("test.sqlite");
    } else {
        if (!m_odbc.HavePostgres()) {
            m_skip = "the PostgreSQL ODBC driver (odbc-postgresql) is not installed";
        } else {
            m_server.reset(new zorptest::PrivatePostgres);
            if (!m_server->IsRunning()) m_skip = m_server->SkipReason();
        }
        m_database = "postgres";
    }
    // Leaving here also keeps Keys from being called, which would dereference a null m_server when
    // the PostgreSQL driver is absent.
    if (!m_skip.empty()) {
        std::printf("skipped: %s\n", m_skip.c_str());
        return;
    }
    m_odbc.AddSystemDsn(kDsn, Keys("Test database"));
}

zorptest::OdbcFixture::Keys OdbcBackend::Keys(const std::string& description) const {
    if (m_backend == Backend::SQLite) return m_odbc.SqliteKeys(m_database, description);
    return m_odbc.PostgresKeys(m_server->Port(), m_database, description);
}

const char* OdbcBackend::User() const { return m_backend == Backend::SQLite ? "" : zorptest::PrivatePostgres::kUser; }

const char* OdbcBackend::Password() const {
    return m_backend == Backend::SQLite ? "" : zorptest::PrivatePostgres::kPassword;
}

bool OdbcBackend::Connect(DBExtract& db, DataSource& ds) {
    // Whatever the caller had in ds is replaced before connecting.
    ds = DataSource(kDsn, DSN_SYSTEM, "", "");
    const bool ok = db.Connect(ds, User(), Password());
    EXPECT_TRUE(ok) << db.GetErrorDetails();
    return ok;
}

bool OdbcBackend::Run(DBExtract& db, const wxString& sql) {
    const bool ok = db.ExecuteSQL(sql);
    EXPECT_TRUE(ok) << sql << "\n" << db.GetErrorMessage();
    return ok;
}

bool OdbcBackend::CreateTables(DBExtract& db) {
    const bool pg = m_backend == Backend::PostgreSQL;
    const wxString text2500 = wxString('x', 2500);
    // Row 1 holds a NULL in nul and row 2 an empty string, so the two can be told apart;
    // 12345678901 doesn't fit in 32 bits. The binary value is the bytes 00 and ff on both back
    // ends, written in each one's syntax. The column "a""b" is really named a"b.
    const wxString statements[] = {
        wxString("CREATE TABLE items (id INTEGER, txt VARCHAR(3000), dbl DOUBLE PRECISION, ts TIMESTAMP, dt DATE, ") +
            (pg ? "bin BYTEA" : "bin BLOB") + ", nul VARCHAR(20), big BIGINT)",
        wxString::FromUTF8("INSERT INTO items VALUES (1, 'Zoë', 1234.5, '2009-02-10 09:30:00', '2009-02-10', ") +
            (pg ? "'\\x00ff'::bytea" : "X'00ff'") + ", NULL, 12345678901)",
        wxString::FromUTF8("INSERT INTO items VALUES (2, '日本語', -0.5, '2000-01-01 00:00:00', '1999-12-31', NULL, "
                           "'', -1)"),
        "INSERT INTO items VALUES (3, '" + text2500 + "', 0, NULL, NULL, NULL, 'n', 0)",
        "CREATE TABLE \"Order Details\" (\"a\"\"b\" VARCHAR(10), b INTEGER, \"A\" INTEGER)",
        "INSERT INTO \"Order Details\" VALUES ('q', 1, 2)",
        "CREATE TABLE empty_table (x INTEGER)",
        "CREATE VIEW items_view AS SELECT id, txt FROM items",
    };
    for (const wxString& s : statements)
        if (!Run(db, s)) return false;
    if (pg) {
        // A second table called items in another schema, with different columns, makes the owner
        // matter when tables are looked up.
        if (!Run(db, "CREATE SCHEMA other") || !Run(db, "CREATE TABLE other.items (x INTEGER)") ||
            !Run(db, "INSERT INTO other.items VALUES (7)"))
            return false;
    }
    return true;
}

void DbxOdbcTest::SetUp() {
    m_backend.reset(new OdbcBackend(GetParam()));
    // The factory keeps one object until it is deleted, so TearDown's delete is what gives the
    // next test a fresh one.
    m_db = DBExtractFactory().Create();
}
