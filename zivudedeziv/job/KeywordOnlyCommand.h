// Commands without operands (NEWFRAME, PAGEBRK, ...): reading the cursor line
// and writing it back with the command kept or deleted.
#pragma once

#include <wx/string.h>

class EditRequest;

// The operands of the cursor line before the command, re-joined; false (with
// the same-line refusal box) when the line holds no item.
bool ReadKeywordOnlyLine(EditRequest& request, const wxString& keyword, wxString& prefix);

// The new text of the cursor line from its operands on: the prefix, the
// keyword unless deleted, and the rest of the line. The cursor lands where
// the command starts (or started).
void WriteKeywordOnlyLine(EditRequest& request, const wxString& keyword, const wxString& prefix, bool deleted);
