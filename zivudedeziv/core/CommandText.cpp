/*
 * Splits command text into tokens and lines, finds keywords that stand as whole words, and judges
 * from the keywords and braces around a position which context it lies in. The position tests
 * build on the two finders, which pass each candidate through IsWholeWord and IsAccepted.
 * IsAccepted also reads the shared CurrentNmpMarker, so that marker must suit the text before a
 * search starts. ConfirmPageMarkingInsert joins a position test to the message box, whose answer
 * without a GUI declines the insert.
 */
#include "CommandText.h"

#include <wx/app.h>
#include <wx/msgdlg.h>

#include "ZORPTokenIterator.h"
#include "ZivudEdezivShared.h"

#include <algorithm>

MyStringTokenizer::MyStringTokenizer() : m_returnDelimiters(false), m_pos(0) {}

MyStringTokenizer::MyStringTokenizer(const wxString& text, const wxString& delimiters, bool returnDelimiters)
    : m_string(text), m_delimiters(delimiters), m_returnDelimiters(returnDelimiters), m_pos(0) {}

MyStringTokenizer::~MyStringTokenizer() = default;

void MyStringTokenizer::SetString(const wxString& text, const wxString& delimiters, bool returnDelimiters) {
    m_string = text;
    m_delimiters = delimiters;
    m_returnDelimiters = returnDelimiters;
    m_pos = 0;
}

// True while characters remain, even if they are all delimiters; when delimiters are dropped,
// NextToken then gives an empty token.
bool MyStringTokenizer::HasMoreToken() const { return !m_string.empty() && size_t(m_pos) < m_string.length(); }

// The search starts at the tokenizer's own position, also for a string passed in from outside, and
// the result counts from the start of that string.
long MyStringTokenizer::FindDelims(const wxString& str, const wxString& delims) const {
    for (size_t i = size_t(m_pos); i < str.length(); ++i)
        if (delims.Find(str[i]) != wxNOT_FOUND) return long(i);
    return -1;
}

void MyStringTokenizer::EatLeadingDelims() {
    while (size_t(m_pos) < m_string.length() && m_delimiters.Find(m_string[size_t(m_pos)]) != wxNOT_FOUND) ++m_pos;
}

// With returnDelimiters each delimiter is a token of its own: "a b" gives "a", " ", "b". The
// tokens then add up to the whole text, which lets a caller track its position by adding token
// lengths. Otherwise runs of delimiters are skipped.
wxString MyStringTokenizer::NextToken() {
    if (m_string.empty()) return m_string;
    if (!m_returnDelimiters) EatLeadingDelims();
    const long d = FindDelims(m_string, m_delimiters);
    if (d < 0) {
        wxString token = m_string.Mid(size_t(std::min<size_t>(size_t(m_pos), m_string.length())));
        // Emptying the string is what ends the iteration after the last token; SetString is needed
        // before the object can be used again.
        m_string.clear();
        m_pos = 0;
        return token;
    }
    wxString token;
    if (m_returnDelimiters) {
        if (d == m_pos) {
            token = m_string[size_t(m_pos)];
            ++m_pos;
        } else {
            token = m_string.Mid(size_t(m_pos), size_t(d - m_pos));
            // Stops on the delimiter, so that the next call returns it as a token.
            m_pos = int(d);
        }
    } else {
        token = m_string.Mid(size_t(m_pos), size_t(d - m_pos));
        m_pos = int(d + 1);
    }
    return token;
}

int SplitLines(const wxString& text, wxArrayString& lines) {
    MyStringTokenizer tk(text, "\r\n", false);
    int added = 0;
    while (tk.HasMoreTokens()) {
        lines.Add(tk.NextToken());
        ++added;
    }
    return added;
}

wxString PadBlanks(int width, const wxString& text) {
    // Width 10 with "abc" gives 7 blanks; a text as long as the width or longer still gets one, so
    // columns never run together.
    const int n = width - int(text.length());
    return wxString(' ', size_t(n > 0 ? n : 1));
}

void AppendEntryNames(wxString& names, const wxArrayString& entries) {
    for (const wxString& entry : entries) {
        wxString name;
        if (entry.StartsWith("(")) {
            const int close = entry.Find(')');
            const int blank = entry.Find(' ');
            if (close != wxNOT_FOUND)
                name = entry.Left(size_t(close) + 1);
            else if (blank != wxNOT_FOUND)
                name = entry.Left(size_t(blank) + 1);
        } else {
            name = entry.BeforeFirst(' ');
            if (name.StartsWith("/")) name.Remove(0, 1);
        }
        // Written even when no name was found, as for "(" without a closing parenthesis or blank,
        // so the lines stay in step with the entries.
        names << name << "\n";
    }
}

