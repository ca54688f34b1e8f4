// Asks for the folder and project names of a project copy, checks them and
// clears an existing destination on request.
#pragma once

#include <wx/dialog.h>

class wxCheckBox;
class wxConfigBase;
class wxStaticText;
class wxTextCtrl;

// The message for the first rule the name breaks (not empty, at most 32
// characters, only ASCII letters, digits, '.', '-' and '_'); empty when it
// keeps them all. folder picks the "Folder" or the "Project" texts.
wxString ProjectNameRuleBreach(const wxString& value, bool folder);

class ProjectAndFolderDlg : public wxDialog {
public:
    ProjectAndFolderDlg(wxConfigBase* config, wxWindow* parent, wxWindowID id, const wxString& title,
                        const wxPoint& pos, const wxSize& size, long style, const wxString& name);

    void SetProjectToCopy(const wxString& path);
    wxString GetFolderName() const;
    wxString GetProjectName() const;
    bool GetIncludeHistory() const;
    wxTextCtrl* GetFolderField() { return m_folder; }
    wxTextCtrl* GetProjectField() { return m_project; }
    wxCheckBox* GetHistoryBox() { return m_history; }

    void OnOK(wxCommandEvent& event);

private:
    wxConfigBase* m_config;
    wxStaticText* m_sourceText;
    wxTextCtrl* m_folder;
    wxTextCtrl* m_project;
    wxCheckBox* m_history;
    wxString m_sourcePath;
    wxString m_sourceName;
};
