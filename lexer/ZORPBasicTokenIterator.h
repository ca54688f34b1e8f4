// ZORPBasicTokenIterator: the logic shared by the token iterators (ZORP tokens
// and multi-byte characters): masked navigation both ways with per-thread
// result slots, seeking, in-place edits that keep positions consistent, and
// queued removals and insertions applied in one go.
//
// Derived (CRTP) is the concrete iterator; it supplies the few steps that
// differ between token kinds as static members, used only inside member
// function bodies (the token setters are reachable only from Derived):
//   static Pos Length(const Token&)              lexeme length
//   static bool IsNul(const Token&)              token stands for one NUL
//   static void AppendLexeme(Text&, const Token&) appends the lexeme to a text
//   static Text ToText(const wxString&)          wxString -> stored text
//   static wxString FromText(const Text&)        stored text -> wxString
//   static void Place(Token&, Pos start, Pos end, size_t index)
//   static void SetIndex(Token&, size_t index)
//   static void SetLexeme(Token&, const wxString&)
//   static void PushToken(Tokens&, const Token&)
//   static void InsertToken(Tokens&, const Token&, size_t index)
//   static void EraseToken(Tokens&, size_t index)
//   static void ClearTokens(Tokens&)
// Types (a ZORPBasicTokenIteratorTypes) names Token, Tokens, Text, Mask, Pos, Insert (a class
// derived from ZORPBasicSrcCodeInsert), Removals and Inserts (the toolkit
// arrays of queued indexes and of owned Insert pointers), and Stored, what
// holds the text (Text itself, or a handle on a text shared with the tokens:
// ZORPStoredText and ZORPSetStoredText overloads read and replace it).
//
// The member functions are defined in ZORPBasicTokenIteratorImpl.h and
// instantiated explicitly by each concrete iterator's library.
#pragma once

#include <vector>

#include <wx/string.h>

#include <cstddef>
#include <utility>

// The stored text when it is held as a plain Text.
template <class T>
const T& ZORPStoredText(const T& stored) {
    return stored;
}
template <class T>
void ZORPSetStoredText(T& stored, T&& text) {
    stored = std::move(text);
}

// One queued insertion: text goes at the start of token first and, when last
// >= first, replaces tokens first to last.
class ZORPBasicSrcCodeInsert {
public:
    ZORPBasicSrcCodeInsert(const wxString& text, long first, long last)
        : m_replace(last >= first), m_first(first), m_last(last), m_text(text) {}
    ZORPBasicSrcCodeInsert(const ZORPBasicSrcCodeInsert& other) = default;
    ZORPBasicSrcCodeInsert& operator=(const ZORPBasicSrcCodeInsert& other) = default;

    bool IsReplace() const { return m_replace; }
    long GetFirst() const { return m_first; }
    long GetLast() const { return m_last; }
    const wxString& GetText() const { return m_text; }

private:
    template <class Derived, class Types>
    friend class ZORPBasicTokenIterator;

    // Token r was removed: the indexes name tokens as they were when the
    // insertion was requested, so follow the removal.
    void FollowRemoval(long r) {
        if (m_first > r) --m_first;
        if (m_replace && m_last >= r) --m_last;
    }

    bool m_replace;
    long m_first;
    long m_last;
    wxString m_text;
};

// The Types argument of ZORPBasicTokenIterator.
template <class TokenT, class TokensT, class TextT, class MaskT, class PosT, class InsertT, class RemovalsT,
          class InsertsT, class StoredT = TextT>
struct ZORPBasicTokenIteratorTypes {
    using Token = TokenT;
    using Tokens = TokensT;
    using Text = TextT;
    using Mask = MaskT;
    using Pos = PosT;
    using Insert = InsertT;
    using Removals = RemovalsT;
    using Inserts = InsertsT;
    using Stored = StoredT;
};

template <class Derived, class Types>
class ZORPBasicTokenIterator {
public:
    using Token = typename Types::Token;
    using Tokens = typename Types::Tokens;
    using Text = typename Types::Text;
    using Mask = typename Types::Mask;
    using Pos = typename Types::Pos;

    static constexpr unsigned int NONE = 0xFFFFFFFFu;

    // The text; rebuilt from the lexemes when the tokens were edited or the
    // stored text is empty.
    wxString GetString();
    // Lexemes of tokens first to last inclusive; empty when out of range.
    wxString GetSubString(unsigned int first, unsigned int last) const;

    // Token i (a reference, or a reference-like view where the tokens are packed).
    decltype(auto) operator[](unsigned int i) {
        FlushShifts();
        return m_tokens[i];
    }
    decltype(auto) operator[](unsigned int i) const {
        FlushShifts();
        return m_tokens[i];
    }
    // The token for its lexeme and type only: its positions may still lack
    // the shifts of Modify calls (cheap between a run of them).
    decltype(auto) TokenForLexeme(unsigned int i) const { return m_tokens[i]; }
    size_t GetTokenCount() const { return TokenCount(); }

