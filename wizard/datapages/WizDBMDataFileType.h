// Where a database-mode job's sample data comes from: generated, an existing
// file, or a database (only while the wizard has the extract pages).
#pragma once

#include "stepwise/IdeWizardPage.h"

namespace zorpwiz {

class WizRadioButton;

enum WizDataSourceIds { WizGenerateDataRadioId = 1078, WizFileDataRadioId = 1079, WizDatabaseDataRadioId = 1080 };

class WizDBMDataFileType : public IdeWizardPage {
public:
    WizDBMDataFileType(IdeWizard* wizard, int kind = WizKindDbm);

    void OnRadioButton(wxCommandEvent& event);
    void OnWizPageChanged(wxWizardEvent& event);
    // Whether the chain leads somewhere for the database answer.
    bool DatabasePagesPresent();

    WizRadioButton* generateButton = nullptr;
    WizRadioButton* fileButton = nullptr;
    WizRadioButton* databaseButton = nullptr;
};

}  // namespace zorpwiz
