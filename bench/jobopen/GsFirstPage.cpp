#include "GsFirstPage.h"

#include <ghostscript/iapi.h>

#include <chrono>
#include <cstddef>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <vector>

// The run-time prolog as the interpreter service runs it (libzorpwki).
extern const unsigned char WKIPrologData[];
extern const std::size_t WKIPrologSize;

namespace {

using GsClock = std::chrono::steady_clock;

double MsSince(GsClock::time_point start) {
    return std::chrono::duration<double, std::milli>(GsClock::now() - start).count();
}

// Ghostscript's own output is not part of the measure.
int GSDLLCALL SwallowGsOutput(void*, const char*, int length) { return length; }

// The job's text up to and including its first page break (all of it when it
// has none).
std::string FirstPageText(const std::string& jobPath) {
    std::ifstream in(jobPath, std::ios::binary);
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    const size_t at = text.find("\nPAGEBRK\n");
    if (at != std::string::npos) text.resize(at + 9);
    return text;
}

}  // namespace

GsFirstPageTimes GsFirstPage(const std::string& jobPath, int dpi, const std::string& scratchFolder) {
    GsFirstPageTimes t;
    // Both inputs as files: Ghostscript reads them as the service reads a job.
    const std::string prolog = scratchFolder + "/gs-prolog.ps", page = scratchFolder + "/gs-page1.ps";
    {
        std::ofstream out(prolog, std::ios::binary);
        out.write(reinterpret_cast<const char*>(WKIPrologData), std::streamsize(WKIPrologSize));
        out << "\n/WKItempfolder (" << scratchFolder << "/) def\n/WKIbwippfile () def\n";
    }
    std::ofstream(page, std::ios::binary) << FirstPageText(jobPath);

    const auto start = GsClock::now();
    void* gs = nullptr;
    if (gsapi_new_instance(&gs, nullptr) < 0) return t;
    gsapi_set_stdio(gs, nullptr, &SwallowGsOutput, &SwallowGsOutput);
    std::vector<std::string> args = {"gs", "-q", "-dNOPAUSE", "-dSAFER", "-dNOEPS", "--permit-file-read=/*",
                                     "-sDEVICE=ppmraw", "-sOutputFile=/dev/null", "-r" + std::to_string(dpi),
                                     "-dTextAlphaBits=4", "-dGraphicsAlphaBits=1"};
    std::vector<char*> argv;
    for (std::string& a : args) argv.push_back(&a[0]);
    if (gsapi_init_with_args(gs, int(argv.size()), argv.data()) >= 0) {
        t.startupMs = MsSince(start);
        const auto run = GsClock::now();
        int exitCode = 0;
        if (gsapi_run_file(gs, prolog.c_str(), 0, &exitCode) >= 0 && gsapi_run_file(gs, page.c_str(), 0, &exitCode) >= 0)
            t.pageMs = MsSince(run);
    }
    gsapi_exit(gs);
    gsapi_delete_instance(gs);
    std::remove(prolog.c_str());
    std::remove(page.c_str());
    return t;
}
