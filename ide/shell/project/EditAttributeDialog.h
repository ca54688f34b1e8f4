// Edits one text: a project attribute or a resource's description.
#pragma once

#include <wx/dialog.h>

class EditAttributeDialog : public wxDialog {
public:
    // The value a cancelled dialog returns.
    static const wxString Cancelled;  // "<cancel>"

    EditAttributeDialog(const wxString& value, bool multiLine, wxWindow* parent, wxWindowID id, const wxString& title,
                        const wxPoint& pos, const wxSize& size, long style);
    wxString GetValue() const { return m_value; }

private:
    void OnOK(wxCommandEvent& event);
    void OnCancel(wxCommandEvent& event);
    void Finish(int code);

    wxString m_value;
    bool m_multiLine;
};
