/*
 * Offers three sources of sample data as radio buttons and keeps the answer twice, in the page's
 * choice and in the shared data settings: 0 for generated, 1 for a file, 2 for a database. A new
 * page starts at 0 and a click rewrites both copies. On arrival the page tests whether the
 * database answer leads anywhere and disables that button if it does not.
 */
#include "WizDBMDataFileType.h"

#include "WizDataLayout.h"
#include "WizPageControls.h"
#include "WizWidgets.h"

#include <wx/intl.h>

namespace zorpwiz {

WizDBMDataFileType::WizDBMDataFileType(IdeWizard* wizard, int kind) : IdeWizardPage(wizard, kind) {
    SetAutoLayout(true);
    titleText = CreatePageTitle(this, m_title);
    subtitleText = CreateBoldTextBelow(this, titleText, _("Sample Data File"));
    const WizSampleSourceButtons sources = CreateSampleSourceButtons(this, subtitleText, 15, 5, titleText);
    generateButton = sources.generate;
    fileButton = sources.file;
    databaseButton = new WizRadioButton(this, WizDatabaseDataRadioId, _("Acquire Sample Data From a Database"),
                                        wxDefaultPosition, wxDefaultSize,
                                        _("Select this option to connect to an ODBC data source and\nextract the "
                                          "sample data to use during the design phase only."));
    PlaceDataControl(databaseButton, fileButton->GetExplanationText(), 8, fileButton);
    choice = 0;
    m_dataSettings->sampleDataSource = 0;
    generateButton->SetValue(true);
    Bind(wxEVT_RADIOBUTTON, &WizDBMDataFileType::OnRadioButton, this);
    Bind(wxEVT_WIZARD_PAGE_CHANGED, &WizDBMDataFileType::OnWizPageChanged, this);
}

void WizDBMDataFileType::OnRadioButton(wxCommandEvent&) {
    choice = generateButton->GetValue() ? 0 : fileButton->GetValue() ? 1 : databaseButton->GetValue() ? 2 : -1;
    m_dataSettings->sampleDataSource = choice;
}

bool WizDBMDataFileType::DatabasePagesPresent() {
    // The chain picks the next page from the stored answer.
    const int stored = m_dataSettings->sampleDataSource;
    // The database answer is stored just for the GetNext call and the user's own answer is put
    // back after it; without that, merely arriving here would change the source.
    m_dataSettings->sampleDataSource = 2;
    const bool present = GetNext() != nullptr;
    m_dataSettings->sampleDataSource = stored;
    return present;
}

void WizDBMDataFileType::OnWizPageChanged(wxWizardEvent& event) {
    event.Skip();
    const bool present = DatabasePagesPresent();
    databaseButton->Enable(present);
    // A database answer that has lost its pages falls back to generated data, in the button and in
    // both copies.
    if (!present && databaseButton->GetValue()) {
        generateButton->SetValue(true);
        choice = 0;
        m_dataSettings->sampleDataSource = 0;
    }
}

}  // namespace zorpwiz
