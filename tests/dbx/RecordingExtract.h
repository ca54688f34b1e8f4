// An extract object that quotes names and literals as the real one does but
// runs no statement: it records each one and answers as told.
#pragma once

#include "DBExtract.h"

#include <memory>
#include <vector>

// Lets a test see the SQL that code would send, without a database. Quoting goes to a real extract
// object, so recorded statements carry genuine names and literals, while m_accept decides the
// answer. The using lines keep the base class overloads visible that the overrides here would
// otherwise hide.
class RecordingExtract : public DBExtract {
public:
    using DBExtract::Connect;
    using DBExtract::GetRowCount;
    using DBExtract::GetRows;

    // The real object is owned here and is never connected; it serves just for quoting and for its
    // error message.
    RecordingExtract() : m_real(DBExtractFactory().Create()) {}
    ~RecordingExtract() override { delete m_real; }

    // Holds the statements in call order, refused ones included, because each is stored before the
    // answer is given.
    std::vector<wxString> m_statements;
    // Applies to each statement until changed; set it to false to play a database that refuses.
    bool m_accept = true;
    wxString m_refusal = "refused by the database";

    bool ExecuteSQL(wxString sql) override {
        m_statements.push_back(sql);
        return m_accept;
    }
    // Follows the present value of m_accept and not the outcome of the last statement, so a test
    // that switches it back loses the refusal text.
    wxString GetErrorMessage() override { return m_accept ? m_real->GetErrorMessage() : m_refusal; }
    wxString QualifiedTableName(DataSource& ds, Table& table) override { return m_real->QualifiedTableName(ds, table); }
    wxString QuotedColumnName(DataSource& ds, Table& table, Column& column) override {
        return m_real->QuotedColumnName(ds, table, column);
    }
    wxString QuoteSQLString(DataSource& ds, const wxString& text) override { return m_real->QuoteSQLString(ds, text); }

    // Nothing else is used.
    wxString GetDataSourceName() override { return wxString(); }
    wxString GetUser() override { return wxString(); }
    wxString GetPassword() override { return wxString(); }
    // The unused calls report failure and not an empty success, so code that comes to depend on
    // one fails visibly.
    bool GetDataSources(ArrayDataSources&) override { return false; }
    bool ReadFileDataSource(wxString, DataSource&) override { return false; }
    bool Connect(DataSource&, const char*, const char*) override { return false; }
    bool GetTables(DataSource&, ArrayTables&) override { return false; }
    bool GetColumns(DataSource&, Table&, ArrayColumns&) override { return false; }
    // FETCH_ERROR and not FETCH_END, so that a reading loop can't take it for an empty result.
    int FetchRow(ArrayColumns&, ArrayValues&) override { return FETCH_ERROR; }
    bool GetRows(wxString, ArrayColumns&, int, ArrayArrayValues&, bool*) override { return false; }
    bool GetRowCount(DataSource&, Table&, long*, wxString) override { return false; }
    bool CreateDataFile(wxString, wxString, wxString, wxString, wxString, wxString, ArrayColumns&, bool,
                        ArrayArrayValues&, DbxFormat*, int, wxString, wxString, wxString, bool, bool) override {
        return false;
    }
    wxString GetErrorDetails() override { return wxString(); }
    wxString DriverDisplayName(wxString) override { return wxString(); }
    wxString DataSourceTypeString(int) override { return wxString(); }
    bool GetRows(wxString, ArrayColumns&, int, DbxRowSpool&, bool*) override { return false; }
    bool CreateDataFile(wxString, wxString, wxString, wxString, wxString, wxString, ArrayColumns&, bool,
                        DbxRowSpool&, DbxFormat*, int, wxString, wxString, wxString, bool, bool) override {
        return false;
    }

private:
    DBExtract* m_real;
};
