// Builders of the text and variable dialogs (fonts, kerning, variables, dates, spacing, tabs, alignment, font and variable pickers).
// Until their dialogs exist they open nothing and leave the text unchanged.
#include "MyMenu.h"

bool MyMenu::ZORPSetVarCmd(int, const wxString&) { return false; }


bool MyMenu::ZORPSetTabsCmd(int, const wxString&) { return false; }

bool MyMenu::ZORPSetFontCmd(int, const wxString&) { return false; }

