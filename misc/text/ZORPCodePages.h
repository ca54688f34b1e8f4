// Conversion between Windows code pages and Unicode, over iconv.
// Byte strings are wxStrings with one byte per character (see ZORPByteString.h).
#pragma once

#include <wx/string.h>

#include <string>

// iconv name of a Windows code page (932 -> "CP932", 65001 -> "UTF-8", ...);
// nullptr when the code page is unknown.
const char* ZORPIconvName(long codePage);

// Decodes a byte string in the code page. False (text emptied) on invalid or
// truncated input and on an unknown code page.
bool ZORPConvertToUnicode(const wxString& bytes, long codePage, wxString& text);

// Encodes text into the code page as a byte string. Characters the code page
// cannot hold become '?' and set *unmappable; false only for an unknown code page.
bool ZORPConvertFromUnicode(const wxString& text, long codePage, wxString& bytes,
                            bool* unmappable = nullptr);

// Encodes UTF-8 text into the code page in one pass, as ZORPConvertFromUnicode
// does. False for an unknown code page and for input that is not UTF-8.
bool ZORPConvertFromUtf8(const char* utf8, size_t size, long codePage, std::string& bytes,
                         bool* unmappable = nullptr);

// Re-encodes bytes from one code page into another (unmappable characters
// become '?'). False on invalid input or an unknown code page.
bool ZORPConvertBytes(const std::string& in, long fromCodePage, long toCodePage, std::string& out);
