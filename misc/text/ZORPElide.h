// Shortening texts from outside (paths, names) before a message box lays them
// out: a box with megabytes of text freezes the toolkit.
#pragma once

#include <wx/string.h>

// The text itself when it has at most maxChars characters; else its start and
// its end around an ellipsis, maxChars characters in all.
wxString ZORPElideMiddle(const wxString& text, size_t maxChars = 260);
