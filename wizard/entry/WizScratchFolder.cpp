/*
 * Builds the wizard's library and scratch folder paths and creates the scratch folder on demand.
 * Both paths end in a slash, so a file name can be appended directly.
 */
#include "WizScratchFolder.h"

#include "MBCSPath.h"

#include <wx/filename.h>
#include <wx/intl.h>
#include <wx/log.h>
#include <wx/msgdlg.h>

namespace zorpwiz {

wxString WizardLibraryFolder(const wxString& rootFolder) { return MBCS_JoinPath(rootFolder, "wizlib") + "/"; }

wxString WizardScratchFolder(const wxString& rootFolder) { return WizardLibraryFolder(rootFolder) + "temp/"; }

bool EnsureScratchFolder(const wxString& scratchFolder) {
    if (MBCS_PathExists(scratchFolder)) return true;
    bool made = false;
    {
        // Silences wxWidgets' own log message for a failed Mkdir; the scope ends before the
        // message box, so the user sees one error. Missing parent folders are created too, and an
        // empty path is not tried.
        wxLogNull quiet;
        made = !scratchFolder.empty() && wxFileName::Mkdir(scratchFolder, wxS_DIR_DEFAULT, wxPATH_MKDIR_FULL);
    }
    if (!made) {
        wxMessageDialog box(nullptr, _("Unable to create directory: ") + scratchFolder, _("Directory Error"),
                            wxOK | wxICON_ERROR | wxCENTRE);
        box.ShowModal();
    }
    return made;
}

}  // namespace zorpwiz
