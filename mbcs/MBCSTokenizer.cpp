/*
 * Gives access to a text by character, converts between byte positions and character indexes,
 * produces forms with escapes added or removed, and guesses an unknown encoding. SetString runs
 * Init, which clears the derived state, and then FillTokenArray, which cuts the text; derived
 * forms are built on first request and kept until the next Init. When no lexer fits the encoding,
 * methods read m_text directly, one byte per character. Detection lexes line by line into the same
 * m_tokens, so tokens held before are lost, while MBCS_EncodingMatchArray adds up the evidence.
 */
#include "MBCSTokenizer.h"

#include <algorithm>

namespace {

const wxString kBackslash("\\");
// Bytes of text covered by one entry of m_blockIndex.
const size_t kBlock = 256;

// Replaces every occurrence of from in s by to (no-op when from is absent).
wxString ReplacedAll(const wxString& s, const wxString& from, const wxString& to) {
    if (s.find(from) == wxString::npos) return s;
    wxString out(s);
    out.Replace(from, to, true);
    return out;
}

// The text-window form of one character: the escapes joined to a trail byte
// by the backslash-pair lexers are dropped again.
wxString UnescapedLexeme(const MBCSToken& token) {
    // The bytes 81 5C 2F and 81 5C 5C both come back as 81 5C. A character marked only
    // MBCS_MARK_5C has nothing joined to it and is returned unchanged.
    const unsigned type = token.GetType();
    if (type & MBCS_MARK_5C2F) return ReplacedAll(token.Lexeme(), "\\/", "\\");
    if (type & MBCS_MARK_5C5C) return ReplacedAll(token.Lexeme(), "\\\\", "\\");
    return token.Lexeme();
}

// Encodings in the order detection tries them.
const long kDetectOrder[] = {MBCS_ENC_UTF8,    MBCS_ENC_SJIS,    MBCS_ENC_EUC_JP, MBCS_ENC_BIG5,
                             MBCS_ENC_BIG5_PLUS, MBCS_ENC_GBK,   MBCS_ENC_GB18030, MBCS_ENC_EUC_CN,
                             MBCS_ENC_EUC_TW,  MBCS_ENC_JOHAB,   MBCS_ENC_UHC,    MBCS_ENC_EUC_KR};

// Position in the order above, used to break ties; an encoding not listed ranks behind all listed
// ones.
int DetectRank(long encoding) {
    for (size_t i = 0; i < sizeof(kDetectOrder) / sizeof(kDetectOrder[0]); ++i)
        if (kDetectOrder[i] == encoding) return int(i);
    return int(sizeof(kDetectOrder) / sizeof(kDetectOrder[0]));
}

}  // namespace

// ------------------------------------------------- MBCS_EncodingMatchArray

long MBCS_EncodingMatchArray::AddEntry(long encoding, long count, long total) {
    // Without a byte figure the count stands in for it, as if each character covered one byte.
    return AddEntry(encoding, count, total, count);
}

long MBCS_EncodingMatchArray::AddEntry(long encoding, long count, long total, long coveredBytes) {
    m_total = total;
    // The four containers run in parallel: position i describes one encoding in each, so they must
    // grow together. The returned count is the sum so far, which TryEncoding compares with its
    // decisive count.
    for (size_t i = 0; i < m_encodings.size(); ++i) {
        if (m_encodings[i] == encoding) {
            m_counts[i] += int(count);
            m_characters[i] += total;
            m_covered[i] += coveredBytes;
            return m_counts[i];
        }
    }
    m_encodings.Add(int(encoding));
    m_counts.Add(int(count));
    m_characters.push_back(total);
    m_covered.push_back(coveredBytes);
    return count;
}

long MBCS_EncodingMatchArray::AddEntry(const wxArrayInt& entry) {
    if (entry.size() < 3) return 0;
    return AddEntry(entry[0], entry[1], entry[2]);
}

