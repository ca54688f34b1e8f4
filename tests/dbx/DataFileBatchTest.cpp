// The data file written with rows formatted on worker threads is the file
// written on one thread, and a row that cannot be written fails by the same
// message; a header that outgrows the room left for it moves the body.
#include "DbxDataFile.h"
#include "DbxRowSpool.h"
#include "FakeLocale.h"
#include "TestUtil.h"

#include <dirent.h>

#include <gtest/gtest.h>

using zorptest::EnvOverride;
using zorptest::ReadFile;
using zorptest::TempDir;

namespace {

Column MakeColumn(const char* name, int16_t sqlType) {
    Column c;
    c.m_name = name;
    c.m_sqlType = sqlType;
    return c;
}

Value* Text(const std::string& bytes) {
    Value* v = new Value;
    v->m_cType = SQL_C_CHAR;
    v->SetText(bytes);
    return v;
}

Value* Null(int16_t cType) {
    Value* v = new Value;
    v->m_cType = cType;
    v->m_isNull = true;
    return v;
}

// Text, double, integer, timestamp and a nullable text: ASCII, UTF-8, bytes
// that are not UTF-8, quotes and NULLs among them.
void FillMixed(ArrayColumns& columns, ArrayArrayValues& rows, size_t count) {
    columns.Add(MakeColumn("NAME", SQL_VARCHAR));
    columns.Add(MakeColumn("AMOUNT", SQL_DOUBLE));
    columns.Add(MakeColumn("N", SQL_INTEGER));
    columns.Add(MakeColumn("WHEN", SQL_TIMESTAMP));
    columns.Add(MakeColumn("NOTE", SQL_VARCHAR));
    for (size_t i = 1; i <= count; ++i) {
        ArrayValues* row = new ArrayValues;
        const std::string name = i % 5 == 0   ? "Zo\xc3\xab \xe6\x97\xa5\xe6\x9c\xac " + std::to_string(i)
                                 : i % 11 == 0 ? "bad \xff\xfe " + std::to_string(i)
                                 : i % 91 == 0 ? "say \"it's\""
                                 : i % 13 == 0 ? "say \"" + std::to_string(i) + "\""
                                               : "name number " + std::to_string(i);
        row->Add(Text(name));
        Value* amount = new Value;
        amount->m_cType = SQL_C_DOUBLE;
        amount->m_data.dbl = double(i) * -1.25;
        row->Add(amount);
        Value* n = new Value;
        n->m_cType = SQL_C_SLONG;
        n->m_data.slong = int32_t(i * 1000);
        row->Add(n);
        Value* when = new Value;
        when->m_cType = SQL_C_TIMESTAMP;
        when->m_data.timestamp = TIMESTAMP_STRUCT{2009, 2, SQLUSMALLINT(1 + i % 28), 9, SQLUSMALLINT(i % 60), 0, 0};
        row->Add(when);
        row->Add(i % 3 == 0 ? Null(SQL_C_CHAR) : Text(i % 7 == 0 ? "it's" : "v" + std::to_string(i)));
        rows.Add(row);
    }
}

struct Result {
    bool ok = false;
    std::string data;
    wxString message;
    std::string entries;
};

// The rows written through a writer with that many workers and rows a batch;
// spooled: read back from a row spool, as whole records where they can be.
Result WriteWith(ArrayColumns& columns, ArrayArrayValues& rows, bool quote, bool names, unsigned workers,
                 size_t batchRows, bool spooled = false) {
    TempDir dir;
    DbxFormat format(nullptr, false, "-");
    DbxDataFileSpec spec;
    spec.project = "P";
    spec.folder = "F";
    spec.directory = wxString::FromUTF8(dir.Path().c_str());
    spec.dataFileName = "data.dbm";
    spec.masterName = "m";
    spec.withColumnNames = names;
    spec.duplex = "DUPLEX_off";
    spec.delimiter = spec.delimiterOperand = ";";
    spec.quoteValues = quote;
    DbxDataFileWriter writer(spec, columns, format);
    writer.SetWorkers(workers, batchRows);
    size_t next = 0;
    Result r;
    if (spooled) {
        DbxRowSpool spool;
        for (size_t i = 0; i < rows.GetCount(); ++i) EXPECT_TRUE(spool.Append(rows[i]));
        EXPECT_TRUE(spool.Rewind());
        r.ok = writer.Write(
            [&](std::vector<DbxCell>& row) {
                return spool.Next(row) ? DbxDataFileWriter::ROW_READ : DbxDataFileWriter::ROW_END;
            },
            [&](std::string& records, size_t bytes) { return spool.NextRecords(records, bytes); });
    } else {
        r.ok = writer.Write([&](std::vector<DbxCell>& row) {
            if (next >= rows.GetCount()) return DbxDataFileWriter::ROW_END;
            for (size_t c = 0; c < rows[next].GetCount(); ++c) row.push_back(DbxCell::Of(rows[next][c]));
            ++next;
            return DbxDataFileWriter::ROW_READ;
        });
    }
    r.data = ReadFile(dir.Join("data.dbm"));
    r.message = writer.Message();
    DIR* d = opendir(dir.Path().c_str());
    while (dirent* e = readdir(d))
        if (std::string(e->d_name) != "." && std::string(e->d_name) != "..") r.entries += std::string(e->d_name) + " ";
    closedir(d);
    return r;
}

// UTF-8 files, whose lines can be formatted on other threads.
class DbxDataFileBatches : public testing::Test {
protected:
    EnvOverride codePage{"ZORP_CODEPAGE", "65001"};
    FakeLocale locale;
    ArrayColumns columns;
    ArrayArrayValues rows;
};

}  // namespace

