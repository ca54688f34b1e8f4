/*
 * Describes result columns and holds single fetched values. Column turns its SQL type into a
 * display name and into the C type to fetch it as. Value keeps either a fixed-size value or a
 * pointer to heap text in one data area, and m_cType alone tells which, so the type and the
 * contents must change together.
 */
#include "DbxRecords.h"

#include <cstdlib>
#include <cstring>

static_assert(sizeof(Value::Data) == 16, "the value's data area is 16 bytes");

bool Column::IsInteger() const {
    // A BIGINT counts as an integer here although CType has it fetched as characters.
    return m_sqlType == SQL_TINYINT || m_sqlType == SQL_BIGINT || m_sqlType == SQL_INTEGER ||
           m_sqlType == SQL_SMALLINT;
}

wxString Column::DataTypeString() const {
    switch (m_sqlType) {
    case -11: return "GUID";
    case SQL_BIT: return "BIT";
    case SQL_TINYINT: return "TINYINT";
    case SQL_BIGINT: return "BIGINT";
    case SQL_LONGVARBINARY: return "LONGVARBINARY";
    case SQL_VARBINARY: return "VARBINARY";
    case SQL_BINARY: return "BINARY";
    case SQL_LONGVARCHAR: return "LONGVARCHAR";
    case SQL_CHAR: return "CHAR";
    case SQL_NUMERIC: return "NUMERIC";
    case SQL_DECIMAL: return "DECIMAL";
    case SQL_INTEGER: return "INTEGER";
    case SQL_SMALLINT: return "SMALLINT";
    case SQL_FLOAT: return "FLOAT";
    case SQL_REAL: return "REAL";
    case SQL_DOUBLE: return "DOUBLE";
    case SQL_DATE: return "DATE";
    case SQL_TIME: return "TIME";
    case SQL_TIMESTAMP: return "TIMESTAMP";
    case SQL_VARCHAR: return "VARCHAR";
    case SQL_TYPE_DATE: return "TYPE_DATE";
    case SQL_TYPE_TIME: return "TYPE_TIME";
    case SQL_TYPE_TIMESTAMP: return "TYPE_TIMESTAMP";
    // A type without a name shows as its number, so -9 gives "-9".
    default: return wxString::Format("%d", int(m_sqlType));
    }
}

int16_t Column::CType() const {
    switch (m_sqlType) {
    case SQL_BIT: return SQL_C_BIT;
    case SQL_TINYINT:
    case SQL_INTEGER:
    // An unsigned INTEGER can reach 4294967295, which does not fit the signed type.
    case SQL_SMALLINT: return m_unsigned ? SQL_C_ULONG : SQL_C_SLONG;
    case SQL_NUMERIC:
    case SQL_DECIMAL:
    case SQL_FLOAT:
    case SQL_REAL:
    case SQL_DOUBLE: return SQL_C_DOUBLE;
    case SQL_DATE: return SQL_C_DATE;
    case SQL_TIME: return SQL_C_TIME;
    case SQL_TIMESTAMP: return SQL_C_TIMESTAMP;
    default: return SQL_C_CHAR;  // BIGINT, text, binary and the ODBC 3 date types
    }
}

// A zeroed area reads as a null text pointer, which Release can pass to free.
Value::Value() { std::memset(&m_data, 0, sizeof m_data); }

Value::~Value() { Release(); }

Value::Value(Value&& other) noexcept : m_data(other.m_data), m_isNull(other.m_isNull), m_cType(other.m_cType),
                                         m_textLength(other.m_textLength) {
    // The text now belongs to this value; clearing the source keeps its destructor from freeing it
    // a second time.
    std::memset(&other.m_data, 0, sizeof other.m_data);
    other.m_textLength = 0;
}

Value& Value::operator=(Value&& other) noexcept {
    if (this != &other) {
        // Must come before m_cType is overwritten, because Release judges by the old type whether
        // there is text to free.
        Release();
        m_data = other.m_data;
        m_isNull = other.m_isNull;
        m_cType = other.m_cType;
        m_textLength = other.m_textLength;
        std::memset(&other.m_data, 0, sizeof other.m_data);
        other.m_textLength = 0;
    }
    return *this;
}

void Value::Release() {
    // Only text and unlisted types have a size below 1 (-1); for the others the area holds no
    // pointer.
    if (CTypeToSize() < 1) {
        std::free(m_data.text);
        m_data.text = nullptr;
        m_textLength = 0;
    }
}

int Value::CTypeToSize() const { return CTypeToSize(m_cType); }

int Value::CTypeToSize(int16_t cType) {
    switch (cType) {
    case SQL_C_BIT:
    case SQL_C_STINYINT:
    case SQL_C_UTINYINT: return 1;
    case SQL_C_SSHORT:
    case SQL_C_USHORT: return 2;
    case SQL_C_SLONG:
    case SQL_C_ULONG:
    case SQL_C_FLOAT: return 4;
    case SQL_C_DOUBLE:
    case SQL_C_SBIGINT:
    case SQL_C_UBIGINT: return 8;
    case SQL_C_DATE:
    case SQL_C_TIME:
    case SQL_C_TYPE_DATE:
    case SQL_C_TYPE_TIME: return 6;
    case SQL_C_TIMESTAMP:
    case SQL_C_TYPE_TIMESTAMP:
    case SQL_C_GUID: return 16;
    case SQL_C_NUMERIC: return 19;
    default: return -1;
    }
}

// Takes ownership of buffer, which must come from malloc because Release uses free. m_cType is not
// set here and must already be a text type, or the buffer is never freed.
void Value::AdoptText(char* buffer, size_t length) {
    Release();
    m_data.text = buffer;
    m_textLength = buffer ? length : 0;
}

void Value::SetText(const std::string& bytes) {
    char* buffer = static_cast<char*>(std::malloc(bytes.size() + 1));
    // When memory runs out, the old value stays as it was.
    if (!buffer) return;
    std::memcpy(buffer, bytes.data(), bytes.size());
    // The terminator is not counted: "abc" takes four bytes and has length 3.
    buffer[bytes.size()] = '\0';
    AdoptText(buffer, bytes.size());
}
