// MBCS_TokenIterator: the character-level twin of ZORPTokenIterator. It holds
// a text cut into MBCSTokens by the lexer of its encoding and offers the same
// navigation, seeking, direct edits and queued removals and insertions.
#pragma once

#include "MBCSToken.h"

#include <wx/dynarray.h>
#include <wx/string.h>

// One queued insertion: text goes at the start of token first and, when last
// >= first, replaces tokens first to last.
class MBCSSrcCodeInsert {
public:
    MBCSSrcCodeInsert(const wxString& text, long first, long last);
    MBCSSrcCodeInsert(const MBCSSrcCodeInsert& other) = default;
    MBCSSrcCodeInsert& operator=(const MBCSSrcCodeInsert& other) = default;

    bool IsReplace() const { return m_replace; }
    long GetFirst() const { return m_first; }
    long GetLast() const { return m_last; }
    const wxString& GetText() const { return m_text; }

private:
    friend class MBCS_TokenIterator;

    bool m_replace;
    long m_first;
    long m_last;
    wxString m_text;
};

WX_DEFINE_ARRAY_LONG(unsigned long, ArrayOfRemoveMBCSTokenIndex);
WX_DEFINE_ARRAY_PTR(MBCSSrcCodeInsert*, ArrayOfMBCSSrceCodeInserts);

class MBCS_TokenIterator {
public:
    static constexpr unsigned int NONE = 0xFFFFFFFFu;

    MBCS_TokenIterator();
    // Note the order of the two longs, opposite to SetString's.
    MBCS_TokenIterator(const wxString& text, long encoding, long typeMask);
    MBCS_TokenIterator(const MBCS_TokenIterator& other);
    MBCS_TokenIterator& operator=(const MBCS_TokenIterator& other);
    virtual ~MBCS_TokenIterator();

    // Cuts the text with the lexer of the encoding (0x20000000: the system
    // code page's, 0x10000000: detected; a single-byte encoding gives one
    // token of kind 2 per byte; -1, no encoding given, Shift-JIS) and resets
    // cursors, flags and queues. Returns 1.
    int SetString(const wxString& text, long typeMask, long encoding);
    wxString GetString();
    wxString GetSubString(unsigned int first, unsigned int last) const;

    MBCSToken& operator[](unsigned int i) { return m_tokens[i]; }
    const MBCSToken& operator[](unsigned int i) const { return m_tokens[i]; }

    long GetCount(long mask) const;
    long GetCount() const { return GetCount(m_typeMask); }
    void SetTokenTypes(long mask) { m_typeMask = mask; }
    long GetTokenTypes() const { return m_typeMask; }
    long GetEncoding() const { return m_encoding; }
    long GetMaxPosition() const;
    long GetTokenIndex(long position) const;

    unsigned int SeekToStart();
    unsigned int SeekToEnd();
    long SeekToPosition(long position);
    unsigned int SeekToIndex(unsigned int i);

    bool HasMoreTokensForward(long mask) const;
    bool HasMoreTokensForward() const { return HasMoreTokensForward(m_typeMask); }
    bool HasMoreTokensBackward(long mask) const;
    bool HasMoreTokensBackward() const { return HasMoreTokensBackward(m_typeMask); }

    // Each result lives in one slot per operation and thread, valid until the
    // same operation is called again; copy the token to keep it longer.
    const MBCSToken& GetNextToken(long mask);
    const MBCSToken& GetNextToken() { return GetNextToken(m_typeMask); }
    const MBCSToken& GetPreviousToken(long mask);
    const MBCSToken& GetPreviousToken() { return GetPreviousToken(m_typeMask); }
    const MBCSToken& LookAheadNextToken(long mask) const;
    const MBCSToken& LookAheadNextToken() const { return LookAheadNextToken(m_typeMask); }
    const MBCSToken& LookAheadPreviousToken(long mask) const;
    const MBCSToken& LookAheadPreviousToken() const { return LookAheadPreviousToken(m_typeMask); }

    void Add(MBCSToken& token);
    void Insert(MBCSToken& token, unsigned int i);
    void Replace(MBCSToken& token, unsigned int i);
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

private:
    void Lex();
    void MoveTo(unsigned int j);
    void ShiftFrom(size_t first, long delta);
    long StartAfter(unsigned int i) const;
    long FindForward(long mask) const;
    long FindBackward(long mask) const;
    void ClearInserts();
    void CopyInserts(const MBCS_TokenIterator& other);
    wxString Build() const;

    RawArrayOfMBCSTokens m_tokens;
    long m_encoding;
    long m_typeMask;
    unsigned int m_forward;
    unsigned int m_backward;
    wxString m_text;
    bool m_modified;
    bool m_removePending;
    bool m_insertPending;
    ArrayOfRemoveMBCSTokenIndex m_removals;
    ArrayOfMBCSSrceCodeInserts m_inserts;
};
