// Walks the tokens of an XML text forward. The iterator keeps its own copy of
// the text; tokens are made from it only when asked for.
#pragma once

#include "XMLLexer.h"
#include "XMLToken.h"

#include <wx/string.h>

#include <string>
#include <vector>

class XMLTokenIterator {
public:
    // text is a byte string (one byte per character; a text with characters
    // above U+00FF is read as UTF-8); mask is the default selection of the
    // operations called without one.
    XMLTokenIterator(const wxString& text, unsigned int mask = XMLToken::ALL_TYPES);
    XMLTokenIterator(std::string text, unsigned int mask = XMLToken::ALL_TYPES);

    // Whether a further token of one of the mask's kinds follows.
    bool HasMoreTokensForward() const { return HasMoreTokensForward(m_mask); }
    bool HasMoreTokensForward(unsigned int mask) const;
    // Takes the next token of the mask, passing over others; past the end a
    // token of type NONE with an empty lexeme.
    XMLToken GetNextToken() { return GetNextToken(m_mask); }
    XMLToken GetNextToken(unsigned int mask);
    // The token GetNextToken would return, taking nothing.
    XMLToken LookAheadNextToken() const { return LookAheadNextToken(m_mask); }
    XMLToken LookAheadNextToken(unsigned int mask) const;

    const std::string& GetText() const { return m_text; }
    size_t GetTokenCount() const { return m_records.size(); }
    // False when the text could not be lexed (too large, out of memory).
    bool IsValid() const { return m_valid; }

private:
    size_t Find(unsigned int mask) const;
    XMLToken Make(size_t index) const;

    std::string m_text;
    std::vector<XMLLexer::Record> m_records;
    size_t m_cursor = 0;
    unsigned int m_mask;
    bool m_valid;
};
