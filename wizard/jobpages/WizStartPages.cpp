/*
 * Builds the welcome page and the job selection page that open a wizard run. The welcome page
 * saves its check box to the configuration as soon as it is clicked, without waiting for the run
 * to end. On the job page the radio buttons set a number, and GetNext uses it to find the first
 * page of the chosen chain. SetChainStarts must therefore run before the user leaves the job page,
 * because until then there is no page to follow. The create functions also record both pages in
 * the wizard.
 */
#include "WizStartPages.h"

#include "trace/TraceLog.h"
#include "WizGlobals.h"
#include "WizPageControls.h"
#include "WizWidgets.h"

#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/confbase.h>
#include <wx/intl.h>
#include <wx/layout.h>
#include <wx/msgdlg.h>
#include <wx/settings.h>

#include <algorithm>

namespace zorpwiz {

namespace {

// Label width plus 4.5 character widths, at least 62 pixels (72 with large characters).
int StartButtonWidth(wxWindow* button) {
    const WizardGlobals& g = GetWizardGlobals();
    int width = 0, height = 0;
    button->GetTextExtent(button->GetLabel(), &width, &height);
    // A label 40 pixels wide with characters of 6 gives 40 + 27 = 67, which is kept; a label of 30
    // gives 57 and is raised to the floor of 62.
    const int wide = int(width + 4.5 * g.wizardCharWidth);
    return std::max(wide, std::max(g.wizardCharWidth, g.systemCharWidth) > 7 ? 72 : 62);
}

// Gives a fixed size only; the caller still has to set one horizontal and one vertical edge, and
// may replace the width. The window it is passed to takes ownership.
wxLayoutConstraints* Constraints() {
    auto* c = new wxLayoutConstraints;
    c->width.AsIs();
    c->height.AsIs();
    return c;
}

}  // namespace

// The two lower corners are laid out from the bottom up: the check box is tied to the page's edge
// and the classic button to the check box, so the check box has to be created first.
WizInitPage::WizInitPage(IdeWizard* wizard, bool classicAlways_)
    : wxWizardPageSimple(wizard), classicAlways(classicAlways_), m_wizard(wizard) {
    MethodTrace trace(wizard->trace, 512, "WizInitPage::WizInitPage()");
    SetAutoLayout(true);
    const WizardGlobals& g = GetWizardGlobals();
    title = CreatePageTitle(this, wxString::Format(_("Welcome to the %s Wizard"), g.productName));
    const wxFont normal = wxSystemSettings::GetFont(wxSYS_DEFAULT_GUI_FONT);
    // The rule is the reverse of a minimum size: characters up to 7 pixels wide get 10 points,
    // wider ones 9, so the message takes a similar space on both.
    wxFont font(std::max(g.wizardCharWidth, g.systemCharWidth) <= 7 ? 10 : 9, wxFONTFAMILY_DEFAULT,
                wxFONTSTYLE_NORMAL, wxFONTWEIGHT_NORMAL, false, normal.GetFaceName(), normal.GetEncoding());
    message = new WizMsgTextBox(this, NextWizardControlId(),
                                _("Use this wizard to create a ZORP form resource or job,\nand to store the results "
                                  "in a Moro Project.") + "\n",
                                font, 85, 40);
    wxLayoutConstraints* c = Constraints();
    c->left.SameAs(title, wxLeft);
    c->top.Below(title, 64);
    message->SetConstraints(c);

    classicCheck = new wxCheckBox(this, WizClassicCheckId, _("Always Use Wizard Classic"));
    classicCheck->SetValue(classicAlways);
    int labelWidth = 0, labelHeight = 0;
    classicCheck->GetTextExtent(classicCheck->GetLabel(), &labelWidth, &labelHeight);
    c = Constraints();
    c->left.SameAs(this, wxLeft);
    c->bottom.SameAs(this, wxBottom);
    // The measured text does not include the box itself, so four character widths are added;
    // otherwise the end of the label could be cut off.
    c->width.Absolute(labelWidth + 4 * classicCheck->GetCharWidth());
    classicCheck->SetConstraints(c);

    classicButton = new wxButton(this, WizClassicButtonId, _("Wizard Classic"));
    c = Constraints();
    c->left.SameAs(this, wxLeft);
    c->bottom.Above(classicCheck, -15);
    c->width.Absolute(StartButtonWidth(classicButton));
    classicButton->SetConstraints(c);
    aboutButton = new wxButton(this, WizAboutButtonId, _("About"));
    c = Constraints();
    c->right.SameAs(this, wxRight);
    c->bottom.SameAs(this, wxBottom);
    c->width.Absolute(StartButtonWidth(aboutButton));
    aboutButton->SetConstraints(c);

    // Both handlers are bound by id on the page. A click on the classic button is not handled here
    // and, being a command event, travels on to the parent window.
    Bind(wxEVT_BUTTON, &WizInitPage::OnWizAboutButton, this, WizAboutButtonId);
    Bind(wxEVT_CHECKBOX, &WizInitPage::OnWizClassicCheck, this, WizClassicCheckId);
}

// Nothing is freed by hand: the controls are child windows, and wxWidgets destroys them with the
// page.
WizInitPage::~WizInitPage() = default;

wxString WizInitPage::AboutCaption() {
    return wxString::Format(_("About %s Wizard"), GetWizardGlobals().productName);
}

wxString WizInitPage::AboutText() {
    // The component's version text is empty: the title is followed by a blank.
    return wxString::Format("%s %s\n%s", wxString::Format(_("%s Wizard"), GetWizardGlobals().productName), wxString(),
                            _("Copyright (C) the ZORP developers.\nAll rights reserved."));
}

void WizInitPage::OnWizAboutButton(wxCommandEvent&) {
    MethodTrace trace(m_wizard->trace, 512, "WizInitPage::OnWizAboutButton()");
    // ShowModal returns only after the box is closed, so the dialog can live on the stack.
    wxMessageDialog box(this, AboutText(), AboutCaption(), wxOK | wxICON_INFORMATION | wxCENTRE);
    box.ShowModal();
}

void WizInitPage::OnWizClassicCheck(wxCommandEvent&) {
    MethodTrace trace(m_wizard->trace, 512, "WizInitPage::OnWizClassicCheck()");
    // The member is updated before the save, so it matches the box even when there is no
    // configuration to write to.
    classicAlways = classicCheck->GetValue();
    // The shared configuration re-reads the file before it writes one key.
    if (m_wizard->config) {
        // The value is stored as the words "True" and "False", so a reader of this key has to
        // expect text and not a number.
        m_wizard->config->Write("Wizard.Classic.UseAlways", classicAlways ? "True" : "False");
        // Written out at once, so the choice survives when the user cancels the wizard afterwards.
        m_wizard->config->Flush();
    }
}

// The order is a contract: the position of a label is also the value of the selection and the
// index of the chain start. A label moved here would lead to the wrong chain.
wxArrayString JobOptionLabels() {
    wxArrayString labels;
    labels.Add(_("Create a Form Resource"));
    labels.Add(_("Create a DataBase Mode Project"));
    labels.Add(_("Create a Line Mode Project"));
    return labels;
}

// The labels are taken by value because the list is padded with empty texts up to three, which
// keeps the index in the loop below valid. Labels beyond the third are ignored.
WizJobOptPage::WizJobOptPage(IdeWizard* wizard, wxArrayString labels) : wxWizardPageSimple(wizard), m_wizard(wizard) {
    MethodTrace trace(wizard->trace, 512, "WizJobOptPage::WizJobOptPage()");
    SetAutoLayout(true);
    const WizardGlobals& g = GetWizardGlobals();
    title = CreatePageTitle(this, wxString::Format(_("%s Wizard Job Selection"), g.productName));
    while (labels.size() < 3) labels.Add(wxString());
    const wxString explanations[] = {
        _("This option creates a ZORP form resource and stores it\nin a Moro Project or in a standard ZORP form "
          "library."),
        _("This option creates a DataBase Mode job and stores it\nin a Moro Project. DataBase Mode is used to "
          "process\ndelimited data fields."),
        _("This option creates a Line Mode job and stores it in a\nMoro Project. Line Mode is used to process data "
          "files\norganized in lines or records."),
    };
    // Addresses of the member slots, so that one loop can create the buttons and store them. The
    // ids are counted up from the first, 1052 to 1054, so the enum values must stay consecutive.
    // Only the first button starts a group, which makes the three exclude one another.
    WizRadioButton** options[] = {&formOption, &dbmOption, &lnmOption};
    wxWindow* above = title;
    for (int i = 0; i < 3; ++i) {
        *options[i] = new WizRadioButton(this, WizFormOptionId + i, labels[i], wxDefaultPosition, wxDefaultSize,
                                         explanations[i], i == 0 ? wxRB_GROUP : 0);
        wxLayoutConstraints* c = Constraints();
        c->left.SameAs(title, wxLeft);
        c->top.Below(above, i == 0 ? 20 : (i == 1 ? 5 : 10));
        (*options[i])->SetConstraints(c);
        // The next option hangs below the explanation when there is one, else below the button, so
        // that the texts do not overlap.
        above = (*options[i])->GetExplanationText() ? static_cast<wxWindow*>((*options[i])->GetExplanationText())
                                                     : static_cast<wxWindow*>(*options[i]);
    }
    // Setting a radio button from code sends no event, so the selection is set by hand to the same
    // option.
    formOption->SetValue(true);
    selection = 0;
    // Bound without an id, so one handler serves all three buttons.
    Bind(wxEVT_RADIOBUTTON, &WizJobOptPage::OnJobOptionRadio, this);
}

WizJobOptPage::~WizJobOptPage() = default;

// Asks the buttons for their state instead of looking at the event, so the result does not depend
// on which button sent it. With none set the selection becomes -1, for which GetNext has no page.
void WizJobOptPage::OnJobOptionRadio(wxCommandEvent&) {
    if (formOption->GetValue()) selection = 0;
    else if (dbmOption->GetValue()) selection = 1;
    else if (lnmOption->GetValue()) selection = 2;
    else selection = -1;
}

// Replaces the fixed link of the simple page, so the following page changes with the radio
// buttons. The range test protects the array from -1. A null result tells wxWizard that this is
// the last page, and it then offers "Finish" instead of "Next".
wxWizardPage* WizJobOptPage::GetNext() const {
    return selection >= 0 && selection < 3 ? m_chainStarts[selection] : nullptr;
}

// The order matches the selection values 0, 1 and 2. Only the pointers are kept, so the pages must
// live as long as this one can be asked for its next page.
void WizJobOptPage::SetChainStarts(wxWizardPage* form, wxWizardPage* dbm, wxWizardPage* lnm) {
    m_chainStarts[0] = form;
    m_chainStarts[1] = dbm;
    m_chainStarts[2] = lnm;
}

// The new page is a child window of the wizard, which destroys it; startPage is just a way to
// reach it and must not be deleted through.
WizInitPage* CreateWizInitPage(IdeWizard* wizard, bool classicAlways) {
    MethodTrace trace(wizard->trace, 512, "WizardImpl::CreateWizInitPage()");
    auto* page = new WizInitPage(wizard, classicAlways);
    wizard->startPage = page;
    return page;
}

WizJobOptPage* CreateWizJobOptPage(IdeWizard* wizard, const wxArrayString& labels) {
    MethodTrace trace(wizard->trace, 512, "WizardImpl::CreateWizJobOptPage()");
    auto* page = new WizJobOptPage(wizard, labels);
    wizard->jobOptionPage = page;
    return page;
}

}  // namespace zorpwiz
