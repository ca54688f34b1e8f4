// Cuts a whole ZORP text into tokens, every byte in exactly one token.
#pragma once

#include "ZORPToken.h"

#include <cstddef>

#include <string>
#include <vector>

class ZORPLexer {
public:
    ZORPLexer();
    virtual ~ZORPLexer();
    ZORPLexer(const ZORPLexer&) = default;
    ZORPLexer& operator=(const ZORPLexer&) = default;

    // Replaces the contents of tokens with every token of text (NUL bytes
    // included), indexes 0, 1, 2, ... The callback is stored, never called.
    // Returns false, with tokens empty, when memory runs out.
    bool LexIt(std::vector<ZORPToken>& tokens, const std::string& text, void* callback = nullptr);
    bool LexIt(std::vector<ZORPToken>& tokens, const wxString& text, void* callback = nullptr);
    bool LexIt(std::vector<ZORPToken>& tokens, const char* bytes, size_t length, void* callback = nullptr);

    // The same over a shared text: every lexeme points into store.
    bool LexIt(std::vector<ZORPToken>& tokens, ZORPLexemeStore* store, void* callback = nullptr);
    // The same into a packed token store (the token iterator's).
    bool LexIt(ZORPTokenStore& tokens, ZORPLexemeStore* store, void* callback = nullptr);

    void* GetCallback() const { return m_callback; }

private:
    void* m_callback;
};
