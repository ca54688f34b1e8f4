// Requests over one source text for the RPE, record-criteria and XPD tests:
// the keyword under the cursor and the line measures the context step sets.
#pragma once

#include "SmedTestSupport.h"

// Puts the cursor on the start of `keyword` (its first occurrence at or after
// `after`) and fills the request's line fields; returns the keyword position.
inline int PointAt(EditRequest& r, const wxString& text, const wxString& keyword, size_t after = 0) {
    r.m_text = text;
    const size_t k = text.find(keyword, after);
    EXPECT_NE(k, wxString::npos) << keyword;
    size_t begin = k;
    while (begin > 0 && text[begin - 1] != '\n' && text[begin - 1] != '\r') --begin;
    size_t end = text.find_first_of("\r\n", k);
    if (end == wxString::npos) end = text.length();
    r.m_keywordPos = r.m_cursorPos = int(k);
    r.m_cursorInWord = 0;
    r.m_wordAfterCursor = int(keyword.length());
    r.m_word = keyword;
    r.m_column = int(k - begin);
    r.m_lineRestLen = int(end - k);
    r.m_textAfterLen = int(text.length() - k);
    r.m_line = text.Mid(begin, end - begin);
    r.m_replaceStart = -1;
    r.m_replaceEnd = -1;
    r.m_replaceLength = 0;
    r.m_lengthDelta = 0;
    r.m_trailingText.clear();
    r.m_commandText.clear();
    r.m_operandsColumn = 0;
    if (r.m_eol.empty()) r.m_eol = "\n";
    r.m_codePage = 1252;
    r.m_colorNames = "No Color\nRED\nBLUE";
    r.m_patternNames = "No Pattern\nP1\nDOTS";
    return int(k);
}
