// Member functions of ZORPBasicTokenIterator. Included only by the source file
// of each concrete iterator, which instantiates the template explicitly.
#pragma once

#include "ZORPBasicTokenIterator.h"

#include <algorithm>
#include <type_traits>
#include <vector>

namespace zorp_token_iterator_detail {

// Shift between two end positions. Unsigned positions are 32-bit: the wrapped
// difference read as signed is the shift.
template <class Pos>
long PosShift(Pos newEnd, Pos oldEnd) {
    // For 32-bit ends 4 and 6 the difference is 0xFFFFFFFE, which reads as -2 through int; a
    // direct cast to a 64-bit long would give 4294967294.
    if constexpr (std::is_unsigned<Pos>::value)
        return static_cast<int>(newEnd - oldEnd);
    else
        return static_cast<long>(newEnd - oldEnd);
}

}  // namespace zorp_token_iterator_detail

// The cursors start around the gap before token 0: the forward search begins at 0 and the backward
// search has nothing to look at.
template <class D, class T>
ZORPBasicTokenIterator<D, T>::ZORPBasicTokenIterator(Mask typeMask)
    : m_typeMask(typeMask),
      m_forward(0),
      m_backward(NONE),
      m_modified(false),
      m_removePending(false),
      m_insertPending(false) {}

// The queued insertions are owned pointers, so they are left out of the initializer list and
// cloned in the body; sharing them would delete them twice. Pending shifts are copied with the
// tokens, whose positions are incomplete without them.
template <class D, class T>
ZORPBasicTokenIterator<D, T>::ZORPBasicTokenIterator(const ZORPBasicTokenIterator& other)
    : m_tokens(other.m_tokens),
      m_typeMask(other.m_typeMask),
      m_forward(other.m_forward),
      m_backward(other.m_backward),
      m_text(other.m_text),
      m_modified(other.m_modified),
      m_removePending(other.m_removePending),
      m_insertPending(other.m_insertPending),
      m_removals(other.m_removals),
      m_shiftAt(other.m_shiftAt),
      m_shiftTree(other.m_shiftTree) {
    CopyInserts(other);
}

template <class D, class T>
ZORPBasicTokenIterator<D, T>& ZORPBasicTokenIterator<D, T>::operator=(const ZORPBasicTokenIterator& other) {
    // Without this check ClearInserts would delete the very insertions that CopyInserts then
    // reads.
    if (this == &other) return *this;
    m_tokens = other.m_tokens;
    m_typeMask = other.m_typeMask;
    m_forward = other.m_forward;
    m_backward = other.m_backward;
    m_text = other.m_text;
    m_modified = other.m_modified;
    m_removePending = other.m_removePending;
    m_insertPending = other.m_insertPending;
    m_removals = other.m_removals;
    m_shiftAt = other.m_shiftAt;
    m_shiftTree = other.m_shiftTree;
    // CopyInserts appends, so the old queue has to be freed first.
    ClearInserts();
    CopyInserts(other);
    return *this;
}

template <class D, class T>
ZORPBasicTokenIterator<D, T>::~ZORPBasicTokenIterator() {
    ClearInserts();
}

template <class D, class T>
void ZORPBasicTokenIterator<D, T>::ClearInserts() {
    for (size_t i = 0; i < m_inserts.GetCount(); ++i) delete m_inserts[i];
    m_inserts.Clear();
}

template <class D, class T>
void ZORPBasicTokenIterator<D, T>::CopyInserts(const ZORPBasicTokenIterator& other) {
    for (size_t i = 0; i < other.m_inserts.GetCount(); ++i)
        m_inserts.Add(new typename T::Insert(*other.m_inserts[i]));
}

template <class D, class T>
void ZORPBasicTokenIterator<D, T>::Reset(Mask typeMask) {
    // The shift tables are indexed by token, so they must go along with the old tokens; otherwise
    // the next flush would move the new ones. The stored text is left as it is.
    m_shiftAt.clear();
    m_shiftTree.clear();
    m_typeMask = typeMask;
    m_modified = false;
    m_removePending = false;
    m_insertPending = false;
    m_removals.Clear();
    ClearInserts();
    m_backward = NONE;
    m_forward = 0;
    D::ClearTokens(m_tokens);
}

