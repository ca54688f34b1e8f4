// Builders of the page, form and job dialogs.
// Until their dialogs exist they open nothing and leave the text unchanged.
#include "MyMenu.h"

bool MyMenu::ZORPAccLogCmd(int, const wxString&) { return false; }

bool MyMenu::ZORPSetPBrkCmd(int, const wxString&) { return false; }

bool MyMenu::ZORPZSortCmd(int) { return false; }

bool MyMenu::ZORPSetPageDefCmd(int) { return false; }

bool MyMenu::ZORPStartModeCmd(int, const wxString&) { return false; }

bool MyMenu::ZORPSetFinishingCmd(int, const wxString&) { return false; }

bool MyMenu::ZORPNoDialogCmd(int, const wxString&) { return false; }

bool MyMenu::ZORPListedKeywordCmd(int, const wxString&, int) { return false; }

bool MyMenu::ZORPKeywordOnlyCmd(int, const wxString&) { return false; }

bool MyMenu::ZORPOneValueCmd(int, const wxString&, const wxString&, wxWindow*) { return false; }

bool MyMenu::ZORPSetFrameCmd(int, const wxString&) { return false; }

bool MyMenu::ZORPSetFormCmd(int, const wxString&) { return false; }

bool MyMenu::ZORPRunCmd(int, const wxString&) { return false; }

bool MyMenu::ZORPSetPageNumberCmd(int) { return false; }

bool MyMenu::ZORPSetZebraCmd(int) { return false; }

bool MyMenu::ZORPImageCallCmd(int, const wxString&) { return false; }
