/*
 * Stands in for a print service by keeping jobs in a vector. Open remembers a queue name, StartJob
 * checks it against the configured queues and adds a job, Write appends to that job, and Finish,
 * Cancel or Close lets go of it. Failures asked for through the public switches are recorded by
 * Fail.
 */
#include "MemorySpooler.h"

void MemorySpooler::Fail(ProofFailure failure, int code, const char* text) {
    m_failure = failure;
    m_errorCode = code;
    m_errorText = text;
}

bool MemorySpooler::ListQueues(std::vector<ProofQueue>& out) {
    if (unreachable) {
        Fail(ProofFailure::Unreachable, 1282, "Service unavailable");
        return false;
    }
    out = queues;
    return true;
}

bool MemorySpooler::Open(const wxString& queue) {
    if (unreachable) {
        Fail(ProofFailure::Unreachable, 1282, "Service unavailable");
        return false;
    }
    m_queue = queue;
    return true;
}

int MemorySpooler::StartJob(const std::string& title) {
    bool known = false;
    for (const ProofQueue& q : queues) known = known || q.name == m_queue;
    if (!known || refuseJobs) {
        if (known)
            Fail(ProofFailure::Refused, 1030, "Not accepting jobs");
        else
            Fail(ProofFailure::NoQueue, 1030, "The printer or class does not exist.");
        return 0;
    }
    Job job;
    // Ids start at 1, because 0 is what a refused StartJob returns.
    job.id = int(jobs.size()) + 1;
    job.queue = m_queue;
    job.title = title;
    jobs.push_back(job);
    // Taken after push_back, which may move the jobs when the vector grows.
    m_job = &jobs.back();
    return m_job->id;
}

bool MemorySpooler::Write(const char* data, size_t size) {
    if (!m_job) return false;
    // A chunk is taken whole or not at all: with a limit of 10 and 8 bytes held, 3 more are
    // refused and the 8 stay.
    if (m_job->data.size() + size > writeLimit) {
        Fail(ProofFailure::Refused, 1280, "Connection lost");
        return false;
    }
    m_job->data.append(data, size);
    return true;
}

bool MemorySpooler::Finish() {
    if (!m_job) return false;
    if (failFinish) {
        Fail(ProofFailure::Refused, 1280, "Connection lost");
        m_job = nullptr;
        return false;
    }
    m_job->finished = true;
    m_job = nullptr;
    return true;
}

void MemorySpooler::Cancel() {
    if (m_job) m_job->cancelled = true;
    m_job = nullptr;
}

void MemorySpooler::Close() {
    m_job = nullptr;
    m_queue.clear();
}
