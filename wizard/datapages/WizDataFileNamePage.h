// What the two sample-data-file name pages share: the name goes to the data
// block, the sub-heading is set on the first forward arrival, a name that
// exists in the project folder is replaced only when the user says so, and a
// name equal to the user's own data file is refused (the one would replace
// the other in the project folder).
#pragma once

#include "jobpages/WizFileNamePages.h"

namespace zorpwiz {

class WizDataFileNamePage : public WizFileNamePage {
public:
    WizDataFileNamePage(IdeWizard* wizard, int kind, const WizFileNameTexts& texts, wxString& lastAccepted);

    void OnWizPageChanged(wxWizardEvent& event);

    bool subtitleSet = false;

protected:
    void StoreDefaults() override;
    void OnLeaveForward(wxWizardEvent& event) override;
    bool NameExists(const wxString& name) const override;
};

// The texts of a sample data file's name page with its proposed name.
WizFileNameTexts SampleDataFileNameTexts(int entryId, const char* proposedName, const char* traceName = nullptr);

}  // namespace zorpwiz
