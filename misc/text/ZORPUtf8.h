// One code point written as UTF-8: the settings file's text and the text
// controls' loads write the same bytes for the same characters.
#pragma once

#include <cstddef>
#include <string>

// Any value up to U+10FFFF takes the UTF-8 pattern, surrogates too (the
// settings text writes its byte escapes that way); callers that must write
// valid UTF-8 replace surrogates first.
inline void ZORPAppendUtf8(std::string& out, char32_t c) {
    if (c < 0x80) {
        out += char(c);
    } else if (c < 0x800) {
        out += char(0xC0 | (c >> 6));
        out += char(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        out += char(0xE0 | (c >> 12));
        out += char(0x80 | ((c >> 6) & 0x3F));
        out += char(0x80 | (c & 0x3F));
    } else {
        out += char(0xF0 | (c >> 18));
        out += char(0x80 | ((c >> 12) & 0x3F));
        out += char(0x80 | ((c >> 6) & 0x3F));
        out += char(0x80 | (c & 0x3F));
    }
}

// The length of the well-formed UTF-8 sequence at p (at most n bytes, n > 0)
// and its code point in c; 0 when the bytes there are none (overlong, cut,
// past U+10FFFF, or a surrogate unless allowSurrogates: the settings text's
// byte escapes).
inline size_t ZORPUtf8At(const unsigned char* p, size_t n, char32_t& c, bool allowSurrogates = false) {
    const unsigned char b = p[0];
    size_t len;
    char32_t min;
    if (b < 0x80) {
        c = b;
        return 1;
    } else if (b >= 0xC2 && b <= 0xDF) {
        len = 2, min = 0x80, c = b & 0x1F;
    } else if (b >= 0xE0 && b <= 0xEF) {
        len = 3, min = 0x800, c = b & 0x0F;
    } else if (b >= 0xF0 && b <= 0xF4) {
        len = 4, min = 0x10000, c = b & 0x07;
    } else {
        return 0;
    }
    if (n < len) return 0;
    for (size_t i = 1; i < len; ++i) {
        if ((p[i] & 0xC0) != 0x80) return 0;
        c = (c << 6) | (p[i] & 0x3F);
    }
    if (c < min || c > 0x10FFFF) return 0;
    if (c >= 0xD800 && c <= 0xDFFF && !allowSurrogates) return 0;
    return len;
}
