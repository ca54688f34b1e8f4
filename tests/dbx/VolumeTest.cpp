// A million rows to a data file through the spool: memory stays flat.
#include "DbxRowSpool.h"
#include "OdbcBackend.h"

#include <sys/resource.h>

// Freed memory goes back at once, so the peak shows what the extract holds.
extern "C" const char* __asan_default_options() { return "quarantine_size_mb=4:max_redzone=64"; }

namespace {

// Linux reports ru_maxrss in kilobytes and as a high-water mark: it never falls during the life of
// the process, so the order of the readings matters.
long PeakRssKb() {
    rusage u{};
    getrusage(RUSAGE_SELF, &u);
    return u.ru_maxrss;
}

class DbxVolumeTest : public DbxOdbcTest {};

}  // namespace

TEST_P(DbxVolumeTest, MillionRowsInFlatMemory) {
    DBX_SKIP_UNLESS_READY();
    ASSERT_TRUE(m_backend->Connect(*m_db, m_ds));
    ASSERT_TRUE(OdbcBackend::Run(*m_db, "CREATE TABLE big (n INTEGER, d DOUBLE PRECISION, t VARCHAR(200), "
                                        "ts TIMESTAMP, maybe VARCHAR(20))"));
    // Row x has d = x / 4, a text of 20 to 200 characters (x % 181 adds at most 180, which just
    // fits VARCHAR(200)) and a null in maybe for each multiple of 3.
    ASSERT_TRUE(OdbcBackend::Run(
        *m_db, "INSERT INTO big WITH RECURSIVE c(x) AS (SELECT 1 UNION ALL SELECT x + 1 FROM c WHERE x < 1000000) "
               "SELECT x, x * 0.25, substr('" + wxString('t', 200) + "', 1, 20 + x % 181), "
               "'2009-02-10 09:30:00', CASE WHEN x % 3 = 0 THEN NULL ELSE 'v' || x END FROM c"));
    ArrayColumns all, columns;
    Table big("", "big", "", "TABLE", "");
    ASSERT_TRUE(m_db->GetColumns(m_ds, big, all));
    // GetColumns sorts by name; the statement's order is d, maybe, n, t, ts.
    for (size_t i = 0; i < all.GetCount(); ++i) columns.Add(all[i]);
    DbxFormat format(nullptr, false, "");
    zorptest::TempDir dir;
    const wxString folder = wxString::FromUTF8(dir.Path().c_str());

    // The spool is local to the lambda, so its rows are released before the next extract starts.
    auto extract = [&](long limit, const char* name) {
        DbxRowSpool spool;
        bool done = false;
        EXPECT_TRUE(m_db->GetRows(wxString::Format("SELECT d, maybe, n, t, ts FROM big WHERE n <= %ld", limit),
                                  columns, -1, spool, &done))
            << m_db->GetErrorDetails();
        EXPECT_EQ(spool.GetCount(), size_t(limit));
        EXPECT_TRUE(m_db->CreateDataFile("P", "F", folder, name, "", "m", columns, true, spool, &format, 0,
                                         "DUPLEX_off", ";", ";", false, true))
            << m_db->GetErrorDetails();
    };
    // The small extract has to run first: it takes the fixed costs into the peak, and only growth
    // that comes with the row count is left for the second reading to show.
    extract(10000, "small.dbm");
    const long small = PeakRssKb();
    extract(1000000, "large.dbm");
    const long large = PeakRssKb();
    std::printf("peak RSS after 10,000 rows: %ld kB, after 1,000,000 rows: %ld kB\n", small, large);
    // The limit is 8 MB. The t texts average about 110 characters, so keeping a million of them in
    // memory would take over 100 MB.
    EXPECT_LT(large - small, 8 * 1024);
    // The file is read whole only now, after both readings, because its size would raise the peak.
    const std::string tail = zorptest::ReadFile(dir.Join("large.dbm"));
    EXPECT_EQ(tail.substr(tail.size() - 7), "%%EOF\r\n");
    // The last row: 1000000 * 0.25 gives 250000.00, and 1000000 % 3 is 1, so maybe is v1000000 and
    // not null. The leading line break ties the match to the start of a record.
    EXPECT_NE(tail.find("\r\n250000.00;v1000000;1000000;"), std::string::npos);
}

INSTANTIATE_TEST_SUITE_P(Backends, DbxVolumeTest, testing::Values(Backend::SQLite), BackendName);
