// Characters of multi-byte texts: MBCSToken, the token array and one lexer
// class per encoding. Texts are byte strings in wxString (one byte per wxChar,
// wxString::From8BitData); positions are byte offsets, ends inclusive.
#pragma once

#include <wx/string.h>

#include <cstddef>
#include <vector>

// Version of the multi-byte lexer library.
extern const wxString MBCSScanVersion;

// Character kinds (MBCSToken::GetType).
enum : unsigned {
    MBCS_CHAR_SINGLE = 0x1,         // 0x00-0x7F in a multi-byte text
    MBCS_CHAR_SBCS = 0x2,           // one byte of a single-byte text
    MBCS_CHAR_BIG5 = 0x4,
    MBCS_CHAR_BIG5_PLUS = 0x8,
    MBCS_CHAR_EUC_CN = 0x10,
    MBCS_CHAR_EUC_JP = 0x20,
    MBCS_CHAR_EUC_KR = 0x40,
    MBCS_CHAR_EUC_TW = 0x80,
    MBCS_CHAR_GBK = 0x100,
    MBCS_CHAR_GB18030 = 0x200,
    MBCS_CHAR_JOHAB = 0x400,
    MBCS_CHAR_SJIS = 0x800,
    MBCS_CHAR_SJIS_KANA = 0x1000,
    MBCS_CHAR_UHC = 0x2000,
    MBCS_CHAR_UTF8 = 0x4000,
    MBCS_CHAR_INVALID = 0x4000000,
    MBCS_CHAR_EMPTY = 0x8000000,
    // Backslash marks added to a multi-byte character's kind.
    MBCS_MARK_5C = 0x20000000,      // contains a backslash
    MBCS_MARK_5C5C = 0x40000000,    // contains two backslashes in a row
    MBCS_MARK_5C2F = 0x80000000,    // contains a backslash and a slash
    MBCS_MARK_ALL = 0xE0000000
};

// Encoding values (lexer selection, MBCS_Tokenizer, CodePageToEncodingType).
enum : long {
    MBCS_ENC_BIG5 = 4,
    MBCS_ENC_BIG5_PLUS = 8,
    MBCS_ENC_EUC_CN = 16,
    MBCS_ENC_EUC_JP = 32,
    MBCS_ENC_EUC_KR = 64,
    MBCS_ENC_EUC_TW = 128,
    MBCS_ENC_GBK = 256,
    MBCS_ENC_GB18030 = 512,
    MBCS_ENC_SBCS_WESTERN = 8192,
    MBCS_ENC_SBCS_OTHER = 16384,
    MBCS_ENC_JOHAB = 0x8000,
    MBCS_ENC_SJIS = 0x10000,
    MBCS_ENC_UHC = 0x20000,
    MBCS_ENC_UTF8 = 0x40000,
    MBCS_ENC_DETECT = 0x10000000,
    MBCS_ENC_SYSTEM = 0x20000000,
    MBCS_ENC_X5C = 0x40000000       // added: the backslash-pair variant
};

class MBCSToken {
public:
    MBCSToken();
    MBCSToken(unsigned type, const wxString& lexeme, long start, long end, long index);
    MBCSToken(unsigned type, const wxString& lexeme, long start, long end);
    MBCSToken(unsigned type, const char* lexeme, long start, long end);
    MBCSToken(unsigned type, const wxString& lexeme);
    MBCSToken(unsigned type, const char* lexeme);

    unsigned GetType() const { return m_type; }
    wxString GetLexeme() const { return m_lexeme; }
    // The lexeme without a copy.
    const wxString& Lexeme() const { return m_lexeme; }
    long GetStartPos() const { return m_start; }
    long GetEndPos() const { return m_end; }
    long GetIndex() const { return m_index; }
    long GetLen() const { return long(m_lexeme.length()); }
    void Reset();
    void RePos(int delta);

protected:
    void SetLexeme(const wxString& lexeme) { m_lexeme = lexeme; }
    void SetIndex(long index) { m_index = index; }

private:
    friend class MBCS_TokenIterator;

    unsigned m_type;
    wxString m_lexeme;
    long m_start;
    long m_end;
    long m_index;
};

// The characters of a text in order. Held by value in one vector (a text of
// millions of characters must not cost one heap block per character); the
// interface is that of the toolkit's object arrays.
class RawArrayOfMBCSTokens {
public:
    size_t GetCount() const { return m_items.size(); }
    bool IsEmpty() const { return m_items.empty(); }
    MBCSToken& Item(size_t i) { return m_items.at(i); }
    const MBCSToken& Item(size_t i) const { return m_items.at(i); }
    MBCSToken& operator[](size_t i) { return m_items.at(i); }
    const MBCSToken& operator[](size_t i) const { return m_items.at(i); }
    MBCSToken& Last() { return m_items.back(); }
    const MBCSToken& Last() const { return m_items.back(); }

