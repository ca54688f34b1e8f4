// Pages per second: the interpreter service (display device, page bitmaps)
// beside "gs -sDEVICE=ppmraw" on the same job, at the same resolution, in the
// same run, at 72 and 150 dpi, with text anti-aliasing on and off on both
// sides (a user's gs draws text without it by default). Each pass of ours
// starts a new service, as each pass of gs starts a new process, so both
// count their start-up once per run (ours through the interpreter host, as the
// IDE runs it, when zorpwkihost is beside the benchmark). Every row is a
// median; the sides alternate.
// Our pages are kept for page turns (the service's page cache) unless a row
// says otherwise.
// Then a ZORP job of text and box commands through the run-time prolog, with
// and without source markers: pages per second and back-channel bytes per page.
//   bench_render           50-page job, 5 passes a row
//   bench_render --smoke   a two-page job, one pass, 72 dpi
#include <wx/filename.h>
#include <wx/init.h>
#include <wx/memconf.h>
#include <wx/stdpaths.h>

#include <spawn.h>
#include <sys/wait.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "ZORPServiceInterface.h"

#include <ghostscript/iapi.h>

extern char** environ;

namespace {

double Now() {
    using namespace std::chrono;
    return duration<double>(steady_clock::now().time_since_epoch()).count();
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

// Runs gs once with an argument vector (no shell); seconds, or -1.
double RunGs(const std::vector<std::string>& args) {
    std::vector<char*> argv;
    for (const std::string& a : args)
        argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    double start = Now();
    pid_t pid;
    if (posix_spawnp(&pid, argv[0], nullptr, nullptr, argv.data(), environ) != 0)
        return -1;
    int status = 0;
    waitpid(pid, &status, 0);
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0)
        return -1;
    return Now() - start;
}

double Median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v.empty() ? -1 : v[v.size() / 2];
}

// One pass of ours: a new service started, the job run showing page 1;
// seconds, or -1 on failure.
double RunOurs(const wxString& jobPath, int pages, int dpi) {
    const double t = Now();
    std::unique_ptr<ZORPServiceInterface> service(
        ZORPServiceInterfaceFactory::Create(nullptr, nullptr, nullptr, wxString(), false, false));
    service->Start();
    service->SetZoom(dpi / 72.0);
    const int rc = service->RunFile(jobPath, 1, "unk");
    const double s = Now() - t;
    if (rc != 0 || service->GetPageCount() != pages) {
        std::fprintf(stderr, "our run failed (result %d, %d pages)\n", rc, service->GetPageCount());
        return -1;
    }
    return s;
}

// Passes of ours through one service started beforehand, keeping every page
// for page turns or not (its page cache off); the median pass in seconds, or
// -1 when a run fails.
double RunOursKeptAlive(const wxString& jobPath, int pages, int passes, bool keepPages, bool inProcess) {
    wxMemoryConfig config;
    if (!keepPages) config.Write("page_cache_megs", 0L);
    config.Write("interpreter_in_process", inProcess);
    std::unique_ptr<ZORPServiceInterface> service(
        ZORPServiceInterfaceFactory::Create(nullptr, nullptr, &config, wxString(), false, false));
    service->Start();
    std::vector<double> times;
    for (int i = 0; i < passes; ++i) {
        const double t = Now();
        const int rc = service->RunFile(jobPath, 1, "unk");
        times.push_back(Now() - t);
        if (rc != 0 || service->GetPageCount() != pages) return -1;
    }
    return Median(times);
}

// Passes of Ghostscript's ppmraw device through one instance of its API set
// up beforehand; the median pass in seconds, or -1 when a run fails.
double RunGsKeptAlive(const std::string& jobPath, bool antiAliased, int passes) {
    void* gs = nullptr;
    if (gsapi_new_instance(&gs, nullptr) < 0) return -1;
    std::vector<std::string> args = {"gs", "-q", "-dNOPAUSE", "-dSAFER", "-r72", "-sDEVICE=ppmraw",
                                     "-sOutputFile=/dev/null"};
    if (antiAliased) args.push_back("-dTextAlphaBits=4");
    std::vector<char*> argv;
    for (std::string& a : args) argv.push_back(a.data());
    double result = -1;
    if (gsapi_init_with_args(gs, int(argv.size()), argv.data()) >= 0) {
        std::vector<double> times;
        int code = 0;
        for (int i = 0; i < passes && code >= 0; ++i) {
            const double t = Now();
            int exitCode = 0;
            code = gsapi_run_file(gs, jobPath.c_str(), 0, &exitCode);
            times.push_back(Now() - t);
        }
        if (code >= 0) result = Median(times);
    }
    gsapi_exit(gs);
    gsapi_delete_instance(gs);
    return result;
}

}  // namespace

