// The RPE item dialog (BEGINRPE, RPEKEY, FROMLINE).
#pragma once

#include <wx/string.h>

class MyMenu;

// Edits (action 300) or inserts (301) an RPE block or entry; true when
// confirmed and the request's result fields are written.
bool RunRPEItemDialog(MyMenu& menu, int action, const wxString& keyword);

// Whether a sample view shows blanks added past a line's end (until the next
// selection in any RPE item dialog restores it).
bool IsRPESamplePadded();
