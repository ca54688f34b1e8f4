#include "WKIEngine.h"

#include "WKIReadAccess.h"

#include "WKIGhostscript.h"
#include "WKITiffImage.h"
#include "files/ZORPFolderTree.h"

#include <ghostscript/gdevdsp.h>
#include <ghostscript/ierrors.h>

#include <wx/filename.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <chrono>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <tuple>
#include <vector>

#include <unistd.h>

namespace {

long long NowMs() {
    using namespace std::chrono;
    return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
}

// RGB, 8 bits a component, red first, top row first.
const unsigned int kDisplayFormat =
    DISPLAY_COLORS_RGB | DISPLAY_ALPHA_NONE | DISPLAY_DEPTH_8 | DISPLAY_BIGENDIAN | DISPLAY_TOPFIRST;

const char kVMThresholdSetting[] = "<< /VMThreshold 1000000 >> setuserparams";

// A new folder only this user may enter, in the system's temporary folder.
std::string MakePrivateFolder() {
    const wxString dir = wxFileName::GetTempDir();
    const wxScopedCharBuffer base = dir.fn_str();
    std::string pattern = std::string(base.data(), base.length());
    if (pattern.empty() || pattern.back() != '/')
        pattern += '/';
    pattern += "zorpwki-XXXXXX";
    std::vector<char> name(pattern.begin(), pattern.end());
    name.push_back('\0');
    if (!mkdtemp(name.data()))  // mode 0700
        return std::string();
    return std::string(name.data());
}

}  // namespace

WKIEngine::WKIEngine(const WKIGhostscript* gs) : m_gs(gs) {
    m_thread = std::thread([this] { ThreadMain(); });
}

WKIEngine::~WKIEngine() {
    Call([this] { Close(); }, {});
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_stop = true;
    }
    m_wake.notify_all();
    m_thread.join();
}

void WKIEngine::Call(const std::function<void()>& task, const std::function<void()>& onWait) {
    unsigned long long ticket;
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_tasks.push_back(task);
        ticket = ++m_posted;
    }
    m_wake.notify_all();
    std::unique_lock<std::mutex> lock(m_mutex);
    while (m_finished < ticket) {
        m_done.wait_for(lock, std::chrono::milliseconds(40));
        if (onWait && m_finished < ticket) {
            lock.unlock();
            onWait();
            lock.lock();
        }
    }
}

void WKIEngine::ThreadMain() {
    std::unique_lock<std::mutex> lock(m_mutex);
    for (;;) {
        m_wake.wait(lock, [this] { return m_stop || !m_tasks.empty(); });
        if (m_tasks.empty())
            return;
        std::function<void()> task = std::move(m_tasks.front());
        m_tasks.pop_front();
        lock.unlock();
        task();
        lock.lock();
        ++m_finished;
        m_done.notify_all();
    }
}

