// The text side of the RPE item dialog: cutting the block that follows an
// edited BEGINRPE, FROMLINE or RPEKEY into the items of its tree, and the
// small line tests that decide levels, code lines and comments.
#pragma once

#include <wx/arrstr.h>
#include <wx/string.h>

#include <vector>

class EditRequest;

// A byte below 127 that is a C-locale space character.
bool IsBlankChar(wxUniChar c);
// Every character blank (true for the empty string).
bool IsBlankString(const wxString& text);
// Moves the text from the first "%" (with the blanks before it) into
// `comment` and cuts the line there; `comment` is emptied first.
void SplitTrailingComment(wxString& line, wxString& comment);

// Whether a keyword of the class stands before the line's first "%".
bool OpensRPELevel(const wxString& line);
bool ClosesRPELevel(const wxString& line);
// A line that is neither empty nor a comment once its leading blanks go.
bool IsCodeLine(const wxString& line);

// Where the reader stopped: the item count (or -1), the text position after
// the last line it took (so the block replaced ends there), and for each item
// the position after the line it came from.
struct RPEReadResult {
    int count = 0;
    int stop = 0;
    std::vector<int> itemEnds;
};

// Reads `text` from `blockStart` on into items (appended to `items`). The
// end keyword is "ENDRPE" for a BEGINRPE block, else the edited header's
// keyword, which stops the reading at the next entry header.
RPEReadResult CollectRPEItems(const wxString& text, int blockStart, wxArrayString& items,
                              const wxString& endKeyword);

// Where the block of the request's edited command starts in its text: after
// the keyword when something other than blanks follows it on its line (the
// rest of the line as `restOfLine` holds it), else at the next line.
int RPEBlockStart(const EditRequest& request, const wxString& restOfLine);
