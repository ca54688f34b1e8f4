// Code pages of the system and their lexer encodings and encoding names.
// Code pages are the Windows numbers (932 Shift-JIS, 65001 UTF-8, ...); on
// Linux the system code page follows the locale's charset.
#pragma once

#include <wx/string.h>

// The system code page: taken once from nl_langinfo(CODESET) (UTF-8 65001,
// SHIFT_JIS 932, GBK 936, GB18030 54936, BIG5 950, EUC-KR 51949, EUC-JP 51932,
// anything else 1252). The environment variable ZORP_CODEPAGE, when it holds a
// number, overrides the locale and is read on every call so tests can pin it.
long MBCS_GetSystemCodePage();

// True only for the East-Asian double-byte code pages (932, 936, 949, 950,
// 1361, 51932, 51936, 51949, 54936); a UTF-8 system answers false.
bool MBCS_IsMultiByteSystemCodePage();

// Lexer encoding value of a code page (0x10000 Shift-JIS, 256 GBK, ..., 8192
// single-byte Western, 16384 other single-byte).
long CodePageToEncodingType(long codePage);

// Encoding name of a code page as written into XML ("Shift_JIS", "UTF-8", ...).
wxString CodePageToEncodingString(long codePage);

// The code page of an encoding name from an XML header (case-insensitive;
// "ISO-8859-1" is 28591, "UTF-8" 65001); 0 when the name is empty or unknown.
long EncodingStringToCodePage(const wxString& name);

// The two mappings applied to the system code page.
long GetLexerEncodingTypeFromSystemCodePage();
wxString GetXMLEncodingStringFromSystemCodePage();
