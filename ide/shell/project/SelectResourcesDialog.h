// Lets the user pick several resources from a list.
#pragma once

#include <wx/dialog.h>

class wxListBox;

class SelectResourcesDialog : public wxDialog {
public:
    SelectResourcesDialog(const wxArrayString& choices, wxWindow* parent, wxWindowID id, const wxString& title,
                          const wxPoint& pos, const wxSize& size, long style);
    ~SelectResourcesDialog() override;
    // Appends the selected items' texts in list order.
    void GetSelections(wxArrayString& selections) const;
    wxListBox* GetList() { return m_list; }

private:
    void OnButton(wxCommandEvent& event);

    wxListBox* m_list;
};
