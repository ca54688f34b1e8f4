#include "EditChange.h"

#include "EditRequest.h"
#include "FieldText.h"
#include "MBCSTokenizer.h"
#include "TextRightClickHandler.h"

#include <algorithm>

namespace {

// Index of the character holding byte `at`; the character count at or past the end.
long IndexAt(const MBCS_Tokenizer& chars, long at, long length) {
    if (at >= length) return chars.GetCharCount();
    return std::max(0L, chars.GetTokenIndex(at));
}

// Start of the character holding byte `at` (the end stays the end).
long CharStart(const MBCS_Tokenizer& chars, long at, long length) {
    if (at >= length || at <= 0) return std::max(0L, std::min(at, length));
    const long index = chars.GetTokenIndex(at);
    return index < 0 ? at : chars.GetToken(index).GetStartPos();
}

// Start of the line holding byte `at` (a character start in every
// multi-byte encoding: no trail byte is a line feed).
long LineStartOf(const wxString& text, long at) {
    if (at <= 0) return 0;
    const size_t lf = text.rfind('\n', size_t(at - 1));
    return lf == wxString::npos ? 0 : long(lf) + 1;
}

// Start of the character of a multi-byte text holding byte `at`, as a lex of
// the whole text cuts it (the ends stay as they are).
long WalkedCharStart(const wxString& text, long encoding, long at) {
    const long length = long(text.length());
    if (at >= length || at <= 0) return std::max(0L, std::min(at, length));
    return MBCS_WalkChars(encoding, text, LineStartOf(text, at), at).start;
}

// Character indexes of byte positions of a multi-byte text, counted from one
// character whose index is known (the cursor's): only the characters between
// it and the position asked for are walked.
class CharCounter {
public:
    CharCounter(const wxString& text, long encoding, long anchorByte, long anchorChar, long total)
        : m_text(text), m_encoding(encoding), m_anchorByte(anchorByte), m_anchorChar(anchorChar), m_total(total) {
        // A cursor at the end is no character to count from: the start is.
        if (m_anchorByte < 0 || m_anchorByte >= long(text.length())) m_anchorByte = m_anchorChar = 0;
    }

    long IndexAt(long at) const {
        const long length = long(m_text.length());
        if (at >= length) return m_total;
        at = std::max(0L, at);
        const long from = LineStartOf(m_text, std::min(at, m_anchorByte));
        return m_anchorChar - MBCS_WalkChars(m_encoding, m_text, from, m_anchorByte).chars +
               MBCS_WalkChars(m_encoding, m_text, from, at).chars;
    }

private:
    const wxString& m_text;
    long m_encoding, m_anchorByte, m_anchorChar, m_total;
};

// The text a converted edit leaves: `base` with [from, to) replaced by
// `inserted`, read without being put together.
struct SplicedText {
    const wxString& base;
    long from, to;
    const wxString& inserted;

    long length() const { return long(base.length()) - (to - from) + long(inserted.length()); }
    wxUniChar operator[](long i) const {
        if (i < from) return base[size_t(i)];
        if (i < from + long(inserted.length())) return inserted[size_t(i - from)];
        return base[size_t(i - from - long(inserted.length()) + to)];
    }
    wxString Mid(long at, long count) const {
        wxString out;
        out.reserve(size_t(std::max(0L, count)));
        for (long i = at; i < at + count; ++i) out << (*this)[i];
        return out;
    }
};

// The edit of a text the request brought into string form, as the
// whole-text result gives it (FinishRequest, then ChangeBetween of the text
// as given and the result), with only the lines around the splice lexed: a
// line of the string form unescapes to the same line of the text as given.
int FinishConvertedChange(EditRequest& request, const wxString& original, ZivudEdezivChange* change) {
    const wxString& text = request.m_text;  // the string form
    const std::vector<long>& ends = request.m_backslashEnds;
    const long encoding = FieldEncodingType(request.m_codePage);
    const long s = request.m_spliceStart, r = request.m_spliceRemoved;
    const wxString& inserted = request.m_spliceText;
    const long insertedLength = long(inserted.length());
    // The whole lines of the string form around the splice.
    const long lineStart = LineStartOf(text, s);
    size_t lf = text.find('\n', size_t(s + r));
    const long lineEnd = lf == wxString::npos ? long(text.length()) : long(lf) + 1;
    wxString window = text.Mid(size_t(lineStart), size_t(s - lineStart));
    window << inserted << text.Mid(size_t(s + r), size_t(lineEnd - s - r));
    const wxString lines = MBCS_Tokenizer(window, encoding, -1).RemoveAllEscapeChars();
    // A string-form position (not inside an escape pair) in the text as given.
    const auto given = [&](long q) {
        long k = 0;
        while (k < long(ends.size()) && ends[size_t(k)] + k < q) ++k;
        return q - k;
    };
    const long from = given(lineStart), to = given(lineEnd);
    const SplicedText result{original, from, to, lines};
    const long n = long(original.length()), m = result.length();
    const CharCounter chars(original, encoding, request.m_cursorByte, request.m_cursorChar, request.m_textChars);
    const long charsBefore = chars.IndexAt(from), linesChars = MBCS_Tokenizer(lines, encoding, -1).GetCharCount();
    const long resultChars = request.m_textChars - (chars.IndexAt(to) - charsBefore) + linesChars;

    // The result position (string-form bytes of the result) in the result as bytes.
    const long composedLength = long(text.length()) - r + insertedLength;
    long pos = std::min(long(request.m_resultPos), composedLength);
    if (pos <= lineStart)
        pos = given(pos);
    else if (pos <= lineStart + long(window.length()))
        pos = from + long(MBCS_Tokenizer(window.Left(size_t(pos - lineStart)), encoding, -1)
                              .RemoveAllEscapeChars()
                              .length());
    else
        pos = from + long(lines.length()) + given(pos - insertedLength + r) - to;
    long caret;
    if (pos >= m) {
        caret = resultChars;
    } else if (pos < from) {
        caret = chars.IndexAt(pos);
    } else if (pos < from + long(lines.length())) {
        caret = charsBefore + std::max(0L, MBCS_Tokenizer(lines, encoding, -1).GetTokenIndex(pos - from));
    } else {
        caret = charsBefore + linesChars + chars.IndexAt(pos - from - long(lines.length()) + to) - chars.IndexAt(to);
    }
    if (!change) return int(std::max(0L, caret));

    // The bytes both share at either end (as ChangeBetween finds them): the
    // text before and after the lines is the same in both.
    const long shorter = std::min(n, m);
    long head = std::min(from, shorter);
    while (head < shorter && original[size_t(head)] == result[head]) ++head;
    long tail = std::min(n - to, shorter - head);
    while (tail < shorter - head && original[size_t(n - 1 - tail)] == result[m - 1 - tail]) ++tail;
    // Cut back to where a character starts in both.
    const auto resultCharStart = [&](long at) {
        if (at >= m || at <= 0) return std::max(0L, std::min(at, m));
        if (at < from) return WalkedCharStart(original, encoding, at);
        const long linesEnd = from + long(lines.length());
        if (at < linesEnd) return from + MBCS_WalkChars(encoding, lines, 0, at - from).start;
        return WalkedCharStart(original, encoding, at - linesEnd + to) - to + linesEnd;
    };
    const auto boundary = [&](long inOld, long inNew) {
        return WalkedCharStart(original, encoding, inOld) == inOld && resultCharStart(inNew) == inNew;
    };
    while (head > 0 && !boundary(head, head)) --head;
    while (tail > 0 && !boundary(n - tail, m - tail)) --tail;
    change->start = chars.IndexAt(head);
    change->removed = chars.IndexAt(n - tail) - change->start;
    change->inserted = result.Mid(head, m - tail - head);
    return int(std::max(0L, caret));
}

}  // namespace

