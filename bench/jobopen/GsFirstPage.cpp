/*
 * Times Ghostscript on a job's first page in two ways: inside this process through its API, and as
 * a spawned gs program. Both take the same device settings and the same two scratch files, the
 * prolog and the job's text cut at its first page break. The files are written before the clock
 * starts and removed on return, so neither counts in the figures.
 */
#include "GsFirstPage.h"

#include <ghostscript/iapi.h>

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>

#include <chrono>
#include <cstddef>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <vector>

extern char** environ;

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
    // The mark is 9 characters with both its newlines, so the cut keeps the whole line: found at
    // 100, the text ends at length 109.
    if (at != std::string::npos) text.resize(at + 9);
    return text;
}

// Both inputs as files, as the service reads a job: the prolog and the job's
// first page. Removed again when it goes.
struct GsInputs {
    GsInputs(const std::string& jobPath, const std::string& scratchFolder)
        : prolog(scratchFolder + "/gs-prolog.ps"), page(scratchFolder + "/gs-page1.ps") {
        {
            // The inner block closes the stream, so the prolog is complete on disk before the
            // constructor ends.
            std::ofstream out(prolog, std::ios::binary);
            out.write(reinterpret_cast<const char*>(WKIPrologData), std::streamsize(WKIPrologSize));
            // These come after the prolog's own text, so they replace any values it gave the same
            // names in that dictionary.
            out << "\n/WKItempfolder (" << scratchFolder << "/) def\n/WKIbwippfile () def\n";
        }
        std::ofstream(page, std::ios::binary) << FirstPageText(jobPath);
    }
    ~GsInputs() {
        std::remove(prolog.c_str());
        std::remove(page.c_str());
    }
    const std::string prolog, page;
};

// The preview's device settings.
std::vector<std::string> GsArguments(int dpi) {
    // SAFER restricts file access, and the permit opens reading again for all paths. Pages are
    // still rendered in full, as only the finished raster goes to /dev/null.
    return {"gs", "-q", "-dNOPAUSE", "-dSAFER", "-dNOEPS", "--permit-file-read=/*",
            "-sDEVICE=ppmraw", "-sOutputFile=/dev/null", "-r" + std::to_string(dpi),
            "-dTextAlphaBits=4", "-dGraphicsAlphaBits=1"};
}

}  // namespace

GsFirstPageTimes GsFirstPage(const std::string& jobPath, int dpi, const std::string& scratchFolder) {
    GsFirstPageTimes t;
    const GsInputs inputs(jobPath, scratchFolder);
    const std::string& prolog = inputs.prolog;
    const std::string& page = inputs.page;

    const auto start = GsClock::now();
    void* gs = nullptr;
    if (gsapi_new_instance(&gs, nullptr) < 0) return t;
    gsapi_set_stdio(gs, nullptr, &SwallowGsOutput, &SwallowGsOutput);
    std::vector<std::string> args = GsArguments(dpi);
    std::vector<char*> argv;
    // The pointers lead into the strings of args, which must stay unchanged while argv is in use.
    for (std::string& a : args) argv.push_back(&a[0]);
    if (gsapi_init_with_args(gs, int(argv.size()), argv.data()) >= 0) {
        t.startupMs = MsSince(start);
        const auto run = GsClock::now();
        int exitCode = 0;
        // One instance runs both files, so the page finds what the prolog defined. If either
        // fails, pageMs stays -1 while startupMs keeps its value.
        if (gsapi_run_file(gs, prolog.c_str(), 0, &exitCode) >= 0 && gsapi_run_file(gs, page.c_str(), 0, &exitCode) >= 0)
            t.pageMs = MsSince(run);
    }
    // Reached after failures too; exit must come before the instance is deleted.
    gsapi_exit(gs);
    gsapi_delete_instance(gs);
    return t;
}

double GsProgramFirstPage(const std::string& jobPath, int dpi, const std::string& scratchFolder) {
    const GsInputs inputs(jobPath, scratchFolder);
    std::vector<std::string> args = GsArguments(dpi);
    // Makes gs end after the last file instead of waiting at its prompt, which waitpid below would
    // never outlast.
    args.push_back("-dBATCH");
    args.push_back(inputs.prolog);
    args.push_back(inputs.page);
    std::vector<char*> argv;
    for (std::string& a : args) argv.push_back(&a[0]);
    // posix_spawnp takes no count and finds the end of the arguments by this null.
    argv.push_back(nullptr);
    // What it prints (the run-time's back channel) goes nowhere.
    posix_spawn_file_actions_t files;
    posix_spawn_file_actions_init(&files);
    posix_spawn_file_actions_addopen(&files, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&files, 2, "/dev/null", O_WRONLY, 0);
    const auto start = GsClock::now();
    pid_t pid = 0;
    const int spawned = posix_spawnp(&pid, "gs", &files, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&files);
    if (spawned != 0) return -1;
    int status = 0;
    // A death by signal or a non-zero exit code gives -1, not a time.
    if (waitpid(pid, &status, 0) != pid || !WIFEXITED(status) || WEXITSTATUS(status) != 0) return -1;
    return MsSince(start);
}
