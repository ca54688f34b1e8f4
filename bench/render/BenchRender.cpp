// The interpreter service beside Ghostscript, each row ours, the peer and the
// ratio, medians, the sides taken in turns:
//   start-up: a new service until its interpreter has run the prolog
//     (through the interpreter host as the IDE runs it, when zorpwkihost is
//     beside the benchmark, else in this process), beside a new Ghostscript
//     instance (its API) set up with its device;
//   steady state: a 50-page job through one service kept alive, beside one
//     Ghostscript instance kept alive rendering the same pages with its ppmraw
//     device at the same resolution and text anti-aliasing, at 72 and 150 dpi
//     (a user's gs draws text without anti-aliasing by default), each after
//     two passes not timed. Ours with
//     its pages kept for page turns (the page cache, and the pages streamed to
//     the IDE's process) and without (the page cache off): the difference is
//     what keeping the pages costs;
//   first page: a 2-page ZORP job from a new service to its first page shown,
//     as the IDE runs it (a pass that shows no page, then page 1), beside
//     Ghostscript's new instance, the run-time prolog and the job's first page;
//     and zorpide itself started on the job until its preview has drawn the
//     first page, when zorpide is built and a display is there;
//   a ZORP job of text and box commands through the run-time prolog, with
//     and without source markers: pages per second and back-channel bytes.
//   bench_render                 every section, 5 passes a row
//   bench_render --passes=N      N passes a row
//   bench_render --only=NAME     one section: start, steady, first or zorp
//   bench_render --dpi=N         the steady state at N dpi only
//   bench_render --aa=on|off     the steady state with text anti-aliasing on or off only
//   bench_render --kept=on|off   the steady state with the pages kept, or none kept, only
//                                (and no gs: for profiling one side)
//   bench_render --pages=N       the steady state on a job of N pages
//   bench_render --smoke         a two-page job, one pass, 72 dpi
#include "BenchTextJob.h"

#include <wx/filename.h>
#include <wx/init.h>
#include <wx/memconf.h>
#include <wx/stdpaths.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "GsFirstPage.h"
#include "ZORPServiceInterface.h"

#ifdef ZORPIDE_PROGRAM
#include "BenchFirstPage.h"
#include "BenchIdeScratch.h"
#endif

#include <ghostscript/iapi.h>

namespace {

double Now() {
    using namespace std::chrono;
    return duration<double>(steady_clock::now().time_since_epoch()).count();
}

double Median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v.empty() ? -1 : v[v.size() / 2];
}

// A page of a typical job: a tinted band, boxes and a few lines of text.
std::string MakeJob(int pages) {
    std::string job = "%!PS\n";
    for (int p = 1; p <= pages; ++p) {
        char buf[512];
        std::snprintf(buf, sizeof buf,
                      "0.9 0.95 1 setrgbcolor 0 692 612 100 rectfill\n"
                      "0 0 0.5 setrgbcolor 36 36 540 600 rectstroke\n"
                      "/Helvetica-Bold 24 selectfont 50 730 moveto (Statement page %d) show\n"
                      "/Times-Roman 11 selectfont\n",
                      p);
        job += buf;
        for (int line = 0; line < 40; ++line) {
            std::snprintf(buf, sizeof buf,
                          "50 %d moveto (Item %d.%d  Lorem ipsum dolor sit amet, consectetur 1234.56) show\n",
                          640 - line * 14, p, line);
            job += buf;
        }
        job += "showpage\n";
    }
    return job;
}

// A ZORP job: per page, half text and half box commands, each behind a
// source marker when instrumented.
std::string MakeZorpJob(int pages, int commands, bool instrumented) {
    std::string job = "%!\nQMF\nPOINT SETUNIT ORITL PORT /NHE 6 SETFONT\n";
    char buf[160];
    for (int p = 0; p < pages; ++p) {
        for (int c = 0; c < commands; ++c) {
            const int x = 20 + (c % 10) * 55, y = 20 + (c / 10) % 100 * 7;
            if (instrumented) {
                std::snprintf(buf, sizeof buf, "(job.zrp:%d,%d)~RT ", c * 30, c * 30 + 20);
                job += buf;
            }
            if (c % 2 == 0)
                std::snprintf(buf, sizeof buf, "%d %d MOVETO (Item %d) SHL\n", x, y, c);
            else
                std::snprintf(buf, sizeof buf, "%d %d 40 5 ~20 DRAWB\n", x, y);
            job += buf;
        }
        job += "PAGEBRK\n";
    }
    return job;
}

