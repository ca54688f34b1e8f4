// Collects the source (project, container or CSV file) and the target
// project of a database merge.
#pragma once

#include <wx/dialog.h>

class wxConfigBase;
class wxTextCtrl;

class MergeProjectsDlg : public wxDialog {
public:
    MergeProjectsDlg(wxConfigBase* config, wxWindow* parent, wxWindowID id, const wxString& title,
                     const wxPoint& pos, const wxSize& size, long style, const wxString& name);

    wxString GetSourcePath() const;
    wxString GetTargetPath() const;
    wxTextCtrl* GetSourceField() { return m_source; }
    wxTextCtrl* GetTargetField() { return m_target; }

    void OnBrowse(wxCommandEvent& event);
    void OnOK(wxCommandEvent& event);

private:
    wxConfigBase* m_config;
    wxTextCtrl* m_source;
    wxTextCtrl* m_target;
};

// The project name of a path: the part before the last '.', after its last
// separator.
wxString MergeProjectName(const wxString& path);
