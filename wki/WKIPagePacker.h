// Packs the pages a run keeps packed beside the interpreter: one page at a
// time on a thread of its own, while the interpreter draws the next.
#pragma once

#include "WKIDisplayMemory.h"
#include "WKIPackedPage.h"

#include <condition_variable>
#include <cstddef>
#include <memory>
#include <mutex>
#include <thread>

class WKIPagePacker {
public:
    WKIPagePacker();
    ~WKIPagePacker();  // waits for the page under way
    WKIPagePacker(const WKIPagePacker&) = delete;
    WKIPagePacker& operator=(const WKIPagePacker&) = delete;

    // Starts packing the page (`most` as for WKIPackedPage); the page
    // started before must have been finished.
    void Start(std::unique_ptr<WKIPageRows> rows, size_t most);
    bool Started() const { return m_started; }
    // Whether the page started is packed (Finish does not wait).
    bool Done();
    // Waits for the page started, and gives it back with what it packed to
    // (not ok when it did not pack).
    WKIPackedPage Finish(std::unique_ptr<WKIPageRows>& rows);

private:
    void Loop();

    bool m_started = false;  // the caller's only
    std::mutex m_lock;
    std::condition_variable m_wake, m_done;
    std::unique_ptr<WKIPageRows> m_rows;  // the page under way, or packed
    size_t m_most = 0;
    bool m_busy = false, m_stop = false;
    WKIPackedPage m_packed;
    std::thread m_thread;  // last: started once everything above exists
};
