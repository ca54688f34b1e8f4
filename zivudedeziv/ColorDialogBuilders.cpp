// Builders of the colour dialogs (colour and GEP definitions, colour indexes, custom colour lists, colour, GEP and BAT pickers).
// Until their dialogs exist they open nothing and leave the text unchanged.
#include "MyMenu.h"

bool MyMenu::ZORPSetColCmd(int, const wxString&) { return false; }

bool MyMenu::ZORPSetGEPCmd(int, const wxString&) { return false; }

bool MyMenu::ZORPIndexColorCmd(int, const wxString&) { return false; }

void MyMenu::ZORPCustomColorListsCmd() {}

bool MyMenu::ZORPSelectGEPColorCmd(int, bool) { return false; }

bool MyMenu::ZORPSelectColorKeyCmd(int) { return false; }

bool MyMenu::ZORPSelectBATKeyCmd(int) { return false; }
