#include "ConverterChild.h"

#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <sstream>
#include <thread>

#include <fcntl.h>
#include <sys/prctl.h>
#include <sys/resource.h>
#include <sys/syscall.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

// Only async-signal-safe calls between fork and exec: everything is prepared here.
[[noreturn]] void ExecChild(const char* program, char* const* argv, const char* workDir, int logFd, int errorPipe,
                            unsigned long long cap) {
    setpgid(0, 0);
    sigset_t none;
    sigemptyset(&none);
    sigprocmask(SIG_SETMASK, &none, nullptr);
    signal(SIGTERM, SIG_DFL);
    signal(SIGXFSZ, SIG_DFL);
    signal(SIGPIPE, SIG_DFL);
    if (cap > 0) {
        rlimit limit;
        limit.rlim_cur = limit.rlim_max = static_cast<rlim_t>(cap);
        setrlimit(RLIMIT_FSIZE, &limit);
    }
    int devNull = open("/dev/null", O_RDONLY);
    if (devNull >= 0) dup2(devNull, 0);
    if (logFd >= 0) {
        dup2(logFd, 1);
        dup2(logFd, 2);
    }
    int error = 0;
    if (workDir[0] == '\0' || chdir(workDir) == 0) {
        execv(program, argv);
    }
    error = errno;
    ssize_t ignored = write(errorPipe, &error, sizeof error);
    (void)ignored;
    _exit(127);
}

volatile sig_atomic_t g_keptProgram = 0;

// SIGTERM to the keeper: the time is up. The program's group goes at once;
// the keeper's loop then sweeps the rest.
void OnKeeperStop(int) {
    const pid_t program = g_keptProgram;
    if (program > 0) {
        kill(-program, SIGKILL);
        kill(program, SIGKILL);
    }
}

