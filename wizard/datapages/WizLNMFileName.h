// The name of the sample data file a line-mode job gets in its project
// folder (proposed "newjob.lm").
#pragma once

#include "WizDataFileNamePage.h"

namespace zorpwiz {

class WizLNMFileName : public WizDataFileNamePage {
public:
    WizLNMFileName(IdeWizard* wizard, int kind = WizKindLineMode);
};

}  // namespace zorpwiz
