/*
 * Cuts byte strings into characters, one token per character, for a set of East Asian encodings
 * and UTF-8. ScannerOf maps an encoding value to a scanner; Lex then walks the text under that
 * scanner's lock, asks ScanMulti for the length and kind of each character above 0x7F, and stores
 * those the mask selects. The lexer classes and MBCS_LexText both end in Lex, while MBCS_WalkChars
 * makes the same cuts through ScanMulti without building tokens. A byte that starts no valid
 * character becomes a one-byte character, so cutting goes on after damaged input.
 */
#include "MBCSToken.h"

#include <algorithm>
#include <climits>

#include <cstdio>
#include <cstdlib>
#include <mutex>
#include <new>

const wxString MBCSScanVersion("7.0");

// ---------------------------------------------------------------- MBCSToken

MBCSToken::MBCSToken() : m_type(MBCS_CHAR_EMPTY), m_start(-1), m_end(-1), m_index(-1) {}

MBCSToken::MBCSToken(unsigned type, const wxString& lexeme, long start, long end, long index)
    : m_type(type), m_lexeme(lexeme), m_start(start), m_end(end), m_index(index) {}

MBCSToken::MBCSToken(unsigned type, const wxString& lexeme, long start, long end)
    : m_type(type), m_lexeme(lexeme), m_start(start), m_end(end), m_index(-1) {}

MBCSToken::MBCSToken(unsigned type, const char* lexeme, long start, long end)
    : MBCSToken(type, wxString::From8BitData(lexeme ? lexeme : ""), start, end) {}

// Without positions the token is placed at byte 0 with an inclusive end: a two-byte lexeme spans 0
// to 1, an empty one 0 to -1.
MBCSToken::MBCSToken(unsigned type, const wxString& lexeme)
    : m_type(type), m_lexeme(lexeme), m_start(0), m_end(long(lexeme.length()) - 1), m_index(-1) {}

MBCSToken::MBCSToken(unsigned type, const char* lexeme)
    : MBCSToken(type, wxString::From8BitData(lexeme ? lexeme : "")) {}

// Moves the token back to byte 0 and derives the end from the lexeme again; the index stays as it
// was.
void MBCSToken::Reset() {
    m_start = 0;
    m_end = GetLen() - 1;
}

void MBCSToken::RePos(int delta) {
    m_start += delta;
    m_end += delta;
}

// ---------------------------------------------------- RawArrayOfMBCSTokens

void RawArrayOfMBCSTokens::Add(MBCSToken* token) {
    if (!token) return;
    // The contents are moved into the vector and the emptied heap object is freed here, so the
    // caller must not use the pointer afterwards.
    m_items.push_back(std::move(*token));
    delete token;
}

void RawArrayOfMBCSTokens::Insert(const MBCSToken& token, size_t index) {
    if (index > m_items.size()) index = m_items.size();
    m_items.insert(m_items.begin() + index, token);
}

void RawArrayOfMBCSTokens::Insert(MBCSToken* token, size_t index) {
    if (!token) return;
    Insert(*token, index);
    delete token;
}

void RawArrayOfMBCSTokens::RemoveAt(size_t index, size_t count) {
    if (index >= m_items.size()) return;
    // Comparing with what is left avoids index + count, which could wrap for a huge count. With
    // five tokens, index 3 and count 10, the count becomes 2.
    if (count > m_items.size() - index) count = m_items.size() - index;
    m_items.erase(m_items.begin() + index, m_items.begin() + index + count);
}

// ----------------------------------------------------------------- scanners

