// Where a line-mode job's sample data comes from: generated or a file.
#pragma once

#include "stepwise/IdeWizardPage.h"

namespace zorpwiz {

class WizRadioButton;

class WizLNMDataFileType : public IdeWizardPage {
public:
    WizLNMDataFileType(IdeWizard* wizard, int kind = WizKindLineMode);

    void OnDataFileTypeRadio(wxCommandEvent& event);

    WizRadioButton* generateButton = nullptr;
    WizRadioButton* fileButton = nullptr;
};

}  // namespace zorpwiz
