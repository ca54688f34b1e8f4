// The form resource of a database-mode or line-mode job: an existing file
// chosen through the file dialog (none when left empty), previewed, and
// offered for acceleration; on Next the project scope and folder it will
// live in are worked out, and a form the project already holds is replaced
// only when the user says so.
#pragma once

#include "stepwise/IdeWizardPage.h"

class wxButton;
class wxCheckBox;

namespace zorpwiz {

class WizMsgTextBox;

enum WizFormResBrowseIds { WizFormBrowseButtonId = 1074, WizAccelerateCheckId = 1075 };

class WizFormResBrowse : public IdeWizardPage {
public:
    WizFormResBrowse(IdeWizard* wizard, int kind);
    ~WizFormResBrowse() override;

    void ClearFormResource();
    void OnBrowse(wxCommandEvent& event);
    void OnAccelerate(wxCommandEvent& event);
    void OnWizPageChanging(wxWizardEvent& event);

    wxTextCtrl* formEntry = nullptr;
    wxButton* previewButton = nullptr;
    wxButton* browseButton = nullptr;
    wxCheckBox* accelerateCheck = nullptr;  // only with resource acceleration
    WizMsgTextBox* accelerateNote = nullptr;
    wxStaticText* formLabel = nullptr;

    // The folder and filter of the last choice, for every page of the run.
    static wxString& LastFolder();
    static int& LastFilterIndex();

private:
    void DropChoice();
    void ApplyFileSize(const wxString& path);
};

}  // namespace zorpwiz
