// A file name field that refuses characters a file name may not hold: the
// refused text is reported and the last accepted text put back.
#pragma once

#include <wx/textctrl.h>

namespace zorpwiz {

class FileTextCtrl : public wxTextCtrl {
public:
    FileTextCtrl(wxWindow* parent, wxWindowID id, const wxString& value = wxString(),
                 const wxPoint& pos = wxDefaultPosition, const wxSize& size = wxDefaultSize, long style = 0);

private:
    void OnTextUpdated(wxCommandEvent& event);
    wxString m_lastAccepted;
};

}  // namespace zorpwiz
