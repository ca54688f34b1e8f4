// Job layer: opening a job, executing resources (two passes each) and the page
// cycle of the source elements and the page layout.
#include "IDEComponents.h"
#include "IDETrace.h"
#include "MBCSPath.h"
#include "files/ZORPFileUtil.h"
#include "ZORPJobAbstractionLayer.h"
#include "ZORPProject.h"
#include "ZORPProjectUtil.h"
#include "ZORPResource.h"
#include "files/ZORPResourceClass.h"
#include "keys/ZORPResourceKeys.h"
#include "ZORPServiceInterface.h"
#include "ui/ZORPTextCtrl.h"
#include "ui/ZORPYesToAll.h"

#include <wx/intl.h>
#include <wx/window.h>

// Opens a job and runs it, or one of its resources, in two passes: the first is called with 0,
// after which the resource lists are brought up to date, and the second with the number of the
// page to show. Execute() is handed m_lastTarget, which later decides whether a request needs a
// run at all. Error recovery or a halt in the first pass cancels the second. After a whole run the
// notebook, the back channel text and the component cycles follow. A reshow refused because
// something is busy is kept in m_pendingReshow and tried again.
const char ZORPFormDriverTemplate[] =
    "%%!\nQMF\n[(%s/)(%s/)(%s/)] SETFPATH\n(%s) SETFORM\n%s SETUNIT\n300 300 MOVETO\n( ) SHL\nPAGEBRK\n%%%%EOF\n";
// Takes the same five arguments as the form template, but hands SETFORM a procedure that runs the
// file instead of the file's name.
const char ZORPRunDriverTemplate[] =
    "%%!\nQMF\n[(%s/)(%s/)(%s/)] SETFPATH\n{(%s) RUN} SETFORM\n%s SETUNIT\n300 300 MOVETO\n( ) SHL\nPAGEBRK\n%%%%EOF\n";
const char ZORPEmptyPageDriver[] =
    "%%!\nQMF\n{\nINCH SETUNIT\nORITL\nPORT\n0 0 MOVETO\n0 0 36 36 MED DRAWB\n20 20 MOVETO ( ) SHL\n} FSHOW\n%%%%EOF\n";

static wxString Executing(const wxString& name) {
    return wxString::Format(_("Executing '%s'..."), name);
}

static wxString ExecutingDone(const wxString& name) {
    return wxString::Format(_("Executing '%s'... Done."), name);
}

void ZORPJobAbstractionLayer::ClearOldJob(wxWindow* jobWindow) {
    MethodTrace mt(m_trace, TRACE_METHOD, "ZORPJobAbstractionLayer::ClearOldJob()");
    ClearAllTextResourceCache();
    EmptyResourceCacheMsgList();
    if (m_currentResource) {
        wxWindow* window = m_currentResource->GetWindow();
        ZORPResource* resource = m_currentResource;
        // The member is emptied before the delete, so code that runs during the destruction finds
        // no current resource.
        m_currentResource = nullptr;
        if (window && jobWindow) jobWindow->RemoveChild(window);
        // The resource deletes its control, which owns the window.
        delete resource;
    }
    // This may point at the job just deleted or at one of the resources deleted below.
    m_lastTarget = nullptr;
    std::lock_guard<std::recursive_mutex> lock(ZORPResourceListLock());
    ArrayOfZORPResource old;
    // The swap empties the shared list first, so whatever looks at it while the old resources are
    // being deleted meets no dying entries. The lock is held to the end of the method.
    old.swap(m_jobResources);
    for (ZORPResource* r : old) delete r;
    m_currentTextResources.clear();
    if (ZORPIDE().notebook) ZORPIDE().notebook->Clear();
    IDEApp().CleanTemporaryFolders();
    IDEFrame().ClearDropTargetCombobox();
}

