// The IDE's model of the open job: owns the interpreter service's observer and
// the job's resources, decides when a resource runs again, and passes the
// results of a run on to the notebook, the source elements, the page layout
// and the error panel. One program-wide object, GUI thread only; the two
// locks of IDEServices.h guard its lists against the notebook and the
// source-element handler.
#pragma once

#include "IDEServices.h"

#include <wx/arrstr.h>
#include <wx/gdicmn.h>
#include <wx/string.h>

#include <functional>
#include <memory>

class wxConfigBase;
class wxWindow;
class HelpController;
class TraceLog;
class ErrorPanel;
class PrintUtil;
class ZORPProject;
class ZORPProjectElement;
class ZORPResource;
class ZORPServiceInterface;
class WKIObserver_JAL;
class NotebookObserver_JAL;

// Mark operations applied to every text resource.
enum ZORPMarkOperation {
    MARK_BEGIN_ALL = 0,
    MARK_END_ALL = 1,
    MARK_UNDO_ALL = 2,
    MARK_REDO_ALL = 3,
    MARK_FLUSH_ALL = 4,
    MARK_NOT = 5
};

// What the size and form question of an acceleration is asked with, and its
// answers (width, height in whole points; form).
struct AccelerationQuestion {
    int type = 0;
    bool sizeKnown = false;
    int width = 0;
    int height = 0;
    int resolution = 72;
    wxString title;
    HelpController* help = nullptr;
    wxConfigBase* config = nullptr;
    wxWindow* parent = nullptr;
    bool form = false;
};
// Shows the question; false when it was cancelled.
using AccelerationQuery = std::function<bool(AccelerationQuestion&)>;

class ZORPJobAbstractionLayer {
public:
    // Creates the interpreter service with the options text (never deleted here).
    ZORPJobAbstractionLayer(TraceLog* serviceTrace, HelpController* help, wxConfigBase* config,
                            const wxString& serviceOptions = wxString());
    // For tests and the render-free set-ups: uses a service made elsewhere.
    ZORPJobAbstractionLayer(ZORPServiceInterface* service, HelpController* help, wxConfigBase* config);
    ~ZORPJobAbstractionLayer();
    ZORPJobAbstractionLayer(const ZORPJobAbstractionLayer&) = delete;
    ZORPJobAbstractionLayer& operator=(const ZORPJobAbstractionLayer&) = delete;

    // Construction and ownership.
    void AttachObservers(TraceLog* trace);
    ZORPServiceInterface* GetServiceInterface() { return m_service; }
    void SetErrorHandler(wxWindow* parent);
    ErrorPanel* GetErrorPanel() { return m_errorPanel; }
    // Starts the service afresh. The service may return before its start has
    // ended: the start's errors are handled when its result arrives (the
    // service's idle call-back, on the GUI thread: NotifyStartEnded).
    void Start();
    // As Start, for a service whose start was made before this layer took it
    // over: only its end is waited for.
    void StartUnderway();
    void NotifyStartEnded();
    void Close(wxWindow* jobWindow);
    void ProcessWKIEvents();
    NotebookObserver* GetNotebookObserver();

    // Resource registry.
    bool ContainsResource(const wxString& name);
    ZORPResource* GetResourceFromPath(const wxString& pathOrName);
    ArrayOfZORPResource& GetCurrentTextResources();
    void FlushAllTextResourceCache();
    void ClearAllTextResourceCache();
    void UnTouchAllTextResources();
    ZORPResource* GetCurrentResource() { return m_currentResource; }
    ZORPResource* GetLastTarget() { return m_lastTarget; }
    ArrayOfZORPResource& GetJobResources() { return m_jobResources; }
    const wxArrayString& GetResourcesUsedNow() const { return m_resourcesUsedNow; }

    // Service forwarding.
    void Reset();
    void SetGridMode(int mode);
    void SetProjectEnvironment(ZORPProject* project);
    void SetManualProjectEnvironment(const wxString& folderName, const wxString& projectName);
    void ClearProjectEnvironment();
    void GetMediaSizeInPoints(int* width, int* height);
    void ReloadProject(const wxString& path);
    int GetPageCount() const { return m_pageCount; }
    int GetPageToShow() const { return m_pageToShow; }