// ---------------------------------------------------------------------------
// Keyword finder

namespace {

// Braces, brackets and parentheses are not boundaries: a keyword written directly against a "{" is
// not found.
bool IsWordBoundary(wxUniChar c) { return c == '\n' || c == '\r' || c == ' ' || c == '\t'; }

bool IsWholeWord(const wxString& text, size_t p, size_t length) {
    if (p > 0 && !IsWordBoundary(text[p - 1])) return false;
    if (p + length < text.length() && !IsWordBoundary(text[p + length])) return false;
    return true;
}

// Last occurrence of c before p (exclusive), or npos.
size_t LastBefore(const wxString& text, wxUniChar c, size_t p) {
    // Counts one above the index, because an unsigned index could not go below zero to end the
    // loop.
    for (size_t i = std::min(p, text.length()); i > 0; --i)
        if (text[i - 1] == c) return i - 1;
    return wxString::npos;
}

// Last occurrence of s that ends before p (its last character before p).
size_t LastWhollyBefore(const wxString& text, const wxString& s, size_t p) {
    // The length test keeps the subtraction below from wrapping around. An empty string, such as
    // an unset marker, counts as not found.
    if (s.empty() || p < s.length()) return wxString::npos;
    return text.rfind(s, p - s.length());
}

bool IsAccepted(const wxString& text, size_t p) {
    const size_t c = LastBefore(text, '%', p);
    if (c == wxString::npos) return true;
    size_t lineBreak = LastBefore(text, '\n', p);
    if (lineBreak == wxString::npos) lineBreak = LastBefore(text, '\r', p);
    const bool onLine = lineBreak == wxString::npos || c > lineBreak;
    // A percent sign earlier on the same line makes the word a comment, unless the sign belongs to
    // the native-mode marker or stands before it. With a two-character marker at 0 that begins
    // with the sign, 0 < 0 + 2 holds and the word is accepted.
    if (onLine) {
        const wxString& marker = CurrentNmpMarker;
        const size_t m = LastWhollyBefore(text, marker, p);
        return m != wxString::npos && c < m + marker.length();
    }
    // The sign is on an earlier line, so the nearest parentheses decide: "(ab) WORD" is accepted,
    // "(ab WORD" is not.
    const size_t o = LastBefore(text, '(', p);
    if (o == wxString::npos) return true;
    const size_t close = LastBefore(text, ')', p);
    return close != wxString::npos && close >= o;
}

}  // namespace

int FindKeywordForward(const wxString& word, const wxString& text, int start) {
    if (word.empty()) return -1;
    start = std::max(start, 0);
    size_t q = size_t(start);
    while (q <= text.length()) {
        const size_t p = text.find(word, q);
        if (p == wxString::npos) return -1;
        if (IsWholeWord(text, p, word.length()) && IsAccepted(text, p)) return int(p);
        // Moves on by one character only, so an overlapping occurrence is tried as well.
        q = p + 1;
    }
    return -1;
}

int FindKeywordBackward(const wxString& word, const wxString& text, int start) {
    if (word.empty() || start <= 0) return -1;
    size_t limit = std::min(size_t(start), text.length());
    for (;;) {
        const size_t p = LastWhollyBefore(text, word, limit);
        if (p == wxString::npos) return -1;
        if (IsWholeWord(text, p, word.length()) && IsAccepted(text, p)) return int(p);
        limit = p;  // the next one ends before this one begins
    }
}

// ---------------------------------------------------------------------------
// Position tests

bool IsInsideBlockBefore(wxString keyword, const wxString& text, int position) {
    // Starting at 1 loses nothing, since no block can stand before a keyword at 0.
    int from = 1;
    for (;;) {
        const int q = FindKeywordForward(keyword, text, from);
        if (q < 0) return false;
        // The last braces before the keyword (no copy of the text before it).
        const size_t b = q > 0 ? text.rfind('{', size_t(q - 1)) : wxString::npos;
        const size_t e = q > 0 ? text.rfind('}', size_t(q - 1)) : wxString::npos;
        // Both braces lie before the keyword. In "/F { a } KW" they are at 3 and 7, so positions 4
        // to 7 count as inside. With nested blocks only the last of each brace is compared.
        if (b != wxString::npos && e != wxString::npos && long(b) < position && position <= long(e)) return true;
        from = q + 1;
    }
}

