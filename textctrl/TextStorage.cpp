// Block storage of the text model: rows, offsets, insertion and deletion.
#include "TextEditorModel.h"

#include "text/ZORPCodePages.h"

#include <wx/msgdlg.h>

#include <algorithm>
#include <cstring>
#include <sstream>

namespace {

// Keeps a document's text as UTF-16 in a circular list of fixed-capacity blocks, cut at line
// breaks, and turns rows, columns and offsets into places in those blocks. Edits go through
// Locate, change one or more blocks, bring their line tables up to date, then let RepairBoundaries
// restore the rules between neighbours before pins and views hear of it. Unit and line totals and
// a lazily filled index of block starts are shared by the lookups, so a change to a block must go
// through SetUnits, Recount or the list helpers. Default host services for messages, selection and
// replacement sit on top.
inline bool IsBreakUnit(char16_t c) { return c == u'\r' || c == u'\n'; }

// True when a chunk may end at e: just after an LF, or after a CR that no CR
// or LF follows (so a CR run and its LF are never split).
inline bool IsBreakEnd(const char16_t* t, size_t n, size_t e) {
    if (e == 0) return false;
    char16_t c = t[e - 1];
    if (c == u'\n') return true;
    // At e == n the next unit is out of sight, so a trailing CR counts as a whole break here;
    // RepairBoundaries and CheckInvariants look at the first unit of the following block
    // themselves.
    if (c == u'\r') return e == n || !IsBreakUnit(t[e]);
    return false;
}

// Length of the break that ends a line whose text ends at end (exclusive).
inline unsigned BreakLengthBefore(const char16_t* t, unsigned start, unsigned end) {
    if (end <= start) return 0;
    if (t[end - 1] == u'\n') {
        // A CR run before an LF is one break, so "a\r\r\n" gives 3. The walk stops at start so
        // that it cannot run into the previous line.
        unsigned k = end - 1;
        while (k > start && t[k - 1] == u'\r') --k;
        return end - k;
    }
    // Without an LF each CR ends a line of its own, so only the last one belongs to this line.
    if (t[end - 1] == u'\r') return 1;
    return 0;
}

}  // namespace

// Space and CR are not in the list and give false, so a caller that wants to stop at them has to
// test for them separately.
bool IsWordDelimiter(char16_t c) {
    switch (c) {
        case u',': case u'.': case u'(': case u')': case u'[': case u']': case u'\t': case u'\\':
        case u'+': case u'-': case u'*': case u'/': case u'|': case u'=': case u'<': case u'>':
        case u':': case u';': case u'\n': case u'~': case u'?': case u'!': case u'%':
            return true;
        default:
            return false;
    }
}

// ---------------------------------------------------------------------------
// Host defaults

int TextEditorHost::ShowMessage(const wxString& text, const wxString& caption, long style) {
    // The dialog is modal and has no parent window, so the call returns only after the user has
    // closed it.
    wxMessageDialog dlg(nullptr, text, caption, style);
    return dlg.ShowModal();
}

wxString TextEditorHost::GetStringSelection() {
    if (!m_model) return wxString();
    // Multi-byte text in the system code page; characters it cannot hold become '?'.
    std::u16string s = m_model->ExtractSelectedText();
    wxString text;
    for (size_t i = 0; i < s.size(); ++i) {
        unsigned c = s[i];
        if (c >= 0xD800 && c < 0xDC00 && i + 1 < s.size()) {
            // Joins a surrogate pair into one code point before conversion: D83D DE00 gives
            // 0x10000 + (0x3D << 10) + 0x200 = 0x1F600. The extra step of i skips the second half.
            c = 0x10000 + ((c - 0xD800) << 10) + (s[i + 1] - 0xDC00);
            ++i;
        }
        text += wxUniChar(c);
    }
    wxString bytes;
    // A failed conversion gives the same empty string as having no model, so callers cannot tell
    // the two apart.
    if (!ZORPConvertFromUnicode(text, m_model->GetSystemCodePage(), bytes)) return wxString();
    return bytes;
}

// Both offsets are 0 when there is no model. Either pointer may be null if the caller wants only
// one end.
void TextEditorHost::GetSelection(long* from, long* to) {
    long f = 0, t = 0;
    if (m_model) {
        TextPosition b = m_model->GetSelectionBegin(), e = m_model->GetSelectionEnd();
        m_model->PositionToOffset(b.row, b.column, f);
        m_model->PositionToOffset(e.row, e.column, t);
    }
    if (from) *from = f;
    if (to) *to = t;
}

