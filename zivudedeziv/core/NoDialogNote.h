// The note for a command without a dialog: its builder and its hint.
#pragma once

#include <wx/string.h>

class MyMenu;

// Shows the note (nothing to edit): always false.
bool ZORPNoDialogCmd(MyMenu& menu, int action, const wxString& keyword);

// The line the note shows for the command.
wxString NoDialogHint(const wxString& keyword);
