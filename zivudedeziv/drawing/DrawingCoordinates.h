// Coordinates of the drawing dialogs: the unit in force at the cursor, default
// lengths written in that unit, rounding and the one-coordinate field check.
#pragma once

#include <wx/string.h>

class EditRequest;
class MyMenu;
class MyTextCtrl;
class wxWindow;

// The operand of the nearest SETUNIT before the cursor; the translated
// "unknown" when there is none.
wxString FindUnitName(const EditRequest& request);

// A length given in 1/300 inch written in the unit: PELS, POINT, DOT3 and
// "unknown" as whole numbers, CM, MM, INCH and other names with three
// decimals (C locale).
wxString FormatUnitValue(int value, const wxString& unit);

// "%d" of the value rounded half away from zero.
wxString RoundedText(double value);
// The text rounded when it is a number as a whole, else unchanged.
wxString RoundCoordinateText(const wxString& text);

// True when the field holds one valid coordinate; otherwise a box
// ("Coordinate Error") names the fault, the field gets the focus, false.
bool ValidateCoordinate(MyMenu* menu, wxWindow* label, MyTextCtrl* field);
