// The service's work on the interpreter's thread: the interpreter's start,
// a run from its plan to its published results, kept pages and page turns.
#include "WKIService.h"

#include "WKIEngine.h"
#include "WKIErrorText.h"
#include "WKIObserverHub.h"
#include "WKIPackedPage.h"
#include "WKIPageCache.h"
#include "WKIPageMemory.h"
#include "WKIReadAccess.h"
#include "WKIRunReport.h"
#include "WKIRunStamps.h"
#include "WKIRunText.h"

#include "trace/TraceLog.h"

#include <wx/file.h>
#include <wx/filename.h>

#include <ghostscript/ierrors.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstring>

#include <sys/stat.h>

extern const unsigned char WKIPrologData[];
extern const std::size_t WKIPrologSize;

namespace {

// A long run's output and its lines came in many small blocks, freed once the
// run is over: past this many bytes of output they are handed back to the
// system (the allocator would keep them for later). Shorter runs keep them:
// a trim after every run makes the next one fault its memory in again.
const size_t kTrimAfterOutputBytes = 4 * 1024 * 1024;

const char kTrailer[] = "\n%%WKI-END ";
const char kNullFile[] = "/dev/null";
// A run's pages go to the page listener (the IDE's process) from this long
// after its start on; the page to show always goes at once.
const int kStreamAfterMs = 250;
// A page is packed straight from the interpreter's memory while its marks
// stay within a quarter of its bytes (a page of text: a few per cent).
const size_t kMostMarks = 4;
// A packed page streamed at most (well within what one message may carry).
const size_t kMaxPackedStreamBytes = size_t(32) << 20;
// Run records kept for page turns (each holds its run's back channel).
const size_t kKeptRuns = 4;

wxString Bytes(const std::string& s) {
    return wxString::From8BitData(s.data(), s.size());
}

}  // namespace

void WKIService::StartInterpreter(Events& ev) {
    m_started = false;
    // The display starts at the size and resolution the next run asks for:
    // that run finds its page device in place instead of set up again. (Not
    // when the runs go to a file device: the display's page would be memory
    // no run draws into.)
    std::vector<std::string> deviceArgs;
    {
        std::lock_guard<std::mutex> lock(m_state);
        double pageW, pageH, resolution;
        DisplayGeometryLocked(pageW, pageH, resolution);
        if (!FileDeviceLocked())
            deviceArgs = {"-dDEVICEWIDTHPOINTS=" + WKIPSNumber(pageW),
                          "-dDEVICEHEIGHTPOINTS=" + WKIPSNumber(pageH),
                          "-dDEVICEXRESOLUTION=" + WKIPSNumber(resolution),
                          "-dDEVICEYRESOLUTION=" + WKIPSNumber(resolution)};
    }
    // The fonts the user imported (into the runtime's "fonts" folder) are
    // found by their names, as the interpreter finds its own.
    std::vector<std::string> fontArgs;
    if (!m_vsdir.empty())
        fontArgs.push_back("-sFONTPATH=" + WKIPathBytes(wxFileName(m_vsdir, "fonts").GetFullPath()));
    deviceArgs.insert(deviceArgs.end(), fontArgs.begin(), fontArgs.end());
    // A display the interpreter cannot set up (too large for the memory it
    // may use) is left to the first run to ask for, and to report.
    std::string why;
    if (!m_engine->Open(why, deviceArgs) && !m_engine->Open(why, fontArgs)) {
        ev.error = "BeginError: interpreter in --start--\nCPSIError:\n" + Bytes(why) + "\nEndError\n";
        return;
    }
    PermitReads({});
    WKIRunOutcome o;
    m_engine->Run(std::string(reinterpret_cast<const char*>(WKIPrologData), WKIPrologSize) + "\n/WKItempfolder " +
                      WKIPSString(m_engine->TempFolder() + "/") + " def\n/WKIbwippfile " +
                      WKIPSString(WKIPathBytes(m_bwippFile)) + " def\n" + WKIFileGuards,
                  0, o);
    if (o.code < 0 || !o.err.empty()) {
        ev.error = "BeginError: prolog in --start--\nCPSIError:\n" + Bytes(o.err) + "\nEndError\n";
        m_engine->Close();
        return;
    }
    m_started = true;
    {
        std::lock_guard<std::mutex> lock(m_state);
        m_tempFolder = wxString::FromUTF8(m_engine->TempFolder());
    }

    // The start file: the service options when they name a file, else
    // startup.ps of the interpreter folder.
    wxString start;
    if (!m_text.empty() && wxFileName::FileExists(m_text))
        start = m_text;
    else if (!m_vsdir.empty() && wxFileName::FileExists(wxFileName(m_vsdir, "startup.ps").GetFullPath()))
        start = wxFileName(m_vsdir, "startup.ps").GetFullPath();
    if (!start.empty()) {
        const std::string startPath = WKIPathBytes(start);
        PermitReads({startPath.substr(0, startPath.rfind('/') + 1)});
        m_engine->Run("{ " + WKIPSString(WKIPathBytes(start)) + " run } stopped { WKIreport } if clear flush\n", 0, o);
        size_t at = o.err.find("BeginError: ");
        if (at != std::string::npos)
            ev.error = Bytes(WKIBoundErrorText(o.err.substr(at)));
        if (!m_engine->IsOpen())
            m_started = false;
    }
}

