// Scanner of project files: cuts the text into tags, attributes, words and
// characters by longest match (the earlier rule wins a tie); tag and
// attribute names match in either case. Positions are byte offsets into the
// text after every CR was replaced by LF.
#pragma once

#include <wx/string.h>

#include <string>
#include <vector>

enum QPZ_TOKEN {
    TOKEN_EMPTY = 0,
    TOKEN_XML_HEADER = 1,
    TOKEN_QPZ_VERSION = 2,
    TOKEN_COPYRIGHT_START = 3,
    TOKEN_COPYRIGHT_END = 4,
    TOKEN_FOLDER_NAME_START = 5,
    TOKEN_FOLDER_NAME_END = 6,
    TOKEN_PROJECT_NAME_START = 7,
    TOKEN_PROJECT_NAME_END = 8,
    TOKEN_PROJECT_VERSION_START = 9,
    TOKEN_PROJECT_VERSION_END = 10,
    TOKEN_PROJECT_TITLE_START = 11,
    TOKEN_PROJECT_TITLE_END = 12,
    TOKEN_PROJECT_DESCRIPTION_START = 13,
    TOKEN_PROJECT_DESCRIPTION_END = 14,
    TOKEN_AUTHOR_START = 15,
    TOKEN_AUTHOR_END = 16,
    TOKEN_KEYWORDS_START = 17,
    TOKEN_KEYWORDS_END = 18,
    TOKEN_GENERATOR_START = 19,
    TOKEN_GENERATOR_END = 20,
    TOKEN_CREATION_DATE_START = 21,
    TOKEN_CREATION_DATE_END = 22,
    TOKEN_MODIFICATIONS_START = 23,
    TOKEN_MODIFICATIONS_END = 24,
    TOKEN_MODIFICATION_START = 25,
    TOKEN_MODIFICATION_END = 26,
    TOKEN_ACTION_DATE_START = 27,
    TOKEN_ACTION_DATE_END = 28,
    TOKEN_ACTION_USER_START = 29,
    TOKEN_ACTION_USER_END = 30,
    TOKEN_ACTIONS_START = 31,
    TOKEN_ACTIONS_END = 32,
    TOKEN_ACTION_START = 33,
    TOKEN_ACTION_END = 34,
    TOKEN_RESOURCES_START = 35,
    TOKEN_RESOURCES_END = 36,
    TOKEN_RESOURCE_START = 37,
    TOKEN_RESOURCE_END = 38,
    TOKEN_COMMENT_START = 39,
    TOKEN_COMMENT_END = 40,
    TOKEN_INFORMATION_START = 41,
    TOKEN_INFORMATION_END = 42,
    TOKEN_PRIVATE_START = 43,
    TOKEN_PRIVATE_END = 44,
    TOKEN_RESOURCE_ATTRIBUTE_NAME = 45,
    TOKEN_RESOURCE_ATTRIBUTE_TYPE = 46,
    TOKEN_RESOURCE_ATTRIBUTE_SCOPE = 47,
    TOKEN_RESOURCE_ATTRIBUTE_PRECACHING = 48,
    TOKEN_RESOURCE_ATTRIBUTE_DESCRIPTION = 49,
    TOKEN_RESOURCE_ATTRIBUTE_SUBMISSION_ORDER = 50,
    TOKEN_RESOURCE_ATTRIBUTE_LOWRES = 51,
    TOKEN_RESOURCE_ATTRIBUTE_MIME = 52,
    TOKEN_RESOURCE_ATTRIBUTE_UNKNOWN = 53,
    TOKEN_WHITESPACE = 54,
    TOKEN_UNKNOWN_WORD = 55,
    TOKEN_UNKNOWN_CHAR = 56,
    TOKEN_ENDQPZ = 57,
};

struct QPZToken {
    int code = TOKEN_EMPTY;
    wxString lexeme;  // byte string
    unsigned start = 0;
    unsigned end = 0;
};

class QPZTokenizer {
public:
    // text is a byte string (one byte per character).
    explicit QPZTokenizer(wxString& text);
    virtual ~QPZTokenizer() = default;
    virtual void SetString(wxString& text);
    virtual int CountTokens();
    virtual bool HasMoreTokens();
    virtual QPZToken GetNextToken();

    static const char* GetTokenName(int code);

private:
    std::vector<QPZToken> m_tokens;
    size_t m_cursor = 0;
};
