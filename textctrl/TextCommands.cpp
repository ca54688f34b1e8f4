// Editing commands, selection, caret moves, the iterator and the pins of the
// text model.
#include "TextEditorModel.h"

#include "text/ZORPEncodings.h"

#include <wx/msgdlg.h>

#include <algorithm>

namespace {

inline bool IsBlank(char16_t c) { return c == u' ' || c == u'\t'; }
// Line breaks count here but not in IsBlank. TextIterator::CharAt reports a row's break as '\n',
// so word moves built on this test run on into the neighbouring row, while indentation and word
// selection, built on IsBlank, look only at blanks and tabs within a row.
inline bool IsWhite(char16_t c) { return c == u' ' || c == u'\t' || c == u'\r' || c == u'\n'; }

// Lead bytes of the double-byte system code pages.
bool IsLeadByte(long cp, unsigned char c) {
    switch (cp) {
        case 932: return (c >= 0x81 && c <= 0x9F) || (c >= 0xE0 && c <= 0xFC);
        case 936: case 949: case 950: case 54936: return c >= 0x81 && c <= 0xFE;
        case 1361: return (c >= 0x84 && c <= 0xD3) || (c >= 0xD8 && c <= 0xF9);
        case 51932: return c == 0x8E || c == 0x8F || (c >= 0xA1 && c <= 0xFE);
        case 51936: case 51949: return c >= 0xA1 && c <= 0xFE;
        // On any other code page no byte opens a pair, so InsertChar never holds a byte back to
        // wait for a second one.
        default: return false;
    }
}

bool IsTrailByte(long cp, unsigned char c) {
    switch (cp) {
        case 51932: case 51936: case 51949: return c >= 0xA1 && c <= 0xFE;
        // The range starts at 0x40, below ASCII's upper half, so a trail byte can equal an
        // ordinary ASCII character. 0x5C, the backslash, is the one InsertChar has to treat
        // specially.
        default: return c >= 0x40 && c != 0x7F && c != 0xFF;
    }
}

}  // namespace

// ---------------------------------------------------------------------------
// TextIterator

TextIterator wxTextEditorModel::GetIterator(const TextPosition& pos) const {
    // A row past the end is pulled back to the last row and flagged with m_atEnd. The column is
    // taken over unchecked and may lie past the row's text; the moves call ClampColumn before they
    // use it. With no rows at all the position is kept as given.
    TextIterator it;
    it.m_model = this;
    unsigned lines = GetLineCount();
    if (lines == 0 || pos.row < lines) {
        it.m_row = pos.row;
        it.m_column = pos.column;
    } else {
        it.m_row = lines - 1;
        it.m_column = pos.column;
        it.m_atEnd = true;
    }
    return it;
}

// Gives a pointer straight into the block that holds the row, found from the row's index relative
// to the block's first row. The row's text is not terminated there, so reading must be bounded by
// LineLength.
const char16_t* TextIterator::LineStart() const {
    unsigned first;
    TextBlock* b = m_model->LocateRow(m_row, first);
    return b->Data() + m_model->LineStartInBlock(b, m_row - first);
}

unsigned TextIterator::LineLength(bool withBreak) const { return m_model->LineLength(m_row, withBreak); }

// Any column at or past the row's text reads as the break: '\n' whatever units the break is made
// of, or 0 if the row has none. In a row "ab" ended by CR LF, LineLength gives 2 without and 4
// with the break, so column 2 reads as '\n'. A result of 0 therefore serves the word moves as the
// end of the text.
char16_t TextIterator::CharAt() const {
    unsigned len = LineLength(false);
    if (m_column >= len) return m_model->LineLength(m_row, true) > len ? u'\n' : 0;
    return LineStart()[m_column];
}

void TextIterator::ClampColumn() { m_column = std::min(m_column, LineLength(false)); }

// Two rows can qualify: the final one, and the one before it when the final one is empty. For
// "a\n" both row 0 and the empty row 1 answer true. Callers that need the true last row must also
// compare with GetLineCount, as DeleteLine does.
bool TextIterator::IsLastLine() const {
    unsigned lines = m_model->GetLineCount();
    if (lines == 0 || m_row + 1 >= lines) return true;
    // The line's break is the last thing in the text.
    return m_row + 2 == lines && m_model->LineLength(lines - 1, true) == 0;
}

bool TextIterator::IsAtLineEnd() const { return m_atEnd || m_column >= LineLength(false); }

// Steps over one unit, or over a whole line break as a single step. m_atEnd is already set by the
// step that arrives at the end, though that step still returns true. In the single row "ab", the
// moves to columns 1 and 2 return true, the second one sets m_atEnd, and a third returns false.
bool TextIterator::Next() {
    ClampColumn();
    unsigned len = LineLength(false);
    unsigned lines = m_model->GetLineCount();
    if (m_column < len) {
        ++m_column;
        if (m_column == len && m_row + 1 >= lines) m_atEnd = true;
        return true;
    }
    if (m_row + 1 < lines) {
        ++m_row;
        m_column = 0;
        // An empty last row has nothing left to step over, so arriving there is already the end.
        if (m_row + 1 == lines && LineLength(false) == 0) m_atEnd = true;
        return true;
    }
    m_atEnd = true;
    return false;
}

// The reverse of Next: from column 0 it goes to the end of the row above, before its break. At the
// very start it returns false and sets m_atEnd too, so the flag alone does not tell which end was
// reached.
bool TextIterator::Previous() {
    ClampColumn();
    m_atEnd = false;
    if (m_column > 0) {
        --m_column;
        return true;
    }
    if (m_row == 0) {
        m_atEnd = true;
        return false;
    }
    --m_row;
    m_column = LineLength(false);
    return true;
}