namespace {

// The values index g_scanLocks, so SC_COUNT must stay last. The _X scanners are the backslash-pair
// variants.
enum Scanner {
    SC_BIG5, SC_BIG5_X, SC_BIG5P, SC_BIG5P_X, SC_EUC_CN, SC_EUC_JP, SC_EUC_KR,
    SC_EUC_TW, SC_GBK, SC_GBK_X, SC_GB18030, SC_GB18030_X, SC_JOHAB, SC_JOHAB_X,
    SC_SJIS, SC_SJIS_X, SC_UHC, SC_UTF8, SC_COUNT
};

// One lock per scanner: scans of one encoding run one after another, scans of
// different encodings may run at the same time.
std::mutex g_scanLocks[SC_COUNT];

inline bool In(unsigned c, unsigned lo, unsigned hi) { return c >= lo && c <= hi; }

// Reads bytes with a bound: past the end every byte is 0x100, which matches
// no range, so a truncated character is never read beyond the text.
struct Bytes {
    const wchar_t* p;
    size_t n;
    unsigned operator[](size_t i) const { return i < n ? unsigned(p[i]) : 0x100u; }
};

// A double-byte character with trail byte 0x5C: marked, or in the x5C
// variants joined with a following backslash or slash.
inline size_t Double(const Bytes& b, unsigned kind, bool x5c, unsigned& type) {
    // Called only after the lead and trail bytes have matched. The bytes 81 5C 5C give one
    // three-byte character marked MBCS_MARK_5C5C in an x5C variant, but otherwise a two-byte one
    // marked MBCS_MARK_5C, with the last backslash left for the next character. At most one of the
    // three marks is set.
    type = kind;
    if (b[1] != 0x5C) return 2;
    if (x5c && b[2] == 0x5C) { type = kind | MBCS_MARK_5C5C; return 3; }
    if (x5c && b[2] == 0x2F) { type = kind | MBCS_MARK_5C2F; return 3; }
    type = kind | MBCS_MARK_5C;
    return 2;
}

inline bool Cont(unsigned c) { return In(c, 0x80, 0xBF); }

// Length and kind of the character at b[0] (b.n >= 1). 0 = no multi-byte form.
size_t ScanMulti(Scanner sc, const Bytes& b, unsigned& type) {
    // A return of 0 may leave a kind in type, so callers have to go by the length.
    const unsigned c = b[0];
    const unsigned t = b[1];
    switch (sc) {
    case SC_BIG5: case SC_BIG5_X:
        if (In(c, 0xA1, 0xFE) && (In(t, 0x40, 0x7E) || In(t, 0xA1, 0xFE)))
            return Double(b, MBCS_CHAR_BIG5, sc == SC_BIG5_X, type);
        return 0;
    case SC_BIG5P: case SC_BIG5P_X:
        if (In(c, 0x81, 0xFE) && (In(t, 0x40, 0x7E) || In(t, 0x80, 0xFE)))
            return Double(b, MBCS_CHAR_BIG5_PLUS, sc == SC_BIG5P_X, type);
        return 0;
    case SC_EUC_CN: case SC_EUC_KR:
        if (In(c, 0xA1, 0xFE) && In(t, 0xA1, 0xFE)) {
            type = sc == SC_EUC_CN ? MBCS_CHAR_EUC_CN : MBCS_CHAR_EUC_KR;
            return 2;
        }
        return 0;
    case SC_EUC_JP:
        type = MBCS_CHAR_EUC_JP;
        if (c == 0x8E && In(t, 0xA0, 0xDF)) return 2;
        if (In(c, 0xA1, 0xFE) && In(t, 0xA1, 0xFE)) return 2;
        if (c == 0x8F && In(t, 0xA1, 0xFE) && In(b[2], 0xA1, 0xFE)) return 3;
        return 0;
    case SC_EUC_TW:
        type = MBCS_CHAR_EUC_TW;
        if (In(c, 0xA1, 0xFE) && In(t, 0xA1, 0xFE)) return 2;
        if (c == 0x8E && In(t, 0xA1, 0xB0) && In(b[2], 0xA1, 0xFE) && In(b[3], 0xA1, 0xFE)) return 4;
        return 0;
    case SC_GBK: case SC_GBK_X:
        if (In(c, 0x81, 0xFE) && (In(t, 0x40, 0x7E) || In(t, 0x80, 0xFE)))
            return Double(b, MBCS_CHAR_GBK, sc == SC_GBK_X, type);
        return 0;
    case SC_GB18030: case SC_GB18030_X:
        // The second byte tells the two forms apart: 30 to 39 lies outside the two-byte trail
        // ranges. 81 30 81 30 is one character, while 81 30 41 matches neither form and returns 0.
        if (In(c, 0x81, 0xFE) && In(t, 0x30, 0x39) && In(b[2], 0x81, 0xFE) && In(b[3], 0x30, 0x39)) {
            type = MBCS_CHAR_GB18030;
            return 4;
        }
        if (In(c, 0x81, 0xFE) && (In(t, 0x40, 0x7E) || In(t, 0x80, 0xFE)))
            return Double(b, MBCS_CHAR_GB18030, sc == SC_GB18030_X, type);
        return 0;
    case SC_JOHAB: case SC_JOHAB_X:
        if ((In(c, 0x84, 0xD3) && (In(t, 0x41, 0x7E) || In(t, 0x81, 0xFE))) ||
            ((In(c, 0xD8, 0xDE) || In(c, 0xE0, 0xF9)) && (In(t, 0x31, 0x7E) || In(t, 0x91, 0xFE))))
            return Double(b, MBCS_CHAR_JOHAB, sc == SC_JOHAB_X, type);
        return 0;
    case SC_SJIS: case SC_SJIS_X:
        if ((In(c, 0x81, 0x9F) || In(c, 0xE0, 0xFC)) && (In(t, 0x40, 0x7E) || In(t, 0x80, 0xFC)))
            return Double(b, MBCS_CHAR_SJIS, sc == SC_SJIS_X, type);
        // A single byte with its own kind, so counts that test for MBCS_CHAR_SJIS leave it out.
        if (In(c, 0xA0, 0xDF)) {
            type = MBCS_CHAR_SJIS_KANA;
            return 1;
        }
        return 0;
    case SC_UHC:
        if (In(c, 0x81, 0xFE) && (In(t, 0x41, 0x5A) || In(t, 0x61, 0x7A) || In(t, 0x81, 0xFE)))
            return Double(b, MBCS_CHAR_UHC, false, type);
        return 0;
    case SC_UTF8: {
        type = MBCS_CHAR_UTF8;
        size_t more = 0;
        // The raised lower bounds reject overlong forms: E0 80 80 would spend three bytes on a
        // value that fits in fewer, and fails because 80 is below A0. E3 81 82 passes with more =
        // 2 and returns 3. Leads up to FD are accepted, giving up to six bytes.
        unsigned lo = 0x80, hi = 0xBF;  // range of the first continuation byte
        if (In(c, 0xC2, 0xDF)) more = 1;
        else if (c == 0xE0) { more = 2; lo = 0xA0; }
        else if (In(c, 0xE1, 0xEF)) more = 2;
        else if (c == 0xF0) { more = 3; lo = 0x90; }
        else if (In(c, 0xF1, 0xF7)) more = 3;
        else if (c == 0xF8) { more = 4; lo = 0x88; }
        else if (In(c, 0xF9, 0xFB)) more = 4;
        else if (c == 0xFC) { more = 5; lo = 0x84; }
        else if (c == 0xFD) more = 5;
        else return 0;
        if (!In(t, lo, hi)) return 0;
        for (size_t i = 2; i <= more; ++i)
            if (!Cont(b[i])) return 0;
        return more + 1;
    }
    case SC_COUNT:
        break;
    }
    return 0;
}

// Ends the process with exit code 2, so callers do not go on with a partly filled array.
[[noreturn]] void OutOfMemory(const char* step) {
    std::fprintf(stderr, "mbcsscan: out of memory while %s\n", step);
    std::exit(2);
}

void Lex(Scanner sc, const wxString& text, RawArrayOfMBCSTokens& tokens, long mask) {
    std::lock_guard<std::mutex> lock(g_scanLocks[sc]);
    const unsigned m = unsigned(mask);
    try {
        tokens.Empty();
        const wchar_t* p = text.wc_str();
        const size_t n = text.length();
        // Room is reserved only when all characters are kept, guessing two bytes for each; a
        // longer result just makes the vector grow.
        if (m == 0xFFFFFFFFu) tokens.Alloc(n / 2 + 1);
        size_t pos = 0;
        while (pos < n) {
            Bytes b{p + pos, n - pos};
            unsigned type = 0;
            size_t len = b[0] <= 0x7F ? 0 : ScanMulti(sc, b, type);
            if (len == 0) {
                // Moving on by one byte guarantees progress and lets the byte after a broken lead
                // start a character of its own.
                len = 1;
                type = b[0] <= 0x7F ? MBCS_CHAR_SINGLE : MBCS_CHAR_INVALID;
            }
            if (type & m) {
                // The index counts stored tokens, not characters of the text: a mask that drops
                // characters leaves gaps in the byte positions but none in the indexes.
                const long index = long(tokens.GetCount());
                // A NUL byte is a character with an empty lexeme.
                if (len == 1 && p[pos] == 0)
                    tokens.Add(MBCSToken(type, wxString(), long(pos), long(pos), index));
                else
                    tokens.Add(MBCSToken(type, wxString(p + pos, len), long(pos), long(pos + len - 1), index));
            }
            pos += len;
        }
    } catch (const std::bad_alloc&) {
        OutOfMemory("building the character array");
    }
}

// Gives -1 for a value without a scanner. The EUC, UHC and UTF-8 scanners accept no 5C as a
// trailing byte, so the backslash-pair variant is refused for them.
int ScannerOf(long encoding) {
    const bool x5c = (encoding & MBCS_ENC_X5C) != 0;
    switch (encoding & ~long(MBCS_ENC_X5C)) {
    case MBCS_ENC_BIG5: return x5c ? SC_BIG5_X : SC_BIG5;
    case MBCS_ENC_BIG5_PLUS: return x5c ? SC_BIG5P_X : SC_BIG5P;
    case MBCS_ENC_GBK: return x5c ? SC_GBK_X : SC_GBK;
    case MBCS_ENC_GB18030: return x5c ? SC_GB18030_X : SC_GB18030;
    case MBCS_ENC_JOHAB: return x5c ? SC_JOHAB_X : SC_JOHAB;
    case MBCS_ENC_SJIS: return x5c ? SC_SJIS_X : SC_SJIS;
    case MBCS_ENC_EUC_CN: return x5c ? -1 : SC_EUC_CN;
    case MBCS_ENC_EUC_JP: return x5c ? -1 : SC_EUC_JP;
    case MBCS_ENC_EUC_KR: return x5c ? -1 : SC_EUC_KR;
    case MBCS_ENC_EUC_TW: return x5c ? -1 : SC_EUC_TW;
    case MBCS_ENC_UHC: return x5c ? -1 : SC_UHC;
    case MBCS_ENC_UTF8: return x5c ? -1 : SC_UTF8;
    default: return -1;
    }
}

}  // namespace

