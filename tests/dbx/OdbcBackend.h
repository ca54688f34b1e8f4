// One test table set on either back end: a SQLite file or a private
// PostgreSQL server, each reached through a system DSN of a private ODBC set-up.
#pragma once

#include "DBExtract.h"
#include "FakeLocale.h"
#include "OdbcFixture.h"
#include "PrivatePostgres.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

enum class Backend { SQLite, PostgreSQL };

std::string BackendName(const testing::TestParamInfo<Backend>& info);

class OdbcBackend {
public:
    static constexpr const char* kDsn = "zorp_sys";

    explicit OdbcBackend(Backend backend);
    // Empty when the back end can run here, else why not.
    const std::string& SkipReason() const { return m_skip; }

    Backend Kind() const { return m_backend; }
    zorptest::OdbcFixture& Odbc() { return m_odbc; }
    zorptest::PrivatePostgres* Server() { return m_server.get(); }
    // Keys of a data source of the test database.
    zorptest::OdbcFixture::Keys Keys(const std::string& description = "") const;
    const char* User() const;
    const char* Password() const;

    // Connects db to the system DSN; false with the reason as a test failure.
    bool Connect(DBExtract& db, DataSource& ds);
    // Creates the table set through db (connected).
    bool CreateTables(DBExtract& db);
    // Runs one statement, failing the test with the driver's text when refused.
    static bool Run(DBExtract& db, const wxString& sql);

private:
    Backend m_backend;
    zorptest::OdbcFixture m_odbc;
    std::unique_ptr<zorptest::PrivatePostgres> m_server;
    std::string m_database;
    std::string m_skip;
};

// Fixture of the parameterised ODBC tests: the back end, an extract object
// and a locale with no readable item.
class DbxOdbcTest : public testing::TestWithParam<Backend> {
protected:
    void SetUp() override;
    void TearDown() override { delete m_db; }

    std::unique_ptr<OdbcBackend> m_backend;
    FakeLocale m_locale;
    DBExtract* m_db = nullptr;
    DataSource m_ds;
};

#define DBX_SKIP_UNLESS_READY()                                                              \
    do {                                                                                     \
        if (!m_backend->SkipReason().empty()) GTEST_SKIP() << m_backend->SkipReason();        \
    } while (0)
