/*
 * Runs one job at a time on a thread of its own. Post leaves the job in a single slot and marks
 * the worker busy; Loop takes it, runs it with the mutex free, then clears the busy mark, which is
 * what Wait looks for.
 */
#include "WKIPackWorker.h"

#include "WKIPackedPage.h"

#include <chrono>
#include <system_error>

namespace {
// A worker that has packed nothing for this long gives its packing memory
// (zstd's context and buffers, about half a megabyte) back.
constexpr std::chrono::seconds kIdleRelease{2};
}  // namespace

WKIPackWorker::~WKIPackWorker() {
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_quit = true;
    }
    m_wake.notify_all();
    if (m_thread.joinable()) m_thread.join();
}

bool WKIPackWorker::Post(std::function<void()> job) {
    std::lock_guard<std::mutex> lock(m_mutex);
    if (m_busy || m_quit) return false;
    if (!m_thread.joinable()) {
        try {
            m_thread = std::thread(&WKIPackWorker::Loop, this);
        } catch (const std::system_error&) {
            return false;
        }
    }
    m_job = std::move(job);
    // Set here rather than in Loop, so that a Wait straight after Post cannot return before the
    // job has run.
    m_busy = true;
    m_wake.notify_one();
    return true;
}

void WKIPackWorker::Wait() {
    std::unique_lock<std::mutex> lock(m_mutex);
    m_done.wait(lock, [this] { return !m_busy; });
}

void WKIPackWorker::Loop() {
    std::unique_lock<std::mutex> lock(m_mutex);
    for (;;) {
        // False means the time went by with neither a job nor a quit. The release has to run on
        // this thread, since the packing memory is kept per thread.
        if (!m_wake.wait_for(lock, kIdleRelease, [this] { return m_job || m_quit; })) {
            if (WKIPackedPage::ThreadKeepsMemory()) WKIPackedPage::ReleaseThreadMemory();
            continue;
        }
        if (m_quit) return;
        std::function<void()> job = std::move(m_job);
        m_job = nullptr;
        lock.unlock();
        job();
        lock.lock();
        m_busy = false;
        m_done.notify_all();
    }
}
