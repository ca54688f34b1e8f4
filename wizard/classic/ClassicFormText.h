// The texts the classic form resource wizard writes and patches, as functions
// of a text and settings, so they can be checked byte for byte without a
// window. Texts are byte strings in the system code page; lines end CR LF.
#pragma once

#include <wx/string.h>

namespace zorpwiz {

// The title a blank form carries until it is given its file name.
extern const char* const FormTemplatePlaceholder;  // "frm-template"

struct FormHeaderParts {
    wxString creatorTitle;  // "<product> Form Resource"
    wxString creationDate;
};
// A blank form in the unit (its keyword; no unit gives 0 lengths) and orientation.
wxString MakeBlankFormText(const wxString& unit, const wxString& orientation, const FormHeaderParts& parts);
// The five header lines of a companion (".edt") stub.
wxString MakeCompanionStubText(const wxString& title, const FormHeaderParts& parts);
// "%!" first, "QMF" starting the first line not beginning with "%", "%%EOF" somewhere.
bool IsValidCompanionText(const wxString& text);
// Adds what IsValidCompanionText misses.
void RepairCompanionText(wxString& text);
// From "%%Title:" on (nothing without it, or with it first in the text), the
// first oldName and then the first "frm-template" become newName.
void ReplaceFormTitleName(wxString& text, const wxString& oldName, const wxString& newName);
// A created form patched to the chosen unit and orientation: a scanned keyword
// that differs is replaced everywhere; a missing one goes after "%%EndComments".
void ApplyFormUnitAndOrientation(wxString& text, const wxString& scannedUnit, const wxString& scannedOrientation,
                                 const wxString& unit, const wxString& orientation);

}  // namespace zorpwiz
