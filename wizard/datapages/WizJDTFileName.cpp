/*
 * Supplies the shared file-name page with the ticket's texts, a remembered name and two answers
 * that depend on the project: the folder to fall back on and whether a name is taken.
 */
#include "WizJDTFileName.h"

#include "ZORPProject.h"

#include <wx/intl.h>

namespace zorpwiz {

namespace {

// wxTRANSLATE only marks a string for the catalog, so the translation itself has to happen where
// the text is used.
const WizFileNameTexts kJdtNameTexts = {
    wxTRANSLATE("Job Descriptor Ticket File Parameters"),
    wxTRANSLATE("Job Descriptor Ticket Filename:"),
    1058,
    "newjob.jdt",
    wxTRANSLATE("Enter the name of the new ZORP Job Descriptor Ticket file.\nFor portability reasons limit your "
                "entry to alphanumeric,\nunderscore, dash, and dot characters."),
    wxTRANSLATE("Invalid New JDT File"),
    wxTRANSLATE("Filename contains a blank space"),
    wxTRANSLATE("New JDT filename NOT available"),
    wxTRANSLATE("Overwrite Existing JDT file?"),
};

wxString& LastJdtFileName() {
    static wxString name;
    return name;
}

}  // namespace

WizJDTFileName::WizJDTFileName(IdeWizard* wizard, int kind)
    : WizFileNamePage(wizard, kind, kJdtNameTexts, LastJdtFileName()) {}

// The project pages put the ticket into the project's folder.
void WizJDTFileName::StoreDefaults() {
    // A folder that is already set is kept; only an empty path is filled in.
    if (m_masterSettings && m_masterSettings->filePath.empty()) m_masterSettings->filePath = ProjectFolder();
}

// Without a project, every name counts as free.
bool WizJDTFileName::NameExists(const wxString& name) const {
    return m_project && m_project->ExistsAtLocalScope(name);
}

}  // namespace zorpwiz