// Every direct child of this process gets SIGKILL (found in /proc by their
// parent's id: descendants in sessions of their own are children of the
// keeper once their parents have ended). Async-signal-safe: raw reads only.
int KillChildren() {
    const pid_t self = getpid();
    const int proc = open("/proc", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (proc < 0) return 0;
    int killed = 0;
    alignas(8) char entries[4096];
    for (;;) {
        const long n = syscall(SYS_getdents64, proc, entries, sizeof entries);
        if (n <= 0) break;
        for (long at = 0; at < n;) {
            struct Entry {
                unsigned long long ino;
                long long off;
                unsigned short reclen;
                unsigned char type;
                char name[1];
            };
            const Entry* e = reinterpret_cast<const Entry*>(entries + at);
            at += e->reclen;
            pid_t pid = 0;
            const char* c = e->name;
            for (; *c >= '0' && *c <= '9' && pid < 100000000; ++c) pid = pid * 10 + (*c - '0');
            if (*c != '\0' || pid <= 0 || pid == self) continue;
            char path[64] = "/proc/";
            size_t len = 6;
            for (const char* d = e->name; *d && len < sizeof path - 6; ++d) path[len++] = *d;
            const char tail[] = "/stat";
            for (size_t k = 0; k < sizeof tail; ++k) path[len++] = tail[k];
            const int fd = open(path, O_RDONLY | O_CLOEXEC);
            if (fd < 0) continue;
            char line[512];
            const ssize_t got = read(fd, line, sizeof line - 1);
            close(fd);
            if (got <= 0) continue;
            line[got] = '\0';
            // "pid (name) state ppid ...": the name may hold anything, ")" too.
            const char* nameEnd = nullptr;
            for (const char* p = line; *p; ++p)
                if (*p == ')') nameEnd = p;
            if (!nameEnd || nameEnd[1] != ' ' || !nameEnd[2] || nameEnd[3] != ' ') continue;
            pid_t parent = 0;
            for (const char* p = nameEnd + 4; *p >= '0' && *p <= '9'; ++p) parent = parent * 10 + (*p - '0');
            if (parent == self && kill(pid, SIGKILL) == 0) ++killed;
        }
    }
    close(proc);
    return killed;
}

// The keeper: between us and the program, a child subreaper, so that every
// descendant the program leaves becomes its child, even one that started a
// session of its own. When the program ends, or the time is up (SIGTERM), it
// ends them all, then reports how the program ended. Runs between fork and
// exit: async-signal-safe calls only. SIGTERM arrives blocked.
[[noreturn]] void RunKeeper(const char* program, char* const* argv, const char* workDir, int logFd, int errorPipe,
                            int reportPipe, unsigned long long cap) {
    setpgid(0, 0);
    prctl(PR_SET_CHILD_SUBREAPER, 1, 0, 0, 0);
    // The parent's handlers (the toolkit's child watch among them) must not
    // run here: they would reap the keeper's children or wake the parent.
    for (int sig : {SIGCHLD, SIGINT, SIGHUP, SIGQUIT, SIGPIPE, SIGUSR1, SIGUSR2, SIGALRM})
        signal(sig, SIG_DFL);
    struct sigaction stop {};
    stop.sa_handler = OnKeeperStop;
    sigemptyset(&stop.sa_mask);
    sigaction(SIGTERM, &stop, nullptr);
    const pid_t child = fork();
    if (child == 0) ExecChild(program, argv, workDir, logFd, errorPipe, cap);
    if (child < 0) {
        const int error = errno;
        ssize_t ignored = write(errorPipe, &error, sizeof error);
        (void)ignored;
        _exit(127);
    }
    close(errorPipe);
    g_keptProgram = child;
    sigset_t term;
    sigemptyset(&term);
    sigaddset(&term, SIGTERM);
    sigprocmask(SIG_UNBLOCK, &term, nullptr);

    int report = 0;  // the program's wait status
    for (;;) {
        int status = 0;
        const pid_t done = waitpid(-1, &status, 0);
        if (done == child) {
            report = status;
            break;
        }
        if (done < 0 && errno == ECHILD) break;
    }
    // No stop after the program has been reaped: its id may be taken again.
    sigprocmask(SIG_BLOCK, &term, nullptr);
    g_keptProgram = 0;
    // Whatever the program left, in its group or a session of its own. A
    // child that cannot be found (no /proc) is left rather than waited for.
    for (;;) {
        const int killed = KillChildren();
        int status = 0;
        const pid_t done = waitpid(-1, &status, killed > 0 ? 0 : WNOHANG);
        if (done > 0 || (done < 0 && errno == EINTR)) continue;
        break;
    }
    ssize_t ignored = write(reportPipe, &report, sizeof report);
    (void)ignored;
    _exit(0);
}

std::string ReadWhole(const std::string& path, size_t maxBytes) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return {};
    in.seekg(0, std::ios::end);
    const std::streamoff size = in.tellg();
    const std::streamoff start = size > std::streamoff(maxBytes) ? size - std::streamoff(maxBytes) : 0;
    in.seekg(start);
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    return text;
}

}  // namespace

std::string LastLines(const std::string& text, size_t maxLines) {
    size_t end = text.size();
    while (end > 0 && (text[end - 1] == '\n' || text[end - 1] == '\r')) --end;
    size_t start = end;
    for (size_t lines = 0; start > 0; ) {
        const size_t nl = text.rfind('\n', start - 1);
        if (nl == std::string::npos) {
            start = 0;
            break;
        }
        if (++lines >= maxLines) {
            start = nl + 1;
            break;
        }
        start = nl;
    }
    return text.substr(start, end - start);
}

std::string FindConverterProgram(const std::string& program) {
    if (program.empty()) return {};
    auto executable = [](const std::string& path) {
        struct stat st;
        return stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode) && access(path.c_str(), X_OK) == 0;
    };
    if (program.find('/') != std::string::npos) return executable(program) ? program : std::string();
    const char* pathVar = std::getenv("PATH");
    std::stringstream dirs(pathVar ? pathVar : "/usr/local/bin:/usr/bin:/bin");
    std::string dir;
    while (std::getline(dirs, dir, ':')) {
        if (dir.empty()) dir = ".";
        const std::string candidate = dir + "/" + program;
        if (executable(candidate)) return candidate;
    }
    return {};
}

