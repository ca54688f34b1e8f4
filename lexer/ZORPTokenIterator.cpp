#include "ZORPTokenIterator.h"

#include "ZORPLexer.h"

#include <algorithm>
#include <new>

ZORPSrcCodeInsert::ZORPSrcCodeInsert(const wxString& text, long first, long last)
    : m_replace(last >= first), m_first(first), m_last(last), m_text(text) {}

namespace {

// Bytes a token placed by an edit takes in the rebuilt text: a NUL_BYTE token
// without a lexeme stands for one NUL byte.
unsigned int Extent(const ZORPToken& tok) {
    if (tok.GetType() == ZORPToken::NUL_BYTE && tok.GetLength() == 0) return 1;
    return tok.GetLength();
}

// Bytes a placed token covers.
long Span(const ZORPToken& tok) { return static_cast<long>(tok.GetEndPos() + 1u - tok.GetStartPos()); }

}  // namespace

ZORPTokenIterator::ZORPTokenIterator()
    : m_typeMask(ZORPToken::ALL_TYPES),
      m_forward(0),
      m_backward(NONE),
      m_callback(nullptr),
      m_modified(false),
      m_removePending(false),
      m_insertPending(false) {}

ZORPTokenIterator::ZORPTokenIterator(const wxString& text, int typeMask, void* callback) : ZORPTokenIterator() {
    SetString(text, typeMask, callback);
}

ZORPTokenIterator::ZORPTokenIterator(const ZORPTokenIterator& other)
    : m_tokens(other.m_tokens),
      m_typeMask(other.m_typeMask),
      m_forward(other.m_forward),
      m_backward(other.m_backward),
      m_callback(other.m_callback),
      m_bytes(other.m_bytes),
      m_modified(other.m_modified),
      m_removePending(other.m_removePending),
      m_insertPending(other.m_insertPending),
      m_removals(other.m_removals) {
    CopyInserts(other);
}

ZORPTokenIterator& ZORPTokenIterator::operator=(const ZORPTokenIterator& other) {
    if (this == &other) return *this;
    m_tokens = other.m_tokens;
    m_typeMask = other.m_typeMask;
    m_forward = other.m_forward;
    m_backward = other.m_backward;
    m_callback = other.m_callback;
    m_bytes = other.m_bytes;
    m_modified = other.m_modified;
    m_removePending = other.m_removePending;
    m_insertPending = other.m_insertPending;
    m_removals = other.m_removals;
    ClearInserts();
    CopyInserts(other);
    return *this;
}

ZORPTokenIterator::~ZORPTokenIterator() { ClearInserts(); }

void ZORPTokenIterator::ClearInserts() {
    for (size_t i = 0; i < m_inserts.GetCount(); ++i) delete m_inserts[i];
    m_inserts.Clear();
}

void ZORPTokenIterator::CopyInserts(const ZORPTokenIterator& other) {
    for (size_t i = 0; i < other.m_inserts.GetCount(); ++i) m_inserts.Add(new ZORPSrcCodeInsert(*other.m_inserts[i]));
}

int ZORPTokenIterator::SetString(const wxString& text, int typeMask, void* callback) {
    m_typeMask = typeMask;
    m_callback = callback;
    m_modified = false;
    m_removePending = false;
    m_insertPending = false;
    m_removals.Clear();
    ClearInserts();
    m_backward = NONE;
    m_forward = 0;
    m_tokens.clear();
    try {
        m_bytes = ZORPLexBytes(text);
    } catch (const std::bad_alloc&) {
        std::string().swap(m_bytes);
        return 0;
    }
    ZORPLexer lexer;
    return lexer.LexIt(m_tokens, m_bytes, callback) ? 1 : 0;
}

std::string ZORPTokenIterator::BuildBytes() const {
    size_t total = 0;
    for (const ZORPToken& tok : m_tokens) total += Extent(tok);
    std::string out;
    out.reserve(total);
    for (const ZORPToken& tok : m_tokens) {
        // Only a NUL_BYTE token brings its NUL back; other empty tokens add nothing.
        if (tok.GetType() == ZORPToken::NUL_BYTE && tok.GetLength() == 0)
            out.push_back('\0');
        else
            out += tok.GetLexemeBytes();
    }
    return out;
}

wxString ZORPTokenIterator::GetString() {
    if (m_modified || m_bytes.empty()) {
        m_bytes = BuildBytes();
        m_modified = false;
    }
    return ZORPLexText(m_bytes);
}

wxString ZORPTokenIterator::GetSubString(unsigned int first, unsigned int last) const {
    if (last >= m_tokens.size() || last < first) return wxString();
    std::string out;
    for (unsigned int i = first; i <= last; ++i) out += m_tokens[i].GetLexemeBytes();
    return ZORPLexText(out);
}

int ZORPTokenIterator::GetCount(int mask) const {
    const unsigned int m = static_cast<unsigned int>(mask);
    int count = 0;
    for (const ZORPToken& tok : m_tokens)
        if (tok.GetType() & m) ++count;
    return count;
}

