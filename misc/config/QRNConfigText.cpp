/*
 * Converts ini files between bytes and text so that bytes with no valid meaning survive a read and
 * a write. A byte that cannot be decoded, or a NUL, becomes an escape character, 0xDC00 plus the
 * byte, and encoding turns it back into that byte. On reading, the encoding is detected first and
 * QRNIniFileConv decodes with it. On saving, the config is written to memory through
 * QRNEscapedUtf8Conv, which keeps escapes as characters, and QRNEncodeIni then produces the file's
 * bytes in the detected encoding.
 */
#include "QRNConfigText.h"
#include "ZORPUtf8.h"

#include <cstring>
#include <cwchar>

namespace {

// These are low surrogate values. The decoders below do not yield a lone surrogate as a character
// of its own, so an escape cannot be confused with real text.
const wchar_t kEscape = 0xDC00;

bool IsEscape(wchar_t c) { return c >= kEscape && c <= kEscape + 0xFF; }

// The length of the UTF-8 sequence at s[i] and its character; 0 when the
// bytes there are no valid sequence. allowSurrogates admits the escapes.
size_t Utf8At(const unsigned char* s, size_t n, size_t i, unsigned long& c, bool allowSurrogates) {
    char32_t at = 0;
    const size_t len = ZORPUtf8At(s + i, n - i, at, allowSurrogates);
    c = at;
    return len;
}

// Strict check with surrogates refused: one bad sequence anywhere makes the whole text count as
// not UTF-8. Empty input is valid.
bool IsValidUtf8(const std::string& bytes) {
    const unsigned char* s = reinterpret_cast<const unsigned char*>(bytes.data());
    unsigned long c;
    for (size_t i = 0; i < bytes.size();) {
        const size_t len = Utf8At(s, bytes.size(), i, c, false);
        if (len == 0) return false;
        i += len;
    }
    return true;
}

// Byte 0xE9, for example, becomes 0xDCE9.
void AppendByte(wxString& out, unsigned char b) { out += wxUniChar(int(kEscape + b)); }

wxString DecodeUtf8(const std::string& bytes, size_t from) {
    wxString out;
    out.reserve(bytes.size() - from);
    const unsigned char* s = reinterpret_cast<const unsigned char*>(bytes.data());
    for (size_t i = from; i < bytes.size();) {
        unsigned long c;
        const size_t len = Utf8At(s, bytes.size(), i, c, false);
        // Only one byte is escaped before decoding is tried again, so valid text right after a bad
        // byte is still read. NUL is escaped too, since a real one could end the text early.
        if (len == 0 || c == 0) {
            AppendByte(out, s[i++]);
            continue;
        }
        out += wxUniChar(c);
        i += len;
    }
    return out;
}

wxString DecodeUtf16(const std::string& bytes, size_t from, bool little) {
    wxString out;
    const unsigned char* s = reinterpret_cast<const unsigned char*>(bytes.data());
    auto unitAt = [&](size_t i) -> unsigned {
        return little ? s[i] | (s[i + 1] << 8) : (s[i] << 8) | s[i + 1];
    };
    size_t i = from;
    for (; i + 1 < bytes.size(); i += 2) {
        const unsigned u = unitAt(i);
        // A pair needs four bytes from i. Units 0xD83D 0xDE00 give 0x10000 + (0x3D << 10) + 0x200
        // = 0x1F600.
        if (u >= 0xD800 && u <= 0xDBFF && i + 3 < bytes.size()) {
            const unsigned low = unitAt(i + 2);
            if (low >= 0xDC00 && low <= 0xDFFF) {
                out += wxUniChar(0x10000 + ((u - 0xD800) << 10) + (low - 0xDC00));
                i += 2;
                continue;
            }
        }
        // A lone surrogate is kept as its two bytes in file order. Passed on as a character,
        // 0xDC41 would later be taken for an escape and written as the single byte 0x41.
        if (u == 0 || (u >= 0xD800 && u <= 0xDFFF)) {
            AppendByte(out, s[i]);
            AppendByte(out, s[i + 1]);
        } else {
            out += wxUniChar(u);
        }
    }
    if (i < bytes.size()) AppendByte(out, s[i]);  // an odd last byte
    return out;
}

// Writes the text; escapes become their bytes. False when a character cannot
// be held by the encoding.
bool Encode(const wxString& text, QRNIniEncoding encoding, std::string& out) {
    out.clear();
    const bool little = encoding == QRNIniEncoding::Utf16LE || encoding == QRNIniEncoding::Utf16LENoMark;
    const bool utf16 = little || encoding == QRNIniEncoding::Utf16BE || encoding == QRNIniEncoding::Utf16BENoMark;
    auto unit = [&](unsigned u) {
        const char lo = char(u & 0xFF), hi = char(u >> 8);
        out += little ? lo : hi;
        out += little ? hi : lo;
    };
    for (wxString::const_iterator it = text.begin(); it != text.end(); ++it) {
        const wchar_t c = wchar_t((*it).GetValue());
        // Must come before the encoding branches: an escape stands for one raw byte even in
        // UTF-16, where two of them restore the unit that DecodeUtf16 split.
        if (IsEscape(c)) {
            out += char(c - kEscape);
        } else if (utf16) {
            // Splits into a surrogate pair: 0x1F600 less 0x10000 is 0xF600, giving 0xD83D and
            // 0xDE00.
            if (c >= 0x10000) {
                unit(0xD800 + ((c - 0x10000) >> 10));
                unit(0xDC00 + ((c - 0x10000) & 0x3FF));
            } else {
                unit(unsigned(c));
            }
        } else if (encoding == QRNIniEncoding::Latin1) {
            if (c > 0xFF) return false;
            out += char(c);
        } else {
            ZORPAppendUtf8(out, static_cast<char32_t>(c));
        }
    }
    return true;
}

}  // namespace

