// Statements, rows and row counts.
#include "DBExtractImpl.h"

#include "DbxBlockFetch.h"
#include "DbxRowSpool.h"

#include <wx/app.h>
#include <wx/utils.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <vector>

using dbx::Fill;
using dbx::Tr;

namespace {

// The busy cursor while rows are read; nothing in a program without a GUI.
class BusyCursor {
public:
    // The answer is kept in m_shown, so that the destructor ends the cursor exactly when it was
    // begun here.
    BusyCursor() : m_shown(wxAppConsole::GetInstance() && wxAppConsole::GetInstance()->IsGUI()) {
        if (m_shown) wxBeginBusyCursor();
    }
    ~BusyCursor() {
        if (m_shown) wxEndBusyCursor();
    }
    BusyCursor(const BusyCursor&) = delete;
    BusyCursor& operator=(const BusyCursor&) = delete;

private:
    bool m_shown;
};

constexpr SQLLEN kPieceSize = 1000;  // first SQLGetData piece of a text, NUL included

}  // namespace

// The 0 leaves the statement's row limit unset.
bool DBExtractImpl::ExecuteSQL(wxString sql) { return ExecuteLimited(sql, 0); }

// Leaves the result open in m_stmt for FetchRow or CollectBlocks. On failure the first diagnostic
// becomes the message and is added to the details together with the statement.
bool DBExtractImpl::ExecuteLimited(const wxString& sql, SQLULEN maxRows) {
    if (!AllocStatement(Tr("ODBC Error - Can't allocate a statement handle"),
                        "ODBC Error - Can't allocate a statement handle"))
        return false;
    // A driver that reads the whole result while executing (SQLite's) reads
    // only what will be fetched; one without the option runs it unlimited.
    if (maxRows > 0 && m_odbc->SQLSetStmtAttr)
        m_odbc->SQLSetStmtAttr(m_stmt, SQL_ATTR_MAX_ROWS, reinterpret_cast<SQLPOINTER>(maxRows), 0);
    const std::string bytes = Encode(sql);
    const SQLRETURN rc = m_odbc->SQLExecDirect(m_stmt, (SQLCHAR*)bytes.data(), SQLINTEGER(bytes.size()));
    if (DbxOk(rc)) return true;
    wxString text, state;
    long native = 0;
    if (!FirstDiagnostic(text, state, native)) {
        m_errorMessage = Tr("Unknown error in statement");
        m_errorDetails.clear();
        return false;
    }
    m_errorMessage = text;
    // Extended, not replaced: the earlier failure stays readable above.
    m_errorDetails += text + "\n" + sql + "\n" + "  SQLSTATE:      " + state + "\n";
    if (native != 0) m_errorDetails += wxString::Format("  Native Error:  %ld\n", native);
    return false;
}

// Reads one column of the current row; value.m_cType must be set beforehand. On false, rc holds
// the driver's code, or SQL_ERROR when memory ran out. On true, rc can still be SQL_NO_DATA, so
// only the result tells success.
bool DBExtractImpl::ReadValue(SQLUSMALLINT number, Value& value, SQLRETURN& rc) {
    const int size = value.CTypeToSize();
    SQLLEN indicator = 0;
    if (size > 0) {
        rc = m_odbc->SQLGetData(m_stmt, number, value.m_cType, &value.m_data, size, &indicator);
        if (!DbxOk(rc)) return false;
        value.m_isNull = indicator == SQL_NULL_DATA;
        return true;
    }
    // Text: a first piece of 1000 bytes; when the driver tells the length of
    // the rest, the rest comes in one call into a buffer of exactly that size.
    char* buffer = nullptr;
    size_t length = 0, capacity = 0;
    SQLLEN piece = kPieceSize;
    // A text of 2500 bytes: the first call gives 999 bytes and a NUL and reports 2500, so piece
    // becomes 2500 - 999 + 1 = 1502 and the buffer 2501 bytes. The second call reports 1501, which
    // is below 1502, and the loop ends with length 2500.
    for (;;) {
        if (capacity < length + size_t(piece)) {
            // Doubling counts when the driver tells no total: the pieces then stay at 1000 bytes,
            // and the buffer need not grow for each of them.
            const size_t wanted = std::max(length + size_t(piece), capacity * 2);
            char* grown = static_cast<char*>(std::realloc(buffer, wanted));
            if (!grown) {
                std::free(buffer);
                rc = SQL_ERROR;
                return false;
            }
            buffer = grown;
            capacity = wanted;
        }
        rc = m_odbc->SQLGetData(m_stmt, number, SQL_C_CHAR, buffer + length, piece, &indicator);
        // The earlier pieces took the whole text, and length already counts them.
        if (rc == SQL_NO_DATA) break;
        if (!DbxOk(rc)) {
            std::free(buffer);
            return false;
        }
        if (indicator == SQL_NULL_DATA) {
            value.m_isNull = true;
            break;
        }
        // The indicator counts the bytes without the NUL. For a piece of 1000, a text of 999 bytes
        // fits and one of 1000 does not.
        if (indicator == SQL_NO_TOTAL || indicator >= piece) {
            // Truncated: the piece is full; read on.
            length += size_t(piece) - 1;
            if (indicator != SQL_NO_TOTAL) piece = indicator - (piece - 1) + 1;
            else piece = kPieceSize;
            continue;
        }
        length += size_t(indicator);
        break;
    }
    if (value.m_isNull) {
        std::free(buffer);
        return true;
    }
    // Trims the buffer to the text and its NUL. When realloc fails, the old block still exists and
    // has to be freed.
    char* exact = static_cast<char*>(std::realloc(buffer, length + 1));
    if (!exact) {
        std::free(buffer);
        rc = SQL_ERROR;
        return false;
    }
    exact[length] = '\0';
    value.AdoptText(exact, length);
    return true;
}

