// Reading a command's operands backward from the command, as the builders of
// the command dialogs do, and checking a value typed into an entry field.
#include <wx/intl.h>

#include "EditRequest.h"
#include "OperandChecks.h"
#include "text/ZORPPsprintf.h"
#include "ZORPTokenIterator.h"
#include "ZivudEdezivShared.h"

namespace {

bool IsKind(const ZORPToken& t, unsigned kinds) { return (t.GetType() & kinds) != 0; }
bool IsLineEnd(const ZORPToken& t) { return IsKind(t, ZORPToken::NEWLINE | ZORPToken::FORMFEED); }

// The previous token of the mask, copied (the iterator's slot is reused by
// the next read); the empty token when none precedes.
ZORPToken ReadBack(ZORPTokenIterator& it, int mask) { return it.GetPreviousToken(mask); }

// An expression with fewer operands than required is incomplete; reading stops at atMost even if
// more operands precede.
struct TransformCounts {
    int required;
    int atMost;
};

TransformCounts CountsOf(const wxString& keyword) {
    if (keyword == "GETINTV" || keyword == "REPLACE") return {3, 3};
    if (keyword == "CS" || keyword == "VSUB3" || keyword == "FORMAT") return {2, 2};
    if (keyword == "ARABIC" || keyword == "CODE128") return {1, 2};
    return {1, 1};
}

bool IsOneOf(const wxString& word, const char* const* words, size_t n) {
    for (size_t i = 0; i < n; ++i)
        if (word == words[i]) return true;
    return false;
}

}  // namespace

// Reads one expression backward and builds it by prepending, so expression should come in empty. A
// plain operand or known variable is put back and read by the loop as the single operand. A
// transform keyword goes in first and its operands in front of it: "A B CS" needs two and gives "
// A B CS". With another first token, expression ends empty and the result is true, though that
// token stays consumed.
bool EditRequest::CollectOperandExpression(ZORPTokenIterator& it, wxString& expression) {
    const ZORPTokenIterator copy(it);
    const ZORPToken first = ReadBack(it, OperandMask);
    const wxString w = first.GetLexeme();
    wxString keyword;
    TransformCounts counts{1, 1};
    const unsigned simpleKinds =
        ZORPToken::STRING | ZORPToken::LITERAL | ZORPToken::UNKNOWN | ZORPToken::HEXASCII | ZORPToken::RIGHT_BRACKET;
    if (IsKind(first, simpleKinds) || IsKnownVariable(w)) {
        it = copy;
    } else if (TransformKeywords.Index(w) != wxNOT_FOUND) {
        expression << " " << w;
        keyword = w;
        counts = CountsOf(w);
    } else {
        expression.clear();
        return true;
    }

    const bool twoOperandForm = keyword == "ARABIC" || keyword == "CODE128";
    int count = 0, failures = 0;
    bool secondWanted = false;
    while (it.HasMoreTokensBackward(OperandMask)) {
        const ZORPToken t = ReadBack(it, OperandMask);
        const wxString tw = t.GetLexeme();
        ++count;
        // For these two keywords an integer or compound name directly before the keyword announces
        // a second operand: "(x) 2 ARABIC" reads both, while "(x) ARABIC" stops after the string
        // and leaves what precedes it unread.
        if (count == 1 && twoOperandForm && IsKind(t, ZORPToken::INTEGER | ZORPToken::COMPOUND_NAME))
            secondWanted = true;
        if (t.GetType() == ZORPToken::KEYWORD && TransformKeywords.Index(tw) != wxNOT_FOUND) {
            // The recursive call must meet the nested keyword as its own first token. The whole
            // nested expression then counts as one operand here.
            it.GetNextToken(OperandMask);  // un-read the nested transform
            wxString nested;
            if (!CollectOperandExpression(it, nested)) ++failures;
            expression.Prepend(" " + nested);
            if (count >= counts.required) break;
        } else if (t.GetType() == ZORPToken::KEYWORD && PredefinedVariables.Index(tw) != wxNOT_FOUND) {
            expression.Prepend(" " + tw);
            if (count >= counts.required) break;
        } else if (t.GetType() == ZORPToken::KEYWORD) {
            // Counts, adds nothing.
        } else if (t.GetType() == ZORPToken::RIGHT_BRACKET) {
            expression.Prepend("]");
            expression.Prepend(" " + CollectArrayBackward(it));
            // An array directly before FORMAT is not one of its two operands; resetting the count
            // lets both still be read.
            if (count == 1 && keyword == "FORMAT") count = 0;
        } else {
            expression.Prepend(" " + tw);
            if (twoOperandForm && !secondWanted) break;
        }
        if (count >= counts.atMost) break;
    }
    return failures == 0 && count >= counts.required;
}

