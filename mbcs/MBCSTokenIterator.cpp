#include "MBCSTokenIterator.h"

#include "MBCSCodePage.h"
#include "MBCSTokenizer.h"

#include <algorithm>
#include <vector>

MBCSSrcCodeInsert::MBCSSrcCodeInsert(const wxString& text, long first, long last)
    : m_replace(last >= first), m_first(first), m_last(last), m_text(text) {}

namespace {

// Bytes a token takes in the rebuilt text: an empty lexeme stands for a NUL.
long Extent(const MBCSToken& token) { return token.GetLen() == 0 ? 1 : token.GetLen(); }

}  // namespace

MBCS_TokenIterator::MBCS_TokenIterator()
    : m_encoding(-1), m_typeMask(8192), m_forward(0), m_backward(NONE), m_modified(false),
      m_removePending(false), m_insertPending(false) {}

MBCS_TokenIterator::MBCS_TokenIterator(const wxString& text, long encoding, long typeMask) : MBCS_TokenIterator() {
    SetString(text, typeMask, encoding);
}

MBCS_TokenIterator::MBCS_TokenIterator(const MBCS_TokenIterator& other)
    : m_tokens(other.m_tokens), m_encoding(other.m_encoding), m_typeMask(other.m_typeMask),
      m_forward(other.m_forward), m_backward(other.m_backward), m_text(other.m_text),
      m_modified(other.m_modified), m_removePending(other.m_removePending),
      m_insertPending(other.m_insertPending), m_removals(other.m_removals) {
    CopyInserts(other);
}

MBCS_TokenIterator& MBCS_TokenIterator::operator=(const MBCS_TokenIterator& other) {
    if (this == &other) return *this;
    m_tokens = other.m_tokens;
    m_encoding = other.m_encoding;
    m_typeMask = other.m_typeMask;
    m_forward = other.m_forward;
    m_backward = other.m_backward;
    m_text = other.m_text;
    m_modified = other.m_modified;
    m_removePending = other.m_removePending;
    m_insertPending = other.m_insertPending;
    m_removals = other.m_removals;
    ClearInserts();
    CopyInserts(other);
    return *this;
}

MBCS_TokenIterator::~MBCS_TokenIterator() { ClearInserts(); }

void MBCS_TokenIterator::ClearInserts() {
    for (size_t i = 0; i < m_inserts.GetCount(); ++i) delete m_inserts[i];
    m_inserts.Clear();
}

void MBCS_TokenIterator::CopyInserts(const MBCS_TokenIterator& other) {
    for (size_t i = 0; i < other.m_inserts.GetCount(); ++i) m_inserts.Add(new MBCSSrcCodeInsert(*other.m_inserts[i]));
}

int MBCS_TokenIterator::SetString(const wxString& text, long typeMask, long encoding) {
    m_text = text;
    m_typeMask = typeMask;
    m_encoding = encoding;
    m_modified = m_removePending = m_insertPending = false;
    m_removals.Clear();
    ClearInserts();
    m_forward = 0;
    m_backward = NONE;
    Lex();
    return 1;
}

void MBCS_TokenIterator::Lex() {
    m_tokens.Empty();
    long encoding = m_encoding;
    if (encoding == MBCS_ENC_SYSTEM) encoding = GetLexerEncodingTypeFromSystemCodePage();
    if (encoding == MBCS_ENC_DETECT) {
        MBCS_Tokenizer detector;
        wxArrayInt found = detector.DetectCharEncodingType(m_text, 500, 100, 100);
        encoding = found.empty() ? MBCS_ENC_SBCS_WESTERN : long(found[0]);
    }
    // Without an encoding the text is read as Shift-JIS, as it always was.
    if (encoding == -1) encoding = MBCS_ENC_SJIS;
    if (MBCS_LexText(encoding, m_text, m_tokens, m_typeMask)) return;
    // A single-byte text: one token per byte.
    if (!(unsigned(m_typeMask) & MBCS_CHAR_SBCS)) return;
    m_tokens.Alloc(m_text.length());
    for (size_t i = 0; i < m_text.length(); ++i) {
        const long pos = long(i);
        const wxString lexeme = m_text[i] == 0 ? wxString() : wxString(m_text[i]);
        m_tokens.Add(MBCSToken(MBCS_CHAR_SBCS, lexeme, pos, pos, long(m_tokens.GetCount())));
    }
}

wxString MBCS_TokenIterator::Build() const {
    wxString out;
    for (const MBCSToken& t : m_tokens) {
        if (t.GetLen() == 0)
            out += wxUniChar(0);
        else
            out += t.Lexeme();
    }
    return out;
}

wxString MBCS_TokenIterator::GetString() {
    if (m_modified || m_text.empty()) {
        m_text = Build();
        m_modified = false;
    }
    return m_text;
}

wxString MBCS_TokenIterator::GetSubString(unsigned int first, unsigned int last) const {
    if (last >= m_tokens.GetCount() || last < first) return wxString();
    wxString out;
    for (unsigned int i = first; i <= last; ++i) out += m_tokens[i].Lexeme();
    return out;
}

