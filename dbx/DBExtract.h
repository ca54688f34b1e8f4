// The database extract object: lists and connects ODBC data sources, reads
// tables, columns and rows, builds quoted names and writes the database-mode
// data file. One object per process, made by DBExtractFactory::Create.
//
// Text: names, messages and SQL are Unicode wxStrings; the bytes exchanged
// with the driver are in the source's code page (UTF-8 unless set otherwise).
#pragma once

#include "DbxFormat.h"
#include "DbxRecords.h"

#include <wx/string.h>

class DbxRowSpool;

extern const char* const DBExtractVersion;  // "7.0"

enum { DSN_SYSTEM = 0, DSN_USER = 1, DSN_FILE = 2 };

enum {
    DBMS_ACCESS = 1000,
    DBMS_SQLSERVER = 1001,
    DBMS_ORACLE = 1002,
    DBMS_MYSQL = 1003,
    DBMS_SYBASE = 1004,
    DBMS_INFORMIX = 1005,
    DBMS_DB2 = 1006,
    DBMS_POSTGRESQL = 1007,
    DBMS_DBASE = 1008,
    DBMS_OTHER = 1009,
};

enum { FETCH_ROW = 0, FETCH_END = 1, FETCH_ERROR = 2 };

class DataSource {
public:
    DataSource() = default;
    DataSource(const wxString& name, int type, const wxString& dbmsName, const wxString& description)
        : m_name(name), m_type(type), m_dbmsName(dbmsName), m_description(description) {}

    // Name, path, user, kind and DBMS text decide; the rest does not take part.
    bool operator==(const DataSource& o) const {
        return m_name == o.m_name && m_path == o.m_path && m_user == o.m_user && m_type == o.m_type &&
               m_dbmsName == o.m_dbmsName;
    }
    bool operator!=(const DataSource& o) const { return !(*this == o); }

    wxString m_name;
    wxString m_path;
    wxString m_user;
    int m_type = DSN_SYSTEM;
    wxString m_dbmsName;
    int m_dbms = 0;
    wxString m_description;
    bool m_likeEscape = false;
    // Identifier quote character the driver reports (filled by Connect).
    wxString m_identifierQuote;
};

class Table {
public:
    Table() = default;
    Table(const wxString& qualifier, const wxString& name, const wxString& owner, const wxString& type,
          const wxString& remarks)
        : m_qualifier(qualifier), m_name(name), m_owner(owner), m_type(type), m_remarks(remarks) {}

    wxString m_qualifier;
    wxString m_name;
    wxString m_owner;
    wxString m_type;
    wxString m_remarks;
    long m_rowCount = 0;  // filled by the wizard's row counting, never here
};

using ArrayDataSources = DbxObjArray<DataSource>;
using ArrayTables = DbxObjArray<Table>;

class DBExtract {
public:
    DBExtract(const DBExtract&) {}
    DBExtract& operator=(const DBExtract&) { return *this; }
    virtual ~DBExtract() = default;

    virtual wxString GetDataSourceName() = 0;
    virtual wxString GetUser() = 0;
    virtual wxString GetPassword() = 0;
    virtual bool GetDataSources(ArrayDataSources& out) = 0;
    virtual bool ReadFileDataSource(wxString path, DataSource& out) = 0;
    // user and password are bytes for the driver (UTF-8); null sends "".
    virtual bool Connect(DataSource& ds, const char* user, const char* password) = 0;
    virtual bool GetTables(DataSource& ds, ArrayTables& out) = 0;
    virtual bool GetColumns(DataSource& ds, Table& table, ArrayColumns& out) = 0;
    virtual bool ExecuteSQL(wxString sql) = 0;
    virtual int FetchRow(ArrayColumns& columns, ArrayValues& row) = 0;
    virtual bool GetRows(wxString sql, ArrayColumns& columns, int maxRows, ArrayArrayValues& rows,
                         bool* allRowsRead) = 0;
    virtual bool GetRowCount(DataSource& ds, Table& table, long* count, wxString condition) = 0;
    virtual bool CreateDataFile(wxString project, wxString folder, wxString directory, wxString dataFileName,
                                wxString secondFileName, wxString masterName, ArrayColumns& columns,
                                bool withColumnNames, ArrayArrayValues& rows, DbxFormat* format, int minBufferSize,
                                wxString duplex, wxString delimiter, wxString delimiterOperand, bool quoteValues,
                                bool stripBlanks) = 0;
    virtual wxString GetErrorMessage() = 0;
    virtual wxString GetErrorDetails() = 0;
    virtual wxString QualifiedTableName(DataSource& ds, Table& table) = 0;
    virtual wxString QuotedColumnName(DataSource& ds, Table& table, Column& column) = 0;
    virtual wxString DriverDisplayName(wxString driver) = 0;
    virtual wxString DataSourceTypeString(int type) = 0;

    // Streamed extracts: the rows go into a spool file instead of memory, and
    // the data file is written from it (the spool keeps its rows).
    virtual bool GetRows(wxString sql, ArrayColumns& columns, int maxRows, DbxRowSpool& rows,
                         bool* allRowsRead) = 0;
    virtual bool CreateDataFile(wxString project, wxString folder, wxString directory, wxString dataFileName,
                                wxString secondFileName, wxString masterName, ArrayColumns& columns,
                                bool withColumnNames, DbxRowSpool& rows, DbxFormat* format, int minBufferSize,
                                wxString duplex, wxString delimiter, wxString delimiterOperand, bool quoteValues,
                                bool stripBlanks) = 0;
    // A text as an SQL string literal for ds: quotes around, ' doubled
    // (for MySQL also \).
    virtual wxString QuoteSQLString(DataSource& ds, const wxString& text) = 0;

    // The names the wizard pages use.
    bool Connect(DataSource& ds, const wxString& user, const wxString& password) {
        return Connect(ds, static_cast<const char*>(user.utf8_str()), static_cast<const char*>(password.utf8_str()));
    }
    bool ExecuteQuery(wxString sql) { return ExecuteSQL(sql); }
    bool GetRows(wxString sql, ArrayColumns& columns, long limit, ArrayArrayValues& rows, bool& allRead) {
        return GetRows(sql, columns, int(limit), rows, &allRead);
    }
    bool GetRowCount(DataSource& ds, Table& table, long& count, wxString where) {
        return GetRowCount(ds, table, &count, where);
    }
    wxString GetLastErrorText() { return GetErrorMessage(); }
    wxString GetLastErrorDetails() { return GetErrorDetails(); }
    wxString GetQualifiedTableName(DataSource& ds, Table& table) { return QualifiedTableName(ds, table); }
    wxString QuoteIdentifier(DataSource& ds, Table& table, Column& column) {
        return QuotedColumnName(ds, table, column);
    }
    wxString GetDriverName(wxString driver) { return DriverDisplayName(driver); }
    wxString GetDataSourceKindName(int kind) { return DataSourceTypeString(kind); }

protected:
    DBExtract() = default;
};

class DBExtractFactory {
public:
    DBExtractFactory() = default;
    DBExtractFactory(const DBExtractFactory&) = default;
    virtual ~DBExtractFactory() = default;
    // The one extract object of the process, made on the first call.
    virtual DBExtract* Create();
};
