// SETFRAME, SETMARGIN and SHIFT: their four operands read from the edited
// command and the command written from the dialog's values, without a window.
#pragma once

#include <wx/string.h>

class EditRequest;

struct FrameValues {
    // Operand texts in source order; SETFRAME's third is its colour operand.
    wxString ops[4];
    // SETFRAME: the colour and pattern the operand names.
    wxString color;
    wxString pattern;
    // Start of the earliest operand read; -1 when none was read.
    int replaceStart = -1;
};

// The values of a new command of the keyword.
FrameValues DefaultFrameValues(const wxString& keyword);

// Reads the operands before the keyword at the request's keyword position;
// false when a number operand fails the number test. A TPATH qualifier, a
// gradient colour or a GEP key is dropped with its message box.
bool ReadFrameCommand(EditRequest& request, const wxString& keyword, FrameValues& values);

// SETFRAME's colour operand from the two boxes' texts.
wxString FrameColorOperand(const wxString& color, const wxString& pattern);

// The command from the four written values; an empty one is replaced by
// the operand the dialog opened with (SETFRAME's third by its colour name).
wxString WriteFrameCommand(const wxString& keyword, const wxString written[4], const FrameValues& opened);
