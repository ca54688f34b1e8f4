// Asks whether a document that can be converted to PostScript is added as it
// is, as its converted copy, or both.
#pragma once

#include <wx/dialog.h>

class wxCheckBox;
class wxRadioBox;

class ConvertResourceQueryDialog : public wxDialog {
public:
    ConvertResourceQueryDialog(const wxString& file, wxWindow* parent, wxWindowID id, const wxString& title,
                               const wxPoint& pos, const wxSize& size, long style);
    // The option (0 original, 1 converted, 2 both) plus 256 when it is to be
    // used for every other selected file.
    int GetResult();
    wxRadioBox* GetOptions() { return m_options; }
    wxCheckBox* GetForAll() { return m_forAll; }

private:
    void OnOK(wxCommandEvent& event);

    wxString m_file;
    int m_result = 0;
    wxRadioBox* m_options;
    wxCheckBox* m_forAll;
};
