// Job abstraction layer: construction, ownership, the resource registry,
// service forwarding and the position tool.
#include "ErrorPanel.h"
#include "IDETrace.h"
#include "JALObservers.h"
#include "ZORPJobAbstractionLayer.h"
#include "ZORPProject.h"
#include "ZORPResource.h"
#include "ZORPResourceSettle.h"
#include "ZORPServiceInterface.h"
#include "TextPreload.h"

#include <wx/debug.h>
#include <wx/thread.h>

#include "RHSUnits.h"

// The trace given here goes to the service alone; the layer's own trace arrives with
// AttachObservers. Init runs first, so the layer can already be found through ZORPIDE() while the
// factory works.
ZORPJobAbstractionLayer::ZORPJobAbstractionLayer(TraceLog* serviceTrace, HelpController* help,
                                                 wxConfigBase* config, const wxString& serviceOptions) {
    Init(help, config);
    m_service = ZORPServiceInterfaceFactory::Create(serviceTrace, help, config, serviceOptions, false, false);
}

// Takes a service made elsewhere. The destructor unregisters from it but does not delete it, so it
// has to stay alive until the layer is gone.
ZORPJobAbstractionLayer::ZORPJobAbstractionLayer(ZORPServiceInterface* service, HelpController* help,
                                                 wxConfigBase* config) {
    Init(help, config);
    m_service = service;
}

// The layer made last becomes the program-wide one, replacing an earlier entry without a test.
void ZORPJobAbstractionLayer::Init(HelpController* help, wxConfigBase* config) {
    m_help = help;
    m_config = config;
    ZORPIDE().jobLayer = this;
}

ZORPJobAbstractionLayer::~ZORPJobAbstractionLayer() {
    MethodTrace mt(m_trace, TRACE_METHOD, "ZORPJobAbstractionLayer::~ZORPJobAbstractionLayer()");
    // The job is cleared while service and observers still exist; only then are the observers
    // taken away, each unregistered before it is deleted.
    ClearOldJob(m_jobWindow);
    if (ZORPIDE().notebook && m_notebookObserver) ZORPIDE().notebook->UnRegisterObserver(m_notebookObserver);
    delete m_notebookObserver;
    // The service outlives the layer: it must not call a deleted observer.
    if (m_service && m_serviceObserver) m_service->UnregisterObserver(m_serviceObserver);
    delete m_serviceObserver;
    // A newer layer may have taken the entry since; its pointer must survive the end of this one.
    if (ZORPIDE().jobLayer == this) ZORPIDE().jobLayer = nullptr;
    // A job named at start-up but never opened settles no longer.
    ZORPSettleHandover::Drop();
    textnat::TextPreload::Drop();
}

// Call once per layer, before Start: without the service observer no idle call-back can bring the
// start's result. The trace is set first because both observers receive it. The notebook observer
// is only made here; its registration is left to whoever fetches it with GetNotebookObserver.
void ZORPJobAbstractionLayer::AttachObservers(TraceLog* trace) {
    m_trace = trace;
    MethodTrace mt(m_trace, TRACE_METHOD, "ZORPJobAbstractionLayer::AttachObservers()");
    m_serviceObserver = new WKIObserver_JAL(m_trace, this);
    if (m_service) m_service->RegisterObserver(m_serviceObserver);
    m_notebookObserver = new NotebookObserver_JAL(m_trace, this);
}

NotebookObserver* ZORPJobAbstractionLayer::GetNotebookObserver() {
    return m_notebookObserver;
}

// The panel receives the trace, help and config as they are now, so AttachObservers has to come
// first if the panel is to use the layer's trace.
void ZORPJobAbstractionLayer::SetErrorHandler(wxWindow* parent) {
    MethodTrace mt(m_trace, TRACE_METHOD, "ZORPJobAbstractionLayer::SetErrorHandler()");
    m_errorPanelParent = parent;
    m_errorPanel = new ErrorPanel(m_trace, m_help, m_config, parent, -1);
}

// Returns without the result: errors of the start are looked for in NotifyStartEnded, which the
// service observer calls at the first idle.
void ZORPJobAbstractionLayer::Start() {
    MethodTrace mt(m_trace, TRACE_METHOD, "ZORPJobAbstractionLayer::Start()");
    if (m_service) m_service->Start();
    AwaitStart();
}

// For a service whose start was already requested elsewhere: waits for the result as Start does,
// without asking the service again.
void ZORPJobAbstractionLayer::StartUnderway() {
    MethodTrace mt(m_trace, TRACE_METHOD, "ZORPJobAbstractionLayer::StartUnderway()");
    AwaitStart();
}

void ZORPJobAbstractionLayer::AwaitStart() {
    // Set before the test below, since NotifyStartEnded returns at once when no start is pending.
    m_startPending = true;
    // Without an observer no call-back brings the result.
    if (!m_service || !m_serviceObserver) NotifyStartEnded();
    UpdateResourcesUsedNow(wxString());
}

