// DBExtract over the unixODBC driver manager (ODBC 2 calls: SQLAllocEnv,
// SQLError, SQLColAttributes), one environment, connection and statement
// handle at a time.
#pragma once

#include "DBExtract.h"
#include "DbxCell.h"
#include "DbxOdbc.h"
#include "DbxOdbcLibrary.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

class DBExtractImpl : public DBExtract {
public:
    DBExtractImpl();
    // Over odbc instead of the process's unixODBC (loaded on the first use).
    explicit DBExtractImpl(const DbxOdbcLibrary& odbc);
    ~DBExtractImpl() override;

    wxString GetDataSourceName() override { return m_connectedName; }
    wxString GetUser() override { return m_user; }
    wxString GetPassword() override { return m_password; }
    bool GetDataSources(ArrayDataSources& out) override;
    bool ReadFileDataSource(wxString path, DataSource& out) override;
    using DBExtract::Connect;
    bool Connect(DataSource& ds, const char* user, const char* password) override;
    bool GetTables(DataSource& ds, ArrayTables& out) override;
    bool GetColumns(DataSource& ds, Table& table, ArrayColumns& out) override;
    bool ExecuteSQL(wxString sql) override;
    int FetchRow(ArrayColumns& columns, ArrayValues& row) override;
    using DBExtract::GetRows;
    bool GetRows(wxString sql, ArrayColumns& columns, int maxRows, ArrayArrayValues& rows,
                 bool* allRowsRead) override;
    bool GetRows(wxString sql, ArrayColumns& columns, int maxRows, DbxRowSpool& rows, bool* allRowsRead) override;
    using DBExtract::GetRowCount;
    bool GetRowCount(DataSource& ds, Table& table, long* count, wxString condition) override;
    bool CreateDataFile(wxString project, wxString folder, wxString directory, wxString dataFileName,
                        wxString secondFileName, wxString masterName, ArrayColumns& columns, bool withColumnNames,
                        ArrayArrayValues& rows, DbxFormat* format, int minBufferSize, wxString duplex,
                        wxString delimiter, wxString delimiterOperand, bool quoteValues, bool stripBlanks) override;
    bool CreateDataFile(wxString project, wxString folder, wxString directory, wxString dataFileName,
                        wxString secondFileName, wxString masterName, ArrayColumns& columns, bool withColumnNames,
                        DbxRowSpool& rows, DbxFormat* format, int minBufferSize, wxString duplex,
                        wxString delimiter, wxString delimiterOperand, bool quoteValues, bool stripBlanks) override;
    wxString GetErrorMessage() override { return m_errorMessage; }
    wxString GetErrorDetails() override { return m_errorDetails; }
    wxString QualifiedTableName(DataSource& ds, Table& table) override;
    wxString QuotedColumnName(DataSource& ds, Table& table, Column& column) override;
    wxString DriverDisplayName(wxString driver) override;
    wxString DataSourceTypeString(int type) override;
    wxString QuoteSQLString(DataSource& ds, const wxString& text) override;

    // Code page of the text the data sources deliver and take (default 65001).
    void SetSourceCodePage(long codePage) { m_sourceCodePage = codePage; }

    // Seconds a connection attempt may take before the driver gives up.
    static constexpr long kLoginTimeoutSeconds = 15;

private:
    // Which handles' diagnostics go into the details.
    enum Scope { ENV = 0, CONN = 1, STMT = 2 };

    bool AllocEnvironment();
    // ExecuteSQL, telling the driver that at most maxRows rows (0: all) will
    // be fetched.
    bool ExecuteLimited(const wxString& sql, SQLULEN maxRows);
    bool AllocStatement(const wxString& message, const wxString& sentence);
    void DropStatement();
    wxString QuoteName(DataSource& ds, const wxString& identifier);

    // Sets the message and the details: sentence, function, return code and
    // the diagnostic records of the handles of scope.
    void Fail(const wxString& message, const wxString& sentence, const char* function, SQLRETURN rc, Scope scope);
    // As Fail, with the diagnostics already read (reading takes them away).
    void FailWith(const wxString& message, const wxString& sentence, const char* function, SQLRETURN rc,
                  const wxString& diagnostics);
    // The driver manager's records of the scope; first (when given) gets the
    // first one as "SQLSTATE 08001: text".
    wxString Diagnostics(Scope scope, wxString* first = nullptr);
    // A data file that could not be written: message, reason, then the lines
    // of the writer with the environment's diagnostics.
    void FailFile(const wxString& message, const wxString& reason);
    // The first diagnostic record (text, state, native code); false when none.
    bool FirstDiagnostic(wxString& text, wxString& state, long& native);

    // Takes one row's cells (valid during the call); false: stop, failure set.
    using KeepCells = std::function<bool(const std::vector<DbxCell>&)>;
    // Runs sql, calls start once it ran, and hands each row to keep up to
    // maxRows, as GetRows describes. Rows come a block at a time when the
    // result can be bound, else one by one; when a text outgrows its buffer
    // the statement runs again, start is called again, and rows come one by one.
    bool CollectRows(const wxString& sql, ArrayColumns& columns, int maxRows, bool* allRowsRead,
                     const std::function<void()>& start, const KeepCells& keep);
    // COLLECT_NOT_BOUND: nothing fetched; COLLECT_ROW_BY_ROW: rows fetched, run again.
    enum Collected { COLLECT_DONE, COLLECT_FAILED, COLLECT_NOT_BOUND, COLLECT_ROW_BY_ROW };
    // The block part of CollectRows, over the executed statement.
    Collected CollectBlocks(ArrayColumns& columns, int maxRows, bool* allRowsRead, const KeepCells& keep);
    // One column's value of the current row; false when SQLGetData failed.
    bool ReadValue(SQLUSMALLINT number, Value& value, SQLRETURN& rc);

    wxString Decode(const char* bytes, size_t length) const;
    wxString Decode(const char* zeroTerminated) const;
    std::string Encode(const wxString& text) const;

    const DbxOdbcLibrary* m_odbc = nullptr;  // set by the first AllocEnvironment
    SQLHENV m_env = SQL_NULL_HENV;
    SQLHDBC m_dbc = SQL_NULL_HDBC;
    SQLHSTMT m_stmt = SQL_NULL_HSTMT;
    wxString m_connectedName;
    wxString m_user;
    wxString m_password;
    wxString m_errorMessage;
    wxString m_errorDetails;
    long m_sourceCodePage = 65001;
};

// Text helpers shared by the implementation files.
namespace dbx {
// The sentence translated through the message catalog.
wxString Tr(const char* sentence);
// printf-style fill of one text argument.
wxString Fill(const wxString& format, const wxString& arg);
// A connect string with the value of every PWD key masked.
wxString MaskPassword(const wxString& connectString);
// A connect-string value, brace-quoted when it holds ';', '{' or '}'.
wxString ConnectValue(const wxString& value);
}  // namespace dbx
