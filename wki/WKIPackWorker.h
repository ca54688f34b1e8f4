// A second thread for packing pages: while the interpreter waits at the end
// of a page, its lower rows are packed here as the interpreter's thread packs
// the upper ones.
#pragma once

#include <condition_variable>
#include <functional>
#include <mutex>
#include <thread>

class WKIPackWorker {
public:
    WKIPackWorker() = default;
    ~WKIPackWorker();
    WKIPackWorker(const WKIPackWorker&) = delete;
    WKIPackWorker& operator=(const WKIPackWorker&) = delete;

    // Starts `job` on the worker's thread (started the first time); false
    // when the worker is busy with another caller's job or has no thread:
    // the caller then does the work itself.
    bool Post(std::function<void()> job);
    // Until the job posted last is done.
    void Wait();

private:
    void Loop();

    std::mutex m_mutex;
    std::condition_variable m_wake, m_done;
    std::function<void()> m_job;
    bool m_busy = false, m_quit = false;
    std::thread m_thread;
};