// The observer calls this at every idle, but only the first one after a start gets past the test.
// The flag is cleared before the errors are handled, so an idle arriving during that work does not
// handle them twice.
void ZORPJobAbstractionLayer::NotifyStartEnded() {
    if (!m_startPending) return;
    m_startPending = false;
    MethodTrace mt(m_trace, TRACE_METHOD, "ZORPJobAbstractionLayer::NotifyStartEnded()");
    DetectAndHandleWKIErrors();
}

// Ends the job but keeps the service and the observers, so the layer can go on to another job.
void ZORPJobAbstractionLayer::Close(wxWindow* jobWindow) {
    MethodTrace mt(m_trace, TRACE_METHOD, "ZORPJobAbstractionLayer::Close()");
    ClearOldJob(jobWindow);
    if (m_service) {
        m_service->ClearProjectEnvironment();
        m_service->SetJobFolder(wxString());
    }
}

// For the idle pass. Events of one kind that arrive between two passes are merged: three
// bitmap-ready calls set the same flag and reach the layer as one.
void ZORPJobAbstractionLayer::ProcessWKIEvents() {
    if (m_serviceObserver) m_serviceObserver->ProcessPendingEvents();
}

// ---------------------------------------------------------------- registry

bool ZORPJobAbstractionLayer::ContainsResource(const wxString& name) {
    // Ignores case and looks only at the job's list, not at the current resource.
    std::lock_guard<std::recursive_mutex> lock(ZORPResourceListLock());
    bool found = false;
    for (ZORPResource* r : m_jobResources)
        if (r->GetName().CmpNoCase(name) == 0) {
            found = true;
            break;
        }
    ideTrace::Line(m_trace, TRACE_METHOD, "ZORPJobAbstractionLayer::ContainsResource(), Returning: %d", found ? 1 : 0);
    return found;
}

// Case counts here, unlike in ContainsResource: with "Logo.eps" listed, "LOGO.EPS" is contained
// but gives null here. The list is searched first and the current resource is the fallback.
ZORPResource* ZORPJobAbstractionLayer::GetResourceFromPath(const wxString& pathOrName) {
    std::lock_guard<std::recursive_mutex> lock(ZORPResourceListLock());
    ideTrace::Line(m_trace, ideTrace::General, "ZORPJobAbstractionLayer::GetResourceFromPath() ['%s']", pathOrName);
    for (ZORPResource* r : m_jobResources)
        if (r->GetPath() == pathOrName || r->GetName() == pathOrName) return r;
    if (m_currentResource &&
        (m_currentResource->GetPath() == pathOrName || m_currentResource->GetName() == pathOrName))
        return m_currentResource;
    return nullptr;
}

// Returns the member list itself, rebuilt by each call, so the next call changes what an earlier
// caller still holds. The current resource comes first even without a text control; the others
// need one. With no current resource the list is empty, whatever the job holds.
ArrayOfZORPResource& ZORPJobAbstractionLayer::GetCurrentTextResources() {
    // The list is rebuilt in place: another thread would see it half made.
    wxASSERT_MSG(wxIsMainThread(), "the current text resources are read on the GUI thread only");
    std::lock_guard<std::recursive_mutex> textLock(ZORPTextResourceLock());
    std::lock_guard<std::recursive_mutex> listLock(ZORPResourceListLock());
    m_currentTextResources.clear();
    if (m_currentResource) {
        m_currentTextResources.push_back(m_currentResource);
        for (ZORPResource* r : m_jobResources)
            if (r->GetTextCtrl()) m_currentTextResources.push_back(r);
    }
    return m_currentTextResources;
}

void ZORPJobAbstractionLayer::FlushAllTextResourceCache() {
    // The getter drops its locks when it returns, so this one guards the loop; being recursive, it
    // can be taken again inside the getter. Nothing called in the loop may call
    // GetCurrentTextResources, as rebuilding the list would invalidate the iteration.
    std::lock_guard<std::recursive_mutex> lock(ZORPTextResourceLock());
    for (ZORPResource* r : GetCurrentTextResources()) r->FlushCache();
}

void ZORPJobAbstractionLayer::ClearAllTextResourceCache() {
    std::lock_guard<std::recursive_mutex> lock(ZORPTextResourceLock());
    for (ZORPResource* r : GetCurrentTextResources()) r->ClearCache();
}

void ZORPJobAbstractionLayer::UnTouchAllTextResources() {
    std::lock_guard<std::recursive_mutex> lock(ZORPTextResourceLock());
    for (ZORPResource* r : GetCurrentTextResources()) r->m_touched = false;
}

// ---------------------------------------------------------------- service forwarding

