// The two pages of a resource panel: the resource's own editor as the model
// page ("<name>:source") and the panel's view ("<name>:logical view"), with the
// "bmp_source" and "bmp_view" images.
#pragma once

#include <wx/string.h>

class MVCPanel;
class wxWindow;

// The editor window is moved into the panel first when it belongs elsewhere
// (a notebook page must be a child of its notebook). A null editor adds no
// model page.
void MVCPanelAddSourceAndView(MVCPanel& panel, wxWindow* editor, const wxString& name, wxWindow* view);
