// The first extract page: the machine's ODBC data sources (system, user and
// file), a file data source from any folder, the data source administrator
// (re-listing when it ends), and the trial connection without a login that
// decides whether the login page comes next.
#pragma once

#include "AdjustedListCtrl.h"
#include "DbxWizardPageSimple.h"

#include <wx/process.h>
#include <wx/validate.h>

class wxButton;

namespace zorpwiz {

class DbxSelectDSNWizardPage;

// Copies the chosen data source into the shared state when the page is
// left forward, and tries a connection without user name and password.
class DataSourceListValidator : public wxValidator {
public:
    explicit DataSourceListValidator(DbxSelectDSNWizardPage* page) : m_page(page) {}
    wxObject* Clone() const override { return new DataSourceListValidator(*this); }
    bool TransferToWindow() override { return true; }
    bool TransferFromWindow() override;
    bool Validate(wxWindow*) override { return true; }

private:
    DbxSelectDSNWizardPage* m_page;
};

// The running administrator; its end re-lists the page's data sources. A
// page that goes away first detaches itself, so the end then does nothing.
class AdminProcess : public wxProcess {
public:
    explicit AdminProcess(DbxSelectDSNWizardPage* page) : m_page(page) {}
    void OnTerminate(int pid, int status) override;
    void Detach() { m_page = nullptr; }

private:
    DbxSelectDSNWizardPage* m_page;
};

class DbxSelectDSNWizardPage : public DbxWizardPageSimple {
public:
    enum { BrowseButtonId = 1002, AdminButtonId = 1000, HelpButtonId = 1001 };

    DbxSelectDSNWizardPage(IdeWizard* wizard, std::shared_ptr<DbxExtractState> state);
    ~DbxSelectDSNWizardPage() override;

    wxWizardPage* GetNext() const override;

    // Fills the list from the shared array (sorted by the sort column).
    void FillDataSourceList();
    void SortList();
    // Marks the row of the record selected and focused; -1 for none.
    void SelectRecord(long record);
    // Adds the file data source at path (or selects it when listed).
    void AddFileDataSource(const wxString& path);
    // Runs the administrator command of the configuration.
    void StartAdministrator();
    // The administrator ended: re-list and select a single new source.
    void AdministratorEnded(AdminProcess* process);

    AdjustedListCtrl* List() const { return m_list; }
    int SortColumn() const { return m_sortColumn; }
    bool SortAscending() const { return m_sortAscending; }
    int nothingSelected = 0;

private:
    friend class DataSourceListValidator;

    void OnWizPageChanged(wxWizardEvent& event);
    void OnWizPageChanging(wxWizardEvent& event);
    void OnColumnClick(wxListEvent& event);
    void OnBrowseButton(wxCommandEvent& event);
    void OnAdminButton(wxCommandEvent& event);
    void OnHelpButton(wxCommandEvent& event);
    void OnWizardButton(wxCommandEvent& event);

    AdjustedListCtrl* m_list = nullptr;
    wxButton* m_browse = nullptr;
    wxButton* m_admin = nullptr;
    wxButton* m_helpButton = nullptr;
    int m_sortColumn = 0;
    bool m_sortAscending = true;
    bool m_goingBack = false;
    std::vector<AdminProcess*> m_running;
};

// The configuration key of the administrator's command line.
extern const char* const OdbcAdminCommandKey;

}  // namespace zorpwiz
