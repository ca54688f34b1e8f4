// A modeless dialog that shows fetched rows as a read-only spreadsheet, one
// column per Column, each cell formatted by a DbxFormat, with "Dismiss"
// below. It shows itself when built and destroys itself when dismissed.
// Cells come from a virtual table that formats them on demand, so a spool
// of any number of rows opens as fast as a few.
#pragma once

#include "DbxFormat.h"
#include "DbxRecords.h"

#include <wx/dialog.h>

#include <memory>

class DbxRowSpool;
class wxButton;
class wxGrid;

class GridDialog : public wxDialog {
public:
    // A dialog object without a window.
    GridDialog();
    GridDialog(wxWindow* parent, int id, const wxString& title, const wxPoint& pos = wxDefaultPosition,
               const wxSize& size = wxDefaultSize, long style = wxDEFAULT_DIALOG_STYLE | wxRESIZE_BORDER,
               const wxString& name = "dialogBox");
    ~GridDialog() override;

    // Fills the grid from rows; the dialog keeps none of the arguments.
    void SetData(ArrayColumns& columns, ArrayArrayValues& rows, DbxFormat* format);
    // Fills the grid from a spool the dialog shares (the caller may drop its
    // reference); the columns and the format are copied.
    void SetData(ArrayColumns& columns, std::shared_ptr<DbxRowSpool> rows, DbxFormat* format);

    wxGrid* GetGrid() const { return m_dialogGrid; }
    wxButton* GetDismissButton() const { return m_dismissButton; }

    // The widest a column is made.
    static constexpr int kMaxColumnWidth = 200;

private:
    void OnCancel(wxCommandEvent& event);
    void OnClose(wxCloseEvent& event);
    void Fill(class DbxGridTable* table, const ArrayColumns& columns);

    wxGrid* m_dialogGrid = nullptr;
    wxButton* m_dismissButton = nullptr;
    wxDECLARE_EVENT_TABLE();
};
