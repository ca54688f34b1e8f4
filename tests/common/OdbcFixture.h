// A private unixODBC set-up for tests: ODBCSYSINI points at a folder of our
// own (odbcinst.ini naming the SQLite3 and PostgreSQL ANSI drivers, the system
// odbc.ini, a File DSN folder), ODBCINI at a user odbc.ini beside it.
// unixODBC keeps what it read of these files for the life of the process: one
// fixture per test process (gtest_discover_tests runs each test alone).
#pragma once

#include "TestUtil.h"

#include <map>
#include <memory>
#include <string>

namespace zorptest {

class OdbcFixture {
public:
    // Driver section names in odbcinst.ini.
    static constexpr const char* kSqliteDriver = "SQLite3";
    static constexpr const char* kPostgresDriver = "PostgreSQL ANSI";

    OdbcFixture();

    // Path of an installed driver library ("psqlodbca.so"), empty when absent.
    static std::string FindDriver(const char* file);
    bool HaveSqlite() const { return !m_sqlite.empty(); }
    bool HavePostgres() const { return !m_postgres.empty(); }

    const std::string& Root() const { return m_dir.Path(); }
    std::string FileDsnFolder() const { return m_dir.Join("filedsn"); }
    std::string Join(const std::string& name) const { return m_dir.Join(name); }

    // Adds a data source to the system or the user odbc.ini (rewritten at once).
    using Keys = std::map<std::string, std::string>;
    void AddSystemDsn(const std::string& name, const Keys& keys);
    void AddUserDsn(const std::string& name, const Keys& keys);
    // Writes a File DSN into the File DSN folder; returns its path.
    std::string AddFileDsn(const std::string& fileName, const std::string& text);

    // Keys of a SQLite data source of the database file.
    Keys SqliteKeys(const std::string& databaseFile, const std::string& description = "") const;
    // Keys of a PostgreSQL data source on the loopback port.
    Keys PostgresKeys(int port, const std::string& database, const std::string& description = "") const;

private:
    void WriteIni(const std::string& path, const std::map<std::string, Keys>& sections);

    TempDir m_dir;
    std::string m_sqlite, m_postgres;
    std::map<std::string, Keys> m_system, m_user;
    std::unique_ptr<EnvOverride> m_sysIni, m_userIni, m_instIni;
};

}  // namespace zorptest