// Works in two passes: first over the run of units of the starting unit's kind, delimiter or not,
// then over the white space behind it. In "foo  bar" it goes from column 0 to column 5. As breaks
// are white space, the second pass can end in the indentation's first word on a later row.
void TextIterator::NextWord() {
    ClampColumn();
    char16_t c = CharAt();
    if (c == 0) return;
    const bool delim = IsWordDelimiter(c);
    while (!m_atEnd) {
        c = CharAt();
        if (c == 0 || IsWhite(c) || IsWordDelimiter(c) != delim) break;
        if (!Next()) break;
    }
    while (!m_atEnd) {
        c = CharAt();
        if (c == 0 || !IsWhite(c)) break;
        if (!Next()) break;
    }
}

void TextIterator::PreviousWord() {
    ClampColumn();
    // Peeks at the unit to the left through a copy, so this iterator moves only once that unit is
    // known to belong to the run. It thus stops on the first unit of the word: in "foo bar " it
    // goes from column 8 over the blank to 7, then to 4.
    auto before = [this](char16_t& c) {
        TextIterator t = *this;
        if (!t.Previous()) return false;
        c = t.CharAt();
        return true;
    };
    char16_t c;
    while (before(c) && IsWhite(c)) Previous();
    if (!before(c)) return;
    const bool delim = IsWordDelimiter(c);
    while (before(c) && !IsWhite(c) && IsWordDelimiter(c) == delim) Previous();
}

unsigned TextIterator::CopyLineExpandingTabs(std::u16string& out, unsigned tabWidth) const {
    out.clear();
    const char16_t* p = LineStart();
    unsigned len = LineLength(false);
    for (unsigned i = 0; i < len; ++i) {
        if (p[i] == u'\t' && tabWidth >= 1) {
            // The body runs before the test, so a tab gives at least one space even when the
            // output already ends on a tab stop. With width 4, "a\tb" becomes "a", three spaces
            // and "b". A width of 0 never gets here, which also keeps the modulo from dividing by
            // zero.
            do out += u' '; while (out.size() % tabWidth);
        } else {
            out += p[i];
        }
    }
    return unsigned(out.size());
}

// ---------------------------------------------------------------------------
// Helpers of the commands

void wxTextEditorModel::FinishEdit() { RefreshAllViews(false); }

// Closes what BeginCaretMove opened. The selection has to be updated before the refresh, because
// UpdateSelection is what marks the changed rows for redrawing.
void wxTextEditorModel::FinishCaretMove() {
    UpdateSelection();
    RefreshView();
}

void wxTextEditorModel::OrderSelection() {
    if (m_selTo < m_selFrom) std::swap(m_selFrom, m_selTo);
}

// Orders the stored ends in place before answering, which is why this getter is not const.
TextPosition wxTextEditorModel::GetSelectionBegin() {
    OrderSelection();
    return m_selFrom;
}

TextPosition wxTextEditorModel::GetSelectionEnd() {
    OrderSelection();
    return m_selTo;
}

void wxTextEditorModel::PushInsert(const TextPosition& at, std::u16string&& text) {
    UndoRecord* r = new UndoRecord(INSERT);
    r->from = at;
    // The end is worked out as if the text stayed on one row. That does not hold for text with a
    // line break; InsertChar puts the real end into the record afterwards.
    r->to = TextPosition(at.row, at.column + uint32_t(text.size()));
    r->caretBefore = m_caret;
    r->text = std::move(text);
    PushRecord(r);
}

void wxTextEditorModel::RecordInsertWide(const TextPosition& at, const std::u16string& text, bool mergeAllowed,
                                         bool forceMerge) {
    // Takes the caret as it stands for caretBefore, so callers must move m_caret only after this
    // call. forceMerge skips the CanMergeInsert test and joins the insert to the previous record,
    // for steps that must be undone together.
    UndoRecord* r = new UndoRecord(INSERT);
    r->from = at;
    r->to = TextPosition(at.row, at.column + uint32_t(text.size()));
    r->caretBefore = m_caret;
    r->text = text;
    if (forceMerge || (mergeAllowed && CanMergeInsert(*r)))
        MergeInsert(r);
    else
        PushRecord(r);
}

// ---------------------------------------------------------------------------
// Editing