ConverterChildResult RunConverterChild(const ConverterChildOptions& options) {
    ConverterChildResult result;
    if (options.argv.empty()) {
        result.launchError = EINVAL;
        return result;
    }
    // Found before fork: the child runs only async-signal-safe calls.
    std::string program = FindConverterProgram(options.argv[0]);
    if (program.empty()) {
        result.launchError = ENOENT;
        return result;
    }
    // The child changes folder before exec: a relative program path must not follow it.
    if (program[0] != '/') {
        char cwd[4096];
        if (getcwd(cwd, sizeof cwd)) program = std::string(cwd) + "/" + program;
    }
    std::vector<char*> argv;
    for (const std::string& arg : options.argv) argv.push_back(const_cast<char*>(arg.c_str()));
    argv.push_back(nullptr);

    const int logFd = options.outputLog.empty()
                          ? -1
                          : open(options.outputLog.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    int errorPipe[2], reportPipe[2];
    if (pipe2(errorPipe, O_CLOEXEC) != 0) {
        result.launchError = errno;
        if (logFd >= 0) close(logFd);
        return result;
    }
    if (pipe2(reportPipe, O_CLOEXEC) != 0) {
        result.launchError = errno;
        close(errorPipe[0]);
        close(errorPipe[1]);
        if (logFd >= 0) close(logFd);
        return result;
    }
    // The keeper installs its stop handler before it takes SIGTERM.
    sigset_t term, previous;
    sigemptyset(&term);
    sigaddset(&term, SIGTERM);
    pthread_sigmask(SIG_BLOCK, &term, &previous);
    const pid_t keeper = fork();
    if (keeper == 0)
        RunKeeper(program.c_str(), argv.data(), options.workDir.c_str(), logFd, errorPipe[1], reportPipe[1],
                  options.outputCapBytes);
    pthread_sigmask(SIG_SETMASK, &previous, nullptr);
    const int forkError = errno;
    close(errorPipe[1]);
    close(reportPipe[1]);
    if (logFd >= 0) close(logFd);
    if (keeper < 0) {
        result.launchError = forkError;
        close(errorPipe[0]);
        close(reportPipe[0]);
        return result;
    }
    int execError = 0;
    ssize_t n;
    do {
        n = read(errorPipe[0], &execError, sizeof execError);
    } while (n < 0 && errno == EINTR);
    close(errorPipe[0]);
    if (n == sizeof execError) {
        waitpid(keeper, nullptr, 0);
        close(reportPipe[0]);
        result.outcome = ConverterChildResult::LaunchFailed;
        result.launchError = execError;
        return result;
    }

    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(options.timeoutSeconds);
    int keeperStatus = 0;
    bool stopSent = false;
    for (;;) {
        const pid_t done = waitpid(keeper, &keeperStatus, WNOHANG);
        if (done == keeper) break;
        if (done < 0 && errno != EINTR) break;
        if (std::chrono::steady_clock::now() >= deadline) {
            // The keeper ends the program and everything it started.
            kill(keeper, SIGTERM);
            stopSent = true;
            waitpid(keeper, &keeperStatus, 0);
            break;
        }
        if (options.idle) options.idle();
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    int report = 0;
    ssize_t got;
    do {
        got = read(reportPipe[0], &report, sizeof report);
    } while (got < 0 && errno == EINTR);
    close(reportPipe[0]);
    // Without a report the keeper itself was ended.
    const int status = got == sizeof report ? report : keeperStatus;
    const bool timedOut = stopSent;

    if (!options.outputLog.empty()) result.tail = LastLines(ReadWhole(options.outputLog, 16384), 8);
    if (timedOut) {
        result.outcome = ConverterChildResult::TimedOut;
    } else if (WIFSIGNALED(status)) {
        result.signal = WTERMSIG(status);
        result.outcome = result.signal == SIGXFSZ ? ConverterChildResult::OutputCapped
                                                  : ConverterChildResult::Signalled;
    } else {
        result.outcome = ConverterChildResult::Exited;
        result.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }
    return result;
}
