// Escape for dialogs whose Cancel button has an id of its own.
#pragma once

class wxDialog;

// Escape presses the dialog's Cancel button (cancelId), as the toolkit does
// for a button of id wxID_CANCEL; without such a button, or with it disabled,
// the key goes on as before.
void PressCancelOnEscape(wxDialog& dialog, int cancelId);