bool WKIEngine::Open(std::string& error, const std::vector<std::string>& deviceArgs) {
    Close();
    if (!m_gs)
        m_gs = &WKIGhostscript::Get();
    if (!m_gs->IsOk()) {
        error = std::string(m_gs->GetError().utf8_str());
        return false;
    }
    m_tempFolder = MakePrivateFolder();
    if (m_tempFolder.empty()) {
        error = std::string("no private temporary folder could be made: ") + std::strerror(errno);
        return false;
    }
    void* instance = nullptr;  // must be null: a non-null value is taken as a context to share
    int code = m_gs->new_instance(&instance, this);
    if (code < 0 || !instance) {
        error = "gsapi_new_instance failed with code " + std::to_string(code);
        RemoveFolderTree(m_tempFolder);
        m_tempFolder.clear();
        return false;
    }
    m_gs->set_stdio_with_handle(instance, &WKIEngine::StdIn, &WKIEngine::StdOut, &WKIEngine::StdErr, this);
    m_gs->register_callout(instance, &WKIEngine::Callout, this);
    m_gs->set_arg_encoding(instance, GS_ARG_ENCODING_UTF8);

    const std::string format = "-dDisplayFormat=" + std::to_string(kDisplayFormat);
    // SAFER: jobs are untrusted. They may read what WKIReadAccess admits
    // (resources live in many folders), write only the output files the
    // service permits and run no commands. NOEPS: a called EPS segment
    // outputs no page of its own.
    // VMThreshold: the interpreter collects its garbage after every megabyte
    // allocated, not after its default eight: a long job's host holds that
    // much less, at no cost measured in speed (the output is the same).
    std::vector<const char*> args = {"zorpwki", "-q", "-dNOPAUSE", "-dSAFER", "-dNOEPS",
                                     "-sDEVICE=display", format.c_str(), "-dTextAlphaBits=4",
                                     "-dGraphicsAlphaBits=1"};
    for (const std::string& arg : deviceArgs)
        args.push_back(arg.c_str());
    args.insert(args.end(), {"-c", kVMThresholdSetting});
    m_openErr.clear();
    WKIRunOutcome sink;
    m_outcome = &sink;
    code = m_gs->init_with_args(instance, int(args.size()), const_cast<char**>(args.data()));
    m_outcome = nullptr;
    if (code < 0 && code != gs_error_Quit) {
        error = "the interpreter could not be initialised (code " + std::to_string(code) + ")";
        if (!sink.err.empty())
            error += ": " + sink.err;
        m_gs->exit(instance);
        m_gs->delete_instance(instance);
        RemoveFolderTree(m_tempFolder);
        m_tempFolder.clear();
        return false;
    }
    // SAFER still lets a job write, delete and rename files in the system's
    // temporary folder, among other programs' and users' files: the job gets
    // its private folder instead.
    m_gs->purge_control_paths(instance, GS_PERMIT_FILE_WRITING);
    m_gs->purge_control_paths(instance, GS_PERMIT_FILE_CONTROL);
    const std::string inside = m_tempFolder + "/*";
    m_gs->add_control_path(instance, GS_PERMIT_FILE_WRITING, inside.c_str());
    m_gs->add_control_path(instance, GS_PERMIT_FILE_CONTROL, inside.c_str());
    m_instance = instance;
    // The library keeps read permissions beyond one instance: those of an
    // earlier one (under another home folder) go. What it reads itself (its
    // resources, fonts) lies in the places admitted below.
    m_gs->purge_control_paths(instance, GS_PERMIT_FILE_READING);
    m_readable.clear();
    PermitHomeReads();
    PermitRead(inside);
    return true;
}

void WKIEngine::Close() {
    if (m_instance) {
        m_readable.clear();
        // The interpreter's last words go to the run in progress, if any.
        WKIRunOutcome sink;
        if (!m_outcome)
            m_outcome = &sink;
        m_gs->exit(m_instance);
        m_gs->delete_instance(m_instance);
        m_outcome = nullptr;
        m_instance = nullptr;
    }
    m_image = nullptr;
    m_width = m_height = m_raster = 0;
    RemoveFolderTree(m_tempFolder);
    m_tempFolder.clear();
}

void WKIEngine::PermitWrite(const std::string& path) {
    if (m_instance && !path.empty())
        m_gs->add_control_path(m_instance, GS_PERMIT_FILE_WRITING, path.c_str());
}

void WKIEngine::PermitRead(const std::string& pattern) {
    if (m_instance && !pattern.empty() && m_readable.insert(pattern).second)
        m_gs->add_control_path(m_instance, GS_PERMIT_FILE_READING, pattern.c_str());
}

void WKIEngine::PermitHomeReads() {
    const std::string home = WKIHomeFolder();
    for (const std::string& pattern : m_homeReads.Patterns(home, WKIDataHome(home)))
        PermitRead(pattern);
}

void WKIEngine::RevokeWrite(const std::string& path) {
    if (m_instance && !path.empty())
        m_gs->remove_control_path(m_instance, GS_PERMIT_FILE_WRITING, path.c_str());
}

