/*
 * Carries out the service's settings, page turns and job runs, and answers its getters. Page and
 * job operations go through Perform, which runs them on the interpreter thread under m_run and
 * afterwards tells the observers what came of them. Such an operation changes its settings under
 * m_state, lets that lock go, and then runs the job again or only recomposes the rendered page.
 * Getters of published results take m_state alone, so they can answer while a run is going on.
 * Where both locks are needed, m_run comes first.
 */
#include "WKIService.h"

#include "WKIEngine.h"
#include "WKIGhostscript.h"
#include "WKIHostWire.h"
#include "WKIObserverHub.h"
#include "WKIPageCache.h"
#include "WKIRunText.h"

#include "trace/TraceLog.h"

#include <wx/config.h>

#include <algorithm>
#include <climits>

const char ZORPServiceInterfaceVersion[] = "7.0";

namespace {

const double kMinZoom = 0.1;
const double kMaxZoom = 4.0;
const double kMaxMedia = 3370.0;  // long edge of A0, points

wxString PaperName(int w, int h) {
    struct Paper {
        int w, h;
        const char* name;
    };
    static const Paper kPapers[] = {{612, 792, "Letter"}, {595, 842, "A4"},  {612, 1008, "Legal"},
                                    {842, 1191, "A3"},    {792, 1224, "Tabloid"}, {420, 595, "A5"}};
    // Either orientation matches, so 792 x 612 is still "Letter"; the match is exact, so 613 x 792
    // is "Custom".
    for (const Paper& p : kPapers)
        if ((w == p.w && h == p.h) || (w == p.h && h == p.w))
            return p.name;
    return "Custom";
}

}  // namespace

// ---------------------------------------------------------------------------

WKIService::WKIService(TraceLog* trace, wxConfigBase* config, const wxString& text, bool renderService)
    : m_trace(trace), m_text(text), m_renderService(renderService), m_engine(new WKIEngine),
      m_hub(std::make_shared<WKIObserverHub>()) {
    // The built-in path stands when there is no configuration or it has no entry of its own.
    m_bwippFile = ZORP_BWIPP_FILE;
    long pageMegs = kDefaultPageLimitMegs, runMegs = kDefaultRunLimitMegs;
    if (config) {
        m_vsdir = config->Read("vsdir", wxString());
        m_qmfdir = config->Read("qmfdir", wxString());
        m_bwippFile = config->Read("barcode_engine", m_bwippFile);
        pageMegs = config->Read("backchannel_page_limit_megs", pageMegs);
        runMegs = config->Read("backchannel_job_limit_megs", runMegs);
    }
    // The render service renders a new snippet each time: nothing to keep.
    long cacheMegs = renderService ? 0 : kDefaultPageCacheMegs;
    bool spill = true;
    if (config && !renderService) {
        cacheMegs = config->Read("page_cache_megs", cacheMegs);
        spill = config->ReadBool("page_cache_spill", spill);
    }
    m_cache.reset(new WKIPageCache(cacheMegs > 0 ? size_t(cacheMegs) << 20 : 0, spill));
    // A negative setting counts as 0, no limit; cast to size_t untested it would become an
    // enormous number. The default of 16 becomes 16777216 bytes.
    m_pageLimit = pageMegs > 0 ? size_t(pageMegs) << 20 : 0;
    m_runLimit = runMegs > 0 ? size_t(runMegs) << 20 : 0;
    m_engine->Call([this] { m_engine->SetOutputLimits(m_pageLimit, m_runLimit); }, {});
    // The hub learns of the service only once the engine, the cache and the limits are in place.
    m_hub->service = this;
}

WKIService::~WKIService() {
    m_hub->Detach();
    // Waits for an operation still inside the engine. The engine is destroyed here, under the
    // lock, because left to member destruction it would outlive m_run, m_state and the results,
    // which are declared after it and so go first.
    std::lock_guard<std::mutex> run(m_run);
    m_engine.reset();
}

// Set while a thread is inside an operation: a call-back that starts another
// operation on the same thread would wait for itself.
thread_local bool t_inOperation = false;