// Returns 0 when no resource could be created, otherwise the result of the last pass that ran. A
// "frm" job, and a "sub" job without a path, run through a small driver program saved as a
// temporary file; other jobs run from their own file.
int ZORPJobAbstractionLayer::JobOpen(wxWindow* jobWindow, const wxString& path, const wxString& type, int gridMode,
                                     const std::function<void()>& textShown) {
    MethodTrace mt(m_trace, TRACE_METHOD, "ZORPJobAbstractionLayer::JobOpen() [path: '%s', type: '%s']", path, type);
    ZORPIDEState& ide = ZORPIDE();
    // A pending error belongs to the job still open. It has to be handled before ClearOldJob(),
    // because without a current resource the handler makes no report.
    DetectAndHandleWKIErrors();
    m_jobPath = path;
    m_jobWindow = jobWindow;
    ClearOldJob(jobWindow);
    // The interpreter is made ready for the job once its text is on show:
    // nothing before needs it, and a reset may take a while.
    auto prepareService = [&] {
        if (!m_service) return;
        m_service->Reset();
        // Resources kept beside the job are found there.
        m_service->SetJobFolder(MBCS_PathOnly(path, false));
        SetGridMode(0);
        SetGridMode(gridMode);
    };
    wxString kind;
    if (type == "frm") {
        wxString jobFolder = OSdirPath2PSdirPath(MBCS_PathOnly(path, false), true);
        wxString tempFolder = OSdirPath2PSdirPath(ide.tempFolder, true);
        wxString instFolder = OSdirPath2PSdirPath(ide.instFolder, true);
        wxString name = ZORPEscapePSString(wxString::From8BitData(MBCS_FileNameFromPath(path, false).utf8_str().data()));
        wxString units = "DOT3";
        const char* driver = ZORPRunDriverTemplate;
        // A form brings its own units and is named to SETFORM directly. Other files keep DOT3 and
        // are run by the driver.
        if (FileIsZORPForm(path)) {
            units = GetGraphUnitsFromZORPResource(path);
            driver = ZORPFormDriverTemplate;
        }
        // One call serves both templates, so they must keep the same five arguments in the same
        // order: three folders, the escaped name and the units.
        wxString text = wxString::Format(driver, instFolder, tempFolder, jobFolder, name, units);
        m_executePath = SaveStringAsTempFile(m_config, text, "_FCALL.tmp");
        ide.driverTemplate = driver;
        ide.driverJob = true;
        // The user's file name is kept for display, since the resource created below is made from
        // the temporary driver's path.
        ide.jobFileName = MBCS_FileNameFromPath(path, false);
        kind = "unk";
    } else if (type == "sub" && path.empty()) {
        m_executePath = SaveStringAsTempFile(m_config, ZORPEmptyPageDriver, "_FCALL.tmp");
        kind = "frm";
        ide.driverJob = true;
        ide.jobFileName = wxString();
    } else {
        m_executePath = path;
        kind = "unk";
        ide.driverJob = false;
        ide.jobFileName = MBCS_FileNameFromPath(path, false);
        if (IDEFrame().GetViewBits() & 0x02) IDEFrame().ViewEnable(0x01);
    }
    IDEFrame().ViewRefresh();
    if (ide.project && !ide.project->GetProjectName().empty()) SyncDecompState();
    // The flag is up just while the job's own resource is being created.
    m_creatingOpenedJob = true;
    m_currentResource = CreateZORPResource(jobWindow, this, m_config, m_trace, kind, m_executePath);
    m_creatingOpenedJob = false;
    ide.mainResource = m_currentResource;
    if (jobWindow) jobWindow->SendSizeEvent();
    ideTrace::Assert(m_trace, m_currentResource != nullptr, "Resource Creation Failed: '%s':'%s'", kind,
                     m_executePath);
    if (!m_currentResource) {
        // The service is prepared on this path too, so a failed open does not leave it with the
        // previous job's folder.
        prepareService();
        return 0;
    }
    ide.displayName = ide.driverJob ? ide.jobFileName : m_currentResource->GetName();
    IDEFrame().ClearPositionToolSelect();
    IDEFrame().StartActivityIndicator(Executing(ide.displayName), 10);
    m_pageToShow = 1;
    if (textShown) textShown();
    prepareService();
    m_currentResource->SettleText();
    // Cleared before the run, so that a halt left over from an earlier run is not taken for one in
    // this run.
    m_runHalted = false;
    int result = m_currentResource->Execute(m_service, m_currentResource, &m_lastTarget, 0);
    if (IDEFrame().IsErrorRecoveryInProgress()) return result;
    if (m_runHalted) {
        // Stopped, or the interpreter went with it: the job is not run again
        // until the user asks; its error report follows on the idle pass.
        EndHaltedRun(ExecutingDone(ide.displayName), true);
        return result;
    }
    // The lists take in what the first pass reported before the second pass starts. Both steps are
    // repeated after the second pass, which may report more.
    CreateJobResources();
    UpdateResourcesUsedNow(wxString());
    result = m_currentResource->Execute(m_service, m_currentResource, &m_lastTarget, 1);
    CreateJobResources();
    UpdateResourcesUsedNow(wxString());
    if (JobNotebook* notebook = ide.notebook) {
        notebook->Populate(m_jobResources, true, m_resourcesUsedNow);
        // Taking the observer out first keeps it from being registered twice when jobs are opened
        // one after another.
        notebook->UnRegisterObserver(GetNotebookObserver());
        notebook->RegisterObserver(GetNotebookObserver());
    }
    IDEFrame().StopActivityIndicator(ExecutingDone(ide.displayName));
    if (m_service) {
        m_pageCount = m_service->GetPageCount();
        UpdateBCVarString(m_service->GetBackChannel());
    }
    // The job's own path is passed and not m_executePath, so a message page names the user's file
    // instead of the driver. An empty path leads to the blank page.
    DetectAndHandleEmptyPage(m_jobPath);
    NotifyCycleStart();
    return result;
}

