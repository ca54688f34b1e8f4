/*
 * Runs the interpreter host as a child process and looks after it until its exit status is
 * collected. Spawn gives the child a pipe for its output and a folder for its leftovers;
 * WaitReady, which needs a Spawn before it, reads that pipe until the host reports itself ready.
 * The pid, the pipe's read end and the folder belong to one object at a time, and TakeOver moves
 * them to another. Reap ends that ownership: it collects the status, forgets the pid and removes
 * the folder.
 */
#include "WKIHostProcess.h"

#include "files/ZORPFolderTree.h"
#include "files/ZORPSpawn.h"

#include <wx/config.h>

#include <cerrno>
#include <cstdlib>
#include <chrono>
#include <csignal>
#include <cstring>
#include <thread>
#include <vector>

#include <fcntl.h>
#include <poll.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace {

// The folder of a host's leftovers, in the temporary folder.
const char kHostFolderPrefix[] = "zorp-host-";

bool IsExecutable(const std::string& path) {
    return !path.empty() && access(path.c_str(), X_OK) == 0;
}

// readlink writes no terminating zero, so the path is built from the returned length. Empty when
// the link cannot be read.
std::string SelfFolder() {
    char self[4096];
    const ssize_t n = readlink("/proc/self/exe", self, sizeof self - 1);
    if (n <= 0) return std::string();
    std::string path(self, size_t(n));
    const size_t slash = path.rfind('/');
    return slash == std::string::npos ? std::string() : path.substr(0, slash);
}

}  // namespace

// The pid separates processes running at the same time and the counter separates hosts of one
// process: process 4711 names its first host with the ending "4711-1".
std::string WKINewHostServiceName() {
    static std::atomic<unsigned> counter{0};
    return "ZORP Interpreter Host " + std::to_string(getpid()) + "-" + std::to_string(++counter);
}

// A configured program decides alone: if it is not executable the result is empty, with no
// fallback to the other places. Otherwise the program beside this one goes before the one in
// vsdir.
std::string WKIFindHostProgram(wxConfigBase* config) {
    wxString vsdir;
    if (config) {
        if (config->ReadBool("interpreter_in_process", false)) return std::string();
        const wxString program = config->Read("interpreter_host_program", wxString());
        if (!program.empty()) return IsExecutable(std::string(program.fn_str())) ? std::string(program.fn_str()) : "";
        vsdir = config->Read("vsdir", wxString());
    }
    const std::string beside = SelfFolder() + "/zorpwkihost";
    if (IsExecutable(beside)) return beside;
    if (!vsdir.empty()) {
        const std::string installed = std::string(vsdir.fn_str()) + "/zorpwkihost";
        if (IsExecutable(installed)) return installed;
    }
    return std::string();
}

WKIHostProcess::WKIHostProcess() {
    // Copied once, here: later changes to this process's environment, TMPDIR included, do not
    // reach a host spawned by this object.
    for (char** e = environ; *e; ++e) m_environment.emplace_back(*e);
}

WKIHostProcess::~WKIHostProcess() { Discard(); }

void WKIHostProcess::Discard() {
    CloseReadyPipe();
    if (Running()) {
        Kill();
        Reap(1000);
    }
    // Reap has already removed the folder of a running host; this call covers the other cases and
    // does nothing when the name is empty.
    RemoveFolder();
}

bool WKIHostProcess::Start(const std::string& program, const std::string& service, int timeoutMs,
                           std::string& error) {
    return Spawn(program, service, error) && WaitReady(timeoutMs, error);
}

void WKIHostProcess::TakeOver(WKIHostProcess& other) {
    // Without this test, Discard would kill the very host that is to be kept.
    if (&other == this) return;
    Discard();
    // The other object is left with -1, so its destructor has no process to kill. m_environment is
    // not moved: a later Spawn here uses this object's own copy.
    m_pid = other.m_pid.exchange(-1);
    m_folder = std::move(other.m_folder);
    m_folderHold = other.m_folderHold;
    other.m_folderHold = -1;
    m_program = std::move(other.m_program);
    m_service = std::move(other.m_service);
    m_readyFd = other.m_readyFd;
    other.m_folder.clear();
    other.m_program.clear();
    other.m_service.clear();
    other.m_readyFd = -1;
}

void WKIHostProcess::CloseReadyPipe() {
    if (m_readyFd >= 0) close(m_readyFd);
    m_readyFd = -1;
}