long MBCS_TokenIterator::GetCount(long mask) const {
    const unsigned m = unsigned(mask);
    long count = 0;
    for (const MBCSToken& t : m_tokens)
        if (t.GetType() & m) ++count;
    return count;
}

long MBCS_TokenIterator::GetMaxPosition() const {
    return m_tokens.IsEmpty() ? 0 : m_tokens.Last().GetEndPos();
}

long MBCS_TokenIterator::GetTokenIndex(long position) const {
    auto it = std::lower_bound(m_tokens.begin(), m_tokens.end(), position,
                               [](const MBCSToken& t, long pos) { return t.GetEndPos() < pos; });
    for (; it != m_tokens.end() && it->GetStartPos() <= position; ++it)
        if (position <= it->GetEndPos()) return long(it - m_tokens.begin());
    return -1;
}

void MBCS_TokenIterator::MoveTo(unsigned int j) {
    m_forward = j + 1;
    m_backward = j == 0 ? NONE : j - 1;
}

unsigned int MBCS_TokenIterator::SeekToStart() {
    m_forward = 0;
    m_backward = NONE;
    return 0;
}

unsigned int MBCS_TokenIterator::SeekToEnd() {
    m_forward = NONE;
    m_backward = unsigned(m_tokens.GetCount()) - 1u;
    return m_backward;
}

long MBCS_TokenIterator::SeekToPosition(long position) {
    const unsigned int count = unsigned(m_tokens.GetCount());
    if (count == 0) {
        m_forward = 1;
        m_backward = NONE;
        return -1;
    }
    const long i = GetTokenIndex(position);
    if (i >= 0) {
        MoveTo(unsigned(i));
        return i;
    }
    m_forward = count + 1;
    m_backward = count - 1;
    return -1;
}

unsigned int MBCS_TokenIterator::SeekToIndex(unsigned int i) {
    if (i < m_tokens.GetCount()) MoveTo(i);
    return i;
}

long MBCS_TokenIterator::FindForward(long mask) const {
    const unsigned m = unsigned(mask);
    if (m_forward == NONE) return -1;
    for (size_t j = m_forward; j < m_tokens.GetCount(); ++j)
        if (m_tokens[j].GetType() & m) return long(j);
    return -1;
}

long MBCS_TokenIterator::FindBackward(long mask) const {
    const unsigned m = unsigned(mask);
    if (m_backward == NONE || m_tokens.IsEmpty()) return -1;
    // Removals can leave the cursor past the end: search from the last token.
    size_t j = std::min<size_t>(m_backward, m_tokens.GetCount() - 1);
    for (;;) {
        if (m_tokens[j].GetType() & m) return long(j);
        if (j == 0) return -1;
        --j;
    }
}

bool MBCS_TokenIterator::HasMoreTokensForward(long mask) const { return FindForward(mask) >= 0; }

bool MBCS_TokenIterator::HasMoreTokensBackward(long mask) const { return FindBackward(mask) >= 0; }

const MBCSToken& MBCS_TokenIterator::GetNextToken(long mask) {
    static thread_local MBCSToken slot;
    slot = MBCSToken();
    const long j = FindForward(mask);
    if (j >= 0) {
        MoveTo(unsigned(j));
        slot = m_tokens[size_t(j)];
    }
    return slot;
}

const MBCSToken& MBCS_TokenIterator::GetPreviousToken(long mask) {
    static thread_local MBCSToken slot;
    slot = MBCSToken();
    const long j = FindBackward(mask);
    if (j >= 0) {
        MoveTo(unsigned(j));
        slot = m_tokens[size_t(j)];
    }
    return slot;
}

const MBCSToken& MBCS_TokenIterator::LookAheadNextToken(long mask) const {
    static thread_local MBCSToken slot;
    slot = MBCSToken();
    const long j = FindForward(mask);
    if (j >= 0) slot = m_tokens[size_t(j)];
    return slot;
}

const MBCSToken& MBCS_TokenIterator::LookAheadPreviousToken(long mask) const {
    static thread_local MBCSToken slot;
    slot = MBCSToken();
    const long j = FindBackward(mask);
    if (j >= 0) slot = m_tokens[size_t(j)];
    return slot;
}

long MBCS_TokenIterator::StartAfter(unsigned int i) const {
    return i == 0 ? 0 : m_tokens[i - 1].GetEndPos() + 1;
}

void MBCS_TokenIterator::ShiftFrom(size_t first, long delta) {
    for (size_t j = first; j < m_tokens.GetCount(); ++j) {
        m_tokens[j].SetIndex(long(j));
        if (delta != 0) m_tokens[j].RePos(int(delta));
    }
}

void MBCS_TokenIterator::Add(MBCSToken& token) {
    const long start = m_tokens.IsEmpty() ? 0 : m_tokens.Last().GetEndPos() + 1;
    token.m_start = start;
    token.m_end = start + Extent(token) - 1;
    token.m_index = long(m_tokens.GetCount());
    m_tokens.Add(token);
    m_modified = true;
}

