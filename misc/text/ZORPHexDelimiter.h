// Field delimiters written as hexadecimal digits ("09" for a tab), as the
// data files' SETDBSEP operand and the wizards' delimiter fields take them.
#pragma once

#include <wx/string.h>

// True when every character is a hexadecimal digit and the value is 9 or 33
// to 255; with allowControl also 0, 10 and 13. An empty text is not one.
bool IsValidHexDelimiter(const wxString& text, bool allowControl);

// The value 0 to 15 of a hexadecimal digit; -1 for any other character.
int HexDigitValue(char c);
