#include "ZORPResourceSettle.h"

#include "ZORPResource.h"
#include "files/ZORPResourceClass.h"
#include "ui/ZORPYieldToWindow.h"

#include <wx/thread.h>

#include <chrono>
#include <cstdio>
#include <exception>
#include <string_view>
#include <utility>

#include <sys/stat.h>
#include <unistd.h>

namespace {

long long SettleTimeNs(const struct stat& info) {
    return static_cast<long long>(info.st_mtim.tv_sec) * 1000000000LL + info.st_mtim.tv_nsec;
}

// The whole file in one read (its size is known); false when it cannot be
// read or is not the file the request expects.
bool SettleReadFile(const ZORPSettleRequest& request, std::string& out) {
    out.clear();
    const std::string& path = request.path;
    if (path.empty()) return false;
    std::FILE* f = std::fopen(path.c_str(), "rb");
    if (!f) return false;
    struct stat info;
    if (::fstat(fileno(f), &info) != 0 || !S_ISREG(info.st_mode) ||
        (request.expectSize >= 0 &&
         (info.st_size != request.expectSize || SettleTimeNs(info) != request.expectTimeNs))) {
        std::fclose(f);
        return false;
    }
    out.resize(static_cast<size_t>(info.st_size));
    size_t got = std::fread(&out[0], 1, out.size(), f);
    // A file that grew since stat is read to its end.
    char more[65536];
    bool ok = got == out.size();
    out.resize(got);
    while (ok) {
        const size_t n = std::fread(more, 1, sizeof more, f);
        out.append(more, n);
        if (n < sizeof more) break;
    }
    ok = !std::ferror(f);
    std::fclose(f);
    if (!ok) out.clear();
    return ok;
}

// Writes the instrumented copy beside path and renames it over path once
// complete: a failed or stopped write leaves no partial copy at path.
bool SettleWriteCopy(const std::string& path, ZORPTokenIterator& tokens, const std::string& psName,
                     const std::atomic<bool>& cancel) {
    // The copies' folder is made when the first copy needs it.
    const size_t slash = path.rfind('/');
    if (slash != std::string::npos && slash > 0) ::mkdir(path.substr(0, slash).c_str(), 0777);
    const std::string part = path + ".part";
    std::FILE* f = std::fopen(part.c_str(), "wb");
    if (!f) return false;
    const bool written = ZORPInstrumentTokens(tokens, psName, [&](std::string_view piece) {
        return !cancel.load() && std::fwrite(piece.data(), 1, piece.size(), f) == piece.size();
    });
    const bool closed = std::fclose(f) == 0;
    if (!written || !closed || cancel.load() || std::rename(part.c_str(), path.c_str()) != 0) {
        ::unlink(part.c_str());
        return false;
    }
    return true;
}

// Lets the main thread paint and resize while it waits. Input is left
// queued: a command taken now could close the job being settled.
void SettleKeepWindowPainted() { ZORPYieldToWindow(wxEVT_CATEGORY_UI); }

}  // namespace

bool ZORPSettleFileIdentity(const std::string& path, long long& size, long long& timeNs) {
    struct stat info;
    if (path.empty() || ::stat(path.c_str(), &info) != 0 || !S_ISREG(info.st_mode)) return false;
    size = static_cast<long long>(info.st_size);
    timeNs = SettleTimeNs(info);
    return true;
}

bool ZORPSettleFileUnchanged(const ZORPSettleRequest& request) {
    long long size = -1, timeNs = -1;
    return ZORPSettleFileIdentity(request.path, size, timeNs) && size == request.expectSize &&
           timeNs == request.expectTimeNs;
}

bool ZORPTextNeedsInstrumenting(std::string_view bytes) {
    return BytesHaveZORPMarkingCommands(bytes) || bytes.find("SETLKF") != std::string_view::npos;
}

void ZORPSettleTextBytes(const ZORPSettleRequest& request, ZORPSettledText& result,
                         const std::atomic<bool>& cancel) {
    result = ZORPSettledText();
    // A copy left from before never runs in place of this text.
    if (!request.instrumentedPath.empty()) ::unlink(request.instrumentedPath.c_str());
    std::string bytes;
    if (!SettleReadFile(request, bytes) || cancel.load()) return;
    result.read = true;
    const std::string_view text(bytes);
    result.hasQMFComment = text.find("%%QMF ") != std::string_view::npos;
    const bool copy = request.instrument && !request.instrumentedPath.empty() && ZORPTextNeedsInstrumenting(text);
    // The tokens take the bytes over; their text is the same bytes.
    result.tokens.SetBytes(std::move(bytes), 0xffffff, nullptr);
    if (!copy || cancel.load()) return;
    const bool written = SettleWriteCopy(request.instrumentedPath, result.tokens, request.psName, cancel);
    // A stopped settle is no failure: its result is not used.
    result.copy = written ? ZORPSettledText::COPY_WRITTEN : ZORPSettledText::COPY_FAILED;
}

ZORPTextSettler::ZORPTextSettler(ZORPSettleRequest request) : m_request(std::move(request)) {
    m_thread = std::thread([this] { Run(); });
}

ZORPTextSettler::~ZORPTextSettler() {
    m_cancel.store(true);
    if (m_thread.joinable()) m_thread.join();
    if (!m_taken && m_result.copy == ZORPSettledText::COPY_WRITTEN) ::unlink(m_request.instrumentedPath.c_str());
}

void ZORPTextSettler::Run() {
    try {
        ZORPSettleTextBytes(m_request, m_result, m_cancel);
    } catch (const std::exception&) {
        // Out of memory: the GUI thread settles from the control's text.
        m_result.read = false;
    }
    std::lock_guard<std::mutex> lock(m_mutex);
    m_done = true;
    m_changed.notify_all();
}

ZORPSettledText& ZORPTextSettler::Wait() {
    const bool pump = wxThread::IsMain();
    std::unique_lock<std::mutex> lock(m_mutex);
    while (!m_done) {
        // (an end signalled while the window was painting must not wait
        // out the interval)
        m_changed.wait_for(lock, std::chrono::milliseconds(10), [this] { return m_done; });
        if (pump && !m_done) {
            lock.unlock();
            SettleKeepWindowPainted();
            lock.lock();
        }
    }
    lock.unlock();
    if (m_thread.joinable()) m_thread.join();
    m_taken = true;
    return m_result;
}

std::unique_ptr<ZORPTextSettler>& ZORPSettleHandover::Slot() {
    static std::unique_ptr<ZORPTextSettler> pending;
    return pending;
}

void ZORPSettleHandover::Begin(ZORPSettleRequest request) {
    Drop();
    if (!ZORPSettleFileIdentity(request.path, request.expectSize, request.expectTimeNs)) return;
    Slot() = std::make_unique<ZORPTextSettler>(std::move(request));
}

std::unique_ptr<ZORPTextSettler> ZORPSettleHandover::Take(const ZORPSettleRequest& request) {
    std::unique_ptr<ZORPTextSettler> pending = std::move(Slot());
    if (!pending) return nullptr;
    const ZORPSettleRequest& began = pending->Request();
    if (began.SameWork(request) && ZORPSettleFileUnchanged(began)) return pending;
    return nullptr;  // dropped here
}

void ZORPSettleHandover::Drop() { Slot().reset(); }

bool ZORPSettleHandover::Pending() { return Slot() != nullptr; }

bool ZORPSettleHandover::Holds(const std::string& path) {
    if (!Slot() || path.empty()) return false;
    const std::string& copy = Slot()->Request().instrumentedPath;
    return !copy.empty() && (path == copy || path == copy + ".part");
}