    void Add(const MBCSToken& token) { m_items.push_back(token); }
    void Add(MBCSToken&& token) { m_items.push_back(std::move(token)); }
    // Takes ownership of a separately allocated token, as the object arrays do.
    void Add(MBCSToken* token);
    void Insert(const MBCSToken& token, size_t index);
    void Insert(MBCSToken* token, size_t index);
    void RemoveAt(size_t index, size_t count = 1);
    void Empty() { m_items.clear(); }
    void Clear() { m_items.clear(); m_items.shrink_to_fit(); }
    void Alloc(size_t count) { m_items.reserve(count); }

    std::vector<MBCSToken>::iterator begin() { return m_items.begin(); }
    std::vector<MBCSToken>::iterator end() { return m_items.end(); }
    std::vector<MBCSToken>::const_iterator begin() const { return m_items.begin(); }
    std::vector<MBCSToken>::const_iterator end() const { return m_items.end(); }

private:
    std::vector<MBCSToken> m_items;
};

// A per-encoding lexer: LexIt replaces the array's contents with the
// characters of the text whose kind has a bit in common with the mask.
class MBCS_Lexer {
public:
    virtual ~MBCS_Lexer() = default;
    virtual void LexIt(const wxString& text, RawArrayOfMBCSTokens& tokens, long mask) = 0;
};

// Leaves the array untouched.
class ASCII8_Lexer : public MBCS_Lexer {
public:
    void LexIt(const wxString&, RawArrayOfMBCSTokens&, long) override {}
};

#define MBCS_DECLARE_LEXER(name)                                                        \
    class name : public MBCS_Lexer {                                                    \
    public:                                                                             \
        void LexIt(const wxString& text, RawArrayOfMBCSTokens& tokens, long mask) override; \
    };

MBCS_DECLARE_LEXER(SJIS_Lexer)
MBCS_DECLARE_LEXER(SJIS_x5C_Lexer)
MBCS_DECLARE_LEXER(BIG5_Lexer)
MBCS_DECLARE_LEXER(BIG5_x5C_Lexer)
MBCS_DECLARE_LEXER(BIG5_PLUS_Lexer)
MBCS_DECLARE_LEXER(BIG5_PLUS_x5C_Lexer)
MBCS_DECLARE_LEXER(EUC_CN_Lexer)
MBCS_DECLARE_LEXER(EUC_JP_Lexer)
MBCS_DECLARE_LEXER(EUC_KR_Lexer)
MBCS_DECLARE_LEXER(EUC_TW_Lexer)
MBCS_DECLARE_LEXER(GBK_Lexer)
MBCS_DECLARE_LEXER(GBK_x5C_Lexer)
MBCS_DECLARE_LEXER(GB18030_Lexer)
MBCS_DECLARE_LEXER(GB18030_x5C_Lexer)
MBCS_DECLARE_LEXER(JOHAB_Lexer)
MBCS_DECLARE_LEXER(JOHAB_x5C_Lexer)
MBCS_DECLARE_LEXER(UHC_Lexer)
MBCS_DECLARE_LEXER(UTF8_Lexer)

#undef MBCS_DECLARE_LEXER

// True when the encoding value selects one of the eighteen lexers.
bool MBCS_IsLexerEncoding(long encoding);

// Where a walk over the characters of a text stopped.
struct MBCS_Walk {
    long chars = 0;      // characters walked over
    long start = 0;      // byte where the walk stopped: the start of the next character, or the end
    long previous = -1;  // start of the last character walked over; -1 for none
};
// Walks the characters of a text as the encoding's lexer cuts them (one byte
// each for an encoding without a lexer), from byte `from` (a character start),
// without building tokens: stops at the character holding byte `at`, after
// `limit` characters (negative: no limit) or at the end. With backslashEnds,
// the end (exclusive) of every character walked over that is marked
// MBCS_MARK_5C is added to it. A line start is always a character start.
MBCS_Walk MBCS_WalkChars(long encoding, const wxString& text, long from, long at, long limit = -1,
                         std::vector<long>* backslashEnds = nullptr);
// Lexes with the lexer of the encoding value; false (array untouched) when
// the value selects none.
bool MBCS_LexText(long encoding, const wxString& text, RawArrayOfMBCSTokens& tokens, long mask);
// The multi-byte character kind of an encoding's lexer (0x800 for Shift-JIS,
// 0x4000 for UTF-8, ...; the x5C variants as their base); 0 for none.
unsigned MBCS_CharKindOfEncoding(long encoding);
