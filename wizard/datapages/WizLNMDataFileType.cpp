/*
 * Offers two sources for the sample data and keeps the answer both in the page's choice and in the
 * shared data settings, as 0 for generated and 1 for a file.
 */
#include "WizLNMDataFileType.h"

#include "WizDBMDataFileType.h"
#include "WizDataLayout.h"
#include "WizPageControls.h"
#include "WizWidgets.h"

#include <wx/intl.h>

namespace zorpwiz {

WizLNMDataFileType::WizLNMDataFileType(IdeWizard* wizard, int kind) : IdeWizardPage(wizard, kind) {
    SetAutoLayout(true);
    titleText = CreatePageTitle(this, m_title);
    subtitleText = CreateBoldTextBelow(this, titleText, _("Sample Data File"));
    const WizSampleSourceButtons sources = CreateSampleSourceButtons(this, subtitleText, 25, 10, titleText);
    generateButton = sources.generate;
    fileButton = sources.file;
    choice = 0;
    // Stored at once, since a user who accepts the preselected button never triggers the radio
    // handler.
    m_dataSettings->sampleDataSource = 0;
    generateButton->SetValue(true);
    Bind(wxEVT_RADIOBUTTON, &WizLNMDataFileType::OnDataFileTypeRadio, this);
}

void WizLNMDataFileType::OnDataFileTypeRadio(wxCommandEvent&) {
    // The -1 covers the state where neither button is set.
    choice = generateButton->GetValue() ? 0 : fileButton->GetValue() ? 1 : -1;
    m_dataSettings->sampleDataSource = choice;
}

}  // namespace zorpwiz
