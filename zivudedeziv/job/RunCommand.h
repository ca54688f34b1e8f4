// RUN, RUNDD and RUNTIF: reading the cursor line and writing the command.
#pragma once

#include <wx/string.h>

class EditRequest;

struct RunValues {
    wxString name;
    bool nameIsString = false;  // read as a string: written as one whatever it holds
    wxString runOption = "0";
    wxString startPage = "1", stopPage = "1";
    bool endOfRun = false, endOfSet = false, pagePair = false;
    wxString prefix;  // the line's operands before the name, re-joined
};

// Defaults of a new command of the keyword.
RunValues RunDefaults(const wxString& keyword);

// Reads the command from the cursor line; false after the framework's
// refusal box when it does not fit.
bool ReadRunCommand(EditRequest& request, const wxString& keyword, RunValues& values);

// The name as an operand: kept when it is a variable ("VAR" in it), null, an
// array, a procedure or one string (a missing closing parenthesis added);
// any other text becomes one string, its backslashes and unbalanced
// parentheses escaped. `forceString`: the name is a string's content.
wxString RunNameOperand(const wxString& name, bool forceString);

// The body of a PostScript string holding `text`: backslashes doubled,
// parentheses without a partner escaped.
wxString EscapeStringBody(const wxString& text);
// Whether the text is exactly one string operand "(...)".
bool IsOneStringOperand(const wxString& text);

// The command text behind the prefix.
wxString WriteRunCommand(const wxString& keyword, const RunValues& values);
