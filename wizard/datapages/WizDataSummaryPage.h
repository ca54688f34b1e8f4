// What the last pages of the sample-data branches share: the summary of the
// branch's answers, rebuilt on every forward arrival, and on the first one
// the data source recorded and the sub-heading set. Finish on the page
// writes the job (the chains hook that in).
#pragma once

#include "jobpages/WizSummaryPages.h"

namespace zorpwiz {

class WizDataSummaryPage : public WizSummaryPage {
public:
    WizDataSummaryPage(IdeWizard* wizard, int kind, const wxString& tooltip);

    void OnWizPageChanged(wxWizardEvent& event);

    // The summary the page shows: the branch's, set by the chain; the
    // generated data's until then.
    void (IdeWizardPage::*showSummary)() = nullptr;
    bool subtitleSet = false;
};

}  // namespace zorpwiz
