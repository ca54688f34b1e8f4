#include "Utf8Units.h"

#include "Utf16ToUtf8.h"

#include <algorithm>
#include <cstring>

namespace textnat {

namespace {

// Inlined where it is used, so that the compiler vectorizes it there: the
// lines are short. Counted in bytes (at most 2 per byte, 127 bytes a round),
// which the vector unit adds without widening.
inline long UnitsOfBytes(const char* p, size_t n) {
    long units = 0;
    while (n > 0) {
        const size_t round = n < 127 ? n : 127;
        unsigned char count = 0;
        for (size_t i = 0; i < round; ++i) {
            const unsigned char b = static_cast<unsigned char>(p[i]);
            count = static_cast<unsigned char>(count + ((b & 0xC0) != 0x80) + (b >= 0xF0));
        }
        units += count;
        p += round;
        n -= round;
    }
    return units;
}

// Byte by byte: for texts with a CR that ends a line of its own.
void LineStartsByByte(const char* p, size_t n, const std::function<void(long)>& lineStart) {
    long units = 0;
    for (size_t i = 0; i < n; ++i) {
        const unsigned char b = static_cast<unsigned char>(p[i]);
        units += long((b & 0xC0) != 0x80) + long(b >= 0xF0);
        if (b <= '\r' && (b == '\n' || (b == '\r' && (i + 1 == n || p[i + 1] != '\n')))) lineStart(units);
    }
}

// A CR that is not followed by LF (one at the end included).
bool HasLoneCr(const char* p, size_t n) {
    const char* cr = static_cast<const char*>(std::memchr(p, '\r', n));
    if (!cr) return false;
    const char* last = p + n - 1;
    if (*last == '\r') return true;
    // Without an early exit, so that the compiler vectorizes it.
    unsigned char lone = 0;
    for (const char* q = cr; q < last; ++q) lone |= static_cast<unsigned char>((q[0] == '\r') & (q[1] != '\n'));
    return lone != 0;
}

}  // namespace

size_t Utf16Units(const char* p, size_t n) { return size_t(UnitsOfBytes(p, n)); }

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
    AppendUtf16AsUtf8(out, text.data(), text.size());
    return out;
}

void ForEachUtf16LineStart(const char* p, size_t n, const std::function<void(long)>& lineStart) {
    // From LF to LF; a CR that is not the first half of a CR LF pair is rare
    // and sends the text through the byte-by-byte count.
    if (HasLoneCr(p, n)) {
        LineStartsByByte(p, n, lineStart);
        return;
    }
    const char* end = p + n;
    long units = 0;
    for (const char* q = p; q < end;) {
        const char* lf = static_cast<const char*>(std::memchr(q, '\n', size_t(end - q)));
        const char* lineEnd = lf ? lf + 1 : end;
        units += UnitsOfBytes(q, size_t(lineEnd - q));
        if (!lf) break;
        lineStart(units);
        q = lineEnd;
    }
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
