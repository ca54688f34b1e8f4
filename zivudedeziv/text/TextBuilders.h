// The text builders: each edits (action 300) or inserts (action 301) its
// command through its dialog and is true when confirmed and the request's
// result fields are written. The family's table (BuilderTable.h) tells the
// dispatch which commands and menu items reach them.
#pragma once

#include <wx/string.h>

class MyMenu;
struct BuilderTable;

bool ZORPSetFontCmd(MyMenu& menu, int action, const wxString& keyword);
bool ZORPSetKernCmd(MyMenu& menu, int action, const wxString& keyword);
bool ZORPIndexLSPCmd(MyMenu& menu, int action, const wxString& keyword);
bool ZORPIndexAlignCmd(MyMenu& menu, int action, const wxString& keyword);
bool ZORPSetTabsCmd(MyMenu& menu, int action, const wxString& keyword);
bool ZORPSetVarCmd(MyMenu& menu, int action, const wxString& keyword);
bool ZORPStoreVarCmd(MyMenu& menu, int action, const wxString& keyword);
bool ZORPSetDateCmd(MyMenu& menu, int action, const wxString& keyword);
bool ZORPLMSkipCmd(MyMenu& menu, int action);
bool ZORPSelectSystemVariableCmd(MyMenu& menu, int action);

BuilderTable TextBuilderTable();
