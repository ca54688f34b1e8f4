// The line-mode skip dialog (LMSKIP): read-back and command text without a
// window. The dialog is MyMenu::ZORPLMSkipCmd.
#pragma once

#include <wx/string.h>

class EditRequest;

struct LMSkipValues {
    wxString lines = "3";
    wxString characters = "10";
    wxString bytes = "10 12 13";
    int form = 6039;  // 6039 lines, 6040 characters, 6041 byte values
    wxString prefix;
    wxString line;  // the cursor's line as the operand splitter left it
};

// Reads the LMSKIP command of the cursor's line; false after a refusal box.
bool ReadLMSkipCommand(EditRequest& request, LMSkipValues& values);
// The command text (prefix included) for the chosen form and the typed value;
// an empty value falls back to the one read.
wxString LMSkipCommand(const LMSkipValues& read, int form, const wxString& typed);
