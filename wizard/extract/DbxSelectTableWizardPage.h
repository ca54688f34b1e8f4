// The table page: the tables of the connected data source, a pop-up grid of
// a table's first rows, and the chosen table with its row count and columns.
#pragma once

#include "AdjustedListCtrl.h"
#include "DbxWizardPageSimple.h"

class wxButton;

namespace zorpwiz {

// The most rows a grid view fetches.
constexpr long MaxViewRows = 1000;

class DbxSelectTableWizardPage : public DbxWizardPageSimple {
public:
    DbxSelectTableWizardPage(IdeWizard* wizard, std::shared_ptr<DbxExtractState> state);

    wxWizardPage* GetPrev() const override;
    // Opens the grid window of the table behind the row (none on a failure).
    void ViewTable(long row);

    AdjustedListCtrl* List() const { return m_list; }
    wxButton* ViewButton() const { return m_view; }

private:
    void OnWizPageChanged(wxWizardEvent& event);
    void OnWizPageChanging(wxWizardEvent& event);
    void OnItemSelected(wxListEvent& event);
    void OnItemActivated(wxListEvent& event);
    void OnViewTableButton(wxCommandEvent& event);

    AdjustedListCtrl* m_list = nullptr;
    wxButton* m_view = nullptr;
};

// "Table '%1$s' - %2$d rows", with "(%3$d shown)" past the grid's limit.
wxString ViewTableTitle(const wxString& table, long count);

}  // namespace zorpwiz