void WKIService::PermitReads(const std::vector<std::string>& jobFolders) {
    const std::string home = WKIHomeFolder();
    // Entries made since the last run (a folder just made in the home folder).
    m_engine->PermitHomeReads();
    std::vector<std::string> folders = jobFolders;
    {
        std::lock_guard<std::mutex> lock(m_state);
        for (const wxString* folder : {&m_vsdir, &m_qmfdir})
            if (!folder->empty())
                folders.push_back(WKIPathBytes(*folder));
        if (!m_bwippFile.empty()) {
            const std::string engine = WKIPathBytes(m_bwippFile);
            folders.push_back(engine.substr(0, engine.rfind('/') + 1));
        }
    }
    for (const std::string& folder : folders)
        m_engine->PermitRead(WKIFolderReadPattern(folder, home));
}

bool WKIService::EnsureStarted(Events& ev) {
    if (!m_started || !m_engine->IsOpen())
        StartInterpreter(ev);
    return m_started;
}

// What one run is made of, read from the settings before it starts.
struct WKIService::RunPlan {
    bool fileDevice = false;
    std::string device;
    std::string outputFile;
    double pageW = 612, pageH = 792, resolution = 72;
    std::string project;                  // the job's project and folder definitions
    std::string runKey;                   // empty: its pages are not kept
    std::vector<std::string> jobFolders;  // what the job may read besides the rest
    std::string runPath;                  // the file run
    wxString tempFile;                    // a code job's private copy, removed after the run
};

// What the run's output says besides its pages. Filled in place and never
// copied: its lines are views into its `out`.
struct WKIService::RunReport {
    RunReport() = default;
    RunReport(const RunReport&) = delete;
    RunReport& operator=(const RunReport&) = delete;

    int devW = 0, devH = 0, pages = 0;
    bool duplex = false;
    std::string out;          // the back channel without the trailer
    std::vector<WKIReportLine> lines;  // its lines
    std::string errorText;    // empty: the run ended without an error
    std::string channel;      // the back channel of the page on show
    std::string lastSource;   // the last source position the run reported
};

void WKIService::DoRun(const Job& job, int target, Events& ev, int* result) {
    ev.ran = true;
    if (result)
        *result = -1;
    if (ShowKeptAfterBlindRun(job, target, ev)) {
        if (result)
            *result = 0;
        return;
    }
    if (!EnsureStarted(ev))
        return;
    if (target == 0)
        ForgetPageOfAnotherJob(job);
    const wxString errFile = RemoveRenderServiceErrorFile();
    RunPlan plan = PlanRun(job);
    if (!WriteJobFile(job, plan, ev))
        return;

    bool longRun = false;
    {
        WKIRunOutcome o;
        const int keyId = BeginKeptRun(plan);
        ListenToPages(plan, keyId, target, o);
        RunJob(plan, target, o);

        RunReport report;
        ReadReport(plan, o, report);
        if (!report.errorText.empty()) {
            ev.error = Bytes(report.errorText);
            WriteErrorFile(errFile, report.errorText);
        }
        if (result)
            *result = !report.errorText.empty() ? (o.code < 0 && o.code != gs_error_Quit ? o.code : -1) : 0;

        PickShownChannel(report, plan.fileDevice ? 0 : o.shownPage, o.pageEnds);
        KeepRunRecord(keyId, plan, report, o.pageEnds);
        Publish(job, target, plan, report, o, ev);
        longRun = report.out.size() > kTrimAfterOutputBytes;
    }
    if (longRun)
        WKITrimFreeMemory();
}

