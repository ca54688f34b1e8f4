// The stored-variable dialog (STOREVAR) and the system-variable picker:
// their read-back and results without a window.
#pragma once

#include <wx/arrstr.h>
#include <wx/string.h>

class EditRequest;

struct StoreVarValues {
    wxString name = "/VAR.1";
    wxString file = "(1.var)";
    wxString leading;  // operands before the command on its line, rebuilt
    wxString line;     // the cursor's line as the operand splitter left it
};

// Reads the STOREVAR command of the cursor's line; false after the
// same-line refusal.
bool ReadStoreVarCommand(EditRequest& request, const wxString& keyword, StoreVarValues& values);
// The file operand as written: a variable or a string as typed (with the
// escapes its code page's backslash trail bytes need), anything else
// wrapped in parentheses with "\", "(" and ")" escaped.
wxString StoreVarFileOperand(EditRequest& request, const wxString& file);
// The command text (without the trailing text) for the typed name and file;
// empty fields fall back to the values read.
wxString StoreVarCommand(EditRequest& request, const StoreVarValues& read, const wxString& name,
                         const wxString& file, const wxString& keyword);

// True when the text is exactly one string in parentheses (nested pairs
// balanced, escapes honoured); a double-byte character of the code page
// whose trail byte is a backslash is no escape.
bool IsOneBalancedString(const wxString& text, long codePage);

// The system-variable picker's entries and the one preselected for the word.
wxArrayString SystemVariableEntries(const EditRequest& request);
int SystemVariablePreselection(const wxArrayString& entries, const wxString& word);
