/*
 * Converts between bytes of a code page and Unicode text, UTF-8 (65001) through wxString itself
 * and other code pages through the ZORP functions, with a second conversion in DbxDecodeText and
 * DbxSourceBytes for text the first one refuses.
 */
#include "DbxText.h"

#include "text/ZORPByteString.h"
#include "text/ZORPCodePages.h"

wxString DbxDecodeText(const char* bytes, size_t length, long codePage, bool* ok) {
    if (ok) *ok = true;
    if (length == 0) return wxString();
    if (codePage == 65001) {
        // The common case without a detour through a byte string.
        const wxString text = wxString::FromUTF8(bytes, length);
        // A length of 0 was dealt with above, so an empty result can only mean invalid UTF-8.
        if (!text.empty()) return text;
    } else {
        wxString text;
        if (ZORPConvertToUnicode(ZORPBytes(std::string(bytes, length)), codePage, text)) return text;
    }
    if (ok) *ok = false;
    return ZORPBytesToText(ZORPBytes(std::string(bytes, length)), codePage);
}

bool DbxEncodeText(const wxString& text, long codePage, std::string& bytes) {
    if (codePage == 65001) {
        const wxScopedCharBuffer utf8 = text.utf8_str();
        bytes.assign(utf8.data(), utf8.length());
        return true;
    }
    wxString encoded;
    bool unmappable = false;
    // One character the code page can't hold fails the whole text, and bytes keeps its old
    // content.
    if (!ZORPConvertFromUnicode(text, codePage, encoded, &unmappable) || unmappable) return false;
    bytes = ZORPStdBytes(encoded);
    return true;
}

std::string DbxSourceBytes(const wxString& text, long codePage) {
    std::string bytes;
    if (!DbxEncodeText(text, codePage, bytes)) bytes = ZORPStdBytes(ZORPTextToBytes(text, codePage));
    return bytes;
}