    // Position tool.
    wxRealPoint ConvertPositionTool(const wxPoint& point);
    void HandlePositionToolMove(int x, int y);
    void HandlePositionToolSelect(int x, int y);

    // Open, execute and the page cycle.
    // textShown is called once the job's text is in its window, before the
    // first run: the caller shows it then instead of after the whole run.
    int JobOpen(wxWindow* jobWindow, const wxString& path, const wxString& type, int gridMode,
                const std::function<void()>& textShown = {});
    void ClearOldJob(wxWindow* jobWindow);
    int OpenResource(ZORPResource* resource, bool override);
    bool NotifyViewResourceRequest(const wxString& path, bool override);
    bool WouldViewResourceRequestBlock();
    void Bang();
    // Runs the page shown again after an edit; while a run is under way the
    // request waits for its end (RunPendingReshow) instead of being lost.
    void ReshowCurrentPage(ZORPResource* fallback);
    bool IsReshowPending() const { return !m_pendingReshow.empty(); }
    // While JobOpen makes the job's own resource (which leaves its tokens for
    // after its text is shown).
    bool IsCreatingOpenedJob() const { return m_creatingOpenedJob; }
    void RunPendingReshow();
    // Expires with the layer: calls queued for later check it first.
    std::weak_ptr<int> Lifetime() const { return m_lifetime; }
    void NotifyCycleStart();
    void NotifyCycleRestart(bool reselect);
    void NotifyViewChanged();
    void JumpToPage(int page);
    wxString GetExecutePath() const { return m_executePath; }
    wxString GetJobPath() const { return m_jobPath; }

    // Back channel.
    bool CreateJobResources();
    bool MergeNewResources(wxArrayString* subResources);
    bool RightsizeJobResources();
    void UpdateResourcesUsedNow(const wxString& name);
    void UpdateBCVarString(const wxString& backChannel);
    void UpdateBCPString(const wxString& backChannel);
    void UpdateSLMString(wxString& fileName);
    void AddResourceToProject(ZORPResource* resource);
    void RepopulateNotebook();
    wxString GetBCVarString() const { return m_variableString; }
    wxString GetBCPString() const { return m_bcpString; }
    wxString GetSLMString() const { return m_slmString; }

    // Marks, saving, printing, project bookkeeping.
    void PerformMarkOperation(int operation);
    void MarkBeginAllTextResources() { PerformMarkOperation(MARK_BEGIN_ALL); }
    void MarkEndAllTextResources() { PerformMarkOperation(MARK_END_ALL); }
    void FlushMarksAllTextResources() { PerformMarkOperation(MARK_FLUSH_ALL); }
    void UndoToMarkAllTextResources();
    void RedoToMarkAllTextResources();
    void NotifyResourceMarkRequired();
    bool IsMarkRequired() const { return m_markRequired; }
    bool AnyTextResourceHasMarks();
    bool AllTextResourcesHaveTopmostMarkPairEmpty();
    int HandleDirtyFiles(bool prompt);
    bool AnyTextResourcesSaveRequired();
    bool IsProjectSaveRequired();
    bool SaveAll(bool prompt);
    bool InteractiveResourceSave(ZORPResource* resource);
    bool SaveWindowWithFocus();
    bool SaveWindowWithFocusAs(const wxString& defaultFolder);
    void Print(PrintUtil* printer);
    void LogResourceModification(ZORPResource* resource);
    void RemoveResourceFromProject(const wxString& name);
    void HandleExternalInsert(const wxString& name);
    void HandleExternalDelete(const wxString& name);

    // Acceleration bookkeeping the other operations call.
    void SyncDecompState();
    void HandleExternalAccelerate(const wxString& name, bool reaccelerate);
    void HandleExternalDecelerate(const wxString& name, bool override);
    // Makes the accelerated copy of one resource; true when a copy (new, or
    // the previous one restored) is in place.
    bool Decomp(const wxString& source, const wxString& accPath);
    // The accelerated copy of a resource file, and that copy's backup while
    // it is made again.
    wxString GetAccPath(const wxString& path);
    wxString GetBackupPath(const wxString& path);
    // The main window installs the acceleration dialog; without one every
    // acceleration that needs the question is cancelled.
    void SetAccelerationQuery(AccelerationQuery query) { m_accelerationQuery = std::move(query); }

