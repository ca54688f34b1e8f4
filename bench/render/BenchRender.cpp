// Pages per second: the interpreter service (display device, page bitmaps)
// beside "gs -sDEVICE=ppmraw" on the same job, at the same resolution, in the
// same run. --smoke: a two-page job, one pass.
#include <wx/filename.h>
#include <wx/init.h>

#include <spawn.h>
#include <sys/wait.h>

#include <chrono>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "ZORPServiceInterface.h"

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

}  // namespace

int main(int argc, char** argv) {
    bool smoke = argc > 1 && std::strcmp(argv[1], "--smoke") == 0;
    wxInitializer init;
    if (!init.IsOk())
        return 1;
    const int pages = smoke ? 2 : 50;
    const int passes = smoke ? 1 : 5;

    std::string job = MakeJob(pages);
    wxString jobPath = wxFileName::CreateTempFileName("bench_render");
    {
        std::ofstream f(jobPath.ToStdString(), std::ios::binary);
        f << job;
    }

    // The layer: one started service; each pass runs the job and shows page 1.
    std::unique_ptr<ZORPServiceInterface> service(
        ZORPServiceInterfaceFactory::Create(nullptr, nullptr, nullptr, wxString(), false, false));
    double t0 = Now();
    service->Start();
    double startSeconds = Now() - t0;
    double layerBest = 1e9;
    for (int i = 0; i < passes; ++i) {
        double t = Now();
        int rc = service->RunFile(jobPath, 1, "unk");
        double s = Now() - t;
        if (rc != 0 || service->GetPageCount() != pages) {
            std::fprintf(stderr, "layer run failed (result %d, %d pages)\n", rc, service->GetPageCount());
            wxRemoveFile(jobPath);
            return 1;
        }
        layerBest = std::min(layerBest, s);
    }
    service.reset();

    // Ghostscript itself, one process per pass (its start-up included).
    std::vector<std::string> gsArgs = {"gs",  "-q", "-dNOPAUSE", "-dBATCH", "-dSAFER", "-r72", "-g612x792",
                                       "-dTextAlphaBits=4", "-sDEVICE=ppmraw", "-o", "/dev/null",
                                       jobPath.ToStdString()};
    double gsBest = 1e9;
    for (int i = 0; i < passes; ++i) {
        double s = RunGs(gsArgs);
        if (s < 0) {
            std::fprintf(stderr, "gs could not be run\n");
            wxRemoveFile(jobPath);
            return smoke ? 0 : 1;
        }
        gsBest = std::min(gsBest, s);
    }
    wxRemoveFile(jobPath);

    double layerPps = pages / layerBest;
    double gsPps = pages / gsBest;
    std::printf("job: %d pages, 612 x 792 pt at 72 dpi, best of %d\n", pages, passes);
    std::printf("interpreter start (instance + prolog): %.1f ms\n", startSeconds * 1000);
    std::printf("zorpwki (display device, page bitmaps): %.3f s, %.1f pages/s\n", layerBest, layerPps);
    std::printf("gs -sDEVICE=ppmraw (own process):       %.3f s, %.1f pages/s\n", gsBest, gsPps);
    std::printf("ratio zorpwki / gs: %.2f\n", layerPps / gsPps);
    return 0;
}