// Each LexIt only passes its scanner to Lex; the lexer objects add no state of their own.
#define MBCS_DEFINE_LEXER(name, scanner)                                                \
    void name::LexIt(const wxString& text, RawArrayOfMBCSTokens& tokens, long mask) {   \
        Lex(scanner, text, tokens, mask);                                               \
    }

MBCS_DEFINE_LEXER(SJIS_Lexer, SC_SJIS)
MBCS_DEFINE_LEXER(SJIS_x5C_Lexer, SC_SJIS_X)
MBCS_DEFINE_LEXER(BIG5_Lexer, SC_BIG5)
MBCS_DEFINE_LEXER(BIG5_x5C_Lexer, SC_BIG5_X)
MBCS_DEFINE_LEXER(BIG5_PLUS_Lexer, SC_BIG5P)
MBCS_DEFINE_LEXER(BIG5_PLUS_x5C_Lexer, SC_BIG5P_X)
MBCS_DEFINE_LEXER(EUC_CN_Lexer, SC_EUC_CN)
MBCS_DEFINE_LEXER(EUC_JP_Lexer, SC_EUC_JP)
MBCS_DEFINE_LEXER(EUC_KR_Lexer, SC_EUC_KR)
MBCS_DEFINE_LEXER(EUC_TW_Lexer, SC_EUC_TW)
MBCS_DEFINE_LEXER(GBK_Lexer, SC_GBK)
MBCS_DEFINE_LEXER(GBK_x5C_Lexer, SC_GBK_X)
MBCS_DEFINE_LEXER(GB18030_Lexer, SC_GB18030)
MBCS_DEFINE_LEXER(GB18030_x5C_Lexer, SC_GB18030_X)
MBCS_DEFINE_LEXER(JOHAB_Lexer, SC_JOHAB)
MBCS_DEFINE_LEXER(JOHAB_x5C_Lexer, SC_JOHAB_X)
MBCS_DEFINE_LEXER(UHC_Lexer, SC_UHC)
MBCS_DEFINE_LEXER(UTF8_Lexer, SC_UTF8)

