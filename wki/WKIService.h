// The interpreter service over Ghostscript (see ZORPServiceInterface.h).
#pragma once

#include "WKIKeptLines.h"
#include "ZORPServiceInterface.h"

#include "WKIImage.h"

#include <atomic>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

class WKIEngine;
class WKIPackedPage;
class WKIPageCache;
class WKIPageSegment;
struct WKIObserverHub;
struct WKIRunOutcome;

// The service without a page bitmap (GetBitmap): the host program's, which
// goes without the GUI toolkit. WKILocalService adds the bitmap.
class WKIService : public ZORPServiceInterface {
public:
    // What is kept of a run's back channel (and of its standard error) unless
    // the settings say otherwise; 0 would keep everything.
    static constexpr long kDefaultPageLimitMegs = 16;
    static constexpr long kDefaultRunLimitMegs = 64;
    // Memory kept of rendered pages for page turns (megabytes, 0: none).
    static constexpr long kDefaultPageCacheMegs = 256;

    WKIService(TraceLog* trace, wxConfigBase* config, const wxString& text, bool renderService);
    ~WKIService() override;

    wxString GetVersionString() override;
    wxString GetMediaSpec() override;
    wxString GetSide() override;
    void RegisterObserver(WKIObserver* observer) override;
    void UnregisterObserver(WKIObserver* observer) override;
    int GetBitmapWidth() override;
    int GetBitmapHeight() override;
    void GetMediaSize(int* width, int* height) override;
    double GetZoom() override;
    double GetMaxZoom() override;
    double GetMinZoom() override;
    double GetPageWidth() override;
    double GetPageHeight() override;
    double GetMaxMediaWidth() override;
    double GetMaxMediaHeight() override;
    int GetCurrentPage() override;
    int GetPageCount() override;
    bool HasMorePages() override;
    bool IsPortrait() override;
    bool IsBusy() override;
    void Start() override;
    bool IsViewLocked() override;
    void FirstPage() override;
    void NextPage() override;
    void PreviousPage() override;
    void LastPage() override;
    void GotoPage(int page) override;
    void SetZoom(double zoom) override;
    void SetPortrait() override;
    void SetLandscape() override;
    void HideGrid() override;
    void ShowGridTopLeft() override;
    void ShowGridBottomLeft() override;
    void GetLastPageDeviceSize(int* width, int* height) override;
    int RunCode(const wxString& code, int page, const wxString& kind) override;
    int RunFile(const wxString& path, int page, const wxString& kind) override;
    void SetMediaSize(int width, int height) override;
    void SetProjectEnvironment(const wxString& folder, const wxString& project, const wxString& cacheList) override;
    void ClearProjectEnvironment() override;
    void SetJobFolder(const wxString& folder) override;
    void SetOutputFile(const wxString& path) override;
    wxString GetJobHeader() override;
    wxString GetBCPSuffix() override;
    wxString GetBackChannel() override;
    void SetRenderParameters(const wxString& device, double scale, int resolution, int width, int height) override;
    void Reset() override;
    wxString GetLastSourcePosition() override;
    void EndInterpreter() override;

