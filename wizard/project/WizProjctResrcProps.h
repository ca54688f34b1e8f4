// The last page of the project wizard: every resource of the project with a
// scope (this project, the folder's projects, all folders) and a
// description; Finish copies the resources into the folders of their scopes.
#pragma once

#include "stepwise/IdeWizardPage.h"

#include <vector>

class wxListBox;
class wxTextCtrl;

namespace zorpwiz {

class WizRadioButton;

enum ResourcePageIds {
    WizResourceNamesId = 1101,
    WizResourceScopesId = 1102,
    WizResourceDescriptionId = 1104,
    WizScopeLocalId = 1116,
    WizScopeFolderId = 1117,
    WizScopeGlobalId = 1118,
};

class WizProjctResrcProps : public IdeWizardPage {
public:
    WizProjctResrcProps(IdeWizard* wizard, int kind);
    ~WizProjctResrcProps() override;

    wxListBox* GetNameList() const { return m_names; }
    wxTextCtrl* GetDescriptionField() const { return m_description; }
    WizRadioButton* GetScopeButton(int scope) const { return m_scopeButtons[scope]; }
    int GetRowScope(int row) const { return m_rows[size_t(row)].scope; }
    const wxString& GetRowDescription(int row) const { return m_rows[size_t(row)].description; }
    int GetMainSubmissionRow() const { return m_mainRow; }

    // The name list's selection changed (also after a key moved it).
    void OnNameSelect(wxCommandEvent& event);

private:
    struct Row {
        int scope = 0;
        wxString description;
    };

    void LoadResources();
    void ShowRowScope(int row);
    void SwitchDescriptionTo(int row);
    void SetRowScope(int row, int scope);
    void OnScopeListSelect(wxCommandEvent& event);
    void OnScopeButton(wxCommandEvent& event);
    void OnDescriptionText(wxCommandEvent& event);
    void OnKey(wxKeyEvent& event);
    void OnPageChanged(wxWizardEvent& event);
    void OnPageChanging(wxWizardEvent& event);
    void RunSelection(const wxArrayInt& rows, wxListBox* mirror);

    std::vector<Row> m_rows;
    wxArrayInt m_selection;
    int m_currentRow = -1;
    int m_shownRow = -1;
    int m_currentScope = 0;
    bool m_descriptionChanged = false;
    int m_mainRow = -1;
    wxString m_descriptionValue;
    wxListBox* m_names = nullptr;
    wxListBox* m_scopes = nullptr;
    wxStaticText* m_scopeLabel = nullptr;
    WizRadioButton* m_scopeButtons[3] = {nullptr, nullptr, nullptr};
    wxTextCtrl* m_description = nullptr;
};

// The scope list's text of a scope: "Local", "FShared", "GShared"; an
// unresolved scope shows as Local.
wxString ScopeName(int scope);

}  // namespace zorpwiz