bool WKIHostProcess::Spawn(const std::string& program, const std::string& service, std::string& error) {
    CloseReadyPipe();
    m_program = program;
    m_service = service;
    int out[2];
    // Close-on-exec keeps both ends out of unrelated children. One that inherited the write end
    // would hold the pipe open after the host died, and WaitReady would miss the end of file.
    if (pipe2(out, O_CLOEXEC) != 0) {
        error = std::strerror(errno);
        return false;
    }
    // Whatever the host leaves when it is killed stays in one folder.
    std::string tmp = "/tmp";
    for (const std::string& e : m_environment)
        if (e.compare(0, 7, "TMPDIR=") == 0 && e.size() > 7) tmp = e.substr(7);
    // Named for this process: a later start removes it if this one is killed.
    std::string pattern = OwnedFolderPattern(tmp, kHostFolderPrefix);
    std::vector<char> folder(pattern.begin(), pattern.end());
    folder.push_back('\0');
    if (!mkdtemp(folder.data())) {
        error = std::string("no temporary folder for the interpreter host: ") + std::strerror(errno);
        close(out[0]);
        close(out[1]);
        return false;
    }
    m_folder = folder.data();
    m_folderHold = HoldFolder(m_folder);
    // The host takes this folder as its TMPDIR once its IPC service is
    // registered: the socket folder may follow TMPDIR and must be ours.
    std::vector<std::string> envText;
    // An inherited entry is dropped first, so the list holds this name just once.
    for (const std::string& e : m_environment)
        if (e.compare(0, 17, "ZORP_HOST_TMPDIR=") != 0) envText.push_back(e);
    envText.push_back("ZORP_HOST_TMPDIR=" + m_folder);
    std::vector<char*> envp;
    // These pointers lead into envText, which must stay unchanged until ZORPSpawn returns.
    for (std::string& e : envText) envp.push_back(&e[0]);
    envp.push_back(nullptr);
    ZORPSpawnOptions spawn;
    spawn.stdoutFd = out[1];
    spawn.envp = envp.data();
    std::string why;
    const pid_t pid = ZORPSpawn({program, service, std::to_string(getpid())}, spawn, &why);
    if (pid < 0) {
        error = "the interpreter host " + program + " did not start (" + why + ")";
        close(out[0]);
        close(out[1]);
        RemoveFolder();
        return false;
    }
    // With this copy of the write end still open, a host that dies early would not end the read in
    // WaitReady, which would then wait out its whole timeout.
    close(out[1]);
    m_pid = pid;
    m_readyFd = out[0];
    // While the host starts: the folders of hosts whose programs were killed.
    RemoveFoldersOfEndedOwners(tmp, kHostFolderPrefix);
    return true;
}

bool WKIHostProcess::WaitReady(int timeoutMs, std::string& error) {
    if (m_readyFd < 0) {
        error = "the interpreter host " + m_program + " was not started";
        return false;
    }
    // The host writes "ready" once its service is registered.
    std::string said;
    // The deadline is fixed once, so interrupted or partial reads do not extend it: with 5000 ms,
    // a signal after 1200 leaves 3800 for the next poll.
    const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
    bool ready = false;
    while (!ready) {
        const auto left =
            std::chrono::duration_cast<std::chrono::milliseconds>(end - std::chrono::steady_clock::now()).count();
        if (left <= 0) break;
        pollfd p{m_readyFd, POLLIN, 0};
        const int r = poll(&p, 1, int(left));
        if (r < 0 && errno == EINTR) continue;
        if (r <= 0) break;
        char buf[64];
        const ssize_t n = read(m_readyFd, buf, sizeof buf);
        if (n <= 0) break;
        said.append(buf, size_t(n));
        // The whole text so far is searched, since the word may arrive in pieces such as "rea" and
        // "dy\n".
        ready = said.find("ready\n") != std::string::npos;
    }
    CloseReadyPipe();
    if (!ready) {
        // Zero wait: a host that has ended gives its own status, one still running is killed at
        // once and reported by that signal.
        const std::string how = Reap(0);
        error = "the interpreter host " + m_program + " did not start (" + how + ")";
        return false;
    }
    return true;
}

// Only asks the host to end; the pid stays set until Reap collects it.
void WKIHostProcess::Terminate() {
    const pid_t pid = m_pid;
    if (pid > 0) kill(pid, SIGTERM);
}

bool WKIHostProcess::Alive() const {
    const pid_t pid = m_pid;
    if (pid <= 0) return false;
    siginfo_t info;
    // With WNOHANG, waitid also returns 0 when nothing has ended; a si_pid still at zero then
    // tells a running host from an ended one.
    info.si_pid = 0;
    // WNOWAIT: the host that has ended stays for Reap.
    return waitid(P_PID, id_t(pid), &info, WEXITED | WNOHANG | WNOWAIT) == 0 && info.si_pid == 0;
}

void WKIHostProcess::Kill() {
    const pid_t pid = m_pid;
    if (pid > 0) kill(pid, SIGKILL);
}

// Polls every 5 ms for up to waitMs, then kills the host and blocks until it is gone. The returned
// text is meant for error messages.
std::string WKIHostProcess::Reap(int waitMs) {
    const pid_t pid = m_pid;
    if (pid <= 0) return "not running";
    int status = 0;
    const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(waitMs);
    pid_t got;
    while ((got = waitpid(pid, &status, WNOHANG)) == 0 && std::chrono::steady_clock::now() < end)
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    if (got == 0) {
        kill(pid, SIGKILL);
        while ((got = waitpid(pid, &status, 0)) < 0 && errno == EINTR) {}
    }
    // Once collected, the pid may be given to another process, so it must not be signalled again.
    m_pid = -1;
    RemoveFolder();
    if (got < 0) return "lost";
    if (WIFSIGNALED(status)) {
        const int sig = WTERMSIG(status);
        const char* name = strsignal(sig);
        return "signal " + std::to_string(sig) + (name ? std::string(" (") + name + ")" : std::string());
    }
    if (WIFEXITED(status)) return "exit code " + std::to_string(WEXITSTATUS(status));
    return "ended";
}

// May be called repeatedly. The held descriptor is closed only after the folder's tree has been
// removed.
void WKIHostProcess::RemoveFolder() {
    if (m_folder.empty()) return;
    RemoveFolderTree(m_folder);
    m_folder.clear();
    if (m_folderHold >= 0) close(m_folderHold);
    m_folderHold = -1;
}
