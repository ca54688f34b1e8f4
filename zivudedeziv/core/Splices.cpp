// The edit action's search for the command that owns the word at the cursor,
// the part of a large text around it that readings lex in place of the whole
// text, and the three ways a builder's result goes into the text.
#include "EditRequest.h"
#include "ZORPTokenIterator.h"

#include <algorithm>

namespace {

bool IsOneOf(const wxString& word, std::initializer_list<const char*> words) {
    for (const char* w : words)
        if (word == w) return true;
    return false;
}

}  // namespace

int EditRequest::ClampPos(long pos) const {
    return int(std::max(0L, std::min(pos, long(m_text.length()))));
}

bool EditRequest::LexPart(ZORPTokenIterator& it, int mask, size_t at, size_t& partStart, size_t& partEnd) const {
    const bool known = m_scanTo > m_scanFrom && m_scanLength == m_text.length() && at >= m_scanFrom && at < m_scanTo;
    if (!known) return false;
    // Blanks ending in a line break leave the lexer at a line start, as a
    // lex of the whole text stands at the part's start: the part's tokens
    // come out as the whole lex has them, at the same positions.
    std::string bytes;
    if (m_scanFrom > 0) {
        bytes.reserve(m_scanTo);
        bytes.assign(m_scanFrom - 1, ' ');
        bytes += '\n';
    }
    bytes += ZORPLexBytes(m_text.Mid(m_scanFrom, m_scanTo - m_scanFrom));
    if (!it.SetBytes(std::move(bytes), mask, nullptr)) return false;
    partStart = m_scanFrom;
    partEnd = m_scanTo;
    return true;
}

EditRequest::OwnerSearch EditRequest::FindOperandOwner() {
    const unsigned at = unsigned(std::max(0, m_keywordPos));
    // The tokens around the cursor, lexed from the part of the text the
    // context step found (as the whole text's lex has them); the whole text
    // only when the search reaches a cut end of that part.
    const bool known = m_scanTo > m_scanFrom && m_scanLength == m_text.length() && at >= m_scanFrom &&
                       (at < m_scanTo || m_scanTo == m_scanLength);
    if (known) {
        ZORPTokenIterator it;
        it.SetString(m_text.Mid(m_scanFrom, m_scanTo - m_scanFrom), ZORPToken::SIGNIFICANT_TYPES, nullptr);
        bool reachedCut = false;
        const OwnerSearch found = SearchOwner(it, at - unsigned(m_scanFrom), m_scanFrom > 0,
                                              m_scanTo < m_scanLength, reachedCut);
        if (!reachedCut) return found;
    }
    ZORPTokenIterator it;
    it.SetString(m_text, ZORPToken::SIGNIFICANT_TYPES, nullptr);
    bool reachedCut = false;
    return SearchOwner(it, at, false, false, reachedCut);
}

EditRequest::OwnerSearch EditRequest::SearchOwner(ZORPTokenIterator& it, unsigned at, bool cutBefore, bool cutAfter,
                                                  bool& reachedCut) const {
    OwnerSearch found;
    const int mask = ZORPToken::SIGNIFICANT_TYPES;
    auto isMarked = [this](const ZORPToken& tok) {
        return !m_nmpMarker.empty() && tok.GetLexeme().Contains(m_nmpMarker);
    };
    it.SeekToPosition(at);
    bool backward = true;
    int counted = 0;
    bool concluded = false;
    while (it.HasMoreTokensForward(mask)) {
        const ZORPToken tok = it.GetNextToken(mask);
        if (isMarked(tok)) continue;
        ++counted;
        if (tok.GetType() != ZORPToken::KEYWORD) continue;
        const wxString word = tok.GetLexeme();
        if (IsOneOf(word, {"TPATH", "ITCLIP", "OTCLIP"})) continue;
        concluded = true;
        if ((word == "SETGEP" && counted < 4) ||
            IsOneOf(word, {"SETTXC", "INDEXCOLOR", "SETZEBRA", "SETFRAME", "SETPIF", "INDEXPIF", "BOOKMARK"})) {
            found.colourOwner = true;
            return found;
        }
        if (IsOneOf(word, {"DRAWB", "DRAWBR", "DRAWBM", "DRAWBRM", "DRAWC", "DRAWPOL", "SETBAT", "SHX", "DRAWPATH"})) {
            found.textFlowAllowed = word != "SHX" && word != "SETBAT";
            found.drawingOwner = true;
            backward = false;
            it.SeekToPosition(at);
            bool stopped = false;
            while (it.HasMoreTokensForward(mask)) {
                const ZORPToken next = it.GetNextToken(mask);
                const wxString text = next.GetLexeme();
                stopped = true;
                if (text == "/V" || text == "/H") {
                    found.drawingOwner = false;
                    backward = true;
                    break;
                }
                if (next.GetType() == ZORPToken::KEYWORD) break;
                stopped = false;
            }
            // The command's keyword was reached above, so this search stops there.
            if (!stopped && cutAfter) reachedCut = true;
        }
        break;
    }
    if (!concluded && cutAfter) reachedCut = true;
    if (!backward || reachedCut) return found;
    it.SeekToPosition(at);
    it.GetNextToken(mask);
    while (it.HasMoreTokensBackward(mask)) {
        const ZORPToken tok = it.GetPreviousToken(mask);
        if (isMarked(tok)) continue;
        if (tok.GetType() == ZORPToken::KEYWORD) return found;
        if (tok.GetType() == ZORPToken::LITERAL && (tok.GetLexeme() == "/ColorTable" || tok.GetLexeme() == "/BGColor")) {
            found.colourOwner = true;
            return found;
        }
    }
    if (cutBefore) reachedCut = true;
    return found;
}

