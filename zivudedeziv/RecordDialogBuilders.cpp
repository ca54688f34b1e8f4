// Builders of the parameter, record and XML-processing dialogs.
// Builders without a dialog yet open nothing and leave the text unchanged.
#include "MyMenu.h"
#include "ParamsDialog.h"

bool MyMenu::ZORPSetParamsCmd(int action, wxString keyword) { return RunSetParamsDialog(*this, action, keyword); }

bool MyMenu::ZORPGetFieldCmd(int, const wxString&) { return false; }

bool MyMenu::ZORPRPEItemCmd(int, const wxString&) { return false; }

bool MyMenu::ZORPXPDItemCmd(int, const wxString&) { return false; }
