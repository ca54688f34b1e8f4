// Time to the first drawn page of zorpide, seen from outside the process: the
// preview writes a trace line when it paints a page ("ZORPCanvas::OnPaint()
// page N drawn (WxH)", preview channel RVQ, paint events). The scratch
// installation sends the trace to a file of its own and switches that line on;
// the benchmark starts the program and reads the file as it grows.
#pragma once

#include <wx/utils.h>

#include <spawn.h>
#include <sys/stat.h>
#include <sys/types.h>
#include <sys/wait.h>

#include <chrono>
#include <csignal>
#include <cstdio>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>

extern char** environ;

// The trace file of a scratch installation made by BenchMakeIdeScratch. It
// lies in a folder of its own, not beside the jobs: the interpreter service
// counts the files of a job's folder in the key of the pages it keeps, and a
// trace written there meanwhile would have each run render its pages again
// (a user's job folder holds no trace being written).
inline std::string BenchTraceFile(const std::string& base) { return base + "/trace/first-page.trc"; }

// The tesk.ini lines that send the trace there with the page line on: the
// preview channel keeps its usual message types and adds paint events; every
// other channel stays as it is without the lines.
inline std::string BenchFirstPageIniLines(const std::string& base) {
    // 0x3FF: the channels' types by default; 0x2000: paint events.
    return "tracelog_dest=1," + BenchTraceFile(base) + "\ntracelog_state=1:RVQ,1," + std::to_string(0x3FF | 0x2000) +
           "\n";
}

// Adds those lines to the scratch installation's tesk.ini unless it has them.
inline void BenchEnableFirstPageTrace(const std::string& base) {
    mkdir((base + "/trace").c_str(), 0700);
    const std::string ini = base + "/data/Orvan/ZORP/TESK/tesk.ini";
    std::ifstream in(ini, std::ios::binary);
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (text.find("tracelog_state=") != std::string::npos) return;
    std::ofstream(ini, std::ios::binary | std::ios::app) << BenchFirstPageIniLines(base);
}

// Reads a trace file as it grows for the first "page N drawn (WxH)" line with
// N >= 1. The file may be replaced (its header is put in front of it later):
// then it is read again from the start.
class BenchPageLineWatch {
public:
    explicit BenchPageLineWatch(std::string path) : m_path(std::move(path)) {}

    // True once the line has been written; the page's size in pixels then.
    bool Seen(int* width = nullptr, int* height = nullptr) {
        struct stat st {};
        if (stat(m_path.c_str(), &st) != 0) return false;
        if (st.st_ino != m_inode || off_t(m_offset) > st.st_size) {
            m_inode = st.st_ino;
            m_offset = 0;
            m_tail.clear();
        } else if (off_t(m_offset) == st.st_size) {
            return false;  // nothing new: asked every millisecond, the file is not opened for nothing
        }
        FILE* f = std::fopen(m_path.c_str(), "rb");
        if (!f) return false;
        std::fseek(f, long(m_offset), SEEK_SET);
        char buffer[65536];
        for (size_t n; (n = std::fread(buffer, 1, sizeof buffer, f)) > 0;) {
            m_offset += n;
            m_tail.append(buffer, n);
            if (Scan(width, height)) {
                std::fclose(f);
                return true;
            }
            // Keep only an unfinished last line.
            const size_t end = m_tail.rfind('\n');
            if (end != std::string::npos) m_tail.erase(0, end + 1);
        }
        std::fclose(f);
        return false;
    }

private:
    bool Scan(int* width, int* height) {
        static const char kLine[] = "ZORPCanvas::OnPaint() page ";
        for (size_t at = m_tail.find(kLine); at != std::string::npos; at = m_tail.find(kLine, at + 1)) {
            const size_t eol = m_tail.find('\n', at);
            if (eol == std::string::npos) return false;
            int page = 0, w = 0, h = 0;
            const std::string line = m_tail.substr(at + sizeof kLine - 1, eol - at - (sizeof kLine - 1));
            if (std::sscanf(line.c_str(), "%d drawn (%dx%d)", &page, &w, &h) == 3 && page >= 1) {
                if (width) *width = w;
                if (height) *height = h;
                return true;
            }
        }
        return false;
    }

    std::string m_path;
    ino_t m_inode = 0;
    size_t m_offset = 0;
    std::string m_tail;
};

// Starts argv (a process group of its own) and polls `done` (given the
// process id) every `pollMs` milliseconds until it holds or `limitSeconds`
// have passed; then ends the group. The milliseconds from the start to
// `done`, or -1: late by up to one interval, half of one on average. (posix_spawn, not
// wxExecute: without an event loop the toolkit keeps each child's record.)
inline double BenchRunUntil(const char* const* argv, const std::function<bool(long)>& done,
                            double limitSeconds = 60, int pollMs = 10) {
    using Clock = std::chrono::steady_clock;
    const auto start = Clock::now();
    posix_spawnattr_t attr;
    posix_spawnattr_init(&attr);
    posix_spawnattr_setflags(&attr, POSIX_SPAWN_SETPGROUP);
    posix_spawnattr_setpgroup(&attr, 0);
    pid_t pid = 0;
    const int spawned = posix_spawn(&pid, argv[0], nullptr, &attr, const_cast<char**>(argv), environ);
    posix_spawnattr_destroy(&attr);
    if (spawned != 0) return -1;
    double ms = -1;
    while (std::chrono::duration<double>(Clock::now() - start).count() < limitSeconds) {
        if (done(long(pid))) {
            ms = std::chrono::duration<double, std::milli>(Clock::now() - start).count();
            break;
        }
        wxMilliSleep(pollMs);
    }
    kill(-pid, SIGTERM);
    int status = 0;
    bool reaped = false;
    for (int i = 0; i < 100 && !(reaped = waitpid(pid, &status, WNOHANG) == pid); ++i) wxMilliSleep(50);
    kill(-pid, SIGKILL);
    if (!reaped) waitpid(pid, &status, 0);
    return ms;
}

// zorpide started on the job until it has drawn the job's first page in the
// preview (the scratch installation's trace switched on beforehand); -1 when
// it never did. width/height: the drawn page's size in pixels. The trace is
// looked at every millisecond: its peers are timed inside their own process,
// and a coarser look would add half its interval to ours on average.
inline double BenchIdeFirstPage(const char* program, const std::string& base, const std::string& job,
                                int* width = nullptr, int* height = nullptr) {
    BenchEnableFirstPageTrace(base);
    const std::string trace = BenchTraceFile(base);
    std::remove(trace.c_str());  // a line of an earlier run must not count
    BenchPageLineWatch watch(trace);
    const char* argv[] = {program, job.c_str(), nullptr};
    return BenchRunUntil(argv, [&](long) { return watch.Seen(width, height); }, 60, 1);
}