// The success flag is dropped, so an expression that ran short comes back as far as it was read.
// GetPreviousOperand tests only for an empty text.
wxString EditRequest::GetOperandExpression(ZORPTokenIterator& it) {
    wxString expression;
    CollectOperandExpression(it, expression);
    return expression;
}

// Consumes one operand, which may span several tokens. On failure text is overwritten all the same
// and the tokens read are not put back, so a caller that wants to try another reading has to copy
// the iterator first, as the PLINES branch does.
bool EditRequest::GetPreviousOperand(ZORPTokenIterator& it, bool wholeNumber, wxString& text) {
    ZORPToken t;
    if (it.HasMoreTokensBackward(OperandMask)) t = ReadBack(it, OperandMask);
    text = t.GetLexeme();
    const unsigned kind = t.GetType();
    if (kind == ZORPToken::COMPOUND_NAME) return true;
    if (kind == ZORPToken::INTEGER) return true;
    if (kind == ZORPToken::FLOAT || kind == ZORPToken::EFLOAT) return !wholeNumber;
    if (kind == ZORPToken::UNKNOWN || kind == ZORPToken::LITERAL) {
        if (wholeNumber ? IsIntegerVariable(text) : IsNumericVariable(text)) return true;
        return IsDatabaseFieldName(text) || IsSystemVariable(text);
    }
    if (kind != ZORPToken::KEYWORD) return false;

    if (IsSystemVariable(text)) return true;
    static const char* const kOperandKeywords[] = {"BCOUNT", "SLENGTH", "SSIZE", "IHEIGHT", "IWIDTH"};
    if (IsOneOf(text, kOperandKeywords, WXSIZEOF(kOperandKeywords))) {
        const wxString e = GetOperandExpression(it).Trim(true).Trim(false);
        if (e.empty()) return false;
        text = e + " " + text;
        return true;
    }
    if (text == "DAYS") {
        text.clear();
        wxString s = "DAYS";
        if (!it.HasMoreTokensBackward(OperandMask) || ReadBack(it, OperandMask).GetType() != ZORPToken::RIGHT_BRACKET)
            return false;
        s.Prepend("] ");
        // The values arrive last to first: for "[ 1 2 3 ] DAYS" s grows from "] DAYS" to " 3]
        // DAYS" and on to " 1 2 3] DAYS", and text becomes "[1 2 3] DAYS". As text was cleared
        // above, a broken form leaves it empty.
        for (int i = 0; i < 3; ++i) {
            wxString v;
            if (!it.HasMoreTokensBackward(OperandMask) || !GetPreviousOperand(it, true, v)) return false;
            s.Prepend(" " + v);
        }
        if (!it.HasMoreTokensBackward(OperandMask) || ReadBack(it, OperandMask).GetType() != ZORPToken::LEFT_BRACKET)
            return false;
        text = "[" + s.Trim(false);
        return true;
    }
    // In "(ab) 1.5 10 PLINES" a is "10", b is "1.5" and e is "(ab)", and text is put together in
    // that written order. In "(ab) 10 PLINES" the read of b fails on the string, which e then
    // takes.
    if (text == "PLINES" || text == "PSIZE") {
        const wxString keyword = text;
        wxString a, b;
        if (!GetPreviousOperand(it, true, a)) return false;
        // The optional number: when it is none, the iterator goes back to
        // where it was, so that the operand expression reads that token.
        const ZORPTokenIterator copy(it);
        const bool ok = GetPreviousOperand(it, false, b);
        if (!ok) it = copy;
        const wxString e = GetOperandExpression(it).Trim(true).Trim(false);
        if (e.empty()) return false;
        text = a + " " + keyword;
        if (ok) text = b + " " + text;
        text = e + " " + text;
        return true;
    }
    return false;
}