void TextEditorHost::Replace(long from, long to, const wxString& bytes) {
    if (!m_model || m_model->IsReadOnly()) return;
    TextPosition a, b;
    // Both offsets are resolved before the text changes, because the deletion would shift the
    // meaning of to.
    m_model->OffsetToPosition(from, a);
    m_model->OffsetToPosition(to, b);
    // The begin and end marks enclose the deletion and the insertion, which keeps the two records
    // together as one group in the undo list.
    m_model->MarkBeginInt();
    m_model->RecordDelete(a, b);
    // Each character of bytes carries one byte. The copy is made at once because the buffer
    // returned by To8BitData is a temporary that ends with this statement.
    std::string raw(bytes.To8BitData().data(), bytes.length());
    m_model->InsertText(a, raw.data(), raw.size(), true);
    m_model->MarkEndInt();
    // The caret follows the replacement, so the next search starts after it.
    if (m_model->GetUndoPosition() >= 2) {
        // The last record is the end mark, so the insertion is looked for one before it; the kind
        // test covers the case where something else stands there.
        const UndoRecord* ins = m_model->GetUndoRecord(m_model->GetUndoPosition() - 2);
        if (ins->kind == INSERT) {
            m_model->SetCaretPosition(ins->to);
            m_model->SetSelectionBegin(ins->to);
            m_model->SetSelectionEnd(ins->to);
        }
    }
}

// The default host offers no clipboard: it reports no text and declines both transfers.
bool TextEditorHost::ClipboardHasText() { return false; }
bool TextEditorHost::GetClipboardBytes(wxString&) { return false; }
bool TextEditorHost::SetClipboardBytes(const wxString&) { return false; }

// ---------------------------------------------------------------------------
// Construction

wxTextEditorModel::wxTextEditorModel(TraceLog* trace)
    : m_head(new TextBlock), m_trace(trace), m_defaultHost(this), m_host(&m_defaultHost) {
    // The head is a sentinel without text that closes the ring. One real block is linked in right
    // away, so First() and the last block exist even for an empty document.
    m_head->next = m_head->prev = m_head;
    TextBlock* b = NewBlock();
    b->prev = m_head;
    b->next = m_head;
    m_head->next = m_head->prev = b;
    // Has to follow the linking, since the line count depends on whether the block is the last and
    // the only one.
    Recount(b);
    InitEncodingState();
}

// Undo records, pins and blocks are owned by the model and deleted here; views are only referenced
// and left alone.
wxTextEditorModel::~wxTextEditorModel() {
    for (UndoRecord* r : m_undo) delete r;
    for (TPinBase* p : m_pins) delete p;
    TextBlock* b = m_head->next;
    while (b != m_head) {
        // The link is read before the block is deleted.
        TextBlock* n = b->next;
        delete b;
        b = n;
    }
    delete m_head;
}

// The buffer has a fixed room of kBlockUnits units and is not initialised; only the first Units()
// of them hold text. The caller sets the links.
TextBlock* wxTextEditorModel::NewBlock() {
    TextBlock* b = new TextBlock;
    b->text.reset(new char16_t[kBlockUnits]);
    return b;
}

void wxTextEditorModel::AddView(TextEditorViewInterface* view) {
    // Null and already registered views are ignored, so each view is repainted once per refresh.
    if (view && std::find(m_views.begin(), m_views.end(), view) == m_views.end()) m_views.push_back(view);
}

void wxTextEditorModel::RemoveView(TextEditorViewInterface* view) {
    m_views.erase(std::remove(m_views.begin(), m_views.end(), view), m_views.end());
    // Clears the active view too, so that later notifications do not go through a pointer to a
    // removed view.
    if (m_activeView == view) m_activeView = nullptr;
}

// Passing null is allowed: AddView ignores it and the model is left with no active view.
void wxTextEditorModel::SetActiveView(TextEditorViewInterface* view) {
    AddView(view);
    m_activeView = view;
}

void wxTextEditorModel::RefreshView() {
    // Repaints are dropped, not queued, while the hold count is above zero.
    if (m_activeView && m_viewHold == 0) m_activeView->RepaintChanges(false);
}

void wxTextEditorModel::RefreshAllViews(bool full) {
    if (m_viewHold > 0) return;
    for (TextEditorViewInterface* v : m_views) v->RepaintChanges(full);
}

// ---------------------------------------------------------------------------
// Counting and locating

