#include "CodePageAgreement.h"

#include "text/ZORPCodePages.h"

#include <string>
#include <unordered_map>
#include <vector>

namespace textnat {

namespace {

// The code point of the UTF-8 sequence at p (at most n bytes) and its
// length; 0 when it is not one (overlong, a surrogate, past U+10FFFF, cut).
size_t DecodeUtf8(const unsigned char* p, size_t n, char32_t& c) {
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
    if (c < min || c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) return 0;
    return len;
}

// The character (as UTF-8 bytes) read back from code page `cp`.
bool RoundTrip(const char* utf8, size_t n, long cp, wxString& back) {
    std::string bytes;
    if (!ZORPConvertFromUtf8(utf8, n, cp, bytes)) return false;
    return ZORPConvertToUnicode(wxString::From8BitData(bytes.data(), bytes.size()), cp, back);
}

bool Stateful(long cp) { return cp == 50220 || cp == 50225; }

}  // namespace

int Utf8CodePagesAgree(const char* utf8, size_t size, size_t codeEnd, long a, long b) {
    if (Stateful(a) || Stateful(b) || !ZORPIconvName(a) || !ZORPIconvName(b)) return -1;
    // Verdicts per character: 0 not known yet, 1 agrees, 2 differs.
    std::vector<unsigned char> bmp(0x10000, 0);
    std::unordered_map<char32_t, unsigned char> astral;
    const auto* p = reinterpret_cast<const unsigned char*>(utf8);
    size_t i = 0;
    while (i < size) {
        char32_t c;
        const size_t len = DecodeUtf8(p + i, size - i, c);
        if (len == 0) return -1;
        if (!((c == 0xAB || c == 0xBB) && i < codeEnd)) {
            unsigned char& verdict = c < 0x10000 ? bmp[c] : astral[c];
            if (verdict == 0) {
                wxString viaA, viaB;
                if (!RoundTrip(utf8 + i, len, a, viaA) || !RoundTrip(utf8 + i, len, b, viaB)) return -1;
                verdict = viaA == viaB ? 1 : 2;
            }
            if (verdict == 2) return 0;
        }
        i += len;
    }
    return 1;
}

}  // namespace textnat
