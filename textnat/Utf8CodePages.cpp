#include "Utf8CodePages.h"

#include "ZORPPages.h"
#include "text/ZORPCodePages.h"
#include "text/ZORPUtf8.h"

#include <wx/string.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <unordered_map>
#include <vector>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif
namespace textnat {

namespace {

// Code pages whose conversion of a text is not that of its characters one
// by one: shift states (ISO-2022), and base letters combined with the
// accents that follow them (glibc's CP1255 and CP1258).
bool CharacterWise(long cp) {
    return ZORPIconvName(cp) && cp != 50220 && cp != 50225 && cp != 1255 && cp != 1258;
}

// Per-character results for the characters met so far.
template <class T>
class CharMemo {
public:
    CharMemo() : m_bmp(0x10000) {}
    // The slot of character c; `known` says whether it was filled before.
    T& At(char32_t c, bool& known) {
        if (c < 0x10000) {
            Entry& e = m_bmp[c];
            known = e.known;
            e.known = true;
            return e.value;
        }
        Entry& e = m_astral[c];
        known = e.known;
        e.known = true;
        return e.value;
    }

private:
    struct Entry {
        bool known = false;
        T value{};
    };
    std::vector<Entry> m_bmp;
    std::unordered_map<char32_t, Entry> m_astral;
};

// The end of the run of ASCII bytes from `i`: sixteen or eight bytes at a
// time, as a large text is mostly ASCII.
size_t AsciiRunEnd(const unsigned char* p, size_t i, size_t size) {
#if defined(__SSE2__)
    while (i + 16 <= size) {
        const int high = _mm_movemask_epi8(_mm_loadu_si128(reinterpret_cast<const __m128i*>(p + i)));
        if (high != 0) return i + size_t(__builtin_ctz(unsigned(high)));
        i += 16;
    }
#endif
    constexpr std::uint64_t kHighBits = 0x8080808080808080ull;
    while (i + 8 <= size) {
        std::uint64_t word;
        std::memcpy(&word, p + i, 8);
        if (word & kHighBits) break;
        i += 8;
    }
    while (i < size && p[i] < 0x80) ++i;
    return i;
}

// The 128 ASCII characters, in order.
struct AsciiBlock {
    AsciiBlock() {
        for (int i = 0; i < 128; ++i) chars[i] = char(i);
    }
    char chars[128];
};

// The character (as UTF-8 bytes) read back from code page `cp`.
bool RoundTrip(const char* utf8, size_t n, long cp, wxString& back) {
    std::string bytes;
    if (!ZORPConvertFromUtf8(utf8, n, cp, bytes)) return false;
    return ZORPConvertToUnicode(wxString::From8BitData(bytes.data(), bytes.size()), cp, back);
}

// Bytes appended to a string as they are.
class ByteSink {
public:
    explicit ByteSink(std::string& out) : m_out(out) {}
    void Append(const char* bytes, size_t n) { m_out.append(bytes, n); }
    void Finish() {}

private:
    std::string& m_out;
};

// Bytes appended to a wxString one character a byte, through a small buffer:
// the large value is written once, with no byte string before it.
class WideningSink {
public:
    explicit WideningSink(wxString& out) : m_out(out) {}
    void Append(const char* bytes, size_t n) {
        while (n > 0) {
            const size_t k = std::min(n, kSize - m_used);
            for (size_t i = 0; i < k; ++i) m_buffer[m_used + i] = wchar_t(static_cast<unsigned char>(bytes[i]));
            m_used += k;
            bytes += k;
            n -= k;
            if (m_used == kSize) Finish();
        }
    }
    void Finish() {
        m_out.append(m_buffer, m_used);
        m_used = 0;
    }

private:
    static constexpr size_t kSize = 4096;
    wxString& m_out;
    wchar_t m_buffer[kSize];
    size_t m_used = 0;
};

template <class Sink>
bool ToCodePage(const char* utf8, size_t size, size_t codeEnd, long codePage, Sink& out) {
    // Each character's bytes in the code page (at most 4, the length apart).
    struct Form {
        char bytes[4];
        unsigned char length;
        bool ok;
    };
    CharMemo<Form> memo;
    // ASCII goes through unchanged in every character-wise code page but the
    // wide Unicode forms and any that moves it: checked once.
    bool asciiSame = true;
    {
        const AsciiBlock ascii;
        std::string out;
        asciiSame = ZORPConvertFromUtf8(ascii.chars, sizeof ascii.chars, codePage, out) && out.size() == 128 &&
                    std::memcmp(out.data(), ascii.chars, 128) == 0;
    }
    const auto* p = reinterpret_cast<const unsigned char*>(utf8);
    size_t i = 0;
    while (i < size) {
        if (asciiSame && p[i] < 0x80) {
            // A run of ASCII at once.
            const size_t j = AsciiRunEnd(p, i + 1, size);
            out.Append(utf8 + i, j - i);
            i = j;
            continue;
        }
        char32_t c;
        const size_t len = ZORPUtf8At(p + i, size - i, c);
        if (len == 0) return false;
        // A guillemet of the code part is written as code 1 or 2.
        const char* source = utf8 + i;
        size_t sourceLength = len;
        if ((c == 0xAB || c == 0xBB) && i + 1 < codeEnd) {
            c = c == 0xAB ? 1 : 2;
            source = c == 1 ? "\x01" : "\x02";
            sourceLength = 1;
        }
        bool known;
        Form& form = memo.At(c, known);
        if (!known) {
            std::string out;
            form.ok = ZORPConvertFromUtf8(source, sourceLength, codePage, out) && out.size() <= sizeof form.bytes;
            if (form.ok) {
                std::memcpy(form.bytes, out.data(), out.size());
                form.length = static_cast<unsigned char>(out.size());
            }
        }
        if (!form.ok) return false;
        out.Append(form.bytes, form.length);
        i += len;
    }
    out.Finish();
    return true;
}

}  // namespace

bool Utf8ToCodePage(const char* utf8, size_t size, size_t codeEnd, long codePage, std::string& bytes) {
    if (!CharacterWise(codePage)) return false;
    bytes.clear();
    bytes.reserve(size);
    ByteSink sink(bytes);
    return ToCodePage(utf8, size, codeEnd, codePage, sink);
}

bool Utf8ToCodePage(const char* utf8, size_t size, size_t codeEnd, long codePage, wxString& value) {
    if (!CharacterWise(codePage)) return false;
    value.clear();
    // Reserved, not filled: pages the value does not reach are never touched.
    value.reserve(size);
    zorplex::PopulatePages(const_cast<wxStringCharType*>(value.wx_str()), size * sizeof(wxStringCharType));
    WideningSink sink(value);
    return ToCodePage(utf8, size, codeEnd, codePage, sink);
}

int Utf8CodePagesAgree(const char* utf8, size_t size, size_t codeEnd, long a, long b) {
    if (!CharacterWise(a) || !CharacterWise(b)) return -1;
    // Verdicts per character: 1 agrees, 2 differs.
    CharMemo<unsigned char> memo;
    // ASCII read back as itself through both code pages agrees: checked once,
    // then its runs are skipped.
    bool asciiAgrees = false;
    {
        const AsciiBlock ascii;
        wxString same;
        for (const char c : ascii.chars) same += wxUniChar(unsigned(c));
        wxString viaA, viaB;
        asciiAgrees = RoundTrip(ascii.chars, sizeof ascii.chars, a, viaA) &&
                      RoundTrip(ascii.chars, sizeof ascii.chars, b, viaB) && viaA == same && viaB == same;
    }
    const auto* p = reinterpret_cast<const unsigned char*>(utf8);
    size_t i = 0;
    while (i < size) {
        if (asciiAgrees && p[i] < 0x80) {
            i = AsciiRunEnd(p, i + 1, size);
            continue;
        }
        char32_t c;
        const size_t len = ZORPUtf8At(p + i, size - i, c);
        if (len == 0) return -1;
        if (!((c == 0xAB || c == 0xBB) && i + 1 < codeEnd)) {
            bool known;
            unsigned char& verdict = memo.At(c, known);
            if (!known) {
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
