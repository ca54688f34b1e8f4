// The last page of the DataBase Mode chain's sample-data branches: the
// answers for a last look before Finish creates the job.
#pragma once

#include "WizDataSummaryPage.h"

namespace zorpwiz {

class WizDBFSettings : public WizDataSummaryPage {
public:
    WizDBFSettings(IdeWizard* wizard, int kind = WizKindDbm);
};

}  // namespace zorpwiz
