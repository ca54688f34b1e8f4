// The idle pass: other parts of the IDE and other threads leave requests
// instead of acting on the window; the pass carries them out on the GUI
// thread, once per idle event, in a fixed order.
#include "FrameIdle.h"

#include "App.h"
#include "ClipboardListener.h"
#include "FindInFilesView.h"
#include "FormatToolBar.h"
#include "Frame.h"
#include "ResourceNotebook.h"
#include "SingleInstance.h"
#include "ZORPJobAbstractionLayer.h"
#include "ZORPResource.h"

#include <wx/app.h>
#include <wx/bmpbuttn.h>
#include <wx/combobox.h>
#include <wx/config.h>

#include "ZORPView.h"

// Keeps requests under one mutex until the GUI thread's idle pass carries them out. Strings are
// cloned on the way in and out, so no text buffer is shared between threads. The pass first
// refreshes what it knows of the window and current resource, then serves the search, page, open,
// sync, repopulation, view and error-check requests in that order. Most steps wait while the
// application is busy, and their requests stay pending. A close requested for idle time comes
// last.
void IdleRequests::RequestFind(const wxString& text, bool wholeWord, bool matchCase) {
    std::lock_guard<std::mutex> lock(m_lock);
    m_find.text = text.Clone();
    m_find.wholeWord = wholeWord;
    m_find.matchCase = matchCase;
    m_findPending = true;
}

bool IdleRequests::IsFindPending() const {
    std::lock_guard<std::mutex> lock(m_lock);
    return m_findPending;
}

// Returns a snapshot and leaves the flag raised; the idle pass lowers it once the search has run.
IdleRequests::Find IdleRequests::GetFind() const {
    std::lock_guard<std::mutex> lock(m_lock);
    Find find = m_find;
    find.text = m_find.text.Clone();
    return find;
}

void IdleRequests::LowerFind() {
    std::lock_guard<std::mutex> lock(m_lock);
    m_findPending = false;
}

// A slot holds one value, so a second request before the next pass replaces the first.
void IdleRequests::Set(Slot slot, const wxString& value) {
    std::lock_guard<std::mutex> lock(m_lock);
    m_slots[slot] = value.Clone();
}

wxString IdleRequests::Get(Slot slot) const {
    std::lock_guard<std::mutex> lock(m_lock);
    return m_slots[slot].Clone();
}

// Reading and clearing under one lock means a value set by another thread cannot slip in between
// and be wiped unread.
wxString IdleRequests::Take(Slot slot) {
    std::lock_guard<std::mutex> lock(m_lock);
    wxString value = m_slots[slot].Clone();
    m_slots[slot].clear();
    return value;
}

void IdleRequests::RaiseDecompSyncFlag() {
    std::lock_guard<std::mutex> lock(m_lock);
    m_decompSyncFlag = true;
}

bool IdleRequests::IsDecompSyncFlagRaised() const {
    std::lock_guard<std::mutex> lock(m_lock);
    return m_decompSyncFlag;
}

void IdleRequests::LowerDecompSyncFlag() {
    std::lock_guard<std::mutex> lock(m_lock);
    m_decompSyncFlag = false;
}

void IdleRequests::RequestToolbarRefresh() {
    std::lock_guard<std::mutex> lock(m_lock);
    m_toolbarRefresh = true;
}

bool IdleRequests::IsToolbarRefreshPending() const {
    std::lock_guard<std::mutex> lock(m_lock);
    return m_toolbarRefresh;
}

void IdleRequests::LowerToolbarRefresh() {
    std::lock_guard<std::mutex> lock(m_lock);
    m_toolbarRefresh = false;
}

void Frame::RequestToolbarRefresh() { m_requests.RequestToolbarRefresh(); }

void Frame::SetJobLayerRequest(const wxString& request) { m_requests.Set(IdleRequests::ErrorCheck, request); }

// Any non-empty text would do: the pass tests only that the slot is filled and discards the value.
void Frame::RequestNotebookRepopulation() { m_requests.Set(IdleRequests::Repopulation, "Pending"); }

void Frame::OnIdle(wxIdleEvent& event) {
    PollIdleRequests();
    // Left for the start-up job's text, which is shown (or never comes).
    if (!HasPendingOpen()) CompletePreviewBuild();
    // None is needed to show the window or the job named at start-up, and
    // the converter's warning is better shown over them. The clipboard
    // watch matters once a copy of ours is on the clipboard.
    if (m_lateSetupPending && !(m_openAllowed && HasPendingOpen())) {
        // Lowered before queueing, so a further idle event cannot queue the setup twice.
        m_lateSetupPending = false;
        CallAfter([this] {
            // The queued call runs later from the event loop, by which time the components may
            // have been released.
            if (m_componentsReleased) return;
            if (!m_clipboardListener) m_clipboardListener.reset(new ClipboardListener);
            CreateResourceConverter();
            ReadTextCtrlVersion();
        });
    }
    event.Skip();
}

