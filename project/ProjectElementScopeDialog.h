// Asks where a resource that is not yet part of the project is placed
// (Local, Folder Shared, Global Shared) and under which file name.
#pragma once

#include <wx/dialog.h>

class wxRadioButton;
class wxTextCtrl;

class ProjectElementScopeDialog : public wxDialog {
public:
    enum { ID_OK = 900, ID_LOCAL = 901, ID_FSHARED = 902, ID_GSHARED = 903 };

    ProjectElementScopeDialog(const wxString& resourcePath, wxWindow* parent, wxWindowID id, const wxString& title,
                              const wxPoint& pos, const wxSize& size, long style);

    // Folder paths (ending in a separator) that chosen names are tested against.
    void SetLocalPath(const wxString& path) { m_localPath = path; }
    void SetFSharedPath(const wxString& path) { m_fsharedPath = path; }
    void SetGSharedPath(const wxString& path) { m_gsharedPath = path; }

    int GetScope() const { return m_scope; }
    wxString GetName() const override { return m_name; }

    wxTextCtrl* GetNameCtrl() const { return m_nameCtrl; }
    wxRadioButton* GetScopeButton(int scope) const;

    // Checks the typed name; closes with wxID_OK when it is accepted.
    void OnOK(wxCommandEvent& event);
    void OnScope(wxCommandEvent& event);

private:
    wxString m_resourcePath;
    wxString m_name;
    wxString m_localPath;
    wxString m_fsharedPath;
    wxString m_gsharedPath;
    int m_scope = 0;
    wxRadioButton* m_local = nullptr;
    wxRadioButton* m_fshared = nullptr;
    wxRadioButton* m_gshared = nullptr;
    wxTextCtrl* m_nameCtrl = nullptr;
};
