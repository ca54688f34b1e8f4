// Reading the text of key files (the resource library's font list, colour,
// GEP and BAT keys and custom colour files).
#pragma once

#include <wx/string.h>

#include <vector>

namespace KeyText {

// Decimal number from the start of the text, in the C locale; 0 when none.
double CNumber(const wxString& text);
// Non-empty lines trimmed of blanks; comment lines ("%...") are dropped.
std::vector<wxString> Lines(const wxString& text);
// The words of a line, split at blanks.
std::vector<wxString> Tokens(const wxString& line);
// The file's bytes, one character each; false (and empty) when it cannot be read.
bool ReadText(const wxString& path, wxString& text);
// Cuts a trailing comment together with the character before it.
void CutComment(wxString& line);

}  // namespace KeyText
