// The hint of the note for a command without a dialog.
#pragma once

#include <wx/string.h>

wxString NoDialogHint(const wxString& keyword);
