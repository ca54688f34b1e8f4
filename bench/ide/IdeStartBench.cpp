// bench_ide [--smoke]
//   start: zorpide started on a job of 2 pages (full: also 50 pages) in a
//   scratch installation, until its preview has drawn the job's first page
//   (BenchFirstPage.h); 5 runs each (smoke: one run of the small job).
//   window shown: zorpide without a job until its main window is on screen
//   (mapped), beside a minimal wx window (this program with --peer-window);
//   11 runs each, taken in turns.
#include "BenchFirstPage.h"
#include "BenchIdeScratch.h"
#include "BenchTextJob.h"
#include "BenchXWindow.h"

#include <X11/Xlib.h>

#include <wx/app.h>
#include <wx/filefn.h>
#include <wx/frame.h>
#include <wx/filename.h>
#include <wx/init.h>
#include <wx/utils.h>

#include <poll.h>
#include <sys/wait.h>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <string>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

void Write(const std::string& path, const std::string& text) { std::ofstream(path, std::ios::binary) << text; }

const char kPeerTitle[] = "bench_ide minimal window";

// The peer: a minimal wx program that shows one frame, maximized as
// zorpide's window is (the same screen area to paint).
class PeerWindowApp : public wxApp {
public:
    bool OnInit() override {
        auto* frame = new wxFrame(nullptr, wxID_ANY, kPeerTitle);
        frame->Maximize();
        frame->Show();
        return true;
    }
};

// Milliseconds until the program (argv) shows a window of that title; -1
// when it never did (60 s).
double ShowOnce(Display* display, const char* const* argv, const std::string& title);

// Milliseconds until the preview has drawn the job's first page; -1 when it
// never did (60 s). The job lies in the scratch installation's folder.
double StartOnce(Display*, const std::string& job) {
    return BenchIdeFirstPage(ZORPIDE_PROGRAM, job.substr(0, job.rfind('/')), job);
}

double ShowOnce(Display* display, const char* const* argv, const std::string& title) {
    // Told of every window mapped on the root as it happens: polling the
    // window tree often enough to time a start slows the X server itself.
    const Window root = DefaultRootWindow(display);
    XSelectInput(display, root, SubstructureNotifyMask);
    XSync(display, True);
    const auto start = Clock::now();
    const long pid = wxExecute(const_cast<char**>(argv), wxEXEC_ASYNC | wxEXEC_MAKE_GROUP_LEADER);
    if (pid <= 0) return -1;
    double ms = -1;
    auto lastWalk = start;
    while (ms < 0 && std::chrono::duration<double>(Clock::now() - start).count() < 60) {
        while (ms < 0 && XPending(display)) {
            XEvent event;
            XNextEvent(display, &event);
            if (event.type == MapNotify && BenchHasWindowNamed(display, event.xmap.window, title))
                ms = std::chrono::duration<double, std::milli>(Clock::now() - start).count();
        }
        if (ms >= 0) break;
        // A title set after the map shows in a walk of the tree now and then.
        if (Clock::now() - lastWalk > std::chrono::milliseconds(100)) {
            lastWalk = Clock::now();
            if (BenchHasWindowNamed(display, root, title)) {
                ms = std::chrono::duration<double, std::milli>(lastWalk - start).count();
                break;
            }
        }
        pollfd connection = {ConnectionNumber(display), POLLIN, 0};
        poll(&connection, 1, 5);
    }
    XSelectInput(display, root, NoEventMask);
    kill(-static_cast<pid_t>(pid), SIGTERM);
    int status = 0;
    for (int i = 0; i < 100 && waitpid(static_cast<pid_t>(pid), &status, WNOHANG) != pid; ++i) wxMilliSleep(50);
    kill(-static_cast<pid_t>(pid), SIGKILL);
    return ms;
}

}  // namespace

double Median(std::vector<double> v) {
    if (v.empty()) return -1;
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

// Window shown: zorpide started without a job until its main window shows,
// beside a minimal wx window (this program with --peer-window).
void WindowRow(Display* display, const char* self, int runs) {
    std::vector<double> ours, peer;
    for (int i = 0; i < runs; ++i) {
        const char* ide[] = {ZORPIDE_PROGRAM, nullptr};
        const double o = ShowOnce(display, ide, "Tidewake Moro Designer*");
        const char* minimal[] = {self, "--peer-window", nullptr};
        const double p = ShowOnce(display, minimal, kPeerTitle);
        if (o >= 0) ours.push_back(o);
        if (p >= 0) peer.push_back(p);
    }
    if (ours.empty() || peer.empty()) {
        std::printf("window shown: %s never showed\n", ours.empty() ? "zorpide" : "the minimal window");
        return;
    }
    const double o = Median(ours), p = Median(peer);
    std::printf("window shown: ours %.0f ms, minimal wx window %.0f ms, ratio %.2f (medians of %d)\n", o, p, o / p,
                runs);
}

int main(int argc, char** argv) {
    if (argc > 1 && std::strcmp(argv[1], "--peer-window") == 0) {
        wxApp::SetInstance(new PeerWindowApp);
        int one = 1;
        return wxEntry(one, argv);
    }
    const bool smoke = argc > 1 && std::strcmp(argv[1], "--smoke") == 0;
    wxInitializer init;
    Display* display = XOpenDisplay(nullptr);
    if (!display) {
        std::printf("start: no display, skipped\n");
        return 0;
    }
    BenchIgnoreXErrors();
    // Its own installation, home and runtime folder: a zorpide the user runs is
    // neither handed the job nor counted as the first instance.
    const std::string base = BenchMakeIdeScratch("bench_ide", "current_view=3\n");

    WindowRow(display, argv[0], smoke ? 1 : 11);
    for (int pages : {2, 50}) {
        if (smoke && pages > 2) break;
        const std::string job = base + "/job" + std::to_string(pages) + ".zorp";
        Write(job, MakeTextJob(pages));
        const int runs = smoke ? 1 : 5;
        double best = 1e18, total = 0;
        int ok = 0;
        for (int i = 0; i < runs; ++i) {
            const double ms = StartOnce(display, job);
            if (ms < 0) continue;
            ++ok;
            total += ms;
            if (ms < best) best = ms;
        }
        if (ok == 0)
            std::printf("start: %d pages: the preview never drew the first page\n", pages);
        else
            std::printf("start: %d pages: best %.0f ms, mean %.0f ms over %d runs\n", pages, best, total / ok, ok);
    }
    XCloseDisplay(display);
    wxFileName::Rmdir(base, wxPATH_RMDIR_RECURSIVE);
    return 0;
}