// Kept apart from the entries because an encoding can fail on a line where it has no multi-byte
// character, and so before it has an entry. One mark holds for the whole tally.
void MBCS_EncodingMatchArray::MarkInvalid(long encoding) {
    if (!IsInvalid(encoding)) m_invalid.push_back(encoding);
}

bool MBCS_EncodingMatchArray::IsInvalid(long encoding) const {
    return std::find(m_invalid.begin(), m_invalid.end(), encoding) != m_invalid.end();
}

void MBCS_EncodingMatchArray::GetTopEncodingMatchFound(wxArrayInt& result, long minCount) {
    // An encoding under which every byte of the text tried formed a character
    // beats one that cut invalid bytes. Among those, the one whose multi-byte
    // characters cover the most bytes wins, then the order of the trials:
    // counting characters alone prefers a double-byte reading of UTF-8 (three
    // bytes make 1.5 characters) and a Shift-JIS reading of EUC-JP.
    long best = -1;
    // Take the bytes E3 81 82 E3 81 84. UTF-8 reads two characters and Shift-JIS three (E3 81, 82
    // E3 and 81 84), so the count alone would favour Shift-JIS. Both cover six bytes, and the tie
    // goes to UTF-8 because it ranks first.
    for (size_t i = 0; i < m_encodings.size(); ++i) {
        if (IsInvalid(m_encodings[i]) || m_counts[i] < minCount) continue;
        if (best < 0 || m_covered[i] > m_covered[size_t(best)] ||
            (m_covered[i] == m_covered[size_t(best)] &&
             DetectRank(m_encodings[i]) < DetectRank(m_encodings[size_t(best)])))
            best = long(i);
    }
    // Otherwise the greatest count, the earliest entry winning a tie.
    if (best < 0) {
        for (size_t i = 0; i < m_encodings.size(); ++i)
            if (best < 0 || m_counts[i] > m_counts[size_t(best)]) best = long(i);
    }
    long encoding, count, percent;
    if (best < 0 || m_counts[size_t(best)] < minCount) {
        encoding = MBCS_ENC_SBCS_WESTERN;
        count = std::max(0L, m_total - (best < 0 ? 0 : long(m_counts[size_t(best)])));
        percent = m_total > 0 ? long(double(count) * 100.0 / double(m_total)) : 0;
    } else {
        encoding = m_encodings[size_t(best)];
        count = m_counts[size_t(best)];
        // The share of multi-byte characters among the characters of the lines
        // the encoding was counted on (the last line's count alone, taken from
        // whichever encoding was tried last, gave shares above 100).
        const long characters = m_characters[size_t(best)];
        percent = characters > 0 ? long(double(count) * 100.0 / double(characters)) : 0;
    }
    percent = std::max(0L, std::min(100L, percent));
    // The result has three entries in fixed order: encoding, count, percent.
    result.Empty();
    result.Add(int(encoding));
    result.Add(int(count));
    result.Add(int(percent));
}

// --------------------------------------------------- MyFastStringTokenizer

MyFastStringTokenizer::MyFastStringTokenizer(const wxString& text, const wxString& delimiters,
                                             bool returnDelimiters) {
    Init(text, delimiters, returnDelimiters);
}

void MyFastStringTokenizer::Init(const wxString& text, const wxString& delimiters, bool returnDelimiters) {
    m_text = text;
    m_delimiters = delimiters;
    m_returnDelimiters = returnDelimiters;
    m_position = 0;
}

void MyFastStringTokenizer::SetString(const wxString& text, const wxString& delimiters, bool returnDelimiters) {
    Init(text, delimiters, returnDelimiters);
}

bool MyFastStringTokenizer::HasMoreTokens() const {
    // Only the position is looked at. When delimiters are not returned and "a" is followed by two
    // of them, this still gives true after "a", and NextToken then returns an empty string.
    return !m_text.empty() && m_position < m_text.length();
}

bool MyFastStringTokenizer::IsDelimiter(wxChar c) const {
    return m_delimiters.find(c) != wxString::npos;
}

