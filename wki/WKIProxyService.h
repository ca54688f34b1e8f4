// The interpreter service as the IDE uses it: a proxy that runs every
// operation in an interpreter host program (zorpwkihost) over the IPC link,
// so that a run can be stopped (the host is ended) and a host that dies takes
// only the run with it. The next operation starts a fresh host and gives it
// the settings and the job that the old one had.
//
// Threads and call-backs as ZORPServiceInterface.h says; in addition a caller
// on the main thread of a GUI application keeps the window's input and
// painting going while it waits, so that Stop can be chosen.
//
// Start returns before the host is up (starting it and Ghostscript takes a
// while nobody needs to wait for): the next operation waits behind it, the
// job state it clears reads cleared at once, and its events reach the
// observers on the main thread when it ends (only a failed start tells), or
// as the beginning of the operation that waited for it. A reset before
// anything has run on the interpreter, and a grid chosen while no page is on
// show, wait for nothing.
#pragma once

#include "ZORPServiceInterface.h"

#include <wx/bitmap.h>
#include <wx/image.h>

#include <atomic>
#include <map>
#include <memory>
#include <mutex>
#include <string>

struct WKIObserverHub;
struct WKIHostState;
class TraceLog;

struct WKIProxyOptions {
    std::string program;         // the host program
    wxString text;               // the service options, passed through
    wxString vsdir, qmfdir;
    wxString barcodeEngine;      // the barcode engine's file; empty: the one found at build time
    long pageLimitMegs = 16, runLimitMegs = 64;  // back channel kept
    long memoryLimitMegs = 4096;                 // the host's address space beyond its start-up
    long pageCacheMegs = 256;                    // rendered pages kept in memory
    bool pageCacheSpill = true;                  // pages beyond that kept on disk, compressed
    int stopGraceMs = 300;                       // from SIGTERM to SIGKILL
    int startTimeoutMs = 15000;
};


class WKIProxyService : public ZORPServiceInterface {
public:
    WKIProxyService(TraceLog* trace, const WKIProxyOptions& options);
    ~WKIProxyService() override;

    wxString GetVersionString() override;
    wxString GetMediaSpec() override;
    wxString GetSide() override;
    void RegisterObserver(WKIObserver* observer) override;
    void UnregisterObserver(WKIObserver* observer) override;
    wxBitmap* GetBitmap() override;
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
    bool Stop() override;

    // Passes on the events of a start that has ended (wait: waits for its end
    // first, the window kept answering on the main thread). The main thread
    // calls this when the start ends; an operation takes them on before its own.
    void SettleStart(bool wait);

    // The page on show as an image; any thread until the main thread has
    // made the page's bitmap, which then alone holds it: the main thread.
    wxImage GetPageImage();
    wxString GetTempFolder();
    // A kept page of the last run, scaled to fit (see WKIService::GetKeptPage);
    // empty while an operation goes on or when the host does not keep it.
    wxImage GetKeptPage(int page, int width, int height);
    // Interpreter runs of the current host, and its page cache in memory.
    int RunCount();
    size_t PageCacheBytes();
    // The host running now (0: none) and how many hosts were started, once a
    // start on its way has ended.
    long HostPid();
    int HostStarts();

    struct Link;
    struct Operation;

private:
    // Runs one operation in the host; `setting` names the group under which
    // it is given again to a fresh host (empty: not a setting).
    long long Perform(const char* name, const std::string& args, const char* setting = "");
    // A setting that renders nothing: kept and handed to the host before the
    // next operation, without waiting for a run in progress.
    void Remember(const char* group, const char* name, const std::string& args);
    // A setting that only changes how the page on show is drawn (the grid)
    // and that no getter reads: with no page on show it is kept as Remember
    // keeps one, waiting neither for a start on its way nor for the host;
    // else performed.
    void Redraw(const char* name, const char* group);
    WKIHostState State();
    // Waits for a start on its way to end (the window kept answering on the
    // main thread); the state then (for what the start sets).
    void WaitForStart();
    WKIHostState StartedState();
    // Takes the start on its way once it has ended (wait: waits for that);
    // null when there is none, or it goes on and wait is false.
    std::shared_ptr<Operation> TakeStart(bool wait);
    // A start has been sent and its events not passed on yet; one still going.
    bool StartPending();
    bool StartRunning();
    // Locks m_run, the window kept answering while the main thread waits.
    void LockRun();
    // A page turn while a run goes on, served from the pages streamed so far
    // (waiting for one not rendered yet); false when the host must turn it.
    // step: -1, 0 or 1 from the page on show, or page: the page (from 1).
    bool TurnWhileRunning(const char* name, int step, int page);

    TraceLog* m_trace;
    std::shared_ptr<WKIObserverHub> m_hub;
    std::unique_ptr<Link> m_link;
    std::mutex m_run;  // one operation at a time
    // The start sent by Start(), until its events are passed on (Start returns
    // at once; the link thread runs the operations in turn).
    std::mutex m_startMutex;
    std::shared_ptr<Operation> m_start;
    std::atomic<int> m_busy{0};

    // Main thread only.
    std::unique_ptr<wxBitmap> m_bitmap;
    unsigned m_bitmapGeneration = ~0u;
};

// The page on show and the interpreter's private folder of either service
// (in-process or proxy); empty for other implementations.
wxImage WKIGetPageImage(ZORPServiceInterface* service);
wxString WKIGetTempFolder(ZORPServiceInterface* service);
int WKIGetRunCount(ZORPServiceInterface* service);
// A kept page of the last run scaled to fit width x height, never running the job.
wxImage WKIGetKeptPage(ZORPServiceInterface* service, int page, int width, int height);
size_t WKIGetPageCacheBytes(ZORPServiceInterface* service);