// Length a token takes in the text: a token standing for a NUL takes one.
template <class D, class T>
template <class Tok>
typename T::Pos ZORPBasicTokenIterator<D, T>::Extent(const Tok& token) {
    return D::IsNul(token) ? Pos(1) : D::Length(token);
}

// Measures first and reserves once, then joins the lexemes. A NUL token is written as one zero
// character, so that the text's offsets agree with the token positions, which count one for it.
template <class D, class T>
typename T::Text ZORPBasicTokenIterator<D, T>::BuildText() const {
    FlushShifts();
    size_t total = 0;
    for (const auto& tok : m_tokens) total += static_cast<size_t>(Extent(tok));
    Text out;
    out.reserve(total);
    for (const auto& tok : m_tokens) {
        if (D::IsNul(tok))
            out += typename Text::value_type(0);
        else
            D::AppendLexeme(out, tok);
    }
    return out;
}

template <class D, class T>
void ZORPBasicTokenIterator<D, T>::EnsureText() {
    // An unedited text is returned as it was stored, without a rebuild.
    if (m_modified || m_text.empty()) {
        ZORPSetStoredText(m_text, BuildText());
        // Comes after the new text is stored, because a packed token store rebases on that text.
        D::TextRebuilt(m_tokens, m_text);
        m_modified = false;
    }
}

template <class D, class T>
wxString ZORPBasicTokenIterator<D, T>::GetString() {
    EnsureText();
    return D::FromText(ZORPStoredText(m_text));
}

template <class D, class T>
wxString ZORPBasicTokenIterator<D, T>::GetSubString(unsigned int first, unsigned int last) const {
    // Checking last against the count also bounds first, and keeps the loop counter from wrapping.
    // No flush is needed, since only lexemes are read.
    if (last >= TokenCount() || last < first) return wxString();
    Text out;
    for (unsigned int i = first; i <= last; ++i) D::AppendLexeme(out, m_tokens[i]);
    return D::FromText(out);
}

// The mask is a set of type bits, and one shared bit is enough for a token to count.
template <class D, class T>
typename T::Mask ZORPBasicTokenIterator<D, T>::GetCount(Mask mask) const {
    const unsigned int m = static_cast<unsigned int>(mask);
    Mask count = 0;
    for (const auto& tok : m_tokens)
        if (tok.GetType() & m) ++count;
    return count;
}

// The position is that of the last character, not one past it, so 0 can mean no tokens or a single
// token of one character.
template <class D, class T>
typename T::Pos ZORPBasicTokenIterator<D, T>::GetMaxPosition() const {
    FlushShifts();
    return TokenCount() == 0 ? Pos(0) : m_tokens[TokenCount() - 1].GetEndPos();
}

// Returns the token covering the position, or -1. With tokens at 0-1, 2-2 and 3-3, position 2
// first tests the middle token (3 <= 2 fails, so hi = 1), then token 0 (2 <= 2 holds, so lo = 1),
// and token 1 covers it.
template <class D, class T>
long ZORPBasicTokenIterator<D, T>::GetTokenIndex(Pos position) const {
    FlushShifts();
    // Tokens lie in ascending order; find the first whose end reaches the
    // position, then the first from there that covers it. (end + 1 also skips
    // an empty token at 0 whose unsigned end wrapped.)
    size_t lo = 0;
    size_t hi = TokenCount();
    while (lo < hi) {
        const size_t mid = lo + (hi - lo) / 2;
        if (Pos(m_tokens[mid].GetEndPos() + Pos(1)) <= position)
            lo = mid + 1;
        else
            hi = mid;
    }
    // An empty token ends one before its start and covers nothing, so the walk passes over it to
    // the next token.
    for (; lo < TokenCount() && m_tokens[lo].GetStartPos() <= position; ++lo) {
        const auto& tok = m_tokens[lo];
        if (position <= tok.GetEndPos() && tok.GetStartPos() <= tok.GetEndPos()) return static_cast<long>(lo);
    }
    return -1;
}

