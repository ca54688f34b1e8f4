// The IDE's seams and its program-wide state.
//
// FrameServices and AppServices hold exactly the main-window and application
// operations the job engine calls. Their base bodies do what the engine needs
// while no main window exists (mostly nothing); the main window and the
// application object override them. JobNotebook is the resource notebook as
// the engine drives it; NotebookObserver is how the notebook asks for a view.
// ZORPIDEState is the one struct of program-wide values.
#pragma once

#include <wx/arrstr.h>
#include <wx/gdicmn.h>
#include <wx/string.h>

#include <atomic>
#include <mutex>
#include <vector>

class wxConfigBase;
class wxNotebook;
class wxWindow;
class HelpController;
class TraceLog;
class ZORPTextCtrl;
class ZORPTextCtrlFactory;
class ZORPProject;
class ZORPRenderClient;
class ZORPResource;
class ZORPJobAbstractionLayer;
class ZivudEdeziv;
class ZORPResourceConverter;
class PrintUtil;
class Wizard;
class LHS;
class RHS;
class LHSEventHandler;
class RHSEventHandler;

class FrameServices {
public:
    FrameServices() = default;
    FrameServices(const FrameServices&) = delete;
    FrameServices& operator=(const FrameServices&) = delete;
    virtual ~FrameServices();

    // Parent of the engine's message boxes (null: none).
    virtual wxWindow* GetWindow() { return nullptr; }

    // Activity indicator and progress animation (requests, any thread).
    virtual void StartActivityIndicator(const wxString&, int) {}
    virtual void StopActivityIndicator(const wxString&) {}
    virtual bool IsActivityIndicatorRunning() { return false; }
    virtual void BumpProgressAnimation() {}

    // Views (bits of the view flags).
    virtual int GetViewBits() { return 0; }
    virtual void ViewEnable(int) {}
    virtual void ViewDisable(int) {}
    virtual void ViewRefresh() {}
    virtual void GetDisplaySize(int* width, int* height) {
        *width = 0;
        *height = 0;
    }

    // Error recovery after an interpreter error.
    virtual void NotifyErrorRecoveryStart() {}
    virtual void NotifyErrorRecoveryEnd() {}
    virtual bool IsErrorRecoveryInProgress() { return false; }

    // Requests for the idle pass.
    virtual void SetPendingOpenRequest(const wxString&) {}
    virtual void SetJobLayerRequest(const wxString&) {}
    virtual void RequestNotebookRepopulation() {}
    virtual void RequestToolbarRefresh() {}

    // Position tool.
    virtual ZORPResource* GetPositionToolResource() { return nullptr; }
    virtual void ClearPositionToolSelect() {}
    virtual void HandlePositionToolMove(const wxRealPoint&) {}
    virtual void HandlePositionToolSelect(int, int) {}
    virtual void GetPositionToolPick(double* x, double* y) {
        *x = 0;
        *y = 0;
    }
    virtual void NotifyPositionToolInsertInTextCtrl(ZORPTextCtrl*, bool) {}

    // Format toolbar and combo boxes.
    virtual void PopulateFontCombobox() {}
    virtual void PopulateColorKeyCombobox() {}
    virtual void ClearDropTargetCombobox() {}
    virtual void GetCurrentFontAndGraphicsSettings(wxString&, wxString&, wxString&, wxString&, wxString&, bool&) {}
    virtual void SetNumberLogicalPages(int) {}

    // Text controls, views and help.
    virtual void HandleTextCtrlFocus(ZORPTextCtrl*) {}
    virtual void HandleTextCtrlChange(ZORPTextCtrl*) {}
    virtual void NotifyViewSourceStart() {}
    virtual void SetupThumbnails() {}
    virtual void SearchReferenceManual(const wxString&) {}
    virtual void SetZivudEdezivEditRunning(bool) {}

    // Preview tools.
    virtual int GetToolMode() { return 1; }  // IDE_TOOLMODE_SELECT
    virtual bool IsJobLoaded() { return false; }
    virtual bool IsBrowseView() { return false; }
    virtual void NotifyToolToggle() {}
    virtual void EndBrowseView() {}
    virtual void HandleAutoInsert(int, int, int, int, int, int, int) {}
};

// Tool modes of the main window.
enum {
    IDE_TOOLMODE_NONE = 0,
    IDE_TOOLMODE_SELECT = 1,
    IDE_TOOLMODE_POSITION = 2,
    IDE_TOOLMODE_ITEXT = 3,
    IDE_TOOLMODE_IPARA = 4,
    IDE_TOOLMODE_IIMG = 5,
    IDE_TOOLMODE_ISEG = 6,
    IDE_TOOLMODE_IBOX = 7,
    IDE_TOOLMODE_IDDG = 8
};