bool MBCS_IsLexerEncoding(long encoding) { return ScannerOf(encoding) >= 0; }

MBCS_Walk MBCS_WalkChars(long encoding, const wxString& text, long from, long at, long limit,
                         std::vector<long>* backslashEnds) {
    const long n = long(text.length());
    MBCS_Walk walk;
    walk.start = std::max(0L, std::min(from, n));
    if (limit < 0) limit = LONG_MAX;
    const int sc = ScannerOf(encoding);
    // The limit is compared with the bytes left before it is added, since start + LONG_MAX would
    // overflow. With n = 10, from = 2, at = 7 and limit = 3 the stop is min(7, 10, 5) = 5, giving
    // chars 3 and previous 4.
    if (sc < 0) {
        // One byte, one character.
        const long stop = std::min({std::max(at, walk.start), n, limit < n - walk.start ? walk.start + limit : n});
        walk.chars = stop - walk.start;
        walk.previous = stop > walk.start ? stop - 1 : -1;
        walk.start = stop;
        return walk;
    }
    const wchar_t* p = text.wc_str();
    long pos = walk.start;
    while (pos < n && walk.chars < limit) {
        size_t len = 1;
        unsigned type = 0;
        if (unsigned(p[pos]) > 0x7F) {
            // The same cut as Lex: the bound is the end of the whole text.
            len = ScanMulti(Scanner(sc), Bytes{p + pos, size_t(n - pos)}, type);
            if (len == 0) len = 1;
        }
        // A character is passed only if it ends at or before at. A two-byte one starting at 4
        // stops the walk for at = 5, but not for at = 6.
        if (pos + long(len) > at) break;
        // Joined characters carry one of the other two marks and are not reported.
        if (backslashEnds && (type & MBCS_MARK_5C)) backslashEnds->push_back(pos + long(len));
        walk.previous = pos;
        pos += long(len);
        ++walk.chars;
    }
    walk.start = pos;
    return walk;
}

