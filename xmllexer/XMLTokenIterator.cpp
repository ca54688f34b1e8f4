#include "XMLTokenIterator.h"

#include <utility>

XMLTokenIterator::XMLTokenIterator(const wxString& text, unsigned int mask)
    : XMLTokenIterator(std::string(text.To8BitData().data(), text.length()), mask) {}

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
    m_cursor = i < m_records.size() ? i + 1 : m_records.size();
    return Make(i);
}

XMLToken XMLTokenIterator::LookAheadNextToken(unsigned int mask) const {
    return Make(Find(mask));
}
