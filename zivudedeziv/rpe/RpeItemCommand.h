// The RPE item dialog without its window: the block read back from the
// request (root line, items joined, page break, carriage control, the range
// it replaces), the blocks inserted, and the text written back.
#pragma once

#include <wx/arrstr.h>
#include <wx/string.h>

class EditRequest;

struct RPEBlock {
    wxString rootText;
    wxArrayString items;
    bool carriageControl = false;
    wxString pageBreak;
    int pageBreakOffset = 0;
    // Characters after the cursor the block replaces; 0 when inserting.
    int replaceLength = 0;
};

// Whether a token SETPCC stands in the text outside comments and strings.
bool HasCarriageControl(const wxString& text);

// The delimiter and the matching-line position digit of the last SETPBRK
// before `cursor`; false when there is none. Hex strings are decoded and
// string escapes resolved, so the delimiter is the data's own text.
bool ReadPageBreak(const wxString& text, int cursor, wxString& delimiter, int& offset);

// The block of an insert (BEGINRPE, FROMLINE or RPEKEY).
RPEBlock InsertedRPEBlock(const wxString& keyword);

// Reads the block of the edited command; false (after the refusal box)
// when its operands are not on its line or a "]" has no "[" on its line.
bool ReadRPEBlock(EditRequest& request, const wxString& keyword, RPEBlock& block);

// The text the builder writes for a block: the root line and every item, each
// followed by `lineEnd`.
wxString WriteRPEBlock(const RPEBlock& block, const wxString& lineEnd);
