// Interpreter service: runs ZORP jobs in an embedded PostScript interpreter
// (Ghostscript's library API) and renders their pages to bitmaps.
//
// Threads
// - Every operation may be called from any thread; operations that run
//   PostScript (Start, Reset, RunCode, RunFile, the page, zoom, orientation
//   and media commands) run one at a time and return when the run has ended
//   and its observer calls have been made (or, from a worker thread, queued
//   to the main thread, see below). Getters never wait for a run.
// - Observer call-backs:
//   * caller on the main (GUI) thread: delivered on the main thread before the
//     operation returns; NotifyWKITick also arrives while the caller waits;
//   * caller on another thread in a GUI application: posted in order to the
//     main thread (wxApp::CallAfter), so observers may touch windows;
//   * caller on another thread without a GUI application (console programs):
//     delivered on the calling thread.
//   Only observers still registered at delivery time are called.
//   Observers may start operations from NotifyMediaSizeChange, BitmapReady,
//   Error and Idle; one started on the same thread from Busy or Tick (inside
//   the run) is dropped.
// - Order per run: NotifyWKIBusy, NotifyWKITick*, [NotifyMediaSizeChange],
//   [NotifyWKIBitmapReady], [NotifyWKIError], NotifyWKIIdle.
// - GetBitmap creates a wxBitmap and must be called on the main thread.
//
// The interpreter itself offers no way to interrupt a job that loops: the
// service the IDE uses runs it in a process of its own (zorpwkihost), which
// Stop ends; the in-process service cannot stop a run.
#pragma once

#include <wx/string.h>

class wxBitmap;
class wxConfigBase;
class TraceLog;
class HelpController;

// Version text of this library (About box, trace-file header).
extern const char ZORPServiceInterfaceVersion[];

// Receives the service's call-backs; every call-back has an empty default.
// Unregister an observer before deleting it.
class WKIObserver {
public:
    virtual ~WKIObserver() {}
    // A run or view change starts.
    virtual void NotifyWKIBusy() {}
    // A run or view change has ended.
    virtual void NotifyWKIIdle() {}
    // A page is in GetBitmap. The argument is GetBitmap's bitmap when the call
    // is made on the main thread of a GUI application, else null.
    virtual void NotifyWKIBitmapReady(wxBitmap*) {}
    // A run failed; the text is the error report ("BeginError: " ... "EndError").
    virtual void NotifyWKIError(wxString&) {}
    // Progress during a run (at most about ten times a second).
    virtual void NotifyWKITick() {}
    // The page device of the page on show has a new size (points).
    virtual void NotifyMediaSizeChange(int, int) {}
    virtual void NotifyHalt() {}
    virtual void NotifyStatus(wxString&) {}
};

class ZORPServiceInterface {
public:
    virtual ~ZORPServiceInterface() {}

    // "zorpwki <interpreter version> <extensions version> <DDG version>".
    virtual wxString GetVersionString() = 0;
    // "<width> x <height> pt|<media type>" of the page on show.
    virtual wxString GetMediaSpec() = 0;
    // "FRONT" or "BACK" (even pages of a duplex page device).
    virtual wxString GetSide() = 0;

    virtual void RegisterObserver(WKIObserver* observer) = 0;
    virtual void UnregisterObserver(WKIObserver* observer) = 0;

    // Page bitmap of the page on show (with orientation and grid applied), owned
    // by the service and valid until the next call of GetBitmap or the next run;
    // null when there is no page. Main thread only.
    virtual wxBitmap* GetBitmap() = 0;
    virtual int GetBitmapWidth() = 0;
    virtual int GetBitmapHeight() = 0;

    // Media size of the page on show, whole points, width first.
    virtual void GetMediaSize(int* width, int* height) = 0;

    // Pixels per point of the current rendering (1.0 = 100 %, 72 dpi).
    virtual double GetZoom() = 0;
    virtual double GetMaxZoom() = 0;
    virtual double GetMinZoom() = 0;

    // Page extents of the page on show in points, whatever the orientation.
    virtual double GetPageWidth() = 0;
    virtual double GetPageHeight() = 0;
    // Largest custom media, points.
    virtual double GetMaxMediaWidth() = 0;
    virtual double GetMaxMediaHeight() = 0;

    // Page on show, counted from 1 (0 without a page).
    virtual int GetCurrentPage() = 0;
    // Pages of the last run; 0: no page image.
    virtual int GetPageCount() = 0;
    virtual bool HasMorePages() = 0;

    // False when the sheet is shown turned a quarter (landscape).
    virtual bool IsPortrait() = 0;
    bool IsUpright() { return IsPortrait(); }