void WriteFile(const wxString& path, const std::string& text) {
    std::ofstream(path.ToStdString(), std::ios::binary) << text;
}

bool HostBesideUs() {
    return wxFileName::IsFileExecutable(wxFileName(wxStandardPaths::Get().GetExecutablePath()).GetPath() +
                                        "/zorpwkihost");
}

// A service as the IDE makes it (through the host when there is one).
std::unique_ptr<ZORPServiceInterface> NewService(wxConfigBase* config) {
    return std::unique_ptr<ZORPServiceInterface>(
        ZORPServiceInterfaceFactory::Create(nullptr, nullptr, config, wxString(), false, false));
}

void PrintHeader() {
    std::printf("%-40s %10s %10s %10s\n", "row", "ours", "gs", "ours/gs");
}

void PrintRow(const char* row, double ours, double gs, const char* unit) {
    if (ours >= 0 && gs > 0)
        std::printf("%-40s %8.3f %s %8.3f %s %10.2f\n", row, ours, unit, gs, unit, ours / gs);
    else
        std::printf("%-40s %8.3f %s %8.3f %s (a side failed)\n", row, ours, unit, gs, unit);
}

// --- start-up --------------------------------------------------------------

// A new service until its interpreter has run the prolog (the private
// folder it names exists only then); seconds, or -1.
double OurStartup() {
    const double t = Now();
    std::unique_ptr<ZORPServiceInterface> service = NewService(nullptr);
    service->Start();
    // Start returns before the host is up: a run of nothing waits for it.
    const int rc = service->RunCode("%!\n", 0, "unk");
    const double s = Now() - t;
    return rc == 0 ? s : -1;
}

// A new Ghostscript instance set up with its device; seconds, or -1.
double GsStartup() {
    const double t = Now();
    void* gs = nullptr;
    if (gsapi_new_instance(&gs, nullptr) < 0) return -1;
    std::vector<std::string> args = {"gs", "-q", "-dNOPAUSE", "-dSAFER", "-r72", "-sDEVICE=ppmraw",
                                     "-sOutputFile=/dev/null"};
    std::vector<char*> argv;
    for (std::string& a : args) argv.push_back(a.data());
    const int code = gsapi_init_with_args(gs, int(argv.size()), argv.data());
    const double s = Now() - t;
    gsapi_exit(gs);
    gsapi_delete_instance(gs);
    return code >= 0 ? s : -1;
}

// --- steady state ------------------------------------------------------------

// Passes each side runs before those timed: the first passes of a new
// service or instance fault their memory in, and a median of a few passes
// would take them in.
constexpr int kWarmUpPasses = 2;

// One side of a steady-state row, kept alive through all its passes.
class SteadySide {
public:
    virtual ~SteadySide() = default;
    // One run of the job: seconds, or -1 when it failed.
    virtual double Pass() = 0;
};

// One service running the job showing page 1, its pages kept for page turns
// or not (its page cache off).
class OurSide : public SteadySide {
public:
    OurSide(const wxString& jobPath, int pages, int dpi, bool keepPages) : m_jobPath(jobPath), m_pages(pages) {
        if (!keepPages) m_config.Write("page_cache_megs", 0L);
        m_service = NewService(&m_config);
        m_service->Start();
        m_service->SetZoom(dpi / 72.0);
    }
    double Pass() override {
        const double t = Now();
        const int rc = m_service->RunFile(m_jobPath, 1, "unk");
        const double s = Now() - t;
        if (rc == 0 && m_service->GetPageCount() == m_pages) return s;
        std::fprintf(stderr, "our run failed (result %d, %d pages)\n", rc, m_service->GetPageCount());
        return -1;
    }

private:
    wxMemoryConfig m_config;  // before the service, which reads it
    std::unique_ptr<ZORPServiceInterface> m_service;
    wxString m_jobPath;
    int m_pages;
};