void wxTextEditorModel::InsertChar(unsigned char c, bool literal) {
    if (m_readOnly) return;
    ClearDirtyLines();
    const bool multiByte = m_encodingIndex > 40;
    bool convert = false;
    if (!literal && multiByte) {
        if (!m_leadPending) {
            if (IsLeadByte(m_systemCodePage, c)) {
                // Nothing is inserted yet; the byte waits here for the next call to bring its
                // partner.
                m_leadPending = true;
                m_leadByte = c;
                return;
            }
        } else if (IsTrailByte(m_systemCodePage, c)) {
            m_leadPending = false;
            m_dbcsComplete = true;
            m_trailByte = c;
            // In the encodings of this family a trail byte that equals a backslash gets an extra
            // backslash after the character. The flag is also what moves the caret by two columns
            // instead of one further down.
            if (c == 0x5C && IsBackslashFamily(m_encodingIndex)) m_needBackslash = true;
        }
    }
    // Only non-ASCII bytes of a single-byte encoding need converting on their own. Bytes below
    // 0x80 are widened as they are.
    if ((literal || !multiByte) && m_encodingIndex > 0 && c >= 0x80 && !literal) convert = true;
    // Escape is dropped here, before the selection could be deleted by it.
    if (!m_dbcsComplete && c == 0x1B) return;
    if (!m_dbcsComplete && c == '\r') c = '\n';

    std::u16string text;
    if (!m_dbcsComplete && c == '\n') {
        text = LineEnd();
    } else if (m_dbcsComplete || convert) {
        std::string bytes;
        if (m_dbcsComplete) {
            bytes += char(m_leadByte);
            bytes += char(m_trailByte);
        } else {
            bytes += char(c);
        }
        int err = 0;
        std::u16string w;
        // A conversion that fails or yields nothing falls back to the current byte's own value as
        // one unit, so the text to insert is never empty.
        if (ConvertToWide(bytes, m_systemCodePage, w, err) && !w.empty())
            text = w;
        else
            text = char16_t(c);
        if (m_needBackslash) text += u'\\';
    } else {
        text = char16_t(c);
    }

    if (!m_dbcsComplete && c == '\n' && SkipAddedFinalBreak()) return;
    DeleteSelection();
    // In overwrite mode the unit under the caret is removed first, so the insert below takes its
    // place.
    if (!m_insertMode) {
        RecordDelete(m_caret, TextPosition(m_caret.row, m_caret.column + 1));
        SetRedoCaret(m_caret);
    }
    bool filled = false;
    unsigned len = LineLength(m_caret.row, false);
    // The caret may stand past the row's end. The gap is filled with spaces before the text goes
    // in: with a row of 3 units and the caret at column 6, three spaces are added. The filled flag
    // then forces the typed text into the same undo record, so one undo removes both.
    if (m_caret.column > len) {
        std::string spaces(m_caret.column - len, ' ');
        InsertText(TextPosition(m_caret.row, len), spaces.data(), spaces.size(), false);
        SetRedoCaret(m_caret);
        filled = true;
    }
    const bool isBreak = !m_dbcsComplete && c == '\n';
    const long lengthBefore = GetTextLength();
    const bool keptAutoBreak = m_autoBreakLength == lengthBefore;
    RecordInsertWide(m_caret, text, true, filled);
    // Typing on the empty last line adds the final line break; typing before
    // that break keeps it the added one.
    const long lengthAfter = GetTextLength();
    // Say the text has 10 units and typing one on the empty last row leaves 13: the growth of 3
    // exceeds the 1 typed, so a break was added and 13 is remembered. A further unit finds 13
    // unchanged beforehand and moves the mark on to 14. Typing a break, or any edit that leaves
    // the length different from the mark, ends this.
    m_autoBreakLength = !isBreak && (lengthAfter - lengthBefore > long(text.size()) || keptAutoBreak) ? lengthAfter : -1;
    m_caret.column += m_needBackslash ? 2 : 1;
    if (isBreak) {
        unsigned row = m_caret.row;
        m_caret = TextPosition(row + 1, 0);
        SetRedoCaret(m_caret);
        // The new row repeats the leading blanks of the row just left. They are read after the
        // break went in, so a break typed in the middle of an indentation carries over only the
        // blanks before it. The forced merge makes the break and the indentation one undo step.
        if (m_autoIndent) {
            std::u16string prev = GetLineText(row);
            size_t n = 0;
            while (n < prev.size() && IsBlank(prev[n])) ++n;
            if (n) {
                RecordInsertWide(m_caret, prev.substr(0, n), false, true);
                m_caret.column = uint32_t(n);
                SetRedoCaret(m_caret);
            }
        }
    } else {
        SetRedoCaret(m_caret);
    }
    // Replaces the same-row end set in RecordInsertWide with the caret's final place, which may be
    // on the next row after a break. m_undoPos is 0 when there is no record to correct.
    if (m_undoPos) m_undo[m_undoPos - 1]->to = m_caret;
    m_dbcsComplete = false;
    m_needBackslash = false;
    FinishEdit();
}

// Lets Enter step over a break that typing had added at the end of the text, instead of inserting
// a second one. It applies only while the length still equals the mark, nothing is selected, and
// the caret stands at the end of the row before an empty last row. The mark is then cleared, so
// the next Enter inserts a real break.
bool wxTextEditorModel::SkipAddedFinalBreak() {
    if (m_autoBreakLength < 0 || m_autoBreakLength != GetTextLength() || !IsSelectionEmpty()) return false;
    const unsigned row = m_caret.row;
    if (row + 2 != GetLineCount() || m_caret.column != LineLength(row, false) || LineLength(row + 1, false) != 0)
        return false;
    m_autoBreakLength = -1;
    m_dbcsComplete = false;
    m_needBackslash = false;
    SetCaret(TextPosition(row + 1, 0));
    return true;
}

// The caret goes to the selection's start, where the text closes up.
void wxTextEditorModel::DeleteSelection() {
    if (IsSelectionEmpty()) return;
    OrderSelection();
    m_caret = m_selFrom;
    RecordDelete(m_selFrom, m_selTo);
    m_selFrom = m_selTo = TextPosition();
}

void wxTextEditorModel::ClearAll() {
    m_selFrom = m_selTo = TextPosition();
    RecordDelete(TextPosition(0, 0), TextPosition(GetLineCount() + 1, 0));
    m_caret = TextPosition();
}

// At the end of a row the deletion runs to the start of the next, which removes the break and
// joins the two. IsLastLine bars this for the row whose break is the last thing in the text, so
// that break stays; an empty step is recorded there instead, as it is for a caret past the row's
// end.
void wxTextEditorModel::DeleteForward() {
    if (m_readOnly) return;
    ClearDirtyLines();
    if (!IsSelectionEmpty()) {
        DeleteSelection();
    } else {
        TextIterator it = GetIterator(m_caret);
        unsigned len = LineLength(m_caret.row, false);
        if (m_caret.column == len && !it.IsLastLine())
            RecordDelete(m_caret, TextPosition(m_caret.row + 1, 0));
        else if (m_caret.column >= len)
            RecordDelete(m_caret, m_caret);  // nothing to delete: an empty step
        else
            RecordDelete(m_caret, TextPosition(m_caret.row, m_caret.column + 1));
    }
    SetRedoCaret(m_caret);
    FinishEdit();
}

