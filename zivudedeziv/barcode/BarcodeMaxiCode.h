// The MAXICODE command: its values, read back and written without a window,
// and the dialog's control slots (MyDialog::m_barcode.controls).
#pragma once

#include <wx/string.h>

#include "drawing/DrawingCommands.h"

class EditRequest;
class MyDialog;

struct MaxiCodeSettings {
    // On reading the values as written; on writing the texts the dialog closed with.
    wxString message = "()", mode = "2", position = "1", total = "1";
    wxString alignment = "0";
    bool appendGiven = false, alignmentGiven = false;
    PrecedingMove move;
};

enum MaxiCodeSlot { MaxiMessage, MaxiMode, MaxiPosition, MaxiTotal, MaxiDescription };

// Reads the command at the cursor; false after a refusal box. A mode or an
// alignment the dialog cannot show is named in one warning and replaced (an
// integer variable as mode is kept).
bool ReadMaxiCodeCommand(EditRequest& request, const wxString& keyword, MaxiCodeSettings& settings);
// The result text: `read` holds the values read (the fallbacks of emptied
// fields), `chosen` the fields and check boxes as the dialog closed.
void WriteMaxiCodeCommand(EditRequest& request, const MaxiCodeSettings& read, const MaxiCodeSettings& chosen,
                          const wxString& keyword, const wxString& moveText, bool edit);

// The description of mode 2 to 6 (index 0 to 4), translated; empty for another index.
wxString MaxiCodeModeText(int index);
// Shows the description of the mode choice's entry `index`; another index
// leaves the text as it is.
void ShowMaxiCodeModeText(MyDialog& dialog, int index);
