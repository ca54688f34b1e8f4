// A private CUPS scheduler for tests: cupsd in the foreground with its own
// configuration, spool, temporary and log folders below a temporary folder,
// listening on a free loopback port, no browsing. Two raw queues: "proof",
// whose jobs land in SpooledPath(), and "other", the default. The client
// library of the test process is pointed at it (CUPS_SERVER) while it lives.
//
// The queues print through a small "capture" back end that writes each job's
// bytes to the file of its device URI: the scheduler's own file: device sends
// nothing for raw queues without filters.
#pragma once

#include "TestUtil.h"

#include <sys/types.h>

#include <memory>
#include <string>

namespace zorptest {

class PrivateCups {
public:
    PrivateCups();
    ~PrivateCups();
    PrivateCups(const PrivateCups&) = delete;
    PrivateCups& operator=(const PrivateCups&) = delete;

    // Empty when the scheduler runs; else why not (cupsd missing, start failed).
    const std::string& SkipReason() const { return m_skip; }
    bool Running() const { return m_pid > 0; }
    // "127.0.0.1:<port>".
    const std::string& Address() const { return m_address; }
    // Where the queue "proof" writes a job (complete once it exists).
    std::string SpooledPath() const { return m_root.Join("out/spooled.prn"); }
    // Waits up to seconds for the spooled file; its bytes, or false.
    bool WaitForSpooled(std::string& bytes, int seconds = 20) const;

    // Stops the scheduler at once (SIGKILL), as a crash would.
    void Kill();
    // Queue administration through IPP; true on success.
    bool Pause(const std::string& queue);
    bool RejectJobs(const std::string& queue);
    // The scheduler's error log, for failure messages.
    std::string ErrorLog() const;

private:
    void Start();

    TempDir m_root;
    std::string m_address;
    std::string m_skip;
    pid_t m_pid = -1;
    std::unique_ptr<EnvOverride> m_server;
};

}  // namespace zorptest
