// The page builders: each edits (action 300) or inserts (action 301) its
// command through its dialog and is true when confirmed and the request's
// result fields are written. The family's table (BuilderTable.h) tells the
// dispatch which commands and menu items reach them.
#pragma once

#include <wx/string.h>

class MyMenu;
struct BuilderTable;

bool ZORPDefineLayoutCmd(MyMenu& menu, int action, const wxString& keyword);
bool ZORPSetLKFCmd(MyMenu& menu, int action, const wxString& keyword);
bool ZORPSetMediaCmd(MyMenu& menu, int action, const wxString& keyword);
bool ZORPSetSkipCmd(MyMenu& menu, int action, const wxString& keyword);
bool ZORPSetPageDefCmd(MyMenu& menu, int action);
bool ZORPSetFrameCmd(MyMenu& menu, int action, const wxString& keyword);
bool ZORPSetPageNumberCmd(MyMenu& menu, int action);
bool ZORPSetZebraCmd(MyMenu& menu, int action);

BuilderTable PageBuilderTable();