// Blocks the caller until op is done: ev, and the job and result that RunCode captures, are locals
// used by reference on the interpreter thread. A call from within an operation on the same thread
// is dropped, and RunCode or RunFile then returns its initial -1.
void WKIService::Perform(const char* name, const std::function<void(Events&)>& op) {
    MethodTrace trace(m_trace, TRACE_METHOD, "ZORPServiceInterface::%s()", name);
    if (t_inOperation) {
        if (m_trace)
            m_trace->Trace(TRACE_TYPE0, "ZORPServiceInterface::%s() dropped: called from within a run", name);
        return;
    }
    t_inOperation = true;
    WKINotifier notifier(m_hub);
    // A counter, not a flag: several threads may wait for m_run at once, and IsBusy must hold
    // until the last of them is through.
    ++m_busy;
    notifier.Send([](WKIObserver* o) { o->NotifyWKIBusy(); });
    Events ev;
    auto tick = [&] {
        // exchange reads and clears the flag in one step, so several ticks between two looks make
        // one call-back. The extra tick() after Call picks up one raised near the end of the
        // operation.
        if (m_engine->m_tick.exchange(false))
            notifier.Send([](WKIObserver* o) { o->NotifyWKITick(); });
    };
    {
        std::lock_guard<std::mutex> lock(m_run);
        m_engine->Call([&] { op(ev); }, tick);
        tick();
    }
    // Cleared before the results are delivered; otherwise a run that an observer starts from its
    // call-back on this thread would be dropped.
    t_inOperation = false;
    --m_busy;
    if (m_trace && ev.ran)
        m_trace->Trace(TRACE_TYPE0, "ZORPServiceInterface::%s() [pages=%d, page=%d, error=%s]", name, GetPageCount(),
                       GetCurrentPage(), ev.error.empty() ? "no" : "yes");
    // Delivered outside the run lock: observers may start the next run.
    if (ev.mediaChanged) {
        // The new size goes out ahead of the bitmap, so an observer can fit its view before it
        // takes the page.
        int w = ev.mediaW, h = ev.mediaH;
        notifier.Send([w, h](WKIObserver* o) { o->NotifyMediaSizeChange(w, h); });
    }
    if (ev.bitmap)
        notifier.BitmapReady();
    if (!ev.error.empty()) {
        wxString text = ev.error;
        notifier.Error(text);
    }
    // Sent even when op had nothing to do, to match the busy call-back above.
    notifier.Send([](WKIObserver* o) { o->NotifyWKIIdle(); });
}

// ---------------------------------------------------------------------------
// Operations

wxString WKIService::GetVersionString() {
    gsapi_revision_t rev;
    wxString gs = "unknown";
    const WKIGhostscript& library = WKIGhostscript::Get();
    // A revision of 12345 reads "12.34.5". Without a loaded library, or when the call reports a
    // mismatch, the text stays "unknown".
    if (library.IsOk() && library.revision(&rev, sizeof rev) == 0)
        gs = wxString::Format("%ld.%02ld.%ld", rev.revision / 1000, (rev.revision / 10) % 100, rev.revision % 10);
    return "zorpwki " + gs + " " + ZORPServiceInterfaceVersion + " none";
}

wxString WKIService::GetMediaSpec() {
    int w, h;
    GetMediaSize(&w, &h);
    return wxString::Format("%d x %d pt|%s", w, h, PaperName(w, h));
}

wxString WKIService::GetSide() {
    std::lock_guard<std::mutex> lock(m_state);
    // In a duplex job even pages are backs: page 2 is BACK, 1 and 3 are FRONT. Page 0, nothing on
    // show, counts as FRONT.
    return m_duplex && m_currentPage > 0 && m_currentPage % 2 == 0 ? "BACK" : "FRONT";
}

void WKIService::RegisterObserver(WKIObserver* observer) {
    m_hub->Register(observer);
}

void WKIService::UnregisterObserver(WKIObserver* observer) {
    m_hub->Unregister(observer);
}