bool WKIService::SameJobLocked(const Job& job) const {
    return m_job.valid && m_job.isFile == job.isFile && m_job.text == job.text && m_job.kind == job.kind;
}

void WKIService::ForgetPageOfAnotherJob(const Job& job) {
    // A job file just opened runs first without a page to show: the page on
    // show is another file's, and its first page is to show as soon as it is
    // drawn (nothing on show, the run streams it), not the old job's page
    // until the whole run has ended. Code run again (an edit) is the same job.
    std::lock_guard<std::mutex> lock(m_state);
    if (m_currentPage == 0 || !job.isFile || !m_job.isFile || SameJobLocked(job))
        return;
    m_upright = WKIImage();
    m_shown = WKIImage();
    m_currentPage = 0;
    ++m_generation;
}

bool WKIService::ShowKeptAfterBlindRun(const Job& job, int target, Events& ev) {
    // The run right after a run of the same job that showed no page (the
    // IDE's first pass, which only collects the job's resources) shows the
    // pages that run kept: an unchanged job is not run twice in a row.
    const bool afterBlindRun = m_lastRunShowedNothing;
    m_lastRunShowedNothing = target == 0;
    if (!afterBlindRun || target <= 0)
        return false;
    bool same;
    {
        std::lock_guard<std::mutex> lock(m_state);
        same = SameJobLocked(job);
    }
    return same && ShowCached(target, ev);
}

wxString WKIService::RemoveRenderServiceErrorFile() {
    // The render service leaves a run's error report in a file of its own.
    if (!m_renderService || m_vsdir.empty())
        return wxString();
    const wxString errFile = wxFileName(wxFileName(m_vsdir, "temp").GetFullPath(), "_rsverr.txt").GetFullPath();
    if (wxFileName::FileExists(errFile))
        wxRemoveFile(errFile);
    return errFile;
}

void WKIService::WriteErrorFile(const wxString& errFile, const std::string& errorText) {
    if (errFile.empty())
        return;
    wxFile f;
    if (f.Create(errFile, true))
        f.Write(errorText.data(), errorText.size());
}

WKIService::RunPlan WKIService::PlanRun(const Job& job) {
    RunPlan plan;
    std::lock_guard<std::mutex> lock(m_state);
    if (m_useRenderParams) {
        plan.fileDevice = FileDeviceLocked();
        plan.device = std::string(m_device.utf8_str());
        plan.outputFile = WKIPathBytes(m_outputFile);
    }
    DisplayGeometryLocked(plan.pageW, plan.pageH, plan.resolution);
    if (m_hasProject) {
        std::string list;
        wxArrayString parts = wxSplit(m_cacheList, '|', '\0');
        for (const wxString& p : parts)
            if (!p.empty())
                list += WKIPSString(std::string(p.utf8_str())) + " ";
        plan.project = "/IDE_project_folder " + WKIPSString(std::string(m_projectFolder.utf8_str())) +
                       " def /IDE_project " + WKIPSString(std::string(m_projectName.utf8_str())) +
                       " def /IDE_cache_list [ " + list + "] def\n";
    }
    if (!m_jobFolder.empty())
        plan.project += "/IDE_job_folder " + WKIPSString(WKIPathBytes(m_jobFolder)) + " def\n";
    // The IDE's working copies of edited resources (temp) and their
    // instrumented copies (inst) are found before the files themselves.
    if (!m_vsdir.empty())
        plan.project += "/IDE_vsdir " + WKIPSString(WKIPathBytes(m_vsdir)) + " def\n";
    if (m_hasProject && !m_projectFolder.empty())
        plan.jobFolders.push_back(WKIPathBytes(m_projectFolder));
    if (!m_jobFolder.empty())
        plan.jobFolders.push_back(WKIPathBytes(m_jobFolder));
    if (m_cache->Enabled() && !plan.fileDevice)
        plan.runKey = RunKeyLocked(job);
    return plan;
}

bool WKIService::FileDeviceLocked() const {
    const wxString dev = m_device.Lower();
    return m_useRenderParams && !(dev.empty() || dev == "mswindll" || dev == "display");
}

void WKIService::DisplayGeometryLocked(double& pageW, double& pageH, double& resolution) const {
    if (m_useRenderParams) {
        const double res = m_resolution > 0 ? m_resolution : 72;
        pageW = m_renderW * 72.0 / res;
        pageH = m_renderH * 72.0 / res;
        resolution = res * m_scale;
    } else {
        pageW = m_mediaW;
        pageH = m_mediaH;
        resolution = 72.0 * m_zoom;
    }
    pageW = std::max(1.0, pageW);
    pageH = std::max(1.0, pageH);
}

