/*
 * Lets the user pick and order the output columns of the chosen table. Both lists carry, as item
 * data, the index of each row's column in tableColumns; the names shown are for the eye, and
 * lookups go by that index. Arrow buttons and activated rows edit the output list. A forward move
 * off the page turns that list into outputColumns, in list order, and sorts those into numeric and
 * date-time columns for the later pages. The view button runs a SELECT of its own and changes none
 * of these answers.
 */
#include "DbxSelectColumnsWizardPage.h"

#include "DbxRowSpool.h"
#include "DbxSelectTableWizardPage.h"
#include "GridDialog.h"
#include "trace/TraceLog.h"
#include "WizWidgets.h"

#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/intl.h>
#include <wx/msgdlg.h>
#include <wx/sizer.h>
#include <wx/utils.h>

namespace zorpwiz {

// Fills both lists with positions in the columns passed in, not in the table, so they hold only as
// long as that order does. Types 4, 12, 11 and 2 in that order give numeric {0, 3} and dateTime
// {2}; 12 belongs to neither. Clearing first lets the page be left forwards again without doubling
// the entries.
void ClassifyOutputColumns(const ArrayColumns& columns, std::vector<int>& numeric, std::vector<int>& dateTime) {
    numeric.clear();
    dateTime.clear();
    for (size_t i = 0; i < columns.GetCount(); ++i) {
        switch (columns[i].m_sqlType) {
            case -6: case -5: case 2: case 3: case 4: case 5: case 6: case 7: case 8:
                numeric.push_back(int(i));
                break;
            case 11: dateTime.push_back(int(i)); break;
            default: break;
        }
    }
}

DbxSelectColumnsWizardPage::DbxSelectColumnsWizardPage(IdeWizard* wizard, std::shared_ptr<DbxExtractState> state)
    : DbxWizardPageSimple(wizard, std::move(state)) {
    wxStaticText* heading = CreateBoldTextBelow(this, titleText, _("Select Output Columns"));
    m_tableLabel = CreateBoldLabel(this, _("Table\nColumns:"));
    wxStaticText* outputLabel = CreateBoldLabel(this, _("Output\nColumns:"));
    outputLabel->SetToolTip(_("These columns will be output to the sample file."));
    m_tableList = new wxListCtrl(this, TableListId, wxDefaultPosition, wxDefaultSize, wxLC_REPORT);
    m_outputList = new wxListCtrl(this, OutputListId, wxDefaultPosition, wxDefaultSize,
                                  wxLC_REPORT | wxLC_SINGLE_SEL);
    m_tableList->AppendColumn(_("Name"));
    m_outputList->AppendColumn(_("Name"));
    struct ButtonSpec {
        int id;
        ArrowKind arrow;
        const char* tip;
    } const specs[] = {
        {RightArrowId, ArrowKind::Right, "Put one or more selected table columns into the output list."},
        {RightDoubleArrowId, ArrowKind::RightDouble, "Put all table columns into the output list."},
        {LeftArrowId, ArrowKind::Left, "Remove the selected column from the output list."},
        {LeftDoubleArrowId, ArrowKind::LeftDouble, "Remove all columns from the output list."},
        {UpArrowId, ArrowKind::Up, "Move the selected column up one in the list."},
        {DownArrowId, ArrowKind::Down, "Move the selected column down one in the list."},
    };
    auto* arrows = new wxBoxSizer(wxVERTICAL);
    auto* upDown = new wxBoxSizer(wxHORIZONTAL);
    for (const ButtonSpec& spec : specs) {
        auto* button = new MyBitmapButton(this, spec.id, DrawArrowBitmap(spec.arrow));
        button->SetToolTip(wxGetTranslation(spec.tip));
        if (spec.id == UpArrowId || spec.id == DownArrowId)
            upDown->Add(button, 0, wxLEFT, 5);
        else
            arrows->Add(button, 0, wxTOP, spec.id == LeftArrowId ? 20 : 5);
    }
    m_view = new wxButton(this, ViewTableId, _("View Table"));
    m_view->SetToolTip(_("View data for all columns or the selected columns in a pop-up grid."));
    // A popup menu belongs to no menu bar, so the page owns it and deletes it.
    m_viewMenu = std::make_unique<wxMenu>();
    m_viewMenu->Append(ViewAllColumnsId, _("View All Columns"));
    m_viewMenu->Append(ViewSelectedColumnsId, _("View Selected Columns"));
    m_names = new wxCheckBox(this, wxID_ANY, _("Include Column Names in Output"));
    m_names->SetValue(true);
    m_names->SetToolTip(_("Check this to have the first row of output data be the column names."));

    auto* left = new wxBoxSizer(wxVERTICAL);
    left->Add(m_tableLabel);
    left->Add(m_tableList, 1, wxEXPAND);
    auto* right = new wxBoxSizer(wxVERTICAL);
    right->Add(outputLabel);
    right->Add(m_outputList, 1, wxEXPAND);
    auto* lists = new wxBoxSizer(wxHORIZONTAL);
    lists->Add(left, 1, wxEXPAND);
    lists->Add(arrows, 0, wxALIGN_CENTER_VERTICAL | wxLEFT | wxRIGHT, 10);
    lists->Add(right, 1, wxEXPAND | wxRIGHT, 5);
    // "View Table" under the table list, level with the up/down buttons
    // centred under the output list.
    auto* viewCell = new wxBoxSizer(wxHORIZONTAL);
    viewCell->Add(m_view, 0, wxALIGN_CENTER_VERTICAL);
    auto* upDownCell = new wxBoxSizer(wxHORIZONTAL);
    upDownCell->AddStretchSpacer();
    upDownCell->Add(upDown, 0, wxALIGN_CENTER_VERTICAL);
    upDownCell->AddStretchSpacer();
    auto* buttons = new wxBoxSizer(wxHORIZONTAL);
    buttons->Add(viewCell, 1, wxEXPAND);
    // The 20 is the border of 10 on each side of the arrows above, so arrows 30 wide give a spacer
    // of 50 and the two cells line up with the two lists.
    buttons->AddSpacer(arrows->GetMinSize().x + 20);
    buttons->Add(upDownCell, 1, wxEXPAND | wxRIGHT, 5);
    auto* column = new wxBoxSizer(wxVERTICAL);
    column->Add(titleText, 0, wxALIGN_CENTER_HORIZONTAL);
    column->Add(heading, 0, wxALIGN_CENTER_HORIZONTAL | wxTOP, 10);
    column->Add(lists, 1, wxEXPAND | wxTOP, 2);
    column->Add(buttons, 0, wxEXPAND | wxTOP, 5);
    column->Add(m_names, 0, wxTOP, 5);
    SetSizer(column);

    Bind(wxEVT_WIZARD_PAGE_CHANGED, &DbxSelectColumnsWizardPage::OnWizPageChanged, this);
    Bind(wxEVT_WIZARD_PAGE_CHANGING, &DbxSelectColumnsWizardPage::OnWizPageChanging, this);
    Bind(wxEVT_BUTTON, &DbxSelectColumnsWizardPage::OnRightArrow, this, RightArrowId);
    Bind(wxEVT_BUTTON, &DbxSelectColumnsWizardPage::OnRightDoubleArrow, this, RightDoubleArrowId);
    Bind(wxEVT_BUTTON, &DbxSelectColumnsWizardPage::OnLeftArrow, this, LeftArrowId);
    Bind(wxEVT_BUTTON, &DbxSelectColumnsWizardPage::OnLeftDoubleArrow, this, LeftDoubleArrowId);
    // The two ids form a range, so OnUpDown gets each button id from UpArrowId to DownArrowId; an
    // id placed between them would land there as well.
    Bind(wxEVT_BUTTON, &DbxSelectColumnsWizardPage::OnUpDown, this, UpArrowId, DownArrowId);
    m_tableList->Bind(wxEVT_LIST_ITEM_ACTIVATED, &DbxSelectColumnsWizardPage::OnTableColumnActivated, this);
    m_outputList->Bind(wxEVT_LIST_ITEM_ACTIVATED, &DbxSelectColumnsWizardPage::OnOutputColumnActivated, this);
    Bind(wxEVT_BUTTON, &DbxSelectColumnsWizardPage::OnViewTableButton, this, ViewTableId);
    Bind(wxEVT_MENU, [this](wxCommandEvent&) { ViewColumns(false); }, ViewAllColumnsId);
    Bind(wxEVT_MENU, [this](wxCommandEvent&) { ViewColumns(true); }, ViewSelectedColumnsId);
}

// The row count is the one stored with the table, not the number of rows fetched. With 3 rows and
// a higher limit, the selected columns of table T read "Table 'T' - selected columns - 3 rows";
// from MaxViewRows upwards the number shown is added.
wxString ViewColumnsTitle(const wxString& table, long count, bool outputOnly) {
    wxString title = wxString::Format(_("Table '%s'"), table);
    if (outputOnly) title += " - " + _("selected columns");
    title += " - " + wxString::Format(_("%d rows"), int(count));
    if (count >= MaxViewRows) title += " " + wxString::Format(_("(%d shown)"), int(MaxViewRows));
    return title;
}

void DbxSelectColumnsWizardPage::OnViewTableButton(wxCommandEvent&) {
    MethodTrace trace(m_trace, 512, "DbxSelectColumnsWizardPage::OnViewTableButton()");
    // With nothing in the output list the menu would offer an empty choice, so all columns are
    // shown at once.
    if (m_outputList->GetItemCount() == 0) {
        ViewColumns(false);
        return;
    }
    const wxRect button = m_view->GetRect();
    PopupMenu(m_viewMenu.get(), button.GetBottomLeft());
}

void DbxSelectColumnsWizardPage::ViewColumns(bool outputOnly) {
    DbxExtractState& state = State();
    ArrayColumns columns;
    wxListCtrl* list = outputOnly ? m_outputList : m_tableList;
    for (long row = 0; row < list->GetItemCount(); ++row) {
        const size_t index = size_t(list->GetItemData(row));
        if (index < state.tableColumns.GetCount()) columns.Add(state.tableColumns[index]);
    }
    if (columns.IsEmpty()) return;
    wxString sql = "SELECT ";
    // The SELECT names the columns in the order of the array that also goes to GetRows and the
    // grid, so that value i of a row belongs to columns[i].
    for (size_t i = 0; i < columns.GetCount(); ++i)
        sql += (i ? ", " : "") + Extract()->QuoteIdentifier(state.dataSource, state.table, columns[i]);
    sql += " FROM " + Extract()->GetQualifiedTableName(state.dataSource, state.table);
    auto rows = std::make_shared<DbxRowSpool>();
    bool allRead = false;
    if (!Extract()->GetRows(sql, columns, int(MaxViewRows), *rows, &allRead)) {
        // The whole report here: the statement is built from the user's choice.
        const wxString report = Extract()->GetLastErrorDetails();
        if (m_trace) m_trace->Trace(1, "%s", report);
        wxMessageDialog box(nullptr, report, _("SQL Error"), wxOK | wxICON_ERROR);
        box.ShowModal();
        return;
    }
    auto* grid = new GridDialog(this, wxID_ANY, ViewColumnsTitle(state.table.m_name, state.table.m_rowCount, outputOnly),
                                wxDefaultPosition, wxDefaultSize, wxCAPTION | wxSYSTEM_MENU | wxRESIZE_BORDER,
                                "dialogBox");
    // This view uses DisplayFormat, whereas the formatting page previews with OutputFormat. Show
    // returns at once, and the shared_ptr lets the dialog hold the rows after this call has ended.
    grid->SetData(columns, rows, state.DisplayFormat());
    grid->Show();
}

// Finds a button by its window id among the page's children, so UpdateArrowButtons can run only
// after the constructor has made the arrows.
MyBitmapButton* DbxSelectColumnsWizardPage::Button(int id) const {
    return dynamic_cast<MyBitmapButton*>(FindWindow(id));
}

std::vector<long> DbxSelectColumnsWizardPage::OutputIndexes() const {
    std::vector<long> indexes;
    for (long i = 0; i < m_outputList->GetItemCount(); ++i) indexes.push_back(long(m_outputList->GetItemData(i)));
    return indexes;
}

void DbxSelectColumnsWizardPage::SelectAndFocus(wxListCtrl* list, long row) {
    list->SetItemState(row, wxLIST_STATE_SELECTED | wxLIST_STATE_FOCUSED, wxLIST_STATE_SELECTED | wxLIST_STATE_FOCUSED);
    list->EnsureVisible(row);
}

void DbxSelectColumnsWizardPage::AddOutputColumn(long column, long position) {
    // The column must be a valid index into tableColumns, which it is when taken from the item
    // data of the table list. The row InsertItem returns, not the position asked for, gets the
    // index.
    const long row = m_outputList->InsertItem(position, State().tableColumns[size_t(column)].m_name);
    m_outputList->SetItemData(row, column);
}

void DbxSelectColumnsWizardPage::RemoveOutputColumn(long row) {
    m_outputList->DeleteItem(row);
    const long count = m_outputList->GetItemCount();
    // The row that moved up into the gap is selected, or the last one if the end was removed, so
    // repeated clicks keep removing. Of three rows, removing row 2 selects row 1; removing row 0
    // selects the new row 0.
    if (count > 0) SelectAndFocus(m_outputList, row < count ? row : count - 1);
}

long DbxSelectColumnsWizardPage::OutputSelection() const {
    return m_outputList->GetNextItem(-1, wxLIST_NEXT_ALL, wxLIST_STATE_SELECTED);
}

// The handlers that add chosen columns ask this before inserting, which keeps a column from being
// put into the output twice.
bool DbxSelectColumnsWizardPage::InOutput(long column) const {
    for (long index : OutputIndexes())
        if (index == column) return true;
    return false;
}

void DbxSelectColumnsWizardPage::SwapOutputRows(long a, long b) {
    const wxString textA = m_outputList->GetItemText(a), textB = m_outputList->GetItemText(b);
    // Text and item data must travel together: the text is what the user sees, the data is what
    // OnWizPageChanging reads.
    const wxUIntPtr dataA = m_outputList->GetItemData(a), dataB = m_outputList->GetItemData(b);
    m_outputList->SetItemText(a, textB);
    m_outputList->SetItemData(a, long(dataB));
    m_outputList->SetItemText(b, textA);
    m_outputList->SetItemData(b, long(dataA));
    // The selection follows the moved column, so Up or Down can be pressed again to carry it
    // further.
    m_outputList->SetItemState(a, 0, wxLIST_STATE_SELECTED);
    SelectAndFocus(m_outputList, b);
}

void DbxSelectColumnsWizardPage::UpdateArrowButtons() {
    const int count = m_outputList->GetItemCount();
    // Depends on the number of rows alone, so the handlers that add or remove rows call this, and
    // OnUpDown need not.
    Button(LeftArrowId)->Enable(count >= 1);
    Button(LeftDoubleArrowId)->Enable(count >= 1);
    Button(UpArrowId)->Enable(count >= 2);
    Button(DownArrowId)->Enable(count >= 2);
}

void DbxSelectColumnsWizardPage::OnWizPageChanged(wxWizardEvent& event) {
    event.Skip();
    if (!event.GetDirection() || event.GetPage() != this) return;
    MethodTrace trace(m_trace, 512, "DbxSelectColumnsWizardPage::OnWizPageChanged()");
    DbxExtractState& state = State();
    m_tableList->DeleteAllItems();
    for (size_t i = 0; i < state.tableColumns.GetCount(); ++i) {
        const long row = m_tableList->InsertItem(long(i), state.tableColumns[i].m_name);
        m_tableList->SetItemData(row, long(i));
    }
    m_tableList->SetColumnWidth(0, wxLIST_AUTOSIZE);
    m_tableLabel->SetToolTip(wxString::Format(_("These are the columns in table '%s'."), state.table.m_name));
    const bool sameTable = state.table.m_name == m_lastTable.m_name && state.table.m_owner == m_lastTable.m_owner;
    // Old rows hold indexes into the former table's columns, which would name the wrong columns in
    // a new one. The owner is compared as well because two owners may have tables of the same
    // name.
    if (state.dataSource != m_lastDataSource || !sameTable) m_outputList->DeleteAllItems();
    m_lastDataSource = state.dataSource;
    m_lastTable = state.table;
    UpdateArrowButtons();
}

void DbxSelectColumnsWizardPage::OnRightArrow(wxCommandEvent&) {
    MethodTrace trace(m_trace, 512, "DbxSelectColumnsWizardPage::OnRightArrow()");
    const long selection = OutputSelection();
    // With output A, B, C, A selected there, and D and E selected in the table: position starts at
    // 1, D goes to 1 and E to 2, giving A, D, E, B, C with E selected. With no selection the new
    // columns go to the end.
    long position = selection >= 0 ? selection + 1 : m_outputList->GetItemCount();
    const long first = position;
    long selected = 0, lastSelected = -1, lastAdded = -1;
    for (long row = 0; row < m_tableList->GetItemCount(); ++row) {
        if (!(m_tableList->GetItemState(row, wxLIST_STATE_SELECTED) & wxLIST_STATE_SELECTED)) continue;
        ++selected;
        lastSelected = row;
        const long column = long(m_tableList->GetItemData(row));
        // Already counted as selected, so a lone column that is in the output still lets the table
        // list step down and sounds no bell.
        if (InOutput(column)) continue;
        AddOutputColumn(column, position);
        lastAdded = position++;
    }
    if (lastAdded >= 0) {
        // The old selection stands above the inserted rows, so its index still holds.
        if (selection >= 0) m_outputList->SetItemState(selection, 0, wxLIST_STATE_SELECTED);
        m_outputList->EnsureVisible(first);
        SelectAndFocus(m_outputList, lastAdded);
    }
    // One row at a time steps down the table list.
    if (selected == 1 && lastSelected + 1 < m_tableList->GetItemCount()) {
        m_tableList->SetItemState(lastSelected, 0, wxLIST_STATE_SELECTED);
        SelectAndFocus(m_tableList, lastSelected + 1);
    }
    if (selected == 0) wxBell();
    UpdateArrowButtons();
}

void DbxSelectColumnsWizardPage::OnRightDoubleArrow(wxCommandEvent&) {
    m_outputList->DeleteAllItems();
    // Starting from an empty list drops any order the user had made and needs no test for
    // duplicates: column i simply becomes row i.
    for (long i = 0; i < long(State().tableColumns.GetCount()); ++i) AddOutputColumn(i, i);
    UpdateArrowButtons();
}

void DbxSelectColumnsWizardPage::OnLeftArrow(wxCommandEvent&) {
    const long selection = OutputSelection();
    if (selection < 0)
        wxBell();
    else
        RemoveOutputColumn(selection);
    UpdateArrowButtons();
}

void DbxSelectColumnsWizardPage::OnLeftDoubleArrow(wxCommandEvent&) {
    if (m_outputList->GetItemCount() == 0)
        wxBell();
    else
        m_outputList->DeleteAllItems();
    UpdateArrowButtons();
}

void DbxSelectColumnsWizardPage::OnUpDown(wxCommandEvent& event) {
    const long selection = OutputSelection();
    const long target = event.GetId() == UpArrowId ? selection - 1 : selection + 1;
    // The selection is tested on its own because with none, -1, Down would give the target 0,
    // which can be a valid row.
    if (selection < 0 || target < 0 || target >= m_outputList->GetItemCount()) {
        wxBell();
        return;
    }
    SwapOutputRows(selection, target);
}

void DbxSelectColumnsWizardPage::OnTableColumnActivated(wxListEvent& event) {
    const long column = long(m_tableList->GetItemData(event.GetIndex()));
    if (!InOutput(column)) {
        const long selection = OutputSelection();
        const long position = selection >= 0 ? selection + 1 : m_outputList->GetItemCount();
        AddOutputColumn(column, position);
        if (selection >= 0) m_outputList->SetItemState(selection, 0, wxLIST_STATE_SELECTED);
        SelectAndFocus(m_outputList, position);
    }
    UpdateArrowButtons();
}

void DbxSelectColumnsWizardPage::OnOutputColumnActivated(wxListEvent& event) {
    RemoveOutputColumn(event.GetIndex());
    UpdateArrowButtons();
}

void DbxSelectColumnsWizardPage::OnWizPageChanging(wxWizardEvent& event) {
    if (!event.GetDirection() || event.GetPage() != this) return;
    MethodTrace trace(m_trace, 512, "DbxSelectColumnsWizardPage::OnWizPageChanging()");
    if (m_outputList->GetItemCount() == 0) {
        ShowWizardError(_("You haven't selected any output columns"), _("Nothing Selected"));
        event.Veto();
        return;
    }
    DbxExtractState& state = State();
    state.outputColumns.Clear();
    // outputColumns takes the order of the list, and it must be complete before
    // ClassifyOutputColumns runs, since that stores positions in it. The formatting page uses the
    // same positions on formattedColumns, so the two arrays must keep the same order.
    for (long index : OutputIndexes()) state.outputColumns.Add(state.tableColumns[size_t(index)]);
    state.includeColumnNames = m_names->GetValue();
    ClassifyOutputColumns(state.outputColumns, state.numericColumns, state.dateTimeColumns);
    if (m_trace) {
        m_trace->Trace(1, wxString("Selected Columns:\n"));
        for (size_t i = 0; i < state.outputColumns.GetCount(); ++i) m_trace->Trace(1, state.outputColumns[i].m_name);
    }
}

}  // namespace zorpwiz
