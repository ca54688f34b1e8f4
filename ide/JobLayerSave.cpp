// Job layer: marks over all text resources, saving, printing and keeping the
// project informed.
#include "IDETrace.h"
#include "MBCSPath.h"
#include "PrintUtil.h"
#include "ZORPJobAbstractionLayer.h"
#include "ZORPProject.h"
#include "ZORPProjectElement.h"
#include "text/ZORPPsprintf.h"
#include "ZORPResource.h"
#include "ui/ZORPTextCtrl.h"

#include <wx/filedlg.h>
#include <wx/filefn.h>
#include <wx/intl.h>
#include <wx/log.h>
#include <wx/msgdlg.h>

#include <cerrno>
#include <cstring>

#include "MBCSPath.h"

// Works on the job's text resources as a group: marks for undo and redo, saving, printing, and
// following the project when resources come and go. Marks are handled together so that one undo or
// redo covers edits spread over several resources. Saving runs from the whole set down to a single
// resource, and a failed save is passed back up to the caller. A resource to be removed is taken
// out of the shared list under its lock before it is deleted. The names here are indexed by the
// MARK_ values and must keep their order.
static const char* const kMarkNames[] = {"MARK_BEGIN_ALL", "MARK_END_ALL",   "MARK_UNDO_ALL",
                                         "MARK_REDO_ALL",  "MARK_FLUSH_ALL", "MARK_NOT"};

// A value outside the range from MARK_BEGIN_ALL to MARK_NOT is refused first, because it would
// index past kMarkNames. A mark is begun in each text control; the other operations touch only
// controls that have marks, and MARK_NOT changes nothing.
void ZORPJobAbstractionLayer::PerformMarkOperation(int operation) {
    if (operation < MARK_BEGIN_ALL || operation > MARK_NOT) return;
    MethodTrace mt(m_trace, TRACE_METHOD, "ZORPJobAbstractionLayer::PerformMarkOperation() [%s]",
                   kMarkNames[operation]);
    std::lock_guard<std::recursive_mutex> lock(ZORPTextResourceLock());
    for (ZORPResource* r : GetCurrentTextResources()) {
        ZORPTextCtrl* c = r->GetTextCtrl();
        if (!c) continue;
        switch (operation) {
        case MARK_BEGIN_ALL: c->MarkBegin(); break;
        case MARK_END_ALL:
            if (c->HasMarks()) c->MarkEnd();
            break;
        case MARK_UNDO_ALL:
            if (c->HasMarks()) c->UndoToMark();
            break;
        case MARK_REDO_ALL:
            if (c->HasMarks()) c->RedoToMark();
            break;
        case MARK_FLUSH_ALL:
            if (c->HasMarks()) c->FlushMarks();
            break;
        default: break;
        }
    }
    // Empty pairs are removed only when no control has a change in its topmost pair. If one of
    // three controls was edited, all three keep their pair, so they stay at the same depth and one
    // undo takes them back together. The check locks the mutex a second time, so the mutex has to
    // be recursive.
    if (operation == MARK_END_ALL && AllTextResourcesHaveTopmostMarkPairEmpty()) {
        for (ZORPResource* r : GetCurrentTextResources()) {
            ZORPTextCtrl* c = r->GetTextCtrl();
            if (c && c->HasMarks() && c->HasEmptyMarkPair()) c->RemoveEmptyMarkPair();
        }
    }
}

void ZORPJobAbstractionLayer::UndoToMarkAllTextResources() {
    PerformMarkOperation(MARK_UNDO_ALL);
    // The texts differ from what the preview shows, so the page is run again. If something is
    // busy, ReshowCurrentPage() keeps the request.
    ReshowCurrentPage(m_lastTarget);
}

void ZORPJobAbstractionLayer::RedoToMarkAllTextResources() {
    PerformMarkOperation(MARK_REDO_ALL);
    ReshowCurrentPage(m_lastTarget);
}

void ZORPJobAbstractionLayer::NotifyResourceMarkRequired() {
    // The flag stays up until NotifyCycleStart() clears it.
    m_markRequired = true;
    MarkBeginAllTextResources();
}

