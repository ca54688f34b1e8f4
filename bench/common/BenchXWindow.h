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

// One process's proportional set size (shared pages split between their users).
struct BenchProcessPss {
    long pid = 0;
    std::string name;  // the program's name as the kernel gives it
    double megabytes = 0;
    double privateMegabytes = 0;  // its pages no other process maps (USS)
};

// The PSS of the process and of every process below it (the interpreter host,
// the render program), the process itself first.
inline std::vector<BenchProcessPss> BenchTreePss(long pid) {
    struct Entry {
        long pid, parent;
        std::string name;
    };
    std::vector<Entry> all;
    if (DIR* proc = opendir("/proc")) {
        while (dirent* e = readdir(proc)) {
            const long p = std::atol(e->d_name);
            if (p <= 0) continue;
            FILE* f = std::fopen(("/proc/" + std::to_string(p) + "/stat").c_str(), "r");
            if (!f) continue;
            char line[1024] = "";
            if (std::fgets(line, sizeof line, f)) {
                // The name may hold blanks and parentheses: the fields follow its last ')'.
                const char* open = std::strchr(line, '(');
                const char* close = std::strrchr(line, ')');
                char state = 0;
                long parent = 0;
                if (open && close && close > open && std::sscanf(close + 1, " %c %ld", &state, &parent) == 2)
                    all.push_back({p, parent, std::string(open + 1, close)});
            }
            std::fclose(f);
        }
        closedir(proc);
    }
    std::vector<BenchProcessPss> tree = {{pid, "", 0}};
    for (const Entry& e : all)
        if (e.pid == pid) tree[0].name = e.name;
    for (size_t i = 0; i < tree.size(); ++i)
        for (const Entry& e : all)
            if (e.parent == tree[i].pid) tree.push_back({e.pid, e.name, 0});
    std::vector<BenchProcessPss> read;
    for (BenchProcessPss& p : tree) {
        FILE* f = std::fopen(("/proc/" + std::to_string(p.pid) + "/smaps_rollup").c_str(), "r");
        if (!f) continue;
        char line[256];
        long value = 0;
        bool pss = false;
        while (std::fgets(line, sizeof line, f)) {
            if (std::sscanf(line, "Pss: %ld kB", &value) == 1) {
                p.megabytes = double(value) / 1024.0;
                pss = true;
            } else if (std::sscanf(line, "Private_Clean: %ld kB", &value) == 1 ||
                       std::sscanf(line, "Private_Dirty: %ld kB", &value) == 1) {
                p.privateMegabytes += double(value) / 1024.0;
            }
        }
        std::fclose(f);
        if (pss) read.push_back(p);
    }
    return read;
}

// Their sum in MB: shared pages counted once in all; -1 when none could be read.
inline double BenchTreePssMegabytes(long pid) {
    const std::vector<BenchProcessPss> tree = BenchTreePss(pid);
    if (tree.empty()) return -1;
    double mb = 0;
    for (const BenchProcessPss& p : tree) mb += p.megabytes;
    return mb;
}

// Resident memory of a process in MB (VmRSS); -1 when it cannot be read.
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
