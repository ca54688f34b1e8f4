/*
 * Starts the application associated with a project element and brings the job layer up to date
 * when the user returns. A launch arms a one-shot activation handler on the main window, and the
 * next activation removes it and syncs.
 */
#include "ExternalApplication.h"

#include "IDEServices.h"
#include "MBCSPath.h"
#include "ZORPJobAbstractionLayer.h"
#include "ZORPProject.h"
#include "ZORPProjectElement.h"

#include <wx/event.h>
#include <wx/window.h>

namespace {

void SyncAfterExternalApplication(wxActivateEvent& event) {
    event.Skip();
    if (!event.GetActive()) return;
    // Unbinding here makes the sync happen once per launch; deactivation returned above and leaves
    // the handler armed.
    if (auto* window = dynamic_cast<wxWindow*>(event.GetEventObject()))
        window->Unbind(wxEVT_ACTIVATE, &SyncAfterExternalApplication);
    if (ZORPJobAbstractionLayer* layer = ZORPIDE().jobLayer) layer->SyncDecompState();
}

}  // namespace

ZORPProjectElement* FindProjectElementForPath(const wxString& path) {
    ZORPProject* project = ZORPIDE().project;
    if (!project || path.empty()) return nullptr;
    const int index = project->Find(MBCS_FileNameFromPath(path, false));
    if (index < 0 || static_cast<unsigned>(index) >= project->GetElementCount()) return nullptr;
    return &project->ItemElement(static_cast<unsigned>(index));
}

bool LaunchElementApplication(ZORPProjectElement& element) {
    if (!element.HasAssociatedApplication()) return false;
    element.LaunchAssociatedApplication();
    if (wxWindow* frame = ZORPIDE().frame ? ZORPIDE().frame->GetWindow() : nullptr) {
        // Unbinding first keeps a single handler when several launches come before the next
        // activation.
        frame->Unbind(wxEVT_ACTIVATE, &SyncAfterExternalApplication);
        frame->Bind(wxEVT_ACTIVATE, &SyncAfterExternalApplication);
    }
    return true;
}
