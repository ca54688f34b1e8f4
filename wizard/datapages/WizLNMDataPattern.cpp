/*
 * Collects what goes into each generated sample line. Three boxes and a text field write straight
 * through to the shared data settings, the boxes also to the page's own flags, and InitPattern
 * brings all of them to one starting state. On Next the flags decide whether the pattern is
 * complete enough to continue.
 */
#include "WizLNMDataPattern.h"

#include "WizDataLayout.h"
#include "WizPageControls.h"
#include "WizWidgets.h"

#include <wx/intl.h>
#include <wx/textctrl.h>

namespace zorpwiz {

WizLNMDataPattern::WizLNMDataPattern(IdeWizard* wizard, int kind) : IdeWizardPage(wizard, kind) {
    SetAutoLayout(true);
    titleText = CreatePageTitle(this, m_title);
    subtitleText = CreateBoldTextBelow(this, titleText, _("Sample Data File Parameters"));
    wxStaticText* label = CreateBoldTextBelowLeft(this, subtitleText, _("Sample Data Pattern:"));
    lineCheck = new WizCheckBox(this, WizUseLineNumberId, _("Use Line Number"), wxDefaultPosition, wxDefaultSize,
                                wxString());
    lineCheck->SetValue(true);
    PlaceDataControl(lineCheck, label, 10, titleText);
    pageCheck = new WizCheckBox(this, WizUsePageNumberId, _("Use Page Number"), wxDefaultPosition, wxDefaultSize,
                                wxString());
    pageCheck->SetValue(true);
    PlaceDataControl(pageCheck, lineCheck, 25, titleText);
    customCheck = new WizCheckBox(this, WizUseCustomPatternId, _("Use Custom Data Pattern"), wxDefaultPosition,
                                  wxDefaultSize, wxString());
    PlaceDataControl(customCheck, pageCheck, 25, titleText);
    patternEntry = new wxTextCtrl(this, WizLnmPatternEntryId);
    PlaceDataControl(patternEntry, customCheck, 0, titleText);
    // Has to follow the creation of all three boxes and the entry, because it reads or sets each
    // of them.
    InitPattern();
    Bind(wxEVT_CHECKBOX, &WizLNMDataPattern::OnLineNumberCheck, this, WizUseLineNumberId);
    Bind(wxEVT_CHECKBOX, &WizLNMDataPattern::OnPageNumberCheck, this, WizUsePageNumberId);
    Bind(wxEVT_CHECKBOX, &WizLNMDataPattern::OnCustomPatternCheck, this, WizUseCustomPatternId);
    Bind(wxEVT_TEXT, &WizLNMDataPattern::OnCustomPatternText, this, WizLnmPatternEntryId);
    Bind(wxEVT_WIZARD_PAGE_CHANGING, &WizLNMDataPattern::OnWizPageChanging, this);
}

WizLNMDataPattern::~WizLNMDataPattern() {
    // Deleted here, while the page the boxes were created on still exists.
    delete lineCheck;
    delete pageCheck;
    delete customCheck;
}

void WizLNMDataPattern::InitPattern() {
    DataFileSettings& d = *m_dataSettings;
    // The boxes are the source for both copies, so changing a start value in the constructor is
    // enough to change the flag and the setting too.
    d.patternLineNumber = useLineNumber = lineCheck->GetValue();
    d.patternPageNumber = usePageNumber = pageCheck->GetValue();
    d.patternCustomText = useCustomPattern = customCheck->GetValue();
    patternEntry->Enable(useCustomPattern);
    patternEntry->ChangeValue(WizDefaultDataPattern);
    // ChangeValue sends no text event, so the default has to be put into the settings separately.
    d.patternText = WizDefaultDataPattern;
    SizeDataEntry(patternEntry, 46.5, false);
}

void WizLNMDataPattern::OnLineNumberCheck(wxCommandEvent& event) {
    m_dataSettings->patternLineNumber = useLineNumber = event.IsChecked();
}

void WizLNMDataPattern::OnPageNumberCheck(wxCommandEvent& event) {
    m_dataSettings->patternPageNumber = usePageNumber = event.IsChecked();
}

void WizLNMDataPattern::OnCustomPatternCheck(wxCommandEvent& event) {
    m_dataSettings->patternCustomText = useCustomPattern = event.IsChecked();
    // Disabling the entry keeps its text, so ticking the box again brings back what was typed.
    patternEntry->Enable(useCustomPattern);
}

void WizLNMDataPattern::OnCustomPatternText(wxCommandEvent&) { m_dataSettings->patternText = patternEntry->GetValue(); }

void WizLNMDataPattern::OnWizPageChanging(wxWizardEvent& event) {
    event.Skip();
    // An incomplete pattern does not hold the user back from going to an earlier page.
    if (!event.GetDirection()) return;
    const wxString caption = _("Invalid Sample Data Pattern");
    if (!useLineNumber && !usePageNumber && !useCustomPattern) {
        ShowWizardError(_("Data Pattern MUST be defined"), caption);
        event.Veto();
        return;
    }
    if (!useCustomPattern) {
        // Only the stored text is dropped; the entry on the page keeps its own.
        m_dataSettings->patternText.clear();
        return;
    }
    const wxString text = patternEntry->GetValue();
    // Only a text of length zero is refused; a single blank passes.
    if (text.empty()) {
        ShowWizardError(_("Data Pattern value CANNOT be empty"), caption);
        patternEntry->SetFocus();
        event.Veto();
        return;
    }
    // Needed when an earlier Next cleared the stored text: ticking the custom box again sends no
    // text event, so the entry is copied here.
    m_dataSettings->patternText = text;
}

}  // namespace zorpwiz
