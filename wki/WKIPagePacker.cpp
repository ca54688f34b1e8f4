/*
 * Lends one page at a time to a worker thread: Start hands over the rows and sets m_busy, the
 * worker packs them and clears it, and Finish gives rows and result back.
 */
#include "WKIPagePacker.h"

WKIPagePacker::WKIPagePacker() : m_thread([this] { Loop(); }) {}

WKIPagePacker::~WKIPagePacker() {
    {
        std::lock_guard<std::mutex> lock(m_lock);
        m_stop = true;
    }
    m_wake.notify_all();
    m_thread.join();
}

void WKIPagePacker::Start(std::unique_ptr<WKIPageRows> rows, size_t most) {
    {
        std::lock_guard<std::mutex> lock(m_lock);
        m_rows = std::move(rows);
        m_most = most;
        m_packed = WKIPackedPage();
        m_busy = true;
    }
    m_started = true;
    m_wake.notify_all();
}

bool WKIPagePacker::Done() {
    std::lock_guard<std::mutex> lock(m_lock);
    return !m_busy;
}

WKIPackedPage WKIPagePacker::Finish(std::unique_ptr<WKIPageRows>& rows) {
    std::unique_lock<std::mutex> lock(m_lock);
    // Tests m_busy, not m_started, so with no page under way it returns at once.
    m_done.wait(lock, [this] { return !m_busy; });
    m_started = false;
    rows = std::move(m_rows);
    return std::move(m_packed);
}

void WKIPagePacker::Loop() {
    std::unique_lock<std::mutex> lock(m_lock);
    for (;;) {
        // a page under way is finished before the thread stops
        m_wake.wait(lock, [this] { return m_stop || m_busy; });
        if (!m_busy) return;
        const WKIPageRows& rows = *m_rows;
        const size_t most = m_most;
        // Packing runs unlocked so that Done can answer meanwhile; the rows reference stays valid
        // because Finish moves m_rows out only once m_busy is false.
        lock.unlock();
        WKIPackedPage packed(rows.Rgb(), rows.Width(), rows.Height(), rows.Stride(), most);
        lock.lock();
        m_packed = std::move(packed);
        m_busy = false;
        m_done.notify_all();
    }
}
