/*
 * Writes blank forms and companion stubs, and adapts existing form texts to a new name, unit or
 * orientation. Both new texts share one header, whose "%%EndComments" line is also the place where
 * missing keywords are inserted later. Companion files follow the data-file layout, so their
 * repair is left to the database-mode code.
 */
#include "ClassicFormText.h"

#include "ClassicDbmText.h"
#include "WizSampleText.h"
#include "WizUnits.h"

#include <wx/intl.h>

namespace zorpwiz {

// MakeBlankFormText writes this as the title, and ReplaceFormTitleName later swaps it for the real
// name.
const char* const FormTemplatePlaceholder = "frm-template";

namespace {

const char* const kFormCrLf = "\r\n";

void AddFormLine(wxString& text, const wxString& line) {
    text += line;
    text += kFormCrLf;
}

// Lengths of 1/300 inch in the unit; 0 for no unit.
wxString FormLength(int dots, const wxString& unit) {
    wxString text;
    ConvertGraphicUnits(dots, unit, text, false);
    return text.empty() ? wxString("0") : text;
}

void AddFormHeader(wxString& text, const wxString& title, const FormHeaderParts& parts) {
    AddFormLine(text, "%!");
    AddFormLine(text, "%%Title: " + title);
    AddFormLine(text, "%%Creator: " + parts.creatorTitle + " ");
    AddFormLine(text, "%%CreationDate: " + parts.creationDate + ".");
    AddFormLine(text, "%%EndComments");
}

// A missing keyword line goes after "%%EndComments" (when it is not at the
// text's very start), a differing one is replaced everywhere.
void PatchFormKeyword(wxString& text, const wxString& scanned, const wxString& chosen, const wxString& line) {
    if (!scanned.empty()) {
        // An empty scanned value means that the text holds no such keyword; only then is a line
        // inserted below.
        if (scanned != chosen) text.Replace(scanned, chosen, true);
        return;
    }
    const size_t comments = text.find("%%EndComments");
    // Position 3 is the earliest that leaves room for "%!" and a line end ahead of the comment.
    if (comments == wxString::npos || comments < 3) return;
    int next = FindNextLineStart(text, int(comments));
    if (next <= 0) {
        text += kFormCrLf;
        next = int(text.length());
    }
    // The leading CR LF sets the keyword off from the header with an empty line.
    text.insert(size_t(next), kFormCrLf + line + kFormCrLf);
}

}  // namespace

wxString MakeBlankFormText(const wxString& unit, const wxString& orientation, const FormHeaderParts& parts) {
    wxString text;
    AddFormHeader(text, FormTemplatePlaceholder, parts);
    AddFormLine(text, "");
    AddFormLine(text, "{  %%Begin Form");
    AddFormLine(text, "");
    AddFormLine(text, unit + " SETUNIT");
    AddFormLine(text, orientation);
    AddFormLine(text, "");
    // Positions and spacing are given in 1/300 inch and converted, so 60 is 0.2 inch in whichever
    // unit the form uses.
    AddFormLine(text, FormLength(60, unit) + " SETLSP");
    AddFormLine(text, "/NCR 14 SETFONT    %%%%(Courier)%%%%");
    AddFormLine(text, "BLACK SETTXC");
    AddFormLine(text, "null SETTXB");
    AddFormLine(text, "");
    // Translations must keep the leading percent signs, or these lines would be read as commands.
    AddFormLine(text, _("%% THIS IS A BLANK FORM %%"));
    AddFormLine(text, _("%% More commands go HERE %%"));
    AddFormLine(text, "");
    AddFormLine(text, "");
    AddFormLine(text, FormLength(300, unit) + " " + FormLength(1800, unit) + " MOVETO");
    AddFormLine(text, "(" + wxString(_("BLANK FORM")) + ") SHL");
    AddFormLine(text, "");
    AddFormLine(text, "");
    AddFormLine(text, "}  %%End Form");
    AddFormLine(text, "");
    AddFormLine(text, _("%% NOTE:"));
    AddFormLine(text, _("%% The FSHOW command automatically invokes the caching mechanism."));
    AddFormLine(text, _("%% So you must remove the following line when adding variable references to the form."));
    AddFormLine(text, "FSHOW");
    AddFormLine(text, "%%EOF");
    return text;
}

// The stub has neither QMF nor "%%EOF", so IsValidCompanionText rejects it until
// RepairCompanionText has added them.
wxString MakeCompanionStubText(const wxString& title, const FormHeaderParts& parts) {
    wxString text;
    AddFormHeader(text, title, parts);
    return text;
}

bool IsValidCompanionText(const wxString& text) {
    if (!text.StartsWith("%!")) return false;
    const int position = SkipCommentLines(text, 0);
    // QMF must stand exactly where the leading comment lines end; one further down does not count.
    return text.find("QMF", size_t(position)) == size_t(position) && text.Contains("%%EOF");
}

void RepairCompanionText(wxString& text) { RepairDbmDataHead(text); }

// Tries the old name and then the placeholder, replacing the first occurrence of each from the
// title onwards. A text still titled "frm-template" is thus renamed even if oldName is empty. A
// title at the very start counts as absent.
void ReplaceFormTitleName(wxString& text, const wxString& oldName, const wxString& newName) {
    const size_t title = text.find("%%Title:");
    if (title == wxString::npos || title == 0) return;
    for (const wxString& name : {oldName, wxString(FormTemplatePlaceholder)}) {
        if (name.empty()) continue;
        const size_t at = text.find(name, title);
        if (at != wxString::npos) text.replace(at, name.length(), newName);
    }
}

// Each missing keyword goes directly after the header, so the later insertion ends up on top.
// Patching the unit second puts SETUNIT above the orientation, as in a blank form. For an existing
// unit only its name is exchanged, and the SETUNIT behind it stays.
void ApplyFormUnitAndOrientation(wxString& text, const wxString& scannedUnit, const wxString& scannedOrientation,
                                 const wxString& unit, const wxString& orientation) {
    PatchFormKeyword(text, scannedOrientation, orientation, orientation);
    PatchFormKeyword(text, scannedUnit, unit, unit + " SETUNIT");
}

}  // namespace zorpwiz
