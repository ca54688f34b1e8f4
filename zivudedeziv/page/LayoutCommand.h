// Reading and writing the DEFINELAYOUT and SETLAYOUT commands, without a
// window: the command at the request's keyword becomes the layout parameter
// block (on the request) and a LayoutCommand; a LayoutCommand and the chosen
// parameters become the command text.
#pragma once

#include <wx/arrstr.h>
#include <wx/string.h>

#include <vector>

class EditRequest;

struct LayoutCommand {
    bool useParameters = false;
    wxString name;             // the layout name as shown (letters and digits)
    wxArrayString unrecognised;  // "name value" pairs in source order
    wxString messages;         // one per line, each ending with "\n"
    int replaceStart = -1;     // start of the first token read
};

enum class LayoutReadResult { Ok, NotEnoughParams, ParamsError };

// Reads the command whose keyword starts at the request's m_keywordPos into
// the request's parameter block (reset first) and `out`; checks and repairs
// the values as the dialog shows them.
LayoutReadResult ReadLayoutCommand(EditRequest& request, const wxString& keyword, LayoutCommand& out);

// One parameter of the command to write.
struct LayoutItem {
    wxString name;
    wxString value;
};

// The command text: an optional name (a "/" added when missing), the list of
// items and the unrecognised pairs when `withList`, and the keyword. A list
// of more than three items goes on several lines ended by `lineEnd`.
wxString WriteLayoutCommand(const wxString& keyword, bool withName, const wxString& name, bool withList,
                            const std::vector<LayoutItem>& items, const wxArrayString& unrecognised,
                            const wxString& lineEnd);