WKIImage WKIService::ShownPage(unsigned* generation) {
    // Image and number are read under one lock, so they belong to each other.
    std::lock_guard<std::mutex> lock(m_state);
    *generation = m_generation;
    return m_shown;
}

WKIImage WKIService::GetPageImage() {
    std::lock_guard<std::mutex> lock(m_state);
    // A copy, which the caller may change; ShownPage gives out the service's own image.
    return m_shown.IsOk() ? m_shown.Copy() : WKIImage();
}

int WKIService::PageToSharedMemory(WKIPageSegment& segment, int* width, int* height) {
    std::lock_guard<std::mutex> lock(m_state);
    *width = m_shown.IsOk() ? m_shown.GetWidth() : 0;
    *height = m_shown.IsOk() ? m_shown.GetHeight() : 0;
    // The write happens under m_state, so the page cannot be exchanged halfway; getters wait until
    // it is done.
    return segment.Put(m_shown);
}

int WKIService::GetBitmapWidth() {
    std::lock_guard<std::mutex> lock(m_state);
    return m_shown.IsOk() ? m_shown.GetWidth() : 0;
}

int WKIService::GetBitmapHeight() {
    std::lock_guard<std::mutex> lock(m_state);
    return m_shown.IsOk() ? m_shown.GetHeight() : 0;
}

void WKIService::GetMediaSize(int* width, int* height) {
    std::lock_guard<std::mutex> lock(m_state);
    // The page on show decides; each side falls back to the media setting while it is 0, as after
    // Start.
    int w = m_pageW > 0 ? m_pageW : m_mediaW;
    int h = m_pageH > 0 ? m_pageH : m_mediaH;
    if (width)
        *width = w;
    if (height)
        *height = h;
}

double WKIService::GetZoom() {
    std::lock_guard<std::mutex> lock(m_state);
    // Render parameters replace the zoom setting: resolution 144 at scale 0.5 gives 144 * 0.5 / 72
    // = 1.0.
    return m_useRenderParams ? m_resolution * m_scale / 72.0 : m_zoom;
}

double WKIService::GetMaxZoom() {
    return kMaxZoom;
}

double WKIService::GetMinZoom() {
    return kMinZoom;
}

double WKIService::GetPageWidth() {
    int w, h;
    GetMediaSize(&w, &h);
    return w;
}

double WKIService::GetPageHeight() {
    int w, h;
    GetMediaSize(&w, &h);
    return h;
}

double WKIService::GetMaxMediaWidth() {
    return kMaxMedia;
}

double WKIService::GetMaxMediaHeight() {
    return kMaxMedia;
}

int WKIService::GetCurrentPage() {
    std::lock_guard<std::mutex> lock(m_state);
    return m_currentPage;
}

int WKIService::GetPageCount() {
    std::lock_guard<std::mutex> lock(m_state);
    return m_pageCount;
}

bool WKIService::HasMorePages() {
    return false;  // every run goes through the whole job
}

bool WKIService::IsPortrait() {
    std::lock_guard<std::mutex> lock(m_state);
    return m_portrait;
}

bool WKIService::IsBusy() {
    return m_busy > 0;
}

bool WKIService::IsViewLocked() {
    return false;
}

void WKIService::Start() {
    // Forgets the job, its page and its output as well as the interpreter. The inner block
    // releases m_state first, so getters need not wait for the new instance.
    Perform("Start", [this](Events& ev) {
        {
            std::lock_guard<std::mutex> lock(m_state);
            m_job = Job();
            m_upright = WKIImage();
            m_shown = WKIImage();
            // The page on show has changed, to none, and whoever compares generations must notice
            // that too.
            ++m_generation;
            m_pageCount = m_currentPage = 0;
            m_pageW = m_pageH = 0;
            m_backChannel.clear();
            m_lastSource.clear();
        }
        m_engine->Close();
        StartInterpreter(ev);
    });
}

void WKIService::Reset() {
    // Unlike Start, this clears no job, page or setting; only the interpreter is replaced.
    Perform("Reset", [this](Events& ev) {
        m_engine->Close();
        StartInterpreter(ev);
    });
}

