// OK and Cancel in a dialog's bottom-right corner, placed by layout constraints.
#pragma once

class wxButton;
class wxWindow;

// Creates Cancel 20 pixels from the bottom-right corner and OK, the default
// button, 15 pixels to its left; both 75 pixels wide. Returns OK, which the
// rest of the dialog is placed above.
wxButton* PlaceOkCancelButtons(wxWindow* dialog, int okId, int cancelId);
