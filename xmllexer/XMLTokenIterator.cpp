/*
 * Lexes the whole text once in the constructor, then moves an index over the resulting records.
 * The searches start at that index without changing it, so testing and looking ahead can be
 * repeated freely; only taking a token moves it.
 */
#include "XMLTokenIterator.h"

#include <utility>

namespace {

// The bytes of a byte string; a text that holds characters above U+00FF is no
// byte string (To8BitData gives nothing for it) and is taken as UTF-8.
std::string TextBytes(const wxString& text) {
    const wxScopedCharBuffer bytes = text.To8BitData();
    if (bytes.length() == text.length()) return std::string(bytes.data(), bytes.length());
    const wxScopedCharBuffer utf8 = text.utf8_str();
    return std::string(utf8.data(), utf8.length());
}

}  // namespace

XMLTokenIterator::XMLTokenIterator(const wxString& text, unsigned int mask)
    : XMLTokenIterator(TextBytes(text), mask) {}

// Members are initialised in the order of their declaration. m_valid stands last, so LexIt works
// on a filled m_text and a constructed m_records.
XMLTokenIterator::XMLTokenIterator(std::string text, unsigned int mask)
    : m_text(std::move(text)), m_mask(mask), m_valid(XMLLexer::LexIt(m_text, m_records)) {}

size_t XMLTokenIterator::Find(unsigned int mask) const {
    size_t i = m_cursor;
    while (i < m_records.size() && (m_records[i].type & mask) == 0) ++i;
    return i;
}

XMLToken XMLTokenIterator::Make(size_t index) const {
    if (index >= m_records.size()) return XMLToken();
    const XMLLexer::Record& r = m_records[index];
    return XMLToken(r.type, m_text.substr(r.lexemeStart, r.lexemeLength), r.start, r.end,
                    m_text.substr(r.attrStart, r.attrLength));
}

bool XMLTokenIterator::HasMoreTokensForward(unsigned int mask) const {
    return Find(mask) < m_records.size();
}

XMLToken XMLTokenIterator::GetNextToken(unsigned int mask) {
    const size_t i = Find(mask);
    // A search that finds nothing still moves to the end, so later calls find nothing with another
    // mask either.
    m_cursor = i < m_records.size() ? i + 1 : m_records.size();
    return Make(i);
}

XMLToken XMLTokenIterator::LookAheadNextToken(unsigned int mask) const {
    return Make(Find(mask));
}
