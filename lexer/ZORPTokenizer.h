// Forward tokenizer: keeps the tokens of the kinds selected by a mask and
// hands them out one by one. Scans up to the first NUL byte of the text.
#pragma once

#include "ZORPToken.h"

#include <wx/dynarray.h>

WX_DECLARE_OBJARRAY(ZORPToken, RawArrayOfZORPTokens);

class ZORPTokenizer {
public:
    ZORPTokenizer();
    ZORPTokenizer(const wxString& text, int typeMask = ZORPToken::ALL_TYPES, void* callback = nullptr);
    ZORPTokenizer(const ZORPTokenizer& other);
    ZORPTokenizer& operator=(const ZORPTokenizer& other);
    virtual ~ZORPTokenizer();

    // Refills from text; returns false, with no tokens, when memory runs out.
    virtual bool SetString(const wxString& text, int typeMask = ZORPToken::ALL_TYPES, void* callback = nullptr);
    virtual int CountTokens() const;
    virtual bool HasMoreTokens() const;
    // The token at the cursor, and the cursor moves on; an EMPTY token when
    // no token remains.
    virtual ZORPToken GetNextToken();

    int GetTypeMask() const { return m_typeMask; }
    void* GetCallback() const { return m_callback; }

private:
    RawArrayOfZORPTokens m_tokens;
    int m_typeMask;
    int m_cursor;
    void* m_callback;
};
