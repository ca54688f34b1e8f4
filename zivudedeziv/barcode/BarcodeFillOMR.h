// The FILLOMR command: the response string and the parameter array, read
// back and written without a window.
#pragma once

#include <wx/string.h>

#include "drawing/DrawingCommands.h"

class EditRequest;

struct FillOMRSettings {
    wxString response = "()";
    wxString parameters;  // "[ … ]" as shown, or empty
    PrecedingMove move;
};

// Reads the command at the cursor; false after a refusal box.
bool ReadFillOMRCommand(EditRequest& request, const wxString& keyword, FillOMRSettings& settings);
// The result text from the response field's text, the parameter text and the
// panel's move text.
void WriteFillOMRCommand(EditRequest& request, const FillOMRSettings& read, const wxString& responseField,
                         const wxString& parameters, const wxString& moveText, bool edit);
