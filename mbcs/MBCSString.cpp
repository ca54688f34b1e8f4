/*
 * Text is handled here as an array with one entry per character, each entry holding the bytes of
 * that character as a wxString. The text overloads first cut their input with MBCS_Tokenizer and
 * then work on whole entries, so a byte inside a longer character cannot match a search for that
 * byte. Ranges are inclusive at both ends and pass through one shared check, where -1 as the last
 * index means the end of the array. MBCStringTokenizer keeps its own copy of the array and a read
 * position in it; SetString fills the one and resets the other, and each consuming read moves the
 * position forward.
 */
#include "MBCSString.h"

namespace {

// The cast to unsigned char keeps a byte such as 0xE9 from being sign-extended where char is
// signed, which would make the comparison fail. NUL matches nothing.
bool IsByte(const wxString& entry, char ch) {
    return ch != '\0' && entry.length() == 1 && entry[0] == wxChar(static_cast<unsigned char>(ch));
}

wxArrayString SystemChars(const wxString& text) {
    MBCS_Tokenizer tokenizer(text, MBCS_ENC_SYSTEM, -1);
    return tokenizer.GetStringArray();
}

// Index of the last entry equal to the character, -1 when none.
long LastIndexOf(const wxArrayString& chars, const wxString& character) {
    if (character.empty()) return -1;
    for (long i = long(chars.size()) - 1; i >= 0; --i)
        if (chars[size_t(i)] == character) return i;
    return -1;
}

// Checks an inclusive range and resolves last in place: with 5 entries, -1 becomes 4. Callers must
// use last after the call, not before it. An empty array or first > last fails the check.
bool RangeInside(const wxArrayString& chars, long first, long& last) {
    const long count = long(chars.size());
    if (count == 0) return false;
    if (last == -1) last = count - 1;
    return first >= 0 && last >= 0 && last < count && first < count && first <= last;
}

}  // namespace

wxString MBCS_ByteString(char ch) {
    return wxString(wxChar(static_cast<unsigned char>(ch)));
}

// The destination is emptied before chars is read, so the two must not be the same array.
void ArrayStringCopy(wxArrayString& destination, const wxArrayString& chars, long first, long last) {
    destination.Empty();
    if (!RangeInside(chars, first, last)) return;
    destination.Alloc(size_t(last - first + 1));
    for (long i = first; i <= last; ++i) destination.Add(chars[size_t(i)]);
}

void ArrayStringCopy(wxString& destination, const wxArrayString& chars, long first, long last) {
    destination.clear();
    if (!RangeInside(chars, first, last)) return;
    for (long i = first; i <= last; ++i) destination += chars[size_t(i)];
}

void ArrayStringRemove(wxArrayString& chars, long first, long last) {
    if (!RangeInside(chars, first, last)) return;
    chars.RemoveAt(size_t(first), size_t(last - first + 1));
}

wxString ArrayStringGetString(const wxArrayString& chars) {
    wxString text;
    for (const wxString& c : chars) text += c;
    return text;
}

long MBCS_StringGetCharCount(const wxArrayString& chars) { return long(chars.size()); }

// An entry stores one wxChar per byte, so its length is its byte count.
long MBCS_StringGetByteCount(const wxArrayString& chars) {
    long bytes = 0;
    for (const wxString& c : chars) bytes += long(c.length());
    return bytes;
}

// Finds the character covering a byte offset by summing entry lengths. With lengths 1, 2, 1, byte
// 2 gives index 1, because the running total reaches 3 there; byte 4 lies past the end and gives
// -1.
long MBCS_StringGetCharIndex(const wxArrayString& chars, long byteIndex) {
    if (byteIndex < 0) return -1;
    long offset = 0;
    for (size_t i = 0; i < chars.size(); ++i) {
        offset += long(chars[i].length());
        if (byteIndex < offset) return long(i);
    }
    return -1;
}

