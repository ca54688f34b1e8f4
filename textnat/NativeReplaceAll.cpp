// Replace All of the native control without an edit of the control per
// match: every edit of the toolkit's control redraws, notifies and measures
// its window, which costs far more than finding and recording the match.
#include "NativeTextCtrl.h"

#include "TextEditorModel.h"
#include "Utf8Units.h"

#include <wx/stc/stc.h>

#include <algorithm>

namespace {
bool HoldsLineBreak(const std::string& s) { return s.find_first_of("\r\n") != std::string::npos; }
}  // namespace

unsigned NativeTextCtrl::ReplaceFoundMatches(const std::string& utf8) {
    if (m_readOnly || m_findString.empty() || HoldsLineBreak(utf8)) return 0;
    const std::u16string pattern = DecodeSearchText(m_findString);
    // A match across lines is not replaced; one at the end of a text without
    // a final line break gets one: both are the loop's.
    if (pattern.empty() || HoldsLineBreak(textnat::ToUtf8(pattern))) return 0;
    const long length = ByteLength();
    if (length == 0) return 0;
    const char last = *m_stc->GetRangePointer(int(length - 1), 1);
    if (last != '\n' && last != '\r') return 0;
    // FindNextMatch's first step: a caret placed elsewhere starts a new search.
    long selStart = 0, selEnd = 0, caret = 0;
    GetFindSelection(&selStart, &selEnd, &caret);
    if (caret != m_findCaret) InitializeFind(ByteToUnits(caret));
    // The find start as a byte position (one inside a character: the loop's way).
    long start = UnitsToByte(m_findStart);
    if (ByteToUnits(start) != m_findStart) return 0;

    const bool matchCase = wxTextEditorModel::s_matchCase, wholeWord = wxTextEditorModel::s_wholeWord;
    const long grow = long(utf8.size());
    const int autoLine = AutoLine();  // replacements within lines leave the marker where it is
    bool wrapped = m_findWrapped;
    // Positions are those of the text as the loop would have changed it; the
    // control still holds the text before the pass's matches: past the last
    // of them, a position is the control's plus shift.
    std::vector<std::pair<long, long>> pass;
    long shift = 0;
    unsigned n = 0;
    for (;;) {
        // FindFrom: forward to the end, then once from the start up to the
        // find start. Only text after the last replacement is searched, so
        // the control's bytes are the ones the loop would see, provided the
        // pass is in the control before the search goes back to the start.
        const long total = ByteLength() + shift;
        const long limitStart = std::min(start, total);
        long q = std::min(caret, total);
        long found = -1, end = 0;
        for (;;) {
            const long limit = wrapped ? limitStart : total;
            if (q < limit) {
                found = SearchBytes(pattern, q - shift, limit - shift, matchCase, wholeWord, &end);
                if (found >= 0) {
                    found += shift;
                    end += shift;
                    break;
                }
            }
            if (wrapped) break;
            wrapped = true;
            q = 0;
            MakeReplacements(pass, utf8);
            shift = 0;
        }
        if (found < 0) break;
        // The undo steps ReplaceBytes leaves: the deletion and the insertion
        // as one group.
        const long matched = end - found;
        PushMark(BEGIN_INT);
        Record removed;
        removed.kind = DELETE_TEXT;
        removed.pos = found;
        removed.text = Raw(found - shift, end - shift);
        removed.caretBefore = end;
        removed.caretAfter = found;
        removed.autoBefore = m_autoKnown;
        removed.autoAfter = m_autoKnown = autoLine;
        Push(removed);
        if (grow > 0) {
            Record inserted;
            inserted.kind = INSERT_TEXT;
            inserted.pos = found;
            inserted.text = utf8;
            inserted.caretBefore = found;
            inserted.caretAfter = found + grow;
            inserted.autoBefore = inserted.autoAfter = autoLine;
            Push(inserted);
        }
        PushMark(END_INT);
        pass.emplace_back(found - shift, matched);
        // The find start follows the text around the replacement.
        if (start > found) start = start >= end ? start - matched + grow : found;
        shift += grow - matched;
        caret = found + grow;
        ++n;
    }
    MakeReplacements(pass, utf8);
    if (n == 0) return 0;
    // The state the loop's last replacement leaves: the caret after it, noted.
    m_found = true;
    m_foundAnchor = m_foundCaret = caret;
    m_findCaret = caret;
    m_findWrapped = wrapped;
    m_findStart = ByteToUnits(start);
    Notify();
    return n;
}

void NativeTextCtrl::MakeReplacements(std::vector<std::pair<long, long>>& matches, const std::string& utf8) {
    if (matches.empty()) return;
    const long from = matches.front().first, to = matches.back().first + matches.back().second;
    std::string text;
    text.reserve(size_t(to - from) + matches.size() * utf8.size());
    const char* old = m_stc->GetRangePointer(int(from), int(to - from));
    long at = from;
    for (const auto& match : matches) {
        text.append(old + (at - from), size_t(match.first - at));
        text += utf8;
        at = match.first + match.second;
    }
    matches.clear();
    // One edit over many lines: the control would move the marker of a line
    // it removes and may scroll; edit by edit neither happens. Without
    // notifications (wx would copy both texts into its events): the line
    // starts follow here, as after any edit; the lines stay as many.
    const int top = m_stc->GetFirstVisibleLine();
    const int autoLine = AutoLine();
    const long delta = long(textnat::Utf16Units(text.data(), text.size())) -
                       long(textnat::Utf16Units(old, size_t(to - from)));
    const int mask = m_stc->GetModEventMask();
    m_stc->SetModEventMask(0);
    ApplyRaw(from, to - from, text);
    m_stc->SetModEventMask(mask);
    UpdateLineStarts(from, long(text.size()), delta, 0);
    m_autoBreak = false;
    if (AutoLine() != autoLine) SetAutoLine(autoLine);
    if (m_stc->GetFirstVisibleLine() != top) m_stc->SetFirstVisibleLine(top);
}
