// The cells of the row grid dialog: rows formatted when the grid asks for
// them (a block at a time from a spool) or formatted once from an array.
#pragma once

#include "DbxFormat.h"
#include "DbxRecords.h"

#include <wx/grid.h>

#include <memory>
#include <vector>

class DbxRowSpool;

class DbxGridTable : public wxGridTableBase {
public:
    // Formats every cell of rows now; nothing of the arguments is kept.
    DbxGridTable(const ArrayColumns& columns, ArrayArrayValues& rows, DbxFormat& format);
    // Shares the spool; the columns and the format are copied.
    DbxGridTable(const ArrayColumns& columns, std::shared_ptr<DbxRowSpool> rows, const DbxFormat& format);
    ~DbxGridTable() override;

    // Rows of data (the grid shows at least one, empty).
    size_t GetRowCount() const { return m_rowCount; }
    int GetNumberRows() override;
    int GetNumberCols() override;
    wxString GetValue(int row, int col) override;
    void SetValue(int row, int col, const wxString& value) override;
    bool IsEmptyCell(int row, int col) override;
    wxString GetColLabelValue(int col) override;

    // A formatted text as a cell shows it: over 256 characters, the first
    // 253 and "...".
    static wxString CellText(const wxString& text);

    static constexpr size_t kMaxCellText = 256;

private:
    static constexpr size_t kBlockRows = 128;

    // Formats one row's values into texts.
    std::vector<wxString> FormatRow(ArrayValues& values, DbxFormat& format);
    // Makes the cached block hold row; false when it cannot be read.
    bool Load(size_t row);

    ArrayColumns m_columns;
    size_t m_rowCount = 0;
    std::shared_ptr<DbxRowSpool> m_spool;
    std::unique_ptr<DbxFormat> m_format;
    // All rows (array form) or the cached block from m_blockStart (spool form).
    std::vector<std::vector<wxString>> m_cells;
    size_t m_blockStart = 0;
    bool m_blockValid = false;
};