// In column 0 the deletion starts at the end of the row above, so the break goes and the rows
// join. At the very start of the text nothing is done and nothing is recorded.
void wxTextEditorModel::DeleteBackward() {
    if (m_readOnly) return;
    ClearDirtyLines();
    if (!IsSelectionEmpty()) {
        DeleteSelection();
    } else if (m_caret.row == 0 && m_caret.column == 0) {
        return;
    } else if (m_caret.column > 0) {
        TextPosition to = m_caret;
        unsigned len = LineLength(m_caret.row, false);
        if (to.column > len) {
            // Past the line's end: only the caret moves.
            m_caret.column -= 1;
            RefreshView();
            return;
        }
        TextPosition from(m_caret.row, m_caret.column - 1);
        RecordDelete(from, to);
        m_caret = from;
    } else {
        TextPosition from(m_caret.row - 1, LineLength(m_caret.row - 1, false));
        RecordDelete(from, m_caret);
        m_caret = from;
    }
    SetRedoCaret(m_caret);
    FinishEdit();
}

void wxTextEditorModel::DeleteLine() {
    if (m_readOnly) return;
    ClearDirtyLines();
    DeleteSelection();
    TextIterator it = GetIterator(m_caret);
    TextPosition from(m_caret.row, 0);
    // The row goes together with its break, except for the true last row, which has none to give
    // and only loses its text. The count is tested as well because IsLastLine also answers true
    // for the row before an empty last row, and that one must take its break along.
    TextPosition to = it.IsLastLine() && m_caret.row + 1 >= GetLineCount()
                          ? TextPosition(m_caret.row, LineLength(m_caret.row, false))
                          : TextPosition(m_caret.row + 1, 0);
    RecordDelete(from, to);
    m_caret = from;
    SetRedoCaret(m_caret);
    FinishEdit();
}

// Works on whole rows, leaving out edge rows the selection only touches: one where it starts at
// the row's end, and one where it ends at column 0. A selection from the end of row 2 to column 0
// of row 5 changes rows 3 and 4.
void wxTextEditorModel::IndentLines(bool unindent) {
    if (m_readOnly || IsSelectionEmpty()) return;
    ClearDirtyLines();
    OrderSelection();
    unsigned first = m_selFrom.row, last = m_selTo.row;
    if (m_selFrom.column >= LineLength(first, false) && first < last) {
        ++first;
        m_selFrom = TextPosition(first, 0);
    }
    if (m_selTo.column == 0 && last > first) {
        --last;
        m_selTo = TextPosition(last, LineLength(last, false));
    }
    for (unsigned row = first; row <= last; ++row) {
        if (!unindent) {
            InsertText(TextPosition(row, 0), "\t", 1, false);
            continue;
        }
        std::u16string line = GetLineText(row);
        // Counts what makes up one indentation level: up to m_tabWidth spaces, or fewer spaces
        // closed by a tab. With width 4, five leading spaces lose four, and two spaces with a tab
        // lose all three units.
        unsigned n = 0;
        while (n < line.size() && n < m_tabWidth && line[n] == u' ') ++n;
        if (n < line.size() && n < m_tabWidth && line[n] == u'\t') ++n;
        if (n) RecordDelete(TextPosition(row, 0), TextPosition(row, n));
    }
    if (!unindent) {
        m_selFrom.column += 1;
        m_selTo.column += 1;
    } else {
        if (m_selFrom.column > 0) m_selFrom.column -= 1;
        if (m_selTo.column > 0) m_selTo.column -= 1;
    }
    FinishEdit();
}

// ---------------------------------------------------------------------------
// Clipboard

void wxTextEditorModel::Copy() {
    if (IsSelectionEmpty()) return;
    // The code page is recorded process-wide, so that a paste into another
    // text control converts from it.
    m_clipboardCodePage = m_codePage > 0 ? m_codePage : m_systemCodePage;
    SetClipboardCodePage(int(m_clipboardCodePage));
    // Read back rather than assumed: the page in force is the one the bytes are converted to, with
    // the system page standing in when none is set.
    long target = ::GetClipboardCodePage();
    if (target <= 0) target = m_systemCodePage;
    std::u16string text = ExtractSelectedText();
    // Must be paired with RestoreGuillemets on the converted bytes, which undoes on the byte side
    // what is done here to the wide text.
    ProtectGuillemets(text);
    std::string bytes;
    bool unmappable = false;
    // A single character without a counterpart in the target page is enough to give up. The
    // clipboard is then left as it was, and the user is offered a choice of encoding.
    if (!ConvertFromWide(text, target, bytes, unmappable) || unmappable) {
        wxString msg = _("Could not convert selected text to system encoding (codepage %1$d).");
        msg.Replace("%1$d", wxString::Format("%ld", target));
        m_host->ShowMessage(msg, _("Error Converting Selected Text to Multibyte"), wxOK | wxICON_ERROR | wxCENTRE);
        m_host->ChooseEncoding();
        return;
    }
    RestoreGuillemets(bytes);
    // From8BitData maps each byte to the character of the same value, so the string only carries
    // the bytes. Paste unpacks it with To8BitData.
    m_host->SetClipboardBytes(wxString::From8BitData(bytes.data(), bytes.size()));
    // Records the page the bytes are really in, since Paste relies on it to decode them.
    SetClipboardCodePage(int(target));
}

void wxTextEditorModel::Cut() {
    if (m_readOnly || IsSelectionEmpty()) return;
    Copy();
    ClearDirtyLines();
    DeleteSelection();
    SetRedoCaret(m_caret);
    FinishEdit();
}

bool wxTextEditorModel::CanPaste() { return !m_readOnly && m_host->ClipboardHasText(); }

void wxTextEditorModel::Paste() {
    if (m_readOnly) return;
    wxString bytes;
    // The clipboard is read before the selection is deleted, so a failed read changes nothing in
    // the text.
    if (!m_host->GetClipboardBytes(bytes)) return;
    ClearDirtyLines();
    DeleteSelection();
    long cp = ::GetClipboardCodePage();
    if (cp <= 0) cp = m_systemCodePage;
    m_clipboardCodePage = cp;
    std::string raw(bytes.To8BitData().data(), bytes.length());
    InsertText(m_caret, raw.data(), raw.size(), cp == m_systemCodePage);
    // The pasted text may span rows, so the caret's new place is taken from the end stored in the
    // latest undo record.
    if (m_undoPos) m_caret = m_undo[m_undoPos - 1]->to;
    SetRedoCaret(m_caret);
    FinishEdit();
}