    // The page on show as an image (orientation and grid applied); usable on
    // any thread and without a display.
    WKIImage GetPageImage();
    // The page on show itself, not a copy (nobody writes into a page shown),
    // and the number that changes with it.
    WKIImage ShownPage(unsigned* generation);
    // The page on show written to shared memory (the segment's, when free),
    // without a copy of its own; -1 without a page. *width and *height get
    // its size.
    int PageToSharedMemory(WKIPageSegment& segment, int* width, int* height);
    // The private temporary folder of the interpreter started last.
    wxString GetTempFolder();
    // Runs of the interpreter so far (a page shown from the page cache is none).
    int RunCount() const { return m_runs; }
    // Bytes of page images the page cache holds in memory.
    size_t PageCacheBytes();
    // Page `page` of the last run as the page cache keeps it, turned as the
    // page on show and scaled to fit width x height (0, 0: as it is), without
    // running anything; empty when it is not kept or an operation is going on.
    WKIImage GetKeptPage(int page, int width, int height);
    // Called on the interpreter thread with each page of a run that shows a
    // page, as soon as it is rendered (page number, the page as it would be
    // shown, and the new page size in points when the page asked for changes
    // it, else 0, 0), so that a caller can show the first pages while the run
    // goes on. The image may be the service's own: a listener that keeps it
    // past the call keeps a copy. Set it while nothing runs.
    using PageListener = std::function<void(int, const WKIImage&, int, int)>;
    void SetPageListener(PageListener listener) { m_pageListener = std::move(listener); }
    // When set, the pages the page listener would get besides the page to
    // show come here instead, packed, when they are upright without a grid
    // and pack well (page number, the packed page), on the interpreter
    // thread. Set it while nothing runs.
    using PackedPageListener = std::function<void(int, const WKIPackedPage&)>;
    void SetPackedPageListener(PackedPageListener listener) { m_packedListener = std::move(listener); }

private:
    // What one operation reports to the observers after it has run.
    struct Events {
        bool ran = false;
        bool bitmap = false;
        bool mediaChanged = false;
        int mediaW = 0, mediaH = 0;
        wxString error;
    };
    struct Job {
        bool valid = false;
        bool isFile = false;
        std::string text;  // code (bytes) or file path (file-system bytes)
        wxString kind;
    };

    // Runs `op` on the interpreter thread with busy, tick, result and idle
    // call-backs around it.
    void Perform(const char* name, const std::function<void(Events&)>& op);
    // Interpreter thread:
    bool EnsureStarted(Events& ev);
    void StartInterpreter(Events& ev);
    // Lets the next run read its usual places, the settings' folders and
    // the job's own folders (see WKIReadAccess.h).
    void PermitReads(const std::vector<std::string>& jobFolders);
    // One run of a job, showing page `target` (0: none), in its steps.
    struct RunPlan;
    struct RunReport;
    void DoRun(const Job& job, int target, Events& ev, int* result);
    // After the IDE's first pass over an unchanged job, its kept pages are
    // shown instead of running it again; false when they are not.
    bool ShowKeptAfterBlindRun(const Job& job, int target, Events& ev);
    // The render service's error file, removed before the run; empty when
    // there is none.
    wxString RemoveRenderServiceErrorFile();
    static void WriteErrorFile(const wxString& errFile, const std::string& errorText);
    // Page size, resolution, device, project and run key, from the settings.
    RunPlan PlanRun(const Job& job);
    // Whether runs go to a file device rather than the display, and the
    // display's page size (points) and resolution the next run asks for
    // (under m_state).
    bool FileDeviceLocked() const;
    void DisplayGeometryLocked(double& pageW, double& pageH, double& resolution) const;
    // The file the run reads (code goes to a private one); false with the
    // error in `ev` when it cannot be written.
    bool WriteJobFile(const Job& job, RunPlan& plan, Events& ev);
    // The PostScript that runs the job in a saved state with its settings.
    std::string JobProgram(const RunPlan& plan) const;
    // The cache's number for the run's pages, those of an earlier run of the
    // same key dropped; 0 when the pages are not kept.
    int BeginKeptRun(const RunPlan& plan);
    // Sends the run's pages to the page cache and the page listener.
    void ListenToPages(const RunPlan& plan, int keyId, int target, WKIRunOutcome& o);
    // Whether the last run was of that job (under m_state).
    bool SameJobLocked(const Job& job) const;
    // Before a run that shows no page: the page on show is dropped when it is
    // another job's.
    void ForgetPageOfAnotherJob(const Job& job);
    void StreamPage(int page, const WKIImage& image, int target, double resolution);
    // Whether the listener takes pages packed (upright, without a grid).
    bool StreamsPacked();
    // Streams a page packed; false when it must go as it is.
    bool StreamPacked(int page, const WKIPackedPage& packed);
    void RunJob(const RunPlan& plan, int target, WKIRunOutcome& o);
    // Trailer, back-channel lines and error report of the run's output, read
    // into report; the back channel moves out of o.
    void ReadReport(const RunPlan& plan, WKIRunOutcome& o, RunReport& report) const;
    static void PickShownChannel(RunReport& report, int shown, const std::vector<size_t>& pageEnds);
    void KeepRunRecord(int keyId, const RunPlan& plan, const RunReport& report, const std::vector<size_t>& pageEnds);
    // The run's results made those the getters answer; the page it shows
    // is taken from `o`.
    void Publish(const Job& job, int target, const RunPlan& plan, const RunReport& report, WKIRunOutcome& o,
                 Events& ev);
    void RerunAt(int target, Events& ev);
    void Recompose(Events& ev);