// Marks are tested first, then the zero pattern, then UTF-8 validity. Latin-1 comes last because
// it accepts any byte sequence. An empty file yields Utf8.
QRNIniEncoding QRNDetectIniEncoding(const std::string& bytes) {
    if (bytes.compare(0, 3, "\xEF\xBB\xBF") == 0) return QRNIniEncoding::Utf8Bom;
    if (bytes.compare(0, 2, "\xFF\xFE") == 0) return QRNIniEncoding::Utf16LE;
    if (bytes.compare(0, 2, "\xFE\xFF") == 0) return QRNIniEncoding::Utf16BE;
    // UTF-16 without a mark: text of mostly Latin letters has a zero in every
    // other byte, which no other text of ours has.
    size_t zeroEven = 0, zeroOdd = 0;
    for (size_t i = 0; i < bytes.size(); ++i)
        if (bytes[i] == '\0') ++(i % 2 ? zeroOdd : zeroEven);
    const size_t units = bytes.size() / 2;
    if (units >= 2) {
        // Zeros must fill at least half the units on one side and be at most an eighth as many on
        // the other. "a=1" plus a line feed in little-endian has 8 bytes, 4 units, zeroOdd 4 and
        // zeroEven 0, so it matches here.
        if (zeroOdd * 2 >= units && zeroEven * 8 <= zeroOdd) return QRNIniEncoding::Utf16LENoMark;
        if (zeroEven * 2 >= units && zeroOdd * 8 <= zeroEven) return QRNIniEncoding::Utf16BENoMark;
    }
    return IsValidUtf8(bytes) ? QRNIniEncoding::Utf8 : QRNIniEncoding::Latin1;
}

wxString QRNDecodeIni(const std::string& bytes, QRNIniEncoding encoding) {
    switch (encoding) {
    case QRNIniEncoding::Utf8Bom:
        // The mark is left out of the text, where it would become part of the first line;
        // QRNEncodeIni puts it back.
        return DecodeUtf8(bytes, bytes.compare(0, 3, "\xEF\xBB\xBF") == 0 ? 3 : 0);
    case QRNIniEncoding::Utf16LE:
        return DecodeUtf16(bytes, bytes.compare(0, 2, "\xFF\xFE") == 0 ? 2 : 0, true);
    case QRNIniEncoding::Utf16BE:
        return DecodeUtf16(bytes, bytes.compare(0, 2, "\xFE\xFF") == 0 ? 2 : 0, false);
    case QRNIniEncoding::Utf16LENoMark:
        return DecodeUtf16(bytes, 0, true);
    case QRNIniEncoding::Utf16BENoMark:
        return DecodeUtf16(bytes, 0, false);
    case QRNIniEncoding::Latin1: {
        wxString out;
        out.reserve(bytes.size());
        for (char b : bytes) {
            if (b == '\0')
                AppendByte(out, 0);
            else
                out += wxUniChar(int(static_cast<unsigned char>(b)));
        }
        return out;
    }
    case QRNIniEncoding::Utf8:
        break;
    }
    return DecodeUtf8(bytes, 0);
}