bool ZORPJobAbstractionLayer::AnyTextResourceHasMarks() {
    std::lock_guard<std::recursive_mutex> lock(ZORPTextResourceLock());
    for (ZORPResource* r : GetCurrentTextResources())
        if (r->GetTextCtrl() && r->GetTextCtrl()->HasMarks()) return true;
    return false;
}

// Resources without a control do not count, so the answer is true when there is no control at all.
bool ZORPJobAbstractionLayer::AllTextResourcesHaveTopmostMarkPairEmpty() {
    std::lock_guard<std::recursive_mutex> lock(ZORPTextResourceLock());
    for (ZORPResource* r : GetCurrentTextResources())
        if (r->GetTextCtrl() && !r->GetTextCtrl()->HasEmptyMarkPair()) return false;
    return true;
}

// Returns wxYES, wxNO or wxCANCEL. Without a prompt, modified text is saved at once. A failed save
// also gives wxCANCEL, so the caller does not go on as if the changes were on disk. If the project
// alone has changed it is saved without a question, but after a No to the text changes it is left
// unsaved.
int ZORPJobAbstractionLayer::HandleDirtyFiles(bool prompt) {
    MethodTrace mt(m_trace, TRACE_METHOD, "ZORPJobAbstractionLayer::HandleDirtyFiles() [wPrompt: %d]", prompt ? 1 : 0);
    int result = wxYES;
    if (AnyTextResourcesSaveRequired()) {
        if (prompt) {
            wxMessageDialog box(IDEFrame().GetWindow(), _("You have unsaved changes.  Save them?"),
                                _("Changes Detected"), wxYES_NO | wxCANCEL | wxICON_EXCLAMATION);
            int answer = box.ShowModal();
            // ShowModal() returns wxID_ codes while callers get the wxYES family, hence the
            // translation. Whatever is neither Yes nor No counts as cancel.
            result = answer == wxID_YES ? wxYES : answer == wxID_NO ? wxNO : wxCANCEL;
        }
        if ((!prompt || result == wxYES) && !SaveAll(prompt)) result = wxCANCEL;
    } else if (IsProjectSaveRequired()) {
        ZORPIDE().project->Save();
    }
    UnTouchAllTextResources();
    return result;
}

bool ZORPJobAbstractionLayer::AnyTextResourcesSaveRequired() {
    std::lock_guard<std::recursive_mutex> lock(ZORPTextResourceLock());
    bool required = false;
    for (ZORPResource* r : GetCurrentTextResources())
        if (r->m_modified) required = true;
    ideTrace::Line(m_trace, TRACE_METHOD, "ZORPJobAbstractionLayer::AnyTextResourcesSaveRequired(), Returning: %d",
                   required ? 1 : 0);
    return required;
}

bool ZORPJobAbstractionLayer::IsProjectSaveRequired() {
    ZORPProject* project = ZORPIDE().project;
    return project && project->HasChanged();
}

// Goes on after a failure, so one resource that cannot be written does not keep the others from
// being saved; the result is then false.
bool ZORPJobAbstractionLayer::SaveAll(bool prompt) {
    MethodTrace mt(m_trace, TRACE_METHOD, "ZORPJobAbstractionLayer::SaveAll() [wPrompt: %d]", prompt ? 1 : 0);
    bool ok = true;
    {
        std::lock_guard<std::recursive_mutex> lock(ZORPTextResourceLock());
        // The loop walks over a copy of the list, so a change to the shared list during a save
        // does not upset it.
        ArrayOfZORPResource resources = GetCurrentTextResources();
        for (ZORPResource* r : resources) {
            if (!r->m_modified) continue;
            if (!(prompt ? InteractiveResourceSave(r) : r->Save())) ok = false;
        }
    }
    if (IsProjectSaveRequired()) {
        ZORPIDE().project->Save();
        if (!prompt && ZORPIDE().notebook) ZORPIDE().notebook->UpdateHistory();
    }
    return ok;
}

