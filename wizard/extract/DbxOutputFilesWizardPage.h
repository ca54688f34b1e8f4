// The output files page: the name of the sample data file and, with the
// data submission option, of the file that holds the data. Empty or equal
// names are refused; an existing file in the project folder is replaced
// only when the user agrees.
#pragma once

#include "DbxWizardPageSimple.h"

class wxStaticText;

namespace zorpwiz {

class FileTextCtrl;
class WizMsgTextBox;

class DbxOutputFilesWizardPage : public DbxWizardPageSimple {
public:
    DbxOutputFilesWizardPage(IdeWizard* wizard, std::shared_ptr<DbxExtractState> state);

    FileTextCtrl* DataField() const { return m_dataField; }
    FileTextCtrl* SourceField() const { return m_sourceField; }
    wxStaticText* Heading() const { return m_heading; }

private:
    void OnWizPageChanged(wxWizardEvent& event);
    void OnWizPageChanging(wxWizardEvent& event);
    // A Yes/No question about replacing a file; false (and the field
    // focused) when the answer is No.
    bool AgreeToReplace(const wxString& name, const wxString& question, const wxString& caption,
                        wxWindow* field) const;

    wxStaticText* m_heading = nullptr;
    FileTextCtrl* m_dataField = nullptr;
    wxStaticText* m_sourceLabel = nullptr;
    FileTextCtrl* m_sourceField = nullptr;
    WizMsgTextBox* m_sourceText = nullptr;
};

}  // namespace zorpwiz
