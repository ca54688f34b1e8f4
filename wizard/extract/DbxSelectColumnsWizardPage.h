// The output columns page: the table's columns on the left, the columns to
// output (in output order) on the right, buttons that move columns between
// and along the lists, and whether the first output row holds the names.
#pragma once

#include "DbxWizardPageSimple.h"
#include "MyBitmapButton.h"

#include <wx/listctrl.h>
#include <wx/menu.h>

#include <memory>
#include <vector>

class wxButton;
class wxCheckBox;

namespace zorpwiz {

class DbxSelectColumnsWizardPage : public DbxWizardPageSimple {
public:
    enum {
        LeftArrowId = 1, LeftDoubleArrowId = 2, RightArrowId = 3, RightDoubleArrowId = 4,
        UpArrowId = 5, DownArrowId = 6, TableListId = 7, OutputListId = 8, ViewTableId = 9,
        ViewAllColumnsId = 10, ViewSelectedColumnsId = 11,
    };

    DbxSelectColumnsWizardPage(IdeWizard* wizard, std::shared_ptr<DbxExtractState> state);

    wxListCtrl* TableList() const { return m_tableList; }
    wxListCtrl* OutputList() const { return m_outputList; }
    wxCheckBox* NamesCheckBox() const { return m_names; }
    MyBitmapButton* Button(int id) const;
    // The table column indexes of the output rows, in output order.
    std::vector<long> OutputIndexes() const;
    wxButton* ViewButton() const { return m_view; }
    wxMenu* ViewMenu() const { return m_viewMenu.get(); }
    // The rows of the table's columns (all of them, or the output columns) in
    // a pop-up grid; a failed query is reported in full.
    void ViewColumns(bool outputOnly);

private:
    void OnWizPageChanged(wxWizardEvent& event);
    void OnWizPageChanging(wxWizardEvent& event);
    void OnRightArrow(wxCommandEvent& event);
    void OnRightDoubleArrow(wxCommandEvent& event);
    void OnLeftArrow(wxCommandEvent& event);
    void OnLeftDoubleArrow(wxCommandEvent& event);
    void OnUpDown(wxCommandEvent& event);
    void OnTableColumnActivated(wxListEvent& event);
    void OnOutputColumnActivated(wxListEvent& event);
    void OnViewTableButton(wxCommandEvent& event);

    void AddOutputColumn(long column, long position);
    void RemoveOutputColumn(long row);
    long OutputSelection() const;
    bool InOutput(long column) const;
    void SwapOutputRows(long a, long b);
    void UpdateArrowButtons();
    static void SelectAndFocus(wxListCtrl* list, long row);

    wxListCtrl* m_tableList = nullptr;
    wxListCtrl* m_outputList = nullptr;
    wxCheckBox* m_names = nullptr;
    wxButton* m_view = nullptr;
    std::unique_ptr<wxMenu> m_viewMenu;
    wxStaticText* m_tableLabel = nullptr;
    DataSource m_lastDataSource;
    Table m_lastTable;
};

// The grid's title: "Table 'T'", " - selected columns" for the output
// columns, " - N rows", and " (1000 shown)" from 1000 rows on.
wxString ViewColumnsTitle(const wxString& table, long count, bool outputOnly);

// Positions of the numeric and the timestamp columns of an output list.
void ClassifyOutputColumns(const ArrayColumns& columns, std::vector<int>& numeric, std::vector<int>& dateTime);

}  // namespace zorpwiz
