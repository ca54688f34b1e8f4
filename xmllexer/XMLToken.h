// One lexical unit of an XML text: kind, bytes and byte positions.
#pragma once

#include <wx/string.h>

#include <string>

class XMLToken {
public:
    // Token kinds are single bits so that callers can select several with a mask.
    enum Type : unsigned int {
        NONE = 0,                 // past the end of the text
        DECLARATION = 0x1,        // "<?xml ... ?>"; lexeme: its contents, trimmed
        START_TAG = 0x2,          // "<name attributes>" or "<name attributes"; lexeme: the name
        END_TAG = 0x4,            // "</name>" or the "/>" of an empty element; lexeme: the name
        CHARACTER_DATA = 0x8,     // text between markup, raw (no entity expanded)
        BYTE_ORDER_MARK = 0x10,   // a leading UTF-8 byte-order mark
        OTHER = 0x80,             // comment, processing instruction, DOCTYPE, other markup; lexeme: raw
        CDATA_START = 0x200,      // "<![CDATA["
        CDATA_END = 0x400,        // "]]>"
    };
    static constexpr unsigned int ALL_TYPES = 0xFFFFFF;
    // What a tree of elements reads: tags, text, leaves and CDATA sections.
    static constexpr unsigned int TREE_TYPES = START_TAG | END_TAG | CHARACTER_DATA | OTHER | CDATA_START | CDATA_END;

    XMLToken() = default;
    XMLToken(unsigned int type, std::string lexeme, unsigned int start, unsigned int end,
             std::string attributes = std::string());

    unsigned int GetType() const { return m_type; }
    // First and last byte of the token in the text.
    unsigned int GetStartPos() const { return m_start; }
    unsigned int GetEndPos() const { return m_end; }
    // The lexeme as a byte string (one byte per character).
    wxString GetLexeme() const;
    const std::string& GetLexemeBytes() const { return m_lexeme; }
    // A start tag's attribute text as it stands between the name and the tag's end,
    // as a byte string; empty for other kinds.
    wxString GetAttributes() const;
    const std::string& GetAttributeBytes() const { return m_attributes; }

private:
    unsigned int m_type = NONE;
    unsigned int m_start = 0;
    unsigned int m_end = 0;
    std::string m_lexeme;
    std::string m_attributes;
};