bool MBCS_LexText(long encoding, const wxString& text, RawArrayOfMBCSTokens& tokens, long mask) {
    const int sc = ScannerOf(encoding);
    if (sc < 0) return false;
    Lex(Scanner(sc), text, tokens, mask);
    return true;
}

unsigned MBCS_CharKindOfEncoding(long encoding) {
    switch (encoding & ~long(MBCS_ENC_X5C)) {
    case MBCS_ENC_BIG5: return MBCS_CHAR_BIG5;
    case MBCS_ENC_BIG5_PLUS: return MBCS_CHAR_BIG5_PLUS;
    case MBCS_ENC_EUC_CN: return MBCS_CHAR_EUC_CN;
    case MBCS_ENC_EUC_JP: return MBCS_CHAR_EUC_JP;
    case MBCS_ENC_EUC_KR: return MBCS_CHAR_EUC_KR;
    case MBCS_ENC_EUC_TW: return MBCS_CHAR_EUC_TW;
    case MBCS_ENC_GBK: return MBCS_CHAR_GBK;
    case MBCS_ENC_GB18030: return MBCS_CHAR_GB18030;
    case MBCS_ENC_JOHAB: return MBCS_CHAR_JOHAB;
    case MBCS_ENC_SJIS: return MBCS_CHAR_SJIS;
    case MBCS_ENC_UHC: return MBCS_CHAR_UHC;
    case MBCS_ENC_UTF8: return MBCS_CHAR_UTF8;
    default: return 0;
    }
}