    // Deferred service events (from WKIObserver_JAL::ProcessPendingEvents).
    void NotifyWKIBitmapReady();
    void NotifyWKIError(const wxString& text);
    void NotifyWKITick();
    // The run in progress was stopped or lost its interpreter (the service's
    // halt call-back): the open or execution it belongs to ends after it.
    void NotifyRunHalted() { m_runHalted = true; }

    // Errors and empty pages.
    void DetectAndHandleWKIErrors();
    wxString LastResourceReferenced(const wxString& text);
    void BestEffortErrorSearch(const wxString& sourcePosition);
    static int ClassifyErrorText(const wxString& text);
    void DetectAndHandleEmptyPage(const wxString& path);
    wxString GetErrorText() const { return m_errorText; }
    // The notice formatted when the page to show is past the new page count.
    wxString GetPageNotice() const { return m_pageNotice; }

    // True when the string equals an entry ignoring case.
    static bool ContainsNoCase(const wxString& text, const wxArrayString& array);

private:
    // Ends an open (opening) or an execution whose first pass was halted:
    // the resources it reported are listed and the indicator stops.
    void EndHaltedRun(const wxString& done, bool opening);
    // The start's end is waited for (NotifyStartEnded).
    void AwaitStart();
    void Init(HelpController* help, wxConfigBase* config);
    bool IsNamedProject();
    // Deletes an element's accelerated copy (local scope) and interposed copy.
    void RemoveAcceleratedCopies(ZORPProjectElement& element);
    ZORPResource* NewResource(const wxString& kind, const wxString& path, const char* failure);
    void ExecutePasses(ZORPResource* resource, bool cycleOnOpen);
    void RunCycleUpdates(bool& added);
    wxString SearchTermFor(const wxString& psError, const wxString& zorpError);
    void SelectInResource(ZORPResource* resource, long from, long to);

    ZORPServiceInterface* m_service = nullptr;
    TraceLog* m_trace = nullptr;
    HelpController* m_help = nullptr;
    wxConfigBase* m_config = nullptr;
    WKIObserver_JAL* m_serviceObserver = nullptr;
    NotebookObserver_JAL* m_notebookObserver = nullptr;
    ZORPResource* m_currentResource = nullptr;
    ZORPResource* m_lastTarget = nullptr;
    wxString m_errorText;
    wxString m_variableString;
    wxString m_slmString;
    wxString m_bcpString;
    ArrayOfZORPResource m_jobResources;
    ArrayOfZORPResource m_currentTextResources;
    wxWindow* m_errorPanelParent = nullptr;
    wxWindow* m_jobWindow = nullptr;
    ErrorPanel* m_errorPanel = nullptr;
    wxArrayString m_resourcesUsedNow;
    int m_pageToShow = 1;
    int m_pageCount = 1;
    wxString m_executePath;
    wxString m_jobPath;
    bool m_reaccelerating = false;
    bool m_creatingOpenedJob = false;
    bool m_startPending = false;  // Start() has not seen its result yet
    bool m_markRequired = false;
    bool m_runHalted = false;  // the last run was stopped or its interpreter lost
    wxString m_pendingReshow;  // the resource a refused reshow names
    std::shared_ptr<int> m_lifetime = std::make_shared<int>(0);
    wxString m_pageNotice;
    AccelerationQuery m_accelerationQuery;
};

// Driver texts of the form open and the empty page (form and run templates are
// printf formats: install folder, temp folder, job folder, name, units).
extern const char ZORPFormDriverTemplate[];
extern const char ZORPRunDriverTemplate[];
extern const char ZORPEmptyPageDriver[];
extern const char ZORPMessagePageDriver[];
extern const char ZORPBlankPageDriver[];
