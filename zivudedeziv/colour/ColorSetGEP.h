// The SETGEP command: its seven values, reading a definition back from the
// source and writing it. The dialog is MyMenu::ZORPSetGEPCmd.
#pragma once

#include <wx/string.h>

class EditRequest;

struct SetGEPValues {
    wxString name;
    wxString width = "0";
    wxString borderColor, borderPattern;  // "No Color" / "No Pattern" when absent
    wxString dash = "0";
    wxString fillColor, fillPattern;
};

// The insert defaults.
SetGEPValues DefaultSetGEPValues();

// Reads the SETGEP command whose keyword stands at the request's keyword
// position. Repairable operands are repaired and reported in one box; false
// after a refusal box when operands are missing. Sets the request's replace
// start and keeps the rest of the line.
bool ReadSetGEPCommand(EditRequest& request, const wxString& keyword, SetGEPValues& values);

// A border or fill operand: "[colour pattern]", or the one that is given.
wxString WriteGEPOperand(const wxString& color, const wxString& pattern);

// The command text: name, width, border, dash, fill and keyword.
wxString WriteSetGEPCommand(const SetGEPValues& values, const wxString& keyword);

// The checks of the dialog's OK on the values (key name, line width and dash
// normalised in place). Returns the message (empty when they pass); `field`
// is the control id to focus (0 the key name, -1 none) and `style` the box's
// style.
wxString CheckSetGEPValues(EditRequest& request, SetGEPValues& values, int* field, long* style);

class MyDialog;

// The sample text of the values: the definition as written, with a line
// break, after the definitions of the colours and patterns it uses.
wxString GEPSampleProgram(EditRequest& request, const SetGEPValues& values);

// Redraws the dialog's GEP sample after a change in the control `id` (and,
// for a colour or pattern combo, that pair's colour sample).
void UpdateGEPSample(MyDialog& dialog, int id);