void WKIEngine::Run(const std::string& text, int target, WKIRunOutcome& outcome) {
    // The caller's page hooks survive the reset of the outcome.
    auto keepPage = std::move(outcome.keepPage);
    auto wantPage = std::move(outcome.wantPage);
    auto newPage = std::move(outcome.newPage);
    auto keepRows = std::move(outcome.keepRows);
    outcome = WKIRunOutcome();
    outcome.keepPage = std::move(keepPage);
    outcome.wantPage = std::move(wantPage);
    outcome.newPage = std::move(newPage);
    outcome.keepRows = std::move(keepRows);
    if (!m_instance) {
        outcome.code = gs_error_Fatal;
        return;
    }
    m_outcome = &outcome;
    m_target = target;
    m_lastTickMs = 0;
    m_pageFull = false;
    m_dropFrom = 0;
    m_muted = 0;
    m_stdin.clear();
    m_stdinPos = 0;
    MaybeTick();
    int exitCode = 0;
    // The interpreter takes at most 64 KB per piece of a string run.
    const size_t chunk = 60000;
    int code = m_gs->run_string_begin(m_instance, 0, &exitCode);
    for (size_t pos = 0; code >= 0 && pos < text.size(); pos += chunk) {
        size_t n = std::min(chunk, text.size() - pos);
        code = m_gs->run_string_continue(m_instance, text.data() + pos, unsigned(n), 0, &exitCode);
        if (code == gs_error_NeedInput)
            code = 0;
    }
    if (code >= 0)
        code = m_gs->run_string_end(m_instance, 0, &exitCode);
    outcome.code = code;
    if (code < 0 && code != gs_error_NeedInput) {
        // An error that escaped every handler, or a quit: the instance is spent.
        Close();
    }
    m_outcome = nullptr;
    // a page memory freed during the run is not held past it
    m_memory.ReleaseFreed();
    if (outcome.errCut) {
        outcome.err += outcome.errTail;
        outcome.errTail.clear();
    }
}

void WKIEngine::MaybeTick() {
    long long now = NowMs();
    if (now - m_lastTickMs >= 100) {
        m_lastTickMs = now;
        m_tick = true;
    }
}

// Jobs get no standard input of their own: only the image the prolog last
// asked for.
int WKIEngine::StdIn(void* handle, char* buf, int len) {
    auto* self = static_cast<WKIEngine*>(handle);
    if (len <= 0 || self->m_stdinPos >= self->m_stdin.size()) return 0;
    const size_t n = std::min(size_t(len), self->m_stdin.size() - self->m_stdinPos);
    std::memcpy(buf, self->m_stdin.data() + self->m_stdinPos, n);
    self->m_stdinPos += n;
    if (self->m_stdinPos == self->m_stdin.size()) {
        self->m_stdin = std::string();
        self->m_stdinPos = 0;
    }
    return int(n);
}

void WKIEngine::SetOutputLimits(size_t perPage, size_t perRun) {
    m_pageLimit = perPage;
    m_runLimit = perRun;
}

namespace {

const size_t kMaxTiffPixels = size_t(1) << 24;  // of an image decoded for the prolog (64 MB at most)
const size_t kTailBytes = 4096;       // of the dropped back channel, for the run's trailer
const size_t kErrorTailBytes = 65536; // of dropped standard error, for the error report at its end

void KeepTail(std::string& tail, const char* str, size_t len, size_t most) {
    tail.append(str, len);
    if (tail.size() > most)
        tail.erase(0, tail.size() - most);
}

}  // namespace

