/*
 * Turns the general file-name page into the one that names a sample data file. The texts enter
 * through the constructor; the first forward arrival copies the chosen data source into choice and
 * replaces the temporary sub-heading. Leaving forward compares the entry with the user's own file
 * name before the base class runs its step, while the remaining overrides supply a default folder
 * and the test for an existing name.
 */
#include "WizDataFileNamePage.h"

#include "WizWidgets.h"
#include "ZORPProject.h"

#include <wx/intl.h>
#include <wx/textctrl.h>

namespace zorpwiz {

WizFileNameTexts SampleDataFileNameTexts(int entryId, const char* proposedName, const char* traceName) {
    WizFileNameTexts texts = {
        wxTRANSLATE("Temporary Title"),
        wxTRANSLATE("Sample Data Filename:"),
        entryId,
        proposedName,
        wxTRANSLATE("Enter the name of the new ZORP sample data file.\nFor portability reasons limit your entry to "
                    "alphanumeric,\nunderscore, dash, and dot characters."),
        wxTRANSLATE("Invalid New Data File"),
        wxTRANSLATE("Filename contains a blank space"),
        wxTRANSLATE("New Data filename NOT available"),
        wxTRANSLATE("Overwrite Existing Data file?"),
    };
    // These two are set by name after the list because the braces fill the members by position and
    // stop before them.
    texts.namesSampleDataFile = true;
    texts.traceName = traceName;
    return texts;
}

WizDataFileNamePage::WizDataFileNamePage(IdeWizard* wizard, int kind, const WizFileNameTexts& texts,
                                         wxString& lastAccepted)
    : WizFileNamePage(wizard, kind, texts, lastAccepted) {
    Bind(wxEVT_WIZARD_PAGE_CHANGED, &WizDataFileNamePage::OnWizPageChanged, this);
}

void WizDataFileNamePage::OnWizPageChanged(wxWizardEvent& event) {
    event.Skip();
    // subtitleSet makes this a one-time step, so coming back, or arriving forward again, leaves
    // choice and the sub-heading as they are.
    if (!event.GetDirection() || subtitleSet) return;
    choice = m_dataSettings->sampleDataSource;
    SetLabelAndFit(subtitleText, _("Sample Data File Parameters"));
    subtitleSet = true;
}

// The project pages put the data file into the project's folder.
void WizDataFileNamePage::StoreDefaults() {
    // A path that is already set is kept; just an empty one takes the project folder.
    if (m_dataSettings && m_dataSettings->dataFilePath.empty()) m_dataSettings->dataFilePath = ProjectFolder();
}

void WizDataFileNamePage::OnLeaveForward(wxWizardEvent& event) {
    const wxString name = m_entry->GetValue();
    const bool userData = m_dataSettings->sampleDataSource == 1;
    // Source 1 is the user's own file. The comparison is exact, including case, and an empty entry
    // passes through to the base class.
    if (userData && !name.empty() && name == m_dataSettings->sourceFileName) {
        ShowWizardError(_("The two files can't have the same name"), _("Duplicate File Name"));
        m_entry->SetFocus();
        event.Veto();
        return;
    }
    WizFileNamePage::OnLeaveForward(event);
}

bool WizDataFileNamePage::NameExists(const wxString& name) const {
    // Without a project no name counts as existing.
    return m_project && m_project->ExistsAtLocalScope(name);
}

}  // namespace zorpwiz