class AppServices {
public:
    AppServices() = default;
    AppServices(const AppServices&) = delete;
    AppServices& operator=(const AppServices&) = delete;
    virtual ~AppServices();

    // Busy state; the text goes to the trace.
    virtual void SetBusy(bool busy, const wxString& text);
    virtual bool IsBusy() { return m_busy; }
    // Empties the interpreter's temporary folder between jobs.
    virtual void CleanTemporaryFolders() {}

private:
    std::atomic<bool> m_busy{false};
};

// The resource notebook's requests to show a resource.
class NotebookObserver {
public:
    virtual ~NotebookObserver();
    virtual bool NotifyViewResourceRequest(const wxString& path, bool override) = 0;
    virtual bool WouldViewResourceRequestBlock() = 0;
};

using ArrayOfZORPResource = std::vector<ZORPResource*>;

// The resource notebook as the job engine drives it.
class JobNotebook {
public:
    virtual ~JobNotebook();
    virtual void Populate(ArrayOfZORPResource& resources, bool clearFirst, const wxArrayString& usedNow) = 0;
    virtual void UpdateElementUseStates(const wxArrayString& usedNow) = 0;
    virtual void UpdateHistory() = 0;
    virtual void RegisterObserver(NotebookObserver* observer) = 0;
    virtual void UnRegisterObserver(NotebookObserver* observer) = 0;
    virtual bool HasPageNamed(const wxString& title) = 0;
    // Destroys the page's window.
    virtual void RemovePageByName(const wxString& title) = 0;
    virtual void SetSelectionByName(const wxString& title) = 0;
    virtual void SetViewSource(bool) {}
    virtual void Clear() = 0;
    // Parent window of the job's resource text controls (null: the job window).
    virtual wxWindow* GetParentWindow() { return nullptr; }
};

// Program-wide values of the IDE. Everything is used on the GUI thread.
struct ZORPIDEState {
    ZORPJobAbstractionLayer* jobLayer = nullptr;
    FrameServices* frame = nullptr;  // null: no main window
    AppServices* app = nullptr;      // null: the default application services
    JobNotebook* notebook = nullptr;
    wxNotebook* outerNotebook = nullptr;  // holds "Project" and "Resources"; null: none
    ZivudEdeziv* zivudEdeziv = nullptr;
    ZORPProject* project = nullptr;
    ZORPResourceConverter* converter = nullptr;
    PrintUtil* printUtil = nullptr;  // null: no proof print component
    Wizard* wizard = nullptr;        // null: no wizard component
    ZORPRenderClient* renderClient = nullptr;
    LHS* lhs = nullptr;
    RHS* rhs = nullptr;

    wxConfigBase* config = nullptr;
    HelpController* help = nullptr;
    TraceLog* ideTrace = nullptr;   // tag IDE
    TraceLog* textTrace = nullptr;  // tag TXT

    ZORPResource* focusedResource = nullptr;
    ZORPResource* previousFocusedResource = nullptr;
    ZORPResource* mainResource = nullptr;

    bool instrumentation = true;  // off when "old_reconcile" starts with "1"
    wxString tempFolder;          // <vsdir>/temp
    wxString instFolder;          // <vsdir>/inst

    // Kept by the job layer for the rest of the IDE.
    wxString jobFileName;     // file name of the job opened last ("" for the empty page)
    bool driverJob = false;   // the job runs through a generated driver
    wxString displayName;     // name in "Executing '%s'..."
    int lastSeenPage = 0;     // page last seen by NotifyViewChanged
    wxString driverTemplate;  // driver template of the last form open

    // Main window flags read by the engine.
    bool reloadPending = false;
};

ZORPIDEState& ZORPIDE();

// The main window's services, or the defaults when there is none.
FrameServices& IDEFrame();
bool IDEHasMainWindow();
AppServices& IDEApp();

// Reads "vsdir" and "old_reconcile" into the state (temporary and
// instrumentation folders, instrumentation switch).
void ZORPIDEReadSettings(wxConfigBase* config);

// The two re-entrant locks of the open job's lists. Take the text-resource
// lock before the resource-list lock.
std::recursive_mutex& ZORPResourceListLock();
std::recursive_mutex& ZORPTextResourceLock();

// The IDE's own version ("7.0.1").
extern const char ZORPIDEVersion[];
