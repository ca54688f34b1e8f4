// Pops a menu up on a window. Tests install a chooser that picks an item
// instead of showing the menu; the choice then travels the path of a real
// choice (the menu's handlers, its parents', then the window's), and only an
// existing, enabled item can be chosen.
#pragma once

#include <wx/gdicmn.h>

#include <functional>

class wxMenu;
class wxWindow;

// Returns the id of the chosen item, or wxID_NONE to close the menu.
using ZORPPopupMenuChooser = std::function<int(wxWindow* window, wxMenu* menu, const wxPoint& position)>;
// Installs (or, with an empty function, removes) the chooser.
void ZORPSetPopupMenuChooser(ZORPPopupMenuChooser chooser);

// Shows the menu at the position in the window's client coordinates; returns
// false without a window or menu.
bool ZORPPopupMenu(wxWindow* window, wxMenu* menu, const wxPoint& position);
