// The drawing builders: each edits (action 300) or inserts (action 301) its
// command through its dialog and is true when confirmed and the request's
// result fields are written. The family's table (BuilderTable.h) tells the
// dispatch which commands and menu items reach them.
#pragma once

#include <wx/string.h>

class MyMenu;
struct BuilderTable;

bool ZORPDrawBoxCmd(MyMenu& menu, int action, const wxString& keyword);
bool ZORPDrawPolCmd(MyMenu& menu, int action);
bool ZORPShowStringCmd(MyMenu& menu, int action, const wxString& keyword);
bool ZORPSHGlyphCmd(MyMenu& menu, int action, const wxString& keyword);
bool ZORPSHPathCmd(MyMenu& menu, int action, const wxString& keyword);
bool ZORPDrawPathCmd(MyMenu& menu, int action, const wxString& keyword);
bool ZORPDrawChartCmd(MyMenu& menu, int action, const wxString& keyword);
bool ZORPMoveCmd(MyMenu& menu, int action, const wxString& keyword);
bool ZORPCutMarkCmd(MyMenu& menu, int action, const wxString& keyword);

BuilderTable DrawingBuilderTable();
