// The barcode builders: each edits (action 300) or inserts (action 301) its
// command through its dialog and is true when confirmed and the request's
// result fields are written. The family's table (BuilderTable.h) tells the
// dispatch which commands and menu items reach them.
#pragma once

#include <wx/string.h>

class MyMenu;
struct BuilderTable;

bool ZORPPDF417Cmd(MyMenu& menu, int action, const wxString& keyword);
bool ZORPFillOMRCmd(MyMenu& menu, int action, const wxString& keyword);
bool ZORPMaxiCodeCmd(MyMenu& menu, int action, const wxString& keyword);
bool ZORPDataMatrixCmd(MyMenu& menu, int action, const wxString& keyword);
bool ZORPQRCodeCmd(MyMenu& menu, int action, const wxString& keyword);
bool ZORPUSPS4CBCmd(MyMenu& menu, int action, const wxString& keyword);
bool ZORPOMRInitCmd(MyMenu& menu, int action, const wxString& keyword);

BuilderTable BarcodeBuilderTable();
