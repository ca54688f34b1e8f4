// bench_jobopen [--smoke] [--mb=N] [--runs=N] [--settled] [--single-byte] [--after-run]
//   A large job opened in zorpide (ours) beside a minimal wxStyledTextCtrl
//   editor given the same file (the peer): the time until each window names
//   the file (zorpide names it once the job's resource and text are in place,
//   the peer once its text has been painted) and the memory the text adds
//   (then, less the same program's on a two-line job). Memory is the PSS of
//   the program and all its processes (zorpide's interpreter host and render
//   program count with it). Jobs:
//   single-byte and UTF-8, about 5 MB (--mb=N: N MB, up to 5); medians of 3
//   runs (smoke: 20 kB, one).
//   First page: zorpide until its preview has drawn the job's first page (a
//   trace line, see BenchFirstPage.h), beside the peer editor's text-shown
//   time plus Ghostscript's time for the prolog and the job's first page at
//   the resolution the preview drew (its start-up printed apart).
//   Settled memory: the PSS of zorpide with its interpreter host and render
//   program 3 s after its preview drew the job's first page (each process's
//   share printed), beside the peer's 3 s after its text was painted; the
//   growth is what the large job adds over a one-page job, ours beside the
//   peer's; the same for private memory (USS), which other programs running
//   meanwhile do not change. --settled: only these rows; --single-byte: only that job;
//   --runs=N: medians of N runs.
//   After the run (--after-run: only these rows): the same PSS once the
//   interpreter host has finished the job's whole run (it used no CPU for
//   5 s), as a user sees it who opens the job and waits; the growth over the
//   one-page job after its run, beside the peer's settled figures.
#include "BenchFirstPage.h"
#include "BenchIdeScratch.h"
#include "BenchTextJob.h"
#include "GsFirstPage.h"
#include "BenchXWindow.h"

#include <wx/filefn.h>
#include <wx/filename.h>
#include <wx/init.h>
#include <wx/utils.h>


#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <functional>
#include <iterator>
#include <vector>

#include <sys/types.h>
#include <unistd.h>

