// Undo history of the text model: records, groups bracketed by marks, merging
// of typed text.
#include "TextEditorModel.h"

#include "trace/TraceLog.h"
// Turns on the trace call in MarkEndExt, which needs the TraceLog header above.
#define ZT_HAVE_TRACELOG 1

// The scroll position is noted only while a view is active; without one the record keeps the
// values it already had.
void wxTextEditorModel::NoteBefore(UndoRecord* r) {
    r->caretBefore = m_caret;
    r->autoInsBefore = GetAutoInsertionPin();
    if (m_activeView) {
        r->topBefore = m_activeView->GetTopLine();
        r->leftBefore = m_activeView->GetLeftColumn();
    }
}

void wxTextEditorModel::NoteAfter(UndoRecord* r) {
    r->caretAfter = m_caret;
    r->autoInsAfter = GetAutoInsertionPin();
    if (m_activeView) {
        r->topAfter = m_activeView->GetTopLine();
        r->leftAfter = m_activeView->GetLeftColumn();
    }
}

// Does the record's edit for the first time and stores the range it really touched, so that
// RevertRecord works on exactly that place. Marks change no text; they only note caret, pin and
// scroll position.
void wxTextEditorModel::ApplyRecord(UndoRecord* r) {
    TextPosition caretBefore = r->caretBefore;
    NoteBefore(r);
    // A record built by a command keeps the caret it was given.
    if (r->kind == INSERT || r->kind == DELETE) r->caretBefore = caretBefore;
    TextRange changed;
    if (r->kind == INSERT) {
        // The length goes in bytes, two for each UTF-16 unit: 5 units give 10.
        InsertWideText(r->from, r->text.data(), uint32_t(r->text.size() * 2), changed);
        r->from = changed.from;
        r->to = changed.to;
    } else if (r->kind == DELETE) {
        DeleteWideText(r->from, r->to, changed);
        r->from = changed.from;
        r->to = changed.to;
    }
    NoteAfter(r);
}

// Records from m_undoPos up have been undone and wait for a redo; those below it are in effect.
void wxTextEditorModel::DiscardRedo() {
    while (m_undo.size() > m_undoPos) {
        delete m_undo.back();
        m_undo.pop_back();
    }
}

// Takes ownership of the record. The redo part has to go first, or the new record would land
// behind edits that are no longer in the text.
void wxTextEditorModel::PushRecord(UndoRecord* record) {
    DiscardRedo();
    m_undo.push_back(record);
    ApplyRecord(record);
    m_undoPos = m_undo.size();
}

void wxTextEditorModel::MarkEndExt() {
    // The nearest external mark decides: a begin is still open and gets its end, while an end
    // means the last group is closed already, which is reported like a missing begin.
    for (size_t i = m_undo.size(); i-- > 0;) {
        int k = m_undo[i]->kind;
        if (k == MARK_BEGIN_EXT) {
            PushRecord(new UndoRecord(MARK_END_EXT));
            return;
        }
        if (k == MARK_END_EXT) break;
    }
    m_lastAssertion = "MarkEnd(external) w/o preceding MarkBegin";
#ifdef ZT_HAVE_TRACELOG
    if (m_trace) m_trace->Assert(false, "MarkEnd(external) w/o preceding MarkBegin");
#endif
}

void wxTextEditorModel::RevertRecord(UndoRecord* r) {
    // The row the caret leaves is reported here, the row it returns to at the end.
    NotifyLinesChanged(m_caret.row, 1, 0);
    TextRange changed;
    if (r->kind == INSERT) {
        DeleteWideText(r->from, r->to, changed);
        r->from = changed.from;
        r->to = changed.to;
    } else if (r->kind == DELETE) {
        InsertWideText(r->from, r->text.data(), uint32_t(r->text.size() * 2), changed);
        r->from = changed.from;
        r->to = changed.to;
    }
    SetAutoInsertionPin(r->autoInsBefore);
    m_caret = r->caretBefore;
    if (m_activeView) {
        m_activeView->SetViewPosition(r->topBefore, r->leftBefore);
        m_activeView->SetFocus();
    }
    NotifyLinesChanged(m_caret.row, 1, 0);
}

void wxTextEditorModel::ReapplyRecord(UndoRecord* r) {
    NotifyLinesChanged(m_caret.row, 1, 0);
    TextRange changed;
    if (r->kind == INSERT) {
        InsertWideText(r->from, r->text.data(), uint32_t(r->text.size() * 2), changed);
        r->from = changed.from;
        r->to = changed.to;
    } else if (r->kind == DELETE) {
        DeleteWideText(r->from, r->to, changed);
        r->from = changed.from;
        r->to = changed.to;
    }
    SetAutoInsertionPin(r->autoInsAfter);
    m_caret = r->caretAfter;
    if (m_activeView) {
        m_activeView->SetViewPosition(r->topAfter, r->leftAfter);
        m_activeView->SetFocus();
    }
    NotifyLinesChanged(m_caret.row, 1, 0);
}

