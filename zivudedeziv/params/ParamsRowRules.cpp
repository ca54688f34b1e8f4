// Rows of the job-parameter pages: controls, fixed entries and how a value
// read from a command selects an entry.
#include "ParamsRowRules.h"

#include <wx/tokenzr.h>

#include <algorithm>

#include "EditRequest.h"
#include "ParamsDictionary.h"

namespace {

using params::RowControl;

// Holds the fixed knowledge about the parameter rows and the text rules that go with it, all
// without touching a control. ParamRowSpec looks a key up in one static table, and PreselectChoice
// then decides which of the row's entries a value read from a command selects. The other functions
// split, join or measure texts: colour-table entries, the OMR configuration, format strings and
// the columns of the format-character list. They keep no state between calls; results go back by
// return value or through the caller's arrays and strings.
struct RowTable {
    const char* key;
    RowControl control;
    const char* choices;  // "|"-separated
    int valueId, patternId;
    bool gradients;
};

// Rows are found by key, so their order here has no effect. A key that is missing from the table
// gets the defaults of RowSpec, a RichText field with id 6399. The order of the entries within a
// choice list does matter, as selections are indexes into it.
const RowTable kRows[] = {
    {"/3D", RowControl::ReadOnlyCombo, "true|false", 6399, 0, false},
    {"/BGColor", RowControl::Color, "", 6043, 6313, true},
    {"/BGLineColor", RowControl::Color, "", 6044, 6309, false},
    {"/BurstList", RowControl::Text, "", 6399, 0, false},
    {"/ChartDir", RowControl::ReadOnlyCombo, "0|1|2|3", 6399, 0, false},
    {"/ChartOrder", RowControl::ReadOnlyCombo, "0|1", 6399, 0, false},
    {"/CheckLabelOverlap", RowControl::ReadOnlyCombo, "true|false", 6399, 0, false},
    {"/ClusterMode", RowControl::ReadOnlyCombo, "0|1", 6399, 0, false},
    {"/ColorCycle", RowControl::ReadOnlyCombo, "0|1|2", 6399, 0, false},
    {"/ColorTable", RowControl::ColorTable, "", 6149, 0, false},
    {"/DrawMode", RowControl::Text, "", 6399, 0, false},
    {"/FitSpace", RowControl::ReadOnlyCombo, "0|1|2|4|8", 6399, 0, false},
    {"/HalfPie", RowControl::ReadOnlyCombo, "-1|0|1", 6399, 0, false},
    {"/KeepRatio", RowControl::ReadOnlyCombo, "true|false", 6399, 0, false},
    {"/LabelDashColor", RowControl::Color, "", 6045, 6311, false},
    {"/LineDash", RowControl::Text, "", 6399, 0, false},
    {"/MergeValue", RowControl::ReadOnlyCombo, "true|false", 6399, 0, false},
    {"/OriLine", RowControl::ReadOnlyCombo, "00|10|20|01|11|21", 6399, 0, false},
    {"/PlotSymbol", RowControl::Text, "", 6399, 0, false},
    {"/PrintLabel", RowControl::ReadOnlyCombo, "0|1|2", 6399, 0, false},
    {"/PrintScale", RowControl::ReadOnlyCombo, "0|1|2", 6399, 0, false},
    {"/PrintValue", RowControl::ReadOnlyCombo, "true|false", 6399, 0, false},
    {"/ScaleStep", RowControl::EditableCombo, "0|1|2|3|4|5|6|7|8|9|10", 6399, 0, false},
    {"/SliceSepColor", RowControl::Color, "", 6047, 6312, false},
    {"/SpotLabels", RowControl::Text, "", 6399, 0, false},
    {"/Stack", RowControl::ReadOnlyCombo, "true|false", 6399, 0, false},
    {"/XFloat", RowControl::ReadOnlyCombo, "true|false", 6399, 0, false},
    // Miscellaneous page
    {"/BookletMismatch", RowControl::ReadOnlyCombo, "0|1|2|3|4|5", 6399, 0, false},
    {"/Caching", RowControl::ReadOnlyCombo, "0|1|2|11|12", 6399, 0, false},
    {"/CacheICALL", RowControl::ReadOnlyCombo, "true|false", 6399, 0, false},
    {"/Interpolate", RowControl::ReadOnlyCombo, "true|false", 6399, 0, false},
    {"/PageRange", RowControl::ReadOnlyCombo, "0|1|2", 6399, 0, false},
    {"/QWBTmode", RowControl::ReadOnlyCombo, "true|false", 6399, 0, false},
    {"/MUPduplex", RowControl::ReadOnlyCombo, "0|1", 6399, 0, false},
    {"/ResolvePath", RowControl::ReadOnlyCombo, "0|1", 6399, 0, false},
    {"/AmPm", RowControl::Text, "", 6399, 0, false},
    {"/DaylightSaving", RowControl::Text, "", 6399, 0, false},
    {"/DaysLong", RowControl::Text, "", 6399, 0, false},
    {"/DaysShort", RowControl::Text, "", 6399, 0, false},
    {"/DefaultDate", RowControl::Text, "", 6399, 0, false},
    {"/DefinedDate", RowControl::Text, "", 6399, 0, false},
    {"/MonthsLong", RowControl::Text, "", 6399, 0, false},
    {"/MonthsShort", RowControl::Text, "", 6399, 0, false},
    {"/TimeZoneName", RowControl::Text, "", 6399, 0, false},
    // OMR page
    {"/OMRMap", RowControl::Text, "", 6399, 0, false},
    {"/OMRDir", RowControl::ReadOnlyCombo, "/H|/V", 6399, 0, false},
    {"/OMRHdisp", RowControl::ReadOnlyCombo, "5|6|8", 6399, 0, false},
    {"/OMRVdisp", RowControl::ReadOnlyCombo, "5|6|8", 6399, 0, false},
    {"/OMRMode", RowControl::ReadOnlyCombo, "0 Character Mapping|1 Binary Decimal Mapping|2 Binary Litho Mapping",
     6399, 0, false},
    {"/OMRSlugFont", RowControl::EditableCombo, "/QOMR", 6399, 0, false},
    {"/OMRSlugChar", RowControl::ReadOnlyCombo,
     "(A) square|(B) vertical rectangle|(C) horizontal rectangle|(D) circle|(E) vertical oval|"
     "(F) vertical condensed oval|(G) horizontal oval|(H) horizontal condensed oval",
     6399, 0, false},
    {"/OMRWriteResp", RowControl::ReadOnlyCombo, "true|false", 6399, 0, false},
    {"/OMRconfig", RowControl::OMRConfig, "", 6399, 0, false},
};

// Both arrays are indexed by the same k as FormatCharKey, so a change of order in one must be made
// in all three.
const char* const kFactoryChars[params::kFormatCharCount] = {".", "-", ".", "-", "+", ",", "#", "@"};
const char* const kDescriptions[params::kFormatCharCount] = {
    "Decimal delimiter (input string)",     "Negative Sign (input string)",
    "Decimal delimiter (format string)",    "Negative sign (format string)",
    "Positive sign (format string)",        "Punctuation delimiter (format string)",
    "Digit delimiter (format string)",      "Leading zero delimiter (format string)"};

int FirstStartingWith(const wxArrayString& choices, const wxString& value) {
    // Every text starts with the empty string, so without this test an empty value would select
    // the first entry.
    if (value.empty()) return -1;
    for (size_t i = 0; i < choices.size(); ++i)
        if (choices[i].StartsWith(value)) return int(i);
    return -1;
}

// A whole decimal number without sign, 0-255; -1 otherwise.
int ByteCode(const wxString& text) {
    // Three digits at most keep the sum below 1000, so it cannot overflow. "046" gives 46; "256",
    // "-1" and "4 6" give -1.
    if (text.empty() || text.length() > 3) return -1;
    int v = 0;
    for (wxUniChar c : text) {
        if (c < '0' || c > '9') return -1;
        v = v * 10 + int(c - '0');
    }
    return v <= 255 ? v : -1;
}

}  // namespace

