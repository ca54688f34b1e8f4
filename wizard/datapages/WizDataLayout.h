// What the data pages share: constraint placement below an anchor, the
// title with its sub-heading, entry sizes, and the refusal of a typed text
// (message, text restored, caret on the refused character).
#pragma once

#include "WizDataChecks.h"

#include <wx/string.h>

class wxStaticText;
class wxTextCtrl;
class wxWindow;

namespace zorpwiz {

class IdeWizardPage;

// window's left edge is leftOf's (plus indent), its top gap pixels below anchor.
void PlaceDataControl(wxWindow* window, wxWindow* anchor, int gap, wxWindow* leftOf, int indent = 0);
// The page title and, for database and line mode, its sub-heading; returns
// the lower of the two (the anchor of what follows).
wxWindow* CreateDataPageHeader(IdeWizardPage* page, wxStaticText** title, const wxString& dbmSubtitle,
                               const wxString& lineModeSubtitle);
// An entry widthChars wizard characters wide (at most its default width when
// capped) and at least 24 pixels high (26 with tall characters).
void SizeDataEntry(wxTextCtrl* entry, double widthChars, bool capAtDefault);
// A typed text's verdict applied: accepted sets lastGood; refused shows the
// message, puts lastGood back and the caret on the refused character.
bool ApplyTypedVerdict(wxTextCtrl* entry, const WizTextVerdict& verdict, const wxString& caption,
                       wxString& lastGood);

}  // namespace zorpwiz
