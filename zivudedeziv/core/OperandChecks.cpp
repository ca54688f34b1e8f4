/*
 * Decides whether operand text is a number, a hexadecimal string or a value with balanced
 * brackets, and gathers an array's tokens while reading backward. No state is kept between calls;
 * results go back through return values and, for the number checks, out pointers that may be null.
 * The decimal check scans the form before it converts, and the range test builds on that check.
 * The array reader moves the caller's iterator, so whoever reads on continues in front of the
 * array.
 */
#include "OperandChecks.h"

#include <wx/intl.h>

#include <climits>
#include <cmath>

#include "MBCSTokenizer.h"
#include "ZORPTokenIterator.h"

namespace {

bool IsDigit(wxUniChar c) { return c >= '0' && c <= '9'; }

// Decimal form only: [+-] digits [. digits] [(e|E) [+-] digits], at least
// one mantissa digit.
bool IsDecimalForm(const wxString& t) {
    size_t i = 0;
    const size_t n = t.length();
    if (i < n && (t[i] == '+' || t[i] == '-')) ++i;
    // Digits on both sides of the point share one count, so "5." and ".5" pass while "." fails.
    size_t digits = 0;
    while (i < n && IsDigit(t[i])) ++i, ++digits;
    if (i < n && t[i] == '.') {
        ++i;
        while (i < n && IsDigit(t[i])) ++i, ++digits;
    }
    if (digits == 0) return false;
    if (i < n && (t[i] == 'e' || t[i] == 'E')) {
        ++i;
        if (i < n && (t[i] == '+' || t[i] == '-')) ++i;
        size_t exp = 0;
        while (i < n && IsDigit(t[i])) ++i, ++exp;
        if (exp == 0) return false;
    }
    return i == n;
}

}  // namespace

bool ParseDecimalNumber(const wxString& text, double* out) {
    if (!IsDecimalForm(text)) return false;
    // The form is plain ASCII; ToCDouble reads it in the C locale.
    double d = 0;
    if (!text.ToCDouble(&d)) return false;
    if (!std::isfinite(d)) return false;
    if (out) *out = d;
    return true;
}

bool ParseWholeNumber(const wxString& text, long* out) {
    size_t i = 0;
    if (i < text.length() && (text[i] == '+' || text[i] == '-')) ++i;
    if (i == text.length()) return false;
    for (size_t j = i; j < text.length(); ++j)
        if (!IsDigit(text[j])) return false;
    // At most ten digits after leading zeros can still be in range.
    size_t first = i;
    while (first + 1 < text.length() && text[first] == '0') ++first;
    // Ten digits make at most 9999999999, which long long holds, so the loop below cannot
    // overflow. The range test has to precede the cast because long may have only 32 bits.
    if (text.length() - first > 10) return false;
    long long v = 0;
    for (size_t j = first; j < text.length(); ++j) v = v * 10 + (text[j].GetValue() - '0');
    if (text[0] == '-') v = -v;
    if (v < INT_MIN || v > INT_MAX) return false;
    if (out) *out = long(v);
    return true;
}

// A false result with invalid also false means the text is simply not a number; CheckParameterText
// then tries it as an operand.
bool IsNumericValue(bool* invalid, const wxString& value, bool wholeNumber, double minimum, double maximum) {
    bool bad = false;
    double d = 0;
    const bool number = ParseDecimalNumber(value, &d);
    // A whole number may not contain a point, so "5.0" is bad, while "1e3" passes as 1000.
    if (number) {
        // The range of a 32-bit integer is checked before any truncation.
        if (wholeNumber && (d < double(INT_MIN) || d > double(INT_MAX) || std::trunc(d) != d || value.Contains(".")))
            bad = true;
        else if (minimum != -2147483648.0) {
            if (d < minimum)
                bad = true;
            else if (maximum != 2147483647.0 && d > maximum)
                bad = true;
        }
    } else {
        const wxUniChar open(0xAB), close(0xBB);
        const size_t opens = value.Freq(open), closes = value.Freq(close);
        // The marks must be equal in number and stand at both ends of the value, with an even
        // count of apostrophes. A count above zero also ensures that value[0] and Last() have a
        // character to read.
        if (opens + closes > 0) {
            const bool wellFormed = opens == closes && value.Freq('\'') % 2 == 0 && value[0] == open &&
                                    value.Last() == close;
            bad = !wellFormed;
        }
    }
    if (invalid) *invalid = bad;
    return number;
}

bool IsHexString(const wxString& value) {
    if (value.empty()) return false;
    wxString s = value;
    // Each bracket is dropped on its own, so "<>" leaves no digits and passes, while an empty
    // value was refused above.
    if (s.EndsWith(">")) s.RemoveLast();
    if (s.StartsWith("<")) s.Remove(0, 1);
    for (wxUniChar c : s) {
        const bool hex = IsDigit(c) || (c >= 'A' && c <= 'F') || (c >= 'a' && c <= 'f');
        if (!hex) return false;
    }
    return true;
}

wxString CollectArrayBackward(ZORPTokenIterator& it) {
    wxString result;
    while (it.HasMoreTokensBackward(OperandMask)) {
        const ZORPToken t = it.GetPreviousToken(OperandMask);
        result.Prepend(" " + t.GetLexeme());
        if (t.GetType() == ZORPToken::LEFT_BRACKET) {
            // Takes off the blank and bracket just prepended. For "[ 1 2 ]" the result grows from
            // " 2" to " 1 2" to " [ 1 2", and "[1 2" is returned; the caller adds the "]".
            result.Remove(0, 2);
            result.Trim(false);
            return t.GetLexeme() + result;
        }
        // The recursion reads up to the nested "[", which would otherwise end the outer array too
        // early.
        if (t.GetType() == ZORPToken::RIGHT_BRACKET) result.Prepend(CollectArrayBackward(it));
    }
    return result;
}

wxString CheckBalancedBrackets(const wxString& value, const wxString& fieldName, long codePage) {
    const long encoding = codePage ? CodePageToEncodingType(codePage) : long(MBCS_ENC_SYSTEM);
    MBCS_Tokenizer tokenizer(value, encoding, -1);
    const wxArrayString chars = tokenizer.GetStringArray();
    auto endsWithBackslash = [](const wxString& c) { return !c.empty() && c.Last() == '\\'; };
    int parens = 0, angles = 0;
    bool broken = false;
    for (size_t i = 0; i < chars.size() && !broken; ++i) {
        // One backslash escapes the next character, but in "\\(" the first backslash escapes the
        // second and the parenthesis counts.
        const bool escaped = i >= 1 && chars[i - 1] == "\\" && !(i >= 2 && endsWithBackslash(chars[i - 2]));
        if (escaped) continue;
        const wxString& c = chars[i];
        if (c == "(")
            ++parens;
        else if (c == ")")
            broken = --parens < 0;
        else if (parens == 0 && c == "<")
            ++angles;
        else if (parens == 0 && c == ">")
            broken = --angles < 0;
    }
    if (!broken && parens == 0 && angles == 0) return wxString();
    wxString message = wxGetTranslation(
        "The '%s' string contains unbalanced parentheses or angle brackets.\nPlease correct this.\nNote: To include "
        "an unmatched parenthesis in the string, precede it with a backslash character.");
    message.Replace("%s", fieldName);
    return message;
}