// Works in two passes from the command's token: the gap before it goes into textBetween and
// commentStart, then the previous command is read. If that is a move, its values come back as
// texts, with "-1" for one missing on its line, and m_replaceStart moves back so that the replaced
// range takes in the move. The gap has to come first, because its reading seeks to token, which
// the second pass overwrites. The flags are only ever set to true, so the caller clears them.
void EditRequest::ReadPrecedingMove(ZORPTokenIterator& it, ZORPToken& token, int* commentStart,
                                    wxString& textBetween, wxString& firstValue, wxString& secondValue,
                                    wxString& arraySecondValue, bool* moveTo, bool* moveH, bool* moveHR) {
    // The comments and line breaks between the two commands, read around
    // the command only unless they reach back past that part's start.
    {
        const int startBefore = m_replaceStart;
        const auto readBetween = [&](ZORPTokenIterator& all, size_t partStart) {
            all.SeekToPosition(token.GetStartPos());
            if (commentStart) *commentStart = startBefore;
            wxString marker;
            bool stopped = false;
            while (all.HasMoreTokensBackward(EveryTokenMask)) {
                const ZORPToken t = ReadBack(all, EveryTokenMask);
                // A token from before the part's start means that the gap reaches back further
                // than the part; false leads to the second attempt on the whole text.
                if (t.GetStartPos() < partStart) return false;
                const wxString tw = t.GetLexeme();
                // A marker joins textBetween only when text after it was already gathered; the
                // earliest one is remembered and cut off below if it ends up at the front.
                if (tw.Contains(m_nmpMarker)) {
                    marker = tw;
                    if (!textBetween.empty()) textBetween.Prepend(tw);
                } else if (IsKind(t, ZORPToken::COMMENT | ZORPToken::BLANKSPACE | ZORPToken::FORMFEED |
                                         ZORPToken::NEWLINE)) {
                    textBetween.Prepend(tw);
                    if (t.GetType() == ZORPToken::COMMENT && commentStart) *commentStart = int(t.GetStartPos());
                } else {
                    stopped = true;
                    break;
                }
            }
            if (!stopped && partStart > 0) return false;
            textBetween.Trim(false);
            marker.Trim(false);
            if (!marker.empty() && textBetween.StartsWith(marker)) textBetween.Remove(0, marker.length());
            textBetween.Trim(true);
            return true;
        };
        // The gap is prepended to the caller's text, so a failed first attempt may have changed
        // it; the second attempt has to start from this copy.
        const wxString given = textBetween;
        ZORPTokenIterator all;
        size_t partStart = 0, partEnd = 0;
        bool read = LexPart(all, EveryTokenMask, token.GetStartPos(), partStart, partEnd) &&
                    readBetween(all, partStart);
        if (!read) {
            textBetween = given;
            all.SetString(m_text, EveryTokenMask, nullptr);
            readBetween(all, 0);
        }
    }

    // The previous command.
    const int mask = int(it.GetTokenTypes());
    if (!it.HasMoreTokensBackward(mask)) return;
    token = ReadBack(it, mask);
    while (token.GetLexeme().Contains(m_nmpMarker)) {
        if (!it.HasMoreTokensBackward(mask)) return;
        token = ReadBack(it, mask);
    }
    // Another kind of token ends the search: token then holds it, and m_replaceStart stays as it
    // was.
    if (token.GetType() != ZORPToken::KEYWORD) return;
    ZORPToken k = token;
    const wxString keyword = k.GetLexeme();

    if (keyword == "MOVETO") {
        if (!it.HasMoreTokensBackward(LineMask)) return;
        // LineMask lets line ends through, so operands from the line above are not taken for this
        // command's. In "100 200 MOVETO" secondValue "200" is read first, then firstValue "100",
        // where the range starts. With just "200" on the line, firstValue is "-1" and the range
        // starts at the 200.
        const ZORPToken t = ReadBack(it, LineMask);
        if (IsLineEnd(t)) {
            secondValue = firstValue = "-1";
            if (moveTo) *moveTo = true;
            m_replaceStart = int(k.GetStartPos());
            return;
        }
        secondValue = t.GetLexeme();
        if (!it.HasMoreTokensBackward(LineMask)) return;
        k = t;
        const ZORPToken u = ReadBack(it, LineMask);
        if (moveTo) *moveTo = true;
        if (IsLineEnd(u)) {
            firstValue = "-1";
            m_replaceStart = int(k.GetStartPos());
        } else {
            firstValue = u.GetLexeme();
            m_replaceStart = int(u.GetStartPos());
        }
        return;
    }
    if (keyword != "MOVEH" && keyword != "MOVEHR") return;

    bool* flag = keyword == "MOVEH" ? moveH : moveHR;
    if (flag) *flag = true;
    if (!it.HasMoreTokensBackward(LineMask)) return;
    const ZORPToken t = ReadBack(it, LineMask);
    if (IsLineEnd(t)) {
        firstValue = "-1";
        m_replaceStart = int(k.GetStartPos());
    } else if (t.GetLexeme() == "]") {
        // "[ 10 20 ] MOVEH" gives arraySecondValue "20", firstValue "10" and a range from the "[".
        // Until both are read, k follows the earliest token of the array, so a line end met
        // halfway starts the range there.
        k = t;
        const ZORPToken u = ReadBack(it, LineMask);
        if (IsLineEnd(u)) {
            firstValue = "-1";
            arraySecondValue.clear();
            m_replaceStart = int(k.GetStartPos());
            return;
        }
        arraySecondValue = u.GetLexeme();
        k = u;
        const ZORPToken v = ReadBack(it, LineMask);
        if (IsLineEnd(v)) {
            firstValue = "-1";
            m_replaceStart = int(k.GetStartPos());
            return;
        }
        firstValue = v.GetLexeme();
        // The opening bracket; at the start of the text there is none and the
        // first element starts the replaced range.
        const bool more = it.HasMoreTokensBackward(LineMask);
        const ZORPToken open = ReadBack(it, LineMask);
        m_replaceStart = int(more ? open.GetStartPos() : v.GetStartPos());
    } else {
        firstValue = t.GetLexeme();
        m_replaceStart = int(t.GetStartPos());
    }
}