void wxTextEditorModel::UndoStep() {
    --m_undoPos;
    UndoRecord* r = m_undo[m_undoPos];
    // An end mark undoes its whole group, last edit first. With BEGIN_EXT, DELETE, INSERT, END_EXT
    // and m_undoPos 4, the INSERT at 2 is reverted, then the DELETE at 1, and m_undoPos ends at 0.
    // Marks of the other kind inside are passed over.
    if (r->kind == MARK_END_INT || r->kind == MARK_END_EXT) {
        const int begin = r->kind == MARK_END_INT ? MARK_BEGIN_INT : MARK_BEGIN_EXT;
        while (m_undoPos > 0) {
            --m_undoPos;
            UndoRecord* x = m_undo[m_undoPos];
            if (x->kind == begin) break;
            if (x->kind == INSERT || x->kind == DELETE) RevertRecord(x);
        }
        return;
    }
    RevertRecord(r);
}

void wxTextEditorModel::RedoStep() {
    UndoRecord* r = m_undo[m_undoPos];
    // The mirror of UndoStep: edits run in their first order and m_undoPos ends just past the end
    // mark, or at the end of the history when there is none.
    if (r->kind == MARK_BEGIN_INT || r->kind == MARK_BEGIN_EXT) {
        const int end = r->kind == MARK_BEGIN_INT ? MARK_END_INT : MARK_END_EXT;
        ++m_undoPos;
        while (m_undoPos < m_undo.size()) {
            UndoRecord* x = m_undo[m_undoPos++];
            if (x->kind == end) break;
            if (x->kind == INSERT || x->kind == DELETE) ReapplyRecord(x);
        }
        return;
    }
    ReapplyRecord(r);
    ++m_undoPos;
}

void wxTextEditorModel::Undo() {
    if (!CanUndo()) return;
    ClearDirtyLines();
    // The selection is reset because its positions belong to the text before the step.
    m_selFrom = m_selTo = TextPosition();
    UndoStep();
    RefreshAllViews(false);
}

void wxTextEditorModel::Redo() {
    if (!CanRedo()) return;
    ClearDirtyLines();
    m_selFrom = m_selTo = TextPosition();
    RedoStep();
    RefreshAllViews(false);
}

// Drops the whole history, edits included, not just the marks.
void wxTextEditorModel::FlushMarks() {
    for (UndoRecord* r : m_undo) delete r;
    m_undo.clear();
    m_undoPos = 0;
}

bool wxTextEditorModel::HasMarks() const {
    for (const UndoRecord* r : m_undo)
        if (r->kind == MARK_BEGIN_EXT || r->kind == MARK_END_EXT) return true;
    return false;
}

bool wxTextEditorModel::HasEmptyMarkPair() const {
    size_t n = m_undo.size();
    return n >= 2 && m_undo[n - 2]->kind == MARK_BEGIN_EXT && m_undo[n - 1]->kind == MARK_END_EXT;
}

// Returns how many records are left, which is 0 too when the pair was the whole history.
unsigned wxTextEditorModel::RemoveEmptyMarkPair() {
    if (!HasEmptyMarkPair()) return 0;
    for (int i = 0; i < 2; ++i) {
        delete m_undo.back();
        m_undo.pop_back();
    }
    if (m_undoPos > m_undo.size()) m_undoPos = m_undo.size();
    return unsigned(m_undo.size());
}

void wxTextEditorModel::RecordDelete(const TextPosition& from, const TextPosition& to) {
    if (m_readOnly) return;
    UndoRecord* r = new UndoRecord(DELETE);
    r->from = from;
    r->to = to;
    r->caretBefore = m_caret;
    // The text must be copied before PushRecord runs the deletion; RevertRecord inserts it again
    // from here.
    r->text = ExtractText(from, to);
    PushRecord(r);
}

void wxTextEditorModel::SetRedoCaret(const TextPosition& pos) {
    if (m_undoPos == 0) return;
    UndoRecord* r = m_undo[m_undoPos - 1];
    r->caretAfter = pos;
    r->autoInsAfter = GetAutoInsertionPin();
}

void wxTextEditorModel::RecordAutoInsertionPoint(long offset) {
    if (m_undoPos < 4) return;
    UndoRecord* a = m_undo[m_undoPos - 3];
    UndoRecord* b = m_undo[m_undoPos - 2];
    UndoRecord* c = m_undo[m_undoPos - 1];
    // RedoStep skips the closing mark, so the pin of the INSERT is the last one it sets.
    if (a->kind == DELETE && b->kind == INSERT && c->kind == MARK_END_INT) b->autoInsAfter = offset;
}

bool wxTextEditorModel::CanMergeInsert(const UndoRecord& r) const {
    if (m_undoPos != m_undo.size() || m_undo.empty()) return false;
    const UndoRecord* last = m_undo.back();
    if (last->kind != INSERT || last->text.empty() || r.text.empty()) return false;
    if (last->to != r.from) return false;
    const unsigned a = last->text.back() & 0xFF, b = r.text.front() & 0xFF;
    // A space joins a space, but a space next to anything else starts a new record. Other pairs
    // join when both or neither are word delimiters.
    if (a == b) return true;
    if (a == ' ' || b == ' ') return false;
    return IsWordDelimiter(char16_t(a)) == IsWordDelimiter(char16_t(b));
}

// Call only after CanMergeInsert said yes. The edit is done without being pushed, so m_undoPos
// stays; the last record keeps its own state before and takes the state after from r, which is
// freed.
void wxTextEditorModel::MergeInsert(UndoRecord* r) {
    UndoRecord* last = m_undo.back();
    ApplyRecord(r);
    last->text += r->text;
    last->to = r->to;
    last->caretAfter = r->caretAfter;
    last->autoInsAfter = r->autoInsAfter;
    last->topAfter = r->topAfter;
    last->leftAfter = r->leftAfter;
    delete r;
}
