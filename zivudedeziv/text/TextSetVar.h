// The variable dialog (SETVAR): read-back, the OK checks of name and value
// and the command text without a window. The dialog is MyMenu::ZORPSetVarCmd.
#pragma once

#include <wx/string.h>

class EditRequest;

struct SetVarValues {
    wxString name = "/VAR.sample";
    wxString value = "1";
    bool ini = false;
    bool bracketed = false;  // the value was read as an array or procedure
    int keywordEnd = 0;      // the source position behind the keyword
};

// Reads the SETVAR command at the request's keyword. A value that cannot be
// read is collected back to its name and shown in a warning box. False after
// the refusal box. Sets the replace start and keeps the rest of the line.
bool ReadSetVarCommand(EditRequest& request, const wxString& keyword, SetVarValues& values);

// The OK checks: the trimmed name or value when it is refused, through
// `refused`; true when acceptable.
bool IsValidSetVarName(EditRequest& request, const wxString& trimmed, wxString* refused);
bool IsValidSetVarValue(EditRequest& request, const wxString& trimmed);

// The command text (without the trailing text); line ends of the value
// become the request's line break.
wxString SetVarCommand(const EditRequest& request, const wxString& name, const wxString& value, bool ini,
                       const wxString& keyword);
