// Splitting command texts into operands, joining words, and the rest of the
// edited command's line.
#include "CommandText.h"
#include "EditRequest.h"
#include "ZORPTokenIterator.h"
#include "ZivudEdezivShared.h"

#include <wx/intl.h>

int EditRequest::ParseCommandOperands(wxString& text, wxArrayString& operands, bool cutTrailing) {
    const bool ccMode = !m_ccPrefix.empty();
    const wxString& marker = m_nmpMarker;
    OperandPositions.Clear();
    if (cutTrailing) {
        long n = long(m_lineRestLen) - m_wordAfterCursor;
        if (n < 0) n = 0;
        if (size_t(n) > text.length()) n = long(text.length());
        m_trailingText = text.Right(size_t(n));
        text.Truncate(text.length() - size_t(n));
    }
    operands.Clear();
    MyStringTokenizer tk(text, "\t\r\n %(){}[]", true);
    int pos = 0;
    bool inString = false, inComment = false;
    int parenDepth = 0, bracketDepth = 0;
    wxString S;
    auto add = [&](const wxString& operand, int at) {
        operands.Add(operand);
        OperandPositions.Add(at);
    };
    bool ended = false;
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
        if (tok == "%" && !inString) inComment = true;
        if (tok == "\r" || tok == "\n") inComment = false;
        if (!inComment) {
            if (tok == ")" && parenDepth == 0) {
                inString = false;
                if (!S.empty()) add(S, pos);
            } else if (inString) {
                if (tok == "(")
                    ++parenDepth;
                else if (tok == ")")
                    --parenDepth;
                S << tok;
                pos += int(tok.length());
                continue;
            } else if (tok == "(") {
                inString = true;
                S.clear();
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
    ZORPTokenIterator it;
    it.SetString(m_text, ZORPToken::ALL_TYPES, nullptr);
    if (it.SeekToPosition(unsigned(m_keywordPos < 0 ? 0 : m_keywordPos)) < 0) return;
    while (it.HasMoreTokensForward(ZORPToken::ALL_TYPES)) {
        m_trailingText << it.GetNextToken(ZORPToken::ALL_TYPES).GetLexeme();
        if (m_trailingText.Contains("\n") || m_trailingText.Contains("\r")) {
            m_trailingText.Replace("\n", "");
            m_trailingText.Replace("\r", "");
            if (!m_nmpMarker.empty() && m_trailingText.StartsWith(m_nmpMarker)) m_trailingText.clear();
            break;
        }
    }
}
