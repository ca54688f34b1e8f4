// One ZORP source text with all its tokens: masked navigation both ways,
// seeking, in-place edits that keep byte positions consistent, and queued
// removals and insertions applied in one go.
#pragma once

#include "ZORPToken.h"

#include <wx/dynarray.h>
#include <wx/string.h>

#include <string>
#include <vector>

// One queued insertion: text goes at the start of token first and, when last
// >= first, replaces tokens first to last.
class ZORPSrcCodeInsert {
public:
    ZORPSrcCodeInsert(const wxString& text, long first, long last);
    ZORPSrcCodeInsert(const ZORPSrcCodeInsert& other) = default;
    ZORPSrcCodeInsert& operator=(const ZORPSrcCodeInsert& other) = default;

    bool IsReplace() const { return m_replace; }
    long GetFirst() const { return m_first; }
    long GetLast() const { return m_last; }
    const wxString& GetText() const { return m_text; }

private:
    friend class ZORPTokenIterator;

    bool m_replace;
    long m_first;
    long m_last;
    wxString m_text;
};

WX_DEFINE_ARRAY_LONG(unsigned long, ArrayOfRemoveTokenIndex);
WX_DEFINE_ARRAY_PTR(ZORPSrcCodeInsert*, ArrayOfZORPSrceCodeInserts);

class ZORPTokenIterator {
public:
    static constexpr unsigned int NONE = 0xFFFFFFFFu;

    ZORPTokenIterator();
    ZORPTokenIterator(const wxString& text, int typeMask = ZORPToken::ALL_TYPES, void* callback = nullptr);
    ZORPTokenIterator(const ZORPTokenIterator& other);
    ZORPTokenIterator& operator=(const ZORPTokenIterator& other);
    virtual ~ZORPTokenIterator();

    // Lexes text and resets cursors, flags and queues. Returns 1, or 0 (with
    // no tokens) when memory runs out.
    int SetString(const wxString& text, int typeMask = ZORPToken::ALL_TYPES, void* callback = nullptr);
    // The text; rebuilt from the lexemes when the tokens were edited.
    wxString GetString();
    // Lexemes of tokens first to last inclusive; empty when out of range.
    wxString GetSubString(unsigned int first, unsigned int last) const;

    ZORPToken& operator[](unsigned int i) { return m_tokens[i]; }
    const ZORPToken& operator[](unsigned int i) const { return m_tokens[i]; }
    const std::vector<ZORPToken>& GetTokens() const { return m_tokens; }

    int GetCount(int mask) const;
    int GetCount() const { return GetCount(m_typeMask); }
    void SetTokenTypes(int mask) { m_typeMask = mask; }
    int GetTokenTypes() const { return m_typeMask; }
    unsigned int GetMaxPosition() const;
    long GetTokenIndex(unsigned int position) const;

    unsigned int SeekToStart();
    unsigned int SeekToEnd();
    long SeekToPosition(unsigned int position);
    unsigned int SeekToIndex(unsigned int i);

    bool HasMoreTokensForward(int mask) const;
    bool HasMoreTokensForward() const { return HasMoreTokensForward(m_typeMask); }
    bool HasMoreTokensBackward(int mask) const;
    bool HasMoreTokensBackward() const { return HasMoreTokensBackward(m_typeMask); }

    // The four navigation results live in one slot per operation and thread,
    // valid until the same operation is called again on that thread (on any
    // iterator). Copy the token to keep it longer.
    const ZORPToken& GetNextToken(int mask);
    const ZORPToken& GetNextToken() { return GetNextToken(m_typeMask); }
    const ZORPToken& GetPreviousToken(int mask);
    const ZORPToken& GetPreviousToken() { return GetPreviousToken(m_typeMask); }
    const ZORPToken& LookAheadNextToken(int mask) const;
    const ZORPToken& LookAheadNextToken() const { return LookAheadNextToken(m_typeMask); }
    const ZORPToken& LookAheadPreviousToken(int mask) const;
    const ZORPToken& LookAheadPreviousToken() const { return LookAheadPreviousToken(m_typeMask); }

    void Add(ZORPToken& token);
    void Insert(ZORPToken& token, unsigned int i);
    void Replace(ZORPToken& token, unsigned int i);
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
    void* GetCallback() const { return m_callback; }

private:
    void MoveTo(unsigned int j);
    void ShiftFrom(size_t first, long delta);
    unsigned int StartAfter(unsigned int i) const;
    long FindForward(int mask) const;
    long FindBackward(int mask) const;
    void ClearInserts();
    void CopyInserts(const ZORPTokenIterator& other);
    std::string BuildBytes() const;

    std::vector<ZORPToken> m_tokens;
    int m_typeMask;
    unsigned int m_forward;
    unsigned int m_backward;
    void* m_callback;
    // The text is held once, as bytes; GetString widens it on demand.
    std::string m_bytes;
    bool m_modified;
    bool m_removePending;
    bool m_insertPending;
    ArrayOfRemoveTokenIndex m_removals;
    ArrayOfZORPSrceCodeInserts m_inserts;
};
