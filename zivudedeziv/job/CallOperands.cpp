/*
 * Decides whether text typed into a field already forms one PostScript operand, and turns it into
 * a string when it does not. ToNameOperand first asks IsSingleOperandText, then tries to add a
 * missing outer parenthesis, and escapes the text only as a last resort. The string tests rest on
 * FieldTokens, which hides multibyte characters from the lexer. NameOfOperand goes the other way,
 * from operand to plain name.
 */
#include "CallOperands.h"

#include <algorithm>
#include <vector>

#include "EditRequest.h"
#include "FieldText.h"
#include "ListEntries.h"
#include "MBCSToken.h"
#include "PageResourceNames.h"
#include "ZORPTokenIterator.h"

// Accepts "+12" but neither an empty text nor a lone sign. The number of digits is not limited, so
// the value may exceed an int.
bool IsWholeNumberText(const wxString& text) {
    size_t i = 0;
    if (!text.empty() && (text[0] == '+' || text[0] == '-')) i = 1;
    if (i >= text.length()) return false;
    for (; i < text.length(); ++i)
        if (text[i] < '0' || text[i] > '9') return false;
    return true;
}

wxString EscapeNameText(const wxString& name) {
    // Pair each ")" with the nearest open "("; the rest get a backslash.
    std::vector<bool> paired(name.length(), false);
    // Holds the positions of unmatched "(" characters. Two passes are needed, since a "(" is known
    // to be paired only once its ")" turns up: "a(b)c)" becomes "a(b)c\)".
    std::vector<size_t> open;
    for (size_t i = 0; i < name.length(); ++i) {
        if (name[i] == '(') {
            open.push_back(i);
        } else if (name[i] == ')' && !open.empty()) {
            paired[open.back()] = true;
            paired[i] = true;
            open.pop_back();
        }
    }
    wxString out;
    for (size_t i = 0; i < name.length(); ++i) {
        const wxUniChar c = name[i];
        if (c == '\\' || ((c == '(' || c == ')') && !paired[i])) out << '\\';
        out << c;
    }
    return out;
}

wxString UnescapeNameText(const wxString& text) { return UnescapeFieldText(text); }

std::vector<FieldToken> FieldTokens(const EditRequest& request, const wxString& text) {
    const long encoding = FieldEncodingType(request.m_codePage);
    wxString masked = text;
    const long length = long(text.length());
    for (long b = 0; b < length;) {
        // Moving on by at least one position guarantees that the loop ends.
        const long next = std::max(b + 1, MBCS_WalkChars(encoding, text, b, length, 1).start);
        // One "x" replaces each position, so the lengths stay equal and token positions found in
        // the masked text can cut lexemes from the original.
        if (next - b > 1 || text[size_t(b)] >= 0x80)
            for (long i = b; i < next && i < length; ++i) masked[size_t(i)] = 'x';
        b = next;
    }
    ZORPTokenIterator it;
    it.SetString(masked, ZORPToken::SIGNIFICANT_TYPES, nullptr);
    std::vector<FieldToken> out;
    for (const ZORPToken& t : it.GetTokens())
        if (t.GetType() & unsigned(ZORPToken::SIGNIFICANT_TYPES))
            out.push_back({t.GetType(), text.Mid(t.GetStartPos(), t.GetLexeme().length())});
    return out;
}

namespace {

bool IsOneString(const EditRequest& request, const wxString& text) {
    const std::vector<FieldToken> tokens = FieldTokens(request, text);
    // Comparing lengths rejects anything around the string: " (a)" has one token of length 3 but
    // is 4 long.
    return tokens.size() == 1 && (tokens[0].type & (ZORPToken::STRING | ZORPToken::HEXASCII)) &&
           tokens[0].lexeme.length() == text.length();
}

bool IsEnclosed(const wxString& text, char open, char close) {
    return text.length() >= 2 && text[0] == open && text.Last() == close && FindUnbalancedPair(text).empty();
}

}  // namespace

bool IsSingleOperandText(EditRequest& request, const wxString& text) {
    if (text.empty()) return false;
    if (IsOneString(request, text) || IsEnclosed(text, '[', ']') || IsEnclosed(text, '{', '}')) return true;
    if (request.IsKnownVariable(text)) return true;
    wxString message;
    return FindUnbalancedPair(text).empty() && request.CheckStringValue(text, wxString(), message) &&
           message.empty();
}

wxString ToNameOperand(EditRequest& request, const wxString& text) {
    if (IsSingleOperandText(request, text)) return text;
    // The completed text is tested as a string before it is accepted, so "x.jdt)" becomes
    // "(x.jdt)" below in the same way.
    if (text.StartsWith("(") && !text.EndsWith(")") && IsOneString(request, text + ")")) return text + ")";
    if (text.EndsWith(")") && !text.StartsWith("(") && IsOneString(request, "(" + text)) return "(" + text;
    return "(" + EscapeNameText(text) + ")";
}

wxString NameOfOperand(const wxString& operand) {
    if (operand.length() >= 2 && operand[0] == '(' && operand.Last() == ')')
        return UnescapeNameText(operand.Mid(1, operand.length() - 2));
    return operand;
}