    Mask GetCount(Mask mask) const;
    Mask GetCount() const { return GetCount(m_typeMask); }
    void SetTokenTypes(Mask mask) { m_typeMask = mask; }
    Mask GetTokenTypes() const { return m_typeMask; }
    Pos GetMaxPosition() const;
    long GetTokenIndex(Pos position) const;

    unsigned int SeekToStart();
    unsigned int SeekToEnd();
    long SeekToPosition(Pos position);
    unsigned int SeekToIndex(unsigned int i);

    bool HasMoreTokensForward(Mask mask) const;
    bool HasMoreTokensForward() const { return HasMoreTokensForward(m_typeMask); }
    bool HasMoreTokensBackward(Mask mask) const;
    bool HasMoreTokensBackward() const { return HasMoreTokensBackward(m_typeMask); }

    // The four navigation results live in one slot per operation, token kind
    // and thread, valid until the same operation is called again on that
    // thread (on any iterator). Copy the token to keep it longer.
    const Token& GetNextToken(Mask mask);
    const Token& GetNextToken() { return GetNextToken(m_typeMask); }
    const Token& GetPreviousToken(Mask mask);
    const Token& GetPreviousToken() { return GetPreviousToken(m_typeMask); }
    const Token& LookAheadNextToken(Mask mask) const;
    const Token& LookAheadNextToken() const { return LookAheadNextToken(m_typeMask); }
    const Token& LookAheadPreviousToken(Mask mask) const;
    const Token& LookAheadPreviousToken() const { return LookAheadPreviousToken(m_typeMask); }

    void Add(Token& token);
    void Insert(Token& token, unsigned int i);
    void Replace(Token& token, unsigned int i);
    void Modify(const wxString& lexeme, unsigned int i);
    void Remove(unsigned int i);
    void Empty();

    void RemoveRequest(unsigned int i);
    void DoRemoveRequest();
    void InsertRequest(const wxString& text, long first, long last);
    wxString DoInsertRequest();

    bool IsModified() const { return m_modified; }
    void SetModified() { m_modified = true; }
    void ResetModified() { m_modified = false; }
    bool IsRemovePending() const { return m_removePending; }
    void SetRemovePending() { m_removePending = true; }
    void ResetRemovePending() { m_removePending = false; }
    bool IsInsertPending() const { return m_insertPending; }
    void SetInsertPending() { m_insertPending = true; }
    void ResetInsertPending() { m_insertPending = false; }

    unsigned int GetForwardCursor() const { return m_forward; }
    unsigned int GetBackwardCursor() const { return m_backward; }

protected:
    explicit ZORPBasicTokenIterator(Mask typeMask);
    ZORPBasicTokenIterator(const ZORPBasicTokenIterator& other);
    ZORPBasicTokenIterator& operator=(const ZORPBasicTokenIterator& other);
    ~ZORPBasicTokenIterator();

    // Before a new text is cut: stores the mask, clears the flags, empties
    // both queues and the tokens and puts the cursors at the start.
    void Reset(Mask typeMask);

    // Applies the position shifts that Modify calls left pending; every use of
    // the tokens' positions comes after it.
    void FlushShifts() const;

    Tokens m_tokens;
    Mask m_typeMask;
    unsigned int m_forward;
    unsigned int m_backward;
    // The text as last set or rebuilt.
    typename Types::Stored m_text;
    bool m_modified;
    bool m_removePending;
    bool m_insertPending;
    typename Types::Removals m_removals;
    typename Types::Inserts m_inserts;

private:
    size_t TokenCount() const { return static_cast<size_t>(m_tokens.end() - m_tokens.begin()); }
    template <class Tok>
    static Pos Extent(const Tok& token);
    void EnsureText();
    // After the text was rebuilt from the tokens (the packed store rebases on it).
    template <class Ts, class S>
    static void TextRebuilt(Ts&, const S&) {}
    Text BuildText() const;
    void MoveTo(unsigned int j);
    void ShiftFrom(size_t first, long delta);
    // Pending shift of token i: the sum of the Modify deltas before it.
    long PendingShift(size_t i) const;
    void AddPendingShift(size_t from, long delta);
    Pos StartAfter(unsigned int i) const;
    template <class Tok>
    void PlaceAt(Tok&& token, Pos start, size_t index);
    long FindForward(Mask mask) const;
    long FindBackward(Mask mask) const;
    const Token& TakeToken(Token& slot, long j);
    const Token& PeekToken(Token& slot, long j) const;

    // Shifts Modify left for later, so that a run of them (source elements
    // moved on the page) costs no pass over all later tokens each: deltas by
    // token index, plainly and as a Fenwick tree for the sums. Empty: none.
    mutable std::vector<long> m_shiftAt;
    mutable std::vector<long> m_shiftTree;
    void ClearInserts();
    void CopyInserts(const ZORPBasicTokenIterator& other);
};