void wxTextEditorModel::Recount(TextBlock* b) const {
    BlockChanged(b);
    // Takes out the old share first; the new one is added at the end, so calling this twice does
    // no harm.
    m_totalLines -= b->lineCount;
    const char16_t* t = b->Data();
    const uint32_t n = b->Units();
    b->lineStarts.clear();
    b->lineStarts.push_back(0);
    uint32_t breaks = 0;
    for (uint32_t i = 0; i < n; ++i) {
        char16_t c = t[i];
        if (c == u'\n') {
            ++breaks;
            b->lineStarts.push_back(i + 1);
        } else if (c == u'\r') {
            // Looks past the whole CR run before deciding. "a\r\r\nb" has one break and starts 0
            // and 4, while "\r\rb" has two breaks and starts 0, 1 and 2.
            uint32_t j = i;
            while (j < n && t[j] == u'\r') ++j;
            if (j < n && t[j] == u'\n') {
                ++breaks;
                b->lineStarts.push_back(j + 1);
                i = j;
            } else {
                for (uint32_t k = i; k < j; ++k) {
                    ++breaks;
                    b->lineStarts.push_back(k + 1);
                }
                // One short of j, because the loop's own increment then lands on the first unit
                // after the run.
                i = j - 1;
            }
        }
    }
    if (IsLast(b)) {
        // The whole document empty: no line at all.
        b->lineCount = (n == 0 && b->prev == m_head) ? 0 : breaks + 1;
    } else {
        // The text after the final break belongs to the next block, so the start at the very end
        // is dropped: "a\nb\n" keeps starts 0 and 2 here, but would have 0, 2 and 4 as the last
        // block.
        b->lineCount = breaks;
        if (b->lineStarts.size() > breaks) b->lineStarts.resize(breaks);
    }
    m_totalLines += b->lineCount;
}

void wxTextEditorModel::BlockChanged(const TextBlock* b) const {
    // Cuts the index of block starts just after b. The start of b itself still holds, but the
    // later ones are sums that include its counts. startSlot may be out of date, so it counts only
    // if that slot still names b.
    if (b->startSlot < m_starts.size() && m_starts[b->startSlot].block == b) m_starts.resize(b->startSlot + 1);
}

// An edit at index that added (delta > 0) or removed units with no line break
// among them and none made or split: the lines after it only move.
void wxTextEditorModel::ShiftLineStarts(TextBlock* b, uint32_t index, long delta) const {
    BlockChanged(b);
    // A line that starts exactly at index stays, since the edit happens inside it. With starts 0,
    // 4 and 9, inserting 2 units at 4 gives 0, 4 and 11.
    auto it = std::upper_bound(b->lineStarts.begin(), b->lineStarts.end(), index);
    for (; it != b->lineStarts.end(); ++it) *it = uint32_t(long(*it) + delta);
}

// Whether text may go in at idx (or [idx, end) may go) without a full recount:
// the units contain no break and idx does not follow a CR, whose break could
// join or split with what comes next.
bool wxTextEditorModel::KeepsLineBreaks(const TextBlock* b, uint32_t idx, const char16_t* units, uint32_t n) const {
    // An empty block is refused as well, because its line count may have to go from 0 to 1. After
    // a CR, putting "x" between CR and LF would turn one break into two, and taking it out would
    // do the reverse.
    if (b->Units() == 0 || (idx > 0 && b->Data()[idx - 1] == u'\r')) return false;
    for (uint32_t i = 0; i < n; ++i)
        if (IsBreakUnit(units[i])) return false;
    return true;
}

void wxTextEditorModel::SetUnits(TextBlock* b, uint32_t units) {
    // Adjusts the length total by the difference, so it needs the old size still in place. The
    // line table is out of date until Recount or ShiftLineStarts runs.
    BlockChanged(b);
    m_totalUnits += long(units) - long(b->Units());
    b->usedSize = units * 2;
}

// Returns the slot of the block holding a row or an offset. The index is extended only as far as
// the key requires and then searched by bisection; a key past the end gives the last block, so
// callers must check the range.
size_t wxTextEditorModel::FindStart(bool byRow, long key) const {
    if (m_starts.empty()) {
        First()->startSlot = 0;
        m_starts.push_back({First(), 0, 0});
    }
    auto endOf = [byRow](const BlockStart& s) {
        return byRow ? long(s.row) + long(s.block->lineCount) : s.offset + long(s.block->Units());
    };
    // Block ends are exclusive. With blocks of 10 and 5 units, offset 10 is not below the first
    // end, so the second block is added with start 10 and chosen.
    while (key >= endOf(m_starts.back()) && !IsLast(m_starts.back().block)) {
        // Copied, not referenced, because push_back may move the vector's storage.
        const BlockStart s = m_starts.back();
        TextBlock* n = s.block->next;
        n->startSlot = uint32_t(m_starts.size());
        m_starts.push_back({n, s.row + s.block->lineCount, s.offset + long(s.block->Units())});
    }
    auto it = std::upper_bound(m_starts.begin(), m_starts.end(), key,
                               [&](long k, const BlockStart& s) { return k < endOf(s); });
    if (it == m_starts.end()) --it;
    return size_t(it - m_starts.begin());
}

TextBlock* wxTextEditorModel::LocateOffset(long offset, unsigned& firstRow, long& base) const {
    const BlockStart& s = m_starts[FindStart(false, offset)];
    firstRow = s.row;
    base = s.offset;
    return s.block;
}

// An empty document has 0 lines, while "ab\n" has 2, the second being the empty line after the
// break.
unsigned wxTextEditorModel::GetLineCount() const { return m_totalLines; }