// Inverse of MBCS_StringGetCharIndex: the offset of the character's first byte, or of its last
// byte when end is set. With lengths 1, 2, 1, index 1 gives 1, or 2 with end.
long MBCS_StringGetByteIndex(const wxArrayString& chars, long charIndex, bool end) {
    if (charIndex < 0 || charIndex >= long(chars.size())) return -1;
    long offset = 0;
    for (long i = 0; i < charIndex; ++i) offset += long(chars[size_t(i)].length());
    if (end) offset += long(chars[size_t(charIndex)].length()) - 1;
    return offset;
}

wxString MBCS_StringGetLastChar(const wxString& text) {
    if (text.empty()) return wxString();
    // The whole text has to be cut from its start, since the final byte alone does not show
    // whether it belongs to a longer character.
    return MBCS_StringGetLastChar(SystemChars(text));
}

wxString MBCS_StringGetLastChar(const wxArrayString& chars) {
    return chars.empty() ? wxString() : chars.Last();
}

wxString MBCS_GetStringBeforeLast(const wxString& text, char ch) {
    if (text.empty()) return wxString();
    return MBCS_GetStringBeforeLast(SystemChars(text), MBCS_ByteString(ch));
}

wxString MBCS_GetStringAfterLast(const wxString& text, char ch) {
    if (text.empty()) return wxString();
    return MBCS_GetStringAfterLast(SystemChars(text), MBCS_ByteString(ch));
}

wxString MBCS_GetStringBeforeLast(const wxArrayString& chars, const wxString& character) {
    const long k = LastIndexOf(chars, character);
    wxString out;
    // The test must be k > 0: for a match at index 0, k - 1 would be -1, which ArrayStringCopy
    // reads as "to the end" and would copy the whole text.
    if (k > 0) ArrayStringCopy(out, chars, 0, k - 1);
    return out;
}

wxString MBCS_GetStringAfterLast(const wxArrayString& chars, const wxString& character) {
    const long k = LastIndexOf(chars, character);
    wxString out;
    // Without k >= 0, a missing character (k = -1) would start the copy at 0 and return
    // everything. The result is empty instead, unlike wxString::AfterLast.
    if (k >= 0 && k + 1 < long(chars.size())) ArrayStringCopy(out, chars, k + 1, -1);
    return out;
}

long MBCS_StringFindFreq(const wxArrayString& chars, const wxString& character) {
    long n = 0;
    for (const wxString& c : chars)
        if (c == character) ++n;
    return n;
}

long MBCS_StringFindFreq(const wxArrayString& chars, char ch) {
    long n = 0;
    for (const wxString& c : chars)
        if (IsByte(c, ch)) ++n;
    return n;
}

long MBCS_StringFindFirstOf(const wxArrayString& chars, const wxArrayString& set, long start) {
    if (chars.empty() || set.empty() || start < 0 || start >= long(chars.size())) return -1;
    for (long i = start; i < long(chars.size()); ++i)
        if (set.Index(chars[size_t(i)]) != wxNOT_FOUND) return i;
    return -1;
}

// Splits the set into single wxChars, so it can match one-byte characters only. To look for
// multi-byte characters, pass the set as an array with one entry per character.
long MBCS_StringFindFirstOf(const wxArrayString& chars, const wxString& set, long start) {
    wxArrayString bytes;
    for (size_t i = 0; i < set.length(); ++i) bytes.Add(wxString(set[i]));
    return MBCS_StringFindFirstOf(chars, bytes, start);
}

long MBCS_StringFind(const wxArrayString& chars, const wxString& character, long start) {
    if (character.empty() || start < 0 || start >= long(chars.size())) return -1;
    for (long i = start; i < long(chars.size()); ++i)
        if (chars[size_t(i)] == character) return i;
    return -1;
}

long MBCS_StringFind(const wxArrayString& chars, char ch, long start) {
    if (ch == '\0') return -1;
    return MBCS_StringFind(chars, MBCS_ByteString(ch), start);
}