bool IsInsideTagAction(const wxString& text, int position) {
    const int e = FindKeywordForward("ETA", text, position);
    if (e < 0) return false;
    const int b = FindKeywordBackward("BTA", text, e);
    if (b < 0) return false;
    const wxString s = text.Mid(size_t(b), size_t(e - b));
    const int r = position - b;
    // The position lies before the BTA that belongs to the ETA found, so it is outside the pair.
    if (r < 0) return false;
    int o = -1;
    // The position may fall on the ETA itself, one past the end of `s`, hence the clamp.
    for (int i = std::min(r, int(s.length()) - 1); i >= 0; --i)
        if (s[size_t(i)] == '{') {
            o = i;
            break;
        }
    const size_t cFound = r <= int(s.length()) ? s.find('}', size_t(r)) : wxString::npos;
    if (o < 0 || cFound == wxString::npos) return false;
    const int c = int(cFound);
    const wxString t = s.Mid(size_t(o), size_t(c - o + 1));
    const int r2 = r - o;
    const bool openAfter = t.find('{', size_t(r2)) != wxString::npos;
    bool closeBefore = false;
    for (int i = 0; i <= r2 && i < int(t.length()); ++i)
        if (t[size_t(i)] == '}') closeBefore = true;
    // False only between two blocks: in "{a} x {b}" the stretch around x has a "}" before it and a
    // "{" after it. At b the stretch is just "{b}", and the answer is true.
    return !openAfter || !closeBefore;
}

bool IsInsideProcBeforeNext(wxString keyword, const wxString& text, int position) {
    if (position < 0) position = 0;
    const int k = FindKeywordForward(keyword, text, position);
    // The keyword must begin after the position, so `range` has at least one character and its
    // length minus one is a valid place to seek to.
    if (k < 0 || k <= position) return false;
    const wxString range = text.Mid(size_t(position), size_t(k - position));
    ZORPTokenIterator it;
    it.SetString(range, ZORPToken::SIGNIFICANT_TYPES, nullptr);
    it.SeekToPosition(unsigned(range.length() - 1));
    const int mask = ZORPToken::SIGNIFICANT_TYPES;
    if (!it.HasMoreTokensBackward(mask)) return false;
    const ZORPToken first = it.GetPreviousToken(mask);
    bool bracket = false;
    int depth = 0;
    bool result = false;
    // The last token before the keyword shows which form the definition takes; anything but a
    // closing bracket or brace means there is none.
    if (first.GetType() == ZORPToken::RIGHT_BRACKET) {
        bracket = true;
    } else if (first.GetType() == ZORPToken::RIGHT_BRACE) {
        // Counts the closing brace just read. If its opening brace turns up within the range,
        // depth returns to 0 and the position lies before the whole procedure; if it does not, the
        // position is inside.
        depth = -1;
        result = true;
    } else {
        return false;
    }
    while (it.HasMoreTokensBackward(mask)) {
        const ZORPToken tok = it.GetPreviousToken(mask);
        if (tok.GetType() == ZORPToken::LEFT_BRACE) {
            ++depth;
            if (!bracket && result && depth == 0) return false;
        } else if (tok.GetType() == ZORPToken::RIGHT_BRACE) {
            --depth;
            // In the bracket form, one closing brace further back is enough for true, and depth is
            // not consulted.
            result = true;
        }
    }
    return result;
}

bool ConfirmPageMarkingInsert(const wxString& text, int position) {
    if (!IsInsideProcBeforeNext("QMFRESDEF", text, position)) return true;
    const int answer = ZivudEdezivMessageBox(
        _("You are attempting to insert a Page Marking command inside an QMFRESDEF definition.\n"
          "This will result in an error if an KWB is being defined.\n\nDo you want to continue?"),
        _("QMFRESDEF Warning"), wxYES_NO | wxICON_QUESTION);
    // Without a GUI the message box answers No, so an insert inside a definition is then refused.
    return answer != wxID_NO;
}

int ZivudEdezivMessageBox(const wxString& text, const wxString& caption, long style) {
    // No user to ask: nothing is shown and nothing is agreed to.
    if (!wxTheApp || !wxTheApp->IsGUI()) return (style & wxYES_NO) ? wxID_NO : wxID_OK;
    wxMessageDialog box(nullptr, text, caption, style | wxCENTRE);
    // The result is a wxID_ value, not wxYES or wxNO, so callers must compare it with wxID_NO and
    // its kin.
    return box.ShowModal();
}
