// The page on which the user names the folder and the project a new job or
// project is stored in; leaving it forward places the project.
#pragma once

#include "stepwise/IdeWizardPage.h"

class wxTextCtrl;

namespace zorpwiz {

class WizMsgTextBox;

enum FolderProjectIds { WizFolderFieldId = 1061, WizProjectFieldId = 1062, WizHelpButtonId = 5009 };

class WizGetFoldrProjt : public IdeWizardPage {
public:
    WizGetFoldrProjt(IdeWizard* wizard, int kind);
    ~WizGetFoldrProjt() override;

    wxTextCtrl* GetFolderField() const { return m_folderField; }
    wxTextCtrl* GetProjectField() const { return m_projectField; }

private:
    void OnFolderText(wxCommandEvent& event);
    void OnProjectText(wxCommandEvent& event);
    void OnHelp(wxCommandEvent& event);
    void OnPageChanged(wxWizardEvent& event);
    void OnPageChanging(wxWizardEvent& event);
    // The shared check of a name as typed.
    void CheckTyped(wxTextCtrl* field, const wxString& what, wxString& lastAccepted, wxString& answer);
    void SizeField(wxTextCtrl* field);

    wxString m_folderName;
    wxString m_projectName;
    wxTextCtrl* m_folderField = nullptr;
    wxTextCtrl* m_projectField = nullptr;
    WizMsgTextBox* m_explanation = nullptr;
};

}  // namespace zorpwiz
