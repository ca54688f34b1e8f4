/*
 * Exercises the row store that keeps fetched rows in a temporary folder. Rows are appended first;
 * after Rewind they are read in order by Next or in batches by NextRecords, and Read fetches one
 * by its index. The tests also cover the folder's life: it goes with its spool, and one left by a
 * killed process is removed when a later spool is made.
 */
#include "DbxRowSpool.h"
#include "TestUtil.h"

#include <dirent.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <cstring>
#include <set>

#include <gtest/gtest.h>

namespace {

void AddText(ArrayValues& row, const std::string& bytes, bool isNull = false) {
    Value* v = new Value;
    v->m_cType = SQL_C_CHAR;
    // A null cell gets no text at all, which keeps it distinct from an empty text.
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
    // Declared outside the block so that the path is still known after the spool is destroyed.
    std::string folder;
    {
        DbxRowSpool spool;
        ASSERT_TRUE(spool.IsOk());
        folder = spool.Folder();
        struct stat st {};
        ASSERT_EQ(stat(folder.c_str(), &st), 0);
        // The folder holds database content, so only its owner may enter or read it.
        EXPECT_EQ(st.st_mode & 0777, 0700u);

        const std::string big(3 << 20, 'b');  // larger than the spool's buffers
        for (int r = 0; r < 1000; ++r) {
            ArrayValues row;
            // The bytes hold a NUL before the z, so row 7 is "row 7", a NUL and z, seven bytes in
            // all. Stopping at the NUL would lose two of them.
            AddText(row, r == 500 ? big : "row " + std::to_string(r) + std::string("\0z", 2));
            // Even rows get a null and odd rows an empty text, and the two must come back
            // different.
            AddText(row, "", r % 2 == 0);
            // The year carries the row number, so a read that returns the wrong row is noticed:
            // row 257 has the year 2157.
            AddStamp(row, 1900 + r);
            ASSERT_TRUE(spool.Append(row));
        }
        EXPECT_EQ(spool.GetCount(), 1000u);
        // Reading in order starts from the first row only after this call, which follows the last
        // Append.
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
        // Next returns false at the end as well; IsOk tells that apart from a read failure.
        EXPECT_TRUE(spool.IsOk());

        // Jumps back and forth, to both ends, to the neighbours 256 and 257, and to the large row
        // and the one after it.
        for (size_t r : {999u, 0u, 257u, 256u, 501u, 500u, 3u}) {
            ASSERT_TRUE(spool.Read(r, row)) << r;
            EXPECT_EQ(row[2].m_data.timestamp.year, int(1900 + r));
        }
        // Valid indexes run from 0 to 999, so the count itself is refused.
        EXPECT_FALSE(spool.Read(1000, row));

        // Whole records read back as the same rows; a cut record is refused.
        ASSERT_TRUE(spool.Rewind());
        std::vector<DbxCell> cells;
        std::vector<size_t> starts;
        std::string records;
        int total = 0;
        // Each pass takes a batch of whole records and returns how many. Row 500 is far larger
        // than the 64 KB asked for and must still arrive complete. A result of 0 or less ends the
        // loop, so the total afterwards shows whether it ended too soon.
        for (int read; (read = spool.NextRecords(records, 64 << 10)) > 0; total += read) {
            cells.clear();
            starts.clear();
            ASSERT_TRUE(DbxRowSpool::RecordRows(records, cells, starts));
            // There is one more start than there are rows: the last marks the end, so row i always
            // spans starts[i] to starts[i + 1].
            ASSERT_EQ(starts.size(), size_t(read) + 1);
            for (int i = 0; i < read; ++i) {
                const int r = total + i;
                ASSERT_EQ(starts[size_t(i) + 1] - starts[size_t(i)], 3u);
                const DbxCell* c = &cells[starts[size_t(i)]];
                const std::string expected = r == 500 ? big : "row " + std::to_string(r) + std::string("\0z", 2);
                EXPECT_EQ(std::string(c[0].Text(), c[0].length), expected);
                EXPECT_EQ(c[1].isNull, r % 2 == 0);
                // A null cell has no data pointer, while an empty text has one with length 0.
                EXPECT_EQ(c[1].data == nullptr, r % 2 == 0);
                TIMESTAMP_STRUCT stamp;  // the spool's bytes are not aligned
                std::memcpy(&stamp, c[2].data, sizeof stamp);
                EXPECT_EQ(stamp.year, 1900 + r);
            }
            if (total == 0) {
                // One missing byte at the end is enough for the batch to be refused.
                const std::string cut = records.substr(0, records.size() - 1);
                EXPECT_FALSE(DbxRowSpool::RecordRows(cut, cells, starts));
            }
            records.clear();
        }
        EXPECT_EQ(total, 1000);

        // Clearing drops the rows but leaves the spool usable: it can be rewound and simply has
        // nothing to read.
        ASSERT_TRUE(spool.Clear());
        EXPECT_EQ(spool.GetCount(), 0u);
        ASSERT_TRUE(spool.Rewind());
        EXPECT_FALSE(spool.Next(row));
    }
    struct stat st {};
    EXPECT_NE(stat(folder.c_str(), &st), 0);  // the folder goes with the spool
}

// An extract killed while it spools leaves its empty folder; the next spool
// removes it, and only folders whose writer is gone.
TEST(DbxRowSpool, FoldersOfKilledExtractsAreRemovedByTheNext) {
    zorptest::TempDir tmp;
    // Set before the fork, so the child and the spools made later all use this private folder.
    zorptest::EnvOverride tmpdir("TMPDIR", tmp.Path());
    const pid_t child = fork();
    if (child == 0) {
        DbxRowSpool spool;
        ArrayValues row;
        AddText(row, "spooled");
        // SIGKILL can't be caught, so no destructor runs and the folder stays behind. The child
        // gets past this line only when the spool failed.
        if (spool.IsOk() && spool.Append(row) && spool.Rewind()) raise(SIGKILL);
        // Leaves without running the exit handlers and buffers inherited from the test program.
        _exit(1);
    }
    int status = 0;
    // Besides giving the status this reaps the child; until then its process id would still exist.
    ASSERT_EQ(child, waitpid(child, &status, 0));
    ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << status;
    // Lists the folders afresh on each call, as the set changes with each spool made or removed.
    auto spoolFolders = [&] {
        std::set<std::string> names;
        DIR* dir = opendir(tmp.Path().c_str());
        while (struct dirent* e = dir ? readdir(dir) : nullptr)
            if (std::string(e->d_name).rfind("zorpdbx-spool-", 0) == 0) names.insert(e->d_name);
        if (dir) closedir(dir);
        return names;
    };
    // The folder name contains the process id of its writer, which ties the leftover folder to the
    // child.
    const std::string killed = "zorpdbx-spool-" + std::to_string(child) + "-";
    ASSERT_EQ(spoolFolders().size(), 1u);
    EXPECT_EQ(spoolFolders().begin()->rfind(killed, 0), 0u);

    DbxRowSpool first;
    ASSERT_TRUE(first.IsOk());
    const std::string own = first.Folder().substr(tmp.Path().size() + 1);
    // Making a spool is what removes the leftover folder: just the new one remains.
    EXPECT_EQ(spoolFolders(), std::set<std::string>{own});
    DbxRowSpool second;  // a spool of a live extract stays
    ASSERT_TRUE(second.IsOk());
    EXPECT_EQ(spoolFolders().size(), 2u);
    EXPECT_EQ(spoolFolders().count(own), 1u);
}
