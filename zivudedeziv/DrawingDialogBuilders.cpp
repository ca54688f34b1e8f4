// Builders of the text placement and drawing dialogs.
// Until their dialogs exist they open nothing and leave the text unchanged.
#include "MyMenu.h"

bool MyMenu::ZORPDrawChartCmd(int, const wxString&) { return false; }