    // True while a run is in progress.
    virtual bool IsBusy() = 0;

    // Starts afresh: a new interpreter with the run-time prolog and the start
    // file, no job.
    virtual void Start() = 0;

    // True when the view must not be changed by tools (never, here).
    virtual bool IsViewLocked() = 0;
    bool IsCycleInhibited() { return IsViewLocked(); }

    // Page navigation: the last job runs again showing that page.
    virtual void FirstPage() = 0;
    virtual void NextPage() = 0;
    virtual void PreviousPage() = 0;
    virtual void LastPage() = 0;
    void GoToLastPage() { LastPage(); }
    virtual void GotoPage(int page) = 0;
    virtual void SetZoom(double zoom) = 0;
    virtual void SetPortrait() = 0;
    virtual void SetLandscape() = 0;

    // Grid over the page image, a line per inch measured from a corner.
    virtual void HideGrid() = 0;
    virtual void ShowGridTopLeft() = 0;
    virtual void ShowGridBottomLeft() = 0;

    // Page-device size (points) at the end of the last run.
    virtual void GetLastPageDeviceSize(int* width, int* height) = 0;

    // Runs PostScript text (RunCode) or a file (RunFile) as a job and shows
    // page `page` of it (0: run without showing a page). `kind` is the resource
    // kind ("unk" for none). Returns 0 on success, -1 when the job raised an
    // error (reported through NotifyWKIError), or the interpreter's fatal code.
    virtual int RunCode(const wxString& code, int page, const wxString& kind) = 0;
    int RunString(const wxString& code, int page, const wxString& kind) { return RunCode(code, page, kind); }
    int RunJobText(const wxString& code, int page, const wxString& kind) { return RunCode(code, page, kind); }
    virtual int RunFile(const wxString& path, int page, const wxString& kind) = 0;
    int RunJobFile(const wxString& path, int page, const wxString& kind) { return RunFile(path, page, kind); }

    // Media for the following runs (points) and the page on show is rendered
    // again; (1, 1) only stores the size (used before shutting down).
    virtual void SetMediaSize(int width, int height) = 0;

    // Later runs resolve resources as in that project; `cacheList` holds paths
    // joined by "|".
    virtual void SetProjectEnvironment(const wxString& folder, const wxString& project,
                                       const wxString& cacheList) = 0;
    virtual void ClearProjectEnvironment() = 0;
    // Later runs also find resources in the job's own folder (empty: none).
    virtual void SetJobFolder(const wxString& folder) = 0;

    // Output file of a file device (see SetRenderParameters).
    virtual void SetOutputFile(const wxString& path) = 0;

    // Begins with the lines "%!" and "QMF".
    virtual wxString GetJobHeader() = 0;
    virtual wxString GetBCPSuffix() = 0;
    // Back channel of the last run: every job-level line of the run, then the
    // page-level lines of the page on show.
    virtual wxString GetBackChannel() = 0;

    // Render parameters of the following runs: device "mswindll" (or "display")
    // renders to the page bitmap, any other name is an interpreter device that
    // writes the output file. The page is width x height pixels at `resolution`
    // dpi (width * 72 / resolution points), rendered at resolution * scale dpi
    // (a scale below 0.001 counts as 1.0). Zoom and media settings of the
    // preview do not apply while render parameters are set.
    virtual void SetRenderParameters(const wxString& device, double scale, int resolution,
                                     int width, int height) = 0;

    // Clears the interpreter state (a new interpreter); settings stay.
    virtual void Reset() = 0;

    // Last source marker reached: "name:start,end", empty when none.
    virtual wxString GetLastSourcePosition() = 0;

    // Ends the run in progress, whatever the job does, within about a second
    // (any thread). The run then reports the error "stopped", NotifyHalt and
    // NotifyStatus("stopped") before its idle call-back, and the next run
    // starts on a fresh interpreter. False when nothing runs or the service
    // cannot stop a run.
    virtual bool Stop() { return false; }

    // Ends the interpreter between runs to give its memory back; the next
    // Start, Reset or run begins a new one as Start would. What the getters
    // report stays. Nothing when a service keeps no interpreter of its own.
    virtual void EndInterpreter() {}
};

class ZORPServiceInterfaceFactory {
public:
    // `text`: the service options (the render service's start text), passed
    // through unchanged: a start file to run after the prolog, when it names
    // one. `renderService`: the service serves the render program (its error
    // report is also written to <vsdir>/temp/_rsverr.txt). The caller deletes
    // the service. Every pointer may be null.
    static ZORPServiceInterface* Create(TraceLog* trace, HelpController* help, wxConfigBase* config,
                                        const wxString& text, bool renderService, bool reserved);
};