bool WKIService::WriteJobFile(const Job& job, RunPlan& plan, Events& ev) {
    if (job.isFile) {
        plan.runPath = job.text;
        plan.jobFolders.push_back(plan.runPath.substr(0, plan.runPath.rfind('/') + 1));
        return true;
    }
    // Code runs from a private file, so that a job reading its own data with
    // currentfile works as it does for files.
    plan.tempFile = wxFileName::CreateTempFileName(wxString::FromUTF8(m_engine->TempFolder()) + "/job");
    wxFile f;
    if (plan.tempFile.empty() || !f.Open(plan.tempFile, wxFile::write) ||
        f.Write(job.text.data(), job.text.size()) != job.text.size()) {
        ev.error = "BeginError: ioerror in --RunCode--\nCPSIError:\nthe job could not be written to a "
                   "temporary file\nEndError\n";
        if (!plan.tempFile.empty())
            wxRemoveFile(plan.tempFile);
        return false;
    }
    f.Close();
    plan.runPath = WKIPathBytes(plan.tempFile);
    return true;
}

std::string WKIService::JobProgram(const RunPlan& plan) const {
    const std::string size = "/PageSize [" + WKIPSNumber(plan.pageW) + " " + WKIPSNumber(plan.pageH) +
                             "] /HWResolution [" + WKIPSNumber(plan.resolution) + " " +
                             WKIPSNumber(plan.resolution) + "]";
    // The display keeps its page size and page procedures from run to run:
    // they are set before the job's save, and again only when they differ
    // (the restore after the job then leaves them). A page device request
    // costs milliseconds, as long as drawing a few pages, even when nothing
    // changes; a run that needs none starts on a page set up as a request
    // leaves it. A size the device refuses is reported by the job's own
    // request inside the save, made when the device still differs.
    const std::string request =
        "<< " + size + " /BeginPage /WKIbeginpage load /EndPage /WKIendpage load >> setpagedevice";
    const std::string same = WKIPSNumber(plan.pageW) + " " + WKIPSNumber(plan.pageH) + " " +
                             WKIPSNumber(plan.resolution) + " WKIsamedevice";
    std::string text;
    if (!plan.fileDevice)
        text = same + " not { { " + request + " } stopped { clear $error /newerror false put } if } if\n";
    text += "save userdict /WKIjobsave 3 -1 roll put\nWKIbeginjob\n{\n";
    if (plan.fileDevice) {
        // Device and file in one request: a device that opens its file as
        // it is selected (pdfwrite) fails without one.
        text += "<< /OutputDevice " + WKIPSString(plan.device) + " cvn /OutputFile " + WKIPSString(plan.outputFile) +
                " >> setpagedevice\n" + request + "\n";
    } else {
        text += same + " { WKIfreshpage } { " + request + " } ifelse\n";
    }
    text += WKIResourceLibraryDefinitions(m_qmfdir);
    text += plan.project;
    text += WKIPSString(plan.runPath) + " run\n} stopped { WKIreport } if\nWKIendjob\n";
    // A file device is closed after the job: PDF writes its outline, page
    // tree and trailer only then. Reopening it on the null file closes it.
    if (plan.fileDevice)
        text += "{ << /OutputFile (" + std::string(kNullFile) + ") >> setpagedevice } stopped pop\n";
    text += "clear cleardictstack userdict /WKIjobsave get restore\n";
    return text;
}

int WKIService::BeginKeptRun(const RunPlan& plan) {
    // Every page goes into the page cache as it comes, in place of those of
    // the run of the same key before.
    if (plan.runKey.empty())
        return 0;
    const int keyId = m_cache->KeyId(plan.runKey);
    m_cache->Drop(keyId);
    m_records.erase(keyId);
    return keyId;
}

