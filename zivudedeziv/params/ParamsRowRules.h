// What each row of the job-parameter pages offers and how a value read from
// a command is shown in it, without a window.
#pragma once

#include <wx/arrstr.h>
#include <wx/string.h>

class EditRequest;

namespace params {

enum class RowControl {
    RichText,       // number-like text field
    Text,           // free text field
    ReadOnlyCombo,  // fixed entries
    EditableCombo,  // fixed entries, any text typed
    Color,          // colour combo with its pattern combo below
    ColorTable,     // the entries of "/ColorTable"
    OMRConfig,      // width, height, spacing and configuration string
};

struct RowSpec {
    RowControl control = RowControl::RichText;
    wxArrayString choices;  // fixed entries, in order
    int valueId = 6399;     // the value control's id
    int patternId = 0;      // colour keys: the pattern combo's id
    bool gradients = false; // colour keys: gradients offered
};

// Row of parameter `index` (1-79).
RowSpec ParamRowSpec(int index);

// The entry a combo row selects for `value`; -1 for none. Entries may be
// appended to `choices` and `value` normalised ("/OriLine" and "/PrintScale"
// booleans) as the row's rule says. A value that is no entry of a list is
// appended and selected, so that an unchanged OK never writes it empty.
int PreselectChoice(int index, wxArrayString& choices, wxString& value);

// A colour-table entry from a colour and a pattern: "[c p]", c or p; "null"
// when neither is given.
wxString ColorTableEntry(const wxString& color, const wxString& pattern, const wxString& noColor,
                         const wxString& noPattern);

// The four "/OMRconfig" fields of a value as read: brackets removed, cut at
// the first three blanks (the rest, blanks included, is the fourth field).
void SplitOMRConfig(const wxString& value, wxString fields[4]);

// "/Format" as shown: the pair of parentheses enclosing the whole text
// removed; other texts as they are.
wxString FormatTextShown(const wxString& value);

// The byte code (0-255) of a format-character value; -1 for "null",
// nothing or no such code.
int FormatCharCode(const wxString& value);
// Factory character and description of format character `k` (0-7).
wxString FactoryFormatChar(int k);
wxString FormatCharDescription(int k);

// The default codes of the eight format characters: the job's parameter
// table when it holds a code for the key, else the factory character's.
void FillFormatCharDefaults(const EditRequest& request, wxArrayString& codes);

// The column positions (decimal, character, description) of the format
// character list and its header line, from the titles' lengths.
struct FormatColumns {
    int decimal = 0, character = 0, description = 0;
};
FormatColumns ComputeFormatColumns(const wxString& nameTitle, const wxString& decimalTitle,
                                   const wxString& characterTitle, const wxString& descriptionTitle,
                                   int longestName, bool specialFont);
wxString FormatHeaderLine(const FormatColumns& columns, const wxString& nameTitle, const wxString& decimalTitle,
                          const wxString& characterTitle, const wxString& descriptionTitle, bool specialFont);

}  // namespace params
