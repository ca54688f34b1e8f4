// Graphical units of the wizards: lengths are held in dots of 1/300 inch and
// shown in the unit chosen ("DOT3 (1/300 inch)" ... "INCH (inch)"); numbers
// are written and read in the C locale whatever the user's locale.
#pragma once

#include <wx/arrstr.h>
#include <wx/string.h>

namespace zorpwiz {

// The six unit entry texts in choice order.
wxArrayString GraphicUnitEntries();
// dots in the unit named by its keyword; true for POINT, MM, CM and INCH.
bool ConvertGraphicUnits(int dots, const wxString& unit, wxString& text, bool fourDecimals);
// A value typed in the unit named by its keyword, in dots cut toward zero;
// 0 for a unit not in the table.
int ConvertToDots(const wxString& value, const wxString& unit);
// Width and height of a named media size in the unit given by its whole entry
// text; "0", "0" for an unknown unit, 0 and 0 for an unknown media name.
wxArrayString GetMediaSizeInUnits(const wxString& mediaName, const wxString& unitEntry);
// An optional sign and digits, with at most one "." between two such parts;
// empty parts count (so "", "-" and "." pass).
bool IsDecimalNumberText(const wxString& text);
// Fixed-point text with the given number of decimals, in the C locale.
wxString FormatFixed(double value, int decimals);

}  // namespace zorpwiz