void WKIService::ListenToPages(const RunPlan& plan, int keyId, int target, WKIRunOutcome& o) {
    // ... and to the listener, so that the first pages show while the rest render.
    // A run that shows no page streams too while nothing is on show (a job
    // just opened), so that its first page shows as soon as it exists.
    bool nothingShown;
    {
        std::lock_guard<std::mutex> lock(m_state);
        nothingShown = m_currentPage == 0;
    }
    const bool stream = m_pageListener && (target > 0 || nothingShown) && !plan.fileDevice;
    if (!keyId && !stream)
        return;
    // Besides the page to show, the listener gets the pages of a run that
    // lasts long enough for a page turn while it goes on; those of a shorter
    // run are turned to from the cache once it ends.
    const auto runStart = std::chrono::steady_clock::now();
    auto listens = [stream, target, runStart](int page) {
        return stream && (page == std::max(target, 1) || std::chrono::steady_clock::now() - runStart >=
                                                              std::chrono::milliseconds(kStreamAfterMs));
    };
    // Without the cache only the pages the listener gets are copied out.
    if (!keyId)
        o.wantPage = listens;
    const double resolution = plan.resolution;
    o.keepPage = [this, keyId, target, resolution, listens](int page, const WKIImage& image) {
        bool listened = listens(page);
        // A streamed page besides the one to show goes packed (the listener
        // keeps none of its pixels), and is kept with its packed form.
        WKIPackedPage packed;
        if (listened && page != std::max(target, 1) && StreamsPacked()) {
            WKIPackedPage got(image);
            if (StreamPacked(page, got)) {
                packed = std::move(got);
                listened = false;
            }
        }
        // Kept as it is, the page on show too: its pixels are shared, not
        // copied (nobody writes into a page once it is drawn, and the cache
        // draws into no memory another handle holds).
        if (keyId)
            m_cache->Adopt(keyId, page, image, std::move(packed));
        if (listened)
            StreamPage(page, image, target, resolution);
    };
    // The other pages are packed straight from the device's memory, once,
    // for the cache and the listener alike: a run does not copy them out
    // (the copy took as long as drawing a page of text), and the cache holds
    // none of their pixels as they are. They are packed on the interpreter's
    // thread as each page ends, while the page is still in the processor's
    // cache: moving its memory out and packing it on another thread while
    // the next page was drawn took longer (the next page was then drawn
    // into memory out of the cache, and each move flushed every processor's
    // TLB). A page that cannot go packed, or hardly packs (photographs,
    // whose packing would hold the run up), is copied as above.
    o.keepRows = [this, keyId, target, listens](int page, const WKIDrawnPage& drawn) {
        const bool listened = listens(page);
        if (listened && (page == std::max(target, 1) || !StreamsPacked()))
            return false;
        if (keyId ? !m_cache->KeepsPacked() : !listened)
            return false;
        const size_t most = size_t(drawn.width) * size_t(drawn.height) * 3 / kMostMarks;
        WKIPackedPage packed(drawn.rgb, drawn.width, drawn.height, drawn.stride, most);
        if (!packed.IsOk() || (listened && !StreamPacked(page, packed)))
            return false;
        if (keyId)
            m_cache->AdoptPacked(keyId, page, std::move(packed));
        return true;
    };
    // Pages are drawn into the memory of the pages the run replaces.
    if (keyId)
        o.newPage = [this](int w, int h) { return m_cache->NewRunPage(w, h); };
}

void WKIService::StreamPage(int page, const WKIImage& image, int target, double resolution) {
    WKIImage shown;
    int mediaW = 0, mediaH = 0;
    {
        std::lock_guard<std::mutex> lock(m_state);
        // Upright without a grid the page goes as it is, without a copy.
        shown = m_portrait && m_grid == 0 ? image : ComposeLocked(image);
        // The page to show changes the page size: said before it shows
        // (and not again when the run ends).
        const int w = int(std::lround(image.GetWidth() * 72.0 / resolution));
        const int h = int(std::lround(image.GetHeight() * 72.0 / resolution));
        if (page == target && (w != m_pageW || h != m_pageH)) {
            if (m_pageW > 0) {
                mediaW = w;
                mediaH = h;
            }
            m_pageW = w;
            m_pageH = h;
        }
    }
    m_pageListener(page, shown, mediaW, mediaH);
}

bool WKIService::StreamsPacked() {
    if (!m_packedListener)
        return false;
    std::lock_guard<std::mutex> lock(m_state);
    return m_portrait && m_grid == 0;
}

bool WKIService::StreamPacked(int page, const WKIPackedPage& packed) {
    // A page that hardly packs (noise, photographs) goes as it is.
    const size_t raw = size_t(packed.Width()) * size_t(packed.Height()) * 3;
    if (!packed.IsOk() || packed.Data().size() > std::min(raw / 4, kMaxPackedStreamBytes))
        return false;
    m_packedListener(page, packed);
    return true;
}