// Sets the cursors on either side of token j. After token 3 is taken, forward is 4 and backward is
// 2, so a change of direction does not return token 3 again.
template <class D, class T>
void ZORPBasicTokenIterator<D, T>::MoveTo(unsigned int j) {
    m_forward = j + 1;
    m_backward = j == 0 ? NONE : j - 1;
}

template <class D, class T>
unsigned int ZORPBasicTokenIterator<D, T>::SeekToStart() {
    m_forward = 0;
    m_backward = NONE;
    return 0;
}

template <class D, class T>
unsigned int ZORPBasicTokenIterator<D, T>::SeekToEnd() {
    m_forward = NONE;
    // Without tokens, 0 - 1 wraps to NONE, which is just the mark for nothing behind.
    m_backward = static_cast<unsigned int>(TokenCount()) - 1u;
    return m_backward;
}

template <class D, class T>
long ZORPBasicTokenIterator<D, T>::SeekToPosition(Pos position) {
    FlushShifts();
    const unsigned int count = static_cast<unsigned int>(TokenCount());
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
    // A miss leaves the iterator at the end: forward searches find nothing and backward ones start
    // at the last token.
    m_forward = count + 1;
    m_backward = count - 1;
    return -1;
}

// An index out of range is returned as given and leaves the cursors alone, so the result does not
// tell whether the move took place.
template <class D, class T>
unsigned int ZORPBasicTokenIterator<D, T>::SeekToIndex(unsigned int i) {
    if (i < TokenCount()) MoveTo(i);
    return i;
}

// Finds the next matching index without moving the cursor, which lets the HasMore and LookAhead
// calls share it with GetNextToken.
template <class D, class T>
long ZORPBasicTokenIterator<D, T>::FindForward(Mask mask) const {
    const unsigned int m = static_cast<unsigned int>(mask);
    if (m_forward == NONE) return -1;
    for (size_t j = m_forward; j < TokenCount(); ++j)
        if (m_tokens[j].GetType() & m) return static_cast<long>(j);
    return -1;
}

template <class D, class T>
long ZORPBasicTokenIterator<D, T>::FindBackward(Mask mask) const {
    const unsigned int m = static_cast<unsigned int>(mask);
    if (m_backward == NONE || TokenCount() == 0) return -1;
    // Removals can leave the cursor past the end: search from the last token.
    size_t j = std::min<size_t>(m_backward, TokenCount() - 1);
    for (;;) {
        if (m_tokens[j].GetType() & m) return static_cast<long>(j);
        // Tested before the decrement, because j is unsigned and would wrap below 0.
        if (j == 0) return -1;
        --j;
    }
}

template <class D, class T>
bool ZORPBasicTokenIterator<D, T>::HasMoreTokensForward(Mask mask) const {
    return FindForward(mask) >= 0;
}

template <class D, class T>
bool ZORPBasicTokenIterator<D, T>::HasMoreTokensBackward(Mask mask) const {
    return FindBackward(mask) >= 0;
}

// The navigation results: each operation passes its own per-thread slot.
template <class D, class T>
const typename T::Token& ZORPBasicTokenIterator<D, T>::TakeToken(Token& slot, long j) {
    FlushShifts();
    // The slot still holds an earlier call's token; resetting it makes a failed search return a
    // default token. The cursors then stay where they were.
    slot = Token();
    if (j >= 0) {
        MoveTo(static_cast<unsigned int>(j));
        slot = m_tokens[static_cast<size_t>(j)];
    }
    return slot;
}

// Does what TakeToken does but leaves the cursors in place, so looking ahead does not consume the
// token.
template <class D, class T>
const typename T::Token& ZORPBasicTokenIterator<D, T>::PeekToken(Token& slot, long j) const {
    FlushShifts();
    slot = Token();
    if (j >= 0) slot = m_tokens[static_cast<size_t>(j)];
    return slot;
}

// The search runs before the slot is filled. Since the slot is static, iterators with the same
// template arguments share it within a thread, and the next call on any of them overwrites the
// returned token.
template <class D, class T>
const typename T::Token& ZORPBasicTokenIterator<D, T>::GetNextToken(Mask mask) {
    static thread_local Token slot;
    return TakeToken(slot, FindForward(mask));
}