// False means that a save failed. Answering No drops the resource's cache and counts as success,
// so SaveAll() does not report it as a failure.
bool ZORPJobAbstractionLayer::InteractiveResourceSave(ZORPResource* resource) {
    MethodTrace mt(m_trace, TRACE_METHOD, "ZORPJobAbstractionLayer::InteractiveResourceSave()");
    if (!resource || !resource->m_modified) return true;
    wxMessageDialog box(IDEFrame().GetWindow(), wxString::Format(_("Save changes to '%s'?"), resource->GetName()),
                        _("File Has Changed"), wxYES_NO | wxICON_EXCLAMATION);
    if (box.ShowModal() == wxID_YES) return resource->Save();
    resource->ClearCache();
    return true;
}

// The focused resource when it is still one of the job's text resources.
static ZORPResource* FocusedTextResource(ArrayOfZORPResource& resources) {
    // The stored pointer may be out of date, so it is compared with the entries of the list and
    // not dereferenced.
    ZORPResource* focused = ZORPIDE().focusedResource;
    for (ZORPResource* r : resources)
        if (r == focused) return r;
    return nullptr;
}

bool ZORPJobAbstractionLayer::SaveWindowWithFocus() {
    MethodTrace mt(m_trace, TRACE_METHOD, "ZORPJobAbstractionLayer::SaveWindowWithFocus()");
    ZORPResource* r = FocusedTextResource(GetCurrentTextResources());
    if (!r) return true;
    // Read before Save(), which may clear it. Modified text is run again whether or not the save
    // worked, and the return value speaks for the save alone.
    bool wasModified = r->m_modified;
    bool saved = r->Save();
    if (wasModified) NotifyViewResourceRequest(r->GetName(), true);
    return saved;
}

// Returns false only when the write fails. With no focused text resource, or when the dialog is
// cancelled, there is nothing to report and the result is true.
bool ZORPJobAbstractionLayer::SaveWindowWithFocusAs(const wxString& defaultFolder) {
    MethodTrace mt(m_trace, TRACE_METHOD, "ZORPJobAbstractionLayer::SaveWindowWithFocusAs()");
    ZORPResource* r = FocusedTextResource(GetCurrentTextResources());
    if (!r || !r->GetTextCtrl()) return true;
    // Silences the messages wxWidgets would log itself, so that a failed write is reported by the
    // box below.
    wxLogNull noLog;
    wxString folder = MBCS_PathOnly(r->GetOriginalPath(), false);
    if (!wxDirExists(folder)) folder = defaultFolder;
    MBCS_FileDialog dialog(IDEFrame().GetWindow(), _("Save As (does not alter current session)"), folder, r->GetName(),
                           "*.*", wxFD_SAVE | wxFD_OVERWRITE_PROMPT);
    if (dialog.ShowModal() != wxID_OK) return true;
    wxString path = dialog.GetPath();
    errno = 0;
    if (r->GetTextCtrl()->SaveFile(path)) return true;
    // Copied at once, because building the message may overwrite errno. It was set to 0 before the
    // write so that an older error is not shown as the reason.
    int error = errno;
    wxString message;
    psprintf(message, _("The file '%1$s' could not be saved.\nReason: %2$s"), path,
             wxString(std::strerror(error), *wxConvCurrent));
    wxMessageDialog box(IDEFrame().GetWindow(), message, _("Save Failed"), wxOK);
    box.ShowModal();
    return false;
}

void ZORPJobAbstractionLayer::Print(PrintUtil* printer) {
    MethodTrace mt(m_trace, TRACE_METHOD, "ZORPJobAbstractionLayer::Print()");
    if (ZORPIDE().driverJob) {
        ZORPResource* printed = nullptr;
        // In a driver job the current resource is the temporary driver. If that was run last, the
        // first resource of the job list is printed in its place, and nothing is printed when the
        // list is empty. The printed resource is given the driver's subresource list first.
        if (m_lastTarget == m_currentResource) {
            std::lock_guard<std::recursive_mutex> lock(ZORPResourceListLock());
            if (!m_jobResources.empty()) printed = m_jobResources.front();
        } else {
            printed = m_lastTarget;
        }
        if (!printed || !m_currentResource) return;
        printed->SetSubResourceList(*m_currentResource->GetSubResourceList());
        printed->Print(m_currentResource, m_service, printer);
    } else if (m_lastTarget) {
        m_lastTarget->Print(m_currentResource, m_service, printer);
    }
}

