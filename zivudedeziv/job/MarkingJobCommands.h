// The small job commands ACCLOG, SETPBRK and ZSORT without a window: what an
// edit reads from the source and the command text a dialog's values give.
// The dialogs are MyMenu::ZORPAccLogCmd, ZORPSetPBrkCmd and ZORPZSortCmd.
#pragma once

#include <wx/arrstr.h>
#include <wx/string.h>

class EditRequest;

// ---- ACCLOG: label contents ACCLOG
struct AccLogValues {
    wxString label;
    wxString contents;
};
// Reads the operands in front of the keyword (never refuses) and sets the
// span: from the first operand read, or the keyword when none was.
void ReadAccLogCommand(EditRequest& request, AccLogValues& values);
// The field texts (as the validator left them) as the command text; a field
// left as `read` shows it is written back as it stands.
wxString WriteAccLogCommand(EditRequest& request, const AccLogValues& fields, const AccLogValues& read,
                            const wxString& keyword);
// The validator's rules on one field: the trimmed text to show (blank
// parentheses and an empty text become "()"), and the message of a refusal.
wxString CheckAccLogField(EditRequest& request, wxString& text, const wxString& fieldName, long codePage);

// ---- SETPBRK: delimiter options SETPBRK
struct SetPBrkValues {
    wxString delimiter = "<0C>";
    int digits[3] = {0, 0, 0};
};
// Decodes the options text into the three digits (the last three characters,
// right-aligned); every problem is named in `problems`.
void DecodePBrkOptions(const wxString& options, int digits[3], wxArrayString* problems);
// Reads the command; false after the refusal box. Option problems are shown
// in one warning and the dialog still opens.
bool ReadSetPBrkCommand(EditRequest& request, SetPBrkValues& values);
// The delimiter operand of a typed text; an empty text falls back to `read`.
wxString PBrkDelimiterOperand(EditRequest& request, const wxString& typed, const wxString& read);
wxString WriteSetPBrkCommand(const wxString& delimiter, const int digits[3], const wxString& keyword);
// The validator's rules on the delimiter text: empty when accepted, else the
// message; `caption` gets the box caption.
wxString CheckPBrkDelimiter(EditRequest& request, const wxString& text, wxString& caption);

// ---- ZSORT: procedure stackSize options ZSORT
struct ZSortValues {
    wxString procedure = "{}";
    wxString stackSize = "1";
    int duplex = 0;     // first options digit
    int lastStack = 0;  // second options digit
};
// Reads the command; false after the refusal box. The procedure is the
// source text from its "{" to its "}" (comments and line ends kept); so is a
// stack size given as a procedure.
bool ReadZSortCommand(EditRequest& request, ZSortValues& values);
// The typed procedure as written: line ends as `eol`, braces added where
// missing (a last line ending in a comment gets `eol` before the "}"); false
// when its braces, brackets or strings do not balance or it is more than one
// procedure.
bool ZSortProcedureText(const wxString& typed, const wxString& eol, wxString& out);
wxString WriteZSortCommand(const ZSortValues& values, const wxString& keyword);
