// Column descriptions and fetched cell values, and the arrays that carry
// column lists and row sets between the extract object and its callers.
#pragma once

#include "DbxObjArray.h"
#include "DbxOdbc.h"

#include <wx/string.h>

#include <cstdint>
#include <string>

// One column of a table or result set.
class Column {
public:
    Column() = default;

    // SQL_TINYINT, SQL_BIGINT, SQL_INTEGER and SQL_SMALLINT.
    bool IsInteger() const;
    // The standard name of m_sqlType ("INTEGER"), or the code in decimal.
    wxString DataTypeString() const;
    // The ODBC C type the column is fetched as.
    int16_t CType() const;

    wxString m_name;
    int16_t m_sqlType = 0;
    wxString m_typeName;
    int32_t m_precision = 0;
    int32_t m_length = 0;
    int16_t m_scale = 0;
    bool m_unsigned = false;
    int16_t m_nullable = 0;
    bool m_money = false;
    int32_t m_digitsAfterDecimal = -1;
    int32_t m_showDate = -1;
    int32_t m_showTime = -1;
};

// One fetched cell. A variable-length value (CTypeToSize below 1) owns a
// NUL-terminated C-heap buffer; values are move-only so that every buffer is
// released exactly once.
class Value {
public:
    Value();
    ~Value();
    Value(Value&& other) noexcept;
    Value& operator=(Value&& other) noexcept;
    Value(const Value&) = delete;
    Value& operator=(const Value&) = delete;

    // Fixed byte size of m_cType, or -1 for a variable-length or unknown type.
    int CTypeToSize() const;
    static int CTypeToSize(int16_t cType);

    // Variable-length values: the bytes (empty for a NULL without buffer) and
    // their count, which may exceed strlen when the text holds NUL bytes.
    const char* Text() const { return m_data.text ? m_data.text : ""; }
    size_t TextLength() const { return m_textLength; }
    // Takes over a malloc'ed buffer of length bytes plus a terminating NUL.
    void AdoptText(char* buffer, size_t length);
    // Copies bytes into a new buffer of its own.
    void SetText(const std::string& bytes);

    union Data {
        char* text;
        unsigned char bit;
        int32_t slong;
        uint32_t ulong;
        double dbl;
        DATE_STRUCT date;
        TIME_STRUCT time;
        TIMESTAMP_STRUCT timestamp;
        unsigned char raw[16];
    } m_data;
    bool m_isNull = false;
    int16_t m_cType = SQL_C_CHAR;

private:
    void Release();

    size_t m_textLength = 0;
};

using ArrayColumns = DbxObjArray<Column>;
using ArrayValues = DbxObjArray<Value>;
using ArrayArrayValues = DbxObjArray<ArrayValues>;
