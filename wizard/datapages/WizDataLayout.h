// What the data pages share: constraint placement below an anchor, the
// title with its sub-heading, entry sizes, and the refusal of a typed text
// (message, text restored, caret on the refused character).
#pragma once

#include "WizDataChecks.h"

#include <wx/string.h>

class wxSpinButton;
class wxStaticText;
class wxTextCtrl;
class wxWindow;

namespace zorpwiz {

class IdeWizardPage;
class WizRadioButton;

// window's left edge is leftOf's (plus indent), its top gap pixels below anchor.
void PlaceDataControl(wxWindow* window, wxWindow* anchor, int gap, wxWindow* leftOf, int indent = 0);
// The page title and, for database and line mode, its sub-heading; returns
// the lower of the two (the anchor of what follows).
wxWindow* CreateDataPageHeader(IdeWizardPage* page, wxStaticText** title, const wxString& dbmSubtitle,
                               const wxString& lineModeSubtitle);
// The sample-source choices both modes offer, "generate" (first of its group)
// gap pixels below anchor and "from a file" fileGap pixels below it.
struct WizSampleSourceButtons {
    WizRadioButton* generate = nullptr;
    WizRadioButton* file = nullptr;
};
WizSampleSourceButtons CreateSampleSourceButtons(wxWindow* page, wxWindow* anchor, int gap, int fileGap,
                                                 wxWindow* leftOf);
// An entry widthChars wizard characters wide (at most its default width when
// capped) and at least 24 pixels high (26 with tall characters).
void SizeDataEntry(wxTextCtrl* entry, double widthChars, bool capAtDefault);
// A typed text's verdict applied: accepted sets lastGood; refused shows the
// message, puts lastGood back and the caret on the refused character.
// A label, an entry below it and a wrapping spin button at its right,
// overlapping it by one pixel; the entry shows "1"..max through value.
struct WizNumericRow {
    wxStaticText* label = nullptr;
    wxTextCtrl* entry = nullptr;
    wxSpinButton* spin = nullptr;
};
WizNumericRow CreateNumericRow(wxWindow* page, const wxString& label, const wxString& tip, int entryId, int spinId,
                               wxWindow* anchor, int gap, wxWindow* leftOf, int indent = 0);
// The entry and spin take value (the entry through its text handler when
// checked is true) and the spin the range 1..max; the entry 5.5 characters wide.
void InitNumericRow(const WizNumericRow& row, int value, int max, bool checked);
// A numeric entry's typed text checked against its field; the spin button
// follows the last accepted value.
void CheckNumericEntryText(WizNumericField field, wxTextCtrl* entry, wxSpinButton* spin);
// The entry shows the spin button's value when it lies within its range.
void FollowSpinButton(wxTextCtrl* entry, wxSpinButton* spin);
bool ApplyTypedVerdict(wxTextCtrl* entry, const WizTextVerdict& verdict, const wxString& caption,
                       wxString& lastGood);

}  // namespace zorpwiz