wxString MyFastStringTokenizer::NextToken(bool consume) {
    if (m_text.empty()) return m_text;
    const size_t n = m_text.length();
    if (!m_returnDelimiters)
        while (m_position < n && IsDelimiter(m_text[m_position])) ++m_position;
    size_t d = m_position;
    while (d < n && !IsDelimiter(m_text[d])) ++d;
    if (d >= n) {
        wxString token = m_position < n ? m_text.substr(m_position) : wxString();
        if (consume) {
            // Clearing the text marks the end: later calls return an empty string and
            // HasMoreTokens gives false until a new text is set.
            m_text.clear();
            m_position = 0;
        }
        return token;
    }
    wxString token;
    size_t next;
    // A dropped delimiter is stepped over together with its token, a returned one is left for the
    // next call. With a comma as delimiter, "a,b" gives "a" and "b", or "a", "," and "b".
    if (!m_returnDelimiters) {
        token = m_text.substr(m_position, d - m_position);
        next = d + 1;
    } else if (d == m_position) {
        token = m_text.substr(d, 1);
        next = d + 1;
    } else {
        token = m_text.substr(m_position, d - m_position);
        next = d;
    }
    if (consume) m_position = next;
    return token;
}

wxString MyFastStringTokenizer::GetNextToken() { return NextToken(true); }

wxString MyFastStringTokenizer::LookAheadNextToken() { return NextToken(false); }

long MyFastStringTokenizer::CountTokens() {
    // Reading the last token clears m_text, so a copy is needed to restore it. The count covers
    // what m_text holds from its beginning and leaves the position there, discarding earlier
    // progress.
    const wxString text = m_text;
    m_position = 0;
    long count = 0;
    while (HasMoreTokens()) {
        GetNextToken();
        ++count;
    }
    m_text = text;
    m_position = 0;
    return count;
}

// ----------------------------------------------------------- MBCS_Tokenizer

MBCS_Tokenizer::MBCS_Tokenizer() {
    Init(wxString(), MBCS_ENC_SYSTEM, -1);
}

MBCS_Tokenizer::MBCS_Tokenizer(const wxString& text, long encoding, long typeMask) {
    SetString(text, encoding, typeMask);
}

MBCS_Tokenizer::MBCS_Tokenizer(const wxString* text, long encoding, long typeMask) {
    SetString(text, encoding, typeMask);
}

void MBCS_Tokenizer::SetString(const wxString& text, long encoding, long typeMask) {
    Init(text, encoding, typeMask);
    FillTokenArray();
}

void MBCS_Tokenizer::SetString(const wxString* text, long encoding, long typeMask) {
    SetString(text ? *text : wxString(), encoding, typeMask);
}

void MBCS_Tokenizer::Init(const wxString& text, long encoding, long typeMask) {
    m_cursor = 0;
    m_charCount = 0;
    m_byteCount = 0;
    m_text = text;
    m_typeMask = typeMask;
    m_tokens.Empty();
    m_stringForm.clear();
    m_textForm.clear();
    m_charStrings.Empty();
    m_stringFormReady = m_textFormReady = m_charStringsReady = false;
    m_stringFormAnyArgs = m_stringFormSlash = m_stringFormParens = false;
    m_blockIndex.clear();
    m_blockIndexReady = false;
    m_encoding = encoding == MBCS_ENC_SYSTEM ? GetLexerEncodingTypeFromSystemCodePage() : encoding;
}

bool MBCS_Tokenizer::IsSingleByteMode() const {
    // Values that select no lexer are single-byte text, whatever bits they
    // carry, so that the token array is never read where no lexer ran.
    return !MBCS_IsLexerEncoding(m_encoding);
}