int WKIEngine::StdOut(void* handle, const char* str, int len) {
    auto* self = static_cast<WKIEngine*>(handle);
    WKIRunOutcome* o = self->m_outcome;
    // The prolog's request for a TIFF image's pixels, flushed on its own; the
    // answer waits on standard input. It is no part of the back channel.
    // The raw form (TIFORI_off) ignores the image's orientation tag.
    static const char kTiffRequest[] = "%%WKI-TIFF ";
    static const char kRawTiffRequest[] = "%%WKI-TIFF-RAW ";
    for (const auto& [request, reqLen, oriented] :
         {std::tuple(kTiffRequest, sizeof(kTiffRequest) - 1, true),
          std::tuple(kRawTiffRequest, sizeof(kRawTiffRequest) - 1, false)}) {
        if (len > int(reqLen) && str[len - 1] == '\n' && std::memcmp(str, request, reqLen) == 0) {
            self->m_stdin =
                WKIDecodeTiff(std::string(str + reqLen, size_t(len) - reqLen - 1), kMaxTiffPixels, oriented);
            self->m_stdinPos = 0;
            return len;
        }
    }
    // The prolog's word that a page being drawn is not output: what it wrote
    // since the last page went (or since its mark, where a page begins on a
    // sheet shared with others) is dropped with it.
    static const char kDropRequest[] = "%%WKI-DROP\n";
    static const char kMarkRequest[] = "%%WKI-MARK\n";
    if (size_t(len) == sizeof(kMarkRequest) - 1 && std::memcmp(str, kMarkRequest, sizeof(kMarkRequest) - 1) == 0) {
        if (o)
            self->m_dropFrom = o->out.size();
        return len;
    }
    if (size_t(len) == sizeof(kDropRequest) - 1 && std::memcmp(str, kDropRequest, sizeof(kDropRequest) - 1) == 0) {
        if (o) {
            const size_t pageStart = o->pageEnds.empty() ? 0 : o->pageEnds.back();
            o->out.erase(std::min(o->out.size(), std::max(pageStart, self->m_dropFrom)));
            self->m_pageFull = false;
        }
        return len;
    }
    // A measuring run (a segment drawn only to find its extent) writes no
    // records; such runs nest.
    static const char kMuteRequest[] = "%%WKI-MUTE\n";
    static const char kUnmuteRequest[] = "%%WKI-UNMUTE\n";
    if (size_t(len) == sizeof(kMuteRequest) - 1 && std::memcmp(str, kMuteRequest, sizeof(kMuteRequest) - 1) == 0) {
        ++self->m_muted;
        return len;
    }
    if (size_t(len) == sizeof(kUnmuteRequest) - 1 &&
        std::memcmp(str, kUnmuteRequest, sizeof(kUnmuteRequest) - 1) == 0) {
        self->m_muted = std::max(0, self->m_muted - 1);
        return len;
    }
    if (self->m_muted > 0)
        return len;
    if (o && len > 0) {
        const size_t n = size_t(len);
        const size_t pageStart = o->pageEnds.empty() ? 0 : o->pageEnds.back();
        size_t room = SIZE_MAX;
        if (self->m_runLimit)
            room = self->m_runLimit > o->out.size() ? self->m_runLimit - o->out.size() : 0;
        if (self->m_pageLimit) {
            const size_t used = o->out.size() - pageStart;
            room = std::min(room, self->m_pageLimit > used ? self->m_pageLimit - used : 0);
        }
        if (self->m_pageFull)
            room = 0;
        if (n <= room) {
            o->out.append(str, n);
        } else {
            // Keep whole lines only: a record cut short would be read as another.
            o->out.append(str, room);
            size_t keep = o->out.rfind('\n');
            keep = keep == std::string::npos || keep < pageStart ? pageStart : keep + 1;
            o->out.erase(keep);
            o->outCut = true;
            self->m_pageFull = true;
            KeepTail(o->outTail, str, n, kTailBytes);
        }
    }
    self->MaybeTick();
    return len;
}

int WKIEngine::StdErr(void* handle, const char* str, int len) {
    auto* self = static_cast<WKIEngine*>(handle);
    WKIRunOutcome* o = self->m_outcome;
    if (o && len > 0) {
        // The head and the end are kept: the error report comes last.
        const size_t n = size_t(len);
        if (!self->m_runLimit || o->err.size() + n <= self->m_runLimit) {
            o->err.append(str, n);
        } else {
            if (!o->errCut) {
                o->err.append(str, std::min(n, self->m_runLimit > o->err.size() ? self->m_runLimit - o->err.size() : 0));
                o->errCut = true;
                o->err += "\n...\n";
            }
            KeepTail(o->errTail, str, n, kErrorTailBytes);
        }
    }
    return len;
}

