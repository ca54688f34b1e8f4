// Builders of the barcode and PDF dialogs.
// Until their dialogs exist they open nothing and leave the text unchanged.
#include "MyMenu.h"

bool MyMenu::ZORPPDF417Cmd(int, const wxString&) { return false; }

bool MyMenu::ZORPMaxiCodeCmd(int, const wxString&) { return false; }

