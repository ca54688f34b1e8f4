// How a line-mode job's ticket reads its data: with record processing
// entries and/or a fixed grid of characters per line and lines per page.
// The grid fields are the page base's (shared handlers).
#pragma once

#include "stepwise/IdeWizardPage.h"

namespace zorpwiz {

enum WizGridPageIds { WizUseRpeCheckId = 1108, WizUseGridCheckId = 1109 };

class WizJDT_CpL_LpP : public IdeWizardPage {
public:
    WizJDT_CpL_LpP(IdeWizard* wizard, int kind = WizKindLineMode);
    ~WizJDT_CpL_LpP() override;

    void InitCharsPerLineField();
    void InitLinesPerPageField();

    void OnUseRPE(wxCommandEvent& event);
    void OnUseCharsLines(wxCommandEvent& event);
    void OnHelp(wxCommandEvent& event);
    void OnWizPageChanging(wxWizardEvent& event);

    WizCheckBox* rpeCheck = nullptr;
    WizCheckBox* gridCheck = nullptr;
    bool useRPE = true;
    bool useGrid = false;

private:
    void EnableGridFields(bool on);
};

}  // namespace zorpwiz
