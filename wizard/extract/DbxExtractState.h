// What the database extract pages share: the one extract object, the two
// value formats and the answers each page hands on to the pages after it.
// One object per page chain, held by every page of it; the first page
// destroyed releases its contents, the last one frees it.
#pragma once

#include "DBExtract.h"
#include "DbxFormat.h"
#include "DbxRecords.h"
#include "DbxRowSpool.h"
#include "DbxOutputSettings.h"

#include <wx/arrstr.h>

#include <memory>
#include <vector>

class TraceLog;
class wxConfigBase;
class wxWizardPage;

namespace zorpwiz {

class DbxExtractState {
public:
    // Takes the process's extract object and makes the two formats.
    explicit DbxExtractState(wxConfigBase* config);
    ~DbxExtractState();
    DbxExtractState(const DbxExtractState&) = delete;
    DbxExtractState& operator=(const DbxExtractState&) = delete;

    // Deletes the extract object and the formats and empties the arrays;
    // later calls do nothing.
    void Release();
    bool Released() const { return m_extract == nullptr; }

    DBExtract* Extract() const { return m_extract; }
    DbxFormat* DisplayFormat() const { return m_displayFormat.get(); }
    DbxFormat* OutputFormat() const { return m_outputFormat.get(); }

    ArrayDataSources dataSources;
    DataSource dataSource;
    bool loginNeeded = true;
    ArrayTables tables;
    Table table;
    ArrayColumns tableColumns;
    ArrayColumns outputColumns;
    std::vector<int> dateTimeColumns;  // positions in outputColumns
    std::vector<int> numericColumns;
    bool includeColumnNames = true;

    // The rows page's answers. whereText is "" or starts with " WHERE ";
    // maxRows -1 means every matching row (the user said yes to all rows).
    wxString whereText;
    long maxRows = -1;
    // The sample rows, fetched by the rows page every time it is left
    // forward (empty before); on disk, so that any table size keeps memory flat. Shared so
    // that an open grid window may keep reading a set the page replaced.
    std::shared_ptr<DbxRowSpool> rows;
    // The output columns with their per-column format settings (show date,
    // show time, the money flag and digits after the decimal): defaults by
    // the rows page, adjusted by the formatting page; the output is written
    // with them.
    ArrayColumns formattedColumns;

    // The chain's pages whose neighbours depend on an answer: the data
    // source page's next and the table page's previous follow loginNeeded;
    // the rows page's next and the output parameters page's previous skip
    // the formatting page when no output column is numeric or a timestamp.
    wxWizardPage* dataSourcePage = nullptr;
    wxWizardPage* loginPage = nullptr;
    wxWizardPage* tablePage = nullptr;
    wxWizardPage* rowsPage = nullptr;
    wxWizardPage* formatPage = nullptr;
    wxWizardPage* outputParametersPage = nullptr;
    // True when the formatting page is on the way (some output column is
    // numeric or a timestamp).
    bool NeedsFormatPage() const { return !dateTimeColumns.empty() || !numericColumns.empty(); }

    // The output parameters, data submission and output file answers.
    DbxOutputSettings output;

private:
    DBExtract* m_extract = nullptr;
    std::unique_ptr<DbxFormat> m_displayFormat;
    std::unique_ptr<DbxFormat> m_outputFormat;
};

// Two tables are the same one when name and owner are equal.
inline bool SameTable(const Table& a, const Table& b) { return a.m_name == b.m_name && a.m_owner == b.m_owner; }

// A failed extract operation: the short message in an error box (no parent)
// and the full report to the trace log at level 1.
void ReportExtractFailure(DBExtract* extract, TraceLog* trace, const wxString& caption);

// Text order of the data source list: an empty text after a non-empty one,
// then case-insensitive, then case-sensitive.
int CompareDataSourceText(const wxString& a, const wxString& b);
// Order of two data sources by the sort column (0 name, 1 kind text, 2 DBMS,
// 3 description); ties broken ascending by the other columns in turn.
int CompareDataSources(const DataSource& a, const DataSource& b, int column, bool ascending,
                       const wxString& kindA, const wxString& kindB);

// The names the table list shows: a table whose name equals its neighbour's
// in the array shows as "owner.name".
wxArrayString TableDisplayNames(const ArrayTables& tables);

}  // namespace zorpwiz
