// A spooler in memory: queues as configured, every job's bytes kept, and
// failures on request. For tests and for print-to-memory checks.
#pragma once

#include "ProofSpooler.h"

#include <cstddef>
#include <limits>

class MemorySpooler : public ProofSpooler {
public:
    struct Job {
        int id = 0;
        wxString queue;
        std::string title;
        std::string data;
        bool finished = false;
        bool cancelled = false;
    };

    bool ListQueues(std::vector<ProofQueue>& queues) override;
    bool Open(const wxString& queue) override;
    int StartJob(const std::string& title) override;
    bool Write(const char* data, size_t size) override;
    bool Finish() override;
    void Cancel() override;
    void Close() override;
    int LastErrorCode() const override { return m_errorCode; }
    wxString LastErrorText() const override { return m_errorText; }
    ProofFailure LastFailure() const override { return m_failure; }

    // Configuration.
    std::vector<ProofQueue> queues;
    bool unreachable = false;   // listing and opening fail
    bool refuseJobs = false;    // StartJob fails
    size_t writeLimit = std::numeric_limits<size_t>::max();  // bytes taken per job before writes fail
    bool failFinish = false;

    // What was spooled, in order.
    std::vector<Job> jobs;

private:
    void Fail(ProofFailure failure, int code, const char* text);

    wxString m_queue;
    Job* m_job = nullptr;
    int m_errorCode = 0;
    wxString m_errorText;
    ProofFailure m_failure = ProofFailure::None;
};