TEST_F(DbxDataFileBatches, WorkersWriteTheSameFile) {
    FillMixed(columns, rows, 200);
    for (bool quote : {false, true}) {
        for (bool names : {false, true}) {
            // Quoted, the name of row 91 holds both quote characters.
            const Result alone = WriteWith(columns, rows, quote, names, 0, 0);
            ASSERT_EQ(alone.ok, !quote) << alone.message;
            const struct {
                unsigned workers;
                size_t batchRows;
            } settings[] = {{1, 1}, {2, 3}, {3, 64}, {2, 5000}};
            for (const auto& s : settings) {
                for (bool spooled : {false, true}) {
                    const Result batched = WriteWith(columns, rows, quote, names, s.workers, s.batchRows, spooled);
                    const std::string how =
                        std::to_string(s.workers) + " " + std::to_string(s.batchRows) + (spooled ? " spooled" : "");
                    EXPECT_EQ(batched.ok, alone.ok) << how;
                    EXPECT_EQ(batched.data, alone.data) << how;
                    EXPECT_EQ(batched.message, alone.message) << how;
                    EXPECT_EQ(batched.entries, alone.entries) << how;
                }
            }
            if (quote) {
                EXPECT_NE(alone.message.Find("row 91"), wxNOT_FOUND) << alone.message;
                EXPECT_EQ(alone.entries, "");
            } else {
                EXPECT_NE(alone.data.find("Zo\xc3\xab \xe6\x97\xa5\xe6\x9c\xac 5;"), std::string::npos);
                EXPECT_NE(alone.data.find("bad \xef\xbf\xbd\xef\xbf\xbd 11;"), std::string::npos);
            }
        }
    }
}

// A line the writer must refuse fails at its row, with the rows before it
// formatted by workers.
TEST_F(DbxDataFileBatches, RefusedRowAfterBatches) {
    FillMixed(columns, rows, 100);
    rows[76][0].SetText("line\r\nbreak");
    for (unsigned workers : {0u, 2u}) {
        for (bool spooled : {false, true}) {
            const Result r = WriteWith(columns, rows, false, true, workers, 4, spooled);
            EXPECT_FALSE(r.ok);
            EXPECT_NE(r.message.Find("'NAME'"), wxNOT_FOUND) << r.message;
            EXPECT_NE(r.message.Find("row 77"), wxNOT_FOUND) << r.message;
            EXPECT_EQ(r.entries, "");
        }
    }
}

// The first megabyte of lines sizes the header's room; a longer line later
// makes the header longer and the body moves behind it.
TEST_F(DbxDataFileBatches, HeaderOutgrowsItsRoom) {
    columns.Add(MakeColumn("T", SQL_VARCHAR));
    std::string body;
    for (size_t i = 0; i < 150000; ++i) {
        ArrayValues* row = new ArrayValues;
        const std::string text = i == 149999 ? std::string(120, 'w') : "short" + std::to_string(i % 10);
        row->Add(Text(text));
        rows.Add(row);
        body += text + "\r\n";
    }
    for (unsigned workers : {0u, 2u}) {
        const Result r = WriteWith(columns, rows, false, false, workers, 2048, workers > 0);
        ASSERT_TRUE(r.ok) << r.message;
        EXPECT_EQ(r.data, "%!\r\nQMF\r\n[(P) (F)] SETPROJECT\r\n122 SETBUFSIZE\r\n(;) SETDBSEP\r\n(m) STARTDBM\r\n" +
                              body + "%%EOF\r\n");
        EXPECT_EQ(r.entries, "data.dbm ");
    }
}