unsigned wxTextEditorModel::GetBlockCount() const {
    unsigned n = 0;
    for (TextBlock* b = First(); b != m_head; b = b->next) ++n;
    return n;
}

// Counted in UTF-16 units, line breaks included.
long wxTextEditorModel::GetTextLength() const { return m_totalUnits; }

TextBlock* wxTextEditorModel::LocateRow(unsigned row, unsigned& firstRow) const {
    const BlockStart& s = m_starts[FindStart(true, long(row))];
    firstRow = s.row;
    return s.block;
}

unsigned wxTextEditorModel::LineStartInBlock(const TextBlock* b, unsigned localRow) const {
    if (localRow < b->lineStarts.size()) return b->lineStarts[localRow];
    // A row beyond the table maps to the end of the block's text.
    return b->Units();
}

unsigned wxTextEditorModel::LineLengthIn(const TextBlock* b, unsigned localRow, bool withBreak) const {
    if (localRow >= b->lineStarts.size()) return 0;
    unsigned start = b->lineStarts[localRow];
    // The last line in the table runs to the end of the block. For "ab\r\n" followed by another
    // block this gives 4 with the break and 2 without.
    unsigned end = localRow + 1 < b->lineStarts.size() ? b->lineStarts[localRow + 1] : b->Units();
    if (withBreak) return end - start;
    return end - start - BreakLengthBefore(b->Data(), start, end);
}

unsigned wxTextEditorModel::LineLength(unsigned row, bool withBreak) const {
    unsigned first;
    TextBlock* b = LocateRow(row, first);
    if (row < first) return 0;
    return LineLengthIn(b, row - first, withBreak);
}

std::u16string wxTextEditorModel::GetLineText(unsigned row) const {
    unsigned first;
    TextBlock* b = LocateRow(row, first);
    unsigned local = row - first;
    if (local >= b->lineStarts.size()) return std::u16string();
    unsigned start = b->lineStarts[local];
    return std::u16string(b->Data() + start, LineLengthIn(b, local, false));
}

TextPosition wxTextEditorModel::EndPosition() const {
    unsigned lines = GetLineCount();
    if (lines == 0) return TextPosition(0, 0);
    // The column lies before any break of the last line, which is why Clamp can use this for rows
    // past the end.
    return TextPosition(lines - 1, LineLength(lines - 1, false));
}

TextPosition wxTextEditorModel::Clamp(const TextPosition& pos) const {
    unsigned lines = GetLineCount();
    if (lines == 0) return TextPosition(0, 0);
    if (pos.row >= lines) return EndPosition();
    unsigned len = LineLength(pos.row, false);
    return TextPosition(pos.row, std::min(pos.column, len));
}

// Gives the block and the unit index inside it for any position, after clamping. As Clamp leaves
// the break out of the line length, an index never falls inside a CR LF pair through the column.
TextBlock* wxTextEditorModel::Locate(const TextPosition& pos, uint32_t& index, TextPosition* clamped) const {
    TextPosition c = Clamp(pos);
    unsigned first;
    TextBlock* b = LocateRow(c.row, first);
    index = LineStartInBlock(b, c.row - first) + c.column;
    if (index > b->Units()) index = b->Units();
    if (clamped) *clamped = c;
    return b;
}

bool wxTextEditorModel::PositionToOffset(unsigned row, unsigned column, long& offset) const {
    const BlockStart& s = m_starts[FindStart(true, long(row))];
    const long base = s.offset;
    const unsigned first = s.row;
    TextBlock* b = s.block;
    unsigned local = row - first;
    // The lone empty block has no lines, yet row 0 must still resolve there, hence the exception.
    // Other rows past the end give the end of the text and false.
    if (row < first || (local >= b->lineCount && !(b->lineCount == 0 && local == 0))) {
        offset = base + b->Units();
        return false;
    }
    // The column is added unchecked; callers that may hold a column past the line's end should
    // clamp first.
    offset = base + LineStartInBlock(b, local) + column;
    return true;
}

bool wxTextEditorModel::OffsetToPosition(long offset, TextPosition& pos) const {
    if (offset < 0) offset = 0;
    unsigned first = 0;
    long base = 0;
    TextBlock* b = LocateOffset(offset, first, base);
    offset -= base;
    // The offset just after the last unit is still valid. Anything larger gives the start of the
    // last row and false.
    if (offset > long(b->Units())) {
        unsigned lines = GetLineCount();
        pos = TextPosition(lines ? lines - 1 : 0, 0);
        return false;
    }
    // The last start not above the offset is the line. With starts 0 and 4, offset 5 gives local
    // row 1, column 1. The first start is 0, so the subtraction cannot go below zero.
    auto it = std::upper_bound(b->lineStarts.begin(), b->lineStarts.end(), uint32_t(offset));
    unsigned local = unsigned(it - b->lineStarts.begin()) - 1;
    pos = TextPosition(first + local, uint32_t(offset) - b->lineStarts[local]);
    return true;
}

