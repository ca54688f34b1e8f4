// One interpreter host program started by this process: started with its IPC
// service name, waited for until it has registered it, ended with a signal.
#pragma once

#include <atomic>
#include <string>
#include <vector>
#include <sys/types.h>

class wxConfigBase;

// A service name for a new host of this process, never given before.
std::string WKINewHostServiceName();

// The host program for an IDE configuration: the setting
// "interpreter_host_program", else zorpwkihost beside this program, else in
// <vsdir>; empty when none is there or "interpreter_in_process" is set.
// Without a configuration: the program beside this one, if there is one.
std::string WKIFindHostProgram(wxConfigBase* config);

class WKIHostProcess {
public:
    // Takes the environment the host will get: made on the thread that owns
    // the environment, the object may start hosts on any other, while that
    // thread goes on changing it.
    WKIHostProcess();
    ~WKIHostProcess();  // kills a host still running and reaps it
    WKIHostProcess(const WKIHostProcess&) = delete;
    WKIHostProcess& operator=(const WKIHostProcess&) = delete;

    // Starts program with the service name; true once it says it is ready
    // (within timeoutMs). The thread that starts the program must outlive the
    // host: the host ends when that thread does. The host's temporary files go
    // to a private folder of its own, removed when it has been reaped.
    bool Start(const std::string& program, const std::string& service, int timeoutMs, std::string& error);
    // Start in two steps: the program is started, and later waited for (any thread).
    bool Spawn(const std::string& program, const std::string& service, std::string& error);
    bool WaitReady(int timeoutMs, std::string& error);

    // Takes over other's host (started or not); other is left empty, this
    // one's host, if any, is killed first.
    void TakeOver(WKIHostProcess& other);
    const std::string& Program() const { return m_program; }
    const std::string& Service() const { return m_service; }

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
    void CloseReadyPipe();
    // Ends this one's host, if any, and removes its folder.
    void Discard();
    std::atomic<pid_t> m_pid{-1};
    std::string m_folder;  // the host's TMPDIR
    int m_folderHold = -1;  // keeps the folder from other programs' clean-up
    std::vector<std::string> m_environment;  // as it was when this was made
    std::string m_program, m_service;
    int m_readyFd = -1;    // the host's standard output until it said "ready"
};
