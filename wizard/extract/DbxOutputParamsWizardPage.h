// The output parameters page (field delimiter, blank stripping; quoting
// decided by a pass over the names and values) and the data submission page
// of the extract chain.
#pragma once

#include "DbxWizardPageSimple.h"

class wxStaticText;
class wxTextCtrl;

namespace zorpwiz {

class WizCheckBox;

class DbxOutputParamsWizardPage : public DbxWizardPageSimple {
public:
    DbxOutputParamsWizardPage(IdeWizard* wizard, std::shared_ptr<DbxExtractState> state);

    // Back skips the formatting page when no output column needs it.
    wxWizardPage* GetPrev() const override;

    wxTextCtrl* DelimiterField() const { return delimiterEntry; }
    WizCheckBox* StripCheckBox() const { return m_strip; }

private:
    void OnWizPageChanging(wxWizardEvent& event);
    void RefuseDelimiter(wxWizardEvent& event, const wxString& message, const wxString& caption);

    WizCheckBox* m_strip = nullptr;
};

class DbxDataSubmFileWizardPage : public DbxWizardPageSimple {
public:
    DbxDataSubmFileWizardPage(IdeWizard* wizard, std::shared_ptr<DbxExtractState> state);

    WizCheckBox* SubmissionCheckBox() const { return m_submission; }

private:
    void OnWizPageChanging(wxWizardEvent& event);

    WizCheckBox* m_submission = nullptr;
};

}  // namespace zorpwiz
