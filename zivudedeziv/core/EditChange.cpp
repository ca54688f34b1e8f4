#include "EditChange.h"

#include "EditRequest.h"
#include "FieldText.h"
#include "MBCSCodePage.h"
#include "MBCSTokenizer.h"
#include "TextRightClickHandler.h"

#include <algorithm>

namespace {

long TextEncodingOf(int codePage) { return CodePageToEncodingType(FieldCodePage(codePage)); }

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

// Character indexes of byte positions of a multi-byte text, counted from one
// character whose index is known (the cursor's): only the lines between it
// and the position asked for are lexed. A line starts at a character in
// every multi-byte encoding (no trail byte is a line feed).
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
        const long low = std::min(at, m_anchorByte), high = std::max(at, m_anchorByte);
        const size_t lf = low > 0 ? m_text.rfind('\n', size_t(low - 1)) : wxString::npos;
        const long from = lf == wxString::npos ? 0 : long(lf) + 1;
        // Up to the end of the character at `high` (at most four bytes long).
        const MBCS_Tokenizer chars(m_text.Mid(size_t(from), size_t(high - from + 4)), m_encoding, -1);
        return m_anchorChar - std::max(0L, chars.GetTokenIndex(m_anchorByte - from)) +
               std::max(0L, chars.GetTokenIndex(at - from));
    }

private:
    const wxString& m_text;
    long m_encoding, m_anchorByte, m_anchorChar, m_total;
};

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
    const long lexer = TextEncodingOf(codePage);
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
    if (encoding > 40 && converted) {
        request.ComposeResult();
        pos = TextRightClickHandler::FinishRequest(request, encoding, converted);
        if (change) *change = ChangeBetween(original, request.m_resultText, encoding, request.m_codePage);
        return pos;
    }
    const long start = request.m_spliceStart, end = start + request.m_spliceRemoved;
    const wxString& inserted = request.m_spliceText;
    const long insertedLength = long(inserted.length());
    if (encoding <= 40) {
        if (change) *change = {start, end - start, inserted};
        return pos;
    }
    const long lexer = TextEncodingOf(request.m_codePage);
    const CharCounter text(request.m_text, lexer, request.m_cursorPos, request.m_cursorChar, request.m_textChars);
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