void WKIService::EndInterpreter() {
    if (t_inOperation)
        return;  // a call-back of a run: the run needs its interpreter
    // Taken directly and not through Perform, so observers get no busy or idle call-back. The lock
    // waits for a run of another thread to end.
    std::lock_guard<std::mutex> lock(m_run);
    m_engine->Call(
        [this] {
            // Closing and clearing m_started happen on the interpreter thread, which alone may
            // touch that flag.
            m_engine->Close();
            m_started = false;
        },
        {});
    // The instance's memory went back to the C library; most of it was the
    // interpreter thread's, which keeps freed blocks unless asked.
    WKITrimFreeMemory();
}

void WKIService::FirstPage() {
    Perform("FirstPage", [this](Events& ev) { RerunAt(1, ev); });
}

void WKIService::NextPage() {
    Perform("NextPage", [this](Events& ev) {
        // Read inside the operation, after the wait for m_run: two calls from two threads then
        // move on two pages instead of both aiming at the same one.
        int current, count;
        {
            std::lock_guard<std::mutex> lock(m_state);
            current = m_currentPage;
            count = m_pageCount;
        }
        // On the last page, or with no page, nothing is run. RerunAt is called with m_state free,
        // since the mutex cannot be locked twice by one thread.
        if (current < count)
            RerunAt(current + 1, ev);
    });
}

void WKIService::PreviousPage() {
    Perform("PreviousPage", [this](Events& ev) {
        int current;
        {
            std::lock_guard<std::mutex> lock(m_state);
            current = m_currentPage;
        }
        if (current > 1)
            RerunAt(current - 1, ev);
    });
}

void WKIService::LastPage() {
    // INT_MAX asks for the last page without relying on the page count of an earlier run.
    Perform("LastPage", [this](Events& ev) { RerunAt(INT_MAX, ev); });
}

void WKIService::GotoPage(int page) {
    // Raised to at least 1, because a target of 0 means a run that shows no page.
    Perform("GotoPage", [this, page](Events& ev) { RerunAt(std::max(1, page), ev); });
}

void WKIService::SetZoom(double zoom) {
    // Written as a negation so that NaN is refused as well; zoom <= 0 would let it through.
    if (!(zoom > 0))
        return;
    // Out-of-range values are pulled to the nearest bound: 0.05 becomes 0.1 and 9 becomes 4.
    zoom = std::min(kMaxZoom, std::max(kMinZoom, zoom));
    Perform("SetZoom", [this, zoom](Events& ev) {
        int current;
        {
            std::lock_guard<std::mutex> lock(m_state);
            m_zoom = zoom;
            current = m_currentPage;
        }
        // With no page on show the zoom is only stored, for a later run to use.
        if (current > 0)
            RerunAt(current, ev);
    });
}

void WKIService::SetPortrait() {
    Perform("SetPortrait", [this](Events& ev) {
        {
            std::lock_guard<std::mutex> lock(m_state);
            m_portrait = true;
        }
        // Orientation and grid are laid over the page already rendered, so they need Recompose
        // where zoom and media size need RerunAt.
        Recompose(ev);
    });
}

void WKIService::SetLandscape() {
    Perform("SetLandscape", [this](Events& ev) {
        {
            std::lock_guard<std::mutex> lock(m_state);
            m_portrait = false;
        }
        Recompose(ev);
    });
}

void WKIService::HideGrid() {
    Perform("HideGrid", [this](Events& ev) {
        {
            std::lock_guard<std::mutex> lock(m_state);
            m_grid = 0;
        }
        Recompose(ev);
    });
}

void WKIService::ShowGridTopLeft() {
    Perform("ShowGridTopLeft", [this](Events& ev) {
        {
            std::lock_guard<std::mutex> lock(m_state);
            m_grid = 1;
        }
        Recompose(ev);
    });
}

void WKIService::ShowGridBottomLeft() {
    Perform("ShowGridBottomLeft", [this](Events& ev) {
        {
            std::lock_guard<std::mutex> lock(m_state);
            m_grid = 2;
        }
        Recompose(ev);
    });
}

