// The last page of the Line Mode chain's sample-data branches: the
// answers for a last look before Finish creates the job.
#pragma once

#include "WizDataSummaryPage.h"

namespace zorpwiz {

class WizLNMDatSettings : public WizDataSummaryPage {
public:
    WizLNMDatSettings(IdeWizard* wizard, int kind = WizKindLineMode);
};

}  // namespace zorpwiz
