// Helpers for tests that start the system's programs: where the test program
// (and so every built program) lies, and whether a process is still alive.
#pragma once

#include <unistd.h>

#include <fstream>
#include <string>

namespace zorptest {

// The folder of the running test program ("." when it cannot be read).
inline std::string ProgramFolder() {
    char self[4096];
    const ssize_t n = readlink("/proc/self/exe", self, sizeof self - 1);
    if (n <= 0) return ".";
    const std::string path(self, size_t(n));
    return path.substr(0, path.rfind('/'));
}

// True while the process exists and is not a zombie. A process being
// reaped can leave its status file open but empty to a read: it is gone.
inline bool ProcessRunning(unsigned long pid) {
    if (pid == 0) return false;
    std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
    std::string line;
    if (!stat || !std::getline(stat, line)) return false;
    const size_t close = line.rfind(')');
    if (close == std::string::npos || close + 2 >= line.size()) return false;
    const char state = line[close + 2];
    return state != 'Z' && state != 'X';
}

}  // namespace zorptest
