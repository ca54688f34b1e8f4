/*
 * Starts a child program with posix_spawn and can leave the collection of its exit status to a
 * detached thread. ZORPSpawn prepares the file actions in a SpawnActions object and carries one
 * error number through the steps, skipping the rest after a failure. argv[0] is used as a path as
 * it stands, with no search through PATH. The pid it returns still has to be waited for, which
 * ZORPReapWhenEnded does in the background.
 */
#include "ZORPSpawn.h"

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <thread>

extern char** environ;

namespace {

// The spawn's file actions, released however the start ends.
class SpawnActions {
public:
    SpawnActions() { m_ok = posix_spawn_file_actions_init(&m_actions) == 0; }
    ~SpawnActions() {
        if (m_ok) posix_spawn_file_actions_destroy(&m_actions);
    }
    SpawnActions(const SpawnActions&) = delete;
    SpawnActions& operator=(const SpawnActions&) = delete;

    bool Ok() const { return m_ok; }
    posix_spawn_file_actions_t* Get() { return &m_actions; }

private:
    posix_spawn_file_actions_t m_actions;
    bool m_ok = false;
};

}  // namespace

pid_t ZORPSpawn(const std::vector<std::string>& argv, const ZORPSpawnOptions& options, std::string* error) {
    if (argv.empty() || argv[0].empty()) {
        if (error) *error = "no program to start";
        return -1;
    }
    SpawnActions actions;
    int rc = actions.Ok() ? 0 : ENOMEM;
    // The copy to standard output must come before the close below, which would otherwise shut
    // stdoutFd first.
    if (rc == 0 && options.stdoutFd >= 0 && options.stdoutFd != STDOUT_FILENO)
        rc = posix_spawn_file_actions_adddup2(actions.Get(), options.stdoutFd, STDOUT_FILENO);
    // Files, sockets and pipes of the IDE are none of the child's business,
    // and a child that outlives the IDE must not hold them open.
    if (rc == 0) rc = posix_spawn_file_actions_addclosefrom_np(actions.Get(), STDERR_FILENO + 1);
    std::vector<char*> args;
    for (const std::string& a : argv) args.push_back(const_cast<char*>(a.c_str()));
    args.push_back(nullptr);
    pid_t pid = -1;
    if (rc == 0)
        rc = posix_spawn(&pid, args[0], actions.Get(), nullptr, args.data(),
                         options.envp ? options.envp : environ);
    // posix_spawn returns the error number itself and does not report through errno.
    if (rc != 0) {
        if (error) *error = std::strerror(rc);
        return -1;
    }
    return pid;
}

void ZORPReapWhenEnded(pid_t pid) {
    if (pid <= 0) return;
    std::thread([pid] {
        int status = 0;
        while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
        }
    }).detach();
}
