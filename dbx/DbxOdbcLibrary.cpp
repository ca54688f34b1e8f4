/*
 * Fills tables of function pointers for the driver manager and the installer library by looking up
 * each ODBC call by name. Callers reach both through Get and should ask Problem before they use a
 * pointer.
 */
#include "DbxOdbcLibrary.h"

const char* const DbxOdbcInstaller::DefaultFile = ZORP_ODBCINST_SONAME;
const char* const DbxOdbcLibrary::DefaultFile = ZORP_ODBC_SONAME;

DbxOdbcInstaller::DbxOdbcInstaller(const char* file) : ZORPSharedLibrary(file) {
    Resolve(SQLGetPrivateProfileString, "SQLGetPrivateProfileString");
    Resolve(SQLSetConfigMode, "SQLSetConfigMode");
}

DbxOdbcLibrary::DbxOdbcLibrary(const char* file, const char* installerFile)
    : ZORPSharedLibrary(file), installer(installerFile) {
    // Inside the constructor the unquoted name is the member, which hides the global ODBC
    // function. A new call needs both a member and a line here, or its pointer stays null.
    Resolve(SQLAllocEnv, "SQLAllocEnv");
    Resolve(SQLFreeEnv, "SQLFreeEnv");
    Resolve(SQLAllocConnect, "SQLAllocConnect");
    Resolve(SQLFreeConnect, "SQLFreeConnect");
    Resolve(SQLSetConnectOption, "SQLSetConnectOption");
    Resolve(SQLConnect, "SQLConnect");
    Resolve(SQLDriverConnect, "SQLDriverConnect");
    Resolve(SQLDisconnect, "SQLDisconnect");
    Resolve(SQLDataSources, "SQLDataSources");
    Resolve(SQLGetInfo, "SQLGetInfo");
    Resolve(SQLAllocStmt, "SQLAllocStmt");
    Resolve(SQLFreeStmt, "SQLFreeStmt");
    Resolve(SQLTables, "SQLTables");
    Resolve(SQLExecDirect, "SQLExecDirect");
    Resolve(SQLNumResultCols, "SQLNumResultCols");
    Resolve(SQLColAttributes, "SQLColAttributes");
    Resolve(SQLFetch, "SQLFetch");
    Resolve(SQLGetData, "SQLGetData");
    Resolve(SQLBindCol, "SQLBindCol");
    Resolve(SQLSetStmtAttr, "SQLSetStmtAttr");
    Resolve(SQLError, "SQLError");
}

// Trouble with the driver manager is reported ahead of trouble with the installer.
wxString DbxOdbcLibrary::Problem() const { return IsOk() ? installer.GetError() : GetError(); }

const DbxOdbcLibrary& DbxOdbcLibrary::Get() {
    // Built once, so a failed load is not tried again by later calls.
    static const DbxOdbcLibrary library;
    return library;
}
