// The job-parameter builders: each edits (action 300) or inserts (action 301) its
// command through its dialog and is true when confirmed and the request's
// result fields are written. The family's table (BuilderTable.h) tells the
// dispatch which commands and menu items reach them.
#pragma once

#include <wx/string.h>

class MyMenu;
struct BuilderTable;

// Action 302 edits a caller's dictionary, given in `keyword` with the
// caller's keyword after it; false on Cancel or when an edited command has
// no dictionary.
bool ZORPSetParamsCmd(MyMenu& menu, int action, const wxString& keyword);

BuilderTable ParamsBuilderTable();
