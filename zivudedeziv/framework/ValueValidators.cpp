// Shared checks of the values typed into command dialogs: strings, whole
// numbers, numbers and procedures. Boxes go through ShowMessage.
#include <wx/intl.h>
#include <wx/msgdlg.h>

#include "EditRequest.h"
#include "FieldText.h"
#include "OperandChecks.h"
#include "text/ZORPPsprintf.h"
#include "ZORPTokenIterator.h"

namespace {

// Looks at the outer characters only. A lone "{" fails, because the same character would also have
// to be "}".
bool IsProcedure(const wxString& v) { return !v.empty() && v[0] == '{' && v.Last() == '}'; }

// The length test comes first so that neither v[0] nor Last() is read on an empty string. For "<>"
// an empty string goes to IsHexString, which decides.
bool IsHexForm(const wxString& v) {
    return v.length() >= 2 && v[0] == '<' && v.Last() == '>' && IsHexString(v.Mid(1, v.length() - 2));
}

// The guillemets are given as code points, so the comparison does not depend on the encoding of
// the source text.
bool IsGuillemetValue(const wxString& v) { return !v.empty() && v[0] == wxUniChar(0xAB) && v.Last() == wxUniChar(0xBB); }

// Optional sign, then decimal digits only (a lone sign counts).
bool IsWholeNumberForm(const wxString& v) {
    size_t i = 0;
    if (i < v.length() && (v[i] == '+' || v[i] == '-')) ++i;
    for (; i < v.length(); ++i)
        if (v[i] < '0' || v[i] > '9') return false;
    return true;
}

// Each side is completed on its own: "abc" becomes "(abc)", "(a" becomes "(a)", and "a(b" becomes
// "(a(b)", which then fails the balance count. The closing one is added first, so s[0] exists even
// for an empty string, which ends as "()".
void Parenthesize(wxString& s) {
    if (s.empty() || s.Last() != ')') s << ")";
    if (s[0] != '(') s.Prepend("(");
}

// A backslash escapes the character after it, so "\\(" is a backslash and an open parenthesis.
bool ParenthesesBalance(const wxString& s) {
    size_t open = 0, close = 0;
    for (auto it = s.begin(); it != s.end(); ++it) {
        if (*it == '\\') {
            // A backslash at the very end has nothing to escape; leaving here keeps the loop from
            // stepping past end().
            if (++it == s.end()) break;
        } else if (*it == '(') {
            ++open;
        } else if (*it == ')') {
            ++close;
        }
    }
    return open == close;
}

wxString Trimmed(wxString s) { return s.Trim(true).Trim(false); }

// The typed bytes as a string the interpreter reads: parentheses around
// them, and the escapes a double-byte character with a backslash trail
// byte needs, so that it escapes no ")".
wxString ParenthesizedStringForm(const wxString& value, long codePage) {
    wxString s = FieldBytesToStringForm(value, codePage);
    Parenthesize(s);
    return s;
}

}  // namespace

// An empty value passes, and so do known variables and hex strings, which need no parentheses.
// With an empty field name the check is silent and only the result tells of a failure.
bool EditRequest::CheckParentheses(wxString value, const wxString& fieldName) {
    if (value.empty()) return true;
    value = Trimmed(value);
    if (IsKnownVariable(value) || IsHexForm(value)) return true;
    if (ParenthesesBalance(ParenthesizedStringForm(value, m_codePage))) return true;
    if (!fieldName.empty()) {
        wxString text;
        psprintf(text, wxGetTranslation("Unbalanced or incorrectly placed parentheses found in %s field."), fieldName);
        ShowMessage(text, wxGetTranslation("Parentheses Placement"), wxOK | wxICON_ERROR);
    }
    return false;
}

// Emptiness is tested before trimming, so a value of blanks does not take the fallback. Variables
// and hex strings come back trimmed but otherwise unchanged; other text is returned in
// parentheses, or as errorValue when those do not balance.
wxString EditRequest::ToStringOperand(const wxString& value, const wxString& fallback, const wxString& errorValue) {
    wxString s = value.empty() ? fallback : value;
    if (s.empty()) return errorValue;
    s = Trimmed(s);
    if (IsKnownVariable(s) || IsHexForm(s)) return s;
    s = ParenthesizedStringForm(s, m_codePage);
    return ParenthesesBalance(s) ? s : errorValue;
}

