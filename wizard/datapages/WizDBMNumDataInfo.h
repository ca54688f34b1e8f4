// How many sample records and fields a database-mode job's generated data
// has, and its field delimiter.
#pragma once

#include "stepwise/IdeWizardPage.h"

namespace zorpwiz {

// The constructor binds the spin and text handlers by these ids, so each must stay distinct within
// the page.
enum WizSampleSizeIds {
    WizRecordsSpinId = 1018,
    WizRecordsEntryId = 1019,
    WizFieldsSpinId = 1020,
    WizFieldsEntryId = 1021,
};

class WizDBMNumDataInfo : public IdeWizardPage {
public:
    WizDBMNumDataInfo(IdeWizard* wizard, int kind = WizKindDbm);

    // The constructor calls each of these once its controls exist; they read the members and would
    // fail on null pointers.
    void InitRecordsControls();
    void InitFieldsControls();
    void InitDelimiterControls();

    void OnRecordsSpin(wxSpinEvent& event);
    void OnRecordsText(wxCommandEvent& event);
    void OnFieldsSpin(wxSpinEvent& event);
    void OnFieldsText(wxCommandEvent& event);
    void OnWizPageChanging(wxWizardEvent& event);

    // All six are null only until the constructor has created the rows and labels.
    wxTextCtrl* recordsEntry = nullptr;
    wxSpinButton* recordsSpin = nullptr;
    wxSpinButton* fieldsSpin = nullptr;
    wxStaticText* recordsLabel = nullptr;
    wxStaticText* fieldsLabel = nullptr;
    wxStaticText* delimiterLabel = nullptr;
};

}  // namespace zorpwiz
