// OK and Cancel in a dialog's bottom-right corner, placed by layout constraints.
#pragma once

class wxButton;
class wxWindow;

// Creates Cancel `bottom` pixels above the bottom edge and 20 from the right,
// and OK, the default button, `gap` pixels to its left; both 75 pixels wide.
// Returns OK, which the rest of the dialog is placed above.
wxButton* PlaceOkCancelButtons(wxWindow* dialog, int okId, int cancelId, int bottom = 20, int gap = 15);