int WKIEngine::Callout(void*, void* handle, const char* device, int id, int size, void* data) {
    if (!device || std::strcmp(device, "display") != 0 || id != DISPLAY_CALLOUT_GET_CALLBACK)
        return -1;
    if (size < int(sizeof(gs_display_get_callback_t)))
        return -1;
    static display_callback callbacks = [] {
        display_callback c;
        std::memset(&c, 0, sizeof(c));
        c.size = sizeof(c);
        c.version_major = DISPLAY_VERSION_MAJOR;
        c.version_minor = DISPLAY_VERSION_MINOR;
        c.display_open = &WKIEngine::DisplayOther;
        c.display_preclose = &WKIEngine::DisplayOther;
        c.display_close = &WKIEngine::DisplayOther;
        c.display_presize = &WKIEngine::DisplayPresize;
        c.display_size = &WKIEngine::DisplaySize;
        c.display_sync = &WKIEngine::DisplayOther;
        c.display_page = &WKIEngine::DisplayPage;
        c.display_update = &WKIEngine::DisplayUpdate;
        c.display_memalloc = &WKIEngine::DisplayMemAlloc;
        c.display_memfree = &WKIEngine::DisplayMemFree;
        return c;
    }();
    auto* cb = static_cast<gs_display_get_callback_t*>(data);
    cb->callback = &callbacks;
    cb->caller_handle = handle;
    return 0;
}

void* WKIEngine::DisplayMemAlloc(void* handle, void*, size_t size) {
    // The page's memory of its own, in huge pages (see WKIDisplayMemory).
    return static_cast<WKIEngine*>(handle)->m_memory.Alloc(size);
}

int WKIEngine::DisplayMemFree(void* handle, void*, void* mem) {
    return static_cast<WKIEngine*>(handle)->m_memory.Free(mem) ? 0 : -1;
}

int WKIEngine::DisplayPresize(void*, void*, int, int, int, unsigned int format) {
    return format == kDisplayFormat ? 0 : -1;
}

int WKIEngine::DisplaySize(void* handle, void*, int width, int height, int raster, unsigned int,
                           unsigned char* pimage) {
    auto* self = static_cast<WKIEngine*>(handle);
    self->m_image = pimage;
    self->m_width = width;
    self->m_height = height;
    self->m_raster = raster;
    return 0;
}

int WKIEngine::DisplayPage(void* handle, void* device, int, int) {
    auto* self = static_cast<WKIEngine*>(handle);
    (void)device;
    WKIRunOutcome* o = self->m_outcome;
    if (!o)
        return 0;
    o->pages += 1;
    o->pageEnds.push_back(o->out.size());
    self->m_pageFull = false;
    // Copy the target page, and every earlier page, so that a target beyond
    // the last page leaves the last page.
    const bool shown = self->m_target > 0 && o->pages <= self->m_target;
    const bool drawn = self->m_image && self->m_width > 0 && self->m_height > 0;
    bool wanted = o->keepPage && (!o->wantPage || o->wantPage(o->pages));
    // A page kept from the device's memory itself saves the copy (a page's
    // worth of memory written, as long as drawing a page of text).
    if (wanted && !shown && drawn && o->keepRows) {
        WKIDrawnPage page;
        page.rgb = self->m_image;
        page.width = self->m_width;
        page.height = self->m_height;
        page.stride = size_t(self->m_raster);
        if (o->keepRows(o->pages, page))
            wanted = false;
    }
    if ((shown || wanted) && drawn) {
        WKIImage image = o->newPage ? o->newPage(self->m_width, self->m_height)
                                   : WKIImage(self->m_width, self->m_height);
        unsigned char* dst = image.GetData();
        const size_t row = size_t(self->m_width) * 3;
        for (int y = 0; y < self->m_height; ++y)
            std::memcpy(dst + size_t(y) * row, self->m_image + size_t(y) * size_t(self->m_raster), row);
        if (wanted)
            o->keepPage(o->pages, image);
        if (shown) {
            o->image = image;
            o->shownPage = o->pages;
        }
    }
    self->MaybeTick();
    return 0;
}

int WKIEngine::DisplayUpdate(void* handle, void*, int, int, int, int) {
    // Called for every few rows drawn: the clock is read now and then only.
    auto* self = static_cast<WKIEngine*>(handle);
    if ((++self->m_updates & 63) == 0)
        self->MaybeTick();
    return 0;
}

int WKIEngine::DisplayOther(void*, void*) {
    return 0;
}

