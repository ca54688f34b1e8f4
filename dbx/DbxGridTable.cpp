/*
 * Supplies the text a read-only wxGrid shows, either from rows formatted up front or from a row
 * spool read on demand. The grid asks GetValue for a cell, which has Load bring the row's block
 * into m_cells, and FormatRow turns the values into shortened texts. In spool form one block is
 * kept at a time, so a move to another block replaces it.
 */
#include "DbxGridTable.h"

#include "DbxRowSpool.h"

#include <algorithm>

DbxGridTable::DbxGridTable(const ArrayColumns& columns, ArrayArrayValues& rows, DbxFormat& format)
    : m_columns(columns), m_rowCount(rows.GetCount()) {
    m_cells.reserve(rows.GetCount());
    for (size_t r = 0; r < rows.GetCount(); ++r) m_cells.push_back(FormatRow(rows[r], format));
    m_blockValid = true;
    SetAttrProvider(new wxGridCellAttrProvider);
}

// m_rowCount is declared before m_spool, so rows is still read before it is moved from; a null
// spool gives no rows.
DbxGridTable::DbxGridTable(const ArrayColumns& columns, std::shared_ptr<DbxRowSpool> rows, const DbxFormat& format)
    : m_columns(columns), m_rowCount(rows ? rows->GetCount() : 0), m_spool(std::move(rows)),
      m_format(new DbxFormat(format)) {
    SetAttrProvider(new wxGridCellAttrProvider);
}

DbxGridTable::~DbxGridTable() = default;

wxString DbxGridTable::CellText(const wxString& text) {
    if (text.length() <= kMaxCellText) return text;
    return text.Left(kMaxCellText - 3) + "...";
}

std::vector<wxString> DbxGridTable::FormatRow(ArrayValues& values, DbxFormat& format) {
    std::vector<wxString> texts(m_columns.GetCount());
    // A row with fewer values than columns leaves its last cells empty.
    for (size_t c = 0; c < texts.size() && c < values.GetCount(); ++c)
        texts[c] = CellText(format.Format(values[c], m_columns[c]));
    return texts;
}

bool DbxGridTable::Load(size_t row) {
    if (m_blockValid && (!m_spool || (row >= m_blockStart && row - m_blockStart < m_cells.size()))) return true;
    if (!m_spool) return false;
    // Row 300 gives block start 256, so rows 256 to 383 are loaded, or fewer at the end.
    m_blockStart = row - row % kBlockRows;
    m_cells.clear();
    const size_t end = std::min(m_rowCount, m_blockStart + kBlockRows);
    ArrayValues values;
    for (size_t r = m_blockStart; r < end; ++r) {
        // An unreadable row shows empty cells rather than stopping the grid.
        if (m_spool->Read(r, values)) m_cells.push_back(FormatRow(values, *m_format));
        else m_cells.emplace_back(m_columns.GetCount());
    }
    m_blockValid = true;
    return row - m_blockStart < m_cells.size();
}

// With no data the one row reported reads as empty, since GetValue checks against m_rowCount.
int DbxGridTable::GetNumberRows() { return int(std::max<size_t>(m_rowCount, 1)); }

int DbxGridTable::GetNumberCols() { return int(m_columns.GetCount()); }

wxString DbxGridTable::GetValue(int row, int col) {
    if (row < 0 || col < 0 || size_t(row) >= m_rowCount || size_t(col) >= m_columns.GetCount() || !Load(size_t(row)))
        return wxString();
    const size_t index = m_spool ? size_t(row) - m_blockStart : size_t(row);
    return m_cells[index][size_t(col)];
}

void DbxGridTable::SetValue(int, int, const wxString&) {}  // the grid is read-only

bool DbxGridTable::IsEmptyCell(int row, int col) { return GetValue(row, col).empty(); }

wxString DbxGridTable::GetColLabelValue(int col) {
    return col >= 0 && size_t(col) < m_columns.GetCount() ? m_columns[size_t(col)].m_name : wxString();
}