long MBCS_StringRFind(const wxArrayString& chars, const wxString& character, long start) {
    // For an empty array this leaves start at -1, which the next line rejects.
    if (start == -1) start = long(chars.size()) - 1;
    if (character.empty() || start < 0 || start >= long(chars.size())) return -1;
    for (long i = start; i >= 0; --i)
        if (chars[size_t(i)] == character) return i;
    return -1;
}

long MBCS_StringRFind(const wxArrayString& chars, char ch, long start) {
    if (ch == '\0') return -1;
    return MBCS_StringRFind(chars, MBCS_ByteString(ch), start);
}

namespace {

// Maps NUL to an empty string, which the replace functions treat in two ways: as the old character
// it matches nothing, as the new one it means removal.
wxString CharOf(char ch) { return ch == '\0' ? wxString() : MBCS_ByteString(ch); }

}  // namespace

// The new text takes over a single entry and is not cut again, so it should be one character if
// the array is to keep one entry per character.
bool MBCS_StringReplace(wxArrayString& chars, const wxString& old, const wxString& newChar) {
    if (old.empty()) return false;
    const int k = chars.Index(old);
    if (k == wxNOT_FOUND) return false;
    if (newChar.empty())
        chars.RemoveAt(size_t(k));
    else
        chars[size_t(k)] = newChar;
    return true;
}

bool MBCS_StringReplace(wxArrayString& chars, const wxString& old, char newChar) {
    return MBCS_StringReplace(chars, old, CharOf(newChar));
}

bool MBCS_StringReplace(wxArrayString& chars, char old, const wxString& newChar) {
    return MBCS_StringReplace(chars, CharOf(old), newChar);
}

bool MBCS_StringReplace(wxArrayString& chars, char old, char newChar) {
    return MBCS_StringReplace(chars, CharOf(old), CharOf(newChar));
}

long MBCS_StringReplaceAll(wxArrayString& chars, const wxString& old, const wxString& newChar) {
    // Equal old and new characters count as no replacement; replacing them repeatedly until none
    // is left would never finish.
    if (old.empty() || old == newChar) return 0;
    // One pass; the same result as replacing the first match until none is left.
    long replaced = 0;
    wxArrayString out;
    out.Alloc(chars.size());
    for (const wxString& c : chars) {
        if (c == old) {
            ++replaced;
            if (!newChar.empty()) out.Add(newChar);
        } else {
            out.Add(c);
        }
    }
    if (replaced) chars = out;
    return replaced;
}

long MBCS_StringReplaceAll(wxArrayString& chars, const wxString& old, char newChar) {
    return MBCS_StringReplaceAll(chars, old, CharOf(newChar));
}

long MBCS_StringReplaceAll(wxArrayString& chars, char old, const wxString& newChar) {
    return MBCS_StringReplaceAll(chars, CharOf(old), newChar);
}

long MBCS_StringReplaceAll(wxArrayString& chars, char old, char newChar) {
    return MBCS_StringReplaceAll(chars, CharOf(old), CharOf(newChar));
}

// ------------------------------------------------------ MBCStringTokenizer

MBCStringTokenizer::MBCStringTokenizer() {
    SetString(wxString(), MBCS_ENC_SYSTEM, wxString(), false);
}

MBCStringTokenizer::MBCStringTokenizer(const wxString& text, const wxString& delimiters, bool returnDelimiters) {
    SetString(text, MBCS_ENC_SYSTEM, delimiters, returnDelimiters);
}

MBCStringTokenizer::MBCStringTokenizer(const wxString& text, long encoding, const wxString& delimiters,
                                       bool returnDelimiters) {
    SetString(text, encoding, delimiters, returnDelimiters);
}

MBCStringTokenizer::MBCStringTokenizer(const wxString* text, const wxString& delimiters, bool returnDelimiters) {
    SetString(text, MBCS_ENC_SYSTEM, delimiters, returnDelimiters);
}

MBCStringTokenizer::MBCStringTokenizer(const wxString* text, long encoding, const wxString& delimiters,
                                       bool returnDelimiters) {
    SetString(text, encoding, delimiters, returnDelimiters);
}

