// Cuts an XML text into tokens in one linear pass, every byte in exactly one
// token's range. Nothing is expanded, no DTD is read, no file is opened: the
// lexer only classifies bytes, so malformed text still yields tokens.
#pragma once

#include <cstddef>
#include <string_view>
#include <vector>

class XMLLexer {
public:
    // A token as offsets into the lexed text (no copy of its bytes).
    struct Record {
        unsigned int type;
        unsigned int start;        // first byte
        unsigned int end;          // last byte
        unsigned int lexemeStart;  // the lexeme's bytes within the text
        unsigned int lexemeLength;
        unsigned int attrStart;    // a start tag's attribute text
        unsigned int attrLength;
    };

    // Replaces records with the tokens of text. Returns false, with records
    // empty, for a text of 4 GiB or more or when memory runs out.
    static bool LexIt(std::string_view text, std::vector<Record>& records);
};
