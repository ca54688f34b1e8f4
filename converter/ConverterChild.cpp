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
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

// Only async-signal-safe calls between fork and exec: everything is prepared here.
[[noreturn]] void ExecChild(const char* program, char* const* argv, const char* workDir, int logFd, int errorPipe,
                            unsigned long long cap) {
    setpgid(0, 0);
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

void KillGroup(pid_t pid) {
    kill(-pid, SIGKILL);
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
    int errorPipe[2];
    if (pipe2(errorPipe, O_CLOEXEC) != 0) {
        result.launchError = errno;
        if (logFd >= 0) close(logFd);
        return result;
    }
    const pid_t pid = fork();
    if (pid < 0) {
        result.launchError = errno;
        close(errorPipe[0]);
        close(errorPipe[1]);
        if (logFd >= 0) close(logFd);
        return result;
    }
    if (pid == 0)
        ExecChild(program.c_str(), argv.data(), options.workDir.c_str(), logFd, errorPipe[1], options.outputCapBytes);

    // Also from here: the child may not have run setpgid yet when we kill its group.
    setpgid(pid, pid);
    close(errorPipe[1]);
    if (logFd >= 0) close(logFd);
    int execError = 0;
    ssize_t n;
    do {
        n = read(errorPipe[0], &execError, sizeof execError);
    } while (n < 0 && errno == EINTR);
    close(errorPipe[0]);
    if (n == sizeof execError) {
        waitpid(pid, nullptr, 0);
        result.outcome = ConverterChildResult::LaunchFailed;
        result.launchError = execError;
        return result;
    }

    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(options.timeoutSeconds);
    int status = 0;
    bool timedOut = false;
    for (;;) {
        const pid_t done = waitpid(pid, &status, WNOHANG);
        if (done == pid) break;
        if (done < 0 && errno != EINTR) break;
        if (std::chrono::steady_clock::now() >= deadline) {
            timedOut = true;
            KillGroup(pid);
            waitpid(pid, &status, 0);
            break;
        }
        if (options.idle) options.idle();
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    // Helpers the child left behind (the office suite starts several) go with it.
    KillGroup(pid);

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
