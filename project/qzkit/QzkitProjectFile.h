// The library's project-file scanner: tokens of kinds 2 to 63 over the text
// of a project file.
#pragma once

#include <string>
#include <vector>

#include "QzkitBase.h"

// The numbers are written out because they have gaps; 5, 7 and 9, for instance, have no name here.
// From 24 to 37 and from 40 to 45 an even kind opens and the next odd one ends it, as with
// QZT_DATE 28 and QZT_DATE_END 29. 38 and 39 break that pattern, so an end kind can't be derived
// by adding one.
enum {
    QZT_XML_HEADER = 2, QZT_VERSION = 3,
    QZT_COPYRIGHT = 4, QZT_FOLDER_NAME = 6, QZT_PROJECT_NAME = 8, QZT_PROJECT_VERSION = 10,
    QZT_PROJECT_TITLE = 12, QZT_PROJECT_DESCRIPTION = 14, QZT_AUTHOR = 16, QZT_KEYWORDS = 18,
    QZT_GENERATOR = 20, QZT_CREATION_DATE = 22,
    QZT_MODIFICATIONS = 24, QZT_MODIFICATIONS_END = 25, QZT_MODIFICATION = 26,
    QZT_MODIFICATION_END = 27, QZT_DATE = 28, QZT_DATE_END = 29, QZT_USER = 30, QZT_USER_END = 31,
    QZT_ACTIONS = 32, QZT_ACTIONS_END = 33, QZT_ACTION = 34, QZT_ACTION_END = 35,
    QZT_RESOURCES = 36, QZT_RESOURCES_END = 37, QZT_RESOURCE = 38, QZT_EMPTY_END = 39,
    QZT_COMMENT = 40, QZT_COMMENT_END = 41, QZT_INFORMATION = 42, QZT_INFORMATION_END = 43,
    QZT_PRIVATE = 44, QZT_PRIVATE_END = 45,
    QZT_ATTR_NAME = 46, QZT_ATTR_TYPE = 47, QZT_ATTR_SCOPE = 48, QZT_ATTR_PRECACHING = 49,
    QZT_ATTR_DESCRIPTION = 50, QZT_ATTR_SUBMISSION_ORDER = 51, QZT_ATTR_MIME = 52,
    QZT_ATTRIBUTE = 53, QZT_BLANK = 54, QZT_WORD = 55, QZT_CHAR = 56, QZT_QPZ_END = 57,
    QZT_PROJECT_TYPE = 58, QZT_PROJECT_TYPE_END = 59, QZT_PROJECT_PATH = 60,
    QZT_PROJECT_PATH_END = 61, QZT_ATTR_JOB_TICKET_ORDER = 62, QZT_ATTR_JOB_TICKET_ID = 63
};

class QzkitTokenList {
public:
    QzkitTokenList() = default;
    virtual ~QzkitTokenList() { m_tokens.Clear(); }
    // Line ends are normalised first (every CR becomes LF).
    virtual void Scan(const std::string& text);
    virtual bool ScanFile(const std::string& path);
    virtual bool HasMore() const { return m_next < m_tokens.Count(); }
    // Returns null once the tokens are used up. The token stays in m_tokens, so the caller must
    // not delete it.
    virtual QzkitToken* Next() { return HasMore() ? m_tokens.Item(m_next++) : nullptr; }
    // Valid only for a list made with new, and it must be the last use of it.
    virtual void Free() { delete this; }

    QzkitToken* Peek() const { return HasMore() ? m_tokens.Item(m_next) : nullptr; }
    long Count() const { return m_tokens.Count(); }

private:
    QzkitObjectList<QzkitToken> m_tokens;
    // Index of the next unread token; reading moves it but leaves Count() unchanged.
    long m_next = 0;
};

// Escaping of project-file values.
std::string QzkitEscape(const std::string& text);
std::string QzkitUnescape(const std::string& text);