namespace params {

RowSpec ParamRowSpec(int index) {
    RowSpec spec;
    const wxString key = ParamKey(index);
    for (const RowTable& row : kRows) {
        if (key != row.key) continue;
        spec.control = row.control;
        // wxTOKEN_STRTOK yields no empty tokens, so an empty choice text gives an empty list
        // rather than one blank entry.
        spec.choices = wxStringTokenize(row.choices, "|", wxTOKEN_STRTOK);
        spec.valueId = row.valueId;
        spec.patternId = row.patternId;
        spec.gradients = row.gradients;
        return spec;
    }
    return spec;
}

// Both `choices` and `value` may change, so a caller has to carry an added entry over to its combo
// before it selects the returned index.
int PreselectChoice(int index, wxArrayString& choices, wxString& value) {
    const wxString key = ParamKey(index);
    if (key == "/OriLine") {
        // The old boolean forms are turned into list entries first; otherwise "true" would be
        // appended below as an entry of its own.
        if (value == "true") value = "11";
        if (value == "false") value = "10";
    } else if (key == "/PrintScale") {
        if (value == "false") value = "0";
        if (value == "true") value = "1";
    } else if (key == "/OMRMode") {
        // The entries carry a description after the code, so a prefix is enough: "1" selects "1
        // Binary Decimal Mapping". A value that fits none falls back to the first entry and is not
        // appended.
        const int at = FirstStartingWith(choices, value);
        return at >= 0 ? at : 0;
    } else if (key == "/OMRSlugChar") {
        const int at = FirstStartingWith(choices, value);
        // Entry 3 is "(D) circle", the choice for an empty or unknown value.
        return at >= 0 ? at : 3;
    }
    // The comparison is case-sensitive, so "True" is not the entry "true" and is appended as a
    // separate one.
    const int at = choices.Index(value, true);
    if (at != wxNOT_FOUND) return at;
    if (value.empty()) return -1;
    // For "/Caching" the value "3" is not among the five entries 0, 1, 2, 11 and 12, so it becomes
    // the sixth and index 5 is returned.
    choices.Add(value);
    return int(choices.size()) - 1;
}

wxString ColorTableEntry(const wxString& color, const wxString& pattern, const wxString& noColor,
                         const wxString& noPattern) {
    wxString c = color;
    // An empty text and the "no pattern" name both mean that nothing was chosen, and the colour is
    // judged the same way. "RED" with "P1" gives "[RED P1]"; one of them alone is returned without
    // brackets.
    const bool patternReal = !pattern.empty() && pattern != noPattern;
    if ((c.empty() || c == noColor) && !patternReal) c = "null";
    const bool colorReal = !c.empty() && c != noColor;
    if (colorReal && patternReal) return "[" + c + " " + pattern + "]";
    return colorReal ? c : pattern;
}

void SplitOMRConfig(const wxString& value, wxString fields[4]) {
    wxString t = value;
    if (t.StartsWith("[")) t.erase(0, 1);
    if (t.EndsWith("]")) t.RemoveLast();
    // All four are cleared first because the loop returns early when blanks run out: "[10 20]"
    // gives "10", "20" and two empty fields.
    for (int i = 0; i < 4; ++i) fields[i].clear();
    for (int i = 0; i < 3; ++i) {
        const int blank = t.Find(' ');
        // Each single blank is a cut, so two in a row give an empty field between them. "[10 20 5
        // A B]" gives "10", "20", "5" and "A B".
        if (blank == wxNOT_FOUND) {
            fields[i] = t;
            return;
        }
        fields[i] = t.Left(size_t(blank));
        t.erase(0, size_t(blank) + 1);
    }
    fields[3] = t;
}

wxString FormatTextShown(const wxString& value) {
    if (value.length() < 2 || !value.StartsWith("(") || !value.EndsWith(")")) return value;
    // Only a pair that encloses the whole text: its "(" closes at the end.
    int depth = 0;
    // Each unescaped ")" lowers the depth as part of the test, before the position is compared. In
    // "(a)(b)" the depth is back to 0 at the third character with text still to come, so the value
    // is returned unchanged; "(a(b)c)" loses its outer pair and gives "a(b)c".
    for (size_t i = 0; i < value.length(); ++i) {
        const wxUniChar c = value[i];
        if (c == '\\') {
            // The character after a backslash is skipped, so an escaped parenthesis does not
            // count.
            ++i;
        } else if (c == '(') {
            ++depth;
        } else if (c == ')' && --depth == 0 && i + 1 < value.length()) {
            return value;
        }
    }
    return value.Mid(1, value.length() - 2);
}

int FormatCharCode(const wxString& value) { return ByteCode(value); }

wxString FactoryFormatChar(int k) {
    return k >= 0 && k < kFormatCharCount ? wxString(kFactoryChars[k]) : wxString();
}

wxString FormatCharDescription(int k) {
    return k >= 0 && k < kFormatCharCount ? wxString(kDescriptions[k]) : wxString();
}

void FillFormatCharDefaults(const EditRequest& request, wxArrayString& codes) {
    codes.Clear();
    for (int k = 0; k < kFormatCharCount; ++k) {
        // The default is the character's own code: "." gives 46 and "#" gives 35.
        int code = int(static_cast<unsigned char>(kFactoryChars[k][0]));
        // Names and values are parallel arrays, so the position found is also checked against the
        // length of the values.
        const int at = request.m_paramNames.Index(FormatCharKey(k), true);
        if (at != wxNOT_FOUND && size_t(at) < request.m_paramValues.size()) {
            wxString v = request.m_paramValues[size_t(at)];
            // Trimming works on the copy `v`, not on the table. A text that is no byte code, such
            // as "null", leaves the factory code in place.
            const int read = ByteCode(v.Trim(true).Trim(false));
            if (read >= 0) code = read;
        }
        codes.Add(wxString::Format("%d", code));
    }
}

// Each column lies half a title away from its neighbours, where a title counts as at least 8
// characters, or 12 with the special font. With titles of 4, 7, 9 and 11 characters, a longest
// name of 10 and the normal font, n is 17 and the halves are 4, 4 and 5, which gives columns 22,
// 35 and 47.
FormatColumns ComputeFormatColumns(const wxString& nameTitle, const wxString& decimalTitle,
                                   const wxString& characterTitle, const wxString& descriptionTitle,
                                   int longestName, bool specialFont) {
    const int m = specialFont ? 12 : 8;
    auto half = [m](const wxString& title) { return std::max(m, int(title.length())) / 2; };
    const int n = std::max(longestName, std::max(int(nameTitle.length()), 16)) + 1;
    const int d = half(decimalTitle), c = half(characterTitle), e = half(descriptionTitle);
    FormatColumns columns;
    columns.decimal = n + d + 1;
    columns.character = columns.decimal + c + d + 5;
    columns.description = columns.character + e + c + 3;
    return columns;
}

wxString FormatHeaderLine(const FormatColumns& columns, const wxString& nameTitle, const wxString& decimalTitle,
                          const wxString& characterTitle, const wxString& descriptionTitle, bool specialFont) {
    const int m = specialFont ? 12 : 8;
    // This must measure titles exactly as ComputeFormatColumns does, or the header drifts away
    // from the columns.
    auto half = [m](const wxString& title) { return std::max(m, int(title.length())) / 2; };
    auto blanks = [](wxString& line, int n) {
        // A negative count would turn into a huge size_t, so a title that is already too far right
        // simply gets no blanks.
        if (n > 0) line.Append(' ', size_t(n));
    };
    wxString line = nameTitle;
    blanks(line, columns.decimal - int(line.length()) - half(decimalTitle) + 4);
    line << decimalTitle;
    blanks(line, columns.character - int(line.length()) - half(characterTitle) + 3);
    line << characterTitle;
    // The gap before the last title is capped at 10 blanks. With the titles measured above, the
    // three gaps are 18, 5 and 8 blanks.
    blanks(line, std::min(columns.description - int(line.length()) + 4, 10));
    line << descriptionTitle;
    return " " + line;
}

}  // namespace params
