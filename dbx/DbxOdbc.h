// The ODBC headers of unixODBC, always with the narrow (ANSI) functions.
//
// The wx headers define UNICODE in a Unicode build, and sqlucode.h then maps
// SQLConnect, SQLError, ... onto their wide forms. Every file of the library
// includes ODBC through this header, which hides UNICODE while the headers are
// read and turns the mapping off, so that bytes reach the driver as bytes.
#pragma once

#ifndef SQL_NOUNICODEMAP
#define SQL_NOUNICODEMAP
#endif
#pragma push_macro("UNICODE")
#undef UNICODE
#include <sql.h>
#include <sqlext.h>
#include <odbcinst.h>
#pragma pop_macro("UNICODE")

// A call that succeeded, with or without diagnostics.
inline bool DbxOk(SQLRETURN rc) { return rc == SQL_SUCCESS || rc == SQL_SUCCESS_WITH_INFO; }