// ---------------------------------------------------------------------------
// Block list changes

void wxTextEditorModel::SetBlockText(TextBlock* b, const char16_t* p, size_t n) {
    if (n) memmove(b->text.get(), p, n * 2);
    SetUnits(b, uint32_t(n));
}

// The new block is empty and may take over as the last one, which changes how b's lines are
// counted, so the caller has to recount b.
TextBlock* wxTextEditorModel::InsertBlockAfter(TextBlock* b) {
    BlockChanged(b);
    TextBlock* n = NewBlock();
    n->prev = b;
    n->next = b->next;
    b->next->prev = n;
    b->next = n;
    return n;
}

void wxTextEditorModel::RemoveBlock(TextBlock* b) {
    // The removed block's own slot goes as well, unlike in BlockChanged, because it would point to
    // freed memory.
    if (b->startSlot < m_starts.size() && m_starts[b->startSlot].block == b) m_starts.resize(b->startSlot);
    m_totalUnits -= long(b->Units());
    m_totalLines -= b->lineCount;
    b->prev->next = b->next;
    b->next->prev = b->prev;
    bool wasLast = b->next == m_head;
    TextBlock* prev = b->prev;
    delete b;
    // The previous block has become the last, so the line after its final break now belongs to it.
    if (wasLast && prev != m_head) Recount(prev);
}

std::u16string wxTextEditorModel::LineEnd() const {
    switch (m_lineEndStyle) {
        case 1: return u"\n";
        case 3: return u"\r";
        default: return u"\r\n";
    }
}

// Kinds 0 and 1 are reported once per insertion, as InsertWideText resets the flag; kind 2 is
// reported each time. Kind 0, used while loading, also makes the document read-only.
void wxTextEditorModel::ReportOverlong(int which) {
    if (which < 2) {
        if (m_overlongReported) return;
        m_overlongReported = true;
    }
    wxString text;
    if (which == 0) {
        text = _("Line length exceeds %1$d characters.\n\nThe line will be split into multiple lines so it can be displayed.\nThe file will be opened in read-only mode to prevent any data corruption.");
        m_readOnly = true;
    } else if (which == 1) {
        text = _("Line length exceeds %1$d characters.\n\nThe line will be split into multiple lines so it can be displayed.\nPlease validate the file contents.");
    } else {
        text = _("Line length exceeds %1$d characters.\nThe line will be split into multiple lines. Please validate the file contents.");
    }
    text.Replace("%1$d", "32768");
    m_host->ShowMessage(text, _("Line too long!"), wxOK | wxICON_EXCLAMATION);
}

// End of the chunk that starts at start: the end of the line that crosses
// the limit when it ends within one block, else the last line end before the
// limit; a line with no end in one block's room is cut and given the
// document's line end (which changes text).
size_t wxTextEditorModel::ChunkEnd(const std::u16string& ctext, size_t start, size_t limit, bool& overlong) const {
    // The cut writes into the caller's own string, which therefore must not be a constant object,
    // and whose size and data have to be read again after the call.
    std::u16string& text = const_cast<std::u16string&>(ctext);
    const size_t n = text.size();
    if (n - start <= limit) return n;
    const char16_t* t = text.data();
    const size_t hardMax = std::min(n, start + size_t(kBlockUnits));
    // Searches forward first, so a chunk can exceed limit but not a block's capacity.
    for (size_t e = start + limit; e <= hardMax; ++e)
        if (IsBreakEnd(t, n, e)) return e;
    for (size_t e = start + limit; e > start; --e)
        if (IsBreakEnd(t, n, e)) return e;
    if (n - start <= size_t(kBlockUnits)) return n;
    overlong = true;
    std::u16string le = LineEnd();
    // Leaves just enough room for the line end, so the cut chunk fills the block exactly.
    size_t cut = start + kBlockUnits - le.size();
    text.insert(cut, le);
    return cut + le.size();
}

// Fills b with the first chunk, adds new blocks behind it for the rest and returns the last block
// used. The text must be a copy that does not live in b, since b is overwritten at once.
TextBlock* wxTextEditorModel::Distribute(TextBlock* b, std::u16string& text, int cutMessage, bool& cut) {
    size_t pos = 0;
    TextBlock* cur = b;
    bool first = true;
    for (;;) {
        bool overlong = false;
        size_t e = ChunkEnd(text, pos, first ? size_t(kInPlaceUnits) : size_t(kOtherChunkUnits), overlong);
        if (overlong) {
            cut = true;
            ReportOverlong(cutMessage);
        }
        SetBlockText(cur, text.data() + pos, e - pos);
        pos = e;
        // The size is read anew on each round because ChunkEnd may have inserted a line end.
        if (pos >= text.size()) break;
        cur = InsertBlockAfter(cur);
        // Counted only now: with a successor in place, the previous block is no longer the last.
        Recount(cur->prev);
        first = false;
    }
    Recount(cur);
    if (cur->prev != m_head && cur->prev != b->prev) Recount(cur->prev);
    return cur;
}