void ZORPJobAbstractionLayer::Reset() {
    if (m_service) m_service->Reset();
}

// A mode other than 0, 1 or 2 leaves the grid as it is.
void ZORPJobAbstractionLayer::SetGridMode(int mode) {
    if (!m_service) return;
    switch (mode) {
    case 0: m_service->HideGrid(); break;
    case 1: m_service->ShowGridBottomLeft(); break;
    case 2: m_service->ShowGridTopLeft(); break;
    default: break;
    }
}

void ZORPJobAbstractionLayer::SetProjectEnvironment(ZORPProject* project) {
    if (!m_service || !project) return;
    m_service->SetProjectEnvironment(project->GetFolderName(), project->GetProjectName(),
                                     project->GetResourceCacheList(false));
}

// Sets the environment from plain names, without a project object; the resource cache list is then
// passed as empty.
void ZORPJobAbstractionLayer::SetManualProjectEnvironment(const wxString& folderName, const wxString& projectName) {
    MethodTrace mt(m_trace, TRACE_METHOD,
                   "ZORPJobAbstractionLayer::SetManualProjectEnvironment(folderName:'%s', projectName:'%s')",
                   folderName, projectName);
    if (m_service) m_service->SetProjectEnvironment(folderName, projectName, wxString());
}

void ZORPJobAbstractionLayer::ClearProjectEnvironment() {
    if (m_service) m_service->ClearProjectEnvironment();
}

// Without a service both values stay untouched, so the caller should initialise them.
void ZORPJobAbstractionLayer::GetMediaSizeInPoints(int* width, int* height) {
    if (m_service) m_service->GetMediaSize(width, height);
}

void ZORPJobAbstractionLayer::ReloadProject(const wxString& path) {
    MethodTrace mt(m_trace, TRACE_METHOD, "ZORPJobAbstractionLayer::ReloadProject() ['%s']", path);
    // Without a main window the default services ignore the request, and the flag below would
    // announce a reload that nobody was asked to do.
    if (!IDEHasMainWindow()) return;
    // Nothing is opened here: the path is left for the idle pass, so the caller's job is still in
    // place on return.
    IDEFrame().SetPendingOpenRequest(path);
    ZORPIDE().reloadPending = true;
}

// ---------------------------------------------------------------- position tool

wxRealPoint ZORPJobAbstractionLayer::ConvertPositionTool(const wxPoint& point) {
    ZORPResource* resource = IDEFrame().GetPositionToolResource();
    // With no service or resource there is no unit or origin to convert to, so the point comes
    // back in its own coordinates.
    if (!m_service || !resource) return wxRealPoint(point.x, point.y);
    int unit = 0, orientation = 0, origin = 0;
    double dx = 0, dy = 0;
    resource->GetUniOriOrgAtAutoInsertionPoint(&unit, &orientation, &origin);
    resource->GetFormShiftAtAutoInsertionPoint(&dx, &dy);
    // Unit, orientation, origin and shift are those at the resource's insertion point; rotation,
    // page size and zoom come from the service. A page that is not upright counts as a quarter
    // turn.
    return zorprhs::LPtoVP(point, static_cast<zorprhs::ZORP_UNIT>(unit),
                           static_cast<zorprhs::ZORP_ORIENTATION>(orientation),
                           static_cast<zorprhs::ZORP_ORIGIN>(origin),
                           m_service->IsUpright() ? zorprhs::ZORP_ROTATION_NONE : zorprhs::ZORP_ROTATION_QUARTER,
                           m_service->GetPageWidth(), m_service->GetPageHeight(), m_service->GetZoom(), dx, dy);
}

void ZORPJobAbstractionLayer::HandlePositionToolMove(int x, int y) {
    MethodTrace mt(m_trace, TRACE_MOUSE_EVENT, "ZORPJobAbstractionLayer::HandlePositionToolMove()");
    if (!m_service || !IDEFrame().GetPositionToolResource()) return;
    IDEFrame().HandlePositionToolMove(ConvertPositionTool(wxPoint(x, y)));
}

// Passes the raw point on, whereas HandlePositionToolMove sends the converted one; the two must
// not be mixed up in the frame.
void ZORPJobAbstractionLayer::HandlePositionToolSelect(int x, int y) {
    MethodTrace mt(m_trace, TRACE_METHOD, "ZORPJobAbstractionLayer::HandlePositionToolSelect()");
    if (!m_service || !IDEFrame().GetPositionToolResource()) return;
    IDEFrame().HandlePositionToolSelect(x, y);
}

// Compares whole entries: "logo" matches "LOGO" but not "logo2". An empty array gives false.
bool ZORPJobAbstractionLayer::ContainsNoCase(const wxString& text, const wxArrayString& array) {
    for (const wxString& entry : array)
        if (entry.CmpNoCase(text) == 0) return true;
    return false;
}
