// The two check-box pages of a user's data file: whether the sample file
// becomes a data submission file, and whether fields are stripped of
// leading and trailing blanks and quotes.
#pragma once

#include "stepwise/IdeWizardPage.h"

namespace zorpwiz {

enum WizDataOptionIds { WizSubmissionCheckId = 1105, WizStripBlanksCheckId = 1106, WizStripQuotesCheckId = 1107 };

class WizDataSubmFileCheck : public IdeWizardPage {
public:
    WizDataSubmFileCheck(IdeWizard* wizard, int kind);
    ~WizDataSubmFileCheck() override;

    void OnCheck(wxCommandEvent& event);
    void OnWizPageChanging(wxWizardEvent& event);

    WizCheckBox* submissionCheck = nullptr;
    bool createSubmission = false;
};

class WizStripBkQtCheck : public IdeWizardPage {
public:
    WizStripBkQtCheck(IdeWizard* wizard, int kind = WizKindDbm);
    ~WizStripBkQtCheck() override;

    void OnStripBlanks(wxCommandEvent& event);
    void OnStripQuotes(wxCommandEvent& event);
    void OnWizPageChanging(wxWizardEvent& event);

    WizCheckBox* blanksCheck = nullptr;
    WizCheckBox* quotesCheck = nullptr;
    bool stripBlanks = true;
    bool stripQuotes = false;
};

}  // namespace zorpwiz