void Frame::PollIdleRequests() {
    // Read once, so every step of this pass sees the same answer even if an earlier step changes
    // the state.
    const bool busy = IDEApp().IsBusy();

    const wxPoint position = GetPosition();
    // The first pass has no earlier position to compare with and so asks for a refresh too. The
    // request is served further down in this same pass unless the application is busy.
    if (!m_positionSeen || position != m_lastPosition) m_requests.RequestToolbarRefresh();
    m_positionSeen = true;
    m_lastPosition = position;

    if (m_layer && m_jobLoaded && m_resourceCombo && m_format && m_format->sizeCombo) {
        m_currentResource = m_layer->GetResourceFromPath(m_resourceCombo->GetValue());
        // When the lookup finds nothing the type keeps its last value, so it can outlive the
        // resource pointer.
        if (m_currentResource) m_currentResourceType = m_currentResource->GetType();
    } else if (!m_layer || !m_jobLoaded) {
        m_currentResource = nullptr;  // the job's resources are gone
    }

    if (m_view) m_view->ResyncZoom();

    // Without a result view the request stays pending for a later pass.
    FindInFilesView* findView = m_requests.IsFindPending() ? GetFindInFilesView() : nullptr;
    if (findView) {
        const IdleRequests::Find find = m_requests.GetFind();
        // Held from fetching the resource list to the end of the search, so the list and the texts
        // are used under the same lock.
        std::lock_guard<std::recursive_mutex> lock(ZORPTextResourceLock());
        const ArrayOfZORPResource resources =
            m_layer ? m_layer->GetCurrentTextResources() : ArrayOfZORPResource();
        findView->Search(resources, find.text, find.wholeWord, find.matchCase);
        m_requests.LowerFind();
    }

    if (!busy && m_requests.IsPending(IdleRequests::NotebookPage)) {
        const wxString title = m_requests.Take(IdleRequests::NotebookPage);
        if (m_notebook) m_notebook->SetSelectionByName(title);
    }

    if (m_homeButton && m_endButton) {
        const int pages = m_notebook ? static_cast<int>(m_notebook->GetPageCount()) : 0;
        const int selected = m_notebook ? m_notebook->GetSelection() : -1;
        const bool notebookShown = (m_viewBits & 2) != 0;
        // With three pages, selection 0 enables only the end button, 1 enables both and 2 only the
        // home button. No selection (-1) disables both.
        m_homeButton->Enable(notebookShown && pages > 1 && selected > 0);
        m_endButton->Enable(notebookShown && pages > 1 && selected >= 0 && selected < pages - 1);
    }

    // The path stays in its slot until all these conditions hold, so an open requested during a
    // modal dialog is delayed, not lost.
    if (m_openAllowed && !m_opening && !busy && !IsModalDialogShown() &&
        m_requests.IsPending(IdleRequests::PendingOpen)) {
        // Taken before the question: a cancelled open is not retried.
        const wxString path = m_requests.Take(IdleRequests::PendingOpen);
        if (HandleDirtyFiles(true) != 16) OpenJob(path, "unk");
    }

    // Both the flag and a filled slot are needed; either one alone stays as it is and starts
    // nothing.
    if (!busy && m_requests.IsDecompSyncFlagRaised() && m_requests.IsPending(IdleRequests::DecompSync)) {
        if (m_layer) m_layer->SyncDecompState();
        m_requests.Take(IdleRequests::DecompSync);
        m_requests.LowerDecompSyncFlag();
    }

    if (!busy && m_requests.IsPending(IdleRequests::Repopulation)) {
        // Taken before the work, so a request left during the repopulation survives for the next
        // pass.
        m_requests.Take(IdleRequests::Repopulation);
        if (m_layer) m_layer->RepopulateNotebook();
    }

    // Comes after repopulation, so the title is looked up once any rebuild due in this pass is
    // done.
    if (!busy && m_notebook && NewNotebookBehavior(m_config) && m_requests.IsPending(IdleRequests::ViewResource)) {
        const wxString title = m_requests.Take(IdleRequests::ViewResource);
        m_notebook->SetSelectionByName(title);
        if (m_outerNotebook) {
            for (size_t page = 0; page < m_outerNotebook->GetPageCount(); ++page) {
                // The page is found by its translated label, so its place among the outer tabs
                // does not matter.
                if (m_outerNotebook->GetPageText(page) != _("Resources")) continue;
                m_outerNotebook->SetSelection(page);
                break;
            }
        }
    }

    if (!busy && m_layer && m_requests.IsPending(IdleRequests::ErrorCheck)) {
        // A job without resources gets them created before the error handling below runs.
        if (m_layer->GetJobResources().empty()) {
            m_layer->CreateJobResources();
            m_layer->UpdateResourcesUsedNow(wxString());
            m_layer->RightsizeJobResources();
            m_layer->RepopulateNotebook();
        }
        m_requests.Take(IdleRequests::ErrorCheck);
        m_layer->DetectAndHandleWKIErrors();
    }

    if (!busy && m_requests.IsToolbarRefreshPending()) {
        if (m_format) m_format->RepaintControls();
        BumpProgressAnimation();
        m_requests.LowerToolbarRefresh();
    }

    // Runs even while the application is busy, unlike the request steps just above.
    if (m_layer) m_layer->ProcessWKIEvents();

    // The request stays: every command remains disabled until the window is gone.
    // A closed main window waits in the toolkit's pending-delete list.
    if (!busy && m_closeWhenIdle && !IsBeingDeleted() && !wxPendingDelete.Member(this)) Close(true);
}
