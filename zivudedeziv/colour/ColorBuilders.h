// The colour builders: each edits (action 300) or inserts (action 301) its
// command through its dialog and is true when confirmed and the request's
// result fields are written. The family's table (BuilderTable.h) tells the
// dispatch which commands and menu items reach them.
#pragma once

#include <wx/string.h>

class MyMenu;
struct BuilderTable;

bool ZORPSetColCmd(MyMenu& menu, int action, const wxString& keyword);
bool ZORPSetGEPCmd(MyMenu& menu, int action, const wxString& keyword);
bool ZORPIndexColorCmd(MyMenu& menu, int action, const wxString& keyword);
void ZORPCustomColorListsCmd(MyMenu& menu);
bool ZORPSelectGEPColorCmd(MyMenu& menu, int action, bool textFlowAllowed);
bool ZORPSelectColorKeyCmd(MyMenu& menu, int action);
bool ZORPSelectBATKeyCmd(MyMenu& menu, int action);

BuilderTable ColorBuilderTable();
