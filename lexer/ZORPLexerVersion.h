// Version of the language lexer library.
#pragma once

#include <wx/string.h>

extern const wxString ZORPLexerVersion;
