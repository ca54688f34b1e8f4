// Builders of the page, form and job dialogs.
// Until their dialogs exist they open nothing and leave the text unchanged.
#include "MyMenu.h"

bool MyMenu::ZORPSetPageDefCmd(int) { return false; }

