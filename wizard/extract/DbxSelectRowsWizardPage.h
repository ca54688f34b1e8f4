// The row criteria page: up to four criteria joined by And or Or, a cap on
// the number of rows, views of the rows in a grid window. Leaving it forward
// fetches the sample rows into the shared spool and prepares the per-column
// format settings of the formatting page.
#pragma once

#include "DbxWizardPageSimple.h"

#include <wx/menu.h>

#include <memory>

class DbxWhere;
class wxButton;
class wxPanel;
class wxRadioButton;
class wxTextCtrl;

namespace zorpwiz {

// The configuration key of the maximum rows field's default.
extern const char* const MaxRowsDefaultKey;  // "Vedova.DOZU.MaxRowsDflt"

class DbxSelectRowsWizardPage : public DbxWizardPageSimple {
public:
    enum {
        SetDefaultId = 1000, HelpId = 1001, ViewRowsId = 1002,
        ViewAllRowsAllColumnsId = 1003, ViewAllRowsSelectedColumnsId = 1004,
        ViewSelectedRowsAllColumnsId = 1005, ViewSelectedRowsSelectedColumnsId = 1006,
    };
    static constexpr int CriterionCount = 4;

    DbxSelectRowsWizardPage(IdeWizard* wizard, std::shared_ptr<DbxExtractState> state);
    ~DbxSelectRowsWizardPage() override;

    // The formatting page, or the output parameters page when no output
    // column is numeric or a timestamp.
    wxWizardPage* GetNext() const override;

    // " WHERE (a) AND (b) OR (c)", or "" without criteria; false (after its
    // message) when a row is incomplete or holds a bad value.
    bool GetWhereClause(wxString& where);
    // The field's cap: -1 when empty; 0 (after its message) when below 1.
    long GetMaxRows();
    // Opens a grid window over the chosen rows and columns.
    void ViewRows(bool selectedRows, bool selectedColumns);
    // Why no row matches: one line per finding, each ending in "\n".
    wxString ExplainNoMatch();
    // Shows or hides the connectors by the filled criterion rows.
    void UpdateConnectors();

    DbxWhere* Criterion(int i) const { return m_criteria[i]; }
    wxRadioButton* AndButton(int gap) const { return m_and[gap]; }
    wxRadioButton* OrButton(int gap) const { return m_or[gap]; }
    wxTextCtrl* MaxRowsField() const { return m_maxRows; }
    wxStaticText* MaxRowsLabel() const { return m_maxRowsLabel; }

private:
    static void OnCriterionChanged(DbxWhere* row, bool clear);
    void OnWizPageChanged(wxWizardEvent& event);
    void OnWizPageChanging(wxWizardEvent& event);
    void OnSetDefaultButton(wxCommandEvent& event);
    void OnHelpButton(wxCommandEvent& event);
    void OnViewRowsButton(wxCommandEvent& event);
    void OnViewMenu(wxCommandEvent& event);

    // "SELECT <quoted columns> FROM <qualified table>".
    wxString SelectStatement(ArrayColumns& columns);
    // Rebuilds the formatted columns from the output columns and the fetched
    // rows, unless they were built for the same source, table and names.
    void PrepareFormattedColumns();
    void RefuseMaxRows();

    DbxWhere* m_criteria[CriterionCount] = {};
    wxRadioButton* m_and[CriterionCount - 1] = {};
    wxRadioButton* m_or[CriterionCount - 1] = {};
    wxPanel* m_connectors[CriterionCount - 1] = {};
    wxStaticText* m_maxRowsLabel = nullptr;
    wxTextCtrl* m_maxRows = nullptr;
    wxButton* m_viewButton = nullptr;
    std::unique_ptr<wxMenu> m_viewMenu;
    DataSource m_criteriaDataSource;
    Table m_criteriaTable;
    DataSource m_formatDataSource;
    Table m_formatTable;
};

// The title of a rows view: "Table 'people' - selected rows (3) - all columns",
// with "(count, 1000 shown)" from 1000 rows on.
wxString ViewRowsTitle(const wxString& table, bool selectedRows, long count, bool selectedColumns);

// Show date and show time defaults of the timestamp column at position p of
// the rows: both on without rows or when the first value is null; otherwise
// each on when some value before the first null has a date (time) part.
void DateTimeDefaults(DbxRowSpool& rows, const std::vector<int>& positions, ArrayColumns& columns);

}  // namespace zorpwiz
