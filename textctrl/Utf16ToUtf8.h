// UTF-16 code units written as UTF-8: shared by the text model's load and the
// native control, so that both give the same bytes for the same text.
#pragma once

#include "text/ZORPUtf8.h"

#include <cstddef>
#include <string>

// Appends the units as UTF-8; a lone surrogate has no UTF-8 form and becomes
// U+FFFD (one unit still, so positions keep their meaning).
inline void AppendUtf16AsUtf8(std::string& out, const char16_t* text, size_t n) {
    for (size_t i = 0; i < n; ++i) {
        char32_t c = text[i];
        if (c < 0x80) {
            out += char(c);
            continue;
        }
        if (c >= 0xD800 && c <= 0xDBFF && i + 1 < n && text[i + 1] >= 0xDC00 && text[i + 1] <= 0xDFFF) {
            c = 0x10000 + ((c - 0xD800) << 10) + (text[i + 1] - 0xDC00);
            ++i;
        } else if (c >= 0xD800 && c <= 0xDFFF) {
            c = 0xFFFD;
        }
        ZORPAppendUtf8(out, c);
    }
}