void WKIService::GetLastPageDeviceSize(int* width, int* height) {
    // Either pointer may be null when the caller wants one side only.
    std::lock_guard<std::mutex> lock(m_state);
    if (width)
        *width = m_lastDevW;
    if (height)
        *height = m_lastDevH;
}

int WKIService::RunCode(const wxString& code, int page, const wxString& kind) {
    Job job;
    job.valid = true;
    job.isFile = false;
    job.text = WKITextBytes(code);
    job.kind = kind;
    int result = -1;
    // A negative page becomes 0, which runs the job without showing a page.
    Perform("RunCode", [&](Events& ev) { DoRun(job, std::max(0, page), ev, &result); });
    return result;
}

int WKIService::RunFile(const wxString& path, int page, const wxString& kind) {
    Job job;
    job.valid = true;
    job.isFile = true;
    // The path is made absolute now, so a rerun on a page turn does not depend on a working folder
    // changed since.
    job.text = WKIPathBytes(path);
    job.kind = kind;
    int result = -1;
    Perform("RunFile", [&](Events& ev) { DoRun(job, std::max(0, page), ev, &result); });
    return result;
}

void WKIService::SetMediaSize(int width, int height) {
    // (1, 1) is what callers pass when they shut down: nothing to render.
    if (width <= 1 && height <= 1)
        return;
    // Each side is held within 1 to 3370 on its own; 5000 x 800 becomes 3370 x 800.
    width = std::min(int(kMaxMedia), std::max(1, width));
    height = std::min(int(kMaxMedia), std::max(1, height));
    Perform("SetMediaSize", [this, width, height](Events& ev) {
        int current;
        {
            std::lock_guard<std::mutex> lock(m_state);
            m_mediaW = width;
            m_mediaH = height;
            current = m_currentPage;
        }
        if (current > 0)
            RerunAt(current, ev);
    });
}

void WKIService::SetProjectEnvironment(const wxString& folder, const wxString& project, const wxString& cacheList) {
    // The fields change together under one lock, so no reader of them sees one project's folder
    // with another's name. Nothing is rerun.
    std::lock_guard<std::mutex> lock(m_state);
    m_hasProject = true;
    m_projectFolder = folder;
    m_projectName = project;
    m_cacheList = cacheList;
}

void WKIService::ClearProjectEnvironment() {
    std::lock_guard<std::mutex> lock(m_state);
    m_hasProject = false;
    m_projectFolder.clear();
    m_projectName.clear();
    m_cacheList.clear();
}

void WKIService::SetJobFolder(const wxString& folder) {
    std::lock_guard<std::mutex> lock(m_state);
    m_jobFolder = folder;
}

void WKIService::SetOutputFile(const wxString& path) {
    std::lock_guard<std::mutex> lock(m_state);
    m_outputFile = path;
}

wxString WKIService::GetJobHeader() {
    return "%!\nQMF\n";
}

wxString WKIService::GetBCPSuffix() {
    return wxString();
}

wxString WKIService::GetBackChannel() {
    std::lock_guard<std::mutex> lock(m_state);
    return m_backChannel;
}

void WKIService::SetRenderParameters(const wxString& device, double scale, int resolution, int width, int height) {
    std::lock_guard<std::mutex> lock(m_state);
    m_useRenderParams = true;
    m_device = device;
    // Scales below 0.001, zero and negatives among them, become 1.0, and a resolution of 0 or less
    // becomes 72. From here on GetZoom answers from these two values instead of m_zoom.
    m_scale = scale < 0.001 ? 1.0 : scale;
    m_resolution = resolution > 0 ? resolution : 72;
    m_renderW = std::max(1, width);
    m_renderH = std::max(1, height);
}

wxString WKIService::GetTempFolder() {
    std::lock_guard<std::mutex> lock(m_state);
    return m_tempFolder;
}

wxString WKIService::GetLastSourcePosition() {
    std::lock_guard<std::mutex> lock(m_state);
    return m_lastSource;
}
