// The RPE item dialog (BEGINRPE, RPEKEY, FROMLINE).
#pragma once

#include <wx/string.h>

// Whether a sample view shows blanks added past a line's end (until the next
// selection in any RPE item dialog restores it).
bool IsRPESamplePadded();
