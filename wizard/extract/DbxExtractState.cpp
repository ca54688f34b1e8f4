/*
 * Holds the extract object and value formats the pages share, and supplies the ordering and naming
 * rules for the data source and table lists. Release may run before the destructor, after which
 * the getters for these objects return null. Both compare functions return a negative, zero or
 * positive result.
 */
#include "DbxExtractState.h"

#include "trace/TraceLog.h"
#include "WizWidgets.h"

#include <wx/intl.h>

#include <cstring>

namespace zorpwiz {

DbxExtractState::DbxExtractState(wxConfigBase* config) {
    DBExtractFactory factory;
    m_extract = factory.Create();
    m_displayFormat = std::make_unique<DbxFormat>(config, false, _("<null>"));
    m_outputFormat = std::make_unique<DbxFormat>(config, true, wxString());
    rows = std::make_shared<DbxRowSpool>();
}

DbxExtractState::~DbxExtractState() { Release(); }

void DbxExtractState::Release() {
    delete m_extract;
    m_extract = nullptr;
    m_displayFormat.reset();
    m_outputFormat.reset();
    dataSources.Clear();
    tables.Clear();
    tableColumns.Clear();
    outputColumns.Clear();
    rows.reset();
    formattedColumns.Clear();
}

void ReportExtractFailure(DBExtract* extract, TraceLog* trace, const wxString& caption) {
    // Without an extract object the box still appears, with an empty message, and nothing is
    // traced.
    const wxString message = extract ? extract->GetLastErrorText() : wxString();
    if (trace && extract) trace->Trace(1, extract->GetLastErrorDetails());
    ShowWizardError(message, caption);
}

int CompareDataSourceText(const wxString& a, const wxString& b) {
    // Two empty texts skip this line and end up equal.
    if (a.empty() != b.empty()) return a.empty() ? 1 : -1;
    const int folded = a.CmpNoCase(b);
    if (folded != 0) return folded < 0 ? -1 : 1;
    const int exact = a.Cmp(b);
    return exact < 0 ? -1 : (exact > 0 ? 1 : 0);
}

int CompareDataSources(const DataSource& a, const DataSource& b, int column, bool ascending,
                       const wxString& kindA, const wxString& kindB) {
    int result = 0;
    switch (column) {
        case 1: result = CompareDataSourceText(kindA, kindB); break;
        case 2: result = CompareDataSourceText(a.m_dbmsName, b.m_dbmsName); break;
        case 3: result = CompareDataSourceText(a.m_description, b.m_description); break;
        default: result = CompareDataSourceText(a.m_name, b.m_name); break;
    }
    // Descending order negates only the chosen column's result, which also moves its empty texts
    // to the front. Ties below stay ascending.
    if (result != 0) return ascending ? result : -result;
    if (column != 0 && (result = CompareDataSourceText(a.m_name, b.m_name)) != 0) return result;
    // Kinds are ranked by their type number here, not by the text shown.
    if (column != 1 && a.m_type != b.m_type) return a.m_type < b.m_type ? -1 : 1;
    if (column != 2 && (result = CompareDataSourceText(a.m_dbmsName, b.m_dbmsName)) != 0) return result;
    if (column != 3) result = CompareDataSourceText(a.m_description, b.m_description);
    return result;
}

wxArrayString TableDisplayNames(const ArrayTables& tables) {
    wxArrayString names;
    const size_t count = tables.GetCount();
    for (size_t i = 0; i < count; ++i) {
        const Table& t = tables[i];
        // Only direct neighbours are compared, so equal names must be adjacent: hr/JOBS, it/JOBS,
        // it/PAY shows as "hr.JOBS", "it.JOBS", "PAY".
        const bool sameAsBefore = i > 0 && tables[i - 1].m_name == t.m_name;
        const bool sameAsAfter = i + 1 < count && tables[i + 1].m_name == t.m_name;
        names.Add(sameAsBefore || sameAsAfter ? wxString::Format("%s.%s", t.m_owner, t.m_name) : t.m_name);
    }
    return names;
}

}  // namespace zorpwiz
