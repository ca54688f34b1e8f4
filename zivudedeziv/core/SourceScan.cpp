#include "SourceScan.h"

#include "ZORPToken.h"

SourceScan::SourceScan(const wxString& text, size_t restartLimit)
    : m_bytes(ZORPLexBytes(text)), m_scanner(m_bytes.data(), m_bytes.size()), m_restartLimit(restartLimit) {}

void SourceScan::Rewind() {
    m_scanner = zorplex::Scanner(m_bytes.data(), m_bytes.size());
    m_hasCurrent = m_hasPrevious = false;
    m_lineStart = true;
}

bool SourceScan::Advance() {
    zorplex::ScanToken next;
    // The scanner begins a lex in the line-start state: a token that starts
    // in that state in the whole lex starts alike in a lex from there.
    const bool startsLine = m_lineStart;
    if (!m_scanner.Next(next)) return false;
    if (startsLine && next.start <= m_restartLimit && next.start > m_restart) m_restart = next.start;
    m_previous = m_current;
    m_hasPrevious = m_hasCurrent;
    m_current = next;
    m_hasCurrent = true;
    // As the scanner decides its own line-start state.
    m_lineStart = m_bytes[next.end - 1] == '\n' && next.type != ZORPToken::BROKEN_STRING;
    return true;
}

bool SourceScan::TokenAt(size_t at, zorplex::ScanToken& token) {
    if (at >= m_bytes.size()) return false;
    if (m_hasPrevious && at >= m_previous.start && at < m_previous.end) {
        token = m_previous;
        return true;
    }
    if (m_hasCurrent && at < m_current.start) Rewind();
    while (!m_hasCurrent || at >= m_current.end)
        if (!Advance()) return false;
    token = m_current;
    return true;
}

size_t SourceScan::TokenEndAfter(size_t at) {
    if (at >= m_bytes.size()) return m_bytes.size();
    zorplex::ScanToken token;
    return TokenAt(at, token) ? token.end : m_bytes.size();
}

wxString SourceScan::Lexeme(const zorplex::ScanToken& token) const {
    // A NUL byte's token has an empty lexeme.
    if (token.type == ZORPToken::NUL_BYTE) return wxString();
    return ZORPLexTextOf(std::string_view(m_bytes).substr(token.start, token.end - token.start));
}