unsigned int ZORPTokenIterator::GetMaxPosition() const { return m_tokens.empty() ? 0 : m_tokens.back().GetEndPos(); }

long ZORPTokenIterator::GetTokenIndex(unsigned int position) const {
    // Tokens lie in ascending order; find the first whose end reaches the
    // position, then the first from there that covers it.
    auto it = std::lower_bound(m_tokens.begin(), m_tokens.end(), position,
                               [](const ZORPToken& tok, unsigned int pos) { return tok.GetEndPos() + 1u <= pos; });
    for (; it != m_tokens.end() && it->GetStartPos() <= position; ++it) {
        if (position <= it->GetEndPos() && it->GetStartPos() <= it->GetEndPos())
            return static_cast<long>(it - m_tokens.begin());
    }
    return -1;
}

void ZORPTokenIterator::MoveTo(unsigned int j) {
    m_forward = j + 1;
    m_backward = j == 0 ? NONE : j - 1;
}

unsigned int ZORPTokenIterator::SeekToStart() {
    m_forward = 0;
    m_backward = NONE;
    return 0;
}

unsigned int ZORPTokenIterator::SeekToEnd() {
    m_forward = NONE;
    m_backward = static_cast<unsigned int>(m_tokens.size()) - 1u;
    return m_backward;
}

long ZORPTokenIterator::SeekToPosition(unsigned int position) {
    const unsigned int count = static_cast<unsigned int>(m_tokens.size());
    if (count == 0) {
        m_forward = 1;
        m_backward = NONE;
        return -1;
    }
    const long i = GetTokenIndex(position);
    if (i >= 0) {
        MoveTo(static_cast<unsigned int>(i));
        return i;
    }
    m_forward = count + 1;
    m_backward = count - 1;
    return -1;
}

unsigned int ZORPTokenIterator::SeekToIndex(unsigned int i) {
    if (i < m_tokens.size()) MoveTo(i);
    return i;
}

long ZORPTokenIterator::FindForward(int mask) const {
    const unsigned int m = static_cast<unsigned int>(mask);
    if (m_forward == NONE) return -1;
    for (size_t j = m_forward; j < m_tokens.size(); ++j)
        if (m_tokens[j].GetType() & m) return static_cast<long>(j);
    return -1;
}

long ZORPTokenIterator::FindBackward(int mask) const {
    const unsigned int m = static_cast<unsigned int>(mask);
    if (m_backward == NONE || m_tokens.empty()) return -1;
    // Removals can leave the cursor past the end: search from the last token.
    size_t j = std::min<size_t>(m_backward, m_tokens.size() - 1);
    for (;;) {
        if (m_tokens[j].GetType() & m) return static_cast<long>(j);
        if (j == 0) return -1;
        --j;
    }
}

bool ZORPTokenIterator::HasMoreTokensForward(int mask) const { return FindForward(mask) >= 0; }

bool ZORPTokenIterator::HasMoreTokensBackward(int mask) const { return FindBackward(mask) >= 0; }

const ZORPToken& ZORPTokenIterator::GetNextToken(int mask) {
    static thread_local ZORPToken slot;
    slot = ZORPToken();
    const long j = FindForward(mask);
    if (j >= 0) {
        MoveTo(static_cast<unsigned int>(j));
        slot = m_tokens[j];
    }
    return slot;
}

const ZORPToken& ZORPTokenIterator::GetPreviousToken(int mask) {
    static thread_local ZORPToken slot;
    slot = ZORPToken();
    const long j = FindBackward(mask);
    if (j >= 0) {
        MoveTo(static_cast<unsigned int>(j));
        slot = m_tokens[j];
    }
    return slot;
}

const ZORPToken& ZORPTokenIterator::LookAheadNextToken(int mask) const {
    static thread_local ZORPToken slot;
    slot = ZORPToken();
    const long j = FindForward(mask);
    if (j >= 0) slot = m_tokens[j];
    return slot;
}

const ZORPToken& ZORPTokenIterator::LookAheadPreviousToken(int mask) const {
    static thread_local ZORPToken slot;
    slot = ZORPToken();
    const long j = FindBackward(mask);
    if (j >= 0) slot = m_tokens[j];
    return slot;
}

unsigned int ZORPTokenIterator::StartAfter(unsigned int i) const {
    return i == 0 ? 0u : m_tokens[i - 1].GetEndPos() + 1u;
}

void ZORPTokenIterator::ShiftFrom(size_t first, long delta) {
    for (size_t j = first; j < m_tokens.size(); ++j) {
        m_tokens[j].SetIndex(static_cast<unsigned int>(j));
        if (delta != 0) m_tokens[j].RePos(static_cast<int>(delta));
    }
}

void ZORPTokenIterator::Add(ZORPToken& token) {
    const unsigned int start = m_tokens.empty() ? 0u : m_tokens.back().GetEndPos() + 1u;
    token.SetPositions(start, start + Extent(token) - 1u);
    token.SetIndex(static_cast<unsigned int>(m_tokens.size()));
    m_tokens.push_back(token);
    m_modified = true;
}

