// The SETCOL command: its values, reading a command back from the source,
// the checks of read and typed values, and the command text. The dialog is
// MyMenu::ZORPSetColCmd.
#pragma once

#include <wx/arrstr.h>
#include <wx/string.h>

class EditRequest;
class ZORPTokenIterator;

struct SetColValues {
    wxString name;
    int type = 1;  // 0 grayscale, 1 RGB, 2 CMYK, 3 gradient
    wxString gray = "0", red = "0", green = "0", blue = "0";
    wxString cyan = "0", magenta = "0", yellow = "0", black = "0";
    int separation = 0;  // index in SeparationSpaces(); 0 none
    wxString start, middle, end;
    wxString weights = "000";
    wxString tint = "1";
    int direction = 0;  // 0 /H, 1 /V
};

// "None" and the 14 separation colour spaces.
wxArrayString SeparationSpaces();

// Leading '0' characters removed while more than one character remains, only
// from a text that reads as a number (other operands stay as written).
wxString StripLeadingZeros(const wxString& value);

// Range test of read values; one warning box for those that fail.
bool CheckColorValues(EditRequest& request, const wxArrayString& values, double maximum);

// One gradient colour read backward (a single operand or a bracket of 3 or 4
// values); false when it cannot be read.
bool ReadGradientColor(EditRequest& request, ZORPTokenIterator& it, wxString& color);

// Reads the SETCOL command whose keyword stands at the request's keyword
// position; false after a refusal box. Sets the request's replace start and
// keeps the rest of the line.
bool ReadSetColCommand(EditRequest& request, const wxString& keyword, SetColValues& values);

// The operand of the values (without name and keyword).
wxString SetColOperand(const SetColValues& values);

// Checks and normalises a typed gradient colour.
bool IsValidGradientColor(EditRequest& request, wxString& color);

// The checks of the dialog's OK on the values (name and the selected type's
// fields, normalised in place). Returns the message (empty when they pass);
// `field` names the first failing field: 0 name, 1.. the control id.
wxString CheckSetColValues(EditRequest& request, SetColValues& values, int* field);