// Joins neighbours whose boundary breaks the block rules: a block other than
// the last must end with a whole line break, a CR at a block's end must not be
// followed by a CR or LF in the next block, and only a lone block may be empty.
void wxTextEditorModel::RepairBoundaries(TextBlock* b) {
    // One repair can expose another bad boundary, so the checks start over after each change, up
    // to eight rounds.
    for (int guard = 0; guard < 8; ++guard) {
        if (b->Units() == 0 && !(b->prev == m_head && IsLast(b))) {
            // Work goes on with a neighbour, since b is deleted and the boundary it leaves behind
            // needs the same check.
            TextBlock* n = b->prev != m_head ? b->prev : b->next;
            RemoveBlock(b);
            b = n;
            continue;
        }
        if (b->next != m_head && b->next->Units() == 0) {
            RemoveBlock(b->next);
            continue;
        }
        TextBlock* left = nullptr;
        auto needsJoin = [&](TextBlock* x) {
            if (IsLast(x)) return false;
            uint32_t n = x->Units();
            if (n == 0) return true;
            char16_t c = x->Data()[n - 1];
            if (c == u'\n') return false;
            // For example, a left block ending in "a\r" and a right one starting with "\n" would
            // count two breaks for what is one, so they are joined.
            if (c == u'\r') return x->next->Units() > 0 && IsBreakUnit(x->next->Data()[0]);
            return true;
        };
        if (b->prev != m_head && needsJoin(b->prev))
            left = b->prev;
        else if (needsJoin(b))
            left = b;
        if (!left) return;
        TextBlock* right = left->next;
        // Both texts are copied before the right block is deleted.
        std::u16string joined(left->Data(), left->Units());
        joined.append(right->Data(), right->Units());
        RemoveBlock(right);
        // A join that is too long for the in-place limit is split again at proper line ends, and
        // the check resumes from the last block this produced.
        if (joined.size() <= size_t(kInPlaceUnits)) {
            SetBlockText(left, joined.data(), joined.size());
            Recount(left);
            b = left;
        } else {
            bool cut = false;
            b = Distribute(left, joined, 2, cut);
        }
    }
}

// ---------------------------------------------------------------------------
// Insert and delete

void wxTextEditorModel::InsertWideText(const TextPosition& at, const char16_t* text, uint32_t byteCount,
                                       TextRange& changed) {
    m_overlongReported = false;
    // The length comes in bytes, two per unit.
    const uint32_t n = byteCount / 2;
    uint32_t idx;
    TextPosition from;
    TextBlock* b = Locate(at, idx, &from);
    // An empty document reports 0 lines but shows one row. Inserting "a" there gives "a\r\n" with
    // 2 lines, so one row was added, not two.
    unsigned oldLines = std::max(1u, GetLineCount());
    bool hasBreak = false;
    for (uint32_t i = 0; i < n && !hasBreak; ++i) hasBreak = IsBreakUnit(text[i]);

    // The text of the block after the insertion ends with its last unit; a
    // last block that would not end with a line break gets the line end.
    const uint32_t units = b->Units();
    // Works out the final unit as it will be after the insertion: from the old tail if there is
    // one, else from the new text, else from what the block already ends with.
    char16_t lastUnit = 0;
    if (idx < units)
        lastUnit = b->Data()[units - 1];
    else if (n > 0)
        lastUnit = text[n - 1];
    else if (units > 0)
        lastUnit = b->Data()[units - 1];
    const bool needLineEnd = IsLast(b) && (units + n) > 0 && !IsBreakUnit(lastUnit);
    // The line end appended right after the inserted text belongs to the
    // insertion, so that undoing it restores the text exactly.
    const bool appendedAtInsertion = needLineEnd && idx == units;
    const std::u16string le = needLineEnd ? LineEnd() : std::u16string();
    TextBlock* lastUsed = b;
    if (units + n + le.size() <= size_t(kInPlaceUnits)) {
        // In place: the tail moves up, the text goes into the gap.
        const bool shiftOnly = le.empty() && KeepsLineBreaks(b, idx, text, n);
        char16_t* t = b->text.get();
        // The tail must move before the copy, which would otherwise overwrite it; the ranges may
        // overlap, hence memmove.
        memmove(t + idx + n, t + idx, (units - idx) * 2);
        if (n) memcpy(t + idx, text, n * 2);
        if (!le.empty()) memcpy(t + units + n, le.data(), le.size() * 2);
        SetUnits(b, uint32_t(units + n + le.size()));
        if (shiftOnly)
            ShiftLineStarts(b, idx, long(n));
        else
            Recount(b);
    } else {
        std::u16string joined;
        joined.reserve(units + n + le.size());
        joined.append(b->Data(), idx);
        joined.append(text, n);
        joined.append(b->Data() + idx, units - idx);
        joined += le;
        bool cut = false;
        lastUsed = Distribute(b, joined, m_loading ? 0 : 1, cut);
    }
    // The far end is repaired first, then the boundary at b; when one block took everything, a
    // single call covers both sides.
    if (b != lastUsed) RepairBoundaries(lastUsed);
    RepairBoundaries(b);

    // The text always ends with a line break after an insertion.
    TextBlock* last = m_head->prev;
    if (last->Units() && !IsBreakUnit(last->Data()[last->Units() - 1])) {
        std::u16string t(last->Data(), last->Units());
        t += LineEnd();
        // Here the full block capacity may be used, not just the in-place limit.
        if (t.size() <= size_t(kBlockUnits)) {
            SetBlockText(last, t.data(), t.size());
            Recount(last);
        } else {
            bool cut = false;
            Distribute(last, t, 2, cut);
        }
    }

    changed.from = from;
    if (appendedAtInsertion) {
        // In an empty document with CR LF ends, inserting "ab" gives (0,0) to (1,0), which covers
        // the added line end.
        changed.to = EndPosition();
    } else if (!hasBreak) {
        changed.to = TextPosition(from.row, from.column + n);
    } else {
        long off = 0;
        // Going through offsets lets the line tables settle how breaks combine. Inserting "x\ny"
        // at (0,2), offset 2, ends at offset 5, which is row 1, column 1.
        PositionToOffset(from.row, from.column, off);
        OffsetToPosition(off + n, changed.to);
    }
    if (m_activeView && m_viewHold == 0) m_activeView->NotifyExtentChanged();
    unsigned newLines = GetLineCount();
    NotifyLinesChanged(from.row, newLines > oldLines ? newLines - oldLines : 0, 2);
    m_textChanged = true;
}