template <class D, class T>
const typename T::Token& ZORPBasicTokenIterator<D, T>::GetPreviousToken(Mask mask) {
    static thread_local Token slot;
    return TakeToken(slot, FindBackward(mask));
}

template <class D, class T>
const typename T::Token& ZORPBasicTokenIterator<D, T>::LookAheadNextToken(Mask mask) const {
    static thread_local Token slot;
    return PeekToken(slot, FindForward(mask));
}

template <class D, class T>
const typename T::Token& ZORPBasicTokenIterator<D, T>::LookAheadPreviousToken(Mask mask) const {
    static thread_local Token slot;
    return PeekToken(slot, FindBackward(mask));
}

// Ends are inclusive, so the next token starts at end + 1. It reads stored positions as they are,
// so the caller must have flushed the pending shifts.
template <class D, class T>
typename T::Pos ZORPBasicTokenIterator<D, T>::StartAfter(unsigned int i) const {
    return i == 0 ? Pos(0) : Pos(m_tokens[i - 1].GetEndPos() + Pos(1));
}

template <class D, class T>
template <class Tok>
void ZORPBasicTokenIterator<D, T>::PlaceAt(Tok&& token, Pos start, size_t index) {
    // A token of length 3 placed at 5 gets 5-7, and an empty one there gets 5-4. At 0 an empty
    // token's end wraps if Pos is unsigned, and adding 1 brings it back to 0.
    D::Place(token, start, Pos(start + Extent(token) - Pos(1)), index);
}

// Renumbers the tokens from first onwards even when delta is 0, because an insertion or removal
// changes their indexes whether or not it changes positions.
template <class D, class T>
void ZORPBasicTokenIterator<D, T>::ShiftFrom(size_t first, long delta) {
    for (size_t j = first; j < TokenCount(); ++j) {
        D::SetIndex(m_tokens[j], j);
        if (delta != 0) m_tokens[j].RePos(static_cast<int>(delta));
    }
}

// The caller's token is given its position and index too, before it is stored.
template <class D, class T>
void ZORPBasicTokenIterator<D, T>::Add(Token& token) {
    FlushShifts();
    const size_t count = TokenCount();
    const Pos start = count == 0 ? Pos(0) : Pos(m_tokens[count - 1].GetEndPos() + Pos(1));
    PlaceAt(token, start, count);
    D::PushToken(m_tokens, token);
    m_modified = true;
}

// An index equal to the count appends. Putting a three-character token at index 1, after a token
// at 0-1, places it at 2-4, and the token that stood at 2 moves to 5. The cursors are not
// adjusted.
template <class D, class T>
void ZORPBasicTokenIterator<D, T>::Insert(Token& token, unsigned int i) {
    FlushShifts();
    if (i > TokenCount()) return;
    PlaceAt(token, StartAfter(i), i);
    D::InsertToken(m_tokens, token, i);
    ShiftFrom(i + 1, static_cast<long>(Extent(token)));
    m_modified = true;
}

template <class D, class T>
void ZORPBasicTokenIterator<D, T>::Replace(Token& token, unsigned int i) {
    FlushShifts();
    if (i >= TokenCount()) return;
    PlaceAt(token, StartAfter(i), i);
    // Must be taken before the old token is overwritten. The start does not change, so the
    // difference of the ends is the difference in length.
    const long delta = zorp_token_iterator_detail::PosShift(token.GetEndPos(), m_tokens[i].GetEndPos());
    m_tokens[i] = token;
    if (delta != 0) ShiftFrom(i + 1, delta);
    m_modified = true;
}

// Sums the deltas at indexes 0 to i from the Fenwick tree, which counts from 1. Each step drops
// the lowest set bit of k: for i = 4 it adds entries 5 and 4 and stops at 0, so the cost grows
// with the logarithm of the token count.
template <class D, class T>
long ZORPBasicTokenIterator<D, T>::PendingShift(size_t i) const {
    long sum = 0;
    if (m_shiftTree.empty()) return sum;
    for (size_t k = i + 1; k > 0; k -= k & (~k + 1)) sum += m_shiftTree[k];
    return sum;
}

