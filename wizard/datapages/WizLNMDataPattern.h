// What each generated line-mode sample line shows: the line number, the page
// number and a custom text, at least one.
#pragma once

#include "WizDBMDataPattern.h"

namespace zorpwiz {

class WizLNMDataPattern : public IdeWizardPage {
public:
    WizLNMDataPattern(IdeWizard* wizard, int kind = WizKindLineMode);
    ~WizLNMDataPattern() override;

    void InitPattern();
    void OnLineNumberCheck(wxCommandEvent& event);
    void OnPageNumberCheck(wxCommandEvent& event);
    void OnCustomPatternCheck(wxCommandEvent& event);
    void OnCustomPatternText(wxCommandEvent& event);
    void OnWizPageChanging(wxWizardEvent& event);

    WizCheckBox* lineCheck = nullptr;
    WizCheckBox* pageCheck = nullptr;
    WizCheckBox* customCheck = nullptr;
    bool useLineNumber = true;
    bool usePageNumber = true;
    bool useCustomPattern = false;
    wxTextCtrl* patternEntry = nullptr;
};

}  // namespace zorpwiz
