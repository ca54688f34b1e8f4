// The name of the sample data file a database-mode job gets in its project
// folder (proposed "newjob.dbf").
#pragma once

#include "WizDataFileNamePage.h"

namespace zorpwiz {

class WizDBFFileName : public WizDataFileNamePage {
public:
    WizDBFFileName(IdeWizard* wizard, int kind = WizKindDbm);
};

}  // namespace zorpwiz
