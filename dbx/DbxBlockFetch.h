// Rows fetched a block at a time into bound column arrays: one SQLFetch per
// block instead of one SQLFetch and a SQLGetData per value. A result whose
// columns cannot be bound (an unknown C type, a driver that refuses the
// block attributes) is read row by row by the caller instead.
#pragma once

#include "DbxCell.h"
#include "DbxOdbcLibrary.h"
#include "DbxRecords.h"

#include <vector>

class DbxBlockFetch {
public:
    enum RowState { ROW_OK, ROW_TRUNCATED, ROW_FAILED };

    DbxBlockFetch(const DbxOdbcLibrary& odbc, SQLHSTMT stmt) : m_odbc(odbc), m_stmt(stmt) {}
    // Leaves the statement as it was found: nothing bound, one row a fetch.
    ~DbxBlockFetch();
    DbxBlockFetch(const DbxBlockFetch&) = delete;
    DbxBlockFetch& operator=(const DbxBlockFetch&) = delete;

    // Binds count result columns as columns describes them (later ones as
    // text), at most maxRows + 1 rows a block unless maxRows is -1. False:
    // nothing bound, read the rows one at a time.
    bool Bind(const ArrayColumns& columns, SQLSMALLINT count, long maxRows);

    // The next block: SQL_SUCCESS (or with info) and Rows() rows, SQL_NO_DATA,
    // or the driver's failure code. SQL_ERROR with Unsure() when the driver
    // did not tell how many rows it gave.
    SQLRETURN Fetch();
    size_t Rows() const { return m_rows; }
    bool Unsure() const { return m_unsure; }

    // Row r of the block as cells, valid until the next Fetch. ROW_TRUNCATED:
    // a text did not fit its buffer (the block path cannot give it whole).
    RowState Row(size_t r, std::vector<DbxCell>& cells) const;

    // Bytes of a block: the cap on what the bound arrays hold.
    static constexpr size_t kBlockBytes = 8u << 20;
    static constexpr size_t kMaxRows = 1024;

private:
    struct Bound {
        int16_t cType = SQL_C_CHAR;
        size_t width = 0;  // bytes per row, a text's NUL included
        std::vector<char> data;
        std::vector<SQLLEN> indicator;
    };

    size_t TextWidth(SQLUSMALLINT number);
    void Reset();

    const DbxOdbcLibrary& m_odbc;
    SQLHSTMT m_stmt;
    std::vector<Bound> m_columns;
    std::vector<SQLUSMALLINT> m_status;
    SQLULEN m_fetched = 0;
    size_t m_rows = 0;
    size_t m_capacity = 0;
    bool m_bound = false;
    bool m_unsure = false;
};