void MBCStringTokenizer::SetString(const wxString& text, const wxString& delimiters, bool returnDelimiters) {
    SetString(text, MBCS_ENC_SYSTEM, delimiters, returnDelimiters);
}

void MBCStringTokenizer::SetString(const wxString& text, long encoding, const wxString& delimiters,
                                   bool returnDelimiters) {
    m_string = text;
    m_stringEncoding = encoding;
    m_delimiters = delimiters;
    m_returnDelimiters = returnDelimiters;
    m_position = 0;
    // The base class does the cutting. The qualified calls are needed because this class hides
    // both names, and its own GetStringArray would just return the old m_chars.
    MBCS_Tokenizer::SetString(text, encoding, -1);
    m_chars = MBCS_Tokenizer::GetStringArray();
}

void MBCStringTokenizer::SetString(const wxString* text, const wxString& delimiters, bool returnDelimiters) {
    // A null pointer is treated as an empty text.
    SetString(text ? *text : wxString(), MBCS_ENC_SYSTEM, delimiters, returnDelimiters);
}

void MBCStringTokenizer::SetString(const wxString* text, long encoding, const wxString& delimiters,
                                   bool returnDelimiters) {
    SetString(text ? *text : wxString(), encoding, delimiters, returnDelimiters);
}

// Tests for unread characters, delimiters included.
bool MBCStringTokenizer::HasMoreTokens() const {
    return !m_chars.empty() && m_position < long(m_chars.size());
}

// The length test comes first so that a multi-byte character is not judged by its lead byte. The
// index must be valid.
bool MBCStringTokenizer::IsDelimiter(long index) const {
    const wxString& c = m_chars[size_t(index)];
    return c.length() == 1 && m_delimiters.find(c[0]) != wxString::npos;
}

// Takes the run of characters from m_position up to the next delimiter at d. For "a,b" split at
// ",", the reads give "a" and "b"; with m_returnDelimiters they give "a", "," and "b".
wxArrayString MBCStringTokenizer::NextToken(bool consume) {
    wxArrayString token;
    const long n = long(m_chars.size());
    if (n == 0) return token;
    // Skipping leading delimiters means a run of them yields no empty tokens in between. The skip
    // moves m_position even on a look-ahead, and the following read still starts at the same
    // token.
    if (!m_returnDelimiters)
        while (m_position < n && IsDelimiter(m_position)) ++m_position;
    long d = m_position;
    while (d < n && !IsDelimiter(d)) ++d;
    long next;
    if (d >= n) {
        if (m_position < n) ArrayStringCopy(token, m_chars, m_position, n - 1);
        next = n;
    } else if (!m_returnDelimiters) {
        if (d > m_position) ArrayStringCopy(token, m_chars, m_position, d - 1);
        // Steps over the delimiter that ended the token: in "a,b" the position goes from 0 to 2.
        next = d + 1;
    } else if (d == m_position) {
        token.Add(m_chars[size_t(d)]);
        next = d + 1;
    } else {
        ArrayStringCopy(token, m_chars, m_position, d - 1);
        // Stays on the delimiter so that the next call returns it as a token of its own.
        next = d;
    }
    if (consume) m_position = next;
    return token;
}

wxArrayString MBCStringTokenizer::GetNextToken() { return NextToken(true); }

wxString MBCStringTokenizer::GetNextTokenString() { return ArrayStringGetString(NextToken(true)); }

wxArrayString MBCStringTokenizer::LookAheadNextToken() { return NextToken(false); }

wxString MBCStringTokenizer::LookAheadNextTokenString() { return ArrayStringGetString(NextToken(false)); }

// Counts by reading through the text from the start, then rewinds, so a reading in progress loses
// its place. The loop ends because each consuming read moves at least one character on. Returned
// delimiters are counted too: "a,b" gives 3 with them and 2 without.
long MBCStringTokenizer::CountTokens() {
    m_position = 0;
    long count = 0;
    while (HasMoreTokens()) {
        NextToken(true);
        ++count;
    }
    m_position = 0;
    return count;
}
