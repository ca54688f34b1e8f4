// Splitting command texts into operands, joining words, and the rest of the
// edited command's line.
#include "CommandText.h"
#include "EditRequest.h"
#include "ZORPTokenIterator.h"
#include "ZivudEdezivShared.h"

#include <wx/intl.h>

#include <algorithm>

namespace {

// End of a literal string's inner text read as the lexer reads it: a
// backslash takes the next character with it, inner parentheses nest. From
// `from` (just after the opening parenthesis, or inside a string begun
// earlier) to the position of the closing parenthesis; npos when the text ends
// first.
size_t StringEnd(const wxString& text, size_t from) {
    int depth = 0;
    for (size_t i = from; i < text.length(); ++i) {
        const wxChar c = text[i];
        if (c == '\\') {
            ++i;
        } else if (c == '(') {
            ++depth;
        } else if (c == ')') {
            if (depth == 0) return i;
            --depth;
        }
    }
    return wxString::npos;
}

}  // namespace

int EditRequest::ParseCommandOperands(wxString& text, wxArrayString& operands, bool cutTrailing) {
    const bool ccMode = !m_ccPrefix.empty();
    const wxString& marker = m_nmpMarker;
    OperandPositions.Clear();
    // The cursor's line may begin inside a string opened on an earlier line.
    const bool lineInString = cutTrailing && m_lineStartsInString && text == m_line;
    if (cutTrailing) {
        long n = long(m_lineRestLen) - m_wordAfterCursor;
        if (n < 0) n = 0;
        if (size_t(n) > text.length()) n = long(text.length());
        m_trailingText = text.Right(size_t(n));
        text.Truncate(text.length() - size_t(n));
    }
    operands.Clear();
    auto add = [&](const wxString& operand, int at) {
        operands.Add(operand);
        OperandPositions.Add(at);
    };
    int pos = 0;
    bool inString = false, inComment = false;
    int bracketDepth = 0;
    wxString S;
    // A string's inner text is one operand, taken as the lexer reads it,
    // followed by its closing parenthesis; an unclosed one runs to the end.
    auto readString = [&](size_t from) {
        const size_t end = StringEnd(text, from);
        if (end == wxString::npos) {
            S = text.Mid(from);
            pos = int(text.length());
            return false;
        }
        inString = false;
        S = text.Mid(from, end - from);
        if (!S.empty()) add(S, int(end));
        add(")", int(end));
        pos = int(end) + 1;
        return true;
    };
    if (lineInString) {
        inString = true;
        readString(0);
    }
    const wxString delimiters = "\t\r\n %(){}[]";
    MyStringTokenizer tk(text.Mid(size_t(pos)), delimiters, true);
    bool ended = inString;
    while (!ended && tk.HasMoreTokens()) {
        wxString tok = tk.NextToken();
        // Native-mode prefix (with the carriage-control character in cc mode).
        if (!marker.empty()) {
            const size_t at = size_t(pos);
            const bool present =
                ccMode ? (at < text.length() && text[at] != '\r' && text[at] != '\n' &&
                          text.compare(at + 1, marker.length(), marker) == 0)
                       : text.compare(at, marker.length(), marker) == 0;
            if (present) {
                wxString acc = ccMode ? wxString() : tok;
                while (marker.StartsWith(acc)) {
                    if (!tk.HasMoreTokens()) {
                        ended = true;
                        break;
                    }
                    pos += int(tok.length());
                    tok = tk.NextToken();
                    acc << tok;
                }
                if (ended) break;
            }
        }
        if (tok == "%") inComment = true;
        if (tok == "\r" || tok == "\n") inComment = false;
        if (!inComment) {
            if (tok == ")") {
                // A parenthesis outside a string repeats the last string.
                if (!S.empty()) add(S, pos);
            } else if (tok == "(") {
                add(tok, pos);
                inString = true;
                if (!readString(size_t(pos) + 1)) break;
                tk.SetString(text.Mid(size_t(pos)), delimiters, true);
                continue;
            } else if (tok == "[") {
                ++bracketDepth;
            } else if (tok == "]") {
                --bracketDepth;
            }
        }
        if (!tok.empty() && tok != "\t" && tok != "\r" && tok != "\n" && tok != " " && tok != "%") add(tok, pos);
        if (bracketDepth > 0 && (tok == "\n" || tok == "%")) add(tok, pos);
        pos += int(tok.length());
    }
    if (cutTrailing && !operands.empty()) {
        const int first = text.Find(operands[0]);
        m_operandsColumn = first == wxNOT_FOUND ? 0 : first;
    }
    if (inString) {
        add(S, int(text.length()));
        ShowMessage(_("Dangling literal string found"), _("Warning: ZORP Command Parsing"), wxOK | wxICON_ERROR);
    }
    return int(operands.size());
}

void EditRequest::AppendStrings(int lastIndex, wxString& out, const wxArrayString& words) {
    for (int i = 0; i <= lastIndex && size_t(i) < words.size(); ++i) {
        out << words[size_t(i)];
        const bool nextCloses = size_t(i) + 1 < words.size() && words[size_t(i) + 1] == ")";
        if (words[size_t(i)] != "(" && !nextCloses) out << " ";
    }
}

void EditRequest::CollectRestOfLine() {
    const size_t from = size_t(m_keywordPos < 0 ? 0 : m_keywordPos);
    const wxString before = m_trailingText;
    // Around the command only, unless the line runs to the part's end.
    ZORPTokenIterator it;
    size_t partStart = 0, partEnd = 0;
    if (LexPart(it, ZORPToken::ALL_TYPES, from, partStart, partEnd)) {
        if (ReadRestOfLine(it, from, partEnd < m_text.length() ? partEnd : wxString::npos)) return;
        m_trailingText = before;
    }
    it.SetString(m_text, ZORPToken::ALL_TYPES, nullptr);
    ReadRestOfLine(it, from, wxString::npos);
}

bool EditRequest::ReadRestOfLine(ZORPTokenIterator& it, size_t from, size_t cut) {
    if (it.SeekToPosition(unsigned(from)) < 0) return cut == wxString::npos;
    while (it.HasMoreTokensForward(ZORPToken::ALL_TYPES)) {
        const ZORPToken token = it.GetNextToken(ZORPToken::ALL_TYPES);
        // The last token of a part may be cut short: the whole text decides.
        if (token.GetEndPos() >= cut) return false;
        m_trailingText << token.GetLexeme();
        // The rest ends where the line ends, inside a token too (a string may
        // go on to the next line): the splice keeps the text from there on.
        const size_t lineEnd = std::min(m_trailingText.find('\n'), m_trailingText.find('\r'));
        if (lineEnd != wxString::npos) {
            m_trailingText.Truncate(lineEnd);
            if (!m_nmpMarker.empty() && m_trailingText.StartsWith(m_nmpMarker)) m_trailingText.clear();
            return true;
        }
    }
    return cut == wxString::npos;
}