namespace {

using Clock = std::chrono::steady_clock;

void WriteJobFile(const std::string& path, const std::string& text) { std::ofstream(path, std::ios::binary) << text; }

// A failed start leaves NaN.
struct Sample {
    double ms = std::nan(""), megabytes = std::nan("");
};

// Starts the program on the file until a window has the title; its time and
// the memory of its processes then; NaN when no such window showed within 60 s.
Sample StartUntilTitled(Display* display, const char* program, const std::string& file, const std::string& title) {
    Sample s;
    const char* argv[] = {program, file.c_str(), nullptr};
    const double ms = BenchRunUntil(argv, [&](long pid) {
        if (!BenchHasWindowNamed(display, DefaultRootWindow(display), title)) return false;
        s.megabytes = BenchTreePssMegabytes(pid);
        return true;
    });
    if (ms >= 0) s.ms = ms;
    return s;
}

double MedianOf(std::vector<double> v) {
    if (v.empty()) return std::nan("");
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

// Median time and memory over the runs, until one fails to show the window.
Sample MedianSample(Display* display, const char* program, const std::string& file, const std::string& title,
                    int runs) {
    std::vector<double> ms, mb;
    for (int i = 0; i < runs; ++i) {
        const Sample s = StartUntilTitled(display, program, file, title);
        std::printf("  %s: %.1f ms, %.1f MB\n", title.c_str(), s.ms, s.megabytes);
        if (std::isnan(s.ms)) break;  // no use waiting again
        ms.push_back(s.ms);
        mb.push_back(s.megabytes);
    }
    return {MedianOf(ms), MedianOf(mb)};
}

void PrintRow(const char* job, const char* measure, double ours, double peer) {
    if (std::isnan(ours) || std::isnan(peer)) {
        std::printf("%-12s %-18s %10s %10s\n", job, measure, std::isnan(ours) ? "failed" : "",
                    std::isnan(peer) ? "failed" : "");
        return;
    }
    std::printf("%-12s %-18s %10.1f %10.1f %8.2f\n", job, measure, ours, peer, peer != 0 ? ours / peer : 0.0);
}

// How long after the first drawn page (the peer: its painted text) the
// memory is read: the run, its pages and the text's colouring have settled
// (a smoke run only checks that the rows come).
constexpr double kSettleSeconds = 3.0, kSmokeSettleSeconds = 0.2;

struct Settled {
    double megabytes = std::nan("");
    double privateMegabytes = std::nan("");
    std::vector<BenchProcessPss> processes;
};

// CPU time (clock ticks) of the interpreter host among the processes; -1
// when there is none.
long HostCpuTicks(const std::vector<BenchProcessPss>& tree) {
    for (const BenchProcessPss& p : tree) {
        if (p.name != "zorpwkihost") continue;
        std::ifstream in("/proc/" + std::to_string(p.pid) + "/stat");
        std::string stat((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        const size_t paren = stat.rfind(')');
        if (paren == std::string::npos) return -1;
        // Fields after the name: state is the 3rd; utime and stime the 14th and 15th.
        unsigned long utime = 0, stime = 0;
        if (std::sscanf(stat.c_str() + paren + 1, " %*c %*d %*d %*d %*d %*d %*u %*u %*u %*u %*u %lu %lu", &utime,
                        &stime) != 2)
            return -1;
        return long(utime + stime);
    }
    return -1;
}

// How long the host must use no CPU before its run counts as ended, and the
// longest a whole run may take.
constexpr double kHostQuietSeconds = 5.0, kRunLimitSeconds = 300.0;

// Starts the program on the file and, `seconds` after `ready` first holds
// (afterRun: and after the interpreter host then went quiet), reads the PSS
// of its processes.
Settled SettleAfter(const char* program, const std::string& file, double seconds,
                    const std::function<bool(long)>& ready, bool afterRun = false) {
    Settled s;
    const char* argv[] = {program, file.c_str(), nullptr};
    bool seen = false;
    Clock::time_point at;
    long hostTicks = -2;
    Clock::time_point hostChanged, lastRead;
    BenchRunUntil(argv, [&](long pid) {
        if (!seen) {
            if (!ready(pid)) return false;
            seen = true;
            at = hostChanged = Clock::now();
        }
        if (std::chrono::duration<double>(Clock::now() - at).count() < seconds) return false;
        if (afterRun) {
            // Read every 200 ms: a tick is 10 ms, and reading smaps costs.
            if (std::chrono::duration<double>(Clock::now() - lastRead).count() < 0.2) return false;
            lastRead = Clock::now();
            const long ticks = HostCpuTicks(BenchTreePss(pid));
            if (ticks != hostTicks) {
                hostTicks = ticks;
                hostChanged = Clock::now();
            }
            if (std::chrono::duration<double>(Clock::now() - hostChanged).count() < kHostQuietSeconds) return false;
        }
        s.processes = BenchTreePss(pid);
        if (!s.processes.empty()) {
            s.megabytes = s.privateMegabytes = 0;
            for (const BenchProcessPss& p : s.processes) {
                s.megabytes += p.megabytes;
                s.privateMegabytes += p.privateMegabytes;
            }
        }
        return true;
    }, afterRun ? kRunLimitSeconds : 60);
    return s;
}

Settled SettledIde(const std::string& base, const std::string& job, double seconds, bool afterRun = false) {
    BenchEnableFirstPageTrace(base);
    const std::string trace = BenchTraceFile(base);
    std::remove(trace.c_str());  // a line of an earlier run must not count
    BenchPageLineWatch watch(trace);
    return SettleAfter(ZORPIDE_PROGRAM, job, seconds, [&](long) { return watch.Seen(); }, afterRun);
}

Settled SettledPeer(Display* display, const std::string& job, double seconds) {
    const std::string title = "peer - [" + job + "]";
    return SettleAfter(PEER_PROGRAM, job, seconds,
                       [&](long) { return BenchHasWindowNamed(display, DefaultRootWindow(display), title); });
}

// The run of median total among the runs (its processes' shares printed).
Settled MedianSettled(const std::function<Settled()>& measure, const char* what, int runs) {
    std::vector<Settled> all;
    for (int i = 0; i < runs; ++i) {
        Settled s = measure();
        std::printf("  %s settled: %.1f MB (private %.1f)", what, s.megabytes, s.privateMegabytes);
        for (const BenchProcessPss& p : s.processes)
            std::printf(" (%s %.1f, private %.1f)", p.name.c_str(), p.megabytes, p.privateMegabytes);
        std::printf("\n");
        if (std::isnan(s.megabytes)) break;
        all.push_back(std::move(s));
    }
    if (all.empty()) return {};
    std::sort(all.begin(), all.end(), [](const Settled& a, const Settled& b) { return a.megabytes < b.megabytes; });
    return all[all.size() / 2];
}

struct FirstPageRow {
    double ours = std::nan(""), gsPage = std::nan(""), gsStartup = std::nan("");
    int dpi = 72;
};

// Ours until the first page is drawn (medians); Ghostscript's page 1 at the
// resolution of the page we drew (a Letter page: 612 points wide).
FirstPageRow MeasureFirstPage(const std::string& base, const std::string& job, int runs) {
    FirstPageRow row;
    std::vector<double> ours, page, startup;
    int width = 0, height = 0;
    for (int i = 0; i < runs; ++i) {
        const double ms = BenchIdeFirstPage(ZORPIDE_PROGRAM, base, job, &width, &height);
        std::printf("  first page drawn: %.1f ms (%dx%d)\n", ms, width, height);
        if (ms < 0) break;
        ours.push_back(ms);
    }
    row.ours = MedianOf(ours);
    if (width > 0) row.dpi = int(std::lround(72.0 * width / 612.0));
    for (int i = 0; i < runs; ++i) {
        const GsFirstPageTimes t = GsFirstPage(job, row.dpi, base);
        if (t.pageMs < 0) break;
        page.push_back(t.pageMs);
        startup.push_back(t.startupMs);
    }
    row.gsPage = MedianOf(page);
    row.gsStartup = MedianOf(startup);
    return row;
}

// The memory once the job's whole run has ended, ours beside the peer's
// settled memory (the peer has no run).
void PrintAfterRun(const char* name, const std::string& base, const std::string& small, const std::string& large,
                   Display* display, double settle, int runs) {
    Settled ours[2], peer[2];
    for (int i = 0; i < 2; ++i) {
        const std::string& file = i == 0 ? small : large;
        ours[i] = MedianSettled([&] { return SettledIde(base, file, settle, true); },
                                i ? "ours large after run" : "ours small after run", runs);
        peer[i] = MedianSettled([&] { return SettledPeer(display, file, settle); }, i ? "peer large" : "peer small",
                                runs);
    }
    PrintRow(name, "after-run PSS MB", ours[1].megabytes, peer[1].megabytes);
    for (const BenchProcessPss& p : ours[1].processes)
        std::printf("%-12s   (%s %.1f MB, private %.1f MB)\n", name, p.name.c_str(), p.megabytes, p.privateMegabytes);
    PrintRow(name, "after-run growth MB", ours[1].megabytes - ours[0].megabytes, peer[1].megabytes - peer[0].megabytes);
    PrintRow(name, "after-run private", ours[1].privateMegabytes, peer[1].privateMegabytes);
}

}  // namespace

int main(int argc, char** argv) {
    setvbuf(stdout, nullptr, _IOLBF, 0);
    bool smoke = false, settledOnly = false, singleByteOnly = false, afterRun = false;
    double megabytes = 5;
    int runs = 3;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--smoke") == 0) smoke = true;
        if (std::strcmp(argv[i], "--settled") == 0) settledOnly = true;
        if (std::strcmp(argv[i], "--single-byte") == 0) singleByteOnly = true;
        if (std::strcmp(argv[i], "--after-run") == 0) afterRun = true;
        if (std::strncmp(argv[i], "--runs=", 7) == 0) runs = std::max(1, std::atoi(argv[i] + 7));
        if (std::strncmp(argv[i], "--mb=", 5) == 0) megabytes = std::min(5.0, std::max(0.1, std::atof(argv[i] + 5)));
    }
    wxInitializer init;
    Display* display = XOpenDisplay(nullptr);
    if (!display) {
        std::printf("bench_jobopen: no display, skipped\n");
        return 0;
    }
    BenchIgnoreXErrors();
    // Texts up to the 5 MB limit open (the default limit is 1 MB).
    const std::string base = BenchMakeIdeScratch("bench_jobopen", "current_view=3\nmaxsize_megs=5\n");
    // Every run with the same trace settings, the page line on.
    BenchEnableFirstPageTrace(base);

    const size_t bytes = smoke ? 20000 : size_t(megabytes * 1024 * 1024) - 4096;
    if (smoke) runs = 1;
    const double settle = smoke ? kSmokeSettleSeconds : kSettleSeconds;
    std::printf("%-12s %-18s %10s %10s %8s\n", "job", "measure", "ours", "peer", "ratio");
    for (bool utf8 : {false, true}) {
        if (utf8 && singleByteOnly) break;
        const char* name = utf8 ? "UTF-8" : "single-byte";
        const std::string small = base + (utf8 ? "/small8.zorp" : "/small1.zorp");
        const std::string large = base + (utf8 ? "/large8.zorp" : "/large1.zorp");
        WriteJobFile(small, utf8 ? "%!ZORP encoding='UTF-8'\nPAGEBRK\n" : "%!\nPAGEBRK\n");
        WriteJobFile(large, MakeLargeJob(bytes, utf8));
        if (afterRun) {
            PrintAfterRun(name, base, small, large, display, settle, runs);
            continue;
        }
        Sample ours[2], peer[2];
        for (int i = 0; i < 2 && !settledOnly; ++i) {
            const std::string& file = i == 0 ? small : large;
            ours[i] = MedianSample(display, ZORPIDE_PROGRAM, file, "Tidewake Moro Designer - [" + file + "]", runs);
            peer[i] = MedianSample(display, PEER_PROGRAM, file, "peer - [" + file + "]", runs);
        }
        if (!settledOnly) {
            PrintRow(name, "text shown ms", ours[1].ms, peer[1].ms);
            const FirstPageRow first = MeasureFirstPage(base, large, runs);
            PrintRow(name, "first page ms", first.ours, peer[1].ms + first.gsPage);
            if (!std::isnan(first.gsPage))
                std::printf(
                    "%-12s   (Ghostscript page 1 %.1f ms at %d dpi, its start-up %.1f ms apart; goal: ours <= %.1f)\n",
                    name, first.gsPage, first.dpi, first.gsStartup, peer[1].ms + 1.5 * first.gsPage);
            PrintRow(name, "memory added MB", ours[1].megabytes - ours[0].megabytes,
                     peer[1].megabytes - peer[0].megabytes);
            PrintRow(name, "PSS MB, all", ours[1].megabytes, peer[1].megabytes);
        }
        Settled settledOurs[2], settledPeer[2];
        for (int i = 0; i < 2; ++i) {
            const std::string& file = i == 0 ? small : large;
            settledOurs[i] =
                MedianSettled([&] { return SettledIde(base, file, settle); }, i ? "ours large" : "ours small", runs);
            settledPeer[i] = MedianSettled([&] { return SettledPeer(display, file, settle); },
                                           i ? "peer large" : "peer small", runs);
        }
        PrintRow(name, "settled PSS MB", settledOurs[1].megabytes, settledPeer[1].megabytes);
        for (const BenchProcessPss& p : settledOurs[1].processes)
            std::printf("%-12s   (%s %.1f MB, private %.1f MB)\n", name, p.name.c_str(), p.megabytes,
                        p.privateMegabytes);
        PrintRow(name, "settled growth MB", settledOurs[1].megabytes - settledOurs[0].megabytes,
                 settledPeer[1].megabytes - settledPeer[0].megabytes);
        // Shared pages split with whatever else runs; private pages do not.
        PrintRow(name, "settled private MB", settledOurs[1].privateMegabytes, settledPeer[1].privateMegabytes);
        PrintRow(name, "private growth MB", settledOurs[1].privateMegabytes - settledOurs[0].privateMegabytes,
                 settledPeer[1].privateMegabytes - settledPeer[0].privateMegabytes);
    }
    XCloseDisplay(display);
    wxFileName::Rmdir(base, wxPATH_RMDIR_RECURSIVE);
    return 0;
}