// ---------------------------------------------------------------------------
// Selection and caret

void wxTextEditorModel::ClearSelection() {
    if (IsSelectionEmpty()) return;
    OrderSelection();
    // The rows must be marked before the ends are reset, or it would no longer be known which ones
    // to redraw without the highlight.
    ExtendDirtyLines(m_selFrom.row, m_selTo.row - m_selFrom.row + 1);
    NotifyLinesChanged(m_selFrom.row, 0, 0);
    m_selFrom = m_selTo = TextPosition();
}

// Every caret command calls this first, changes m_caret, and ends with FinishCaretMove. It saves
// the caret and both selection ends for UpdateSelection to compare with. When a selection is being
// started, both ends are put on the caret, so that one of them is sure to match it.
void wxTextEditorModel::BeginCaretMove() {
    ClearDirtyLines();
    OrderSelection();
    if (m_extendSelection) {
        if (IsSelectionEmpty()) m_selFrom = m_selTo = m_caret;
    } else if (!IsSelectionEmpty() && !m_keepSelection) {
        ClearSelection();
    }
    m_prevSelFrom = m_selFrom;
    m_prevSelTo = m_selTo;
    m_caretBeforeMove = m_caret;
}

void wxTextEditorModel::UpdateSelection() {
    if (!m_extendSelection) return;
    // The end that stood at the old caret follows the caret; the other end is the anchor. With
    // (1,2) to (1,5) selected and the caret moving from (1,5) to (1,0), the second end becomes
    // (1,0), and ordering gives (1,0) to (1,2).
    if (m_caretBeforeMove == m_selFrom)
        m_selFrom = m_caret;
    else
        m_selTo = m_caret;
    OrderSelection();
    // Only the rows between an end's old and new place are marked, so extending a long selection
    // does not redraw all of it.
    auto mark = [this](TextPosition a, TextPosition b) {
        if (b < a) std::swap(a, b);
        ExtendDirtyLines(a.row, b.row - a.row + 1);
    };
    mark(m_prevSelFrom, m_selFrom);
    mark(m_prevSelTo, m_selTo);
}

// Converts a unit index into a screen column, a tab leading to the next multiple of m_tabWidth.
// With width 4, position 2 in "a\tb" gives 4. Positions past the row's end count one column each.
unsigned wxTextEditorModel::GetDisplayColumn(const TextPosition& pos) const {
    std::u16string line = GetLineText(pos.row);
    unsigned col = 0;
    for (unsigned i = 0; i < pos.column; ++i) {
        if (i < line.size() && line[i] == u'\t' && m_tabWidth)
            col = (col / m_tabWidth + 1) * m_tabWidth;
        else
            ++col;
    }
    return col;
}

// The reverse of GetDisplayColumn. A column inside a tab's width gives the tab itself: with width
// 4, column 3 in "a\tb" gives index 1. Columns past the text give the row's length.
unsigned wxTextEditorModel::ColumnForDisplayColumn(unsigned row, unsigned displayColumn) const {
    std::u16string line = GetLineText(row);
    unsigned col = 0, i = 0;
    for (; i < line.size(); ++i) {
        unsigned next = (line[i] == u'\t' && m_tabWidth) ? (col / m_tabWidth + 1) * m_tabWidth : col + 1;
        if (next > displayColumn) break;
        col = next;
    }
    return i;
}

void wxTextEditorModel::MoveCaretVertically(int rows, int columns) {
    unsigned lines = std::max(1u, GetLineCount());
    long target = long(m_caret.row) + rows;
    if (target < 0) target = 0;
    if (target >= long(lines)) target = lines - 1;
    unsigned display = GetDisplayColumn(m_caret) + columns;
    // m_preferredColumn keeps the column of the last sideways move and is not changed here. Going
    // from column 20 through a row of 5 units puts the caret at 5, but on the next longer row the
    // larger value, 20, wins and the caret returns to it.
    unsigned want = std::max(display, m_preferredColumn);
    unsigned col = ColumnForDisplayColumn(unsigned(target), want);
    m_caret = TextPosition(unsigned(target), col);
}

void wxTextEditorModel::CaretLeft() {
    BeginCaretMove();
    unsigned len = LineLength(m_caret.row, false);
    // A caret past the row's end first drops back to the end and then steps: from column 9 on a
    // row of 5 units it lands on 4.
    if (m_caret.column > len) m_caret.column = len;
    if (m_caret.column > 0)
        --m_caret.column;
    else if (m_caret.row > 0)
        m_caret = TextPosition(m_caret.row - 1, LineLength(m_caret.row - 1, false));
    m_preferredColumn = GetDisplayColumn(m_caret);
    FinishCaretMove();
}

void wxTextEditorModel::CaretRight() {
    BeginCaretMove();
    unsigned len = LineLength(m_caret.row, false);
    if (m_caret.column < len)
        ++m_caret.column;
    else if (m_caret.row + 1 < GetLineCount())
        m_caret = TextPosition(m_caret.row + 1, 0);
    m_preferredColumn = GetDisplayColumn(m_caret);
    FinishCaretMove();
}

void wxTextEditorModel::CaretUp() {
    BeginCaretMove();
    if (m_caret.row > 0) MoveCaretVertically(-1, 0);
    FinishCaretMove();
}

void wxTextEditorModel::CaretDown() {
    BeginCaretMove();
    if (m_caret.row + 1 < GetLineCount()) MoveCaretVertically(1, 0);
    FinishCaretMove();
}

void wxTextEditorModel::CaretPageUp() {
    BeginCaretMove();
    unsigned n = m_linesPerPage;
    if (m_caret.row >= n)
        MoveCaretVertically(-int(n), 0);
    else
        m_caret.row = 0;
    // The view scrolls by the same number of rows as the caret is meant to move, which keeps the
    // caret at its height in the window unless the start of the text gets in the way.
    if (m_activeView) m_activeView->ScrollBy(-int(n), 0);
    FinishCaretMove();
}

