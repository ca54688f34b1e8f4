// Operand rules that the start-mode, form, frame and call dialogs share:
// number tests of token texts and the file names they write as PostScript
// strings.
#pragma once

#include <wx/string.h>

#include <vector>

class EditRequest;

// Digits with one optional leading sign.
bool IsWholeNumberText(const wxString& text);

// A string's contents with "\" and every parenthesis that has no partner
// escaped, so that any file name reads back as one string.
wxString EscapeNameText(const wxString& name);
// Undoes EscapeNameText (and any other "\(", "\)", "\\").
wxString UnescapeNameText(const wxString& text);

// The significant tokens of a field's bytes as the source's lexer reads them
// in the request's code page: a character beyond ASCII is letters to it, so
// neither a byte above 0x7F nor a trail byte that is a backslash, bracket or
// brace cuts a name, escapes or ends anything. The lexemes are the field's
// own bytes.
struct FieldToken {
    unsigned type;  // a ZORPToken type
    wxString lexeme;
};
std::vector<FieldToken> FieldTokens(const EditRequest& request, const wxString& text);

// The text reads as exactly one operand: one string or hex string, a
// balanced array or procedure, a known variable, or an expression that ends
// with a string operator.
bool IsSingleOperandText(EditRequest& request, const wxString& text);

// A typed file name as one operand: a single operand stays as it is; one
// missing outer parenthesis is added when that makes one string ("(x.jdt");
// any other text becomes a string with its specials escaped.
wxString ToNameOperand(EditRequest& request, const wxString& text);

// The name a string operand holds: its outer parentheses removed and its
// escapes undone; any other text unchanged.
wxString NameOfOperand(const wxString& operand);
