// GETFIELD, SETRCD and SETPCD without a window: the operands read back from
// the edited command, and the command text composed from the dialog's values.
#pragma once

#include <wx/string.h>

class EditRequest;

struct RecordCriteriaValues {
    wxString name;
    wxString lineNumber = "1";
    wxString lineCount = "1";
    wxString first = "0";    // record position, or field number
    wxString second = "99";  // record length, or "/FN"
    wxString pcdKey = "/KEYNAME";
    wxString test = "/eq";
    wxString compare = "(StringToCompare)";
    wxString condition = "{ BACK }";
    wxString prefix;
    bool keyOffset = false;  // GETFIELD: a PCD key name follows
    bool previous = false;   // compare is /PREV
    bool hasCondition = false;
};

// The insert defaults of a keyword ("GETFIELD", "SETRCD" or "SETPCD").
RecordCriteriaValues RecordCriteriaDefaults(const wxString& keyword);

// Reads the command at the request's cursor (its line, m_line); false after
// the framework's refusal box when operands are missing or malformed.
bool ReadRecordCriteria(EditRequest& request, const wxString& keyword, RecordCriteriaValues& values);

// The command text from what the dialog holds (`entered`), falling back to
// `opening` (the values read or the defaults) for empty fields. `useKey` is
// the PCD key box of GETFIELD; `entered.hasCondition` the condition box of
// SETRCD.
wxString ComposeRecordCriteria(EditRequest& request, const wxString& keyword, const RecordCriteriaValues& entered,
                               const RecordCriteriaValues& opening, bool useKey);
