// The row grid dialog over a spool of 1,000,000 rows (integer, double,
// 20-200-byte text, timestamp, nullable text): milliseconds to open it and
// show the last row, then to jump from the top to the end reading a
// screenful at each stop, and the memory the dialog adds. --smoke: 1,000 rows. Without a display it says so and passes.
#include "DbxRowSpool.h"
#include "GridDialog.h"

#include <wx/app.h>
#include <wx/frame.h>
#include <wx/grid.h>
#include <wx/init.h>

#include <sys/resource.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <algorithm>
#include <fstream>
#include <memory>
#include <string>

// The toolkit's font and D-Bus libraries keep their caches to the end, as the
// GUI tests' settings also allow.
extern "C" const char* __asan_default_options() { return "detect_leaks=0"; }

namespace {

using Clock = std::chrono::steady_clock;

// Fills a spool with made-up rows, hands it to the grid dialog, and times showing the last row and
// then moving down through the table. The columns set up in main must follow the order and types
// in which MakeSpool adds the values of a row. Memory is read from the kernel's status entry for
// this process, before the dialog exists and after the last jump. The exit code reports a spool
// that could not be written or a wrong last cell, never a slow result. The reader here gives the
// number after the key, or -1 when the key is not found.
long StatusKb(const char* key) {
    std::ifstream status("/proc/self/status");
    std::string line;
    const size_t n = std::strlen(key);
    while (std::getline(status, line))
        if (line.compare(0, n, key) == 0) return std::stol(line.substr(n));
    return -1;
}

double MsSince(Clock::time_point start) {
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

// The toolkit puts off layout and painting to events and idle time. Without draining both, a
// timing would stop before the work it is meant to include.
void Settle() {
    while (wxTheApp->Pending()) wxTheApp->Dispatch();
    wxTheApp->ProcessIdle();
}

std::shared_ptr<DbxRowSpool> MakeSpool(long rows) {
    auto spool = std::make_shared<DbxRowSpool>();
    if (!spool->IsOk()) return nullptr;
    const std::string text(200, 't');
    // Rows count from 1, so the grid's row index i shows i + 1 in the first column; main's check
    // of the last row relies on this.
    for (long r = 1; r <= rows; ++r) {
        ArrayValues row;
        Value* n = new Value;
        n->m_cType = SQL_C_SLONG;
        n->m_data.slong = int32_t(r);
        row.Add(n);
        Value* d = new Value;
        d->m_cType = SQL_C_DOUBLE;
        d->m_data.dbl = r * 0.25;
        row.Add(d);
        Value* t = new Value;
        t->m_cType = SQL_C_CHAR;
        // The length runs from 20 to 200 characters: row 180 gets 200, row 181 gets 20 again.
        t->SetText(text.substr(0, size_t(20 + r % 181)));
        row.Add(t);
        Value* ts = new Value;
        ts->m_cType = SQL_C_TIMESTAMP;
        ts->m_data.timestamp = TIMESTAMP_STRUCT{2009, 2, 10, 9, 30, 0, 0};
        row.Add(ts);
        Value* maybe = new Value;
        maybe->m_cType = SQL_C_CHAR;
        // Every third row is null here, and its text is left unset.
        maybe->m_isNull = r % 3 == 0;
        if (!maybe->m_isNull) maybe->SetText("v" + std::to_string(r));
        row.Add(maybe);
        if (!spool->Append(row)) return nullptr;
    }
    return spool;
}

Column BenchColumn(const char* name, int16_t type) {
    Column c;
    c.m_name = name;
    c.m_sqlType = type;
    return c;
}

// The override replaces the base class's OnInit, which would parse the command line.
class BenchApp : public wxApp {
public:
    bool OnInit() override { return true; }
};

}  // namespace

wxIMPLEMENT_APP_NO_MAIN(BenchApp);

int main(int argc, char** argv) {
    const bool smoke = argc > 1 && std::strcmp(argv[1], "--smoke") == 0;
    const long rows = smoke ? 1000 : 1000000;
    const char* display = std::getenv("DISPLAY");
    // An empty DISPLAY counts as none. Returning 0 lets machines without a screen pass.
    if (!display || !*display) {
        std::printf("row grid: skipped, no display\n");
        return 0;
    }
    wxApp::SetInstance(new BenchApp);
    // The toolkit sees only the program name, so it never meets --smoke.
    int wxArgc = 1;
    char* wxArgv[] = {argv[0], nullptr};
    if (!wxEntryStart(wxArgc, wxArgv) || !wxTheApp->CallOnInit()) {
        std::printf("row grid: skipped, the display cannot be opened\n");
        return 0;
    }
    int rc = 0;
    {
        // The spool, the columns and the format belong to this inner block, so main's hold on them
        // ends before wxEntryCleanup shuts the toolkit down.
        const auto spoolStart = Clock::now();
        std::shared_ptr<DbxRowSpool> spool = MakeSpool(rows);
        if (!spool) {
            std::fprintf(stderr, "the spool could not be written\n");
            rc = 1;
        } else {
            std::printf("%ld rows spooled in %.0f ms\n", rows, MsSince(spoolStart));
            ArrayColumns columns;
            columns.Add(BenchColumn("n", SQL_INTEGER));
            columns.Add(BenchColumn("d", SQL_DOUBLE));
            columns.Add(BenchColumn("t", SQL_VARCHAR));
            columns.Add(BenchColumn("ts", SQL_TYPE_TIMESTAMP));
            columns.Add(BenchColumn("maybe", SQL_VARCHAR));
            DbxFormat format(nullptr, false, "<null>");
            auto* frame = new wxFrame(nullptr, wxID_ANY, "bench", wxDefaultPosition, wxSize(800, 600));
            frame->Show();
            Settle();
            // The baseline comes after the spool is filled and the frame is painted, so their
            // memory is not charged to the dialog.
            const long rssBefore = StatusKb("VmRSS:"), peakBefore = StatusKb("VmHWM:");

            const auto openStart = Clock::now();
            auto* dialog = new GridDialog(frame, -1, "Rows");
            dialog->SetData(columns, spool, &format);
            wxGrid* grid = dialog->GetGrid();
            // Grid rows count from 0, so the last of 1,000,000 is 999,999, and its first cell must
            // read 1000000.
            grid->GoToCell(int(rows) - 1, 0);
            grid->Update();
            Settle();
            const double openMs = MsSince(openStart);
            const bool lastRight = grid->GetCellValue(int(rows) - 1, 0) == wxString::Format("%ld", rows);

            // Jumps of 10,000 rows from the top to the end; at each the cells
            // of a screenful are read as painting reads them.
            const auto pageStart = Clock::now();
            long pages = 0;
            size_t characters = 0;
            // A million rows make 100 stops; the smoke run's 1,000 make one, at row 0. The limit
            // in the inner loop keeps the 25 rows read at a stop from running past the end.
            for (long r = 0; r < rows; r += 10000, ++pages) {
                grid->GoToCell(int(r), 2);
                Settle();
                for (long v = r; v < std::min(rows, r + 25); ++v)
                    for (int c = 0; c < grid->GetNumberCols(); ++c)
                        characters += grid->GetCellValue(int(v), c).length();
            }
            // This last move is part of the measured time but not of the number of jumps that the
            // average is divided by.
            grid->GoToCell(int(rows) - 1, 2);
            Settle();
            const double pageMs = MsSince(pageStart);
            const long rssAfter = StatusKb("VmRSS:"), peakAfter = StatusKb("VmHWM:");
            std::printf("open and show row %ld: %8.1f ms  (%s)\n", rows, openMs, lastRight ? "right" : "WRONG");
            std::printf("%ld jumps of 10,000 rows to the end: %8.1f ms (%.2f ms each, %zu characters read)\n", pages,
                        pageMs, pages ? pageMs / double(pages) : 0.0, characters);
            // The RSS figure is a difference and can be negative, hence the forced sign. The peak
            // covers the whole life of the process, so it can stay unchanged if building the spool
            // needed more.
            std::printf("memory: RSS %+ld kB, peak %ld kB -> %ld kB\n", rssAfter - rssBefore, peakBefore, peakAfter);
            if (!lastRight) rc = 1;
            // Destroy only queues a top-level window for deletion. The Settle below lets the idle
            // pass delete both while the format, whose address the dialog was given, still exists.
            dialog->Destroy();
            frame->Destroy();
            Settle();
        }
    }
    wxEntryCleanup();
    return rc;
}
