/*
 * Collects what generated sample values are made of: record number, field number and a custom text
 * that must not hold the field delimiter. The check boxes write straight to the data settings,
 * while the text is checked on every change and put back to the last accepted one when it holds
 * the delimiter. Leaving forward checks the whole answer again, because the delimiter can change
 * without a text event here. The last accepted text is shared by all pages of the class.
 */
#include "WizDBMDataPattern.h"

#include "WizDataLayout.h"
#include "WizPageControls.h"
#include "WizWidgets.h"

#include <wx/intl.h>
#include <wx/textctrl.h>

namespace zorpwiz {

const char* const WizDefaultDataPattern = "ABC_123_XYZ";

namespace {

// The last pattern accepted, for the process.
wxString& LastGoodDbmPattern() {
    static wxString text;
    return text;
}

}  // namespace

WizDBMDataPattern::WizDBMDataPattern(IdeWizard* wizard, int kind) : IdeWizardPage(wizard, kind) {
    SetAutoLayout(true);
    titleText = CreatePageTitle(this, m_title);
    subtitleText = CreateBoldTextBelow(this, titleText, _("Sample Data File Parameters"));
    wxStaticText* label = CreateBoldTextBelowLeft(this, subtitleText, _("Sample Data Pattern:"));
    recordCheck = new WizCheckBox(this, WizUseRecordNumberId, _("Use Record Number"), wxDefaultPosition,
                                  wxDefaultSize, wxString());
    recordCheck->SetValue(true);
    PlaceDataControl(recordCheck, label, 10, titleText);
    fieldCheck = new WizCheckBox(this, WizUseFieldNumberId, _("Use Field Number"), wxDefaultPosition, wxDefaultSize,
                                 wxString());
    fieldCheck->SetValue(true);
    PlaceDataControl(fieldCheck, recordCheck, 25, titleText);
    customCheck = new WizCheckBox(this, WizUseCustomPatternId, _("Use Custom Data Pattern"), wxDefaultPosition,
                                  wxDefaultSize, wxString());
    PlaceDataControl(customCheck, fieldCheck, 25, titleText);
    patternEntry = new wxTextCtrl(this, WizDbmPatternEntryId);
    PlaceDataControl(patternEntry, customCheck, 0, titleText);
    Bind(wxEVT_CHECKBOX, &WizDBMDataPattern::OnUseRecordNumber, this, WizUseRecordNumberId);
    Bind(wxEVT_CHECKBOX, &WizDBMDataPattern::OnUseFieldNumber, this, WizUseFieldNumberId);
    Bind(wxEVT_CHECKBOX, &WizDBMDataPattern::OnUseCustomPattern, this, WizUseCustomPatternId);
    Bind(wxEVT_TEXT, &WizDBMDataPattern::OnPatternText, this, WizDbmPatternEntryId);
    Bind(wxEVT_WIZARD_PAGE_CHANGING, &WizDBMDataPattern::OnWizPageChanging, this);
    // Comes after the Bind calls, since it relies on its SetValue reaching OnPatternText.
    ResetPattern();
}

WizDBMDataPattern::~WizDBMDataPattern() {
    // Deleting a child window also takes it off its parent's list, so the base destructor does not
    // delete it a second time.
    delete recordCheck;
    delete fieldCheck;
    delete customCheck;
}

void WizDBMDataPattern::ResetPattern() {
    DataFileSettings& d = *m_dataSettings;
    // The flags and the settings are both read from the boxes, so the three agree whatever state
    // the boxes are in.
    d.patternRecNumber = useRecordNumber = recordCheck->GetValue();
    d.patternFieldNumber = useFieldNumber = fieldCheck->GetValue();
    d.patternCustomText = useCustomText = customCheck->GetValue();
    patternEntry->SetValue(WizDefaultDataPattern);  // through the handler: the last good pattern too
    d.patternText = WizDefaultDataPattern;
    patternEntry->Enable(useCustomText);
    SizeDataEntry(patternEntry, 46.5, false);
}

void WizDBMDataPattern::OnUseRecordNumber(wxCommandEvent& event) {
    m_dataSettings->patternRecNumber = useRecordNumber = event.IsChecked();
}

void WizDBMDataPattern::OnUseFieldNumber(wxCommandEvent& event) {
    m_dataSettings->patternFieldNumber = useFieldNumber = event.IsChecked();
}

void WizDBMDataPattern::OnUseCustomPattern(wxCommandEvent& event) {
    m_dataSettings->patternCustomText = useCustomText = event.IsChecked();
    patternEntry->Enable(useCustomText);
}

void WizDBMDataPattern::OnPatternText(wxCommandEvent&) {
    const wxString text = patternEntry->GetValue();
    wxString& lastGood = LastGoodDbmPattern();
    // A negative result means no delimiter. With a comma as delimiter and ABC as the last good
    // text, typing AB,C gives 2: the message appears, ABC returns and the caret goes back to 2,
    // where the comma was typed.
    const int at = FindDelimiterInPattern(text, m_dataSettings->delimiterChar);
    if (at < 0) {
        lastGood = text;
        m_dataSettings->patternText = text;
        return;
    }
    ShowWizardError(PatternDelimiterMessage(text, at, true), _("Invalid Sample Data Pattern"));
    // An accepted pattern that holds a newly chosen delimiter loses it here.
    if (text == lastGood) lastGood.erase(size_t(at), 1);
    // Restored without re-entering this handler: one message per refusal.
    patternEntry->ChangeValue(lastGood);
    // Just one character was erased above, so A;;B with a semicolon as delimiter becomes A;B and
    // still holds one. Such a text is shown but does not reach the settings.
    if (FindDelimiterInPattern(lastGood, m_dataSettings->delimiterChar) < 0) m_dataSettings->patternText = lastGood;
    patternEntry->SetInsertionPoint(std::min<long>(at, patternEntry->GetLastPosition()));
}

void WizDBMDataPattern::OnWizPageChanging(wxWizardEvent& event) {
    event.Skip();
    if (!event.GetDirection()) return;
    const wxString caption = _("Invalid Sample Data Pattern");
    if (!useRecordNumber && !useFieldNumber && !useCustomText) {
        ShowWizardError(_("Data Pattern MUST be defined"), caption);
        event.Veto();
        return;
    }
    // Only the stored text is cleared. The entry keeps its own, so ticking the box on a later
    // visit takes it up again when the page is left.
    if (!useCustomText) {
        m_dataSettings->patternText.clear();
        return;
    }
    const wxString text = patternEntry->GetValue();
    const int at = FindDelimiterInPattern(text, m_dataSettings->delimiterChar);
    // An empty text passes OnPatternText, as it holds no delimiter, so it is refused here, and
    // only when the custom text is in use.
    if (text.empty() || at >= 0) {
        ShowWizardError(text.empty() ? _("Data Pattern value CANNOT be empty") : PatternDelimiterMessage(text, at, false),
                        caption);
        patternEntry->SetFocus();
        event.Veto();
        return;
    }
    m_dataSettings->patternText = text;
}

}  // namespace zorpwiz