void ZORPTokenIterator::Insert(ZORPToken& token, unsigned int i) {
    if (i > m_tokens.size()) return;
    const unsigned int start = StartAfter(i);
    token.SetPositions(start, start + Extent(token) - 1u);
    token.SetIndex(i);
    m_tokens.insert(m_tokens.begin() + i, token);
    ShiftFrom(i + 1, static_cast<long>(Extent(token)));
    m_modified = true;
}

void ZORPTokenIterator::Replace(ZORPToken& token, unsigned int i) {
    if (i >= m_tokens.size()) return;
    const unsigned int start = StartAfter(i);
    token.SetPositions(start, start + Extent(token) - 1u);
    token.SetIndex(i);
    // Positions are 32-bit: the wrapped difference read as signed is the shift.
    const long delta = static_cast<int>(token.GetEndPos() - m_tokens[i].GetEndPos());
    m_tokens[i] = token;
    if (delta != 0) ShiftFrom(i + 1, delta);
    m_modified = true;
}

void ZORPTokenIterator::Modify(const wxString& lexeme, unsigned int i) {
    if (i >= m_tokens.size()) return;
    ZORPToken& tok = m_tokens[i];
    const unsigned int oldEnd = tok.GetEndPos();
    tok.SetLexeme(lexeme);
    const unsigned int start = StartAfter(i);
    tok.SetPositions(start, start + Extent(tok) - 1u);
    const long delta = static_cast<int>(tok.GetEndPos() - oldEnd);
    if (delta != 0) ShiftFrom(i + 1, delta);
    m_modified = true;
}

void ZORPTokenIterator::Remove(unsigned int i) {
    if (i >= m_tokens.size()) return;
    const long span = Span(m_tokens[i]);
    m_tokens.erase(m_tokens.begin() + i);
    ShiftFrom(i, -span);
    m_modified = true;
}

void ZORPTokenIterator::Empty() {
    m_tokens.clear();
    m_removals.Clear();
    ClearInserts();
    m_backward = NONE;
    m_forward = 0;
}

void ZORPTokenIterator::RemoveRequest(unsigned int i) {
    if (i >= m_tokens.size()) return;
    if (m_removals.Index(i) == wxNOT_FOUND) m_removals.Add(i);
    m_removePending = true;
}

void ZORPTokenIterator::DoRemoveRequest() {
    std::vector<unsigned long> order(m_removals.begin(), m_removals.end());
    std::sort(order.begin(), order.end(), [](unsigned long a, unsigned long b) { return a > b; });
    for (unsigned long i : order) {
        if (i >= m_tokens.size()) continue;
        Remove(static_cast<unsigned int>(i));
        // Queued insertions name tokens as they were when requested: follow the removal.
        const long r = static_cast<long>(i);
        for (size_t k = 0; k < m_inserts.GetCount(); ++k) {
            ZORPSrcCodeInsert* ins = m_inserts[k];
            if (ins->m_first > r) --ins->m_first;
            if (ins->m_replace && ins->m_last >= r) --ins->m_last;
        }
    }
    // Emptied once carried out: a second pass must not remove other tokens.
    m_removals.Clear();
    m_removePending = false;
}

void ZORPTokenIterator::InsertRequest(const wxString& text, long first, long last) {
    if (first < 0 || static_cast<unsigned long>(first) > m_tokens.size()) return;
    m_inserts.Add(new ZORPSrcCodeInsert(text, first, last));
    m_insertPending = true;
}

wxString ZORPTokenIterator::DoInsertRequest() {
    if (m_modified || m_bytes.empty()) {
        m_bytes = BuildBytes();
        m_modified = false;
    }
    const std::string& text = m_bytes;
    const size_t length = text.size();
    const size_t count = m_tokens.size();

    // One forward pass in index order (queue order within one index), so that
    // requests at the same token keep their order and a range erased once is
    // not erased again.
    std::vector<const ZORPSrcCodeInsert*> order;
    for (size_t i = 0; i < m_inserts.GetCount(); ++i) order.push_back(m_inserts[i]);
    std::stable_sort(order.begin(), order.end(), [](const ZORPSrcCodeInsert* a, const ZORPSrcCodeInsert* b) {
        return a->GetFirst() < b->GetFirst();
    });

    std::string out;
    out.reserve(length);
    size_t cursor = 0;
    for (const ZORPSrcCodeInsert* req : order) {
        const size_t first = static_cast<size_t>(req->GetFirst());
        // A request at the token count goes at the end of the text.
        size_t p = first < count ? m_tokens[first].GetStartPos() : length;
        p = std::min(std::max(p, cursor), length);
        out.append(text, cursor, p - cursor);
        out += ZORPLexBytes(req->GetText());
        cursor = p;
        if (req->IsReplace() && req->GetLast() >= req->GetFirst()) {
            const size_t last = static_cast<size_t>(req->GetLast());
            size_t e = last < count ? static_cast<size_t>(m_tokens[last].GetEndPos()) + 1 : length;
            e = std::min(e, length);
            if (e > cursor) cursor = e;
        }
    }
    out.append(text, cursor, length - cursor);

    ClearInserts();
    m_insertPending = false;
    return ZORPLexText(out);
}
