// Builders of the PDF, marking and small job dialogs.
// Until their dialogs exist they open nothing and leave the text unchanged.
#include "MyMenu.h"

bool MyMenu::ZORPSetPIFCmd(int, const wxString&) { return false; }