// Reads the next row value by value, in rising column order. After FETCH_ERROR, row may hold the
// columns read so far. Without a statement SQLFetch is not called, and the failure is reported as
// SQL_INVALID_HANDLE.
int DBExtractImpl::FetchRow(ArrayColumns& columns, ArrayValues& row) {
    row.Clear();
    const char* sentence = "ODBC Error - Can't fetch a row from a query result";
    SQLSMALLINT count = 0;
    if (m_stmt != SQL_NULL_HSTMT) m_odbc->SQLNumResultCols(m_stmt, &count);
    const SQLRETURN fetched = m_stmt == SQL_NULL_HSTMT ? SQLRETURN(SQL_INVALID_HANDLE) : m_odbc->SQLFetch(m_stmt);
    if (fetched == SQL_NO_DATA) return FETCH_END;
    if (!DbxOk(fetched)) {
        Fail(Tr("ODBC Error - Can't fetch a row from a query result"), sentence, "SQLFetch", fetched, STMT);
        return FETCH_ERROR;
    }
    for (SQLSMALLINT i = 0; i < count; ++i) {
        // Owned here until row.Add takes it, so an early return frees it.
        std::unique_ptr<Value> value(new Value);
        // A result wider than the column list is read as text.
        value->m_cType = size_t(i) < columns.GetCount() ? columns[size_t(i)].CType() : int16_t(SQL_C_CHAR);
        SQLRETURN rc = SQL_SUCCESS;
        if (!ReadValue(SQLUSMALLINT(i + 1), *value, rc)) {
            Fail(Tr("ODBC Error - Can't fetch a row from a query result"), sentence, "SQLGetData", rc, STMT);
            return FETCH_ERROR;
        }
        row.Add(value.release());
    }
    return FETCH_ROW;
}

// Fetches whole blocks of rows and passes the cells of one row at a time to keep. The result tells
// CollectRows how to go on; with COLLECT_ROW_BY_ROW some rows may already have been kept.
DBExtractImpl::Collected DBExtractImpl::CollectBlocks(ArrayColumns& columns, int maxRows, bool* allRowsRead,
                                                     const KeepCells& keep) {
    SQLSMALLINT count = 0;
    m_odbc->SQLNumResultCols(m_stmt, &count);
    DbxBlockFetch block(*m_odbc, m_stmt);
    if (!block.Bind(columns, count, maxRows)) return COLLECT_NOT_BOUND;
    const char* sentence = "ODBC Error - Can't fetch a row from a query result";
    std::vector<DbxCell> cells;
    // n counts over all blocks, since the limit applies to the result and not to one block.
    for (long n = 0;;) {
        const SQLRETURN rc = block.Fetch();
        if (rc == SQL_NO_DATA) {
            *allRowsRead = true;
            return COLLECT_DONE;
        }
        // Asked before rc is judged, so an unsure fetch leads to the slower reading and not to an
        // error message.
        if (block.Unsure()) return COLLECT_ROW_BY_ROW;
        if (!DbxOk(rc)) {
            Fail(Tr(sentence), sentence, "SQLFetch", rc, STMT);
            return COLLECT_FAILED;
        }
        for (size_t r = 0; r < block.Rows(); ++r, ++n) {
            // With maxRows 100, a row at n = 100 is not kept and *allRowsRead stays false, because
            // the result goes on. With exactly 100 rows the next Fetch gives SQL_NO_DATA instead
            // and sets it to true.
            if (maxRows != -1 && n >= maxRows) return COLLECT_DONE;  // the row beyond the limit
            switch (block.Row(r, cells)) {
            case DbxBlockFetch::ROW_TRUNCATED: return COLLECT_ROW_BY_ROW;
            case DbxBlockFetch::ROW_FAILED:
                Fail(Tr(sentence), sentence, "SQLFetch", SQL_ERROR, STMT);
                return COLLECT_FAILED;
            case DbxBlockFetch::ROW_OK: break;
            }
            if (!keep(cells)) return COLLECT_FAILED;
        }
    }
}

