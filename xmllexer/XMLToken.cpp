/*
 * Holds one token's bytes and positions, and passes the bytes to wxWidgets code as one character
 * per byte of the same value, with no decoding.
 */
#include "XMLToken.h"

#include <utility>

XMLToken::XMLToken(unsigned int type, std::string lexeme, unsigned int start, unsigned int end,
                   std::string attributes)
    : m_type(type), m_start(start), m_end(end), m_lexeme(std::move(lexeme)), m_attributes(std::move(attributes)) {}

wxString XMLToken::GetLexeme() const {
    return wxString::From8BitData(m_lexeme.data(), m_lexeme.size());
}

wxString XMLToken::GetAttributes() const {
    return wxString::From8BitData(m_attributes.data(), m_attributes.size());
}
