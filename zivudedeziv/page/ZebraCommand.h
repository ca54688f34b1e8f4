// SETZEBRA: colour operand, lines with and without zebra, optional /V.
#pragma once

#include <wx/string.h>

class EditRequest;

struct ZebraValues {
    wxString color = "LBLUE";
    wxString pattern;  // empty: "No Pattern"
    wxString withZebra = "3";
    wxString withoutZebra = "3";
    bool printedOnly = false;  // "/V"
};

// Reads the command before the keyword; refusals and messages go through
// the request's boxes. Sets the edit start and collects the rest of the line.
bool ReadZebraCommand(EditRequest& request, ZebraValues& values);

// The colour operand of the two list texts: the colour alone, the pattern
// alone, or "[colour pattern]".
wxString ZebraColorOperand(const wxString& color, const wxString& pattern);

// The command text, without a line end.
wxString WriteZebraCommand(const ZebraValues& values);
