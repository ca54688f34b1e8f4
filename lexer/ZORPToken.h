// One lexical unit of ZORP source text: kind, bytes and byte positions.
#pragma once

#include <wx/string.h>

#include <string>
#include <string_view>
#include <vector>

class ZORPLexemeStore;
class ZORPLexer;
class ZORPTokenizer;
class ZORPTokenIterator;
class ZORPTokenStore;

class ZORPToken {
public:
    // Token kinds are single bits so that callers can select several with a mask.
    enum Type : unsigned int {
        COMMENT = 0x1,
        STRING = 0x2,
        HEXASCII = 0x4,
        LEFT_BRACKET = 0x8,
        RIGHT_BRACKET = 0x10,
        LEFT_BRACE = 0x20,
        RIGHT_BRACE = 0x40,
        INTEGER = 0x80,
        FLOAT = 0x100,
        KEYWORD = 0x200,
        UNKNOWN = 0x400,
        BLANKSPACE = 0x800,
        LITERAL = 0x1000,
        FORMFEED = 0x2000,
        RADIX = 0x4000,
        EFLOAT = 0x8000,
        NEWLINE = 0x10000,
        OPEN_STRING = 0x20000,
        COMPOUND_NAME = 0x40000,
        EMPTY = 0x80000,
        NUL_BYTE = 0x100000,
        BROKEN_STRING = 0x200000,
        UNCLASSIFIED = 0x800000,
    };
    // Every kind; the default mask of the tokenizer and the iterator.
    static constexpr int ALL_TYPES = 0xFFFFFF;
    // Every kind but COMMENT, BLANKSPACE, FORMFEED and NEWLINE.
    static constexpr int SIGNIFICANT_TYPES = 0xFED7FE;

    ZORPToken();
    ZORPToken(unsigned int type, const std::string& lexeme, unsigned int start, unsigned int end);
    ZORPToken(unsigned int type, const wxString& lexeme, unsigned int start, unsigned int end);
    ZORPToken(unsigned int type, const char* lexeme, unsigned int start, unsigned int end);
    // Positions as if the token stood alone at the start of a text.
    ZORPToken(unsigned int type, const std::string& lexeme);
    ZORPToken(unsigned int type, const wxString& lexeme);
    ZORPToken(unsigned int type, const char* lexeme);
    ZORPToken(const ZORPToken& other) noexcept;
    explicit ZORPToken(const ZORPToken* other);
    ZORPToken& operator=(const ZORPToken& other) noexcept;
    ZORPToken(ZORPToken&& other) noexcept;
    ZORPToken& operator=(ZORPToken&& other) noexcept;
    ~ZORPToken();

    unsigned int GetType() const { return m_type; }
    unsigned int GetStartPos() const { return m_start; }
    unsigned int GetEndPos() const { return m_end; }
    unsigned int GetIndex() const { return m_index; }
    // Length of the lexeme in bytes.
    unsigned int GetLength() const { return m_length; }
    // The lexeme as a byte string (one byte per character).
    wxString GetLexeme() const;
    // The lexeme's bytes, without conversion (made into a string on the first
    // request; it lives as long as the token's text).
    const std::string& GetLexemeBytes() const;

    void Reset();
    void RePos(int delta);
    void Clear();

    // "KIND: 'lexeme' - length, start to end", for trace lines.
    wxString GetDumpString() const;

protected:
    void SetIndex(unsigned int index) { m_index = index; }
    void SetLexeme(const std::string& lexeme);
    void SetLexeme(const wxString& lexeme);
    void SetPositions(unsigned int start, unsigned int end) {
        m_start = start;
        m_end = end;
    }

private:
    friend class ZORPLexer;
    friend class ZORPTokenizer;
    friend class ZORPTokenIterator;
    friend class ZORPTokenStore;

    // The lexeme's bytes without a copy.
    std::string_view LexemeView() const;
    // Takes over one reference on store for the lexeme [offset, offset + length).
    void AdoptLexeme(ZORPLexemeStore* store, unsigned int offset, unsigned int length) noexcept;
    // Empties tokens, giving back the references on each store in one step.
    static void ClearAll(std::vector<ZORPToken>& tokens) noexcept;

    // The lexeme is m_length bytes at m_offset in m_store (no store: empty);
    // many tokens share one store, so a token holds no bytes of its own.
    unsigned int m_type;
    unsigned int m_start;
    unsigned int m_end;
    unsigned int m_index;
    unsigned int m_offset;
    unsigned int m_length;
    ZORPLexemeStore* m_store;
};

// Byte string helpers: one wxChar per byte, so that a byte offset is a string index.
std::string ZORPLexBytes(const wxString& text);
// ZORPLexBytes of `count` characters from `chars` into `out` (as many bytes),
// for a caller that narrows parts of one text at once.
void ZORPLexBytesInto(const wxStringCharType* chars, size_t count, char* out);
wxString ZORPLexText(const std::string& bytes);
// The same from bytes held elsewhere (a lexeme in a shared text).
wxString ZORPLexTextOf(std::string_view bytes);
