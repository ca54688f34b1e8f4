#include "Utf8Units.h"

namespace textnat {

size_t Utf16Units(const char* p, size_t n) {
    size_t units = 0;
    for (size_t i = 0; i < n; ++i) {
        const unsigned char b = static_cast<unsigned char>(p[i]);
        if ((b & 0xC0) != 0x80) units += b >= 0xF0 ? 2 : 1;
    }
    return units;
}

size_t Utf8BytesForUnits(const char* p, size_t n, size_t units) {
    size_t i = 0, counted = 0;
    while (i < n && counted < units) {
        const unsigned char b = static_cast<unsigned char>(p[i]);
        counted += b >= 0xF0 ? 2 : 1;
        ++i;
        while (i < n && (static_cast<unsigned char>(p[i]) & 0xC0) == 0x80) ++i;
    }
    return i;
}

std::string ToUtf8(const std::u16string& text) {
    std::string out;
    out.reserve(text.size() + text.size() / 2);
    for (size_t i = 0; i < text.size(); ++i) {
        char32_t c = text[i];
        if (c >= 0xD800 && c <= 0xDBFF && i + 1 < text.size() && text[i + 1] >= 0xDC00 && text[i + 1] <= 0xDFFF) {
            c = 0x10000 + ((c - 0xD800) << 10) + (text[i + 1] - 0xDC00);
            ++i;
        } else if (c >= 0xD800 && c <= 0xDFFF) {
            c = 0xFFFD;  // a lone surrogate has no UTF-8 form; keeps its one unit
        }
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
    return out;
}

std::u16string FromUtf8(const char* p, size_t n) {
    // Never more units than bytes: written in place, cut to size at the end.
    std::u16string out(n, u'\0');
    char16_t* o = &out[0];
    size_t i = 0;
    while (i < n) {
        const unsigned char b = static_cast<unsigned char>(p[i]);
        if (b < 0x80) {
            *o++ = char16_t(b);
            ++i;
            continue;
        }
        char32_t c;
        size_t len;
        if (b >= 0xF0) { c = b & 0x07; len = 4; }
        else if (b >= 0xE0) { c = b & 0x0F; len = 3; }
        else if (b >= 0xC0) { c = b & 0x1F; len = 2; }
        else { *o++ = char16_t(0xFFFD); ++i; continue; }
        if (i + len > n) { *o++ = char16_t(0xFFFD); break; }
        for (size_t k = 1; k < len; ++k) c = (c << 6) | (static_cast<unsigned char>(p[i + k]) & 0x3F);
        i += len;
        if (c >= 0x10000) {
            c -= 0x10000;
            *o++ = char16_t(0xD800 + (c >> 10));
            *o++ = char16_t(0xDC00 + (c & 0x3FF));
        } else {
            *o++ = char16_t(c);
        }
    }
    out.resize(size_t(o - out.data()));
    return out;
}

}  // namespace textnat