ZivudEdezivChange ChangeBetween(const wxString& before, const wxString& after, int encoding, int codePage) {
    const long n = long(before.length()), m = long(after.length());
    const long shorter = std::min(n, m);
    long head = 0;
    while (head < shorter && before[size_t(head)] == after[size_t(head)]) ++head;
    long tail = 0;
    while (tail < shorter - head && before[size_t(n - 1 - tail)] == after[size_t(m - 1 - tail)]) ++tail;
    ZivudEdezivChange change;
    if (encoding <= 40) {
        change.start = head;
        change.removed = n - tail - head;
        change.inserted = after.Mid(size_t(head), size_t(m - tail - head));
        return change;
    }
    const long lexer = FieldEncodingType(codePage);
    const MBCS_Tokenizer old(before, lexer, -1), now(after, lexer, -1);
    // Both ends cut back to where a character starts in both texts.
    const auto boundary = [&](long inOld, long inNew) {
        return CharStart(old, inOld, n) == inOld && CharStart(now, inNew, m) == inNew;
    };
    while (head > 0 && !boundary(head, head)) --head;
    while (tail > 0 && !boundary(n - tail, m - tail)) --tail;
    change.start = IndexAt(old, head, n);
    change.removed = IndexAt(old, n - tail, n) - change.start;
    change.inserted = after.Mid(size_t(head), size_t(m - tail - head));
    return change;
}

int FinishChange(EditRequest& request, int encoding, bool converted, const wxString& original,
                 ZivudEdezivChange* change) {
    int pos = request.m_resultPos;
    if (pos < 0 || request.m_spliceStart < 0) return pos;
    if (encoding > 40 && converted) return FinishConvertedChange(request, original, change);
    const long start = request.m_spliceStart, end = start + request.m_spliceRemoved;
    const wxString& inserted = request.m_spliceText;
    const long insertedLength = long(inserted.length());
    if (encoding <= 40) {
        if (change) *change = {start, end - start, inserted};
        return pos;
    }
    const long lexer = FieldEncodingType(request.m_codePage);
    const CharCounter text(request.m_text, lexer, request.m_cursorByte, request.m_cursorChar, request.m_textChars);
    const MBCS_Tokenizer insertedChars(inserted, lexer, -1);
    const long startChar = text.IndexAt(start), endChar = text.IndexAt(end);
    const long insertedCount = insertedChars.GetCharCount();
    if (change) *change = {startChar, endChar - startChar, inserted};
    // The cursor as FinishRequest counts it in the whole new text.
    const long resultLength = long(request.m_text.length()) - (end - start) + insertedLength;
    const long at = std::min(long(pos), resultLength);
    long index;
    if (at >= resultLength)
        index = startChar + insertedCount + (request.m_textChars - endChar);
    else if (at < start)
        index = text.IndexAt(at);
    else if (at < start + insertedLength)
        index = startChar + std::max(0L, insertedChars.GetTokenIndex(at - start));
    else
        index = startChar + insertedCount + text.IndexAt(end + at - start - insertedLength) - endChar;
    return int(std::max(0L, index));
}
