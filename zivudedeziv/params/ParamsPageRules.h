// Rules of the job-parameter pages that need no window: the DDG code's bit
// rows, the format-character list line and the format samples.
#pragma once

#include <wx/arrstr.h>
#include <wx/string.h>

#include <array>

namespace params {

constexpr int kDDGCodeRowCount = 12;

// The twelve bit rows of the DDG code editor, row i standing for 2^i.
wxArrayString DDGCodeRowTexts();
// Rows selected for a code text: its leading whole number (0 when it has
// none), read without overflow; 4096 or more selects every row, a negative
// number none.
std::array<bool, kDDGCodeRowCount> DDGCodeRows(const wxString& code);
// The code of the selected rows; empty when none is selected.
wxString DDGCodeFromRows(const std::array<bool, kDDGCodeRowCount>& rows);

// The list line of a format character: name, code right-aligned to end at
// column p1 + 2, the character at p2 + 1, the description at p3. `code` is
// -1 for no character (two blanks as the code, one as the character).
wxString FormatCharacterLine(const wxString& name, int code, const wxString& character, const wxString& description,
                             int p1, int p2, int p3);

// The five sample format strings from the leading-zero, punctuation,
// digit, decimal-point and negative-sign characters; `kept` (a string of
// the user's own) is appended when it is none of them.
wxArrayString FormatSamples(const wxString& leadingZero, const wxString& punctuation, const wxString& digit,
                            const wxString& decimalPoint, const wxString& negativeSign, const wxString& kept);

// Replaces every old character by its new one in a single pass, so that
// characters that swap do not collapse; empty old characters replace nothing.
wxString SubstituteCharacters(const wxString& text, const wxArrayString& oldChars, const wxArrayString& newChars);

}  // namespace params

class EditRequest;

// The default value of every parameter row, index 0-79; the Date/Time rows
// take the value of the job's parameter table ("par" records, exact name
// with its slash, first occurrence), else their fallback.
void FillSetParamsDefaults(const EditRequest& request, wxArrayString& defaults);

namespace params {
// Entries of a "/ColorTable" value (its outer brackets already removed):
// words, bracketed arrays and parenthesised strings, each whole. Brackets
// inside a string are part of it; an array or string left open at the end
// is kept as the last entry.
wxArrayString SplitColorTable(const wxString& value);
}  // namespace params
