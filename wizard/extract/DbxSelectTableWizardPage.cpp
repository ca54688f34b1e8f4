/*
 * Fills the wizard's table list from the shared extract state, previews a table's first rows in a
 * pop-up grid, and on leaving forward stores the chosen table with its row count and columns in
 * that state. The list is filled in the order of state.tables, so a list row doubles as an index
 * into that array, which both the preview and the leaving handler depend on. The preview works on
 * local copies and leaves the stored choice alone; leaving forward overwrites it and vetoes the
 * page change when a check fails.
 */
#include "DbxSelectTableWizardPage.h"

#include "DbxRowSpool.h"
#include "GridDialog.h"
#include "trace/TraceLog.h"
#include "WizWidgets.h"

#include <wx/button.h>
#include <wx/intl.h>
#include <wx/sizer.h>

namespace zorpwiz {

// The limit itself still counts as fully shown: 1000 rows give "Table 'people' - 1000 rows", while
// 1001 give "Table 'people' - 1001 rows (1000 shown)". The numbered placeholders let a translation
// reorder the arguments.
wxString ViewTableTitle(const wxString& table, long count) {
    if (count <= MaxViewRows) return wxString::Format(_("Table '%1$s' - %2$d rows"), table, int(count));
    return wxString::Format(_("Table '%1$s' - %2$d rows (%3$d shown)"), table, int(count), int(MaxViewRows));
}

DbxSelectTableWizardPage::DbxSelectTableWizardPage(IdeWizard* wizard, std::shared_ptr<DbxExtractState> state)
    : DbxWizardPageSimple(wizard, std::move(state)) {
    const wxString tip = _("Select a table from which to extract data for the sample file.");
    wxStaticText* heading = CreateBoldTextBelow(this, titleText, _("Select a Table"));
    wxStaticText* label = CreateBoldLabel(this, _("Tables:"));
    label->SetToolTip(tip);
    m_list = new AdjustedListCtrl(this, wxID_ANY);
    m_list->AppendColumn(_("Name"));
    m_list->AppendColumn(_("Type"));
    m_list->SetToolTip(tip);
    m_view = new wxButton(this, wxID_ANY, _("View Table"));
    m_view->SetToolTip(_("View the table data in a pop-up grid."));

    auto* column = new wxBoxSizer(wxVERTICAL);
    column->Add(titleText, 0, wxALIGN_CENTER_HORIZONTAL);
    column->Add(heading, 0, wxALIGN_CENTER_HORIZONTAL | wxTOP, 10);
    column->Add(label, 0, wxLEFT | wxTOP, 5);
    // Proportion 1 hands the spare height to the list; the other items have 0 and keep their own
    // height.
    column->Add(m_list, 1, wxEXPAND | wxLEFT | wxRIGHT, 5);
    column->Add(m_view, 0, wxALIGN_CENTER_HORIZONTAL | wxTOP, 10);
    SetSizer(column);

    Bind(wxEVT_WIZARD_PAGE_CHANGED, &DbxSelectTableWizardPage::OnWizPageChanged, this);
    Bind(wxEVT_WIZARD_PAGE_CHANGING, &DbxSelectTableWizardPage::OnWizPageChanging, this);
    m_list->Bind(wxEVT_LIST_ITEM_SELECTED, &DbxSelectTableWizardPage::OnItemSelected, this);
    m_list->Bind(wxEVT_LIST_ITEM_ACTIVATED, &DbxSelectTableWizardPage::OnItemActivated, this);
    m_view->Bind(wxEVT_BUTTON, &DbxSelectTableWizardPage::OnViewTableButton, this);
}

// The state is read on each call, so the answer follows the login need of the data source chosen
// last.
wxWizardPage* DbxSelectTableWizardPage::GetPrev() const {
    const DbxExtractState& state = State();
    return state.loginNeeded ? state.loginPage : state.dataSourcePage;
}

void DbxSelectTableWizardPage::OnWizPageChanged(wxWizardEvent& event) {
    event.Skip();
    // Coming back from a later page stops here, which keeps the list and its selection as the user
    // left them.
    if (!event.GetDirection() || event.GetPage() != this) return;
    MethodTrace trace(m_trace, 512, "DbxSelectTableWizardPage::OnWizPageChanged()");
    const ArrayTables& tables = State().tables;
    const wxArrayString names = TableDisplayNames(tables);
    m_list->DeleteAllItems();
    for (size_t i = 0; i < tables.GetCount(); ++i) {
        // Inserting at position i keeps the list row equal to the index in state.tables; sorting
        // the list would break the lookups by row.
        const long row = m_list->InsertItem(long(i), names[i]);
        m_list->SetItem(row, 1, tables[i].m_type);
    }
    if (tables.GetCount() == 1)
        m_list->SetItemState(0, wxLIST_STATE_SELECTED | wxLIST_STATE_FOCUSED,
                             wxLIST_STATE_SELECTED | wxLIST_STATE_FOCUSED);
    // The only table, selected above, can be viewed at once: the list's
    // selection notice may come before this point or not at all.
    m_view->Enable(m_list->GetSelectedItemCount() > 0);
    m_list->AdjustColumnWidths();
}

// Nothing disables the button again on deselection, so the button's handler looks for a selected
// row itself.
void DbxSelectTableWizardPage::OnItemSelected(wxListEvent& event) {
    m_view->Enable(true);
    event.Skip();
}

void DbxSelectTableWizardPage::OnItemActivated(wxListEvent& event) { ViewTable(event.GetIndex()); }

void DbxSelectTableWizardPage::OnViewTableButton(wxCommandEvent&) {
    MethodTrace trace(m_trace, 512, "DbxSelectTableWizardPage::OnViewTableButton()");
    // The search starts before the first row at -1 and also returns -1 when no row is selected.
    const long row = m_list->GetNextItem(-1, wxLIST_NEXT_ALL, wxLIST_STATE_SELECTED);
    if (row >= 0) ViewTable(row);
}

void DbxSelectTableWizardPage::ViewTable(long row) {
    DbxExtractState& state = State();
    if (row < 0 || size_t(row) >= state.tables.GetCount()) return;
    // A copy, so that looking at one table does not change the one stored for the later pages.
    Table table = state.tables[size_t(row)];
    long count = 0;
    // This count goes into the window title; the fetch below is capped separately by MaxViewRows.
    if (!Extract()->GetRowCount(state.dataSource, table, count, wxString())) {
        ReportFailure(_("ODBC Error"));
        return;
    }
    ArrayColumns columns;
    if (!Extract()->GetColumns(state.dataSource, table, columns)) {
        ReportFailure(_("ODBC Error"));
        return;
    }
    // An empty column list would leave nothing between SELECT and FROM in the statement built
    // below.
    if (columns.IsEmpty()) {
        ShowWizardError(_("There are no accessible columns in this table"), _("No Columns"));
        return;
    }
    wxString sql = "SELECT ";
    // The separator precedes every column but the first, so id and name become the quoted id, a
    // comma and the quoted name.
    for (size_t i = 0; i < columns.GetCount(); ++i)
        sql += (i ? ", " : "") + Extract()->QuoteIdentifier(state.dataSource, table, columns[i]);
    sql += " FROM " + Extract()->GetQualifiedTableName(state.dataSource, table);
    // The rows go to a spool file: the grid reads them from there.
    auto rows = std::make_shared<DbxRowSpool>();
    bool allRead = false;
    if (!Extract()->GetRows(sql, columns, int(MaxViewRows), *rows, &allRead)) {
        ReportFailure(_("SQL Error"));
        return;
    }
    // The window is created after the last step that can fail, so an error return leaves no empty
    // grid behind.
    auto* grid = new GridDialog(this, wxID_ANY, ViewTableTitle(table.m_name, count), wxDefaultPosition,
                                wxDefaultSize, wxCAPTION | wxSYSTEM_MENU | wxRESIZE_BORDER, "dialogBox");
    grid->SetData(columns, rows, state.DisplayFormat());
    grid->Show();
}

void DbxSelectTableWizardPage::OnWizPageChanging(wxWizardEvent& event) {
    // Going back needs no valid choice, so the checks below apply to forward moves alone.
    if (!event.GetDirection() || event.GetPage() != this) return;
    MethodTrace trace(m_trace, 512, "DbxSelectTableWizardPage::OnWizPageChanging()");
    DbxExtractState& state = State();
    const long row = m_list->GetNextItem(-1, wxLIST_NEXT_ALL, wxLIST_STATE_SELECTED);
    if (row < 0 || size_t(row) >= state.tables.GetCount()) {
        ShowWizardError(_("You haven't selected a table"), _("Nothing Selected"));
        event.Veto();
        return;
    }
    // The copy has to come before the row count is fetched, because the count is written into
    // state.table itself and a later copy would overwrite it.
    state.table = state.tables[size_t(row)];
    if (!Extract()->GetRowCount(state.dataSource, state.table, state.table.m_rowCount, wxString())) {
        ReportFailure(_("ODBC Error"));
        event.Veto();
        return;
    }
    // An empty table is refused before its columns are asked for, so the pages after this one
    // start from a table that had at least one row.
    if (state.table.m_rowCount == 0) {
        ShowWizardError(_("There is no data in this table"), _("Empty Table"));
        event.Veto();
        return;
    }
    if (!Extract()->GetColumns(state.dataSource, state.table, state.tableColumns)) {
        ReportFailure(_("ODBC Error"));
        event.Veto();
        return;
    }
    if (state.tableColumns.IsEmpty()) {
        ShowWizardError(_("There are no accessible columns in this table"), _("No Columns"));
        event.Veto();
    }
}

}  // namespace zorpwiz