void wxTextEditorModel::CaretPageDown() {
    BeginCaretMove();
    // Counting at least one row keeps lines - 1 from wrapping round to a huge value on an empty
    // text.
    unsigned n = m_linesPerPage, lines = std::max(1u, GetLineCount());
    if (m_caret.row + n < lines)
        MoveCaretVertically(int(n), 0);
    else
        m_caret.row = lines - 1;
    if (m_activeView) m_activeView->ScrollBy(int(n), 0);
    FinishCaretMove();
}

void wxTextEditorModel::CaretWordLeft() { CaretByWord(false); }

void wxTextEditorModel::CaretWordRight() { CaretByWord(true); }

void wxTextEditorModel::CaretByWord(bool forward) {
    BeginCaretMove();
    TextIterator it = GetIterator(m_caret);
    if (forward)
        it.NextWord();
    else
        it.PreviousWord();
    m_caret = TextPosition(it.Row(), it.Column());
    m_preferredColumn = GetDisplayColumn(m_caret);
    FinishCaretMove();
}

void wxTextEditorModel::CaretLineHome() {
    BeginCaretMove();
    std::u16string line = GetLineText(m_caret.row);
    unsigned n = 0;
    while (n < line.size() && IsBlank(line[n])) ++n;
    // Toggles between the first non-blank unit and column 0. In a row indented by 4, the caret
    // goes from column 10 to 4, then to 0, then to 4 again.
    m_caret.column = m_caret.column == n ? 0 : n;
    m_preferredColumn = GetDisplayColumn(m_caret);
    FinishCaretMove();
}

void wxTextEditorModel::CaretLineEnd() {
    BeginCaretMove();
    m_caret.column = LineLength(m_caret.row, false);
    m_preferredColumn = GetDisplayColumn(m_caret);
    FinishCaretMove();
}

void wxTextEditorModel::CaretDocumentStart() {
    BeginCaretMove();
    m_caret = TextPosition(0, 0);
    m_preferredColumn = 0;
    FinishCaretMove();
}

void wxTextEditorModel::CaretDocumentEnd() {
    BeginCaretMove();
    m_caret = EndPosition();
    m_preferredColumn = GetDisplayColumn(m_caret);
    FinishCaretMove();
}

void wxTextEditorModel::ScrollLineUp() {
    if (!m_activeView) return;
    unsigned top = m_activeView->GetTopLine();
    if (top == 0) return;
    // The caret moves only when scrolling would push it off the bottom. With the top at 10 and 20
    // rows per page, rows 10 to 29 show; a caret on row 29 goes to 28, the last row visible once
    // the top is 9.
    if (m_caret.row + 1 >= top + m_linesPerPage) {
        if (m_caret.row == 0) return;
        --m_caret.row;
    }
    m_activeView->ScrollBy(-1, 0);
    RefreshView();
}

void wxTextEditorModel::ScrollLineDown() {
    if (!m_activeView) return;
    unsigned top = m_activeView->GetTopLine();
    if (top + 1 >= GetLineCount()) return;
    // A caret on the top row would be scrolled out of sight, so it goes one row down along with
    // the view.
    if (m_caret.row == top) {
        if (m_caret.row + 1 >= GetLineCount()) return;
        ++m_caret.row;
    }
    m_activeView->ScrollBy(1, 0);
    RefreshView();
}

void wxTextEditorModel::SetCaret(const TextPosition& pos) {
    BeginCaretMove();
    m_caret = pos;
    // Must follow the assignment above, as the search start is taken from m_caret. Placing the
    // caret this way therefore begins a new round of searching.
    InitializeFind(-1, -1);
    m_preferredColumn = GetDisplayColumn(m_caret);
    FinishCaretMove();
}

void wxTextEditorModel::SelectWordAtCaret() {
    std::u16string line = GetLineText(m_caret.row);
    if (m_caret.column >= line.size()) return;
    char16_t c = line[m_caret.column];
    if (IsBlank(c)) return;
    // The selection grows both ways from the caret over units of the same kind, so a caret on a
    // delimiter selects the run of delimiters rather than a word.
    const bool delim = IsWordDelimiter(c);
    auto same = [&](char16_t x) { return !IsBlank(x) && IsWordDelimiter(x) == delim; };
    unsigned a = m_caret.column, b = m_caret.column;
    while (a > 0 && same(line[a - 1])) --a;
    while (b < line.size() && same(line[b])) ++b;
    if (a == b) return;
    ClearDirtyLines();
    m_selFrom = TextPosition(m_caret.row, a);
    m_selTo = TextPosition(m_caret.row, b);
    m_caret = m_selTo;
    ExtendDirtyLines(m_caret.row, 1);
    RefreshView();
}

// ---------------------------------------------------------------------------
// Pins

void wxTextEditorModel::AddPin(TPinBase* pin) {
    int i = FindFirstPinFromRow(pin->m_row);
    if (i < 0) {
        m_pins.push_back(pin);
        return;
    }
    while (size_t(i) < m_pins.size() && m_pins[i]->m_row == pin->m_row && m_pins[i]->m_kind < pin->m_kind) ++i;
    m_pins.insert(m_pins.begin() + i, pin);
}

int wxTextEditorModel::FindFirstPinFromRow(unsigned row) const {
    for (size_t i = 0; i < m_pins.size(); ++i)
        if (m_pins[i]->m_row >= row) return int(i);
    return -1;
}

// The range is half open: a pin on row "to" itself is not reported.
int wxTextEditorModel::FindFirstPinInRange(unsigned from, unsigned to) const {
    int i = FindFirstPinFromRow(from);
    if (i < 0 || m_pins[i]->m_row >= to) return -1;
    return i;
}

