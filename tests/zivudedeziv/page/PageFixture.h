// Requests over one command text for the page dialog tests: the keyword's
// position and the cursor measures as the context step sets them.
#pragma once

#include "SmedTestSupport.h"

// Sets the text, puts the keyword (its first occurrence after `after`) under
// the cursor and fills the line measures; returns the keyword's position.
inline int PointAtKeyword(EditRequest& r, const wxString& text, const wxString& keyword, size_t after = 0) {
    r.m_text = text;
    const size_t k = text.find(keyword, after);
    EXPECT_NE(k, wxString::npos) << keyword;
    const size_t lineStart = text.find_last_of("\r\n", k == 0 ? 0 : k - 1);
    const size_t begin = (lineStart == wxString::npos || k == 0) ? 0 : lineStart + 1;
    size_t end = text.find_first_of("\r\n", k);
    if (end == wxString::npos) end = text.length();
    r.m_keywordPos = int(k);
    r.m_cursorPos = int(k);
    r.m_column = int(k - begin);
    r.m_lineRestLen = int(end - k);
    r.m_textAfterLen = int(text.length() - k);
    r.m_replaceStart = -1;
    r.m_trailingText.clear();
    r.m_commandText.clear();
    if (r.m_eol.empty()) r.m_eol = "\n";
    r.m_codePage = 1252;
    return int(k);
}

// A Shift_JIS source given as its bytes, in a UTF-8 session (while the
// override lives), the keyword under the cursor; returns the text.
struct ShiftJisSession {
    zorptest::EnvOverride utf8{"ZORP_CODEPAGE", "65001"};
    wxString PointAt(EditRequest& r, const char* bytes, const wxString& keyword) {
        const wxString text = wxString::From8BitData(bytes);
        PointAtKeyword(r, text, keyword);
        r.m_codePage = 932;
        return text;
    }
};
// The two kanji 最後 that the Shift_JIS bytes 8D C5 8C E3 stand for, and the
// same two reversed (8C E3 8D C5).
inline wxString Kanji() { return wxString::FromUTF8("\xE6\x9C\x80\xE5\xBE\x8C"); }
inline wxString KanjiReversed() { return wxString::FromUTF8("\xE5\xBE\x8C\xE6\x9C\x80"); }

inline void FillPageVariables(EditRequest& r) {
    r.m_jobVariables.Add("var /TOTAL integertype");
    r.m_jobVariables.Add("var /WIDE realtype");
    r.m_jobVariables.Add("var /LABEL stringtype");
    r.m_dbfRecords.Add("dbf /NAME 1");
}
