// The tabbed area below the preview that holds result pages.
#pragma once

#include <wx/notebook.h>

class OutputView : public wxNotebook {
public:
    OutputView(wxWindow* parent, int id, const wxPoint& pos, const wxSize& size, long style);

private:
    wxWindow* m_parent;  // not owned
};