void MBCS_Tokenizer::FillTokenArray() {
    if (m_text.empty()) {
        // All forms of an empty text are empty, so they are marked ready at once and both counts
        // stay 0.
        m_stringFormReady = m_textFormReady = m_charStringsReady = true;
        m_stringFormAnyArgs = true;
        return;
    }
    if (MBCS_IsLexerEncoding(m_encoding)) {
        MBCS_LexText(m_encoding, m_text, m_tokens, m_typeMask);
    } else if (m_encoding == MBCS_ENC_DETECT) {
        wxArrayInt found = DetectCharEncodingType(m_text, 500, 100, 100);
        m_encoding = found.empty() ? MBCS_ENC_SBCS_WESTERN : long(found[0]);
        // Cut the text with the detected encoding, so the tokenizer is usable
        // after a detecting fill; a single-byte result builds its string form
        // on demand (with its arguments).
        m_tokens.Empty();
        if (MBCS_IsLexerEncoding(m_encoding))
            MBCS_LexText(m_encoding, m_text, m_tokens, m_typeMask);
        else
            m_byteCount = long(m_text.length());
    } else {
        m_stringForm = m_text;
        m_textForm = m_text;
        m_stringFormReady = m_textFormReady = true;
        // Makes Get_PSF_String return this copy whatever its arguments are.
        m_stringFormAnyArgs = true;
        m_byteCount = long(m_text.length());
    }
    m_charCount = long(m_tokens.GetCount());
    m_blockIndexReady = false;
}

long MBCS_Tokenizer::GetCharCount() const {
    // After a fill at most one of the two counts is above 0: tokens when a lexer ran, bytes when
    // none did.
    return std::max(m_charCount, m_byteCount);
}

long MBCS_Tokenizer::GetMaxBytePosition() const {
    if (m_text.empty()) return -1;
    if (IsSingleByteMode()) return m_byteCount - 1;
    if (m_tokens.IsEmpty()) return -1;
    return m_tokens.Last().GetEndPos();
}

long MBCS_Tokenizer::GetBytePosition(long charIndex, bool end) const {
    if (charIndex < 0 || charIndex >= GetCharCount()) return -1;
    if (IsSingleByteMode()) return charIndex;
    // DetectCharEncodingType refills m_tokens without touching m_charCount, so the index is
    // checked against the array as well.
    if (size_t(charIndex) >= m_tokens.GetCount()) return -1;
    const MBCSToken& t = m_tokens[size_t(charIndex)];
    return end ? t.GetEndPos() : t.GetStartPos();
}

long MBCS_Tokenizer::GetTokenIndex(long bytePos) const {
    // The position just behind the last character counts as belonging to it: with a last byte of
    // 9, 10 is looked up as 9, while 11 becomes 10 and finds nothing.
    if (bytePos > GetMaxBytePosition()) --bytePos;
    if (bytePos < 0) return -1;
    long index;
    if (IsSingleByteMode()) {
        index = bytePos;
    } else {
        if (m_tokens.IsEmpty()) return -1;
        const size_t count = m_tokens.GetCount();
        // Entry k is the first token ending at byte k * 256 or later, and the closing entry holds
        // the token count. With 300 two-byte characters the entries are 0, 128, 256 and 300. The
        // first lookup builds the table although the method is const, and m_blockIndexReady must
        // be cleared whenever m_tokens changes.
        if (!m_blockIndexReady) {
            const size_t blocks = size_t(m_tokens.Last().GetEndPos()) / kBlock + 1;
            m_blockIndex.assign(blocks + 1, long(count));
            size_t block = 0;
            for (size_t i = 0; i < count && block < blocks; ++i)
                while (block < blocks && size_t(m_tokens[i].GetEndPos()) >= block * kBlock)
                    m_blockIndex[block++] = long(i);
            m_blockIndexReady = true;
        }
        // Characters lie in ascending, non-overlapping order: the first whose
        // end reaches the position holds it, if its start is not beyond. The
        // block index narrows the search to the characters of one block.
        const size_t block = size_t(bytePos) / kBlock;
        if (block + 1 >= m_blockIndex.size()) return -1;
        auto first = m_tokens.begin() + m_blockIndex[block];
        // One token more than the next block's entry is included because a character may straddle
        // the border: one at bytes 255 to 256 is the entry of block 1, yet position 255 is looked
        // up in block 0.
        auto last = m_tokens.begin() + std::min<long>(long(count), m_blockIndex[block + 1] + 1);
        auto it = std::lower_bound(first, last, bytePos,
                                   [](const MBCSToken& t, long pos) { return t.GetEndPos() < pos; });
        // Tokens dropped by the type mask leave gaps, and a position inside a gap belongs to no
        // token.
        if (it == m_tokens.end() || it->GetStartPos() > bytePos || it->GetEndPos() < bytePos) return -1;
        index = long(it - m_tokens.begin());
    }
    return index < GetCharCount() ? index : -1;
}

