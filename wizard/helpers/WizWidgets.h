// Page titles and bold labels of the wizard pages, sized from their own
// character measures and placed with layout constraints; and the Latin-1
// upper-casing of summary labels.
#pragma once

#include <wx/stattext.h>
#include <wx/string.h>

namespace zorpwiz {

wxStaticText* CreatePageTitle(wxWindow* parent, const wxString& title);
// Centred, 10 pixels below the anchor.
wxStaticText* CreateBoldTextBelow(wxWindow* parent, wxWindow* anchor, const wxString& text);
// On the parent's left edge, 15 pixels below the anchor.
wxStaticText* CreateBoldTextBelowLeft(wxWindow* parent, wxWindow* anchor, const wxString& text);
// Sized only: at least 225 pixels wide (230 with large characters).
wxStaticText* CreateBoldLabel(wxWindow* parent, const wxString& text);
void SetLabelAndFit(wxWindow* window, const wxString& text);
// Upper-cases a-z and the Latin-1 letters 224-254 (not 247) of a byte string
// in place, unless the code page is a multi-byte one; returns the text.
wxString UpperCaseLatin1(wxString& text);

// A modal error box (through ShowModal, so tests can answer it).
void ShowWizardError(const wxString& message, const wxString& caption);

}  // namespace zorpwiz
