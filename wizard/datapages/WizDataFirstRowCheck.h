// Whether the first record of the user's data file holds the field names;
// leaving splits it into the names or into the first record's values.
#pragma once

#include "stepwise/IdeWizardPage.h"

namespace zorpwiz {

class WizRadioButton;

class WizDataFirstRowCheck : public IdeWizardPage {
public:
    WizDataFirstRowCheck(IdeWizard* wizard, int kind = WizKindDbm);

    void OnRadio(wxCommandEvent& event);
    void OnWizPageChanging(wxWizardEvent& event);

    WizRadioButton* yesButton = nullptr;
    WizRadioButton* noButton = nullptr;
    bool holdsNames = false;
};

}  // namespace zorpwiz
