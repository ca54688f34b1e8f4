/*
 * Fetches a result in blocks of rows into column arrays and hands the rows out as cells that point
 * into them. Bind sizes and binds the arrays, Fetch fills them with the next block, and Row
 * presents one row of it, in that order. While bound, the statement holds the addresses of the
 * arrays, the row counter and the status array, so these must stay where they are until Reset
 * withdraws them. What the block path cannot deliver is reported to the caller: false from Bind,
 * Unsure after Fetch, ROW_TRUNCATED from Row.
 */
#include "DbxBlockFetch.h"

#include <algorithm>

namespace {

// Written by the driver never: a fetch that leaves it there did not count.
constexpr SQLULEN kNotTold = ~SQLULEN(0);
constexpr size_t kMaxTextWidth = 64u << 10;
// A null fixed-size value reads as zeros, as the row-by-row read leaves it.
const unsigned char kZeros[16] = {};

bool IsBinary(SQLLEN sqlType) {
    return sqlType == SQL_BINARY || sqlType == SQL_VARBINARY || sqlType == SQL_LONGVARBINARY;
}

bool IsText(SQLLEN sqlType) {
    return sqlType == SQL_CHAR || sqlType == SQL_VARCHAR || sqlType == SQL_LONGVARCHAR || sqlType == SQL_WCHAR ||
           sqlType == SQL_WVARCHAR || sqlType == SQL_WLONGVARCHAR;
}

}  // namespace

// Calls into the statement when something is bound, so this object must go before the handle is
// freed.
DbxBlockFetch::~DbxBlockFetch() { Reset(); }

void DbxBlockFetch::Reset() {
    if (!m_bound) return;
    m_odbc.SQLFreeStmt(m_stmt, SQL_UNBIND);
    // With the old array size a row-by-row reader would advance a whole block with each SQLFetch
    // and miss rows.
    m_odbc.SQLSetStmtAttr(m_stmt, SQL_ATTR_ROW_ARRAY_SIZE, reinterpret_cast<SQLPOINTER>(SQLULEN(1)), 0);
    m_odbc.SQLSetStmtAttr(m_stmt, SQL_ATTR_ROWS_FETCHED_PTR, nullptr, 0);
    m_odbc.SQLSetStmtAttr(m_stmt, SQL_ATTR_ROW_STATUS_PTR, nullptr, 0);
    m_bound = false;
}

size_t DbxBlockFetch::TextWidth(SQLUSMALLINT number) {
    // The declared size counts characters for some drivers: room for UTF-8,
    // and hex digits for binary data. A longer value is seen as truncated.
    SQLLEN length = 0, display = 0, type = 0;
    m_odbc.SQLColAttributes(m_stmt, number, SQL_COLUMN_LENGTH, nullptr, 0, nullptr, &length);
    m_odbc.SQLColAttributes(m_stmt, number, SQL_COLUMN_DISPLAY_SIZE, nullptr, 0, nullptr, &display);
    m_odbc.SQLColAttributes(m_stmt, number, SQL_COLUMN_TYPE, nullptr, 0, nullptr, &type);
    const SQLLEN declared = std::max(length, display);
    // No usable size was declared, as with some long columns, so the value gets the widest buffer.
    if (declared <= 0) return kMaxTextWidth + 1;
    const size_t bytes = size_t(declared);
    const size_t factor = IsBinary(type) ? 2 : IsText(type) ? 4 : 1;
    // The + 1 is the NUL. A declared size of 100 gives 401 bytes for text and 201 for binary data;
    // a declared 5 for text is raised from 20 to 64 and gives 65.
    return std::min(std::max(bytes * factor, size_t(64)), kMaxTextWidth) + 1;
}

