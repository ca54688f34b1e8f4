// The checks behind the data pages' entries (media weight, custom page size,
// grid and page counts) and the first-record reading of a user's data file,
// as functions of text so that they are tested without a window. Numbers are
// read and written in the C locale.
#pragma once

#include <wx/arrstr.h>
#include <wx/string.h>

namespace zorpwiz {

// A typed text: accepted, or refused with the message to show and, for a
// refused character, the caret position (-1 for a refused value).
struct WizTextVerdict {
    bool accepted = true;
    int position = -1;
    wxString message;
};

// A text left in an entry when the page is left: refused with a message, or
// accepted with the text to store.
struct WizLeaveVerdict {
    bool accepted = false;
    wxString stored;
    wxString message;
};

// "Valid Range: (%d ... %d)" filled in.
wxString WizRangeText(int low, int high);

// Media weight, a whole number of 1..500 or nothing.
WizTextVerdict CheckMediaWeightTyped(const wxString& text);
WizLeaveVerdict CheckMediaWeightLeave(const wxString& text);

// The bounds of a custom page dimension (853..14410 dots) in a unit entry.
struct WizCustomSizeBounds {
    bool decimals = false;
    wxString lowerText;
    wxString upperText;
    double lower = 0;
    double upper = 0;
};
WizCustomSizeBounds CustomSizeBounds(const wxString& unitEntry);
WizTextVerdict CheckCustomDimensionTyped(const wxString& text, bool decimals, bool width);
WizLeaveVerdict CheckCustomDimensionLeave(const wxString& text, const WizCustomSizeBounds& bounds, bool width);
wxString CustomDimensionCaption(bool width);
// A remembered text made whole when decimals are no longer allowed ("8.5" -> "8").
wxString WholeNumberPart(const wxString& text);

// The numeric fields: grid, page count, sample records and fields.
enum WizNumericField {
    WizCharsPerLineField = 0,
    WizLinesPerPageField = 1,
    WizNumPagesField = 2,
    WizDataRecordsField = 3,
    WizDataFieldsField = 4,
};
int NumericFieldMaximum(WizNumericField field);
wxString NumericFieldCaption(WizNumericField field);
// Typing: 0 passes (a number typed afresh); out of 1..max is refused.
WizTextVerdict CheckNumericTyped(WizNumericField field, const wxString& text);
// Leaving: empty, zero and out-of-range are refused; stored is the number.
WizLeaveVerdict CheckNumericLeave(WizNumericField field, const wxString& text);
// A SETGRID default brought into 1..255 for the grid fields.
int ClampGridValue(int value);

// The first data record of a data file's text: after the leading "%" lines
// and after the STARTDBM line when there is one past the file's start. False
// when the delimiter (a character, or a hexadecimal pair) is not in the
// record; codes 0, 10 and 13 are not looked for.
bool ExtractFirstDataRecord(const wxString& text, const wxString& delimiterText, wxString& record);
// The character a delimiter text stands for: a hexadecimal pair read as its
// code, else the text's first character.
wxString DelimiterCharacter(const wxString& delimiterText);
// A record split at a one-character delimiter: a delimiter after a delimiter
// gives "(*EMPTY FIELD*)"; an empty field at either end gives nothing.
wxArrayString SplitFirstRecord(const wxString& record, const wxString& delimiter);

// Where a custom data pattern holds the delimiter (a display text of one
// character; longer display texts are never looked for); -1 when it does not.
int FindDelimiterInPattern(const wxString& pattern, const wxString& delimiterDisplay);
// The message for a pattern holding the delimiter at position.
wxString PatternDelimiterMessage(const wxString& pattern, int position, bool blankMessage);

}  // namespace zorpwiz