bool EditRequest::CheckIntegerValue(wxString value, long* out, const wxString& fieldName, int minimum, int maximum,
                                    char sign) {
    if (value.empty()) return true;
    value = Trimmed(value);
    if (IsProcedure(value)) {
        if (out) *out = 1;
        return true;
    }
    if (IsIntegerVariable(value)) return true;
    const wxString caption = wxGetTranslation("Invalid Parameter");
    // Returns false so that a failed check can show its message and leave in one statement.
    auto refuse = [&](const char* format) {
        wxString text;
        psprintf(text, wxGetTranslation(format), fieldName);
        ShowMessage(text, caption, wxOK | wxICON_ERROR);
        return false;
    };
    // Whole numbers of ZORP are 32-bit, also where a long is wider.
    long v = 0;
    if (!ParseWholeNumber(value, &v)) {
        if (!fieldName.empty()) refuse("%s value must be an integer.");
        return false;
    }
    // Stored before the range and sign checks, so *out also holds a number that is then refused.
    if (out) *out = v;
    if (minimum < maximum && (v < minimum || v > maximum)) return refuse("%s is out of range.");
    if (sign == '+' && v <= 0) return refuse("%s must be greater than zero.");
    if (sign == '-' && v >= 0) return refuse("%s must be less than zero.");
    if (sign == 'n' && v < 0) return refuse("%s must be greater than or equals to zero.");
    return true;
}

wxString EditRequest::ToIntegerOperand(const wxString& value, const wxString& fallback, const wxString& errorValue) {
    wxString s = value.empty() ? fallback : value;
    if (s.empty()) return errorValue;
    s = Trimmed(s);
    // Only the form of the number is tested, not its size, and the text is kept as typed: "007"
    // stays "007".
    if (IsProcedure(s) || IsIntegerVariable(s) || IsWholeNumberForm(s)) return s;
    return errorValue;
}

// As with integers, *out gets a substitute where the text holds no plain number: 1.0 for a
// procedure and -1.0 for a value in guillemets. A numeric variable or an empty value leaves it
// unchanged.
bool EditRequest::CheckNumberValue(wxString value, double* out, const wxString& fieldName) {
    if (value.empty()) return true;
    value = Trimmed(value);
    if (IsProcedure(value)) {
        if (out) *out = 1.0;
        return true;
    }
    if (IsGuillemetValue(value)) {
        if (out) *out = -1.0;
        return true;
    }
    if (IsNumericVariable(value)) return true;
    if (ParseDecimalNumber(value, out)) return true;
    if (!fieldName.empty()) {
        wxString text;
        psprintf(text, wxGetTranslation("%s value must be a number."), fieldName);
        ShowMessage(text, wxGetTranslation("Invalid Parameter"), wxOK | wxICON_ERROR);
    }
    return false;
}

wxString EditRequest::ToNumberOperand(const wxString& value, const wxString& fallback, const wxString& errorValue) {
    wxString s = value.empty() ? fallback : value;
    if (s.empty()) return errorValue;
    s = Trimmed(s);
    if (IsProcedure(s) || IsNumericVariable(s) || ParseDecimalNumber(s, nullptr)) return s;
    return errorValue;
}

// The result and the message answer different questions. False means the value does not end in a
// keyword, so it is no expression and is not judged here. True means it was judged, and a
// non-empty message then says it is invalid.
bool EditRequest::CheckStringValue(const wxString& value, const wxString& fieldName, wxString& message) {
    message.clear();
    ZORPTokenIterator it;
    it.SetString(value, OperandMask, nullptr);
    it.SeekToEnd();
    if (!it.HasMoreTokensBackward(OperandMask)) return false;
    if (ZORPToken(it.GetPreviousToken(OperandMask)).GetType() != ZORPToken::KEYWORD) return false;
    // Reading the last token moved the iterator, so it goes back to the end before the whole
    // expression is collected.
    it.SeekToEnd();
    wxString e;
    const bool ok = CollectOperandExpression(it, e);
    e.Trim(false);
    if (!ok || it.HasMoreTokensBackward(OperandMask) || e.empty())
        psprintf(message, wxGetTranslation("The '%1$s' string '%2$s' is invalid."), fieldName, value);
    return true;
}
