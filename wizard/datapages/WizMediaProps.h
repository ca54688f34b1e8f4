// The paper of a database-mode or line-mode job: size (with "Custom", which
// brings the custom page size page), colour, type and weight.
#pragma once

#include "stepwise/IdeWizardPage.h"

class wxComboBox;

namespace zorpwiz {

enum WizMediaIds { WizMediaSizeChoiceId = 1068, WizMediaColorComboId = 1069, WizMediaTypeComboId = 1070,
                   WizMediaWeightEntryId = 1071 };

class WizMediaProps : public IdeWizardPage {
public:
    WizMediaProps(IdeWizard* wizard, int kind);

    void FillMediaSizeChoice();
    void FillMediaColorList();
    void FillMediaTypeList();
    void InitMediaWeight();

    void OnMediaSizeSelect(wxCommandEvent& event);
    void OnMediaColorSelect(wxCommandEvent& event);
    void OnMediaColorText(wxCommandEvent& event);
    void OnMediaTypeSelect(wxCommandEvent& event);
    void OnMediaTypeText(wxCommandEvent& event);
    void OnMediaWeightText(wxCommandEvent& event);
    void OnWizPageChanged(wxWizardEvent& event);
    void OnWizPageChanging(wxWizardEvent& event);

    wxChoice* sizeChoice = nullptr;
    wxComboBox* colorCombo = nullptr;
    wxComboBox* typeCombo = nullptr;
    wxTextCtrl* weightEntry = nullptr;
    bool customSelected = false;
};

}  // namespace zorpwiz
