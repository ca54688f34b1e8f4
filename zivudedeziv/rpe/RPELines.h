// Plain rules of the RPE item dialog and the resource-file tests.
#pragma once

#include <wx/string.h>

class MyMenu;
class MyTextCtrl;

// Parts of an RPE entry line: Align, Rotate, Xinit, Xdisp, Yinit, Ydisp,
// Recpos, Reclen, Font.
struct RPEEntryParts {
    wxString fields[9];
    wxString color, pattern;
};
// The entry line: the prefix of `itemText` before its first "[", the parts
// in their columns, "]" and the tail.
wxString FormatRPEEntryLine(const wxString& itemText, const RPEEntryParts& parts, const wxString& tail,
                            const wxString& noColorText, const wxString& noPatternText);

// Where a selection of a field's text starts: the character position of
// the occurrence of `selection` in `text` that starts at `insertionPoint`,
// with its column and line; -1 (wxNOT_FOUND) when there is none. Both texts
// are the field's characters, line ends as the field holds them.
long FindSelectionInRecord(const wxString& selection, const wxString& text, long insertionPoint, long* column,
                           long* line, MyTextCtrl* field);

// Whether a form file holds nothing but procedures, strings, comments and
// FSHOW at its top level (false when it cannot be read).
bool IsFSHOWOnlyForm(const wxString& path);
// Whether the text of a form does (the rule of IsFSHOWOnlyForm).
bool IsFSHOWOnlyText(const wxString& text);
// Whether a file starts with "%!PS-Adobe", directly or in the PostScript
// section of a DOS EPS file. A file that cannot be opened is reported.
bool FileIsPostScript(wxString path);

// Yinit and Ydisp of an RPE entry line and their positions; what cannot be
// read stays as it was.
void GetRPEYinitYdisp(MyMenu& menu, const wxString& line, wxString& yinit, wxString& ydisp, int* yinitPos,
                      int* ydispPos);
