// The name of a line-mode job's descriptor ticket (proposed "newjob.jdt"),
// replaced in the project folder only when the user says so.
#pragma once

#include "jobpages/WizFileNamePages.h"

namespace zorpwiz {

class WizJDTFileName : public WizFileNamePage {
public:
    WizJDTFileName(IdeWizard* wizard, int kind = WizKindLineMode);

protected:
    void StoreDefaults() override;
    bool NameExists(const wxString& name) const override;
};

}  // namespace zorpwiz