    WKIImage ComposeLocked() const { return ComposeLocked(m_upright); }
    WKIImage ComposeLocked(const WKIImage& upright) const;
    // What a run depends on, as a digest: the job (a file with its size and
    // time stamp), the page size and resolution, the project; empty when the
    // job's pages cannot be kept.
    std::string RunKeyLocked(const Job& job) const;
    // Shows page `page` of a run kept in the page cache; false when the cache
    // does not hold it.
    bool ShowCached(int target, Events& ev);

    // What a page turn needs of a run besides its pages.
    struct RunRecord {
        int pages = 0, devW = 0, devH = 0;
        bool duplex = false;
        double resolution = 72;
        std::string lastSource;
        std::string resourceStamps;  // of the files the run used, as it found them
        WKIKeptLines lines;  // back channel
    };
    std::unique_ptr<WKIPageCache> m_cache;  // interpreter thread only
    std::map<int, RunRecord> m_records;     // by key, interpreter thread only
    std::atomic<int> m_runs{0};
    bool m_lastRunShowedNothing = false;    // interpreter thread only
    std::atomic<size_t> m_cacheBytes{0};
    PageListener m_pageListener;
    PackedPageListener m_packedListener;

    TraceLog* m_trace;
    wxString m_text;
    bool m_renderService;
    wxString m_vsdir;
    wxString m_qmfdir;  // the resource library's folder
    wxString m_bwippFile;  // the barcode engine's PostScript file

    std::unique_ptr<WKIEngine> m_engine;
    std::shared_ptr<WKIObserverHub> m_hub;
    std::mutex m_run;        // one operation at a time
    std::atomic<int> m_busy{0};
    bool m_started = false;  // interpreter thread only

    // Settings and published results, under m_state.
    mutable std::mutex m_state;
    double m_zoom = 1.0;
    bool m_portrait = true;
    int m_grid = 0;  // 0 none, 1 from top left, 2 from bottom left
    int m_mediaW = 612, m_mediaH = 792;
    bool m_useRenderParams = false;
    wxString m_device;
    double m_scale = 1.0;
    int m_resolution = 72, m_renderW = 0, m_renderH = 0;
    wxString m_outputFile;
    bool m_hasProject = false;
    wxString m_projectFolder, m_projectName, m_cacheList;
    wxString m_jobFolder;

    Job m_job;
    WKIImage m_upright;                 // page on show as rendered
    WKIImage m_shown;                   // with orientation and grid
    unsigned m_generation = 0;         // changes with m_shown
    int m_pageCount = 0, m_currentPage = 0;
    int m_pageW = 0, m_pageH = 0;      // points of the page on show
    int m_lastDevW = 0, m_lastDevH = 0;
    bool m_duplex = false;
    wxString m_backChannel, m_lastSource;
    wxString m_tempFolder;
    size_t m_pageLimit = 0, m_runLimit = 0;  // back channel kept, bytes (0: all)
};
