// The unixODBC calls of the extract, loaded on the first database use: the IDE
// must not load the driver manager at start-up for a feature most sessions
// never use. The driver manager (libodbc) and the installer library
// (libodbcinst: data source files, configuration mode) are separate libraries.
#pragma once

#include "DbxOdbc.h"
#include "files/ZORPSharedLibrary.h"

struct DbxOdbcInstaller : ZORPSharedLibrary {
    decltype(&::SQLGetPrivateProfileString) SQLGetPrivateProfileString = nullptr;
    decltype(&::SQLSetConfigMode) SQLSetConfigMode = nullptr;

    static const char* const DefaultFile;
    explicit DbxOdbcInstaller(const char* file = DefaultFile);
};

struct DbxOdbcLibrary : ZORPSharedLibrary {
    decltype(&::SQLAllocEnv) SQLAllocEnv = nullptr;
    decltype(&::SQLFreeEnv) SQLFreeEnv = nullptr;
    decltype(&::SQLAllocConnect) SQLAllocConnect = nullptr;
    decltype(&::SQLFreeConnect) SQLFreeConnect = nullptr;
    decltype(&::SQLSetConnectOption) SQLSetConnectOption = nullptr;
    decltype(&::SQLConnect) SQLConnect = nullptr;
    decltype(&::SQLDriverConnect) SQLDriverConnect = nullptr;
    decltype(&::SQLDisconnect) SQLDisconnect = nullptr;
    decltype(&::SQLDataSources) SQLDataSources = nullptr;
    decltype(&::SQLGetInfo) SQLGetInfo = nullptr;
    decltype(&::SQLAllocStmt) SQLAllocStmt = nullptr;
    decltype(&::SQLFreeStmt) SQLFreeStmt = nullptr;
    decltype(&::SQLTables) SQLTables = nullptr;
    decltype(&::SQLExecDirect) SQLExecDirect = nullptr;
    decltype(&::SQLNumResultCols) SQLNumResultCols = nullptr;
    decltype(&::SQLColAttributes) SQLColAttributes = nullptr;
    decltype(&::SQLFetch) SQLFetch = nullptr;
    decltype(&::SQLGetData) SQLGetData = nullptr;
    decltype(&::SQLBindCol) SQLBindCol = nullptr;
    decltype(&::SQLSetStmtAttr) SQLSetStmtAttr = nullptr;
    decltype(&::SQLError) SQLError = nullptr;

    const DbxOdbcInstaller installer;

    static const char* const DefaultFile;
    explicit DbxOdbcLibrary(const char* file = DefaultFile, const char* installerFile = DbxOdbcInstaller::DefaultFile);

    // Why the calls cannot be used (naming the library); empty when both loaded.
    wxString Problem() const;

    // The process's one instance, loaded on the first call (thread-safe).
    static const DbxOdbcLibrary& Get();
};
