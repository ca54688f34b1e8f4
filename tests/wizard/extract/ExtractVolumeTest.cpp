// The extract run on Finish with 1,000,000 rows, in a program of its own:
// every row reaches the data file while the peak resident size stays flat.
#include "extract/DbxSettingsWizardPage.h"
#include "ExtractFinishFixture.h"

#include <cstdio>
#include <cstring>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <fstream>


using namespace zorpwiz_test;

namespace {

// The process's peak resident size in kB.
long PeakResidentKb() {
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line))
        if (line.rfind("VmHWM:", 0) == 0) return std::atol(line.c_str() + 6);
    return -1;
}

}  // namespace

TEST_F(ExtractFinish, MillionRowsThroughFinishKeepMemoryFlat) {
    // Under the address sanitizer freed memory waits in a quarantine (256 MB
    // by default) and would count as held: the test runs again in a child
    // with a small one.
    const char* options = std::getenv("ASAN_OPTIONS");
    if (!options || !std::strstr(options, "quarantine_size_mb")) {
        const std::string small = std::string(options ? options : "") + ":quarantine_size_mb=4:max_redzone=64";
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            setenv("ASAN_OPTIONS", small.c_str(), 1);
            execl("/proc/self/exe", "zorpwiz_extract_volume_tests",
                  "--gtest_filter=ExtractFinish.MillionRowsThroughFinishKeepMemoryFlat", static_cast<char*>(nullptr));
            _exit(127);
        }
        int status = 0;
        ASSERT_EQ(waitpid(child, &status, 0), child);
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "the measured run failed: " << status;
        return;
    }
    const char* fill =
        "INSERT INTO people (NAME, CITY) WITH RECURSIVE n(x) AS (SELECT 1 UNION ALL SELECT x + 1 FROM n WHERE x < "
        "1000000) SELECT 'Name' || x, 'City' || x FROM n";
    // The first 10,000 rows through the same steps set the baseline.
    UseTable({kPeople, fill}, "SELECT NAME, CITY FROM people WHERE rowid <= 10000", {"NAME", "CITY"});
    if (HasFatalFailure()) return;
    DbxExtractState& state = *pages_.state;
    ASSERT_EQ(state.rows->GetCount(), 10000u);
    ASSERT_TRUE(state.Extract()->CreateDataFile("projects", "myproject", dir_, "warm.dbf", "", "newjob.dbm",
                                                state.formattedColumns, true, *state.rows, state.OutputFormat(), 0,
                                                "DUPLEX_off", ";", ";", false, true));
    const long baseline = PeakResidentKb();

    bool all = false;
    ASSERT_TRUE(state.rows->Clear());
    ASSERT_TRUE(state.Extract()->GetRows("SELECT NAME, CITY FROM people", state.formattedColumns, -1, *state.rows,
                                         &all));
    ASSERT_EQ(state.rows->GetCount(), 1000000u);
    SetOutput(";", false, true);
    // The output parameters page's pass over every value, then Finish.
    EXPECT_EQ(CheckOutputDelimiter(state.formattedColumns, true, state.rows.get(), *state.OutputFormat(), ";", ";")
                  .kind,
              DbxDelimiterVerdict::Clean);
    ASSERT_TRUE(RunDbxExtractJob(*wizard_, state, nullptr));
    const long peak = PeakResidentKb();
    std::ifstream data(std::string(dir_.utf8_str()) + "/newjob.dbf", std::ios::binary);
    std::string line, last, beforeLast;
    size_t lines = 0;
    while (std::getline(data, line)) {
        ++lines;
        beforeLast = last;
        last = line;
    }
    EXPECT_EQ(lines, 6u + 1u + 1000000u + 1u);  // header, names, rows, "%%EOF"
    EXPECT_EQ(beforeLast, "Name1000000;City1000000\r");
    EXPECT_EQ(last, "%%EOF\r");
    // Rows live in the spool file, never all in memory.
    EXPECT_LT(peak - baseline, 40 * 1024) << "baseline " << baseline << " kB, peak " << peak << " kB";
    std::printf("peak resident: %ld kB after 10,000 rows, %ld kB after 1,000,000\n", baseline, peak);
}
