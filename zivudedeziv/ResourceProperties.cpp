// Builders of the the resource properties dialog.
// Until their dialogs exist they open nothing and leave the text unchanged.
#include "MyMenu.h"

bool MyMenu::ZORPResourcePropertiesCmd(const wxString&, const wxString&) { return false; }