MBCSToken MBCS_Tokenizer::GetToken(long index) const {
    // An index out of range gives the default token, of kind MBCS_CHAR_EMPTY with positions of -1.
    if (index < 0 || index >= GetCharCount()) return MBCSToken();
    if (IsSingleByteMode()) {
        if (size_t(index) >= m_text.length()) return MBCSToken();
        return MBCSToken(MBCS_CHAR_SBCS, wxString(m_text[size_t(index)]), index, index, index);
    }
    if (size_t(index) >= m_tokens.GetCount()) return MBCSToken();
    return m_tokens[size_t(index)];
}

bool MBCS_Tokenizer::HasMoreTokens() const {
    return m_cursor < GetCharCount();
}

MBCSToken MBCS_Tokenizer::GetNextToken() {
    if (!HasMoreTokens()) return MBCSToken();
    return GetToken(m_cursor++);
}

MBCSToken MBCS_Tokenizer::GetLastToken() const {
    return GetToken(GetCharCount() - 1);
}

wxArrayString MBCS_Tokenizer::GetStringArray() {
    if (!m_charStringsReady) {
        m_charStrings.Empty();
        if (IsSingleByteMode()) {
            m_charStrings.Alloc(m_text.length());
            for (size_t i = 0; i < m_text.length(); ++i) m_charStrings.Add(wxString(m_text[i]));
        } else {
            m_charStrings.Alloc(m_tokens.GetCount());
            for (const MBCSToken& t : m_tokens) m_charStrings.Add(t.Lexeme());
        }
        m_charStringsReady = true;
    }
    return m_charStrings;
}

bool MBCS_Tokenizer::Is_PSF() {
    if (IsSingleByteMode() || m_tokens.IsEmpty()) return true;
    const size_t n = m_tokens.GetCount();
    for (size_t i = 0; i < n; ++i) {
        // A marked character must be followed by a token that is a lone backslash: 81 5C then 5C
        // passes, 81 5C then 41 does not. Characters joined by an x5C variant carry another mark
        // and pass untested.
        if (!(m_tokens[i].GetType() & MBCS_MARK_5C)) continue;
        if (i + 1 >= n || m_tokens[i + 1].Lexeme() != kBackslash) return false;
    }
    return true;
}

wxString MBCS_Tokenizer::Get_PSF_String(bool slashForm, bool escapeParentheses) {
    // One form is kept, together with the arguments it was built for; other arguments rebuild and
    // replace it.
    if (m_stringFormReady &&
        (m_stringFormAnyArgs || (m_stringFormSlash == slashForm && m_stringFormParens == escapeParentheses)))
        return m_stringForm;
    wxString form;
    if (IsSingleByteMode()) {
        if (!escapeParentheses) {
            form = m_text;
        } else {
            form.reserve(m_text.length() + 16);
            for (size_t i = 0; i < m_text.length(); ++i) {
                const wxChar c = m_text[i];
                // A parenthesis that already follows a backslash is left alone, so "(a\)" becomes
                // "\(a\)".
                if ((c == '(' || c == ')') && (i == 0 || m_text[i - 1] != '\\')) form += '\\';
                form += c;
            }
        }
    } else {
        form.reserve(m_text.length() + 16);
        // The bytes 81 5C become 81 5C 2F with slashForm and 81 5C 5C without; characters already
        // joined carry another mark and are copied.
        const wxString escaped = slashForm ? wxString("\\/") : wxString("\\\\");
        // Comparing whole lexemes, not the last byte, keeps a trail byte 5C from passing for an
        // escape, so a parenthesis behind 81 5C is still escaped.
        wxString previous;
        for (const MBCSToken& t : m_tokens) {
            wxString s;
            if (t.GetType() & MBCS_MARK_5C)
                s = ReplacedAll(t.Lexeme(), kBackslash, escaped);
            else if (escapeParentheses && previous != kBackslash && (t.Lexeme() == "(" || t.Lexeme() == ")"))
                s = kBackslash + t.Lexeme();
            else
                s = t.Lexeme();
            form += s;
            previous = s;
        }
    }
    m_stringForm = form;
    m_stringFormReady = true;
    m_stringFormAnyArgs = false;
    m_stringFormSlash = slashForm;
    m_stringFormParens = escapeParentheses;
    return m_stringForm;
}