void ZORPJobAbstractionLayer::LogResourceModification(ZORPResource* resource) {
    if (!resource) return;
    MethodTrace mt(m_trace, TRACE_METHOD, "ZORPJobAbstractionLayer::LogResourceModification() ['%s']",
                   resource->GetName());
    ZORPProject* project = ZORPIDE().project;
    if (!IsNamedProject()) return;
    int index = project->Find(resource->GetName());
    // A negative index means that the project does not list this resource, so there is nothing to
    // log.
    if (index < 0) return;
    project->LogEnable(true);
    ZORPProjectElement& element = project->ItemElement(index);
    project->Modify(element, -1);
    if (element.GetDecompAvailable()) HandleExternalDecelerate(element.GetName(), false);
    if (ZORPIDE().notebook) ZORPIDE().notebook->UpdateHistory();
}

void ZORPJobAbstractionLayer::RemoveResourceFromProject(const wxString& name) {
    MethodTrace mt(m_trace, TRACE_METHOD, "ZORPJobAbstractionLayer::RemoveResourceFromProject() ['%s']", name);
    std::lock_guard<std::recursive_mutex> lock(ZORPResourceListLock());
    for (auto it = m_jobResources.begin(); it != m_jobResources.end(); ++it) {
        ZORPResource* r = *it;
        if (r->GetName() != name) continue;
        JobNotebook* notebook = ZORPIDE().notebook;
        // The page is removed and Decelerate() called while the resource still exists. The erase
        // invalidates the iterator, so the method returns right after the first match.
        if (notebook && notebook->HasPageNamed(name)) notebook->RemovePageByName(name);
        r->Decelerate();
        m_jobResources.erase(it);
        delete r;
        return;
    }
}

void ZORPJobAbstractionLayer::HandleExternalInsert(const wxString& name) {
    MethodTrace mt(m_trace, TRACE_METHOD, "ZORPJobAbstractionLayer::HandleExternalInsert() ['%s']", name);
    // The list is brought up to date first, so that the lookup by name below can find the inserted
    // resource.
    RightsizeJobResources();
    if (ZORPIDE().notebook) ZORPIDE().notebook->Populate(m_jobResources, false, m_resourcesUsedNow);
    if (ZORPResource* r = GetResourceFromPath(name)) OpenResource(r, false);
}

void ZORPJobAbstractionLayer::HandleExternalDelete(const wxString& name) {
    MethodTrace mt(m_trace, TRACE_METHOD, "ZORPJobAbstractionLayer::HandleExternalDelete() ['%s']", name);
    ZORPResource* r = GetResourceFromPath(name);
    // Noted before m_lastTarget is turned back to the job. That in turn happens before the delete,
    // so the member does not keep pointing at the removed resource.
    bool otherShown = m_lastTarget != m_currentResource;
    m_lastTarget = m_currentResource;
    if (r && r != m_currentResource) {
        {
            std::lock_guard<std::recursive_mutex> lock(ZORPResourceListLock());
            m_jobResources.erase(std::remove(m_jobResources.begin(), m_jobResources.end(), r), m_jobResources.end());
            delete r;
        }
        RightsizeJobResources();
        if (ZORPIDE().notebook) ZORPIDE().notebook->Populate(m_jobResources, false, m_resourcesUsedNow);
    }
    // If another resource was on view, the run is forced: m_lastTarget already names the job, and
    // OpenResource() would otherwise take it for just run and skip it. If the job was on view and
    // is untouched, it is not run again.
    if (m_currentResource) NotifyViewResourceRequest(m_currentResource->GetPath(), otherShown);
}
