// MBCS_TokenIterator: the character-level twin of ZORPTokenIterator. It holds
// a text cut into MBCSTokens by the lexer of its encoding and offers the same
// navigation, seeking, direct edits and queued removals and insertions.
#pragma once

#include "MBCSToken.h"
#include "ZORPBasicTokenIterator.h"

#include <wx/dynarray.h>
#include <wx/string.h>

// One queued insertion (text, first, last): see ZORPBasicSrcCodeInsert.
class MBCSSrcCodeInsert : public ZORPBasicSrcCodeInsert {
public:
    using ZORPBasicSrcCodeInsert::ZORPBasicSrcCodeInsert;
};

WX_DEFINE_ARRAY_LONG(unsigned long, ArrayOfRemoveMBCSTokenIndex);
WX_DEFINE_ARRAY_PTR(MBCSSrcCodeInsert*, ArrayOfMBCSSrceCodeInserts);

class MBCS_TokenIterator;

// The text is a byte string, one byte per wxChar.
using MBCSTokenIteratorTypes =
    ZORPBasicTokenIteratorTypes<MBCSToken, RawArrayOfMBCSTokens, wxString, long, long, MBCSSrcCodeInsert,
                                ArrayOfRemoveMBCSTokenIndex, ArrayOfMBCSSrceCodeInserts>;

extern template class ZORPBasicTokenIterator<MBCS_TokenIterator, MBCSTokenIteratorTypes>;

// Navigation, seeking, edits and queues: see ZORPBasicTokenIterator (signed
// long positions and masks; SeekToEnd returns count - 1, 0xFFFFFFFF for no
// tokens).
class MBCS_TokenIterator : public ZORPBasicTokenIterator<MBCS_TokenIterator, MBCSTokenIteratorTypes> {
public:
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

    long GetEncoding() const { return m_encoding; }

private:
    friend class ZORPBasicTokenIterator<MBCS_TokenIterator, MBCSTokenIteratorTypes>;

    void Lex();

    // What differs from the ZORP token iterator (see ZORPBasicTokenIterator.h).
    static long Length(const MBCSToken& tok) { return tok.GetLen(); }
    // Every character without a lexeme stands for a NUL byte.
    static bool IsNul(const MBCSToken& tok) { return tok.GetLen() == 0; }
    static void AppendLexeme(wxString& out, const MBCSToken& tok) { out += tok.Lexeme(); }
    static wxString ToText(const wxString& text) { return text; }
    static wxString FromText(const wxString& text) { return text; }
    static void Place(MBCSToken& tok, long start, long end, size_t index) {
        tok.m_start = start;
        tok.m_end = end;
        tok.m_index = long(index);
    }
    static void SetIndex(MBCSToken& tok, size_t index) { tok.SetIndex(long(index)); }
    static void SetLexeme(MBCSToken& tok, const wxString& lexeme) { tok.SetLexeme(lexeme); }
    static void PushToken(RawArrayOfMBCSTokens& tokens, const MBCSToken& tok) { tokens.Add(tok); }
    static void InsertToken(RawArrayOfMBCSTokens& tokens, const MBCSToken& tok, size_t i) { tokens.Insert(tok, i); }
    static void EraseToken(RawArrayOfMBCSTokens& tokens, size_t i) { tokens.RemoveAt(i); }
    static void ClearTokens(RawArrayOfMBCSTokens& tokens) { tokens.Empty(); }

    long m_encoding;
};
