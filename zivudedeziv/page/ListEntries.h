// The list lines of the SETLKF dialog and its command, without a window:
// line formats, the command read into lines and written back, and the value
// tests of its buttons and OK.
#pragma once

#include <wx/arrstr.h>
#include <wx/string.h>

class EditRequest;

// Six field texts as a frame line ("%6s %11s %10s %10s %11s %s").
wxString MakeLKFListLine(const wxString fields[6]);
// The first six tokens of a line (comments are one token); missing ones empty.
void ParseLKFListLine(const wxString& line, wxString fields[6]);
inline bool IsCommentLine(const wxString& line) { return line.StartsWith("%"); }

struct LKFCommand {
    wxArrayString lines;
    int indentation = 0;    // column of the outer "["
    int replaceStart = -1;  // the outer "[", -1 when nothing stands before the keyword
};

// Reads the SETLKF command at the request's keyword; false when it is not of
// the form "[ [h v w h r] ... ] SETLKF" (comments and line ends between).
bool ReadLKFCommand(const EditRequest& request, LKFCommand& out);
// The command text of the lines, each line ended by lineEnd.
wxString WriteLKFCommand(const wxArrayString& lines, int indentation, const wxString& lineEnd);

// Width and height: a database field, an integer variable, a guillemet
// expression or a leading integer other than 0.
bool IsLKFSizeAccepted(EditRequest& request, const wxString& value);
// The value reads as exactly one operand token (no blanks between tokens, no
// comment, bracket or brace); an empty value passes.
bool IsSingleValue(const wxString& value);
// The first later frame line equal to an earlier one (comments cut): their
// frame numbers from 1; false when there is none.
bool FindDuplicateFrame(const wxArrayString& lines, int* later, int* earlier);

// The text of a PostScript string's contents with every "(" and ")" and a
// lone last "\" escaped; escape sequences already there are kept.
wxString EscapeStringText(const wxString& text);

// ---- SETSKIP
struct SkipEntry {
    wxString pcc;  // "/NAME", or a string's contents as written (escaped)
    wxString values[5];
};
// The list line of an entry; empty when a value is empty.
wxString FormatSkipEntry(const SkipEntry& entry);
// An entry from its list line.
SkipEntry ParseSkipEntry(const wxString& line);

struct SkipCommand {
    wxArrayString lines;
    int replaceStart = -1;
};
// Reads "[ pcc [v v v v v] ... ] SETSKIP" at the request's keyword; false
// when it is not of that form.
bool ReadSkipCommand(const EditRequest& request, SkipCommand& out);
wxString WriteSkipCommand(const wxArrayString& lines, const wxString& lineEnd);

// ---- SETMEDIA
// "\", "(" and ")" escaped, and back.
wxString EscapeFieldText(const wxString& text);
wxString UnescapeFieldText(const wxString& text);
// "(type:colour:weight:front:back)" without trailing empty parts, each part
// escaped; empty when all five are empty.
wxString MakeMediaEntry(const wxString parts[5]);
// The five parts of an entry (outer parentheses removed, parts unescaped).
void ParseMediaEntry(wxString entry, wxString parts[5]);

struct MediaCommand {
    wxArrayString entries;
    wxString copies;  // "[1 2]" as read
    bool hasCopies = false;
    bool currentPageOnly = false;
    int replaceStart = -1;
    wxArrayString unknownNames;  // names in the copies selection that are no variables
};
bool ReadMediaCommand(EditRequest& request, const wxString& keyword, MediaCommand& out);
// The copies selection as written: brackets added, blanks trimmed; the read
// one (else "[1 2 3]") for an empty field.
wxString MakeCopiesSelection(const wxString& field, const wxString& read);
// Only numbers and names between the brackets.
bool IsCopiesSelection(const wxString& text);
// The media operand of the entries; `fieldsEntry` when there are none.
wxString MakeMediaOperand(const wxArrayString& entries, const wxString& fieldsEntry, const wxString& lineEnd);
