// Where the main window opens: where the user left it, or (when that place
// no longer fits a display, or on a first start where no window manager
// maximizes it) at about 80 % of the screen, centred. Kept under "window_x",
// "window_y", "window_width", "window_height" and "window_maximized".
#pragma once

#include <wx/config.h>
#include <wx/gdicmn.h>

struct SavedWindowGeometry {
    wxRect rect;  // empty: none saved
    bool maximized = false;
};

SavedWindowGeometry ReadWindowGeometry(wxConfigBase* config);
// The rectangle is kept only when the window is not maximized.
void WriteWindowGeometry(wxConfigBase* config, const wxRect& rect, bool maximized);
// The saved rectangle when it lies mostly on the display's work area and is
// not smaller than the window can be used at, else 80 % of the area, centred.
wxRect InitialWindowRect(const SavedWindowGeometry& saved, const wxRect& display);
