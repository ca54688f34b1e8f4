#include "SourceScan.h"

#include "ZORPPages.h"
#include "ZORPToken.h"

#include <cstring>
#include <system_error>
#include <thread>

SourceScan::SourceScan(std::string bytes, size_t restartLimit)
    : m_bytes(std::move(bytes)), m_scanner(m_bytes.data(), m_bytes.size()), m_restartLimit(restartLimit) {}

std::string SourceScan::TextBytes(const wxString& text) {
    // Below this a second thread costs more than it saves.
    constexpr size_t kPartLimit = 1 << 20;
    const size_t n = text.length();
    if (n < kPartLimit) return ZORPLexBytes(text);
    std::string bytes;
    bytes.reserve(n);
    zorplex::PreparePages(&bytes[0], n);
    bytes.resize(n);
    const wxStringCharType* chars = text.wx_str();
    char* out = &bytes[0];
    const size_t half = n / 2;
    try {
        std::thread second([=] { ZORPLexBytesInto(chars + half, n - half, out + half); });
        ZORPLexBytesInto(chars, half, out);
        second.join();
    } catch (const std::system_error&) {
        // No thread to be had: the whole text here.
        ZORPLexBytesInto(chars, n, out);
    }
    return bytes;
}

void SourceScan::Rewind() {
    m_scanner = zorplex::Scanner(m_bytes.data(), m_bytes.size());
    m_hasCurrent = m_hasPrevious = false;
    m_lineStart = true;
    m_scanned = 0;
}

void SourceScan::SkipLinesBefore(size_t at) {
    // Only a line ending before the line holding `at`: the tokens there, and
    // the line break before them (a look-up one token back), are cut as usual.
    for (;;) {
        const size_t start = m_scanner.Position();
        const void* lf = std::memchr(m_bytes.data() + start, '\n', m_bytes.size() - start);
        if (!lf || size_t(static_cast<const char*>(lf) - m_bytes.data()) + 1 >= at) return;
        if (!m_scanner.SkipPlainLine()) return;
        // The line's first token starts in the line-start state.
        if (start <= m_restartLimit && start > m_restart) m_restart = start;
        m_hasCurrent = m_hasPrevious = false;
        m_lineStart = true;
        m_scanned = m_scanner.Position();
    }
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
    m_scanned = next.end;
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
    // A token before the current one, or inside lines passed over: from the start again.
    if (m_hasCurrent ? at < m_current.start : at < m_scanned) Rewind();
    while (!m_hasCurrent || at >= m_current.end) {
        if (m_lineStart) SkipLinesBefore(at);
        if (!Advance()) return false;
    }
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
