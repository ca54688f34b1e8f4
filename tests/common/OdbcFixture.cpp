/*
 * Builds a throwaway unixODBC configuration in a temporary folder and points the process's
 * environment at it. The constructor looks for the drivers, writes the ini files and only then
 * sets the variables. Data sources added later are kept in maps, from which the system or user ini
 * file is written anew.
 */
#include "OdbcFixture.h"

#include <glob.h>
#include <unistd.h>

namespace zorptest {

std::string OdbcFixture::FindDriver(const char* file) {
    // Tried in order, and the first match of the first pattern that matches wins; the wildcard
    // stands for the architecture folder, such as x86_64-linux-gnu.
    const std::string patterns[] = {std::string("/usr/lib/*/odbc/") + file, std::string("/usr/lib/odbc/") + file,
                                    std::string("/usr/lib64/") + file, std::string("/usr/lib/*/") + file};
    for (const std::string& p : patterns) {
        glob_t g{};
        const bool found = glob(p.c_str(), 0, nullptr, &g) == 0 && g.gl_pathc > 0;
        std::string path = found ? g.gl_pathv[0] : "";
        globfree(&g);
        if (found) return path;
    }
    return std::string();
}

OdbcFixture::OdbcFixture() : m_sqlite(FindDriver("libsqlite3odbc.so")), m_postgres(FindDriver("psqlodbca.so")) {
    MakeDirs(FileDsnFolder());
    std::string inst = "[ODBC]\nFileDSNPath=" + FileDsnFolder() + "\n\n";
    // A driver that was not found gets no section, so a test needing it should ask HaveSqlite or
    // HavePostgres first.
    if (!m_sqlite.empty()) inst += std::string("[") + kSqliteDriver + "]\nDescription=SQLite3 ODBC Driver\nDriver=" +
                                   m_sqlite + "\nThreading=2\n\n";
    if (!m_postgres.empty())
        inst += std::string("[") + kPostgresDriver + "]\nDescription=PostgreSQL ODBC driver (ANSI version)\nDriver=" +
                m_postgres + "\n\n";
    WriteFile(Join("odbcinst.ini"), inst);
    WriteFile(Join("odbc.ini"), "");
    WriteFile(Join("user-odbc.ini"), "");
    // The overrides are members declared after m_dir, so they are destroyed before the folder they
    // point to.
    m_sysIni.reset(new EnvOverride("ODBCSYSINI", Root()));
    m_userIni.reset(new EnvOverride("ODBCINI", Join("user-odbc.ini")));
    m_instIni.reset(new EnvOverride("ODBCINSTINI"));
}

// Replaces the whole file, with sections and keys in sorted order: a section "sales" with Driver
// set to SQLite3 becomes "[sales]", "Driver=SQLite3" and a blank line.
void OdbcFixture::WriteIni(const std::string& path, const std::map<std::string, Keys>& sections) {
    std::string text;
    for (const auto& s : sections) {
        text += "[" + s.first + "]\n";
        for (const auto& k : s.second) text += k.first + "=" + k.second + "\n";
        text += "\n";
    }
    WriteFile(path, text);
}

void OdbcFixture::AddSystemDsn(const std::string& name, const Keys& keys) {
    // A name added again replaces all its earlier keys instead of merging with them.
    m_system[name] = keys;
    WriteIni(Join("odbc.ini"), m_system);
}

void OdbcFixture::AddUserDsn(const std::string& name, const Keys& keys) {
    m_user[name] = keys;
    WriteIni(Join("user-odbc.ini"), m_user);
}

std::string OdbcFixture::AddFileDsn(const std::string& fileName, const std::string& text) {
    const std::string path = FileDsnFolder() + "/" + fileName;
    WriteFile(path, text);
    return path;
}

OdbcFixture::Keys OdbcFixture::SqliteKeys(const std::string& databaseFile, const std::string& description) const {
    // StepAPI: rows are stepped one at a time instead of the whole result read first.
    Keys k{{"Driver", kSqliteDriver}, {"Database", databaseFile}, {"Timeout", "2000"}, {"StepAPI", "1"}};
    // An empty description leaves the key out instead of writing an empty value.
    if (!description.empty()) k["Description"] = description;
    return k;
}

OdbcFixture::Keys OdbcFixture::PostgresKeys(int port, const std::string& database,
                                            const std::string& description) const {
    // Declare/fetch keeps a large result on the server, a block at a time.
    Keys k{{"Driver", kPostgresDriver}, {"Servername", "127.0.0.1"}, {"Port", std::to_string(port)},
           {"Database", database}, {"UseDeclareFetch", "1"}, {"Fetch", "1000"}, {"SSLmode", "disable"}};
    if (!description.empty()) k["Description"] = description;
    return k;
}

}  // namespace zorptest
