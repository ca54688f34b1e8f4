// The review page of the extract chain: the run's answers in a read-only
// summary, the output rows on request, and on Finish the extract run that
// writes the master file, the data file(s) and the project.
#pragma once

#include "DbxWizardPageSimple.h"

class wxButton;
class wxTextCtrl;

namespace zorpwiz {

class DbxSettingsWizardPage : public DbxWizardPageSimple {
public:
    DbxSettingsWizardPage(IdeWizard* wizard, std::shared_ptr<DbxExtractState> state);

    wxTextCtrl* SummaryField() const { return m_summary; }
    wxButton* ViewButton() const { return m_view; }
    // The summary text of the current answers.
    wxString SummaryText() const;

private:
    void OnWizPageChanged(wxWizardEvent& event);
    void OnWizPageChanging(wxWizardEvent& event);
    void OnViewButton(wxCommandEvent& event);

    wxTextCtrl* m_summary = nullptr;
    wxButton* m_view = nullptr;
};

// The data file's duplex line for the master's duplex choice.
wxString DbxDuplexKeyword(const wxString& duplexMode);

// The job of a run that takes its data from a database: master file, data
// file (and with data submission the file of the rows) through the extract
// library, the data block's names, the project file. True with the wizard's
// result set to the project; false after one failure message, with its
// result empty and the files the run created removed again.
bool RunDbxExtractJob(IdeWizard& wizard, DbxExtractState& state, TraceLog* trace);

}  // namespace zorpwiz