// The flag is set here but not reset, so one variable collects the changes of both passes. If
// something other than the job was run last, its subresources are merged into the job's list;
// after the job itself, the result of RightsizeJobResources() counts instead.
void ZORPJobAbstractionLayer::RunCycleUpdates(bool& added) {
    if (CreateJobResources()) added = true;
    if (m_lastTarget != m_currentResource) {
        if (m_lastTarget && MergeNewResources(m_lastTarget->GetSubResourceList())) added = true;
    } else if (RightsizeJobResources()) {
        added = true;
    }
    UpdateResourcesUsedNow(m_lastTarget ? m_lastTarget->GetName() : wxString());
}

// Runs nothing when the target is the one last run, the resource is untouched and override is
// false, or when the resource is null. Otherwise it makes two passes as JobOpen() does. The use
// states at the end are refreshed in all of these cases.
int ZORPJobAbstractionLayer::OpenResource(ZORPResource* resource, bool override) {
    MethodTrace mt(m_trace, TRACE_METHOD, "ZORPJobAbstractionLayer::OpenResource() ['%s']",
                   resource ? resource->GetPath() : wxString());
    ZORPIDEState& ide = ZORPIDE();
    DetectAndHandleWKIErrors();
    int result = 0;
    ideTrace::Assert(m_trace, resource != nullptr, "OpenResource: no resource");
    ZORPResource* target = resource ? resource->GetExecuteTarget(m_currentResource) : nullptr;
    if (resource && target == m_lastTarget && !resource->m_touched && !override) {
        ideTrace::Line(m_trace, ideTrace::General, "Resource was last executed and not changed since...skipping execute.");
    } else if (resource) {
        if (target != m_lastTarget) {
            if (m_lastTarget)
                ideTrace::Line(m_trace, ideTrace::General, "target: %s, last: %s", target ? target->GetName() : wxString(),
                               m_lastTarget->GetName());
            else
                ideTrace::Line(m_trace, ideTrace::General, "target: %s, last: NULL",
                               target ? target->GetName() : wxString());
            ideTrace::Line(m_trace, ideTrace::General, "Last executed resource not target, execute approved.");
        }
        if (resource->m_touched)
            ideTrace::Line(m_trace, ideTrace::General, "Target changed since last execute, execute approved.");
        if (override) ideTrace::Line(m_trace, ideTrace::General, "'Bang' button override, execute approved.");
        // The page on view is noted only if the job itself was run last, since another resource's
        // page says nothing about the job. If the job is on page 5, the second pass asks for page
        // 5 again. The lower bound of 1 keeps that pass from getting 0, the value that marks the
        // first pass.
        if (m_lastTarget && m_lastTarget == m_currentResource && m_service) {
            m_pageToShow = std::max(1, m_service->GetCurrentPage());
            m_pageCount = m_service->GetPageCount();
        }
        wxString name = target ? target->GetName() : resource->GetName();
        ide.displayName = name;
        IDEFrame().ClearPositionToolSelect();
        IDEFrame().StartActivityIndicator(Executing(name), 10);
        m_runHalted = false;
        result = resource->Execute(m_service, m_currentResource, &m_lastTarget, 0);
        // During error recovery neither branch is taken: there is no second pass, and the notebook
        // is not refilled, though its use states are still refreshed below.
        if (m_runHalted && !IDEFrame().IsErrorRecoveryInProgress()) {
            EndHaltedRun(ExecutingDone(name), false);
        } else if (!IDEFrame().IsErrorRecoveryInProgress()) {
            bool added = false;
            RunCycleUpdates(added);
            result = resource->Execute(m_service, m_currentResource, &m_lastTarget, m_pageToShow);
            RunCycleUpdates(added);
            if (JobNotebook* notebook = ide.notebook) {
                // New entries need the notebook to be filled again; without them it is enough to
                // refresh the use states.
                if (added)
                    notebook->Populate(m_jobResources, true, m_resourcesUsedNow);
                else
                    notebook->UpdateElementUseStates(m_resourcesUsedNow);
            }
            IDEFrame().StopActivityIndicator(ExecutingDone(name));
            if (m_service) UpdateBCVarString(m_service->GetBackChannel());
            DetectAndHandleEmptyPage(resource->GetPath());
            NotifyCycleStart();
        }
    }
    UpdateResourcesUsedNow(m_lastTarget ? m_lastTarget->GetName() : wxString());
    if (ide.notebook) ide.notebook->UpdateElementUseStates(m_resourcesUsedNow);
    return result;
}

