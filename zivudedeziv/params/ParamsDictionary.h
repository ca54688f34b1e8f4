// The parameter dictionary of SETPARAMS and SETDDGPARAMS without a window:
// the key tables, the reader (operand list -> values) and the writer
// (values -> dictionary or command text). The dialog pages only fill and
// read a ParamsValues.
#pragma once

#include <wx/arrstr.h>
#include <wx/string.h>

#include <functional>

namespace params {

constexpr int kParamKeyCount = 80;   // 0 is "[" (the DDG code), 1-79 keys
constexpr int kChartKeyLast = 42;    // 1-42 chart page
constexpr int kMiscKeyLast = 67;     // 43-67 Miscellaneous page, 68-79 OMR page
constexpr int kFormatCharCount = 8;
constexpr int kLayoutKeyCount = 16;

// Key of entry `index` ("[" for 0, "/3D" for 1, ...); empty out of range.
wxString ParamKey(int index);
// Index of a key (case-sensitive); -1 when it is none. "[" is no key.
int FindParamKey(const wxString& key);
// Category of a Miscellaneous key (43-67); empty for any other index.
wxString MiscCategory(int index);
wxString FormatCharKey(int index);
int FindFormatCharKey(const wxString& key);
wxString LayoutKey(int index);
int FindLayoutKey(const wxString& key);

}  // namespace params

// The values of one dictionary. Read from a command, texts are as written;
// from the dialog, each value is what its control holds.
struct ParamsValues {
    wxString values[params::kParamKeyCount];
    bool present[params::kParamKeyCount] = {};
    // Decimal character codes or "null".
    wxString formatChars[params::kFormatCharCount];
    bool formatCharPresent[params::kFormatCharCount] = {};
    bool formatPresent = false, formatPCPresent = false;
    wxString format, formatPC;
    bool layoutPresent[params::kLayoutKeyCount] = {};
    wxString layoutValues[params::kLayoutKeyCount];
    // Pairs no table knows, in source order (a value without key has an empty key).
    wxArrayString unknownKeys, unknownValues;
    // Each comment line read, followed by the key it belongs to.
    wxArrayString comments;

    // Controls that hold more than one text (writer input): the pattern
    // beside a colour key, the colour-table entries, the "/OMRconfig" fields.
    wxString patterns[params::kParamKeyCount];
    wxArrayString colorTable;
    wxString omrConfig[4];
};

enum class ParamsReadStatus {
    Read,            // dictionary read
    MissingParams,   // nothing before the keyword, or neither "]" nor a name
};

struct ParamsReadResult {
    ParamsReadStatus status = ParamsReadStatus::MissingParams;
    // Operand where the dictionary starts (its "[" or the first operand read).
    int startOperand = -1;
};

// The comment of the line that ends at operand `index` (a "\n" operand):
// from its first "%" outside strings, words joined by blanks, `lineEnd`
// appended. `index` moves before the comment (or one back without one).
wxString CollectLineComment(const wxArrayString& operands, int& index, const wxString& lineEnd);

// The comment lines of `key` taken out of `comments`, each as two blanks and
// the line, joined by `lineBreak`; empty when the key has none.
wxString TakeParamComments(wxArrayString& comments, const wxString& key, const wxString& lineBreak);

// Reads the dictionary that ends before the last operand (the keyword or
// marker word). `values` should hold the defaults; read values overwrite them.
ParamsReadResult ReadParamsOperands(const wxArrayString& operands, const wxString& lineEnd, ParamsValues& values);

// What the writer needs besides the values.
struct ParamsWriteContext {
    wxString lineBreak = "\n";
    wxString noColor = "No Color", noPattern = "No Pattern";
    long codePage = 0;  // the edited source's; 0: the system's
    std::function<bool(const wxString&)> isKnownVariable;   // /OMRMap, /Format(PC)
    std::function<bool(const wxString&)> isParamsVariable;  // other variable names
};

// The dictionary text: "[...]" for a caller's field, or the whole command
// ending in "] SETDDGPARAMS" / "] SETPARAMS" when `keyword` is not empty
// (without the trailing text). Comments are taken from a copy of the list.
wxString WriteParamsText(const ParamsValues& values, const ParamsWriteContext& context, const wxString& keyword);

// Value forms of the writer, one per kind of control.
namespace params {
// A text as one PostScript string: a string token stays, a missing outer
// parenthesis is added when that balances it, anything else is wrapped with
// "\" and unbalanced parentheses escaped. A double-byte character of the
// code page whose trail byte is a backslash is no escape.
wxString ToPostScriptString(const wxString& text, long codePage);
wxString DDGCodeValue(const wxString& code);
// Colour and pattern of a colour key; `none` is what neither gives.
wxString ColorPatternValue(const wxString& color, const wxString& pattern, const wxString& noColor,
                           const wxString& noPattern, const wxString& none);
// "/BurstList", "/SpotLabels": words and parenthesised groups as "[(a)(b c)]".
wxString StringListValue(const wxString& text, long codePage);
wxString SpotOffsetValue(const wxString& text);
// Brackets a text as an array: a missing "[" in front, a missing "]" behind.
wxString BracketValue(const wxString& text);
}  // namespace params
