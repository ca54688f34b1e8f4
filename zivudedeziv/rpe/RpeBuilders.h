// The RPE and record criteria builders: each edits (action 300) or inserts (action 301) its
// command through its dialog and is true when confirmed and the request's
// result fields are written. The family's table (BuilderTable.h) tells the
// dispatch which commands and menu items reach them.
#pragma once

#include <wx/string.h>

class MyMenu;
struct BuilderTable;

bool ZORPRPEItemCmd(MyMenu& menu, int action, const wxString& keyword);
bool ZORPGetFieldCmd(MyMenu& menu, int action, const wxString& keyword);

BuilderTable RpeBuilderTable();
