// Helpers for benchmarks that start a program and wait for its window: a
// window found by its title through X11, and the resident memory of a process.
#pragma once

#include <X11/Xlib.h>

#include <cstdio>
#include <cstring>
#include <string>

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