void WKIService::RunJob(const RunPlan& plan, int target, WKIRunOutcome& o) {
    const std::string text = JobProgram(plan);
    if (plan.fileDevice) {
        m_engine->PermitWrite(plan.outputFile);
        m_engine->PermitWrite(kNullFile);
    }
    PermitReads(plan.jobFolders);
    ++m_runs;
    m_engine->Run(text, plan.fileDevice ? 0 : target, o);
    m_cache->ReleaseSpares();
    m_cacheBytes = m_cache->HeldBytes();
    if (plan.fileDevice) {
        m_engine->RevokeWrite(plan.outputFile);
        m_engine->RevokeWrite(kNullFile);
    }
    if (!plan.tempFile.empty() && wxFileName::FileExists(plan.tempFile))
        wxRemoveFile(plan.tempFile);
    if (!m_engine->IsOpen())
        m_started = false;
}

void WKIService::ReadReport(const RunPlan& plan, WKIRunOutcome& o, RunReport& report) const {
    // Trailer: page-device size, pages, duplex. The back channel moves over:
    // nothing reads the run's own after this.
    report.out = std::move(o.out);
    o.out.clear();
    std::string& out = report.out;
    int endPages = 0;
    size_t trailer = out.rfind(kTrailer);
    if (trailer == std::string::npos && o.outCut) {
        // dropped with the rest of an overlong back channel
        const size_t at = o.outTail.rfind(kTrailer);
        if (at != std::string::npos) {
            trailer = out.size();
            out += o.outTail.substr(at);
        }
    }
    if (trailer != std::string::npos) {
        char dup[16] = "";
        std::sscanf(out.c_str() + trailer + sizeof(kTrailer) - 1, "%d %d %d %15s", &report.devW, &report.devH,
                    &endPages, dup);
        report.duplex = std::string(dup) == "true";
        out.erase(trailer);
    }
    report.pages = plan.fileDevice ? endPages : o.pages;
    report.lines = WKISplitLines(out);
    report.errorText = WKIErrorReport(o, report.lines, m_pageLimit, m_runLimit);
}

void WKIService::PickShownChannel(RunReport& report, int shown, const std::vector<size_t>& pageEnds) {
    // Back channel: job-level lines of the whole run, page-level lines of the
    // page on show, in their order.
    std::string& channel = report.channel;
    for (const WKIReportLine& l : report.lines) {
        if (l.text.compare(0, 4, "CRT ") == 0)
            report.lastSource = std::string(l.text.substr(4));
        if (!WKIIsPageRecord(l.text)) {
            channel.append(l.text).append("\n");
            continue;
        }
        if (shown <= 0)
            continue;
        size_t from = shown >= 2 && size_t(shown - 2) < pageEnds.size() ? pageEnds[shown - 2] : 0;
        size_t to = size_t(shown - 1) < pageEnds.size() ? pageEnds[shown - 1] : report.out.size();
        if (l.start >= from && l.start < to)
            channel.append(l.text).append("\n");
    }
}

void WKIService::KeepRunRecord(int keyId, const RunPlan& plan, const RunReport& report,
                               const std::vector<size_t>& pageEnds) {
    if (!keyId)
        return;
    // What a page turn needs of this run, when it ended without an error.
    if (!report.errorText.empty() || report.pages <= 0) {
        m_cache->Drop(keyId);
        return;
    }
    RunRecord rec;
    rec.pages = report.pages;
    rec.devW = report.devW;
    rec.devH = report.devH;
    rec.duplex = report.duplex;
    rec.resolution = plan.resolution;
    rec.lastSource = report.lastSource;
    rec.lines.Reserve(report.lines.size());
    for (const WKIReportLine& l : report.lines) {
        int page = 0;
        if (WKIIsPageRecord(l.text))
            page = int(std::upper_bound(pageEnds.begin(), pageEnds.end(), l.start) - pageEnds.begin()) + 1;
        if (!rec.lines.Add(page, l.text)) {
            m_cache->Drop(keyId);
            return;
        }
    }
    rec.lines.Shrink();
    rec.resourceStamps = WKIUsedResourceStamps(rec.lines, m_qmfdir);
    while (m_records.size() >= kKeptRuns)
        m_records.erase(m_records.begin());  // the oldest key
    m_records[keyId] = std::move(rec);
}