int main(int argc, char** argv) {
    const bool smoke = argc > 1 && std::strcmp(argv[1], "--smoke") == 0;
    wxInitializer init;
    if (!init.IsOk())
        return 1;
    const int pages = smoke ? 2 : 50;
    const int passes = smoke ? 1 : 5;
    const std::vector<int> resolutions = smoke ? std::vector<int>{72} : std::vector<int>{72, 150};

    // The job with and without text anti-aliasing asked of our device (the
    // service starts its device with it on).
    const std::string job = MakeJob(pages);
    const wxString jobPath[2] = {wxFileName::CreateTempFileName("bench_render"),
                                 wxFileName::CreateTempFileName("bench_render")};
    {
        std::ofstream plain(jobPath[0].ToStdString(), std::ios::binary);
        plain << "%!PS\n<< /TextAlphaBits 1 >> setpagedevice\n" << job;
        std::ofstream smooth(jobPath[1].ToStdString(), std::ios::binary);
        smooth << job;
    }

    std::printf("job: %d pages, 612 x 792 pt; medians of %d pass(es), start-up included on both sides\n", pages,
                passes);
    std::printf("%-34s %10s %10s %10s %10s %10s\n", "row", "ours s", "gs s", "ours p/s", "gs p/s", "ours/gs");
    int rc = 0;
    bool haveGs = true;
    for (int dpi : resolutions) {
        for (int aa = 0; aa < 2 && rc == 0; ++aa) {
            const int w = 612 * dpi / 72, h = 792 * dpi / 72;
            std::vector<std::string> gsArgs = {"gs", "-q", "-dNOPAUSE", "-dBATCH", "-dSAFER",
                                               "-r" + std::to_string(dpi),
                                               "-g" + std::to_string(w) + "x" + std::to_string(h)};
            if (aa) gsArgs.push_back("-dTextAlphaBits=4");
            for (const char* a : {"-sDEVICE=ppmraw", "-o", "/dev/null"}) gsArgs.push_back(a);
            gsArgs.push_back(jobPath[1].ToStdString());
            std::vector<double> ours, theirs;
            for (int i = 0; i < passes && rc == 0; ++i) {
                for (int turn = 0; turn < 2; ++turn) {
                    if ((turn == 0) == (i % 2 == 0)) {
                        const double s = RunOurs(jobPath[aa], pages, dpi);
                        if (s < 0) rc = 1;
                        else ours.push_back(s);
                    } else if (haveGs) {
                        const double s = RunGs(gsArgs);
                        if (s < 0) {
                            std::fprintf(stderr, "gs could not be run\n");
                            haveGs = false;
                        } else {
                            theirs.push_back(s);
                        }
                    }
                }
            }
            if (rc != 0) break;
            const double o = Median(ours), g = haveGs ? Median(theirs) : -1;
            char row[64];
            std::snprintf(row, sizeof row, "%d dpi, text anti-aliasing %s", dpi, aa ? "on" : "off");
            if (g > 0)
                std::printf("%-34s %10.3f %10.3f %10.1f %10.1f %10.2f\n", row, o, g, pages / o, pages / g, o / g);
            else
                std::printf("%-34s %10.3f %10s %10.1f %10s %10s\n", row, o, "-", pages / o, "-", "-");
        }
    }
    // Start-up left out: one service and one Ghostscript instance (its API)
    // kept alive, each pass only the job run. Ours in this process, and
    // through the interpreter host as the IDE runs it (each page then goes to
    // the IDE's process as it is rendered) when the host is beside the
    // benchmark.
    const bool haveHost =
        wxFileName::IsFileExecutable(wxFileName(wxStandardPaths::Get().GetExecutablePath()).GetPath() + "/zorpwkihost");
    for (int host = 0; host < (haveHost ? 2 : 1) && rc == 0; ++host) {
        std::printf("\nkept alive (start-up not counted), 72 dpi, %s\n",
                    host ? "through the interpreter host" : "in process");
        std::printf("%-34s %10s %10s %10s %10s %10s\n", "row", "ours s", "gs s", "ours p/s", "gs p/s", "ours/gs");
        // The last row without our page cache: the pages are not kept for page
        // turns, as the peer keeps none.
        for (int aa : {1, 0, -1}) {
            if (rc != 0) break;
            const double o = RunOursKeptAlive(jobPath[aa > 0], pages, passes, aa >= 0, host == 0);
            const double g = RunGsKeptAlive(jobPath[1].ToStdString(), aa > 0, passes);
            char row[64];
            std::snprintf(row, sizeof row, "text anti-aliasing %s%s", aa > 0 ? "on" : "off", aa < 0 ? ", none kept" : "");
            if (o > 0 && g > 0)
                std::printf("%-34s %10.3f %10.3f %10.1f %10.1f %10.2f\n", row, o, g, pages / o, pages / g, o / g);
            else
                std::printf("%-34s %10.3f %10.3f (a side failed)\n", row, o, g);
        }
    }
    for (const wxString& p : jobPath) wxRemoveFile(p);

    // ZORP commands through the prolog, plain and instrumented.
    const int commands = smoke ? 100 : 2000;
    std::printf("\nZORP job: %d pages of %d text and box commands, 72 dpi\n", pages, commands);
    std::printf("%-34s %10s %10s %16s\n", "row", "s", "p/s", "records B/page");
    for (int instrumented = 0; instrumented < 2 && rc == 0; ++instrumented) {
        const wxString path = wxFileName::CreateTempFileName("bench_render");
        {
            std::ofstream out(path.ToStdString(), std::ios::binary);
            out << MakeZorpJob(pages, commands, instrumented != 0);
        }
        std::vector<double> times;
        size_t bytes = 0;
        for (int i = 0; i < passes && rc == 0; ++i) {
            const double t = Now();
            std::unique_ptr<ZORPServiceInterface> service(
                ZORPServiceInterfaceFactory::Create(nullptr, nullptr, nullptr, wxString(), false, false));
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
        std::printf("%-34s %10.3f %10.1f %16zu\n", instrumented ? "instrumented" : "plain", o, pages / o, bytes);
    }
    // Without gs the smoke run still checks our side.
    return rc != 0 ? 1 : ((haveGs || smoke) ? 0 : 1);
}
