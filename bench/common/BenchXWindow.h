// Helpers for benchmarks that start a program and wait for its window: a
// window found by its title through X11, and the resident memory of a process.
#pragma once

#include <X11/Xlib.h>

#include <dirent.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <utility>
#include <vector>

// A window of another program can go while the tree is walked; the X error
// that brings (BadWindow) must not end the benchmark.
inline void BenchIgnoreXErrors() {
    XSetErrorHandler([](Display*, XErrorEvent*) { return 0; });
}

// Whether the window is on screen: toolkits create (and name) a window well
// before they map it.
inline bool BenchIsViewable(Display* display, Window window) {
    XWindowAttributes attributes;
    return XGetWindowAttributes(display, window, &attributes) && attributes.map_state == IsViewable;
}

// Whether a window (or one of its descendants a few levels down) on screen has
// the title, or a title beginning with it when it ends in "*".
inline bool BenchHasWindowNamed(Display* display, Window window, const std::string& name, int depth = 0) {
    char* text = nullptr;
    if (XFetchName(display, window, &text) && text) {
        const bool found = !name.empty() && name.back() == '*' ? std::strncmp(text, name.c_str(), name.size() - 1) == 0
                                                               : name == text;
        XFree(text);
        if (found && BenchIsViewable(display, window)) return true;
    }
    if (depth > 4) return false;
    Window root, parent, *children = nullptr;
    unsigned count = 0;
    if (!XQueryTree(display, window, &root, &parent, &children, &count)) return false;
    bool found = false;
    for (unsigned i = 0; i < count && !found; ++i) found = BenchHasWindowNamed(display, children[i], name, depth + 1);
    if (children) XFree(children);
    return found;
}

// Resident memory of a process in MB (VmRSS); -1 when it cannot be read.
// Proportional set size of the process and every process below it (the
// interpreter host, the render program): shared pages counted once in all.
inline double BenchTreePssMegabytes(long pid) {
    std::vector<std::pair<long, long>> parents;  // (pid, parent pid) of every process
    if (DIR* proc = opendir("/proc")) {
        while (dirent* e = readdir(proc)) {
            const long p = std::atol(e->d_name);
            if (p <= 0) continue;
            FILE* f = std::fopen(("/proc/" + std::to_string(p) + "/stat").c_str(), "r");
            if (!f) continue;
            char line[1024] = "";
            if (std::fgets(line, sizeof line, f)) {
                // The name may hold blanks and parentheses: the fields follow its last ')'.
                const char* close = std::strrchr(line, ')');
                char state = 0;
                long parent = 0;
                if (close && std::sscanf(close + 1, " %c %ld", &state, &parent) == 2) parents.emplace_back(p, parent);
            }
            std::fclose(f);
        }
        closedir(proc);
    }
    std::vector<long> tree = {pid};
    for (size_t i = 0; i < tree.size(); ++i)
        for (const auto& pp : parents)
            if (pp.second == tree[i]) tree.push_back(pp.first);
    double kb = 0;
    bool any = false;
    for (long p : tree) {
        FILE* f = std::fopen(("/proc/" + std::to_string(p) + "/smaps_rollup").c_str(), "r");
        if (!f) continue;
        char line[256];
        long value = 0;
        while (std::fgets(line, sizeof line, f))
            if (std::sscanf(line, "Pss: %ld kB", &value) == 1) {
                kb += double(value);
                any = true;
                break;
            }
        std::fclose(f);
    }
    return any ? kb / 1024.0 : -1;
}

inline double BenchResidentMegabytes(long pid) {
    FILE* f = std::fopen(("/proc/" + std::to_string(pid) + "/status").c_str(), "r");
    if (!f) return -1;
    char line[256];
    double mb = -1;
    while (std::fgets(line, sizeof line, f)) {
        long kb = 0;
        if (std::sscanf(line, "VmRSS: %ld kB", &kb) == 1) {
            mb = double(kb) / 1024.0;
            break;
        }
    }
    std::fclose(f);
    return mb;
}
