/*
 * Holds a token's kind, its positions and a counted reference to the bytes of its lexeme, and
 * converts between wxString and byte strings. Tokens can share one ZORPLexemeStore and differ in
 * offset and length; a null store stands for an empty lexeme. A token with a store owns one
 * reference: copying adds one, moving hands it over, and the destructor, AdoptLexeme and ClearAll
 * give it back. wxString lexemes are narrowed to bytes before they are stored.
 */
#include "ZORPToken.h"

#include "ZORPLexemeStore.h"
#include "ZORPPages.h"
#include "ZORPScanner.h"

#include <utility>

std::string ZORPLexBytes(const wxString& text) {
    // Narrow by hand: embedded NUL bytes must survive, and each wxChar below
    // 256 is one byte of the text.
    const size_t n = text.length();
    std::string out;
    out.reserve(n);
    // reserve gets the memory, and the pages are prepared before resize because resize already
    // writes to all n bytes; later the page faults would have been paid.
    zorplex::PreparePages(&out[0], n);
    out.resize(n);
    ZORPLexBytesInto(text.wx_str(), n, &out[0]);
    return out;
}

// A character of 256 or more becomes '?', one byte like the rest, so offsets in the bytes still
// match offsets in the text.
void ZORPLexBytesInto(const wxStringCharType* chars, size_t count, char* out) {
    for (size_t i = 0; i < count; ++i) {
        const unsigned long c = static_cast<unsigned long>(chars[i]);
        out[i] = static_cast<char>(c < 256 ? c : '?');
    }
}

wxString ZORPLexText(const std::string& bytes) { return ZORPLexTextOf(std::string_view(bytes)); }

wxString ZORPLexTextOf(std::string_view bytes) {
    wxString out;
    if (bytes.empty()) return out;
    {
        // The inner block ends the buffer's life before out is returned, since its destructor
        // completes the text in out; SetLength must come before that. The cast through unsigned
        // char keeps byte 0xAB at 0xAB instead of a sign-extended value.
        wxStringBufferLength buf(out, bytes.size());
        wxChar* p = buf;
        for (size_t i = 0; i < bytes.size(); ++i) p[i] = static_cast<wxChar>(static_cast<unsigned char>(bytes[i]));
        buf.SetLength(bytes.size());
    }
    return out;
}

ZORPToken::ZORPToken()
    : m_type(EMPTY), m_start(0), m_end(0), m_index(0xFFFFFFFFu), m_offset(0), m_length(0), m_store(nullptr) {}

// Delegating first sets m_store to null, which SetLexeme needs, as it releases the store it finds.
ZORPToken::ZORPToken(unsigned int type, const std::string& lexeme, unsigned int start, unsigned int end)
    : ZORPToken() {
    m_type = type;
    m_start = start;
    m_end = end;
    SetLexeme(lexeme);
}

ZORPToken::ZORPToken(const ZORPToken& other) noexcept
    : m_type(other.m_type),
      m_start(other.m_start),
      m_end(other.m_end),
      m_index(other.m_index),
      m_offset(other.m_offset),
      m_length(other.m_length),
      m_store(other.m_store) {
    if (m_store) m_store->AddRef();
}

// The source keeps its kind and positions but has an empty lexeme, and its destructor has nothing
// to release.
ZORPToken::ZORPToken(ZORPToken&& other) noexcept
    : m_type(other.m_type),
      m_start(other.m_start),
      m_end(other.m_end),
      m_index(other.m_index),
      m_offset(other.m_offset),
      m_length(other.m_length),
      m_store(other.m_store) {
    other.m_store = nullptr;
    other.m_offset = other.m_length = 0;
}

// The new reference is taken before the old one is given up, so with self-assignment, or two
// tokens on one store, the count cannot fall to zero in between.
ZORPToken& ZORPToken::operator=(const ZORPToken& other) noexcept {
    if (other.m_store) other.m_store->AddRef();
    if (m_store) m_store->Release();
    m_type = other.m_type;
    m_start = other.m_start;
    m_end = other.m_end;
    m_index = other.m_index;
    m_offset = other.m_offset;
    m_length = other.m_length;
    m_store = other.m_store;
    return *this;
}

ZORPToken& ZORPToken::operator=(ZORPToken&& other) noexcept {
    if (this != &other) {
        if (m_store) m_store->Release();
        m_type = other.m_type;
        m_start = other.m_start;
        m_end = other.m_end;
        m_index = other.m_index;
        m_offset = other.m_offset;
        m_length = other.m_length;
        m_store = other.m_store;
        other.m_store = nullptr;
        other.m_offset = other.m_length = 0;
    }
    return *this;
}

ZORPToken::~ZORPToken() {
    if (m_store) m_store->Release();
}

// Adds no reference: the caller must already own the one passed in, even when store is the one
// held now.
void ZORPToken::AdoptLexeme(ZORPLexemeStore* store, unsigned int offset, unsigned int length) noexcept {
    if (m_store) m_store->Release();
    m_store = store;
    m_offset = offset;
    m_length = length;
}