template <class D, class T>
void ZORPBasicTokenIterator<D, T>::AddPendingShift(size_t from, long delta) {
    if (m_shiftAt.empty()) {
        // Modifying the last token files its delta at index count, hence one entry more than there
        // are tokens, and one more again for the tree, which counts from 1. The sizes fit only the
        // present count, so an operation that adds or removes tokens must flush first.
        m_shiftAt.assign(TokenCount() + 1, 0);
        m_shiftTree.assign(TokenCount() + 2, 0);
    }
    m_shiftAt[from] += delta;
    // Adds the delta to each tree entry whose range includes this index. With 6 tokens the tree
    // has 8 entries, and from = 2 updates entries 3 and 4; the next step, 8, is outside.
    for (size_t k = from + 1; k < m_shiftTree.size(); k += k & (~k + 1)) m_shiftTree[k] += delta;
}

template <class D, class T>
void ZORPBasicTokenIterator<D, T>::FlushShifts() const {
    if (m_shiftAt.empty()) return;
    // Logically const: the tokens' positions become what they already mean.
    Tokens& tokens = const_cast<Tokens&>(m_tokens);
    // Each delta applies to its own index and to all later ones, so a running sum does it in one
    // pass. With +2 at index 1 and -1 at index 3, tokens 1 and 2 move by 2 and the later ones by
    // 1.
    long run = 0;
    for (size_t j = 0; j < TokenCount(); ++j) {
        run += m_shiftAt[j];
        if (run != 0) tokens[j].RePos(static_cast<int>(run));
    }
    m_shiftAt.clear();
    m_shiftTree.clear();
}

// Take tokens at 0-1, 2-2 and 3-3. Giving token 0 four characters makes it 0-3 and files +2 at
// index 1. Giving token 1 two characters then finds its true old end at 4, places it at 4-5 and
// files +1 at index 2. The last token still stores 3, but now means 3 + 2 + 1 = 6.
template <class D, class T>
void ZORPBasicTokenIterator<D, T>::Modify(const wxString& lexeme, unsigned int i) {
    if (i >= TokenCount()) return;
    // Tokens hold their positions less their pending shift; the tokens after
    // this one take its change of length as one more pending shift.
    auto&& tok = m_tokens[i];
    const long here = PendingShift(i);
    const Pos oldEnd = Pos(tok.GetEndPos() + Pos(here));
    D::SetLexeme(tok, lexeme);
    const Pos start = i == 0 ? Pos(0) : Pos(m_tokens[i - 1].GetEndPos() + Pos(PendingShift(i - 1)) + Pos(1));
    PlaceAt(tok, start, i);
    const long delta = zorp_token_iterator_detail::PosShift(tok.GetEndPos(), oldEnd);
    // Back to the stored form: a flush will add the pending shift again, so leaving the true
    // position here would count it twice.
    if (here != 0) tok.RePos(static_cast<int>(-here));
    if (delta != 0) AddPendingShift(i + 1, delta);
    m_modified = true;
}

template <class D, class T>
void ZORPBasicTokenIterator<D, T>::Remove(unsigned int i) {
    FlushShifts();
    if (i >= TokenCount()) return;
    const auto& tok = m_tokens[i];
    // Length the token covers (in Pos arithmetic, so a wrapped empty token covers 0).
    const long span = static_cast<long>(Pos(tok.GetEndPos() + Pos(1) - tok.GetStartPos()));
    D::EraseToken(m_tokens, i);
    // After the erase, index i names the token that followed, so the shift starts there. When the
    // last token was removed there is nothing to shift.
    ShiftFrom(i, -span);
    m_modified = true;
}

template <class D, class T>
void ZORPBasicTokenIterator<D, T>::Empty() {
    // Shifts left over from the old tokens would move the tokens added next.
    m_shiftAt.clear();
    m_shiftTree.clear();
    D::ClearTokens(m_tokens);
    m_removals.Clear();
    ClearInserts();
    m_backward = NONE;
    m_forward = 0;
}

template <class D, class T>
void ZORPBasicTokenIterator<D, T>::RemoveRequest(unsigned int i) {
    if (i >= TokenCount()) return;
    // An index is queued once; a second removal at the same index would take the token that had
    // moved into its place.
    if (m_removals.Index(i) == wxNOT_FOUND) m_removals.Add(i);
    m_removePending = true;
}

