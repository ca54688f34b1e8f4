// The small job setting pages: the project box of the form chain, the form
// library destination, the graphical units, the orientation and the
// orientation with the duplex mode. Their controls sit in the page base's
// slots with its fixed ids, so the base's handlers store every choice.
#pragma once

#include "stepwise/IdeWizardPage.h"

#include <wx/arrstr.h>

namespace zorpwiz {

class WizMsgTextBox;

// The common layout: title, an optional sub-heading, a bold label 32 pixels
// below, its control directly below the label, the description 25 pixels
// below the last control.
class WizJobSettingPage : public IdeWizardPage {
public:
    WizJobSettingPage(IdeWizard* wizard, int kind);

protected:
    // The label and its control below the anchor; returns the control.
    template <class Control>
    Control* AddLabelled(wxWindow* anchor, int gap, const wxString& label, Control* control);
    void AddDescription(wxWindow* above, const wxString& text);
    // The sub-heading of the database-mode and line-mode master files, or the title.
    wxWindow* SubHeading();

    WizMsgTextBox* m_description = nullptr;
};

class WizFoldrProjtChkBx : public IdeWizardPage {
public:
    WizFoldrProjtChkBx(IdeWizard* wizard, int kind);
};

class WizDestination : public WizJobSettingPage {
public:
    WizDestination(IdeWizard* wizard, int kind);
    void FillDestinationChoice();
    // The library chosen now ("" when there is none to choose).
    wxString SelectedFolder() const;

private:
    // A missing folder, or one with a blank, keeps the page.
    void OnDestinationChanging(wxWizardEvent& event);
};

// What is wrong with a form library folder as a destination: "" when it
// exists and holds no blank, else the message that refuses it.
wxString FormFolderProblem(const wxString& folder);

class WizGraphUnits : public WizJobSettingPage {
public:
    WizGraphUnits(IdeWizard* wizard, int kind);
};

class WizOrientation : public WizJobSettingPage {
public:
    WizOrientation(IdeWizard* wizard, int kind);
};

class WizOrientDuplex : public WizJobSettingPage {
public:
    WizOrientDuplex(IdeWizard* wizard, int kind);
};

// The form-resource folders of the start-up file below the qmf folder, in
// the order found, without the interpreter's own libraries.
wxArrayString FormLibraryFolders(const wxString& qmfFolder);
// The entry preselected among them: the last holding "formlib", else the first.
int PreferredFormLibrary(const wxArrayString& folders);

}  // namespace zorpwiz
