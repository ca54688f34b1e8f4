/*
 * Passes activity requests between threads and turns progress callbacks from the project library
 * into visible movement. Requests wait in a mutex-guarded object until a Take call collects them.
 * The project callback records its state in one shared progress object, updates the progress
 * dialog if there is one, and then lets idle processing run.
 */
#include "ActivityIndicator.h"

#include "IDEServices.h"
#include "MBCSPath.h"
#include "ZORPProject.h"
#include "ZORPProjectContainer.h"

#include <wx/app.h>
#include <wx/progdlg.h>
#include <wx/utils.h>

#include <cstdint>

// There is one slot, so a second start before TakeStart replaces the first. Clone makes a deep
// copy, so no string buffer is shared between threads.
void ActivityRequests::RequestStart(const wxString& text, int cps) {
    std::lock_guard<std::mutex> lock(m_mutex);
    m_startText = text.Clone();
    m_startRate = cps;
}

void ActivityRequests::RequestStop(const wxString& text) {
    std::lock_guard<std::mutex> lock(m_mutex);
    m_stopText = text.Clone();
}

bool ActivityRequests::TakeStart(wxString* text, int* cps) {
    std::lock_guard<std::mutex> lock(m_mutex);
    // Empty text stands for "no request"; clearing it below hands each request out once.
    if (m_startText.empty()) return false;
    *text = m_startText;
    *cps = m_startRate;
    m_startText.clear();
    return true;
}

bool ActivityRequests::TakeStop(wxString* text) {
    std::lock_guard<std::mutex> lock(m_mutex);
    if (m_stopText.empty()) return false;
    *text = m_stopText;
    m_stopText.clear();
    return true;
}

ActivityRequests& IDEActivityRequests() {
    static ActivityRequests requests;
    return requests;
}

ContainerProgress& IDEContainerProgress() {
    static ContainerProgress progress;
    return progress;
}

wxString ZORPStatusPrefix() { return wxString(' ', ZORPStatusPrefixLength); }

namespace {

// Lets the other windows repaint while the project library holds the GUI thread.
void PumpIdle() {
    wxWakeUpIdle();
    if (wxTheApp) wxTheApp->ProcessIdle();
    wxWakeUpIdle();
}

}  // namespace

void ZORPRenderClientCallback::Callback(void*) {
    if (IDEHasMainWindow()) IDEFrame().BumpProgressAnimation();
}

void ZORPProjectClientCallback::Callback(void* data) {
    ContainerProgress& progress = IDEContainerProgress();
    ZORPProject* project = ZORPIDE().project;
    const unsigned elements = project ? project->GetElementCount() : 0;
    // The pointer carries a plain count, not an address, and must not be dereferenced.
    progress.placedCount = static_cast<int>(reinterpret_cast<intptr_t>(data));
    const wxString member = GetZORPProjectCurrentZIPFileName();
    if (member != progress.callbackMemberName) progress.callbackMemberName = member;
    const int number = GetZORPProjectCurrentZIPFileNumber();
    if (progress.dialog) {
        if (progress.placedCount == 0 && progress.callbackMemberName.empty()) {
            progress.dialog->Update(0, MBCS_FileNameFromPath(member));
            PumpIdle();
        } else if ((GetZORPProjectExtractionInProgress() || GetZORPProjectPlacementInProgress()) &&
                   progress.changed) {
            progress.dialog->Update(progress.percent, MBCS_FileNameFromPath(member));
            // Updates the dialog from the first case that fits: nothing placed or named yet, then
            // a changed percentage during extraction or placement, then the member number.
            PumpIdle();
        } else if ((elements == 0 || number < static_cast<int>(elements)) && number >= 0 && number <= 100) {
            // The member number itself is the gauge value. With 40 elements 39 is shown and 40 is
            // not; with no elements known, 0 to 100 pass.
            progress.dialog->Update(number, MBCS_FileNameFromPath(member));
            PumpIdle();
        }
    }
    // Moves the animation at counts 0, 100, 200 and so on, with or without a dialog.
    if (progress.callCounter % 100 == 0) IDEFrame().BumpProgressAnimation();
    ++progress.callCounter;
}
