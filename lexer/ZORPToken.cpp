#include "ZORPToken.h"

#include "ZORPScanner.h"

std::string ZORPLexBytes(const wxString& text) {
    // Narrow by hand: embedded NUL bytes must survive, and each wxChar below
    // 256 is one byte of the text.
    const size_t n = text.length();
    std::string out;
    out.reserve(n);
    zorplex::AdviseHugePages(&out[0], n);
    out.resize(n);
    const wxStringCharType* p = text.wx_str();
    for (size_t i = 0; i < n; ++i) {
        const unsigned long c = static_cast<unsigned long>(p[i]);
        out[i] = static_cast<char>(c < 256 ? c : '?');
    }
    return out;
}

wxString ZORPLexText(const std::string& bytes) {
    wxString out;
    if (bytes.empty()) return out;
    {
        wxStringBufferLength buf(out, bytes.size());
        wxChar* p = buf;
        for (size_t i = 0; i < bytes.size(); ++i) p[i] = static_cast<wxChar>(static_cast<unsigned char>(bytes[i]));
        buf.SetLength(bytes.size());
    }
    return out;
}

ZORPToken::ZORPToken() : m_type(EMPTY), m_start(0), m_end(0), m_index(0xFFFFFFFFu) {}

ZORPToken::ZORPToken(unsigned int type, const std::string& lexeme, unsigned int start, unsigned int end)
    : m_type(type), m_lexeme(lexeme), m_start(start), m_end(end), m_index(0xFFFFFFFFu) {}

ZORPToken::ZORPToken(unsigned int type, const wxString& lexeme, unsigned int start, unsigned int end)
    : ZORPToken(type, ZORPLexBytes(lexeme), start, end) {}

ZORPToken::ZORPToken(unsigned int type, const char* lexeme, unsigned int start, unsigned int end)
    : ZORPToken(type, std::string(lexeme ? lexeme : ""), start, end) {}

ZORPToken::ZORPToken(unsigned int type, const std::string& lexeme)
    : ZORPToken(type, lexeme, 0, static_cast<unsigned int>(lexeme.size()) - 1u) {}

ZORPToken::ZORPToken(unsigned int type, const wxString& lexeme) : ZORPToken(type, ZORPLexBytes(lexeme)) {}

ZORPToken::ZORPToken(unsigned int type, const char* lexeme) : ZORPToken(type, std::string(lexeme ? lexeme : "")) {}

ZORPToken::ZORPToken(const ZORPToken* other) : ZORPToken(other ? *other : ZORPToken()) {}

wxString ZORPToken::GetLexeme() const { return ZORPLexText(m_lexeme); }

void ZORPToken::SetLexeme(const wxString& lexeme) { m_lexeme = ZORPLexBytes(lexeme); }

void ZORPToken::Reset() {
    m_start = 0;
    m_end = static_cast<unsigned int>(m_lexeme.size()) - 1u;
}

void ZORPToken::RePos(int delta) {
    m_start += static_cast<unsigned int>(delta);
    m_end += static_cast<unsigned int>(delta);
}

void ZORPToken::Clear() {
    m_lexeme.clear();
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

wxString ZORPToken::GetDumpString() const {
    std::string shown = m_lexeme;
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
                            static_cast<int>(m_lexeme.size()), static_cast<int>(m_start),
                            static_cast<int>(m_end));
}
