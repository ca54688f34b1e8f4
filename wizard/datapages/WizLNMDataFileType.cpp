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
    generateButton = new WizRadioButton(this, WizGenerateDataRadioId, _("Generate Sample Data File"),
                                        wxDefaultPosition, wxDefaultSize,
                                        _("Select this option to create a sample data file.\nThe sample data is "
                                          "used during the design phase only."),
                                        wxRB_GROUP);
    PlaceDataControl(generateButton, subtitleText, 25, titleText);
    fileButton = new WizRadioButton(this, WizFileDataRadioId, _("Acquire Sample Data From a File"),
                                    wxDefaultPosition, wxDefaultSize,
                                    _("Select this option to obtain an existing sample data file.\nThe sample data "
                                      "is used during the design phase only."));
    PlaceDataControl(fileButton, generateButton->GetExplanationText(), 10, generateButton);
    choice = 0;
    m_dataSettings->sampleDataSource = 0;
    generateButton->SetValue(true);
    Bind(wxEVT_RADIOBUTTON, &WizLNMDataFileType::OnDataFileTypeRadio, this);
}

void WizLNMDataFileType::OnDataFileTypeRadio(wxCommandEvent&) {
    choice = generateButton->GetValue() ? 0 : fileButton->GetValue() ? 1 : -1;
    m_dataSettings->sampleDataSource = choice;
}

}  // namespace zorpwiz