void EditRequest::Splice(int head, const wxString& inserted, long tailFrom) {
    head = ClampPos(head);
    tailFrom = ClampPos(tailFrom);
    if (tailFrom >= head) {
        m_spliceStart = head;
        m_spliceRemoved = int(tailFrom - head);
        m_spliceText = inserted;
    } else {
        m_spliceStart = int(tailFrom);
        m_spliceRemoved = 0;
        m_spliceText = m_text.Mid(size_t(tailFrom), size_t(head - tailFrom)) + inserted;
    }
    if (m_composeResult) ComposeResult();
}

void EditRequest::ComposeResult() {
    m_resultText.clear();
    if (m_spliceStart < 0) return;
    const size_t start = size_t(m_spliceStart);
    m_resultText.reserve(m_text.length() - size_t(m_spliceRemoved) + m_spliceText.length());
    m_resultText.append(m_text, 0, start);
    m_resultText << m_spliceText;
    m_resultText.append(m_text, start + size_t(m_spliceRemoved), wxString::npos);
}

void EditRequest::SpliceOperand() {
    const int before = ClampPos(long(m_cursorPos) - m_cursorInWord);
    const int afterLen = std::min(std::max(0, m_textAfterLen - m_wordAfterCursor), int(m_text.length()) - before);
    Splice(before, m_commandText, long(m_text.length()) - std::max(0, afterLen));
    m_resultPos = before + int(m_commandText.length()) / 2;
}

void EditRequest::CommandRange(int& start, long& end) const {
    start = ClampPos(m_replaceStart != -1 ? long(m_replaceStart) : long(m_cursorPos) - m_column + m_operandsColumn);
    // The replaced text ends at the set range end, else the given number of
    // characters after the cursor, else at the end of the cursor's line.
    if (m_replaceEnd >= 0)
        end = m_replaceEnd;
    else if (m_replaceLength > 0)
        end = long(m_cursorPos) + m_replaceLength;
    else
        end = long(m_cursorPos) + m_lineRestLen;
    end = std::max(long(start), long(ClampPos(end)));
}

bool EditRequest::CommandSpliceDropsNul() const {
    int start;
    long end;
    CommandRange(start, end);
    const wxString replaced = m_text.Mid(size_t(start), size_t(end - start));
    return replaced.Freq(wxUniChar(0)) > m_commandText.Freq(wxUniChar(0));
}

void EditRequest::SpliceCommand() {
    int start;
    long end;
    CommandRange(start, end);

    int head = start;
    m_resultPos = m_keywordPos - m_lengthDelta;
    if (m_commandText.empty()) {
        // An empty command takes its line with it: the line end before it goes.
        if (head > 0 && m_text[size_t(head - 1)] == '\r') {
            --head;
        } else if (head > 0 && m_text[size_t(head - 1)] == '\n') {
            --head;
            while (head > 0 && m_text[size_t(head - 1)] == '\r') --head;
        }
        m_resultPos = head;
    }
    Splice(head, m_commandText, end);
    const int resultLength = int(m_text.length()) - m_spliceRemoved + int(m_spliceText.length());
    m_resultPos = std::max(0, std::min(m_resultPos, resultLength));
}

void EditRequest::SpliceInsert() {
    // A builder that set a range (a line put in ahead of the text) is spliced there.
    if (m_replaceStart >= 0 && m_replaceEnd >= 0) {
        SpliceCommand();
        return;
    }
    if (m_lineMode) m_commandText.Prepend(m_ccPrefix + m_nmpMarker + " ");
    const int kp = ClampPos(m_keywordPos);
    if (m_line.empty()) {
        Splice(kp, m_commandText, kp);
        m_resultPos = kp + int(m_commandText.length());
    } else if (m_insertInLine) {
        long p = kp;
        if (m_cursorInWord == m_cursorPos)
            p += m_lineRestLen;
        else if (m_cursorInWord != 0 && m_wordAfterCursor != 0)
            p += m_wordAfterCursor;
        p = ClampPos(p);
        wxString padded = m_commandText;
        if (p == 0 || m_text[size_t(p - 1)] != ' ') padded.Prepend(" ");
        if (size_t(p) >= m_text.length() || m_text[size_t(p)] != ' ') padded << " ";
        Splice(int(p), padded, p);
        m_resultPos = int(p) + int(padded.length()) / 2;
    } else if (m_column == 0) {
        const wxString line = m_commandText + m_eol;
        Splice(kp, line, long(m_text.length()) - std::min(std::max(0, m_textAfterLen), int(m_text.length())));
        m_resultPos = kp + int(line.length());
    } else {
        const int lineEnd = ClampPos(long(kp) + m_lineRestLen);
        const wxString line = m_eol + m_commandText;
        Splice(lineEnd, line, lineEnd);
        m_resultPos = lineEnd + int(line.length());
    }
}
