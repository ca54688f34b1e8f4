/*
 * Finds the project element for a file path and starts the application associated with an element,
 * flagging the main window after a launch.
 */
#include "ExternalApplication.h"

#include "Frame.h"
#include "IDEServices.h"
#include "MBCSPath.h"
#include "ZORPProject.h"
#include "ZORPProjectElement.h"

ZORPProjectElement* FindProjectElementForPath(const wxString& path) {
    ZORPProject* project = ZORPIDE().project;
    if (!project || path.empty()) return nullptr;
    const int index = project->Find(MBCS_FileNameFromPath(path, false));
    // The negative index is turned away before the cast, which would turn it into a huge unsigned
    // number.
    if (index < 0 || static_cast<unsigned>(index) >= project->GetElementCount()) return nullptr;
    return &project->ItemElement(static_cast<unsigned>(index));
}

bool LaunchElementApplication(ZORPProjectElement& element) {
    if (!element.HasAssociatedApplication()) return false;
    element.LaunchAssociatedApplication();
    // The idle pass syncs the accelerated copies after the next activation.
    if (auto* frame = dynamic_cast<Frame*>(ZORPIDE().frame)) frame->RaiseDecompSyncFlag();
    return true;
}
