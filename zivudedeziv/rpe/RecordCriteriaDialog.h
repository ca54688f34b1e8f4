// The record and page criteria dialog (GETFIELD, SETRCD, SETPCD).
#pragma once

#include <wx/string.h>

class MyMenu;

// Edits (action 300) or inserts (301) the command; true when confirmed and
// the request's result fields are written.
bool RunRecordCriteriaDialog(MyMenu& menu, int action, const wxString& keyword);
