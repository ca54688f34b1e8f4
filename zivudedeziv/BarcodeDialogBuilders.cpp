// Builders of the barcode and PDF dialogs.
// Until their dialogs exist they open nothing and leave the text unchanged.
#include "MyMenu.h"

bool MyMenu::ZORPPDF417Cmd(int, const wxString&) { return false; }


bool MyMenu::ZORPMaxiCodeCmd(int, const wxString&) { return false; }



bool MyMenu::ZORPUSPS4CBCmd(int, const wxString&) { return false; }

bool MyMenu::ZORPOMRInitCmd(int, const wxString&) { return false; }

bool MyMenu::ZORPSetPIFCmd(int, const wxString&) { return false; }

bool MyMenu::ZORPBookmarkCmd(int, const wxString&) { return false; }

bool MyMenu::ZORPPDFDestCmd(int, const wxString&) { return false; }

bool MyMenu::ZORPPDFOpenCmd(int, const wxString&) { return false; }

bool MyMenu::ZORPPDFInfoCmd(int, const wxString&) { return false; }
