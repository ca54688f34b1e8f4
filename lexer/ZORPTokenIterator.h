// One ZORP source text with all its tokens: masked navigation both ways,
// seeking, in-place edits that keep byte positions consistent, and queued
// removals and insertions applied in one go.
#pragma once

#include "ZORPBasicTokenIterator.h"
#include "ZORPLexemeStore.h"
#include "ZORPToken.h"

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

// The text is held once, as bytes shared with the lexemes of its tokens.
using ZORPTokenIteratorTypes =
    ZORPBasicTokenIteratorTypes<ZORPToken, std::vector<ZORPToken>, std::string, int, unsigned int, ZORPSrcCodeInsert,
                                ArrayOfRemoveTokenIndex, ArrayOfZORPSrceCodeInserts, ZORPSharedText>;

extern template class ZORPBasicTokenIterator<ZORPTokenIterator, ZORPTokenIteratorTypes>;

// Navigation, seeking, edits and queues: see ZORPBasicTokenIterator.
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

    const std::vector<ZORPToken>& GetTokens() const {
        FlushShifts();
        return m_tokens;
    }
    void* GetCallback() const { return m_callback; }

private:
    friend class ZORPBasicTokenIterator<ZORPTokenIterator, ZORPTokenIteratorTypes>;

    // What differs from the multi-byte iterator (see ZORPBasicTokenIterator.h).
    static unsigned int Length(const ZORPToken& tok) { return tok.GetLength(); }
    // Only a NUL_BYTE token without a lexeme stands for a NUL byte; other
    // empty tokens take no room.
    static bool IsNul(const ZORPToken& tok) { return tok.GetType() == ZORPToken::NUL_BYTE && tok.GetLength() == 0; }
    static void AppendLexeme(std::string& out, const ZORPToken& tok) { out += tok.LexemeView(); }
    static std::string ToText(const wxString& text) { return ZORPLexBytes(text); }
    static wxString FromText(const std::string& bytes) { return ZORPLexText(bytes); }
    static void Place(ZORPToken& tok, unsigned int start, unsigned int end, size_t index) {
        tok.SetPositions(start, end);
        tok.SetIndex(static_cast<unsigned int>(index));
    }
    static void SetIndex(ZORPToken& tok, size_t index) { tok.SetIndex(static_cast<unsigned int>(index)); }
    static void SetLexeme(ZORPToken& tok, const wxString& lexeme) { tok.SetLexeme(lexeme); }
    static void PushToken(std::vector<ZORPToken>& tokens, const ZORPToken& tok) { tokens.push_back(tok); }
    static void InsertToken(std::vector<ZORPToken>& tokens, const ZORPToken& tok, size_t i) {
        tokens.insert(tokens.begin() + static_cast<std::ptrdiff_t>(i), tok);
    }
    static void EraseToken(std::vector<ZORPToken>& tokens, size_t i) {
        tokens.erase(tokens.begin() + static_cast<std::ptrdiff_t>(i));
    }
    static void ClearTokens(std::vector<ZORPToken>& tokens) { ZORPToken::ClearAll(tokens); }

    void* m_callback;
};
