// A panel whose shown children each take its whole client area: the holder of
// a text control that a resource owns and places here.
#pragma once

#include <wx/panel.h>

class FillPanel : public wxPanel {
public:
    FillPanel(wxWindow* parent, const wxString& name = wxPanelNameStr);
    // Sizes the children to the client area.
    void Fit();

private:
    void OnSize(wxSizeEvent& event);
};
