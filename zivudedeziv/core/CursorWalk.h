// The walk over a multi-byte text's characters that finds the cursor's byte:
// the characters up to the cursor, the number of characters and the ends of
// the backslash trail bytes, without building the characters.
#pragma once

#include "MBCSToken.h"

#include <wx/string.h>

#include <vector>

struct CursorWalk {
    MBCS_Walk head;  // MBCS_WalkChars from the start, `cursor` characters at most
    long total = 0;  // the text's characters
};

// The walk of `text` in the lexer encoding; `ends` gets the end of every
// backslash trail byte, ascending. A large text is walked in two parts at
// once, cut at a line start (always a character start).
CursorWalk WalkToCursor(long encoding, const wxString& text, long cursor, std::vector<long>& ends);