bool DbxBlockFetch::Bind(const ArrayColumns& columns, SQLSMALLINT count, long maxRows) {
    if (!m_odbc.SQLBindCol || !m_odbc.SQLSetStmtAttr || count < 1) return false;
    m_columns.assign(size_t(count), Bound());
    size_t rowBytes = 0;
    for (SQLSMALLINT i = 0; i < count; ++i) {
        Bound& b = m_columns[size_t(i)];
        b.cType = size_t(i) < columns.GetCount() ? columns[size_t(i)].CType() : int16_t(SQL_C_CHAR);
        const int size = Value::CTypeToSize(b.cType);
        // Row points a null fixed-size value at kZeros and gives it the full width, so no such
        // type may be wider than that array.
        if (size > int(sizeof kZeros)) return false;
        b.width = size > 0 ? size_t(size) : TextWidth(SQLUSMALLINT(i + 1));
        rowBytes += b.width + sizeof(SQLLEN);
    }
    // With 8-byte indicators, one text column of the full 65537 bytes takes 65545 a row, so 127
    // rows fit in a block; narrow rows stop at kMaxRows. A row wider than the whole block still
    // gets a block of one.
    m_capacity = std::max<size_t>(1, std::min(kMaxRows, kBlockBytes / rowBytes));
    // One row past the limit is enough to show that the result goes on; a limit of 0 still leaves
    // a valid block of one.
    if (maxRows >= 0) m_capacity = std::min(m_capacity, size_t(maxRows) + 1);
    m_status.assign(m_capacity, SQL_ROW_SUCCESS);

    m_bound = true;  // from here on Reset undoes what was set
    const auto set = [this](SQLINTEGER attribute, SQLPOINTER value) {
        // SQL_SUCCESS_WITH_INFO counts as a refusal, since a driver may use it to say that it put
        // another value in place of the one asked for.
        return m_odbc.SQLSetStmtAttr(m_stmt, attribute, value, 0) == SQL_SUCCESS;
    };
    if (!set(SQL_ATTR_ROW_BIND_TYPE, reinterpret_cast<SQLPOINTER>(SQLULEN(SQL_BIND_BY_COLUMN))) ||
        !set(SQL_ATTR_ROW_ARRAY_SIZE, reinterpret_cast<SQLPOINTER>(SQLULEN(m_capacity))) ||
        !set(SQL_ATTR_ROWS_FETCHED_PTR, &m_fetched) || !set(SQL_ATTR_ROW_STATUS_PTR, m_status.data())) {
        Reset();
        return false;
    }
    // Each buffer gets its final size before SQLBindCol takes its address; resizing one later
    // would leave the driver writing to freed memory.
    for (size_t i = 0; i < m_columns.size(); ++i) {
        Bound& b = m_columns[i];
        b.data.assign(b.width * m_capacity, '\0');
        b.indicator.assign(m_capacity, 0);
        if (!DbxOk(m_odbc.SQLBindCol(m_stmt, SQLUSMALLINT(i + 1), b.cType, b.data.data(), SQLLEN(b.width),
                                     b.indicator.data()))) {
            Reset();
            return false;
        }
    }
    return true;
}

SQLRETURN DbxBlockFetch::Fetch() {
    m_rows = 0;
    m_fetched = kNotTold;
    const SQLRETURN rc = m_odbc.SQLFetch(m_stmt);
    if (!DbxOk(rc)) return rc;
    // A count above the capacity would send Row past the arrays. This SQL_ERROR is not the
    // driver's own, which is what m_unsure tells the caller.
    if (m_fetched == kNotTold || m_fetched > m_capacity) {
        m_unsure = true;
        return SQL_ERROR;
    }
    m_rows = size_t(m_fetched);
    return rc;
}

// r must be below Rows(), which is not checked here. Unless the result is ROW_OK, the cells may be
// only partly filled.
DbxBlockFetch::RowState DbxBlockFetch::Row(size_t r, std::vector<DbxCell>& cells) const {
    if (m_status[r] == SQL_ROW_ERROR || m_status[r] == SQL_ROW_NOROW) return ROW_FAILED;
    cells.resize(m_columns.size());
    for (size_t i = 0; i < m_columns.size(); ++i) {
        const Bound& b = m_columns[i];
        DbxCell& c = cells[i];
        const SQLLEN indicator = b.indicator[r];
        const char* bytes = b.data.data() + r * b.width;
        c.cType = b.cType;
        c.isNull = indicator == SQL_NULL_DATA;
        if (Value::CTypeToSize(b.cType) > 0) {
            c.data = c.isNull ? static_cast<const void*>(kZeros) : bytes;
            c.length = b.width;
            continue;
        }
        if (c.isNull) {
            c.data = nullptr;
            c.length = 0;
            continue;
        }
        // The indicator is the full length without the NUL, so it must stay below the width: a
        // width of 65 holds 64 bytes, and an indicator of 65 means the text was cut. A negative
        // one gives no length to rely on.
        if (indicator == SQL_NO_TOTAL || indicator < 0 || size_t(indicator) >= b.width) return ROW_TRUNCATED;
        c.data = bytes;
        c.length = size_t(indicator);
    }
    return ROW_OK;
}
