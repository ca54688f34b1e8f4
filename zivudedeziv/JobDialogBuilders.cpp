// Builders of the page-number, run, zebra, one-value, option, finishing and keyword-only dialogs.
// Until their dialogs exist they open nothing and leave the text unchanged.
#include "MyMenu.h"

bool MyMenu::ZORPSetFinishingCmd(int, const wxString&) { return false; }

bool MyMenu::ZORPNoDialogCmd(int, const wxString&) { return false; }

bool MyMenu::ZORPListedKeywordCmd(int, const wxString&, int) { return false; }

bool MyMenu::ZORPKeywordOnlyCmd(int, const wxString&) { return false; }

bool MyMenu::ZORPOneValueCmd(int, const wxString&, const wxString&, wxWindow*) { return false; }

bool MyMenu::ZORPRunCmd(int, const wxString&) { return false; }

bool MyMenu::ZORPSetPageNumberCmd(int) { return false; }

bool MyMenu::ZORPSetZebraCmd(int) { return false; }