void wxTextEditorModel::DeleteWideText(const TextPosition& fromIn, const TextPosition& toIn, TextRange& changed) {
    TextPosition from, to;
    uint32_t is, ie;
    TextBlock* bs = Locate(fromIn, is, &from);
    TextBlock* be = Locate(toIn, ie, &to);
    // The ends may come in either order; blocks and indexes are swapped along with the positions
    // so that they keep matching.
    if (to < from) {
        std::swap(from, to);
        std::swap(bs, be);
        std::swap(is, ie);
    }
    changed.from = from;
    changed.to = to;
    unsigned oldLines = GetLineCount();
    if (bs == be) {
        if (ie > is) {
            char16_t* t = bs->text.get();
            // Deleting up to the block's end is left to the full recount, as it can empty the
            // block and bring its line count to 0.
            const bool shiftOnly = ie < bs->Units() && KeepsLineBreaks(bs, is, t + is, ie - is);
            memmove(t + is, t + ie, (bs->Units() - ie) * 2);
            SetUnits(bs, bs->Units() - (ie - is));
            if (shiftOnly)
                ShiftLineStarts(bs, is, -long(ie - is));
            else
                Recount(bs);
        }
    } else {
        // Keeps the head of the first block and the tail of the last and drops the blocks between.
        // The first may now end without a break or be empty, which RepairBoundaries settles by
        // joining or removing it.
        SetUnits(bs, is);
        while (bs->next != be) RemoveBlock(bs->next);
        char16_t* t = be->text.get();
        memmove(t, t + ie, (be->Units() - ie) * 2);
        SetUnits(be, be->Units() - ie);
        Recount(be);
        Recount(bs);
    }
    RepairBoundaries(bs);
    // A lone block emptied: the document is empty again.
    if (IsLast(First()) && First()->Units() == 0) Recount(First());
    if (m_activeView && m_viewHold == 0) m_activeView->NotifyExtentChanged();
    unsigned newLines = GetLineCount();
    NotifyLinesChanged(from.row, oldLines > newLines ? oldLines - newLines : 0, 1);
    m_textChanged = true;
}

// ---------------------------------------------------------------------------
// Extraction

std::u16string wxTextEditorModel::ExtractText(const TextPosition& a, const TextPosition& b) const {
    uint32_t is, ie;
    TextPosition from, to;
    TextBlock* bs = Locate(a, is, &from);
    TextBlock* be = Locate(b, ie, &to);
    if (to < from) {
        // The positions themselves are no longer needed after this, so only blocks and indexes are
        // swapped.
        std::swap(bs, be);
        std::swap(is, ie);
    }
    std::u16string out;
    if (bs == be) {
        if (ie > is) out.assign(bs->Data() + is, ie - is);
        return out;
    }
    out.append(bs->Data() + is, bs->Units() - is);
    for (TextBlock* x = bs->next; x != be; x = x->next) out.append(x->Data(), x->Units());
    out.append(be->Data(), ie);
    return out;
}

