/*
 * Checks the plain data records without a database: how a column's SQL type decides its name and
 * fetch type, how large each fetch type is, and who owns the values. Text and rows are held
 * through pointers handed to their arrays, so the ownership tests also exercise moving, copying
 * and clearing.
 */
#include "DbxRecords.h"

#include <gtest/gtest.h>

TEST(DbxRecords, TypeTables) {
    // BIGINT is an integer but is fetched as text, as the other integer types here use 32-bit
    // values. SQL_DATE and SQL_TIMESTAMP give structures, while their SQL_TYPE_ forms give text. A
    // type without a known name shows its number, such as "-9", and is fetched as text.
    struct Case {
        int16_t sql;
        bool isUnsigned;
        const char* name;
        int16_t cType;
        bool integer;
    } cases[] = {
        {SQL_BIGINT, false, "BIGINT", SQL_C_CHAR, true},
        {SQL_TINYINT, false, "TINYINT", SQL_C_SLONG, true},
        {SQL_SMALLINT, true, "SMALLINT", SQL_C_ULONG, true},
        {SQL_SMALLINT, false, "SMALLINT", SQL_C_SLONG, true},
        {SQL_INTEGER, true, "INTEGER", SQL_C_ULONG, true},
        {SQL_BIT, false, "BIT", SQL_C_BIT, false},
        {SQL_NUMERIC, false, "NUMERIC", SQL_C_DOUBLE, false},
        {SQL_REAL, false, "REAL", SQL_C_DOUBLE, false},
        {SQL_DATE, false, "DATE", SQL_C_DATE, false},
        {SQL_TIME, false, "TIME", SQL_C_TIME, false},
        {SQL_TIMESTAMP, false, "TIMESTAMP", SQL_C_TIMESTAMP, false},
        {SQL_TYPE_TIMESTAMP, false, "TYPE_TIMESTAMP", SQL_C_CHAR, false},
        {SQL_TYPE_DATE, false, "TYPE_DATE", SQL_C_CHAR, false},
        {SQL_LONGVARBINARY, false, "LONGVARBINARY", SQL_C_CHAR, false},
        {-11, false, "GUID", SQL_C_CHAR, false},
        {0, false, "0", SQL_C_CHAR, false},
        {-9, false, "-9", SQL_C_CHAR, false},
    };
    for (const Case& c : cases) {
        Column col;
        col.m_sqlType = c.sql;
        col.m_unsigned = c.isUnsigned;
        EXPECT_EQ(col.DataTypeString(), c.name) << c.sql;
        EXPECT_EQ(col.CType(), c.cType) << c.sql;
        EXPECT_EQ(col.IsInteger(), c.integer) << c.sql;
    }
}

TEST(DbxRecords, CTypeSizes) {
    // A size of -1 means that the type has no fixed size here. That covers text and binary data,
    // but also the C types for TINYINT, SHORT and LONG that don't state a sign.
    struct Case {
        int16_t cType;
        int size;
    } cases[] = {{SQL_C_BIT, 1}, {SQL_C_UTINYINT, 1}, {SQL_C_SSHORT, 2}, {SQL_C_ULONG, 4}, {SQL_C_FLOAT, 4},
                 {SQL_C_DOUBLE, 8}, {SQL_C_SBIGINT, 8}, {SQL_C_DATE, 6}, {SQL_C_TYPE_TIME, 6},
                 {SQL_C_TIMESTAMP, 16}, {SQL_C_GUID, 16}, {SQL_C_NUMERIC, 19}, {SQL_C_CHAR, -1},
                 {SQL_C_BINARY, -1}, {SQL_C_TINYINT, -1}, {SQL_C_SHORT, -1}, {SQL_C_LONG, -1}};
    for (const Case& c : cases) EXPECT_EQ(Value::CTypeToSize(c.cType), c.size) << c.cType;
}

TEST(DbxRecords, ValuesOwnTheirTextOnceAndMove) {
    ArrayValues row;
    Value* text = new Value;
    // The NUL in the middle shows that the length is stored and not found by searching for the
    // end.
    text->SetText(std::string("a\0b", 3));
    // The row takes over the pointer and frees it, so the test must not delete it.
    row.Add(text);
    EXPECT_EQ(row[0].TextLength(), 3u);
    EXPECT_EQ(std::string(row[0].Text(), 3), std::string("a\0b", 3));

    Value moved(std::move(row[0]));
    // A value that was moved from stays usable: its length is 0 and Text() gives an empty string,
    // not null.
    EXPECT_EQ(row[0].TextLength(), 0u);
    EXPECT_STREQ(row[0].Text(), "");
    EXPECT_EQ(moved.TextLength(), 3u);

    Value stamp;
    stamp.m_cType = SQL_C_TIMESTAMP;
    stamp.m_data.timestamp.year = 2009;
    Value other;
    // Move assignment must carry over the type along with the data, since the type says which
    // member of m_data is valid.
    other = std::move(stamp);
    EXPECT_EQ(other.m_data.timestamp.year, 2009);
    EXPECT_EQ(other.m_cType, SQL_C_TIMESTAMP);
    // ASan reports a double free or a leak should either value release wrongly.
}

TEST(DbxRecords, ArraysOwnAndCopyColumns) {
    ArrayColumns columns;
    Column c;
    c.m_name = wxString::FromUTF8("Zoë");
    columns.Add(c);
    // The copy has columns of its own, so renaming one leaves the source array unchanged.
    ArrayColumns copy = columns;
    copy[0].m_name = "x";
    EXPECT_EQ(columns[0].m_name, wxString::FromUTF8("Zoë"));
    ArrayArrayValues rows;
    rows.Add(new ArrayValues);
    rows[0].Add(new Value);
    // Clearing the outer array frees the rows, and each row its values.
    rows.Clear();
    EXPECT_TRUE(rows.IsEmpty());
}