template <class D, class T>
void ZORPBasicTokenIterator<D, T>::DoRemoveRequest() {
    FlushShifts();
    std::vector<unsigned long> order(m_removals.begin(), m_removals.end());
    // Highest index first, so that a removal does not renumber the ones still to come: with 2 and
    // 5 queued, removing 5 leaves 2 valid.
    std::sort(order.begin(), order.end(), [](unsigned long a, unsigned long b) { return a > b; });
    for (unsigned long i : order) {
        if (i >= TokenCount()) continue;
        Remove(static_cast<unsigned int>(i));
        // Queued insertions name tokens by index and must follow each removal. A replacement of 3
        // to 4 becomes 3 to 3 when 4 goes and 3 to 2 when 3 goes; its text is still inserted, but
        // nothing is erased.
        for (size_t k = 0; k < m_inserts.GetCount(); ++k) m_inserts[k]->FollowRemoval(static_cast<long>(i));
    }
    // Emptied once carried out: a second pass must not remove other tokens.
    m_removals.Clear();
    m_removePending = false;
}

template <class D, class T>
void ZORPBasicTokenIterator<D, T>::InsertRequest(const wxString& text, long first, long last) {
    // The sign is tested first, because a negative index would turn into a huge one in the cast.
    // An index equal to the count is valid and means the end of the text.
    if (first < 0 || static_cast<unsigned long>(first) > TokenCount()) return;
    m_inserts.Add(new typename T::Insert(text, first, last));
    m_insertPending = true;
}

// Returns the edited text and leaves the tokens and the stored text unchanged. Removals still
// queued are not reflected in the result, so DoRemoveRequest has to come first if they are to
// count.
template <class D, class T>
wxString ZORPBasicTokenIterator<D, T>::DoInsertRequest() {
    FlushShifts();
    // Token positions serve as offsets into the text below, so the text must match the current
    // tokens.
    EnsureText();
    const Text& text = ZORPStoredText(m_text);
    const size_t length = text.length();
    const size_t count = TokenCount();

    // One forward pass in index order (queue order within one index), so that
    // requests at the same token keep their order and a range erased once is
    // not erased again.
    std::vector<const ZORPBasicSrcCodeInsert*> order;
    for (size_t i = 0; i < m_inserts.GetCount(); ++i) order.push_back(m_inserts[i]);
    std::stable_sort(order.begin(), order.end(), [](const ZORPBasicSrcCodeInsert* a, const ZORPBasicSrcCodeInsert* b) {
        return a->GetFirst() < b->GetFirst();
    });

    Text out;
    out.reserve(length);
    size_t cursor = 0;
    // The cursor marks how much of the old text has been copied or dropped. For "AB CD" in three
    // tokens, replacing token 0 by "X" writes X and sets the cursor to 2; inserting "Y" at token 2
    // then copies the blank and writes Y, and the rest follows, giving "X YCD".
    for (const ZORPBasicSrcCodeInsert* req : order) {
        const size_t first = static_cast<size_t>(req->GetFirst());
        // A request at the token count goes at the end of the text.
        size_t p = first < count ? static_cast<size_t>(m_tokens[first].GetStartPos()) : length;
        // A request that falls inside a range already replaced is moved up to the cursor, so its
        // text lands after the replacement and no old text is copied twice.
        p = std::min(std::max(p, cursor), length);
        out.append(text, cursor, p - cursor);
        out += D::ToText(req->GetText());
        cursor = p;
        // A replaced range that removals emptied (last now below first) erases nothing.
        if (req->IsReplace() && req->GetLast() >= req->GetFirst()) {
            const size_t last = static_cast<size_t>(req->GetLast());
            size_t e = last < count ? static_cast<size_t>(m_tokens[last].GetEndPos()) + 1 : length;
            e = std::min(e, length);
            // The cursor only moves forward; an overlapping range that ends earlier must not bring
            // dropped text back.
            if (e > cursor) cursor = e;
        }
    }
    out.append(text, cursor, length - cursor);

    ClearInserts();
    m_insertPending = false;
    return D::FromText(out);
}
