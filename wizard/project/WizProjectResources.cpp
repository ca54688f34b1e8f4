/*
 * Walks the project's elements in order, picks a scope and destination for each, copies the file
 * there and stores the changed element back in the project. One overwrite answer is carried from
 * element to element, so Yes to All holds for the rest of the run. IsInsideFolder decides whether
 * a copied source may be deleted.
 */
#include "WizProjectResources.h"
#include "WizWidgets.h"

#include "WizFileOverWriteDlg.h"
#include "WizFiles.h"
#include "WizSubmissionFile.h"
#include "ZORPProject.h"
#include "ZORPProjectElement.h"
#include "ZORPResourceType.h"

#include <wx/filefn.h>
#include <wx/filename.h>
#include <wx/intl.h>
#include <wx/log.h>
#include <wx/msgdlg.h>

namespace zorpwiz {

namespace {

// Works on the path text: "/a/b/../c" becomes "/a/c", and a relative path is taken from the
// current directory. Without this, a path with ".." could start with a folder's name and still lie
// outside it.
wxString Normalised(const wxString& path) {
    wxFileName name(path);
    name.Normalize(wxPATH_NORM_DOTS | wxPATH_NORM_ABSOLUTE | wxPATH_NORM_TILDE);
    return name.GetFullPath();
}

// An element name becomes a file name in a scope folder: no folder parts.
bool IsPlainName(const wxString& name) {
    return !name.empty() && !name.Contains("/") && !name.Contains("\\") && !name.Contains("..");
}

}  // namespace

bool IsInsideFolder(const wxString& path, const wxString& folder) {
    // An empty folder holds nothing. Without this test it would turn into "/" below, which on Unix
    // is the start of every absolute path.
    if (path.empty() || folder.empty()) return false;
    wxString root = Normalised(folder + "/");
    // The closing slash keeps "/tmp/wiz2/a" from counting as inside "/tmp/wiz". The folder itself
    // does not count as inside either.
    if (!root.EndsWith("/")) root += "/";
    return Normalised(path).StartsWith(root);
}

bool PlaceProjectResources(ZORPProject& project, const ProjectSettings& settings,
                           const std::vector<ResourceChoice>& choices, const wxString& scratchFolder,
                           wxWindow* parent) {
    const unsigned count = project.GetElementCount();
    if (count == 0) {
        ShowWizardError(_("No Resources Found to Create Project"), _("Invalid Project"));
        return false;
    }
    // Starts as Yes because the question is asked only for a destination that exists; a new file
    // is copied without asking.
    int answer = OverwriteYes;
    for (unsigned i = 0; i < count; ++i) {
        ZORPProjectElement element(project.ItemElement(i));
        const wxString source = element.GetPath();
        if (!IsPlainName(element.GetName())) {
            ShowWizardError(wxString::Format(_("The resource name '%s' cannot be used as a file name."), element.GetName()),
                      _("Invalid Project"));
            return false;
        }
        int scope = 0;
        for (const ResourceChoice& choice : choices) {
            if (choice.name != element.GetName()) continue;
            element.SetDescription(choice.description);
            // A negative scope means unresolved and becomes local: -1 gives 0.
            scope = choice.scope < 0 ? 0 : choice.scope;
            break;
        }
        element.SetScope(scope);
        bool exists = false;
        wxString destination;
        if (scope == 1) {
            exists = project.ExistsAtFSharedScope(source);
            destination = project.GetFSharedPath(source, exists);
        } else if (scope == 2) {
            exists = project.ExistsAtGSharedScope(source);
            destination = project.GetGSharedPath(source, exists);
        } else {
            exists = project.ExistsAtLocalScope(source);
            destination = project.GetLocalPath(source, exists);
        }
        if (exists && answer != OverwriteYesToAll) answer = AskFileOverwrite(destination, parent, false);
        if (answer == OverwriteCancel) return false;
        if (answer == OverwriteNo) {
            // Back to Yes, or the next element would be skipped unasked if its destination did not
            // exist yet.
            answer = OverwriteYes;
        } else {
            const bool mainSubmission =
                StringToZORPResourceType(element.GetType()) == ZORP_RESOURCE_SUB && element.GetSubmissionOrder() == 0;
            if (mainSubmission) {
                // Shows its own message on failure, so none is added here, unlike the plain copy
                // below.
                if (!WriteProjectSubmissionFile(source, destination, settings.folderName, settings.projectName))
                    return false;
            } else if (!CopyUserFile(source, destination)) {
                ShowWizardError(wxString::Format(_("Unable to copy resource file:\n%s"), source), _("File Write Error"));
                return false;
            }
            element.SetPath(destination);
            // Only the wizard's own scratch files go; anything else the user had stays.
            if (IsInsideFolder(source, scratchFolder) && wxFileExists(source)) {
                // The source goes only after a successful copy. Should its removal fail, the file
                // stays behind without a log message and the run continues.
                wxLogNull quiet;
                wxRemoveFile(source);
            }
        }
        // The changes were made on the local element, so they reach the project only here. This
        // also runs after No, which keeps the chosen description.
        project.Replace(element, int(i));
    }
    return true;
}

}  // namespace zorpwiz