// One Ghostscript instance (its API) running the job with its ppmraw device.
class GsSide : public SteadySide {
public:
    GsSide(const std::string& jobPath, int dpi, bool antiAliased) : m_jobPath(jobPath) {
        if (gsapi_new_instance(&m_gs, nullptr) < 0) {
            m_gs = nullptr;
            return;
        }
        std::vector<std::string> args = {"gs", "-q", "-dNOPAUSE", "-dSAFER", "-r" + std::to_string(dpi),
                                         "-g" + std::to_string(612 * dpi / 72) + "x" + std::to_string(792 * dpi / 72),
                                         "-sDEVICE=ppmraw", "-sOutputFile=/dev/null"};
        if (antiAliased) args.push_back("-dTextAlphaBits=4");
        std::vector<char*> argv;
        for (std::string& a : args) argv.push_back(a.data());
        m_ok = gsapi_init_with_args(m_gs, int(argv.size()), argv.data()) >= 0;
    }
    ~GsSide() override {
        if (!m_gs) return;
        gsapi_exit(m_gs);
        gsapi_delete_instance(m_gs);
    }
    double Pass() override {
        if (!m_ok) return -1;
        const double t = Now();
        int exitCode = 0;
        m_ok = gsapi_run_file(m_gs, m_jobPath.c_str(), 0, &exitCode) >= 0;
        return m_ok ? Now() - t : -1;
    }

private:
    void* m_gs = nullptr;
    bool m_ok = false;
    std::string m_jobPath;
};

// One side kept alive through `passes` timed passes (after those not
// timed); the median pass in seconds, or -1 when a pass failed. Each side
// runs its passes back to back, as one gs process renders a job's pages:
// sides taking turns pass by pass each find the caches filled by the others
// (Ghostscript's own time then grew by up to two thirds).
double SteadyMedian(SteadySide& side, int passes) {
    std::vector<double> times;
    for (int i = -kWarmUpPasses; i < passes; ++i) {
        const double t = side.Pass();
        if (t < 0) return -1;
        if (i >= 0) times.push_back(t);
    }
    return Median(times);
}

// --- first page ------------------------------------------------------------

// A new service to the job's first page shown, as the IDE runs a job just
// opened: a pass that shows no page (it collects the job's resources), then
// page 1; seconds, or -1.
double OurFirstPage(const wxString& jobPath) {
    const double t = Now();
    std::unique_ptr<ZORPServiceInterface> service = NewService(nullptr);
    service->Start();
    if (service->RunFile(jobPath, 0, "unk") != 0) return -1;
    if (service->RunFile(jobPath, 1, "unk") != 0 || service->GetCurrentPage() != 1) return -1;
    return Now() - t;
}

}  // namespace