void ZORPToken::ClearAll(std::vector<ZORPToken>& tokens) noexcept {
    // Tokens of one text share a store: count each run, release once.
    ZORPLexemeStore* run = nullptr;
    size_t count = 0;
    for (ZORPToken& tok : tokens) {
        // Stores A A A B lead to Release(3) on A and, after the loop, Release(1) on B. Nulling
        // m_store keeps the destructors run by clear from releasing again.
        if (tok.m_store != run) {
            if (run) run->Release(count);
            run = tok.m_store;
            count = 0;
        }
        ++count;
        tok.m_store = nullptr;
    }
    if (run) run->Release(count);
    tokens.clear();
}

std::string_view ZORPToken::LexemeView() const {
    return m_store ? m_store->View(m_offset, m_length) : std::string_view();
}

// The static string gives tokens without a store something lasting to refer to.
const std::string& ZORPToken::GetLexemeBytes() const {
    static const std::string empty;
    return m_store ? m_store->Slice(m_offset, m_length) : empty;
}

void ZORPToken::SetLexeme(const std::string& lexeme) {
    if (lexeme.empty()) {
        AdoptLexeme(nullptr, 0, 0);
        return;
    }
    AdoptLexeme(ZORPLexemeStore::Create(lexeme), 0, static_cast<unsigned int>(lexeme.size()));
}

ZORPToken::ZORPToken(unsigned int type, const wxString& lexeme, unsigned int start, unsigned int end)
    : ZORPToken(type, ZORPLexBytes(lexeme), start, end) {}

ZORPToken::ZORPToken(unsigned int type, const char* lexeme, unsigned int start, unsigned int end)
    : ZORPToken(type, std::string(lexeme ? lexeme : ""), start, end) {}

// The end position is inclusive here: "add" runs from 0 to 2. For an empty lexeme it wraps to
// 0xFFFFFFFF, which GetDumpString prints as -1.
ZORPToken::ZORPToken(unsigned int type, const std::string& lexeme)
    : ZORPToken(type, lexeme, 0, static_cast<unsigned int>(lexeme.size()) - 1u) {}

ZORPToken::ZORPToken(unsigned int type, const wxString& lexeme) : ZORPToken(type, ZORPLexBytes(lexeme)) {}

ZORPToken::ZORPToken(unsigned int type, const char* lexeme) : ZORPToken(type, std::string(lexeme ? lexeme : "")) {}

ZORPToken::ZORPToken(const ZORPToken* other) : ZORPToken(other ? *other : ZORPToken()) {}

wxString ZORPToken::GetLexeme() const { return ZORPLexTextOf(LexemeView()); }

void ZORPToken::SetLexeme(const wxString& lexeme) { SetLexeme(ZORPLexBytes(lexeme)); }

void ZORPToken::Reset() {
    m_start = 0;
    m_end = m_length - 1u;
}

// The cast makes a negative delta a large unsigned value and the addition wraps round: 10 with -3
// gives 7.
void ZORPToken::RePos(int delta) {
    m_start += static_cast<unsigned int>(delta);
    m_end += static_cast<unsigned int>(delta);
}

void ZORPToken::Clear() {
    AdoptLexeme(nullptr, 0, 0);
    m_start = 0;
    m_end = 0;
    m_index = 0xFFFFFFFFu;
    m_type = EMPTY;
}

namespace {

const char* KindName(unsigned int type) {
    switch (type) {
        case ZORPToken::COMMENT: return "COMMENT";
        case ZORPToken::STRING: return "STRING";
        case ZORPToken::HEXASCII: return "HEXASCII";
        case ZORPToken::LEFT_BRACKET: return "LEFT_BRACKET";
        case ZORPToken::RIGHT_BRACKET: return "RIGHT_BRACKET";
        case ZORPToken::LEFT_BRACE: return "LEFT_BRACE";
        case ZORPToken::RIGHT_BRACE: return "RIGHT_BRACE";
        case ZORPToken::INTEGER: return "INTEGER";
        case ZORPToken::FLOAT: return "FLOAT";
        case ZORPToken::KEYWORD: return "KEYWORD";
        case ZORPToken::UNKNOWN: return "UNKNOWN";
        case ZORPToken::BLANKSPACE: return "BLANKSPACE";
        case ZORPToken::LITERAL: return "LITERAL";
        case ZORPToken::FORMFEED: return "FORMFEED";
        case ZORPToken::RADIX: return "RADIX";
        case ZORPToken::EFLOAT: return "EFLOAT";
        case ZORPToken::NEWLINE: return "NEWLINE";
        case ZORPToken::EMPTY: return "EMPTY";
        default: return "???";
    }
}

}  // namespace

// Escapes are made for the white-space kinds alone; a STRING keeps its line breaks as they are. A
// NEWLINE of CR LF shows as \r\n, while the length printed is still 2, taken from the token and
// not from the escaped text.
wxString ZORPToken::GetDumpString() const {
    std::string shown(LexemeView());
    if (m_type & (BLANKSPACE | FORMFEED | NEWLINE)) {
        std::string esc;
        esc.reserve(shown.size() * 2);
        for (char c : shown) {
            switch (c) {
                case '\n': esc += "\\n"; break;
                case '\r': esc += "\\r"; break;
                case '\t': esc += "\\t"; break;
                case '\f': esc += "\\f"; break;
                default: esc += c; break;
            }
        }
        shown.swap(esc);
    }
    return wxString::Format("%s: '%s' - %d, %d to %d", KindName(m_type), ZORPLexText(shown),
                            static_cast<int>(m_length), static_cast<int>(m_start),
                            static_cast<int>(m_end));
}
