// The framework's builders: the font pickers, which replace the operand at
// the cursor (true when one is chosen), and the resource properties.
#pragma once

#include <wx/string.h>

class MyMenu;
struct BuilderTable;

bool ZORPSelectFontCmd(MyMenu& menu, int action);
bool ZORPSelectFontIndexCmd(MyMenu& menu, int action);
bool ZORPResourcePropertiesCmd(MyMenu& menu, const wxString& name, const wxString& type);

BuilderTable FrameworkBuilderTable();
