// One interpreter host program started by this process: started with its IPC
// service name, waited for until it has registered it, ended with a signal.
#pragma once

#include <atomic>
#include <string>
#include <sys/types.h>

class WKIHostProcess {
public:
    WKIHostProcess() = default;
    ~WKIHostProcess();  // kills a host still running and reaps it
    WKIHostProcess(const WKIHostProcess&) = delete;
    WKIHostProcess& operator=(const WKIHostProcess&) = delete;

    // Starts program with the service name; true once it says it is ready
    // (within timeoutMs). The thread that calls this must outlive the host:
    // the host ends when that thread does. The host's temporary files go to a
    // private folder of its own, removed when it has been reaped.
    bool Start(const std::string& program, const std::string& service, int timeoutMs, std::string& error);

    bool Running() const { return m_pid > 0; }
    // Started and not ended, reaped or not; any thread.
    bool Alive() const;
    pid_t Pid() const { return m_pid; }

    // Asks the host to end (SIGTERM); any thread.
    void Terminate();
    // SIGKILL; any thread.
    void Kill();
    // Waits up to waitMs for the host to end (killing it after that) and reaps
    // it; the text says how it ended ("signal 9 (Killed)", "exit code 1").
    std::string Reap(int waitMs);

private:
    void RemoveFolder();
    std::atomic<pid_t> m_pid{-1};
    std::string m_folder;  // the host's TMPDIR
};
