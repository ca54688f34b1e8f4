// Builders of the start-mode, form, frame and call dialogs.
// Until their dialogs exist they open nothing and leave the text unchanged.
#include "MyMenu.h"

bool MyMenu::ZORPImageCallCmd(int, const wxString&) { return false; }
