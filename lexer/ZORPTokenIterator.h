// One ZORP source text with all its tokens: masked navigation both ways,
// seeking, in-place edits that keep byte positions consistent, and queued
// removals and insertions applied in one go.
#pragma once

#include "ZORPBasicTokenIterator.h"
#include "ZORPLexemeStore.h"
#include "ZORPToken.h"
#include "ZORPTokenStore.h"

#include <wx/dynarray.h>
#include <wx/string.h>

#include <string>
#include <vector>

// One queued insertion (text, first, last): see ZORPBasicSrcCodeInsert.
class ZORPSrcCodeInsert : public ZORPBasicSrcCodeInsert {
public:
    using ZORPBasicSrcCodeInsert::ZORPBasicSrcCodeInsert;
};

WX_DEFINE_ARRAY_LONG(unsigned long, ArrayOfRemoveTokenIndex);
WX_DEFINE_ARRAY_PTR(ZORPSrcCodeInsert*, ArrayOfZORPSrceCodeInserts);

class ZORPTokenIterator;

// The text is held once, as bytes shared with the lexemes of its tokens; the
// tokens are packed (ZORPTokenStore) and read through ZORPTokenRef.
using ZORPTokenIteratorTypes =
    ZORPBasicTokenIteratorTypes<ZORPToken, ZORPTokenStore, std::string, int, unsigned int, ZORPSrcCodeInsert,
                                ArrayOfRemoveTokenIndex, ArrayOfZORPSrceCodeInserts, ZORPSharedText>;

extern template class ZORPBasicTokenIterator<ZORPTokenIterator, ZORPTokenIteratorTypes>;

// Navigation, seeking, edits and queues: see ZORPBasicTokenIterator.
// operator[] and GetTokens() read the tokens in place (ZORPTokenRef).
class ZORPTokenIterator : public ZORPBasicTokenIterator<ZORPTokenIterator, ZORPTokenIteratorTypes> {
public:
    ZORPTokenIterator();
    ZORPTokenIterator(const wxString& text, int typeMask = ZORPToken::ALL_TYPES, void* callback = nullptr);
    ZORPTokenIterator(const ZORPTokenIterator& other);
    ZORPTokenIterator& operator=(const ZORPTokenIterator& other);
    virtual ~ZORPTokenIterator();

    // Lexes text and resets cursors, flags and queues. Returns 1, or 0 (with
    // no tokens) when memory runs out.
    int SetString(const wxString& text, int typeMask = ZORPToken::ALL_TYPES, void* callback = nullptr);
    // The same for bytes as they are (a file's contents), taken over without a copy.
    int SetBytes(std::string bytes, int typeMask = ZORPToken::ALL_TYPES, void* callback = nullptr);

    // Takes over other's text, tokens and state; other is left empty. The
    // tokens of a large text change hands without a copy.
    void TakeOver(ZORPTokenIterator& other);

    // Every token, in order (a range of ZORPTokenRef with size and indexing).
    const ZORPTokenStore& GetTokens() const {
        FlushShifts();
        return m_tokens;
    }
    void* GetCallback() const { return m_callback; }

private:
    friend class ZORPBasicTokenIterator<ZORPTokenIterator, ZORPTokenIteratorTypes>;

    // What differs from the multi-byte iterator (see ZORPBasicTokenIterator.h),
    // for a token given by the caller and for one in the store.
    static unsigned int Length(const ZORPToken& tok) { return tok.GetLength(); }
    static unsigned int Length(const ZORPTokenRef& tok) { return tok.GetLength(); }
    // Only a NUL_BYTE token without a lexeme stands for a NUL byte; other
    // empty tokens take no room.
    static bool IsNul(const ZORPToken& tok) { return tok.GetType() == ZORPToken::NUL_BYTE && tok.GetLength() == 0; }
    static bool IsNul(const ZORPTokenRef& tok) { return tok.m_store->IsNul(tok.m_index); }
    static void AppendLexeme(std::string& out, const ZORPToken& tok) { out += tok.LexemeView(); }
    static void AppendLexeme(std::string& out, const ZORPTokenRef& tok) { out += tok.m_store->Lexeme(tok.m_index); }
    static std::string ToText(const wxString& text) { return ZORPLexBytes(text); }
    static wxString FromText(const std::string& bytes) { return ZORPLexText(bytes); }
    static void Place(ZORPToken& tok, unsigned int start, unsigned int end, size_t index) {
        tok.SetPositions(start, end);
        tok.SetIndex(static_cast<unsigned int>(index));
    }
    // A stored token's end follows from its start and length; its index is its place.
    static void Place(const ZORPTokenRef& tok, unsigned int start, unsigned int, size_t) {
        tok.m_store->SetStart(tok.m_index, start);
    }
    static void SetIndex(const ZORPTokenRef&, size_t) {}
    static void SetLexeme(const ZORPTokenRef& tok, const wxString& lexeme) {
        tok.m_store->SetLexeme(tok.m_index, ZORPLexBytes(lexeme));
    }
    static void PushToken(ZORPTokenStore& tokens, const ZORPToken& tok) { tokens.Push(tok); }
    static void InsertToken(ZORPTokenStore& tokens, const ZORPToken& tok, size_t i) { tokens.Insert(i, tok); }
    static void EraseToken(ZORPTokenStore& tokens, size_t i) { tokens.Erase(i); }
    static void ClearTokens(ZORPTokenStore& tokens) { tokens.Clear(); }
    static void TextRebuilt(ZORPTokenStore& tokens, const ZORPSharedText& text) { tokens.Rebase(text); }

    void* m_callback;
};