wxString MBCS_Tokenizer::Get_TWF_String() {
    if (m_textFormReady) return m_textForm;
    if (IsSingleByteMode()) {
        m_textForm = m_text;
    } else {
        wxString form;
        form.reserve(m_text.length());
        for (const MBCSToken& t : m_tokens) form += UnescapedLexeme(t);
        m_textForm = form;
    }
    m_textFormReady = true;
    return m_textForm;
}

// Goes further than Get_TWF_String: after a character marked MBCS_MARK_5C a separate backslash
// token is dropped too. The tokens 81 5C, 5C and 41 give 81 5C 41, and at most one such token is
// dropped per character.
wxString MBCS_Tokenizer::RemoveAllEscapeChars() {
    if (IsSingleByteMode()) return m_text;
    wxString out;
    out.reserve(m_text.length());
    const size_t n = m_tokens.GetCount();
    for (size_t i = 0; i < n; ++i) {
        const MBCSToken& t = m_tokens[i];
        out += UnescapedLexeme(t);
        if ((t.GetType() & MBCS_MARK_5C) && i + 1 < n && m_tokens[i + 1].GetType() == MBCS_CHAR_SINGLE &&
            m_tokens[i + 1].Lexeme() == kBackslash)
            ++i;
    }
    return out;
}

// ---------------------------------------------------------------- detection

bool MBCS_Tokenizer::TryEncoding(const wxString& line, long encoding, MBCS_EncodingMatchArray& tally, bool& hit,
                                 long decisiveCount, bool& decided) {
    // Mask -1 keeps the invalid tokens, which are looked for below. The block index no longer fits
    // the replaced tokens.
    MBCS_LexText(encoding, line, m_tokens, -1);
    m_blockIndexReady = false;
    const unsigned kind = MBCS_CharKindOfEncoding(encoding);
    long count = 0;
    long covered = 0;
    bool invalid = false;
    for (const MBCSToken& t : m_tokens) {
        if (t.GetType() & kind) {
            ++count;
            covered += t.GetLen();
        }
        if (t.GetType() == MBCS_CHAR_INVALID) invalid = true;
    }
    // This comes before the early return, so that invalid bytes count against an encoding even on
    // a line without multi-byte characters.
    if (invalid) tally.MarkInvalid(encoding);
    if (count <= 0) return false;
    m_detection.Empty();
    m_detection.Add(int(encoding));
    m_detection.Add(int(count));
    m_detection.Add(int(m_tokens.GetCount()));
    const long accumulated = tally.AddEntry(encoding, count, long(m_tokens.GetCount()), covered);
    hit = true;
    // Only an encoding still valid for everything tried may end the search early.
    if (accumulated >= decisiveCount && !tally.IsInvalid(encoding)) decided = true;
    return true;
}