// Closes a run that stopped in its first pass. For a job being opened the notebook is filled and
// the observer registered here, because JobOpen() returns before its own steps for that. For a
// resource the notebook is filled only if entries were added. No substitute page is made and no
// cycle is started.
void ZORPJobAbstractionLayer::EndHaltedRun(const wxString& done, bool opening) {
    // What the first pass reported is listed, as after a whole run.
    const bool added = CreateJobResources();
    UpdateResourcesUsedNow(wxString());
    if (JobNotebook* notebook = ZORPIDE().notebook) {
        if (opening || added) notebook->Populate(m_jobResources, true, m_resourcesUsedNow);
        else notebook->UpdateElementUseStates(m_resourcesUsedNow);
        if (opening) {
            notebook->UnRegisterObserver(GetNotebookObserver());
            notebook->RegisterObserver(GetNotebookObserver());
        }
    }
    IDEFrame().StopActivityIndicator(done);
    if (m_service) m_pageCount = m_service->GetPageCount();
}

// Returns false only when the interpreter or the IDE is busy, so that the caller can try again
// later. An unknown path trips the assertion but still returns true.
bool ZORPJobAbstractionLayer::NotifyViewResourceRequest(const wxString& path, bool override) {
    MethodTrace mt(m_trace, TRACE_METHOD, "ZORPJobAbstractionLayer::NotifyViewResourceRequest() ['%s']", path);
    if ((m_service && m_service->IsBusy()) || IDEApp().IsBusy()) return false;
    FlushAllTextResourceCache();
    ZORPResource* resource = GetResourceFromPath(path);
    ideTrace::Assert(m_trace, resource != nullptr, "'%s' not a known Resource", path);
    if (resource) OpenResource(resource, override);
    // The touched flags are cleared last, since OpenResource() reads them to decide whether a run
    // is needed.
    UnTouchAllTextResources();
    return true;
}

// This test must stay the same as the one in NotifyViewResourceRequest(), because
// RunPendingReshow() uses it to tell beforehand whether a request would be refused.
bool ZORPJobAbstractionLayer::WouldViewResourceRequestBlock() {
    bool block = (m_service && m_service->IsBusy()) || IDEApp().IsBusy();
    ideTrace::Line(m_trace, TRACE_METHOD, "ZORPJobAbstractionLayer::WouldViewResourceRequestBlock(), Returning: %d",
                   block ? 1 : 0);
    return block;
}

void ZORPJobAbstractionLayer::Bang() {
    if (m_currentResource) NotifyViewResourceRequest(m_currentResource->GetPath(), true);
}