void WKIService::Publish(const Job& job, int target, const RunPlan& plan, const RunReport& report,
                         WKIRunOutcome& o, Events& ev) {
    std::lock_guard<std::mutex> lock(m_state);
    m_job = job;
    m_pageCount = report.pages;
    m_lastDevW = report.devW;
    m_lastDevH = report.devH;
    m_duplex = report.duplex;
    m_backChannel = Bytes(report.channel);
    m_lastSource = Bytes(report.lastSource);
    int oldW = m_pageW, oldH = m_pageH;
    if (plan.fileDevice) {
        m_upright = WKIImage();
        m_currentPage = report.pages > 0 ? 1 : 0;
        ev.bitmap = report.pages > 0;
    } else if (target > 0) {
        if (o.shownPage > 0 && o.image.IsOk()) {
            m_upright = o.image;
            m_currentPage = o.shownPage;
            m_pageW = int(std::lround(o.image.GetWidth() * 72.0 / plan.resolution));
            m_pageH = int(std::lround(o.image.GetHeight() * 72.0 / plan.resolution));
            ev.bitmap = true;
        } else {
            m_upright = WKIImage();
            m_currentPage = 0;
        }
    }
    if (m_currentPage > m_pageCount)
        m_currentPage = m_pageCount;
    // Upright without a grid the page shows as it is, without a copy (a page
    // of memory written, and at 150 dpi faulted in, every run): the run's
    // handle goes here, under the lock, as other threads take theirs; no one
    // writes into a page shown.
    m_shown = m_portrait && m_grid == 0 ? m_upright : ComposeLocked();
    o.image = WKIImage();
    ++m_generation;
    if (ev.bitmap && (m_pageW != oldW || m_pageH != oldH) && oldW > 0) {
        ev.mediaChanged = true;
        ev.mediaW = m_pageW;
        ev.mediaH = m_pageH;
    }
}

void WKIService::RerunAt(int target, Events& ev) {
    Job job;
    {
        std::lock_guard<std::mutex> lock(m_state);
        job = m_job;
    }
    if (job.valid && !ShowCached(target, ev))
        DoRun(job, target, ev, nullptr);
}

std::string WKIService::RunKeyLocked(const Job& job) const {
    if (!job.valid)
        return std::string();
    std::string key = job.isFile ? "F" : "C";
    key += job.text;
    key += '\0';
    if (job.isFile) {
        struct stat st;
        if (stat(job.text.c_str(), &st) != 0)
            return std::string();
        key += std::to_string(st.st_size) + ":" + std::to_string(st.st_mtim.tv_sec) + "." +
               std::to_string(st.st_mtim.tv_nsec) + ":" + std::to_string(st.st_ino);
    }
    key += std::string(job.kind.utf8_str()) + '\0';
    if (m_useRenderParams)
        key += "R" + std::string(m_device.utf8_str()) + " " + WKIPSNumber(m_scale) + " " +
               std::to_string(m_resolution) + " " + std::to_string(m_renderW) + " " + std::to_string(m_renderH);
    else
        key += "Z" + WKIPSNumber(m_zoom) + " " + std::to_string(m_mediaW) + " " + std::to_string(m_mediaH);
    key += '\0';
    if (m_hasProject)
        key += std::string((m_projectFolder + "|" + m_projectName + "|" + m_cacheList).utf8_str());
    key += '\0';
    key += std::string(m_jobFolder.utf8_str()) + '\0' + std::string(m_qmfdir.utf8_str());
    // The resources a job calls: a file edited in the IDE (its working copy)
    // or beside the job changes the key, so its pages are rendered again.
    if (!m_vsdir.empty()) {
        WKIAppendFolderStamps(key, WKIPathBytes(wxFileName(m_vsdir, "temp").GetFullPath()));
        WKIAppendFolderStamps(key, WKIPathBytes(wxFileName(m_vsdir, "inst").GetFullPath()));
    }
    if (!m_jobFolder.empty())
        WKIAppendFolderStamps(key, WKIPathBytes(m_jobFolder));
    // A digest keeps the cache's table small; two hashes of different kinds
    // make a mix-up of two jobs as good as impossible.
    uint64_t fnv = 1469598103934665603ull;
    for (unsigned char c : key) {
        fnv ^= c;
        fnv *= 1099511628211ull;
    }
    char digest[64];
    std::snprintf(digest, sizeof digest, "%016llx%016zx%zu", static_cast<unsigned long long>(fnv),
                  std::hash<std::string>()(key), key.size());
    return digest;
}