std::u16string wxTextEditorModel::ExtractAllText() const {
    std::u16string out;
    out.reserve(size_t(GetTextLength()));
    for (TextBlock* b = First(); b != m_head; b = b->next) out.append(b->Data(), b->Units());
    return out;
}

std::u16string wxTextEditorModel::ExtractSelectedText() const {
    // The selection may have been made backwards; the stored ends stay as they are and only the
    // copies are swapped.
    TextPosition a = m_selFrom, b = m_selTo;
    if (b < a) std::swap(a, b);
    return ExtractText(a, b);
}

// ---------------------------------------------------------------------------
// Change notification and pins shifting

void wxTextEditorModel::ExtendDirtyLines(unsigned row, unsigned count) {
    if (!m_dirtyValid) {
        m_dirtyValid = true;
        m_dirtyFirst = row;
        m_dirtyEnd = row + count;
        return;
    }
    m_dirtyFirst = std::min(m_dirtyFirst, row);
    m_dirtyEnd = std::max(m_dirtyEnd, row + count);
}

void wxTextEditorModel::NotifyLinesChanged(unsigned row, unsigned count, int kind) {
    // When the line count changed, the rows below move too, so a whole page is marked; otherwise
    // one row is enough.
    ExtendDirtyLines(row, count ? m_linesPerPage : 1);
    if (count == 0) return;
    if (kind == 2) {
        for (TPinBase* p : m_pins)
            if (p->m_row >= row) p->m_row += count;
    } else if (kind == 1) {
        bool removed = false;
        for (size_t i = 0; i < m_pins.size();) {
            TPinBase* p = m_pins[i];
            // With row 5 and count 3, pins on rows 6 and 7 are deleted, one on row 8 moves to 5,
            // and one on row 5 stays.
            if (p->m_row > row && p->m_row < row + count) {
                delete p;
                m_pins.erase(m_pins.begin() + long(i));
                removed = true;
                // The index stays put, because erasing has moved the next pin into this place.
                continue;
            }
            if (p->m_row >= row + count) p->m_row -= count;
            ++i;
        }
        // Once pins have been lost, the automatic insertion pin is set again from the caret's
        // offset.
        if (removed) {
            long off = 0;
            PositionToOffset(m_caret.row, m_caret.column, off);
            SetAutoInsertionPin(off);
        }
    }
}

// ---------------------------------------------------------------------------
// Invariants (tests)

std::string wxTextEditorModel::CheckInvariants() const {
    std::ostringstream err;
    unsigned total = 0, breaks = 0;
    int index = 0;
    for (TextBlock* b = First(); b != m_head; b = b->next, ++index) {
        if (b->next->prev != b || b->prev->next != b) err << "block " << index << ": broken links\n";
        if (b->Units() > unsigned(kBlockUnits)) err << "block " << index << ": too large\n";
        if (b->usedSize % 2) err << "block " << index << ": odd size\n";
        const char16_t* t = b->Data();
        unsigned n = b->Units();
        if (!IsLast(b)) {
            if (n == 0) err << "block " << index << ": empty and not last\n";
            else if (!IsBreakEnd(t, n, n)) err << "block " << index << ": does not end with a line break\n";
            else if (t[n - 1] == u'\r' && b->next->Units() && IsBreakUnit(b->next->Data()[0]))
                err << "block " << index << ": CR run split from the next block\n";
        }
        total += b->lineCount;
    }
    if (total != m_totalLines) err << "cached line count " << m_totalLines << " != " << total << "\n";
    {
        long units = 0;
        unsigned rows = 0;
        size_t slot = 0;
        for (TextBlock* b = First(); b != m_head; b = b->next, ++slot) {
            // The index may cover only the first blocks, so missing slots are no error, while the
            // present ones must match exactly.
            if (slot < m_starts.size()) {
                const BlockStart& s = m_starts[slot];
                if (s.block != b || s.row != rows || s.offset != units || b->startSlot != slot)
                    err << "block start " << slot << " stale\n";
            }
            units += b->Units();
            rows += b->lineCount;
        }
        if (units != m_totalUnits) err << "cached length " << m_totalUnits << " != " << units << "\n";
        if (m_starts.size() > slot) err << "block-start index longer than the list\n";
    }
    std::u16string all = ExtractAllText();
    unsigned run = 0;
    for (char16_t c : all) {
        if (c == u'\r') { ++breaks; ++run; }
        else if (c == u'\n') { breaks = breaks + 1 - run; run = 0; }
        else run = 0;
    }
    unsigned expected = all.empty() ? 0 : breaks + 1;
    if (total != expected) err << "line count " << total << " != breaks + 1 = " << expected << "\n";
    return err.str();
}