void MBCS_TokenIterator::Insert(MBCSToken& token, unsigned int i) {
    if (i > m_tokens.GetCount()) return;
    const long start = StartAfter(i);
    token.m_start = start;
    token.m_end = start + Extent(token) - 1;
    token.m_index = long(i);
    m_tokens.Insert(token, i);
    ShiftFrom(i + 1, Extent(token));
    m_modified = true;
}

void MBCS_TokenIterator::Replace(MBCSToken& token, unsigned int i) {
    if (i >= m_tokens.GetCount()) return;
    const long start = StartAfter(i);
    token.m_start = start;
    token.m_end = start + Extent(token) - 1;
    token.m_index = long(i);
    const long delta = token.m_end - m_tokens[i].GetEndPos();
    m_tokens[i] = token;
    if (delta != 0) ShiftFrom(i + 1, delta);
    m_modified = true;
}

void MBCS_TokenIterator::Modify(const wxString& lexeme, unsigned int i) {
    if (i >= m_tokens.GetCount()) return;
    MBCSToken& t = m_tokens[i];
    const long oldEnd = t.GetEndPos();
    t.SetLexeme(lexeme);
    t.m_start = StartAfter(i);
    t.m_end = t.m_start + Extent(t) - 1;
    const long delta = t.m_end - oldEnd;
    if (delta != 0) ShiftFrom(i + 1, delta);
    m_modified = true;
}

void MBCS_TokenIterator::Remove(unsigned int i) {
    if (i >= m_tokens.GetCount()) return;
    const long span = m_tokens[i].GetEndPos() + 1 - m_tokens[i].GetStartPos();
    m_tokens.RemoveAt(i);
    ShiftFrom(i, -span);
    m_modified = true;
}

void MBCS_TokenIterator::Empty() {
    m_tokens.Empty();
    m_removals.Clear();
    ClearInserts();
    m_backward = NONE;
    m_forward = 0;
}

void MBCS_TokenIterator::RemoveRequest(unsigned int i) {
    if (i >= m_tokens.GetCount()) return;
    if (m_removals.Index(i) == wxNOT_FOUND) m_removals.Add(i);
    m_removePending = true;
}

void MBCS_TokenIterator::DoRemoveRequest() {
    std::vector<unsigned long> order(m_removals.begin(), m_removals.end());
    std::sort(order.begin(), order.end(), [](unsigned long a, unsigned long b) { return a > b; });
    for (unsigned long i : order) {
        if (i >= m_tokens.GetCount()) continue;
        Remove(unsigned(i));
        // Queued insertions name tokens as they were when requested: follow the removal.
        const long r = long(i);
        for (size_t k = 0; k < m_inserts.GetCount(); ++k) {
            MBCSSrcCodeInsert* ins = m_inserts[k];
            if (ins->m_first > r) --ins->m_first;
            if (ins->m_replace && ins->m_last >= r) --ins->m_last;
        }
    }
    // Emptied once carried out: a second pass must not remove other tokens.
    m_removals.Clear();
    m_removePending = false;
}

void MBCS_TokenIterator::InsertRequest(const wxString& text, long first, long last) {
    if (first < 0 || size_t(first) > m_tokens.GetCount()) return;
    m_inserts.Add(new MBCSSrcCodeInsert(text, first, last));
    m_insertPending = true;
}

wxString MBCS_TokenIterator::DoInsertRequest() {
    const wxString text = GetString();
    const size_t length = text.length();
    const size_t count = m_tokens.GetCount();

    // One forward pass in index order (queue order within one index), so that
    // requests at the same token keep their order and a range erased once is
    // not erased again. A request at the token count goes at the end.
    std::vector<const MBCSSrcCodeInsert*> order;
    for (size_t i = 0; i < m_inserts.GetCount(); ++i) order.push_back(m_inserts[i]);
    std::stable_sort(order.begin(), order.end(), [](const MBCSSrcCodeInsert* a, const MBCSSrcCodeInsert* b) {
        return a->GetFirst() < b->GetFirst();
    });
    wxString out;
    out.reserve(length);
    size_t cursor = 0;
    for (const MBCSSrcCodeInsert* req : order) {
        const size_t first = size_t(req->GetFirst());
        size_t p = first < count ? size_t(m_tokens[first].GetStartPos()) : length;
        p = std::min(std::max(p, cursor), length);
        out += text.substr(cursor, p - cursor);
        out += req->GetText();
        cursor = p;
        if (req->IsReplace()) {
            const size_t last = size_t(req->GetLast());
            size_t e = last < count ? size_t(m_tokens[last].GetEndPos()) + 1 : length;
            e = std::min(e, length);
            if (e > cursor) cursor = e;
        }
    }
    out += text.substr(cursor);
    ClearInserts();
    m_insertPending = false;
    return out;
}
