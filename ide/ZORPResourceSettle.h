// Settling a resource's text: the file's bytes read once, tokenized, checked
// for the "%%QMF " comment, and its instrumented copy written straight from
// the tokens. Works on bytes only (no window, no configuration, no shared
// state), so that the opened job settles on a worker thread while its text
// is being shown.
#pragma once

#include "ZORPTokenIterator.h"

#include <atomic>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <string>
#include <thread>

// What a settle needs, taken on the GUI thread.
struct ZORPSettleRequest {
    std::string path;              // the file, native form
    std::string psName;            // the resource name in PostScript string form (bytes)
    std::string instrumentedPath;  // where the copy goes, native form (empty: nowhere)
    bool instrument = false;       // the kind and the settings want a copy when the text needs one
    // The file as it was when the settle was asked for (-1: any): a file
    // that differs when read is not settled.
    long long expectSize = -1;
    long long expectTimeNs = -1;

    // The same settle for the same file (what was expected of it aside).
    bool SameWork(const ZORPSettleRequest& other) const {
        return path == other.path && psName == other.psName && instrumentedPath == other.instrumentedPath &&
               instrument == other.instrument;
    }
};

// A regular file's size and modification time; false when it is not there.
bool ZORPSettleFileIdentity(const std::string& path, long long& size, long long& timeNs);
// Whether request's file is still what it was when the request was made.
bool ZORPSettleFileUnchanged(const ZORPSettleRequest& request);

// What a settle gives.
struct ZORPSettledText {
    enum Copy { NO_COPY, COPY_WRITTEN, COPY_FAILED };
    bool read = false;  // false: the file could not be read, nothing else is set
    bool hasQMFComment = false;
    ZORPTokenIterator tokens;
    Copy copy = NO_COPY;
};

// The settle itself, on any thread. Once cancel is set it stops at the next
// step and leaves no copy behind.
void ZORPSettleTextBytes(const ZORPSettleRequest& request, ZORPSettledText& result,
                         const std::atomic<bool>& cancel);

// Whether the text needs an instrumented copy: a marking command or a SETLKF
// list anywhere in it.
bool ZORPTextNeedsInstrumenting(std::string_view bytes);

// One settle on its own thread, begun at construction. Destroying the
// settler stops the work and joins the thread; a copy it wrote that was
// never waited for is removed.
class ZORPTextSettler {
public:
    explicit ZORPTextSettler(ZORPSettleRequest request);
    ~ZORPTextSettler();
    ZORPTextSettler(const ZORPTextSettler&) = delete;
    ZORPTextSettler& operator=(const ZORPTextSettler&) = delete;

    // Waits for the result; on the main thread the window keeps painting
    // meanwhile.
    ZORPSettledText& Wait();

    const ZORPSettleRequest& Request() const { return m_request; }

private:
    void Run();

    const ZORPSettleRequest m_request;
    ZORPSettledText m_result;
    std::atomic<bool> m_cancel{false};
    std::mutex m_mutex;
    std::condition_variable m_changed;
    bool m_done = false;
    bool m_taken = false;
    std::thread m_thread;
};

// The one settle begun before its resource exists (the job named at
// start-up). A resource settling the same work for the file unchanged takes
// it over; anything else drops it: stopped, joined, its copy removed.
class ZORPSettleHandover {
public:
    // Drops what was pending and begins request for the file as it is now
    // (nothing when it is not a regular file).
    static void Begin(ZORPSettleRequest request);
    // The pending settle when it does request's work on the file unchanged
    // since Begin; otherwise it is dropped and null is returned.
    static std::unique_ptr<ZORPTextSettler> Take(const ZORPSettleRequest& request);
    static void Drop();
    static bool Pending();
    // Whether path is the copy the pending settle writes (or the part it
    // writes first): a clean of the copies' folder before the job opens
    // leaves it, or the job would run without its markers.
    static bool Holds(const std::string& path);

private:
    static std::unique_ptr<ZORPTextSettler>& Slot();
};
