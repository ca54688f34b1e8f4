// Text of a data source and of the data file: the bytes a driver delivers are
// in the source's code page; people see Unicode; the data file is written in
// the system code page. All conversions go through zorpmisc's code-page layer.
#pragma once

#include <wx/string.h>

#include <string>

// bytes of the source's code page -> text. Invalid bytes become U+FFFD; with
// ok given, *ok tells whether the bytes were valid.
wxString DbxDecodeText(const char* bytes, size_t length, long codePage, bool* ok = nullptr);

// text -> bytes of the code page. False when a character cannot be held.
bool DbxEncodeText(const wxString& text, long codePage, std::string& bytes);

// Text for the driver: the source's bytes of a Unicode text (UTF-8 for 65001).
std::string DbxSourceBytes(const wxString& text, long codePage);
