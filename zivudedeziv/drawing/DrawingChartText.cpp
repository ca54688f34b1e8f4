/*
 * Turns chart values into command text and tidies what was typed for them. WriteChartCommand joins
 * data, sizes, parameter arrays and keyword in that order, getting the pair array through
 * SplitChartElements and ChartPairsText. AddParamOption edits an existing array text in place.
 * NormalizeChartPair turns an entered pair into source elements, using the two helpers in the
 * unnamed namespace to tell a plain string from an expression.
 */
#include "DrawingChartText.h"

#include <algorithm>

#include "EditRequest.h"
#include "FieldText.h"
#include "MBCSCodePage.h"
#include "MBCSTokenizer.h"

// The type number is the index here and is also tested elsewhere: 2 and 4 take a radius, and 3
// takes line parameters. A new order would have to be carried through to those tests.
wxString ChartKeyword(int type) {
    static const char* const keywords[] = {"DRAWBAR", "DRAWCRV", "DRAWPIE", "DRAWPAR", "DRAWRDR"};
    return type >= 0 && type < 5 ? wxString(keywords[type]) : wxString();
}

bool ChartHasRadius(int type) { return type == 2 || type == 4; }

// The outputs are cleared before the input is read, so neither may be the same array as
// `elements`.
void SplitChartElements(const wxArrayString& elements, wxArrayString& labels, wxArrayString& values) {
    labels.clear();
    values.clear();
    for (size_t i = 0; i < elements.size(); i += 2) {
        labels.Add(elements[i]);
        values.Add(i + 1 < elements.size() ? elements[i + 1] : wxString());
    }
}

wxString ChartPairsText(const wxArrayString& labels, const wxArrayString& values, const wxString& lineBreak,
                        bool prefixedLineMode) {
    // A surplus label or value without a partner is left out.
    const size_t n = std::min(labels.size(), values.size());
    const bool multiLine = n > 3 && !prefixedLineMode;
    wxString text = "[";
    for (size_t i = 0; i < n; ++i) {
        // Two pairs give "[(a) 1 (b) 2]". With four pairs the space follows the bracket instead,
        // so that the first pair lines up with the two-space indent of the lines after it.
        if ((i > 0 && !multiLine) || (i == 0 && multiLine)) text << " ";
        text << labels[i] << " " << values[i];
        if (multiLine) text << lineBreak << "  ";
    }
    // Drops the indent written after the last pair, so the closing bracket stands at the start of
    // its own line.
    if (multiLine) text.Truncate(text.length() - 2);
    return text + "]";
}

void AddParamOption(const EditRequest& r, wxString& text, const wxString& option) {
    if (text.EndsWith("]")) text.RemoveLast();
    text.Trim(true);
    // The text has just lost its trailing white space, so the line break is trimmed the same way
    // to match what may be left of it.
    wxString lineBreak = r.m_lineBreak;
    lineBreak.Trim(true);
    RemoveSuffix(text, lineBreak);
    if (text.empty()) {
        text = "[" + option + "]";
        return;
    }
    // Tested after the end was trimmed, so a break that stood just before the "]" does not count.
    // "[/A 1]" becomes "[/A 1  /Stack true]"; an array with a break between its options gets the
    // new one on its own line, with the bracket below.
    const bool multiLine = !r.m_lineBreak.empty() && text.Contains(r.m_lineBreak);
    if (multiLine) text << r.m_lineBreak;
    text << "  " << option;
    if (multiLine) text << r.m_lineBreak;
    text << "]";
}

void WriteChartCommand(EditRequest& r, const ChartValues& v, const wxString& moveText, bool edit) {
    wxString command;
    switch (v.data) {
    case ChartValues::Index: command = "0"; break;
    case ChartValues::Variable: command = v.variable; break;
    case ChartValues::Pairs: {
        wxArrayString labels, values;
        SplitChartElements(v.elements, labels, values);
        command = ChartPairsText(labels, values, r.m_lineBreak, r.m_lineMode);
        break;
    }
    }
    if (ChartHasRadius(v.type))
        command << " " << v.radius;
    else
        command << " " << v.width << " " << v.height;
    if (!v.params.empty()) command << " " << v.params;
    if (v.type == 3 && !v.lineParams.empty()) {
        // The empty array holds the place of the params, so that the line parameters remain the
        // second array.
        if (v.params.empty()) command << " []";
        command << " " << v.lineParams;
    }
    command << " " << ChartKeyword(v.type);
    WriteMoveBefore(r, v.move, moveText, command);
    r.m_commandText = command;
    // The trailing text is added last, so the back-off call is handed the command without it.
    if (edit) SetCommandCursorBackOff(r, r.m_replaceStart, command);
    r.m_commandText << r.m_trailingText;
}

namespace {

// True when the text starts with a string literal that ends before the text
// does (the literal is an operand of what follows). Characters are those of
// the request's code page, so a trail byte 0x5C escapes nothing.
bool IsLiteralExpression(const wxString& text, long codePage) {
    if (!text.StartsWith("(")) return false;
    // A code page of 0 selects the system encoding.
    MBCS_Tokenizer tokenizer(text, codePage ? CodePageToEncodingType(codePage) : long(MBCS_ENC_SYSTEM), -1);
    const wxArrayString chars = tokenizer.GetStringArray();
    int depth = 0;
    size_t consumed = 0;
    for (size_t i = 0; i < chars.size(); ++i) {
        consumed += chars[i].length();
        if (chars[i] == "\\") {
            // The character after a backslash is counted but not examined, so an escaped
            // parenthesis does not change the depth.
            if (i + 1 < chars.size()) consumed += chars[++i].length();
        } else if (chars[i] == "(") {
            ++depth;
        } else if (chars[i] == ")" && --depth == 0) {
            // For "(x) CASEUP" the first group closes after 3 of 10 characters, which gives true;
            // for "(x)" it closes at 3 of 3, which gives false. A group that never closes also
            // ends in false.
            return consumed < text.length();
        }
    }
    return false;
}

// Strips one parenthesis at each end; true when either was there.
bool StripBrackets(wxString& text) {
    bool bracketed = false;
    if (text.StartsWith("(")) {
        text.Remove(0, 1);
        bracketed = true;
    }
    if (!text.empty() && text.EndsWith(")")) {
        text.RemoveLast();
        bracketed = true;
    }
    return bracketed;
}

}  // namespace

void NormalizeChartPair(EditRequest& r, wxString& label, wxString& value) {
    // A string made of typed text gets the escapes of its backslash trail bytes.
    auto asString = [&r](const wxString& text) { return "(" + FieldBytesToStringForm(text, r.m_codePage) + ")"; };
    // An unknown label such as Total becomes "(Total)", and "(Total" gives the same, as the
    // missing parenthesis is supplied.
    if (!IsLiteralExpression(label, r.m_codePage)) {
        const bool bracketed = StripBrackets(label);
        if (bracketed || !r.IsKnownVariable(label)) label = asString(label);
    }
    // The order of the tests matters, as StripBrackets changes the value. When it returns false
    // nothing was removed, so a plain 12 stays a number, while "(12" becomes "(12)".
    if (!IsLiteralExpression(value, r.m_codePage) && StripBrackets(value)) value = asString(value);
}