int wxTextEditorModel::FindPin(unsigned row, int kind) const {
    int i = FindFirstPinFromRow(row);
    if (i < 0) return -1;
    for (; size_t(i) < m_pins.size() && m_pins[i]->m_row == row; ++i)
        if (m_pins[i]->m_kind == kind) return i;
    return -1;
}

void wxTextEditorModel::RemovePin(unsigned row, int kind) {
    int i = FindPin(row, kind);
    if (i < 0) return;
    delete m_pins[i];
    m_pins.erase(m_pins.begin() + i);
}

// Replaces the old pin, looked for on the row of the first pin in the list, by one on the row
// holding the offset; -1 only removes. The result is the offset of that row's start, not the
// offset passed in, or -1 if no pin was set.
long wxTextEditorModel::SetAutoInsertionPin(long offset) {
    bool hadOld = false;
    unsigned oldRow = 0;
    if (!m_pins.empty()) {
        oldRow = m_pins.front()->m_row;
        RemovePin(oldRow, AUTO_INSERTION_PIN_KIND);
        hadOld = true;
    }
    if (!hadOld && offset == -1) return -1;
    unsigned newRow = 0;
    if (offset != -1) {
        TextPosition p;
        OffsetToPosition(offset, p);
        newRow = p.row;
        AddPin(new TBookmarkPin(newRow));
    }
    // Both the row that lost the pin and the one that got it need redrawing.
    if (hadOld) ExtendDirtyLines(oldRow, 1);
    if (offset != -1) ExtendDirtyLines(newRow, 1);
    RefreshAllViews(false);
    if (offset == -1) return -1;
    long start = 0;
    PositionToOffset(newRow, 0, start);
    return start;
}

long wxTextEditorModel::GetAutoInsertionPin() const {
    int i = FindFirstPinFromRow(0);
    if (i < 0) return -1;
    long start = 0;
    PositionToOffset(m_pins[i]->m_row, 0, start);
    return start;
}

// ---------------------------------------------------------------------------
// Find and replace

void wxTextEditorModel::InitializeFind(int row, int column) {
    if (row == -1 && column == -1)
        m_findStart = m_caret;
    else
        m_findStart = TextPosition(unsigned(std::max(row, 0)), unsigned(std::max(column, 0)));
    m_findWrapped = false;
}

bool wxTextEditorModel::DoFindText(const wxString& text, unsigned fromRow, unsigned fromColumn, bool matchCase,
                                   bool wholeWord, bool wrap, TextPosition& matchStart, TextPosition& matchEnd) {
    if (text.empty()) return false;
    wxString decoded;
    std::string raw(text.To8BitData().data(), text.length());
    bool ok = true;
    std::u16string pattern;
    // Plain ASCII needs no conversion.
    bool ascii = true;
    // The loop looks at all bytes: one at 0x80 or above is enough to send the whole text through
    // the system code page.
    for (unsigned char c : raw) ascii = ascii && c < 0x80;
    if (ascii) {
        pattern.assign(raw.begin(), raw.end());
    } else {
        int err = 0;
        ok = ConvertToWide(raw, m_systemCodePage, pattern, err);
    }
    if (!ok) {
        m_host->ShowMessage(_("The search text cannot be converted from the system code page."),
                            _("DoFindText: Error converting to Unicode"), wxOK);
        return false;
    }
    return DoFindWide(pattern, fromRow, fromColumn, matchCase, wholeWord, wrap, matchStart, matchEnd);
}

// Tries each offset in turn, wrapping once from the end to 0 if asked. m_findWrapped is a member,
// so a round can stretch over several calls and still ends at m_findStart. Matches may run across
// block borders, since all units are fetched by global offset.
bool wxTextEditorModel::DoFindWide(const std::u16string& P, unsigned fromRow, unsigned fromColumn, bool matchCase,
                                   bool wholeWord, bool wrap, TextPosition& matchStart, TextPosition& matchEnd) {
    const size_t m = P.size();
    if (m == 0) return false;
    // Work on global offsets; blocks are visited in order with their base.
    long startOff = 0, findStartOff = 0;
    TextPosition s = Clamp(TextPosition(fromRow, fromColumn));
    PositionToOffset(s.row, s.column, startOff);
    TextPosition fs = Clamp(m_findStart);
    PositionToOffset(fs.row, fs.column, findStartOff);
    const long total = GetTextLength();

    auto upper1 = [](char16_t c) { return char16_t(towupper(c)); };
    auto upperN = [](char16_t c) { return c < 256 ? char16_t(toupper(c)) : c; };
    const char16_t p0 = matchCase ? P[0] : upper1(P[0]);
    // The pattern is folded once here, while text units are folded as they are read. Both sides
    // have to use the same function at the same position, upper1 for the first unit and upperN for
    // the others.
    std::u16string pu = P;
    if (!matchCase)
        for (size_t i = 1; i < m; ++i) pu[i] = upperN(P[i]);

    auto isDelim = [](int c) {
        // The value -1 stands for no unit, so the edges of the text bound a word. Units outside
        // ASCII do so as well.
        if (c < 0 || c > 127) return true;
        switch (c) {
            case ' ': case '\t': case '\r': case '\n': case '{': case '}': case '[': case ']':
            case '(': case ')': case '<': case '>': return true;
            default: return false;
        }
    };

    // Unit at a global offset, walking blocks forward from a hint.
    struct Cursor {
        const wxTextEditorModel* model;
        TextBlock* b;
        long base;
        // base is the global offset of b's first unit, and the two must change together.
        // Neighbouring offsets mostly lie in the same block, so the walk is short. Offsets outside
        // the text give -1.
        int At(long off) {
            while (off >= base + long(b->Units()) && !model->IsLast(b)) {
                base += b->Units();
                b = b->next;
            }
            while (off < base && b->prev != model->m_head) {
                b = b->prev;
                base -= b->Units();
            }
            if (off < base || off >= base + long(b->Units())) return -1;
            return b->Data()[off - base];
        }
    };
    unsigned startRow = 0;
    long startBase = 0;
    TextBlock* startBlock = LocateOffset(startOff, startRow, startBase);
    Cursor cur{this, startBlock, startBase};
    Cursor look = cur;

    long q = startOff;
    bool havePrev = false;
    for (;;) {
        // With the round begun at offset 40 in 100 units, the scan covers 40 to 99, wraps to 0 and
        // stops here at 40. This test precedes the wrap below so that an empty text also ends: q
        // is set to 0, which is not below the start at 0.
        if (m_findWrapped && q >= findStartOff) return false;
        if (q >= total) {
            if (!wrap || m_findWrapped) return false;
            m_findWrapped = true;
            q = 0;
            havePrev = false;
            continue;
        }
        // Fast scan inside the current block for the first unit.
        int c = cur.At(q);
        bool first = matchCase ? c == p0 : (c >= 0 && upper1(char16_t(c)) == p0);
        if (first) {
            size_t k = 1;
            // The comparison reads ahead on a copy, so cur stays on q's block for the next offset.
            look = cur;
            for (; k < m; ++k) {
                int x = look.At(q + long(k));
                if (x < 0) break;
                char16_t xc = matchCase ? char16_t(x) : upperN(char16_t(x));
                if (xc != pu[k]) break;
            }
            if (k == m) {
                bool accept = true;
                if (wholeWord) {
                    int prev = havePrev ? cur.At(q - 1) : -1;
                    int next = q + long(m) < total ? look.At(q + long(m)) : -1;
                    accept = isDelim(prev) && isDelim(next);
                }
                if (m_findWrapped && q >= findStartOff) accept = false;
                if (accept) {
                    OffsetToPosition(q, matchStart);
                    OffsetToPosition(q + long(m), matchEnd);
                    return true;
                }
            }
        }
        havePrev = true;
        ++q;
    }
}

