/*
 * Gives the data pages their common layout and the handling of typed entries. Controls are chained
 * by constraints, each placed below an anchor that was created before it. For typed text, a
 * verdict from the check functions either becomes the last good text or causes that text to be put
 * back. In a numeric row the entry and the spin button drive each other: typing moves the spin
 * button, and the spin button rewrites the entry.
 */
#include "WizDataLayout.h"

#include "IdeWizardPage.h"
#include "WizDBMDataFileType.h"
#include "WizGlobals.h"
#include "WizPageControls.h"
#include "WizWidgets.h"

#include <wx/intl.h>
#include <wx/layout.h>
#include <wx/spinbutt.h>
#include <wx/textctrl.h>

#include <algorithm>
#include <cstdint>

namespace zorpwiz {

WizSampleSourceButtons CreateSampleSourceButtons(wxWindow* page, wxWindow* anchor, int gap, int fileGap,
                                                 wxWindow* leftOf) {
    WizSampleSourceButtons buttons;
    // This button has to be created first: wxRB_GROUP opens the group, and the next radio button
    // without that style joins it.
    buttons.generate = new WizRadioButton(page, WizGenerateDataRadioId, _("Generate Sample Data File"),
                                          wxDefaultPosition, wxDefaultSize,
                                          _("Select this option to create a sample data file.\nThe sample data is "
                                            "used during the design phase only."),
                                          wxRB_GROUP);
    PlaceDataControl(buttons.generate, anchor, gap, leftOf);
    buttons.file = new WizRadioButton(page, WizFileDataRadioId, _("Acquire Sample Data From a File"),
                                      wxDefaultPosition, wxDefaultSize,
                                      _("Select this option to obtain an existing sample data file.\nThe sample "
                                        "data is used during the design phase only."));
    // The anchor is the first button's explanation text, its lowest part, so the second choice
    // does not cover it.
    PlaceDataControl(buttons.file, buttons.generate->GetExplanationText(), fileGap, buttons.generate);
    return buttons;
}

void PlaceDataControl(wxWindow* window, wxWindow* anchor, int gap, wxWindow* leftOf, int indent) {
    // The window owns its constraints once they are set and deletes them itself. AsIs keeps the
    // current width and height, so a control's size has to be set apart from this call.
    auto* c = new wxLayoutConstraints;
    c->left.SameAs(leftOf, wxLeft, indent);
    c->top.Below(anchor, gap);
    c->width.AsIs();
    c->height.AsIs();
    window->SetConstraints(c);
}

wxWindow* CreateDataPageHeader(IdeWizardPage* page, wxStaticText** title, const wxString& dbmSubtitle,
                               const wxString& lineModeSubtitle) {
    page->SetAutoLayout(true);
    *title = CreatePageTitle(page, page->GetTitleText());
    // A kind other than these two gives an empty text, which means no sub-heading; the title then
    // serves as the anchor.
    const wxString sub = page->GetKind() == WizKindDbm        ? dbmSubtitle
                         : page->GetKind() == WizKindLineMode ? lineModeSubtitle
                                                              : wxString();
    if (sub.empty()) return *title;
    return CreateBoldTextBelow(page, *title, sub);
}

void SizeDataEntry(wxTextCtrl* entry, double widthChars, bool capAtDefault) {
    const WizardGlobals& g = GetWizardGlobals();
    // Falls back to the entry's own character width while the global one is not set. With 8 pixels
    // a character, a width of 5.5 gives 44 pixels.
    const int charWidth = g.wizardCharWidth > 0 ? g.wizardCharWidth : entry->GetCharWidth();
    int width = int(widthChars * charWidth);
    const wxSize standard = entry->GetSize();
    if (capAtDefault) width = std::min(width, standard.x);
    // The larger of the two character heights decides: 16 gives 24 pixels, 17 gives 26. A control
    // that is taller by default keeps its height.
    const int tall = std::max(g.wizardCharHeight, g.systemCharHeight) >= 17 ? 26 : 24;
    entry->SetSize(width, std::max(standard.y, tall));
}

bool ApplyTypedVerdict(wxTextCtrl* entry, const WizTextVerdict& verdict, const wxString& caption,
                       wxString& lastGood) {
    if (verdict.accepted) {
        lastGood = entry->GetValue();
        return true;
    }
    ShowWizardError(verdict.message, caption);
    // ChangeValue: putting the text back must not run the check again.
    entry->ChangeValue(lastGood);
    // The restored text can be shorter than the refused one, so the position is limited to its
    // end. A refused value has position -1, which puts the caret at the start here, unlike in
    // CheckNumericEntryText.
    entry->SetInsertionPoint(std::min<long>(std::max(verdict.position, 0), entry->GetLastPosition()));
    return false;
}

void CheckNumericEntryText(WizNumericField field, wxTextCtrl* entry, wxSpinButton* spin) {
    if (!entry) return;
    const wxString text = entry->GetValue();
    const WizTextVerdict verdict = CheckNumericTyped(field, text);
    // A reference to the text remembered for this field, so the assignment below updates it for
    // the next refusal.
    wxString& last = LastAcceptedNumericText(field);
    if (verdict.accepted) {
        last = text;
    } else {
        ShowWizardError(verdict.message, NumericFieldCaption(field));
        // ChangeValue sends no text event, so restoring does not start the check again. If 30 was
        // accepted and 300 is over the maximum, the entry goes back to 30 and the spin button
        // stays with 30.
        entry->ChangeValue(last);
        // A refused value leaves the caret at the end of the restored text.
        if (verdict.position >= 0) entry->SetInsertionPoint(std::min<long>(verdict.position, entry->GetLastPosition()));
        else entry->SetInsertionPointEnd();
    }
    long value = 0;
    // An empty text is an accepted state with no number, so the spin button keeps its value.
    if (spin && !last.empty() && last.ToCLong(&value)) spin->SetValue(int(value));
}

// The spin button's value, minimum and maximum are unsigned 16-bit numbers.
void FollowSpinButton(wxTextCtrl* entry, wxSpinButton* spin) {
    if (!entry || !spin) return;
    // A negative value wraps to a large one, -1 to 65535, and normally falls outside the range, so
    // the entry stays unchanged. SetValue below does send a text event, so a handler bound to the
    // entry sees the new number as if it had been typed.
    const unsigned value = uint16_t(spin->GetValue());
    if (value >= uint16_t(spin->GetMin()) && value <= uint16_t(spin->GetMax()))
        entry->SetValue(wxString::Format("%u", value));
}


WizNumericRow CreateNumericRow(wxWindow* page, const wxString& label, const wxString& tip, int entryId, int spinId,
                               wxWindow* anchor, int gap, wxWindow* leftOf, int indent) {
    WizNumericRow row;
    row.label = CreateBoldLabel(page, label);
    row.label->SetToolTip(tip);
    PlaceDataControl(row.label, anchor, gap, leftOf, indent);
    row.entry = new wxTextCtrl(page, entryId);
    PlaceDataControl(row.entry, row.label, 0, row.label);
    row.spin = new wxSpinButton(page, spinId, wxDefaultPosition, wxDefaultSize, wxSP_VERTICAL | wxSP_WRAP);
    // The toolkit's spin button needs its own best size (a smaller one
    // squeezes its arrows); the field beside it is made as tall.
    row.spin->SetSize(row.spin->GetBestSize());
    // A width of -1 keeps the present width; the height grows to that of the spin button, which
    // was sized just before.
    row.entry->SetSize(-1, std::max(row.entry->GetSize().y, row.spin->GetSize().y));
    auto* c = new wxLayoutConstraints;
    c->left.RightOf(row.entry, 2);
    c->top.SameAs(row.entry, wxTop);
    c->width.AsIs();
    c->height.AsIs();
    row.spin->SetConstraints(c);
    return row;
}

void InitNumericRow(const WizNumericRow& row, int value, int max, bool checked) {
    // The range comes before the value, so that a value such as 132 is measured against 1..max and
    // not against the control's initial range.
    row.spin->SetRange(1, max);
    row.spin->SetValue(value);
    const wxString text = wxString::Format("%d", value);
    // SetValue sends a text event and ChangeValue does not. The spin button is set by now, so a
    // handler that runs here finds it in its new state.
    if (checked) row.entry->SetValue(text);
    else row.entry->ChangeValue(text);
    SizeDataEntry(row.entry, 5.5, false);
}

}  // namespace zorpwiz