int main(int argc, char** argv) {
    bool smoke = false;
    int passes = 5;
    std::string only, aaOnly, keptOnly;
    int dpiOnly = 0, pagesAsked = 0;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--smoke") == 0) smoke = true;
        else if (std::strncmp(argv[i], "--passes=", 9) == 0) passes = std::max(1, std::atoi(argv[i] + 9));
        else if (std::strncmp(argv[i], "--only=", 7) == 0) only = argv[i] + 7;
        else if (std::strncmp(argv[i], "--dpi=", 6) == 0) dpiOnly = std::atoi(argv[i] + 6);
        else if (std::strncmp(argv[i], "--aa=", 5) == 0) aaOnly = argv[i] + 5;
        else if (std::strncmp(argv[i], "--kept=", 7) == 0) keptOnly = argv[i] + 7;
        else if (std::strncmp(argv[i], "--pages=", 8) == 0) pagesAsked = std::max(1, std::atoi(argv[i] + 8));
    }
    wxInitializer init;
    if (!init.IsOk())
        return 1;
    if (smoke) passes = 1;
    auto section = [&](const char* name) { return only.empty() || only == name; };
    const int pages = pagesAsked > 0 ? pagesAsked : smoke ? 2 : 50;
    const std::vector<int> resolutions =
        dpiOnly > 0 ? std::vector<int>{dpiOnly} : smoke ? std::vector<int>{72} : std::vector<int>{72, 150};
    const bool host = HostBesideUs();
    int rc = 0;

    if (section("start")) {
        std::printf("start-up %s, medians of %d\n", host ? "through the interpreter host" : "in process", passes);
        PrintHeader();
        std::vector<double> ours, theirs;
        for (int i = 0; i < passes; ++i) {
            for (int turn = 0; turn < 2; ++turn) {
                if ((turn == 0) == (i % 2 == 0)) ours.push_back(OurStartup());
                else theirs.push_back(GsStartup());
            }
        }
        const double o = Median(ours), g = Median(theirs);
        if (o < 0) rc = 1;
        PrintRow("service started, prolog run", o, g, "s");
        std::printf("\n");
    }

    // The job with and without text anti-aliasing asked of our device (the
    // service starts its device with it on).
    const std::string job = MakeJob(pages);
    const wxString jobPath[2] = {wxFileName::CreateTempFileName("bench_render"),
                                 wxFileName::CreateTempFileName("bench_render")};
    WriteFile(jobPath[0], "%!PS\n<< /TextAlphaBits 1 >> setpagedevice\n" + job);
    WriteFile(jobPath[1], job);
    if (section("steady") && rc == 0) {
        std::printf("steady state: %d pages, 612 x 792 pt, one service and one gs kept alive, %s, medians of %d\n",
                    pages, host ? "through the interpreter host" : "in process", passes);
        PrintHeader();
        for (int dpi : resolutions) {
            for (int aa : {0, 1}) {
                if (!aaOnly.empty() && (aaOnly == "on") != (aa == 1)) continue;
                double kept = -1, none = -1, gs = -1;
                // in turns: which side goes first changes from row to row
                for (int turn = 0; turn < 3; ++turn) {
                    const int side = (turn + dpi + aa) % 3;
                    if (!keptOnly.empty() && side != (keptOnly == "on" ? 0 : 1)) continue;
                    if (side == 2) {
                        GsSide theirs(jobPath[1].ToStdString(), dpi, aa != 0);
                        gs = SteadyMedian(theirs, passes);
                    } else {
                        OurSide ours(jobPath[aa], pages, dpi, side == 0);
                        (side == 0 ? kept : none) = SteadyMedian(ours, passes);
                    }
                }
                if ((kept < 0 || none < 0) && keptOnly.empty()) rc = 1;
                char row[64];
                std::snprintf(row, sizeof row, "%d dpi, anti-aliasing %s, pages kept", dpi, aa ? "on" : "off");
                PrintRow(row, kept, gs, "s");
                std::snprintf(row, sizeof row, "%d dpi, anti-aliasing %s, none kept", dpi, aa ? "on" : "off");
                PrintRow(row, none, gs, "s");
                std::printf("%-40s %8.3f s (%.2f ms a page)\n", "  keeping the pages costs", kept - none,
                            (kept - none) * 1000 / pages);
            }
        }
        std::printf("\n");
    }
    for (const wxString& p : jobPath) wxRemoveFile(p);

    if (section("first") && rc == 0) {
        const wxString scratch = wxFileName::CreateTempFileName("bench_render");
        wxRemoveFile(scratch);
        wxFileName::Mkdir(scratch, 0700);
        const wxString path = scratch + "/job2.zorp";
        WriteFile(path, MakeTextJob(2));
        std::printf("start to first page: a 2-page ZORP job, 72 dpi, medians of %d\n", passes);
        PrintHeader();
        std::vector<double> ours, theirs;
        for (int i = 0; i < passes; ++i) {
            for (int turn = 0; turn < 2; ++turn) {
                if ((turn == 0) == (i % 2 == 0)) {
                    ours.push_back(OurFirstPage(path));
                } else {
                    const GsFirstPageTimes t = GsFirstPage(path.ToStdString(), 72, scratch.ToStdString());
                    theirs.push_back(t.startupMs < 0 || t.pageMs < 0 ? -1 : (t.startupMs + t.pageMs) / 1000);
                }
            }
        }
        const double o = Median(ours), g = Median(theirs);
        if (o < 0) rc = 1;
        PrintRow("new service to page 1 shown", o, g, "s");
#ifdef ZORPIDE_PROGRAM
        // zorpide itself, started on the job until its preview has drawn
        // page 1 (a display needed): the whole start the user waits for.
        if (!smoke && std::getenv("DISPLAY")) {
            const std::string base = BenchMakeIdeScratch("bench_render", "current_view=3\n");
            const std::string ideJob = base + "/job2.zorp";
            WriteFile(ideJob, MakeTextJob(2));
            // Two peers: the `gs` program started on the same work (its own
            // start and library loading counted, as zorpide's are), and
            // Ghostscript's library in this process, loaded already.
            std::vector<double> ide, program, library;
            for (int i = 0; i < passes; ++i) {
                for (int turn = 0; turn < 3; ++turn) {
                    switch ((turn + i) % 3) {
                    case 0: {
                        const double ms = BenchIdeFirstPage(ZORPIDE_PROGRAM, base, ideJob);
                        ide.push_back(ms < 0 ? -1 : ms / 1000);
                        break;
                    }
                    case 1: {
                        const double ms = GsProgramFirstPage(ideJob, 72, base);
                        program.push_back(ms < 0 ? -1 : ms / 1000);
                        break;
                    }
                    default: {
                        const GsFirstPageTimes t = GsFirstPage(ideJob, 72, base);
                        library.push_back(t.startupMs < 0 || t.pageMs < 0 ? -1 : (t.startupMs + t.pageMs) / 1000);
                    }
                    }
                }
            }
            PrintRow("zorpide started to page 1 drawn", Median(ide), Median(program), "s");
            PrintRow("  the same, against gs in this process", Median(ide), Median(library), "s");
            wxFileName::Rmdir(base, wxPATH_RMDIR_RECURSIVE);
        }
#endif
        wxFileName::Rmdir(scratch, wxPATH_RMDIR_RECURSIVE);
        std::printf("\n");
    }

    if (section("zorp") && rc == 0) {
        // ZORP commands through the prolog, plain and instrumented.
        const int commands = smoke ? 100 : 2000;
        std::printf("ZORP job: %d pages of %d text and box commands, 72 dpi, new service a pass\n", pages, commands);
        std::printf("%-40s %10s %10s %16s\n", "row", "s", "p/s", "records B/page");
        for (int instrumented = 0; instrumented < 2 && rc == 0; ++instrumented) {
            const wxString path = wxFileName::CreateTempFileName("bench_render");
            WriteFile(path, MakeZorpJob(pages, commands, instrumented != 0));
            std::vector<double> times;
            size_t bytes = 0;
            for (int i = 0; i < passes && rc == 0; ++i) {
                const double t = Now();
                std::unique_ptr<ZORPServiceInterface> service = NewService(nullptr);
                service->Start();
                const int result = service->RunFile(path, 1, "unk");
                times.push_back(Now() - t);
                if (result != 0 || service->GetPageCount() != pages) {
                    std::fprintf(stderr, "ZORP job failed (result %d, %d pages)\n", result, service->GetPageCount());
                    rc = 1;
                }
                bytes = service->GetBackChannel().length();
            }
            wxRemoveFile(path);
            if (rc != 0) break;
            const double o = Median(times);
            std::printf("%-40s %10.3f %10.1f %16zu\n", instrumented ? "instrumented" : "plain", o, pages / o, bytes);
        }
    }
    return rc;
}
