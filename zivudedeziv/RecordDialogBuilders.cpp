// Builders of the parameter, record and XML-processing dialogs.
// Until their dialogs exist they open nothing and leave the text unchanged.
#include "MyMenu.h"

bool MyMenu::ZORPSetParamsCmd(int, wxString) { return false; }

bool MyMenu::ZORPGetFieldCmd(int, const wxString&) { return false; }

bool MyMenu::ZORPRPEItemCmd(int, const wxString&) { return false; }

bool MyMenu::ZORPXPDItemCmd(int, const wxString&) { return false; }