// The trials share one signature so that DetectCharEncodingType can hold them in a table of member
// pointers.
#define MBCS_DEFINE_TRIAL(name, encoding)                                                                      \
    bool MBCS_Tokenizer::name(const wxString& line, MBCS_EncodingMatchArray& tally, bool& hit, long decisive, \
                              bool& decided) {                                                               \
        return TryEncoding(line, encoding, tally, hit, decisive, decided);                                     \
    }

MBCS_DEFINE_TRIAL(IsUTF8_EncodingType, MBCS_ENC_UTF8)
MBCS_DEFINE_TRIAL(IsSJIS_EncodingType, MBCS_ENC_SJIS)
MBCS_DEFINE_TRIAL(IsEUC_JP_EncodingType, MBCS_ENC_EUC_JP)
MBCS_DEFINE_TRIAL(IsBIG5_EncodingType, MBCS_ENC_BIG5)
MBCS_DEFINE_TRIAL(IsBIG5_PLUS_EncodingType, MBCS_ENC_BIG5_PLUS)
MBCS_DEFINE_TRIAL(IsGBK_EncodingType, MBCS_ENC_GBK)
MBCS_DEFINE_TRIAL(IsGB18030_EncodingType, MBCS_ENC_GB18030)
MBCS_DEFINE_TRIAL(IsEUC_CN_EncodingType, MBCS_ENC_EUC_CN)
MBCS_DEFINE_TRIAL(IsEUC_TW_EncodingType, MBCS_ENC_EUC_TW)
MBCS_DEFINE_TRIAL(IsJOHAB_EncodingType, MBCS_ENC_JOHAB)
MBCS_DEFINE_TRIAL(IsUHC_EncodingType, MBCS_ENC_UHC)
MBCS_DEFINE_TRIAL(IsEUC_KR_EncodingType, MBCS_ENC_EUC_KR)

#undef MBCS_DEFINE_TRIAL

wxArrayInt MBCS_Tokenizer::DetectCharEncodingType(const wxString& text, long maxLines, long linesAfterHit,
                                                  long decisiveCount) {
    if (linesAfterHit < 1) linesAfterHit = 1;
    if (decisiveCount < 2) decisiveCount = 2;
    typedef bool (MBCS_Tokenizer::*Trial)(const wxString&, MBCS_EncodingMatchArray&, bool&, long, bool&);
    // The order must match kDetectOrder, since DetectRank settles ties by that list.
    static const Trial trials[] = {
        &MBCS_Tokenizer::IsUTF8_EncodingType,   &MBCS_Tokenizer::IsSJIS_EncodingType,
        &MBCS_Tokenizer::IsEUC_JP_EncodingType, &MBCS_Tokenizer::IsBIG5_EncodingType,
        &MBCS_Tokenizer::IsBIG5_PLUS_EncodingType, &MBCS_Tokenizer::IsGBK_EncodingType,
        &MBCS_Tokenizer::IsGB18030_EncodingType, &MBCS_Tokenizer::IsEUC_CN_EncodingType,
        &MBCS_Tokenizer::IsEUC_TW_EncodingType, &MBCS_Tokenizer::IsJOHAB_EncodingType,
        &MBCS_Tokenizer::IsUHC_EncodingType,    &MBCS_Tokenizer::IsEUC_KR_EncodingType};

    MBCS_EncodingMatchArray tally;
    // Both characters are separate delimiters, so a CR LF pair ends one line, and blank lines
    // between others are skipped without being counted.
    MyFastStringTokenizer lines(text, "\r\n", false);
    bool hit = false;
    bool decided = false;
    long tried = 0;
    while (!decided && lines.HasMoreTokens()) {
        const wxString line = lines.GetNextToken();
        ++tried;
        for (Trial trial : trials) {
            (this->*trial)(line, tally, hit, decisiveCount, decided);
            if (decided) break;
        }
        if (decided || tried >= maxLines) break;
        if (hit && tried >= linesAfterHit) break;
    }
    wxArrayInt result;
    // A single multi-byte character in the whole text is not enough to name its encoding.
    tally.GetTopEncodingMatchFound(result, 2);
    return result;
}
