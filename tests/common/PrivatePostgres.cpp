/*
 * Brings up a throwaway PostgreSQL cluster and sees that it goes away again. The constructor finds
 * the server programs, chooses the account to run them, calls initdb, forks a watchdog and then
 * starts the server; when it gives up, m_running stays false and m_reason holds the text. Both
 * initdb and pg_ctl go through Run, which drops root first. The watchdog is forked with a copy of
 * the object, so m_bin, m_uid, m_gid and m_data must be set before StartWatchdog. It acts once the
 * pipe's write end closes, through the destructor or the death of the test process.
 */
#include "PrivatePostgres.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <glob.h>
#include <grp.h>
#include <netinet/in.h>
#include <pwd.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <filesystem>
#include <cstdlib>

namespace zorptest {

namespace {

// A port no one listens on right now.
int FreeLoopbackPort() {
    // The address keeps port 0, so bind lets the kernel choose a free port and getsockname reads
    // it back. The result is 0 when a step fails.
    const int s = socket(AF_INET, SOCK_STREAM, 0);
    if (s < 0) return 0;
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t len = sizeof a;
    int port = 0;
    if (bind(s, reinterpret_cast<sockaddr*>(&a), sizeof a) == 0 &&
        getsockname(s, reinterpret_cast<sockaddr*>(&a), &len) == 0)
        port = ntohs(a.sin_port);
    close(s);
    return port;
}

bool IsProgram(const std::string& path) { return access(path.c_str(), X_OK) == 0; }

// Output of a command run without a shell (first line).
std::string FirstLineOf(const char* program, const char* argument) {
    int fds[2];
    if (pipe(fds) != 0) return std::string();
    const pid_t pid = fork();
    if (pid == 0) {
        dup2(fds[1], 1);
        const int null = open("/dev/null", O_WRONLY);
        if (null >= 0) dup2(null, 2);
        close(fds[0]);
        execlp(program, program, argument, static_cast<char*>(nullptr));
        _exit(127);
    }
    // The parent must drop its own write end, or read would never see the end of the output. The
    // output is read completely although just one line is returned, so the child cannot block on a
    // full pipe.
    close(fds[1]);
    std::string out;
    char buffer[512];
    ssize_t n;
    while ((n = read(fds[0], buffer, sizeof buffer)) > 0) out.append(buffer, size_t(n));
    close(fds[0]);
    int status = 0;
    if (pid > 0) waitpid(pid, &status, 0);
    const size_t eol = out.find('\n');
    return eol == std::string::npos ? out : out.substr(0, eol);
}

}  // namespace

std::string PrivatePostgres::BinFolder() {
    const std::string fromConfig = FirstLineOf("pg_config", "--bindir");
    // pg_config can be installed without the server, so its folder counts only when initdb is
    // there too; otherwise the Debian-style folders are searched.
    if (!fromConfig.empty() && IsProgram(fromConfig + "/initdb")) return fromConfig;
    glob_t g{};
    std::string found;
    if (glob("/usr/lib/postgresql/*/bin/initdb", 0, nullptr, &g) == 0 && g.gl_pathc > 0) {
        found = g.gl_pathv[g.gl_pathc - 1];  // the newest version
        found = found.substr(0, found.rfind('/'));
    }
    globfree(&g);
    return found;
}

PrivatePostgres::PrivatePostgres() : m_bin(BinFolder()) {
    if (m_bin.empty()) {
        m_reason = "PostgreSQL server programs (initdb, pg_ctl) are not installed";
        return;
    }
    if (geteuid() == 0) {
        const passwd* nobody = getpwnam("nobody");
        if (!nobody) {
            m_reason = "running as root and there is no user 'nobody' to run PostgreSQL as";
            return;
        }
        m_uid = nobody->pw_uid;
        m_gid = nobody->pw_gid;
        // mkdtemp makes the folder accessible to its owner alone, so without this the server's
        // user could not even enter it.
        if (chown(m_dir.Path().c_str(), m_uid, m_gid) != 0) {
            m_reason = "cannot hand the cluster folder to 'nobody'";
            return;
        }
    }
    m_data = m_dir.Join("data");
    const std::string pwfile = m_dir.Join("pw");
    WriteFile(pwfile, std::string(kPassword) + "\n");
    if (geteuid() == 0 && chown(pwfile.c_str(), m_uid, m_gid) != 0) {
        m_reason = "cannot hand the password file to 'nobody'";
        return;
    }
    const std::string log = m_dir.Join("server.log");
    if (Run({"initdb", "-D", m_data, "-U", kUser, "--pwfile=" + pwfile, "--auth=scram-sha-256", "-E", "UTF8",
             "--no-locale", "--no-sync"},
            m_dir.Join("initdb.log")) != 0) {
        m_reason = "initdb failed: " + ReadFile(m_dir.Join("initdb.log"));
        return;
    }
    StartWatchdog();
    // Another process can take the port between the closing of the probe socket and the server's
    // own bind, so each of up to three attempts asks for a new one.
    for (int attempt = 0; attempt < 3 && !m_running; ++attempt) {
        m_port = FreeLoopbackPort();
        // The socket goes into the temporary folder because the default socket folder may not be
        // writable for this user. Durability is switched off for speed, as the data is thrown
        // away.
        const std::string options = "-p " + std::to_string(m_port) + " -k " + m_dir.Path() +
                                    " -c listen_addresses=127.0.0.1 -c fsync=off -c full_page_writes=off";
        // With -w, pg_ctl returns only once the server is ready or the 60 seconds are over, so
        // exit status 0 means that tests can connect.
        m_running = Run({"pg_ctl", "-D", m_data, "-o", options, "-l", log, "-w", "-t", "60", "start"},
                        m_dir.Join("pg_ctl.log")) == 0;
    }
    if (!m_running) m_reason = "the PostgreSQL server did not start: " + ReadFile(log);
}

PrivatePostgres::~PrivatePostgres() {
    Stop();
    if (m_watchPipe >= 0) {
        // Closing the pipe wakes the watchdog. Waiting for it keeps its removal of the folder from
        // running at the same time as the one in m_dir's destructor.
        close(m_watchPipe);
        int status = 0;
        waitpid(m_watchdog, &status, 0);
    }
}

void PrivatePostgres::StartWatchdog() {
    int fds[2];
    // Close-on-exec: the server and pg_ctl must not hold the pipe open.
    if (pipe2(fds, O_CLOEXEC) != 0) return;
    const pid_t pid = fork();
    if (pid < 0) {
        close(fds[0]);
        close(fds[1]);
        return;
    }
    if (pid == 0) {
        close(fds[1]);
        setsid();  // out of the test's process group, which a time-out kills
        char c;
        while (read(fds[0], &c, 1) != 0 && errno == EINTR) {
        }
        // This copy of the object dates from before the server start, so m_running is still false
        // here and Stop would return without doing anything.
        m_running = true;
        Stop();
        std::error_code ec;
        std::filesystem::remove_all(m_dir.Path(), ec);
        // _exit skips the destructors and exit handlers inherited from the test process.
        _exit(0);
    }
    close(fds[0]);
    m_watchPipe = fds[1];
    m_watchdog = pid;
}

void PrivatePostgres::Stop() {
    if (!m_running) return;
    Run({"pg_ctl", "-D", m_data, "-m", "immediate", "-w", "stop"}, m_dir.Join("stop.log"));
    m_running = false;
}

int PrivatePostgres::Run(const std::vector<std::string>& args, const std::string& log) {
    const std::string program = m_bin + "/" + args[0];
    const pid_t pid = fork();
    if (pid < 0) return -1;
    if (pid == 0) {
        // The log is opened before root is given up, then handed to the server's user.
        const int out = open(log.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        if (out >= 0) {
            dup2(out, 1);
            dup2(out, 2);
        }
        if (geteuid() == 0) {
            if (out >= 0 && fchown(out, m_uid, m_gid) != 0) _exit(126);
            // The order matters: after setuid the process may no longer change its groups.
            if (setgroups(0, nullptr) != 0 || setgid(m_gid) != 0 || setuid(m_uid) != 0) _exit(126);
        }
        if (chdir(m_dir.Path().c_str()) != 0) _exit(126);
        std::vector<char*> argv;
        argv.push_back(const_cast<char*>(program.c_str()));
        for (size_t i = 1; i < args.size(); ++i) argv.push_back(const_cast<char*>(args[i].c_str()));
        argv.push_back(nullptr);
        execv(program.c_str(), argv.data());
        _exit(127);
    }
    int status = 0;
    while (waitpid(pid, &status, 0) < 0) {
    }
    // A program ended by a signal gives -1. In the child, 126 stands for a failed set-up and 127
    // for a failed exec.
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

}  // namespace zorptest