// Both GetRows go through here: start empties the target and keep stores one row. start runs after
// each successful execution, so a second pass doesn't add to the rows of a first one that broke
// off. A maxRows of -1 reads the whole result.
bool DBExtractImpl::CollectRows(const wxString& sql, ArrayColumns& columns, int maxRows, bool* allRowsRead,
                                const std::function<void()>& start, const KeepCells& keep) {
    BusyCursor busy;
    // One row more than asked for shows whether the result goes on: 100 gives a limit of 101. Here
    // 0 means no limit.
    const SQLULEN limit = maxRows < 0 ? 0 : SQLULEN(maxRows) + 1;
    if (!ExecuteLimited(sql, limit)) return false;
    *allRowsRead = false;
    start();
    switch (CollectBlocks(columns, maxRows, allRowsRead, keep)) {
    case COLLECT_DONE: return true;
    case COLLECT_FAILED: return false;
    case COLLECT_NOT_BOUND: break;  // nothing fetched yet: row by row from here
    case COLLECT_ROW_BY_ROW:
        // A text longer than its buffer: the whole result again, one row and
        // one value at a time.
        if (!ExecuteLimited(sql, limit)) return false;
        *allRowsRead = false;
        start();
        break;
    }
    std::vector<DbxCell> cells;
    // The turn with n == maxRows only looks for a further row; if there is one, the loop ends with
    // *allRowsRead still false.
    for (long n = 0; maxRows == -1 || n <= maxRows; ++n) {
        ArrayValues row;
        const int result = FetchRow(columns, row);
        if (result == FETCH_ROW && (maxRows == -1 || n < maxRows)) {
            cells.clear();
            // The cells describe values of row, which lasts for this turn only, so keep has to
            // copy what it stores.
            for (size_t i = 0; i < row.GetCount(); ++i) cells.push_back(DbxCell::Of(row[i]));
            if (!keep(cells)) return false;
            continue;
        }
        if (result == FETCH_END) {
            *allRowsRead = true;
            return true;
        }
        if (result == FETCH_ERROR) return false;
        break;
    }
    return true;
}

// Each row is built aside and added when complete, so a cell that can't be copied leaves no
// partial row in rows.
bool DBExtractImpl::GetRows(wxString sql, ArrayColumns& columns, int maxRows, ArrayArrayValues& rows,
                            bool* allRowsRead) {
    return CollectRows(sql, columns, maxRows, allRowsRead, [&] { rows.Clear(); },
                       [&](const std::vector<DbxCell>& cells) {
                           std::unique_ptr<ArrayValues> row(new ArrayValues);
                           for (const DbxCell& c : cells) {
                               std::unique_ptr<Value> v(new Value);
                               if (!c.CopyTo(*v)) {
                                   FailFile(Tr("Can't keep the rows in memory"),
                                            wxString::FromUTF8(std::strerror(ENOMEM)));
                                   return false;
                               }
                               row->Add(v.release());
                           }
                           rows.Add(row.release());
                           return true;
                       });
}

// Stores the rows in the spool, which copies their bytes. A failure is reported with the spool's
// errno text and its folder.
bool DBExtractImpl::GetRows(wxString sql, ArrayColumns& columns, int maxRows, DbxRowSpool& rows,
                            bool* allRowsRead) {
    // A spool that cannot be emptied fails at the first row.
    return CollectRows(sql, columns, maxRows, allRowsRead, [&] { rows.Clear(); },
                       [&](const std::vector<DbxCell>& cells) {
        if (rows.Append(cells.data(), cells.size())) return true;
        FailFile(Tr("Can't keep the rows in a temporary file"),
                 wxString::FromUTF8(std::strerror(rows.Error())) + " (" + wxString::FromUTF8(rows.Folder().c_str()) +
                     ")");
        return false;
    });
}

// condition follows the table name as it is, so it must bring its own WHERE; an empty one counts
// the whole table. *count is written only on success.
bool DBExtractImpl::GetRowCount(DataSource& ds, Table& table, long* count, wxString condition) {
    ArrayColumns columns;
    // Described as an unsigned INTEGER because the count is taken from m_data.ulong at the end.
    Column c;
    c.m_sqlType = SQL_INTEGER;
    c.m_unsigned = true;
    columns.Add(c);
    const wxString name = QualifiedTableName(ds, table);
    if (name.empty()) return false;
    ArrayArrayValues rows;
    bool all = false;
    if (!GetRows(wxString::Format("SELECT COUNT(*) from %s %s", name, condition), columns, 1, rows, &all))
        return false;
    if (rows.IsEmpty() || rows[0].IsEmpty()) {
        const wxString sentence = Tr("Unable to get the table row count");
        Fail(sentence, sentence, "", SQL_SUCCESS, ENV);
        return false;
    }
    *count = long(rows[0][0].m_data.ulong);
    return true;
}
