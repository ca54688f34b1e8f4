// A table of rows (integer, double, 20-200-byte text, timestamp, nullable
// text) extracted to a data file through the spool: wall time, rows/s and peak
// memory, beside "sqlite3 -csv" and psql's "\copy ... csv" on the same table
// and disk. --smoke: 1,000 rows, SQLite only when PostgreSQL is missing.
#include "DBExtractImpl.h"
#include "DbxRowSpool.h"
#include "OdbcFixture.h"
#include "PrivatePostgres.h"

#include <wx/init.h>

#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

// Times the extract of one generated table against the database's own command-line tool, for
// SQLite and then PostgreSQL. The program plays two roles: the parent fills the table and then
// starts the same executable again with --extract, so that connecting, fetching and writing are
// measured in a process that did not do the filling. RunTool measures that child and the peer tool
// alike, and its figures go on to the printed rows and ratios. A failed fill or extract makes the
// exit code 1, while a database that is not available is skipped and a peer tool that fails only
// loses its rows.
struct Figures {
    double seconds = 0;
    double cpuSeconds = 0;  // user and system: what a loaded machine does not inflate
    long peakKb = 0;
    bool ok = false;
};

// Runs a program without a shell, stdout into a file; wall time and its peak
// memory. posix_spawn, so the child's peak is not a copy of ours.
Figures RunTool(const std::vector<std::string>& args, const std::string& out,
                const std::vector<std::string>& env = {}) {
    Figures f;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // Only descriptor 1 is redirected, in the child alone; its stderr stays the parent's, so error
    // messages still reach the terminal.
    posix_spawn_file_actions_addopen(&actions, 1, out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    // Both arrays only borrow the characters of args, env and environ, which outlive the spawn
    // call. Each must end in a null pointer, as the exec family expects.
    std::vector<char*> argv, envp;
    for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    for (char** e = environ; *e; ++e) envp.push_back(*e);
    for (const std::string& e : env) envp.push_back(const_cast<char*>(e.c_str()));
    envp.push_back(nullptr);
    const auto start = Clock::now();
    pid_t pid = 0;
    // The program is looked up along PATH when its name has no slash. The error comes back as the
    // return value, so any nonzero result means there is no child to wait for, and f goes back
    // with ok still false.
    const int spawned = posix_spawnp(&pid, argv[0], &actions, nullptr, argv.data(), envp.data());
    posix_spawn_file_actions_destroy(&actions);
    if (spawned != 0) return f;
    // The child's own high-water mark, sampled while it runs (the kernel's
    // figure at exit would count the parent's memory too).
    int status = 0;
    const std::string statusFile = "/proc/" + std::to_string(pid) + "/status";
    rusage usage{};
    // With WNOHANG, wait4 returns 0 while the child is still running. The call that finally reaps
    // it fills status and usage, so both are valid only after the loop.
    while (wait4(pid, &status, WNOHANG, &usage) == 0) {
        if (FILE* in = std::fopen(statusFile.c_str(), "r")) {
            char line[256];
            // A line such as "VmHWM:    5124 kB" gives 5124: atol skips the blanks after the
            // six-character key and stops at the unit. An ended child has no such line, so the
            // last sample taken while it ran is what counts.
            while (std::fgets(line, sizeof line, in))
                if (std::strncmp(line, "VmHWM:", 6) == 0) f.peakKb = std::max(f.peakKb, std::atol(line + 6));
            std::fclose(in);
        }
        // The pause keeps the sampling cheap, but the wall time can come out about 2 ms too long,
        // and a child that ends very quickly may leave the peak at 0.
        usleep(2000);
    }
    f.seconds = std::chrono::duration<double>(Clock::now() - start).count();
    f.cpuSeconds = double(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) +
                   double(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
    // Death by a signal counts as a failure just as a nonzero exit code does.
    f.ok = WIFEXITED(status) && WEXITSTATUS(status) == 0;
    return f;
}

// readlink does not end the text with a null, so the string is built from the returned length. If
// the link cannot be read, the bare name is left for the PATH lookup in RunTool.
std::string ProgramPath() {
    char self[4096];
    const ssize_t n = readlink("/proc/self/exe", self, sizeof self - 1);
    return n > 0 ? std::string(self, size_t(n)) : std::string("bench_dbx");
}

bool Run(DBExtract& db, const wxString& sql) {
    if (db.ExecuteSQL(sql)) return true;
    std::fprintf(stderr, "%s\n%s\n", static_cast<const char*>(sql.utf8_str()),
                 static_cast<const char*>(db.GetErrorMessage().utf8_str()));
    return false;
}

// The peer tools run this same query. Its column order has to match the list of names in Extract,
// because the fetched values are paired with the columns chosen there.
const char* kSelect = "SELECT n, d, t, ts, maybe FROM big";

// Our extract of the table: spool, then data file.
bool Extract(DBExtract& db, DataSource& ds, const std::string& folder, long rows) {
    ArrayColumns all, columns;
    Table big("", "big", "", "TABLE", "");
    if (!db.GetColumns(ds, big, all)) return false;
    // The outer loop runs over the names, so the columns end up in the order of the query,
    // whatever order the catalog call lists them in.
    for (const char* name : {"n", "d", "t", "ts", "maybe"})
        for (size_t i = 0; i < all.GetCount(); ++i)
            if (all[i].m_name == name) columns.Add(all[i]);
    DbxFormat format(nullptr, false, "");
    DbxRowSpool spool;
    bool done = false;
    const auto start = Clock::now();
    // A fetch that ends early is a failure too: the spool must hold exactly the number of rows
    // that the parent put into the table.
    const bool fetched = db.GetRows(kSelect, columns, -1, spool, &done) && spool.GetCount() == size_t(rows);
    const double fetchSeconds = std::chrono::duration<double>(Clock::now() - start).count();
    if (fetched) std::printf("fetch to spool %.2f s\n", fetchSeconds);
    const auto written = Clock::now();
    // Because of the short circuit, no data file is attempted from an incomplete spool.
    if (!fetched ||
        !db.CreateDataFile("P", "F", wxString::FromUTF8(folder.c_str()), "big.dbm", "", "m", columns, true, spool,
                           &format, 0, "DUPLEX_off", ",", ",", false, true)) {
        std::fprintf(stderr, "%s\n", static_cast<const char*>(db.GetErrorDetails().utf8_str()));
        return false;
    }
    std::printf("data file %.2f s\n", std::chrono::duration<double>(Clock::now() - written).count());
    return true;
}

// The extract as a process of its own: connect, extract, exit.
Figures ExtractProcess(const char* dsn, const char* user, const char* password, const std::string& folder,
                       long rows) {
    // These are seven arguments with the program's own name, which is the count main tests for.
    // Empty user and password strings still take their places.
    const Figures f = RunTool({ProgramPath(), "--extract", dsn, user, password, folder, std::to_string(rows)},
                              folder + "/extract.out");
    // The child's own account of its parts.
    if (FILE* in = std::fopen((folder + "/extract.out").c_str(), "r")) {
        char line[256];
        while (std::fgets(line, sizeof line, in)) std::printf("    %s", line);
        std::fclose(in);
    }
    return f;
}

// The rate is taken from wall time, so it includes starting the process and connecting. A file
// that cannot be opened is shown with 0 bytes, and "!!" marks a run that failed.
void Print(const char* label, const Figures& f, long rows, const std::string& file) {
    FILE* in = std::fopen(file.c_str(), "rb");
    long size = 0;
    if (in) {
        std::fseek(in, 0, SEEK_END);
        size = std::ftell(in);
        std::fclose(in);
    }
    std::printf("%-28s %s %8.2f s  cpu %6.2f s %12.0f rows/s  peak %8ld kB  file %10ld bytes\n", label,
                f.ok ? "  " : "!!", f.seconds, f.cpuSeconds, double(rows) / f.seconds, f.peakKb, size);
}

// Above 1 means that ours is slower: 3.0 s against 2.0 s prints 1.50. A tool with no measurable
// CPU time gets 0 instead of a division by zero.
void PrintRatio(const char* label, const Figures& ours, const Figures& tool) {
    std::printf("%-28s %8.2f x  cpu %6.2f x\n", label, ours.seconds / tool.seconds,
                tool.cpuSeconds > 0 ? ours.cpuSeconds / tool.cpuSeconds : 0.0);
}

// Both databases get the same values for row x. The text is 20 + x % 181 characters long, so row
// 180 has 200 and row 181 is back at 20, and every third row has a null in the last column. The
// percent signs are doubled because the statement goes through Format first.
bool Fill(DBExtract& db, bool postgres, long rows) {
    const wxString text(wxString('t', 200));
    if (!Run(db, "CREATE TABLE big (n INTEGER, d DOUBLE PRECISION, t VARCHAR(200), ts TIMESTAMP, maybe VARCHAR(20))"))
        return false;
    if (postgres)
        return Run(db, wxString::Format("INSERT INTO big SELECT x, x * 0.25, substr('%s', 1, 20 + x %% 181), "
                                        "TIMESTAMP '2009-02-10 09:30:00' + x * INTERVAL '1 second', "
                                        "CASE WHEN x %% 3 = 0 THEN NULL ELSE 'v' || x END "
                                        "FROM generate_series(1, %ld) x",
                                        text, rows));
    // The recursive query does the work of generate_series: it starts at 1 and adds one while x is
    // below the row count, so the last row is exactly that number. The arguments are swapped
    // against the branch above because the count comes before the text here.
    return Run(db, wxString::Format("INSERT INTO big WITH RECURSIVE c(x) AS (SELECT 1 UNION ALL SELECT x + 1 FROM c "
                                    "WHERE x < %ld) SELECT x, x * 0.25, substr('%s', 1, 20 + x %% 181), "
                                    "datetime('2009-02-10 09:30:00', '+' || x || ' seconds'), "
                                    "CASE WHEN x %% 3 = 0 THEN NULL ELSE 'v' || x END FROM c",
                                    rows, text));
}

}  // namespace

int main(int argc, char** argv) {
    wxInitializer init;
    // This test comes before the fixture and the server are created, so the child sets up neither
    // and spends its measured time on the extract.
    if (argc == 7 && std::strcmp(argv[1], "--extract") == 0) {
        DBExtractImpl db;
        DataSource ds(argv[2], DSN_SYSTEM, "", "");
        return db.Connect(ds, argv[3], argv[4]) && Extract(db, ds, argv[5], std::atol(argv[6])) ? 0 : 1;
    }
    const bool smoke = argc > 1 && std::strcmp(argv[1], "--smoke") == 0;
    const long rows = smoke ? 1000 : 1000000;
    zorptest::OdbcFixture odbc;
    std::printf("%ld rows of integer, double, 20-200-byte text, timestamp, nullable text\n", rows);
    int failures = 0;

    if (odbc.HaveSqlite()) {
        const std::string database = odbc.Join("big.sqlite");
        odbc.AddSystemDsn("bench_sqlite", odbc.SqliteKeys(database));
        DBExtractImpl db;
        DataSource ds("bench_sqlite", DSN_SYSTEM, "", "");
        zorptest::TempDir out;
        if (db.Connect(ds, "", "") && Fill(db, false, rows)) {
            const Figures ours = ExtractProcess("bench_sqlite", "", "", out.Path(), rows);
            Print("SQLite: zorpdbx data file", ours, rows, out.Join("big.dbm"));
            // Adds 1 for a failed extract and 0 for a good one.
            failures += !ours.ok;
            // sqlite3 writes its CSV to standard output, which RunTool sends straight into
            // big.csv. If the program is not installed the spawn fails, and the two lines below
            // print nothing.
            const Figures tool = RunTool({"sqlite3", "-csv", database, kSelect}, out.Join("big.csv"));
            if (tool.ok) Print("SQLite: sqlite3 -csv", tool, rows, out.Join("big.csv"));
            if (tool.ok) PrintRatio("SQLite: ratio", ours, tool);
        } else {
            std::printf("SQLite: %s\n", static_cast<const char*>(db.GetErrorDetails().utf8_str()));
            ++failures;
        }
    } else {
        std::printf("SQLite: skipped, the SQLite ODBC driver is not installed\n");
    }

    zorptest::PrivatePostgres server;
    if (!odbc.HavePostgres() || !server.IsRunning()) {
        std::printf("PostgreSQL: skipped, %s\n",
                    odbc.HavePostgres() ? server.SkipReason().c_str() : "the PostgreSQL ODBC driver is not installed");
    } else {
        odbc.AddSystemDsn("bench_pg", odbc.PostgresKeys(server.Port(), "postgres"));
        DBExtractImpl db;
        DataSource ds("bench_pg", DSN_SYSTEM, "", "");
        zorptest::TempDir out;
        if (db.Connect(ds, zorptest::PrivatePostgres::kUser, zorptest::PrivatePostgres::kPassword) &&
            Fill(db, true, rows)) {
            const Figures ours = ExtractProcess("bench_pg", zorptest::PrivatePostgres::kUser,
                                                zorptest::PrivatePostgres::kPassword, out.Path(), rows);
            Print("PostgreSQL: zorpdbx", ours, rows, out.Join("big.dbm"));
            failures += !ours.ok;
            // \copy is carried out by psql itself, which writes the CSV file on the client side.
            // That is why standard output goes to a separate psql.out below.
            const std::string copy = "\\copy (" + std::string(kSelect) + ") to '" + out.Join("big.csv") + "' csv";
            // With -X psql skips its startup files, so a user's settings cannot change the run.
            // The password travels in the environment because psql takes none on its command line
            // and would otherwise ask for it.
            const Figures tool = RunTool({"psql", "-X", "-q", "-h", "127.0.0.1", "-p", std::to_string(server.Port()),
                                          "-U", zorptest::PrivatePostgres::kUser, "-d", "postgres", "-c", copy},
                                         out.Join("psql.out"),
                                         {std::string("PGPASSWORD=") + zorptest::PrivatePostgres::kPassword});
            if (tool.ok) Print("PostgreSQL: psql \\copy csv", tool, rows, out.Join("big.csv"));
            if (tool.ok) PrintRatio("PostgreSQL: ratio", ours, tool);
        } else {
            std::printf("PostgreSQL: %s\n", static_cast<const char*>(db.GetErrorDetails().utf8_str()));
            ++failures;
        }
    }
    return failures == 0 ? 0 : 1;
}
