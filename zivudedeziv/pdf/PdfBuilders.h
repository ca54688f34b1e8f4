// The PDF builders: each edits (action 300) or inserts (action 301) its
// command through its dialog and is true when confirmed and the request's
// result fields are written. The family's table (BuilderTable.h) tells the
// dispatch which commands and menu items reach them.
#pragma once

#include <wx/string.h>

class MyMenu;
struct BuilderTable;

bool ZORPSetPIFCmd(MyMenu& menu, int action, const wxString& keyword);
bool ZORPBookmarkCmd(MyMenu& menu, int action, const wxString& keyword);
bool ZORPPDFDestCmd(MyMenu& menu, int action, const wxString& keyword);
bool ZORPPDFOpenCmd(MyMenu& menu, int action, const wxString& keyword);
bool ZORPPDFInfoCmd(MyMenu& menu, int action, const wxString& keyword);

BuilderTable PdfBuilderTable();
