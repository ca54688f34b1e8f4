// Pops a menu up on a window. Tests install a seam that picks an item instead
// of showing the menu; the choice then travels the path of a real choice (the
// menu's handlers, its parents', then the window's), and only an existing,
// enabled item can be chosen.
#pragma once

#include <wx/gdicmn.h>

#include <functional>

class wxMenu;
class wxWindow;

// Returns the id of the chosen item, or wxID_NONE to close the menu.
using PopupMenuSeam = std::function<int(wxWindow* window, wxMenu* menu, const wxPoint& position)>;
void SetPopupMenuSeam(PopupMenuSeam seam);

// Position in the window's client coordinates.
bool ZivudEdezivPopupMenu(wxWindow* window, wxMenu* menu, int x, int y);