bool wxTextEditorModel::FindNext(bool quiet) {
    ClearDirtyLines();
    if (m_findString.empty()) {
        RefreshView();
        m_host->ShowMessage(_("No search string to find."), _("Moro Designer Message"), wxOK | wxICON_INFORMATION);
        if (m_activeView) m_activeView->SetFocus();
        return false;
    }
    TextPosition a, b;
    // The search starts at the caret, and a match leaves the caret at its end, so repeated calls
    // move on through the text.
    if (DoFindText(m_findString, m_caret.row, m_caret.column, s_matchCase, s_wholeWord, true, a, b)) {
        if (!IsSelectionEmpty()) ClearSelection();
        m_selFrom = a;
        m_selTo = b;
        ExtendDirtyLines(a.row, 1);
        m_caret = b;
        GoToPosition(b.row, int(b.column));
        return true;
    }
    RefreshView();
    ExtendDirtyLines(m_caret.row, 2);
    if (!quiet)
        m_host->ShowMessage(_("Finished searching for string."), _("Moro Designer Message"),
                            wxOK | wxICON_INFORMATION);
    // The round is over, so the next call starts a new one from the caret instead of stopping at
    // once on the old wrapped state.
    m_findStart = m_caret;
    m_findWrapped = false;
    if (m_activeView) m_activeView->SetFocus();
    return false;
}

bool wxTextEditorModel::ReplaceSelection(const wxString& text) {
    if (IsSelectionEmpty()) return false;
    if (GetSelectionBegin().row != GetSelectionEnd().row) return false;
    long from = 0, to = 0;
    m_host->GetSelection(&from, &to);
    // The replacement places the caret, which would restart the search there:
    // a replacement holding the search text would then be found again and
    // again. The search goes on, its start following the text around it.
    const TextPosition start = m_findStart, matchEnd = GetSelectionEnd(), matchBegin = GetSelectionBegin();
    const bool wrapped = m_findWrapped;
    m_host->Replace(from, to, text);
    m_findStart = start;
    m_findWrapped = wrapped;
    // Only a start behind the match's beginning on the same row shifts. If columns 4 to 7 are
    // replaced and the caret ends at 9, a start at 10 becomes 10 - 7 + 9 = 12. A start inside the
    // match, say 5, falls back to 4.
    if (start.row == matchBegin.row && start.column > matchBegin.column)
        m_findStart.column = start.column >= matchEnd.column ? start.column - matchEnd.column + m_caret.column
                                                             : matchBegin.column;
    return true;
}

unsigned wxTextEditorModel::ReplaceAll(const wxString& text) {
    unsigned n = 0;
    bool found;
    {
        // The views follow once, to the last replacement.
        ViewHold hold(this);
        do {
            // The first pass replaces whatever is selected on entry, if it lies within one row;
            // with nothing suitable selected it only searches. Later passes replace the match that
            // FindNext has just selected.
            if (ReplaceSelection(text)) ++n;
            found = FindNext(false);
        } while (found);
    }
    // The inner scope has ended, so the hold is released before this refresh.
    RefreshView();
    return n;
}

void wxTextEditorModel::GoToPosition(unsigned row, int column) {
    unsigned top = m_activeView ? m_activeView->GetTopLine() : 0;
    unsigned r = m_linesPerPage;
    if (!(top <= row && row < top + r) && m_activeView) {
        // A row that is out of view is placed a third of a page down, so some context shows above
        // it. With 30 rows per page, row 100 puts the top at 90, while row 5 puts it at 0. The
        // view also scrolls back to the left edge.
        unsigned newTop = row < r / 3 ? 0 : row - r / 3;
        m_activeView->ScrollBy(int(newTop) - int(top), -int(m_activeView->GetLeftColumn()));
    }
    m_caret = TextPosition(row, column < 0 ? 0 : unsigned(column));
    // The value -1 asks for the first non-blank unit. The caret was just set to column 0, so the
    // toggle in CaretLineHome goes to the indentation's end.
    if (column == -1)
        CaretLineHome();
    else
        RefreshView();
}

// Static, so the search options are shared by all text models.
bool wxTextEditorModel::s_matchCase = true;
bool wxTextEditorModel::s_wholeWord = false;
