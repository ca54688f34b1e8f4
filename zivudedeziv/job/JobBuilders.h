// The job builders: each edits (action 300) or inserts (action 301) its
// command through its dialog and is true when confirmed and the request's
// result fields are written. The family's table (BuilderTable.h) tells the
// dispatch which commands and menu items reach them.
#pragma once

#include <wx/string.h>

class MyMenu;
struct BuilderTable;
class wxWindow;

bool ZORPImageCallCmd(MyMenu& menu, int action, const wxString& keyword);
bool ZORPSetFormCmd(MyMenu& menu, int action, const wxString& keyword);
bool ZORPRunCmd(MyMenu& menu, int action, const wxString& keyword);
bool ZORPStartModeCmd(MyMenu& menu, int action, const wxString& keyword);
bool ZORPOneValueCmd(MyMenu& menu, int action, const wxString& keyword, const wxString& commandText,
                     wxWindow* parent);
bool ZORPKeywordOnlyCmd(MyMenu& menu, int action, const wxString& keyword);
bool ZORPListedKeywordCmd(MyMenu& menu, int action, const wxString& keyword, int definition);
bool ZORPSetFinishingCmd(MyMenu& menu, int action, const wxString& keyword);
bool ZORPSetPBrkCmd(MyMenu& menu, int action, const wxString& keyword);
bool ZORPAccLogCmd(MyMenu& menu, int action, const wxString& keyword);
bool ZORPZSortCmd(MyMenu& menu, int action);

BuilderTable JobBuilderTable();
