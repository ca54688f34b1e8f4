#include "GridDialog.h"

#include "DbxGridTable.h"
#include "DbxRowSpool.h"

#include <wx/button.h>
#include <wx/dcclient.h>
#include <wx/grid.h>
#include <wx/intl.h>
#include <wx/sizer.h>
#include <wx/utils.h>

#include <algorithm>
#include <vector>

#include <dlfcn.h>

namespace {

// Columns are sized by their label, the rows first shown and the last rows,
// so that a million-row spool is not read through for it. The last rows
// count: a key that grows is widest there, and a right-aligned number cut
// to its column shows its last digits as another number.
constexpr int kGridMeasuredRows = 100;
constexpr int kGridCellMargin = 10;

bool GridRightAligned(int type) { return type == SQL_TINYINT || type == SQL_BIGINT || (type >= 2 && type <= 8); }

// The wizards open the grid from inside their own modal loop, and GTK's modal
// grab holds back the input of every window in the modal window's group: the
// grid gets a window group of its own, so that it takes clicks, keys and the
// close button while the wizard stays modal beside it. The build has no GTK
// headers; the calls are looked up in the toolkit wxGTK has loaded.
void GridOwnWindowGroup(wxWindow* window) {
    using GroupNewFn = void* (*)();
    using GroupAddFn = void (*)(void* group, void* window);
    using UnrefFn = void (*)(void* object);
    auto groupNew = reinterpret_cast<GroupNewFn>(dlsym(RTLD_DEFAULT, "gtk_window_group_new"));
    auto groupAdd = reinterpret_cast<GroupAddFn>(dlsym(RTLD_DEFAULT, "gtk_window_group_add_window"));
    auto unref = reinterpret_cast<UnrefFn>(dlsym(RTLD_DEFAULT, "g_object_unref"));
    void* handle = window->GetHandle();
    if (!groupNew || !groupAdd || !unref || !handle) return;
    void* group = groupNew();
    groupAdd(group, handle);  // the window holds a reference of its own
    unref(group);
}

}  // namespace

wxBEGIN_EVENT_TABLE(GridDialog, wxDialog)
    EVT_BUTTON(wxID_ANY, GridDialog::OnCancel)
    EVT_CLOSE(GridDialog::OnClose)
wxEND_EVENT_TABLE()

GridDialog::GridDialog() = default;

GridDialog::GridDialog(wxWindow* parent, int id, const wxString& title, const wxPoint& pos, const wxSize& size,
                       long style, const wxString& name)
    : wxDialog(parent, id, title, pos, size, style, name) {
    GridOwnWindowGroup(this);
    SetAutoLayout(true);
    m_dialogGrid = new wxGrid(this, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxWANTS_CHARS);
    m_dismissButton = new wxButton(this, wxID_ANY, _("Dismiss"));
    // Escape dismisses, as in any dialog: the button has no cancel id.
    SetEscapeId(m_dismissButton->GetId());
    // The grid fills the dialog above the centred button, 10 pixels apart and
    // 10 pixels from the bottom edge.
    auto* sizer = new wxBoxSizer(wxVERTICAL);
    sizer->Add(m_dialogGrid, 1, wxEXPAND);
    sizer->Add(m_dismissButton, 0, wxALIGN_CENTER_HORIZONTAL | wxTOP | wxBOTTOM, 10);
    SetSizer(sizer);
    Layout();
    SetSize(600, 300);
    Centre(wxBOTH);
    Show();
}

GridDialog::~GridDialog() = default;

void GridDialog::SetData(ArrayColumns& columns, ArrayArrayValues& rows, DbxFormat* format) {
    wxBusyCursor busy;
    DbxFormat fallback(nullptr, false, wxString());
    Fill(new DbxGridTable(columns, rows, format ? *format : fallback), columns);
}

void GridDialog::SetData(ArrayColumns& columns, std::shared_ptr<DbxRowSpool> rows, DbxFormat* format) {
    wxBusyCursor busy;
    DbxFormat fallback(nullptr, false, wxString());
    Fill(new DbxGridTable(columns, std::move(rows), format ? *format : fallback), columns);
}

void GridDialog::Fill(DbxGridTable* table, const ArrayColumns& columns) {
    if (!m_dialogGrid) {
        delete table;
        return;
    }
    wxGridUpdateLocker batch(m_dialogGrid);
    m_dialogGrid->SetTable(table, true, wxGrid::wxGridSelectCells);
    wxClientDC dc(m_dialogGrid->GetGridWindow());
    const wxFont cellFont = m_dialogGrid->GetDefaultCellFont(), labelFont = m_dialogGrid->GetLabelFont();
    const size_t count = columns.GetCount();
    std::vector<int> widths(count);
    dc.SetFont(labelFont);
    for (size_t c = 0; c < count; ++c) widths[c] = dc.GetTextExtent(columns[c].m_name).GetWidth();
    // Row by row, so that the spooled table reads each block of rows once.
    dc.SetFont(cellFont);
    const int rowCount = int(table->GetRowCount());
    const int measured = std::min(rowCount, kGridMeasuredRows);
    auto measure = [&](int first, int end) {
        for (int r = first; r < end; ++r)
            for (size_t c = 0; c < count; ++c)
                widths[c] = std::max(widths[c], dc.GetMultiLineTextExtent(table->GetValue(r, int(c))).GetWidth());
    };
    measure(0, measured);
    measure(std::max(measured, rowCount - kGridMeasuredRows), rowCount);
    for (size_t c = 0; c < count; ++c) {
        auto* attr = new wxGridCellAttr;
        attr->SetAlignment(GridRightAligned(columns[c].m_sqlType) ? wxALIGN_RIGHT : wxALIGN_LEFT, wxALIGN_BOTTOM);
        attr->SetReadOnly(true);
        m_dialogGrid->SetColAttr(int(c), attr);
        m_dialogGrid->SetColSize(int(c), std::min(widths[c] + kGridCellMargin, kMaxColumnWidth));
    }
    m_dialogGrid->EnableEditing(false);
    m_dialogGrid->ForceRefresh();
}

void GridDialog::OnCancel(wxCommandEvent&) { Destroy(); }

// The window manager's close button goes as "Dismiss" does: a modeless
// dialog would only be hidden by the default handler.
void GridDialog::OnClose(wxCloseEvent&) { Destroy(); }
