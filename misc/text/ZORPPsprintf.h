// Message formatting with numbered placeholders ("%1$s", "%2$d"), so that a
// translated format can use its arguments in any order. Without numbered
// placeholders, or when they are not exactly 1..n each once, the format is
// formatted by the usual printf rules. Arguments are type-safe (ZORPFormat.h):
// wxString and 64-bit integers may be passed directly.
#pragma once

#include "ZORPFormat.h"

#include <wx/string.h>

void psprintfArgs(wxString& result, const char* format, const std::vector<zorpfmt::Arg>& args);

template <typename... Args>
void psprintf(wxString& result, const char* format, const Args&... args) {
    psprintfArgs(result, format, {zorpfmt::Arg(args)...});
}

// The same with a wxString format (a translated text).
template <typename... Args>
void psprintf(wxString& result, const wxString& format, const Args&... args) {
    psprintfArgs(result, format.utf8_str().data(), {zorpfmt::Arg(args)...});
}
