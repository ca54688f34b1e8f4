// Byte-string helpers for the multi-byte tests.
#pragma once

#include <wx/string.h>

#include <string>

inline wxString B(const std::string& bytes) { return wxString::From8BitData(bytes.data(), bytes.size()); }

inline std::string S(const wxString& bytes) {
    std::string out;
    out.reserve(bytes.length());
    for (wxUniChar c : bytes) out += char(static_cast<unsigned char>(c.GetValue() & 0xFF));
    return out;
}

// Text in another encoding through iconv(3); empty when iconv cannot convert.
std::string Iconv(const std::string& utf8, const char* to);
