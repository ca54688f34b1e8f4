// A private PostgreSQL server for tests: a cluster made by initdb in a
// temporary folder, listening on a free loopback port and a socket in that
// folder, with a password (scram) superuser. Run as an unprivileged user
// ("nobody") when the tests run as root, since initdb refuses root.
#pragma once

#include "TestUtil.h"

#include <string>
#include <vector>

namespace zorptest {

class PrivatePostgres {
public:
    static constexpr const char* kUser = "zorp";
    // Braces test the quoting of File DSN logins. (A ";" would not do: unixODBC
    // rebuilds a File DSN's connect string for the driver without braces.)
    static constexpr const char* kPassword = "zorp{pw}";

    // Makes and starts the cluster; check IsRunning (SkipReason says why not).
    PrivatePostgres();
    ~PrivatePostgres();
    PrivatePostgres(const PrivatePostgres&) = delete;
    PrivatePostgres& operator=(const PrivatePostgres&) = delete;

    bool IsRunning() const { return m_running; }
    const std::string& SkipReason() const { return m_reason; }
    int Port() const { return m_port; }
    // Stops the server at once (tests of a dead server).
    void Stop();

    // The folder of the server programs ("pg_config --bindir" or
    // /usr/lib/postgresql/*/bin), empty when PostgreSQL is not installed.
    static std::string BinFolder();

private:
    // A test process that crashes must not leave its server running: a
    // watchdog process waits for the end of a pipe that only we hold, then
    // stops the server and removes its folder.
    void StartWatchdog();
    // Runs a program of the bin folder as the server's user; exit status.
    int Run(const std::vector<std::string>& args, const std::string& log);

    TempDir m_dir;
    std::string m_bin;
    std::string m_data;
    int m_port = 0;
    bool m_running = false;
    std::string m_reason;
    unsigned m_uid = 0, m_gid = 0;
    int m_watchPipe = -1;
    int m_watchdog = 0;  // pid
};

}  // namespace zorptest
