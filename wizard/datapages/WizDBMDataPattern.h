// What each generated database-mode sample value shows: the record number,
// the field number and a custom text (never the delimiter), at least one.
#pragma once

#include "stepwise/IdeWizardPage.h"

namespace zorpwiz {

enum WizPatternIds {
    WizUseRecordNumberId = 1081,
    WizUseFieldNumberId = 1082,
    WizUseCustomPatternId = 1083,
    WizDbmPatternEntryId = 1084,
    WizLnmPatternEntryId = 1085,
    WizUseLineNumberId = 1086,
    WizUsePageNumberId = 1087,
};

// The custom pattern a new page offers.
extern const char* const WizDefaultDataPattern;

class WizDBMDataPattern : public IdeWizardPage {
public:
    WizDBMDataPattern(IdeWizard* wizard, int kind = WizKindDbm);
    ~WizDBMDataPattern() override;

    void ResetPattern();
    void OnUseRecordNumber(wxCommandEvent& event);
    void OnUseFieldNumber(wxCommandEvent& event);
    void OnUseCustomPattern(wxCommandEvent& event);
    void OnPatternText(wxCommandEvent& event);
    void OnWizPageChanging(wxWizardEvent& event);

    WizCheckBox* recordCheck = nullptr;
    WizCheckBox* fieldCheck = nullptr;
    WizCheckBox* customCheck = nullptr;
    bool useRecordNumber = true;
    bool useFieldNumber = true;
    bool useCustomText = false;
    wxTextCtrl* patternEntry = nullptr;
};

}  // namespace zorpwiz