// An empty result means the value is acceptable; the trimming changes the caller's text. The
// limits apply to plain numbers only, as a variable or operand expression has no value to compare
// here.
wxString EditRequest::CheckParameterText(wxString& value, const wxString& label, bool wholeNumber, double minimum,
                                         double maximum) {
    value.Trim(true).Trim(false);
    wxString message;
    if (value.empty()) {
        psprintf(message, wxGetTranslation("The '%1$s' value must be present.\n"), label);
        return message;
    }
    bool invalid = false;
    if (IsNumericValue(&invalid, value, wholeNumber, minimum, maximum)) {
        if (invalid) psprintf(message, wxGetTranslation("The '%1$s' value '%2$s' is invalid or out of range.\n"), label, value);
        return message;
    }
    if (!invalid) {
        ZORPTokenIterator it;
        it.SetString(value + " ", OperandMask, nullptr);
        it.SeekToPosition(unsigned(value.length()));
        wxString text;
        // The value must be one operand and nothing more: "(ab) SLENGTH" passes, while "5 (ab)
        // SLENGTH" leaves the 5 unread and is refused.
        if (GetPreviousOperand(it, wholeNumber, text) && !it.HasMoreTokensBackward(OperandMask)) return message;
    }
    psprintf(message, wxGetTranslation("The '%1$s' value '%2$s' is invalid.\n"), label, value);
    return message;
}
