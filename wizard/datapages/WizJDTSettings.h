// The line-mode job ticket's settings shown for a last look before the
// sample data pages; a named media's size is stored in the chosen units.
#pragma once

#include "stepwise/IdeWizardPage.h"

namespace zorpwiz {

class WizJDTSettings : public IdeWizardPage {
public:
    WizJDTSettings(IdeWizard* wizard, int kind = WizKindLineMode);

    void OnWizPageChanged(wxWizardEvent& event);
    void FillSettingsSummary();
};

}  // namespace zorpwiz
