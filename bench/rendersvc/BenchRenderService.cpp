// bench_rendersvc: how long one sample takes through the render service (a
// TEMP request over IPC to a running zorprend, reply in the reply file),
// against starting Ghostscript once per sample, as a program without the
// service would. Usage: bench_rendersvc [--smoke] [samples]
#include <wx/init.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include "ipc/ZORPIpc.h"
#include "ZORPServiceInterface.h"

extern char** environ;

namespace {

using Clock = std::chrono::steady_clock;

// Drawn by both sides, inside the TEMP record and in the file gs reads. The two 40-point squares
// side by side fill 80 by 40 points, which at 72 dpi is the 80x40 pixels asked of gs.
const char kSample[] =
    "1 0 0 setrgbcolor 0 0 40 40 rectfill 0 0 1 setrgbcolor 40 0 40 40 rectfill "
    "/Helvetica findfont 12 scalefont setfont 0 0 0 setrgbcolor 4 14 moveto (Sample) show showpage\n";

// A path with no slash comes back whole, because rfind then gives npos.
std::string Folder(const std::string& path) { return path.substr(0, path.rfind('/')); }

// readlink adds no terminating zero, so the string is built from the returned length. When the
// link can't be read, the current folder stands in.
std::string SelfFolder() {
    char self[4096];
    ssize_t n = readlink("/proc/self/exe", self, sizeof self - 1);
    return n > 0 ? Folder(std::string(self, size_t(n))) : std::string(".");
}

// Makes each missing parent in turn: "/tmp/a" gives mkdir "/tmp", then "/tmp/a". Starting at 1
// skips the leading slash. Results are ignored, since the upper folders usually exist already.
void MakeDirs(const std::string& path) {
    for (size_t i = 1; i <= path.size(); ++i)
        if (i == path.size() || path[i] == '/') mkdir(path.substr(0, i).c_str(), 0700);
}

// Returns the child's pid, or 0 when it could not be started. The argv pointers borrow from args,
// which must outlive the call. The child gets the current environ, so setenv calls made earlier
// reach it.
pid_t Spawn(const std::vector<std::string>& args) {
    std::vector<char*> argv;
    for (const auto& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    pid_t pid = 0;
    if (posix_spawnp(&pid, argv[0], nullptr, nullptr, argv.data(), environ) != 0) return 0;
    return pid;
}

// Blocks until the child ends and reaps it. A child ended by a signal gives -1, so callers
// comparing with 0 count it as failed.
int Wait(pid_t pid) {
    int status = 0;
    if (waitpid(pid, &status, 0) != pid) return -1;
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

struct Stats {
    double mean = 0, median = 0, min = 0;
};

// Takes its own copy to sort. No samples gives zeros, which also avoids dividing by zero. With an
// even count the median is the upper middle value: of 50, index 25.
Stats Summarise(std::vector<double> ms) {
    Stats s;
    if (ms.empty()) return s;
    std::sort(ms.begin(), ms.end());
    for (double v : ms) s.mean += v;
    s.mean /= double(ms.size());
    s.median = ms[ms.size() / 2];
    s.min = ms.front();
    return s;
}

bool HaveProgram(const char* name) {
    const char* path = std::getenv("PATH");
    std::string p = path ? path : "/usr/bin:/bin";
    size_t start = 0;
    while (start <= p.size()) {
        size_t end = p.find(':', start);
        if (end == std::string::npos) end = p.size();
        if (access((p.substr(start, end - start) + "/" + name).c_str(), X_OK) == 0) return true;
        // Steps past the colon. For "/usr/bin:/bin" start goes 0, 9, 14, and 14 is beyond the size
        // of 13, which ends the loop.
        start = end + 1;
    }
    return false;
}

}  // namespace

int main(int argc, char** argv) {
    bool smoke = false;
    int samples = 50;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--smoke") == 0) smoke = true;
        else samples = std::max(1, std::atoi(argv[i]));
    }
    // Applied after the loop, so --smoke wins over a sample count wherever it stands.
    if (smoke) samples = 1;
    wxInitializer init;

    // A private home: settings with an installation folder, a runtime folder.
    char tmpl[] = "/tmp/bench_rendersvc-XXXXXX";
    if (!mkdtemp(tmpl)) return 1;
    const std::string root = tmpl;
    const std::string vsdir = root + "/vs";
    MakeDirs(vsdir + "/temp");
    MakeDirs(root + "/data/Orvan/ZORP/TESK");
    MakeDirs(root + "/run");
    // The temporary stream closes at the end of this statement, so the settings are written out
    // before zorprend starts.
    std::ofstream(root + "/data/Orvan/ZORP/TESK/tesk.ini") << "vsdir=" << vsdir << "\nuse_clipboard=0\n";
    // These must be set before Spawn, as the child takes its environment from this process.
    setenv("XDG_DATA_HOME", (root + "/data").c_str(), 1);
    setenv("XDG_RUNTIME_DIR", (root + "/run").c_str(), 1);
    setenv("XDG_CONFIG_HOME", (root + "/config").c_str(), 1);

    int failures = 0;
    const auto startService = Clock::now();
    pid_t server = Spawn({SelfFolder() + "/zorprend"});
    if (!server) {
        std::fprintf(stderr, "zorprend could not be started from %s\n", SelfFolder().c_str());
        return 1;
    }
    ZORPIpcClient client;
    ZORPIpcConnection* conn = nullptr;
    // Up to 1200 tries 50 ms apart, so about a minute of sleeping before giving up. The start-up
    // time printed is therefore coarse by up to one sleep.
    for (int i = 0; i < 1200 && !conn; ++i) {  // a loaded machine can take a while
        conn = client.Connect("ZORP Render Service", "ZORP Render Connection");
        if (!conn) std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    const double startMs = std::chrono::duration<double, std::milli>(Clock::now() - startService).count();
    std::vector<double> service, ping;
    // Made just to learn whether the factory can supply a service. It comes after startMs is
    // taken, so its cost stays out of that figure.
    ZORPServiceInterface* probe = ZORPServiceInterfaceFactory::Create(nullptr, nullptr, nullptr, "", true, false);
    const bool interpreter = probe != nullptr;
    delete probe;
    if (!interpreter) std::printf("the interpreter service library is not available: no render samples\n");
    if (conn && conn->Execute("x|x|x|x|x|PING")) {
        const std::string record = std::string("mswindll|1.000000|72|80|40|TEMP|") + kSample;
        // The IPC round trip alone.
        for (int i = 0; i < samples * 10; ++i) {
            // Ten PINGs for each sample, 500 by default, as a single round trip is short. A failed
            // one is still timed and also counted.
            const auto t0 = Clock::now();
            if (!conn->Execute("x|x|x|x|x|PING")) ++failures;
            ping.push_back(std::chrono::duration<double, std::milli>(Clock::now() - t0).count());
        }
        conn->Execute(record);  // first run warms the interpreter
        for (int i = 0; i < samples && interpreter; ++i) {
            const auto t0 = Clock::now();
            const bool ok = conn->Execute(record);
            service.push_back(std::chrono::duration<double, std::milli>(Clock::now() - t0).count());
            if (!ok) ++failures;
        }
        // Wait below blocks until the server ends, so it is told to leave here, or sent SIGTERM in
        // the other branch.
        conn->Execute("x|x|x|x|x|EXIT");
    } else {
        std::fprintf(stderr, "no connection to zorprend\n");
        ++failures;
        kill(server, SIGTERM);
    }
    Wait(server);

    std::vector<double> gs;
    if (HaveProgram("gs")) {
        const std::string ps = root + "/sample.ps";
        std::ofstream(ps) << "%!PS\n" << kSample;
        for (int i = 0; i < samples; ++i) {
            // The clock starts before Spawn and stops after Wait, so each gs sample includes
            // process start, library loading and exit.
            const auto t0 = Clock::now();
            pid_t pid = Spawn({"gs", "-q", "-dSAFER", "-dNOPAUSE", "-dBATCH", "-sDEVICE=bmp16m", "-g80x40", "-r72",
                               "-sOutputFile=" + root + "/gs.bmp", ps});
            // A gs that could not be started gives -1 and counts as a failure, without calling
            // waitpid on pid 0.
            const int rc = pid ? Wait(pid) : -1;
            gs.push_back(std::chrono::duration<double, std::milli>(Clock::now() - t0).count());
            if (rc != 0) ++failures;
        }
    }

    const Stats s = Summarise(service), g = Summarise(gs), p = Summarise(ping);
    std::printf("render service start-up and connection: %.1f ms\n", startMs);
    std::printf("PING through zorprend (%zu requests): mean %.3f ms, median %.3f ms\n", ping.size(), p.mean, p.median);
    std::printf("TEMP through zorprend (%zu samples): mean %.2f ms, median %.2f ms, min %.2f ms\n", service.size(),
                s.mean, s.median, s.min);
    if (!gs.empty())
        std::printf("gs started per sample  (%zu samples): mean %.2f ms, median %.2f ms, min %.2f ms\n", gs.size(),
                    g.mean, g.median, g.min);
    else
        std::printf("gs not found: no comparison\n");
    if (failures) std::printf("%d failed samples\n", failures);

    std::string cleanup = root;
    // Passed as separate arguments with no shell between, and waited for, so the folder is dealt
    // with before the benchmark returns.
    std::vector<std::string> rm = {"rm", "-rf", cleanup};
    pid_t rmPid = Spawn(rm);
    if (rmPid) Wait(rmPid);
    return failures ? 1 : 0;
}