std::string QRNEncodeIni(const wxString& text, QRNIniEncoding encoding) {
    std::string out;
    // A character above 0xFF, added since the file was read, switches the whole file to UTF-8
    // without a mark. The partial Latin-1 output is dropped because Encode clears its buffer
    // first.
    if (encoding == QRNIniEncoding::Latin1 && !Encode(text, encoding, out)) encoding = QRNIniEncoding::Utf8;
    Encode(text, encoding, out);
    switch (encoding) {
    case QRNIniEncoding::Utf8Bom:
        return "\xEF\xBB\xBF" + out;
    case QRNIniEncoding::Utf16LE:
        return "\xFF\xFE" + out;
    case QRNIniEncoding::Utf16BE:
        return "\xFE\xFF" + out;
    default:
        return out;
    }
}

namespace {

// Follows the wxMBConv protocol: a null dst only asks for the length needed, and a buffer that is
// too small fails without a partial copy.
size_t CopyOut(const wxString& text, wchar_t* dst, size_t dstLen) {
    const size_t n = text.length();
    if (dst) {
        if (dstLen < n) return wxCONV_FAILED;
        std::wmemcpy(dst, text.wc_str(), n);
    }
    return n;
}

}  // namespace

size_t QRNIniFileConv::ToWChar(wchar_t* dst, size_t dstLen, const char* src, size_t srcLen) const {
    // A NUL-terminated source: its terminator stays one (not an escape).
    const bool terminated = srcLen == wxNO_LEN;
    if (terminated) srcLen = std::strlen(src);
    wxString text = QRNDecodeIni(std::string(src, srcLen), m_encoding);
    // Added after decoding, because the decoders would turn a NUL within the bytes into an escape.
    if (terminated) text += wxUniChar(0);
    return CopyOut(text, dst, dstLen);
}

size_t QRNIniFileConv::FromWChar(char* dst, size_t dstLen, const wchar_t* src, size_t srcLen) const {
    // The terminator counts as part of the text when no length is given, as wxMBConv expects.
    if (srcLen == wxNO_LEN) srcLen = std::wcslen(src) + 1;
    std::string out;
    Encode(wxString(src, srcLen), m_encoding, out);
    if (dst) {
        if (dstLen < out.size()) return wxCONV_FAILED;
        std::memcpy(dst, out.data(), out.size());
    }
    return out.size();
}

size_t QRNEscapedUtf8Conv::ToWChar(wchar_t* dst, size_t dstLen, const char* src, size_t srcLen) const {
    const bool terminated = srcLen == wxNO_LEN;
    if (terminated) srcLen = std::strlen(src) + 1;
    const unsigned char* s = reinterpret_cast<const unsigned char*>(src);
    size_t n = 0;
    for (size_t i = 0; i < srcLen;) {
        unsigned long c;
        const size_t len = Utf8At(s, srcLen, i, c, true);
        // Unlike QRNIniFileConv, bad bytes fail the conversion instead of being escaped: the input
        // here is text already produced by FromWChar.
        if (len == 0) return wxCONV_FAILED;
        if (dst) {
            if (n >= dstLen) return wxCONV_FAILED;
            dst[n] = wchar_t(c);
        }
        ++n;
        i += len;
    }
    return n;
}

size_t QRNEscapedUtf8Conv::FromWChar(char* dst, size_t dstLen, const wchar_t* src, size_t srcLen) const {
    if (srcLen == wxNO_LEN) srcLen = std::wcslen(src) + 1;
    std::string out;
    // Escapes go through as characters, not as raw bytes as in Encode, so that WriteToFile can
    // decode the saved buffer and still tell them from text.
    for (size_t i = 0; i < srcLen; ++i) ZORPAppendUtf8(out, static_cast<char32_t>(src[i]));
    if (dst) {
        if (dstLen < out.size()) return wxCONV_FAILED;
        std::memcpy(dst, out.data(), out.size());
    }
    return out.size();
}
