// One Ghostscript instance, owned by a thread of its own: the library's API
// must be called from one thread only, while the service is called from the
// GUI thread and from the preview's workers.
#pragma once

#include "WKIReadAccess.h"

#include "WKIDisplayMemory.h"
#include "WKIImage.h"

#include <atomic>
#include <condition_variable>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <set>
#include <string>
#include <thread>
#include <vector>

struct WKIGhostscript;

// A drawn page in the device's memory, as offered to keepRows.
struct WKIDrawnPage {
    const unsigned char* rgb = nullptr;
    int width = 0, height = 0;
    size_t stride = 0;  // bytes from one row to the next
};

// What one run produced.
struct WKIRunOutcome {
    int code = 0;                      // Ghostscript's result of the run
    std::string out;                   // standard output (the back channel)
    std::vector<size_t> pageEnds;      // length of `out` when each display page was emitted
    std::string err;                   // standard error
    int pages = 0;                     // pages emitted by the display device
    int shownPage = 0;                 // page copied into `image` (0: none)
    WKIImage image;                     // that page, upright, RGB
    double resolution = 72.0;          // device pixels per inch of the run
    // Output beyond the limits (WKIEngine::SetOutputLimits) is dropped:
    bool outCut = false;               // some of the back channel
    bool errCut = false;               // some of standard error (its end is kept)
    std::string outTail;               // last bytes of the dropped back channel
    std::string errTail;               // last bytes of dropped standard error
    // When set, receives every page of the display device as it is emitted
    // (page number from 1, upright RGB image), on the interpreter thread.
    std::function<void(int, const WKIImage&)> keepPage;
    // When set, says whether keepPage wants the page (page number): a page
    // nobody wants is not copied out of the device.
    std::function<bool(int)> wantPage;
    // When set, gives the image a page of that width and height is copied into.
    std::function<WKIImage(int, int)> newPage;
    // When set, offered each page keepPage would get that is not the page to
    // show, before it is copied: the device's own rows (page number, the
    // page), valid during the call only. True when it took the page: it is
    // then neither copied nor given to keepPage.
    std::function<bool(int, const WKIDrawnPage&)> keepRows;
};

class WKIEngine {
public:
    // gs: the interpreter library to use; null for the process's one, loaded
    // by the first Open.
    explicit WKIEngine(const WKIGhostscript* gs = nullptr);
    ~WKIEngine();
    WKIEngine(const WKIEngine&) = delete;
    WKIEngine& operator=(const WKIEngine&) = delete;

    // Runs `task` on the interpreter thread and waits for it. While waiting,
    // `onWait` (may be empty) runs on the calling thread every few tens of ms.
    void Call(const std::function<void()>& task, const std::function<void()>& onWait);

    // The operations below run on the interpreter thread only (inside Call).

    // A new interpreter instance with the display device; false with the
    // reason in `error` when it cannot be made. `deviceArgs`: the display's
    // first settings and the font path as interpreter arguments
    // ("-dDEVICEWIDTHPOINTS=612", "-sFONTPATH=...").
    bool Open(std::string& error, const std::vector<std::string>& deviceArgs = {});
    void Close();
    bool IsOpen() const { return m_instance != nullptr; }
    // Lets the interpreter write this file (the interpreter runs with SAFER),
    // and takes the permission back.
    void PermitWrite(const std::string& path);
    void RevokeWrite(const std::string& path);
    // Lets a job read what the pattern admits (see WKIReadAccess.h); kept
    // until the instance closes.
    void PermitRead(const std::string& pattern);
    // Lets a job read what WKIReadPatterns admits for the user's home
    // folder, entries made since the last call included.
    void PermitHomeReads();

    // The instance's private folder (mode 0700, made by Open, removed by
    // Close): besides permitted output files the only place a job may write,
    // delete or rename files. Empty while no instance is open.
    const std::string& TempFolder() const { return m_tempFolder; }

    // Most back channel kept of one page and of one run, and most standard
    // error of one run; the rest is dropped (bytes, 0: no limit).
    void SetOutputLimits(size_t perPage, size_t perRun);

    // Runs PostScript text. Pages of the display device are counted; page
    // `target` (or the last page when there are fewer) is copied into the
    // outcome's image; 0 copies none. The instance is closed when the
    // interpreter reports a fatal error.
    void Run(const std::string& text, int target, WKIRunOutcome& outcome);

    // Set by the interpreter thread at most every 100 ms while a run makes
    // progress; the waiting caller clears it and passes a tick on.
    std::atomic<bool> m_tick{false};

private:
    void ThreadMain();
    void MaybeTick();

    static int StdIn(void* handle, char* buf, int len);
    static int StdOut(void* handle, const char* str, int len);
    static int StdErr(void* handle, const char* str, int len);
    static int Callout(void* instance, void* handle, const char* device, int id, int size, void* data);
    static int DisplaySize(void* handle, void* device, int width, int height, int raster, unsigned int format,
                           unsigned char* pimage);
    static int DisplayPage(void* handle, void* device, int copies, int flush);
    static int DisplayUpdate(void* handle, void* device, int x, int y, int w, int h);
    static int DisplayOther(void* handle, void* device);
    static void* DisplayMemAlloc(void* handle, void* device, size_t size);
    static int DisplayMemFree(void* handle, void* device, void* mem);
    static int DisplayPresize(void* handle, void* device, int width, int height, int raster, unsigned int format);

    const WKIGhostscript* m_gs;
    void* m_instance = nullptr;
    std::string m_tempFolder;
    std::set<std::string> m_readable;  // patterns admitted for reading
    WKIReadPatternCache m_homeReads;
    size_t m_pageLimit = 0, m_runLimit = 0;
    bool m_pageFull = false;  // the current page has reached its limit
    size_t m_dropFrom = 0;    // where the prolog's last mark fell in the back channel
    int m_muted = 0;          // the prolog's measuring runs under way: their output is dropped

    // What the prolog reads next from standard input (a decoded image).
    std::string m_stdin;
    size_t m_stdinPos = 0;

    // Display buffer of the current page, in memory of ours.
    WKIDisplayMemory m_memory;
    unsigned char* m_image = nullptr;
    int m_width = 0, m_height = 0, m_raster = 0;

    // Run in progress (interpreter thread only).
    WKIRunOutcome* m_outcome = nullptr;
    int m_target = 0;
    std::string m_openErr;
    long long m_lastTickMs = 0;
    unsigned m_updates = 0;  // display updates so far

    // Task hand-over.
    std::mutex m_mutex;
    std::condition_variable m_wake, m_done;
    std::deque<std::function<void()>> m_tasks;
    unsigned long long m_posted = 0, m_finished = 0;
    bool m_stop = false;
    std::thread m_thread;  // last: started once everything above exists
};
