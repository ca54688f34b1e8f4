#include "DbxRowSpool.h"

#include <sys/stat.h>

#include <gtest/gtest.h>

namespace {

void AddText(ArrayValues& row, const std::string& bytes, bool isNull = false) {
    Value* v = new Value;
    v->m_cType = SQL_C_CHAR;
    if (!isNull) v->SetText(bytes);
    v->m_isNull = isNull;
    row.Add(v);
}

void AddStamp(ArrayValues& row, int year) {
    Value* v = new Value;
    v->m_cType = SQL_C_TIMESTAMP;
    v->m_data.timestamp.year = SQLSMALLINT(year);
    v->m_data.timestamp.second = 59;
    row.Add(v);
}

}  // namespace

TEST(DbxRowSpool, KeepsRowsForIterationAndRandomAccess) {
    std::string folder;
    {
        DbxRowSpool spool;
        ASSERT_TRUE(spool.IsOk());
        folder = spool.Folder();
        struct stat st {};
        ASSERT_EQ(stat(folder.c_str(), &st), 0);
        EXPECT_EQ(st.st_mode & 0777, 0700u);

        const std::string big(3 << 20, 'b');  // larger than the spool's buffers
        for (int r = 0; r < 1000; ++r) {
            ArrayValues row;
            AddText(row, r == 500 ? big : "row " + std::to_string(r) + std::string("\0z", 2));
            AddText(row, "", r % 2 == 0);
            AddStamp(row, 1900 + r);
            ASSERT_TRUE(spool.Append(row));
        }
        EXPECT_EQ(spool.GetCount(), 1000u);
        ASSERT_TRUE(spool.Rewind());
        ArrayValues row;
        for (int r = 0; r < 1000; ++r) {
            ASSERT_TRUE(spool.Next(row)) << r;
            ASSERT_EQ(row.GetCount(), 3u);
            const std::string expected = r == 500 ? big : "row " + std::to_string(r) + std::string("\0z", 2);
            EXPECT_EQ(std::string(row[0].Text(), row[0].TextLength()), expected);
            EXPECT_EQ(row[1].m_isNull, r % 2 == 0);
            EXPECT_EQ(row[2].m_data.timestamp.year, 1900 + r);
            EXPECT_EQ(row[2].m_data.timestamp.second, 59);
        }
        EXPECT_FALSE(spool.Next(row));
        EXPECT_TRUE(spool.IsOk());

        for (size_t r : {999u, 0u, 257u, 256u, 501u, 500u, 3u}) {
            ASSERT_TRUE(spool.Read(r, row)) << r;
            EXPECT_EQ(row[2].m_data.timestamp.year, int(1900 + r));
        }
        EXPECT_FALSE(spool.Read(1000, row));

        ASSERT_TRUE(spool.Clear());
        EXPECT_EQ(spool.GetCount(), 0u);
        ASSERT_TRUE(spool.Rewind());
        EXPECT_FALSE(spool.Next(row));
    }
    struct stat st {};
    EXPECT_NE(stat(folder.c_str(), &st), 0);  // the folder goes with the spool
}
