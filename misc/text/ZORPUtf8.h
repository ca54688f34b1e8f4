// One code point written as UTF-8: the settings file's text and the text
// controls' loads write the same bytes for the same characters.
#pragma once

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
