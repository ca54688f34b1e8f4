// The two pages every step-by-step run opens with: the start page (welcome,
// "Wizard Classic", "Always Use Wizard Classic", About) and the job option
// page whose choice picks the chain that follows.
#pragma once

#include "stepwise/IdeWizard.h"

#include <wx/arrstr.h>
#include <wx/wizard.h>

class wxButton;
class wxCheckBox;
class wxStaticText;

namespace zorpwiz {

class WizMsgTextBox;
class WizRadioButton;

enum WizStartPageIds {
    WizClassicCheckId = 1051,
    WizFormOptionId = 1052,
    WizDbmOptionId = 1053,
    WizLnmOptionId = 1054,
    WizAboutButtonId = 5013,
};

class WizInitPage : public wxWizardPageSimple {
public:
    WizInitPage(IdeWizard* wizard, bool classicAlways);
    ~WizInitPage() override;

    void OnWizAboutButton(wxCommandEvent& event);
    void OnWizClassicCheck(wxCommandEvent& event);
    // The About box's caption and text.
    static wxString AboutCaption();
    static wxString AboutText();

    wxStaticText* title = nullptr;
    WizMsgTextBox* message = nullptr;
    wxButton* classicButton = nullptr;
    wxButton* aboutButton = nullptr;
    wxCheckBox* classicCheck = nullptr;
    bool classicAlways = false;

private:
    IdeWizard* m_wizard;
};

class WizJobOptPage : public wxWizardPageSimple {
public:
    WizJobOptPage(IdeWizard* wizard, wxArrayString labels);
    ~WizJobOptPage() override;

    void OnJobOptionRadio(wxCommandEvent& event);
    wxWizardPage* GetNext() const override;
    // The first pages of the three chains (form, database mode, line mode).
    void SetChainStarts(wxWizardPage* form, wxWizardPage* dbm, wxWizardPage* lnm);

    wxStaticText* title = nullptr;
    WizRadioButton* formOption = nullptr;
    WizRadioButton* dbmOption = nullptr;
    WizRadioButton* lnmOption = nullptr;
    int selection = 0;  // 0 form, 1 database mode, 2 line mode, -1 none

private:
    IdeWizard* m_wizard;
    wxWizardPage* m_chainStarts[3] = {nullptr, nullptr, nullptr};
};

// The three translated labels of the job option page.
wxArrayString JobOptionLabels();
WizInitPage* CreateWizInitPage(IdeWizard* wizard, bool classicAlways);
WizJobOptPage* CreateWizJobOptPage(IdeWizard* wizard, const wxArrayString& labels);

}  // namespace zorpwiz