void ZORPJobAbstractionLayer::ReshowCurrentPage(ZORPResource* fallback) {
    MethodTrace mt(m_trace, TRACE_METHOD, "ZORPJobAbstractionLayer::ReshowCurrentPage()");
    ZORPIDEState& ide = ZORPIDE();
    wxString name;
    // In a driver job the user's file is requested by its own name, whatever was run last, and not
    // the temporary driver. A driver job without a file name falls back to the target's name.
    if (m_lastTarget)
        name = ide.driverJob && !ide.jobFileName.empty() ? ide.jobFileName : m_lastTarget->GetName();
    else if (fallback)
        name = fallback->GetName();
    if (name.empty()) return;
    // An edit made while the interpreter runs (or the IDE is busy) is shown
    // once that run has ended: the preview must not keep the old text.
    m_pendingReshow = name;
    if (!NotifyViewResourceRequest(name, true)) return;
    m_pendingReshow.clear();
}

void ZORPJobAbstractionLayer::RunPendingReshow() {
    if (m_pendingReshow.empty() || WouldViewResourceRequestBlock()) return;
    const wxString name = m_pendingReshow;
    // Cleared before the request, so that a name stored while this run is going on is kept for the
    // next call. A refusal puts the old name back.
    m_pendingReshow.clear();
    if (!NotifyViewResourceRequest(name, true)) m_pendingReshow = name;
}

void ZORPJobAbstractionLayer::NotifyCycleRestart(bool reselect) {
    MethodTrace mt(m_trace, TRACE_METHOD, "ZORPJobAbstractionLayer::NotifyCycleRestart()");
    // The marks are closed before the page is run again, so the edits made up to now form a
    // finished pair.
    MarkEndAllTextResources();
    if (m_lastTarget) ReshowCurrentPage(nullptr);
    if (reselect && ZORPIDE().rhs) ZORPPageLayoutReselect();
}

void ZORPJobAbstractionLayer::NotifyCycleStart() {
    MethodTrace mt(m_trace, TRACE_METHOD, "ZORPJobAbstractionLayer::NotifyCycleStart()");
    ZORPIDEState& ide = ZORPIDE();
    // Cleared even when the checks below return early; NotifyResourceMarkRequired() sets it again.
    m_markRequired = false;
    if (!ide.lhs || !ide.rhs || !m_lastTarget || !m_service || m_service->IsCycleInhibited()) return;
    // Old cycles are ended before the error check, so they do not go on during error recovery. The
    // new ones start with the data of the page now on view.
    ZORPEndComponentCycles();
    if (IDEFrame().IsErrorRecoveryInProgress()) return;
    ZORPStartSourceElementCycle();
    ZORPStartPageLayoutCycle(m_lastTarget->GetName(), m_service->GetBackChannel(), m_service->GetPageWidth(),
                             m_service->GetPageHeight(), m_service->IsUpright() ? 0 : 1, m_service->GetZoom(),
                             m_service->GetCurrentPage());
}

void ZORPJobAbstractionLayer::NotifyViewChanged() {
    MethodTrace mt(m_trace, TRACE_METHOD, "ZORPJobAbstractionLayer::NotifyViewChanged()");
    if (!m_service) return;
    UpdateBCVarString(m_service->GetBackChannel());
    int page = m_service->GetCurrentPage();
    ZORPIDEState& ide = ZORPIDE();
    if (page != ide.lastSeenPage) {
        ide.lastSeenPage = page;
        // Page 1 and an unchanged page leave the resource list alone. On a move from page 2 to 3,
        // a true result from RightsizeJobResources() makes the frame refill the notebook on
        // request instead of having it done in this notification.
        if (page > 1 && RightsizeJobResources()) IDEFrame().RequestNotebookRepopulation();
    }
}

void ZORPJobAbstractionLayer::JumpToPage(int page) {
    MethodTrace mt(m_trace, TRACE_METHOD, "ZORPJobAbstractionLayer::JumpToPage() [newPage: %d]", page);
    if (page == m_pageToShow || !m_currentResource) return;
    // A single pass with the page number is made here; the resource lists, the notebook and the
    // cycles are left as they are.
    m_currentResource->Execute(m_service, m_currentResource, &m_lastTarget, page);
    if (m_service) UpdateBCVarString(m_service->GetBackChannel());
}