bool WKIService::ShowCached(int target, Events& ev) {
    if (!m_cache->Enabled() || target <= 0)
        return false;
    std::string key;
    {
        std::lock_guard<std::mutex> lock(m_state);
        key = RunKeyLocked(m_job);
    }
    if (key.empty())
        return false;
    const int keyId = m_cache->KeyId(key);
    auto rec = m_records.find(keyId);
    if (rec == m_records.end())
        return false;
    const RunRecord& r = rec->second;
    // A resource the run used was changed (outside the IDE too): run again.
    if (r.resourceStamps != WKIUsedResourceStamps(r.lines, m_qmfdir)) {
        m_cache->Drop(keyId);
        m_records.erase(rec);
        return false;
    }
    const int page = std::min(std::max(1, target), r.pages);
    WKIImage image;
    if (!m_cache->Get(keyId, page, image))
        return false;
    m_cacheBytes = m_cache->HeldBytes();
    const std::string channel = r.lines.ChannelOf(page);
    std::lock_guard<std::mutex> lock(m_state);
    m_pageCount = r.pages;
    m_lastDevW = r.devW;
    m_lastDevH = r.devH;
    m_duplex = r.duplex;
    m_backChannel = Bytes(channel);
    m_lastSource = Bytes(r.lastSource);
    const int oldW = m_pageW, oldH = m_pageH;
    m_upright = image;
    m_currentPage = page;
    m_pageW = int(std::lround(image.GetWidth() * 72.0 / r.resolution));
    m_pageH = int(std::lround(image.GetHeight() * 72.0 / r.resolution));
    // The cache lends its own pixels, which nobody draws into: shown upright
    // as they are, they need no copy.
    m_shown = m_portrait && m_grid == 0 ? image : ComposeLocked();
    ++m_generation;
    ev.bitmap = true;
    if ((m_pageW != oldW || m_pageH != oldH) && oldW > 0) {
        ev.mediaChanged = true;
        ev.mediaW = m_pageW;
        ev.mediaH = m_pageH;
    }
    return true;
}

WKIImage WKIService::GetKeptPage(int page, int width, int height) {
    std::unique_lock<std::mutex> run(m_run, std::try_to_lock);
    if (!run.owns_lock() || !m_cache->Enabled() || page < 1)
        return WKIImage();
    std::string key;
    {
        std::lock_guard<std::mutex> lock(m_state);
        key = RunKeyLocked(m_job);
    }
    if (key.empty())
        return WKIImage();
    const int keyId = m_cache->KeyId(key);
    auto rec = m_records.find(keyId);
    WKIImage image;
    if (rec == m_records.end() || page > rec->second.pages ||
        rec->second.resourceStamps != WKIUsedResourceStamps(rec->second.lines, m_qmfdir) ||
        !m_cache->Get(keyId, page, image))
        return WKIImage();
    m_cacheBytes = m_cache->HeldBytes();
    {
        std::lock_guard<std::mutex> lock(m_state);
        image = ComposeLocked(image);
    }
    return WKIFitImage(image, width, height);
}

size_t WKIService::PageCacheBytes() {
    return m_cacheBytes;
}

void WKIService::Recompose(Events& ev) {
    std::lock_guard<std::mutex> lock(m_state);
    m_shown = ComposeLocked();
    ++m_generation;
    ev.bitmap = m_shown.IsOk();
}

// The page on show with the sheet turned and the grid drawn over it.
WKIImage WKIService::ComposeLocked(const WKIImage& upright) const {
    if (!upright.IsOk())
        return WKIImage();
    WKIImage image = m_portrait ? upright.Copy() : upright.RotatedClockwise();
    if (m_grid == 0)
        return image;
    const int w = image.GetWidth(), h = image.GetHeight();
    const double step = 72.0 * (m_useRenderParams ? m_resolution * m_scale / 72.0 : m_zoom);
    if (step < 4)
        return image;
    unsigned char* d = image.GetData();
    auto plot = [&](int x, int y) {
        unsigned char* p = d + (size_t(y) * w + x) * 3;
        p[0] = 128;
        p[1] = 160;
        p[2] = 255;
    };
    for (double x = step; x < w; x += step)
        for (int y = 0; y < h; ++y)
            plot(int(x), y);
    for (double k = step; k < h; k += step) {
        int y = m_grid == 1 ? int(k) : h - 1 - int(k);
        for (int x = 0; x < w; ++x)
            plot(x, y);
    }
    return image;
}
