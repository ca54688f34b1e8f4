// Page-turn latency of the preview: from a Next or go-to-page request to the
// new page painted on the canvas, for pages 2, 25 and 50 of a 50-page job at
// zoom 1.0 and 2.0, beside "gs -sDEVICE=ppmraw -dFirstPage=N -dLastPage=N"
// rendering the same page alone at the same resolution in the same run.
// The service runs the job again to reach a page, so the latency grows with
// the page number. "svc" is the service's own GotoPage called directly, so
// the difference is what the preview's worker, call-backs and paint add.
// Then long jobs through the IDE's service: the first page shown while the
// rest renders, the whole run and a cached page turn of a 200-page job, and
// the first page of a 10,000-page job, beside Ghostscript (same anti-aliasing).
//   bench_preview           50-page job, 7 requests a row; 200 and 10,000 pages
//   bench_preview --smoke   a 3-page job, one request a row, zoom 1.0; 20 pages
//   bench_preview --host    only the interpreter host's page turns (kept pages)
//   bench_preview --repeats=N  requests a row
#include <wx/app.h>
#include <wx/evtloop.h>
#include <wx/fileconf.h>
#include <wx/filename.h>
#include <wx/frame.h>
#include <wx/init.h>

#include <spawn.h>
#include <sys/wait.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "CPSIThread.h"
#include "WKILocalService.h"
#include "ZORPServiceInterface.h"
#include "ZORPView.h"

extern char** environ;

// GTK, GLib and fontconfig keep allocations until exit that are not ours.
extern "C" const char* __asan_default_options() { return "detect_leaks=0"; }

namespace {

double Now() {
    using namespace std::chrono;
    return duration<double>(steady_clock::now().time_since_epoch()).count();
}

// Plain PostScript pages of text and filled boxes.
std::string MakeJob(int pages) {
    std::string job = "%!PS\n";
    char buf[512];
    for (int p = 1; p <= pages; ++p) {
        std::snprintf(buf, sizeof buf,
                      "0.9 0.95 1 setrgbcolor 0 692 612 100 rectfill\n"
                      "0.8 0.2 0.2 setrgbcolor 400 500 150 120 rectfill\n"
                      "0 0 0.5 setrgbcolor 36 36 540 600 rectstroke\n"
                      "/Helvetica-Bold 24 selectfont 50 730 moveto (Statement page %d) show\n"
                      "/Times-Roman 11 selectfont\n",
                      p);
        job += buf;
        for (int line = 0; line < 40; ++line) {
            std::snprintf(buf, sizeof buf, "50 %d moveto (Item %d.%d  Lorem ipsum dolor sit amet 1234.56) show\n",
                          640 - line * 14, p, line);
            job += buf;
        }
        job += "showpage\n";
    }
    return job;
}

double RunGs(const std::vector<std::string>& args) {
    std::vector<char*> argv;
    for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    const double start = Now();
    pid_t pid;
    if (posix_spawnp(&pid, argv[0], nullptr, nullptr, argv.data(), environ) != 0) return -1;
    int status = 0;
    waitpid(pid, &status, 0);
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) return -1;
    return Now() - start;
}

double Percentile(std::vector<double> v, double q) {
    if (v.empty()) return -1;
    std::sort(v.begin(), v.end());
    size_t i = size_t(q * (v.size() - 1) + 0.5);
    return v[std::min(i, v.size() - 1)];
}

// Notes when the canvas paints the page that was asked for: the first paint
// of the target page with a bitmap other than the one shown when the turn
// began (the page reached the screen), or once its bitmap is ready (a page
// of the same size is drawn into the bitmap shown before), or once the view
// is idle. The view paints a new bitmap at once, often before the
// service says it is idle; a loaded machine may then paint nothing more, so
// a paint after idle alone is not waited for. Registered with the service
// before the view, it hears of the bitmap first.
class PaintWatcher : public ZORPViewEventHandler, public WKIObserver {
public:
    ZORPServiceInterface* service = nullptr;
    int target = 0;
    double paintedAt = 0;
    void NotifyToolToggle() override {}
    void NotifyFullScreenEnd() override {}
    void NotifyZORPViewBusy() override {}
    void NotifyZORPViewIdle() override { idle = true; }
    void NotifyPaint(wxDC&) override {
        if (target && paintedAt == 0 && service->GetCurrentPage() == target &&
            (idle || ready || service->GetBitmap() != before))
            paintedAt = Now();
    }
    void NotifyMouseEvent(wxMouseEvent&, wxWindow*) override {}
    void NotifyCharControl(wxKeyEvent&, wxWindow*) override {}
    void NotifyChar(wxKeyEvent&, wxWindow*) override {}
    void NotifyWKIBitmapReady(wxBitmap*) override { ready = true; }
    bool idle = false;
    bool ready = false;
    wxBitmap* before = nullptr;  // the service's bitmap when the turn began
    wxWindow* view = nullptr;    // repainted when a ready page was not painted
};

void Pump() {
    while (wxTheApp->Pending()) wxTheApp->Dispatch();
    wxTheApp->ProcessPendingEvents();
    wxTheApp->ProcessIdle();
}

// Starts the command and runs the loop until the page is painted; seconds,
// or -1 after a minute.
double Turn(PaintWatcher& watcher, ZORPServiceInterface* service, int command, int page, int target) {
    watcher.target = target;
    watcher.paintedAt = 0;
    watcher.idle = false;
    watcher.ready = false;
    watcher.before = service->GetBitmap();
    const double start = Now();
    // A command of the view's own may still be running on a loaded machine.
    if (!StartCPSIThread(service, command, page, 0, 0, 0.0, -1, -1) &&
        !(WaitForCPSICommands(60000) && StartCPSIThread(service, command, page, 0, 0, 0.0, -1, -1)))
        return -1;
    bool repainted = false;
    while (watcher.paintedAt == 0) {
        if (Now() - start > 60) return -1;
        Pump();
        // The page is there but no paint came (a loaded X server may drop
        // one): the turn is timed to the paint asked for here.
        if (!repainted && watcher.view && (watcher.ready || watcher.idle) && Now() - start > 5 &&
            service->GetCurrentPage() == target) {
            watcher.view->Refresh();
            repainted = true;
        }
        wxMilliSleep(1);
    }
    WaitForCPSICommands(60000);
    Pump();
    watcher.target = 0;
    return watcher.paintedAt - start;
}

// Shows the page without timing it (the starting point of the next request).
bool Show(PaintWatcher& watcher, ZORPServiceInterface* service, int page) {
    if (service->GetCurrentPage() == page) return true;
    return Turn(watcher, service, CPSI_GOTO_PAGE, page, page) >= 0;
}

// The moment the first page of a run is shown (its first bitmap-ready).
class FirstShown : public WKIObserver {
public:
    double at = 0;
    void NotifyWKIBitmapReady(wxBitmap*) override {
        if (at == 0) at = Now();
    }
};

double GsPages(const std::string& job, int first, int last) {
    std::vector<std::string> args = {"gs", "-q", "-dNOPAUSE", "-dBATCH", "-dSAFER", "-dTextAlphaBits=4",
                                     "-dGraphicsAlphaBits=1", "-r72", "-g612x792", "-sDEVICE=ppmraw", "-o",
                                     "/dev/null"};
    if (first > 0) {
        args.push_back("-dFirstPage=" + std::to_string(first));
        args.push_back("-dLastPage=" + std::to_string(last));
    }
    args.push_back(job);
    return RunGs(args);
}

void PrintRow(const char* row, std::vector<double> ours, std::vector<double> peer) {
    const double om = Percentile(ours, 0.5) * 1000, pm = Percentile(peer, 0.5) * 1000;
    if (pm > 0)
        std::printf("%-34s %10.1fms %10.1fms %8.2f\n", row, om, pm, om / pm);
    else
        std::printf("%-34s %10.1fms %12s %8s\n", row, om, "-", "-");
}

// A go-to-page in a preview window over the service (which holds the job),
// from page 1: seconds until the target is painted, or -1.
double PaintedTurn(ZORPServiceInterface* service, int target) {
    wxEventLoop loop;
    wxEventLoopActivator activate(&loop);
    PaintWatcher watcher;
    watcher.service = service;
    service->RegisterObserver(&watcher);
    wxFrame* frame = new wxFrame(nullptr, wxID_ANY, "bench_preview", wxPoint(0, 0), wxSize(1000, 800));
    ZORPViewFactory factory;
    ZORPView* view = factory.Create(&watcher, service, nullptr, nullptr, nullptr, frame, wxID_ANY, wxDefaultPosition,
                                    wxDefaultSize, wxNO_BORDER, false);
    watcher.view = view;
    frame->Show();
    frame->SendSizeEvent();
    Pump();
    const double s = Show(watcher, service, 1) ? Turn(watcher, service, CPSI_GOTO_PAGE, target, target) : -1;
    WaitForCPSICommands(60000);
    Pump();
    view->Destroy();  // before the service it watches
    frame->Destroy();
    Pump();
    service->UnregisterObserver(&watcher);
    return s;
}

// Long jobs through the IDE's service (the interpreter host, pages shown as
// they come, the page cache): first page shown, the whole run, a cached page
// turn; beside Ghostscript rendering page 1 alone, the whole job, one page.
// The longest job is stopped once its first page shows.
int LongJobRows(bool smoke) {
    const int repeats = smoke ? 1 : 5;
    const std::vector<int> sizes = smoke ? std::vector<int>{20} : std::vector<int>{200, 10000};
    std::printf("\nlong jobs through the IDE's service, zoom 1.0, 612 x 792; %d run(s) a row; gs: same anti-aliasing\n",
                repeats);
    std::printf("%-34s %12s %12s %8s\n", "row", "ours med", "gs med", "ratio");
    for (int pages : sizes) {
        const wxString path = wxFileName::CreateTempFileName("bench_preview_long");
        {
            std::ofstream out(path.ToStdString(), std::ios::binary);
            out << MakeJob(pages);
        }
        const std::string job = path.ToStdString();
        const bool whole = pages <= 200;
        std::vector<double> first, gsFirst, all, gsAll, turn, gsTurn;
        for (int i = 0; i < repeats; ++i) {
            std::unique_ptr<ZORPServiceInterface> service(
                ZORPServiceInterfaceFactory::Create(nullptr, nullptr, nullptr, wxString(), false, false));
            service->Start();
            service->GetVersionString();  // the host is up before the clock starts
            FirstShown shown;
            service->RegisterObserver(&shown);
            const double start = Now();
            if (whole) {
                if (service->RunFile(path, 1, "unk") != 0 || service->GetPageCount() != pages) {
                    std::fprintf(stderr, "the %d-page job did not run\n", pages);
                    return 1;
                }
                all.push_back(Now() - start);
            } else {
                // Runs on; stopped from here once the first page shows.
                std::thread stopper([&] {
                    while (shown.at == 0 && Now() - start < 120) wxMilliSleep(2);
                    service->Stop();
                });
                service->RunFile(path, 1, "unk");
                stopper.join();
            }
            service->UnregisterObserver(&shown);
            if (shown.at == 0) {
                std::fprintf(stderr, "the first page of the %d-page job never showed\n", pages);
                return 1;
            }
            first.push_back(shown.at - start);
            gsFirst.push_back(GsPages(job, 1, 1));
            if (whole) {
                gsAll.push_back(GsPages(job, 0, 0));
                // The turn as the preview shows it: from the request to the page painted.
                const int target = pages * 3 / 4;
                const double s = PaintedTurn(service.get(), target);
                if (s < 0) {
                    std::fprintf(stderr, "page %d of the %d-page job was not painted\n", target, pages);
                    return 1;
                }
                turn.push_back(s);
                gsTurn.push_back(GsPages(job, target, target));
            }
        }
        char row[64];
        std::snprintf(row, sizeof row, "%d pages: first page shown", pages);
        PrintRow(row, first, gsFirst);
        if (whole) {
            std::snprintf(row, sizeof row, "%d pages: whole run", pages);
            PrintRow(row, all, gsAll);
            std::snprintf(row, sizeof row, "%d pages: kept page to p.%d, painted", pages, pages * 3 / 4);
            PrintRow(row, turn, gsTurn);
        }
        wxRemoveFile(path);
    }
    return 0;
}

class BenchApp : public wxApp {
public:
    bool OnInit() override { return true; }
};

}  // namespace

int main(int argc, char** argv) {
    bool smoke = false, hostOnly = false;
    int repeatsAsked = 0;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--smoke") == 0) smoke = true;
        else if (std::strcmp(argv[i], "--host") == 0) hostOnly = true;
        else if (std::strncmp(argv[i], "--repeats=", 10) == 0) repeatsAsked = std::max(1, std::atoi(argv[i] + 10));
    }
    wxApp::SetInstance(new BenchApp);
    int wxArgc = 1;
    char* wxArgv[] = {argv[0], nullptr};
    if (!wxEntryStart(wxArgc, wxArgv) || !wxTheApp->CallOnInit()) {
        std::printf("bench_preview: display not usable, skipped\n");
        return 0;
    }
    const int pages = smoke ? 3 : 50;
    const int repeats = smoke ? 1 : repeatsAsked > 0 ? repeatsAsked : 7;
    const std::vector<int> targets = smoke ? std::vector<int>{2, 3} : std::vector<int>{2, 25, 50};
    const std::vector<double> zooms = smoke ? std::vector<double>{1.0} : std::vector<double>{1.0, 2.0};

    const wxString jobPath = wxFileName::CreateTempFileName("bench_preview");
    {
        std::ofstream out(jobPath.ToStdString(), std::ios::binary);
        out << MakeJob(pages);
    }

    int rc = 0;
    bool haveGs = true;
    // The IDE's service (the interpreter host with its page cache), then the
    // service in this process without a page cache (every turn runs the job).
    for (int kind = 0; kind < (hostOnly ? 1 : 2) && rc == 0; ++kind) {
        wxEventLoop loop;
        wxEventLoopActivator activate(&loop);
        wxFileConfig noCache(wxString(), wxString(), wxString(), wxString(), 0);
        noCache.Write("page_cache_megs", 0L);
        std::unique_ptr<ZORPServiceInterface> service(
            kind == 0 ? ZORPServiceInterfaceFactory::Create(nullptr, nullptr, nullptr, wxString(), false, false)
                      : new WKILocalService(nullptr, &noCache, wxString(), false));
        std::printf("%s\n", kind == 0 ? "service: interpreter host, page cache"
                                       : "service: in this process, no page cache (every turn runs the job)");
        service->Start();
        if (service->RunFile(jobPath, 1, "unk") != 0 || service->GetPageCount() != pages) {
            std::fprintf(stderr, "the job did not run (%d pages)\n", service->GetPageCount());
            wxRemoveFile(jobPath);
            return 1;
        }
        PaintWatcher watcher;
        watcher.service = service.get();
        service->RegisterObserver(&watcher);
        wxFrame* frame = new wxFrame(nullptr, wxID_ANY, "bench_preview", wxPoint(0, 0), wxSize(1000, 800));
        ZORPViewFactory factory;
        ZORPView* view = factory.Create(&watcher, service.get(), nullptr, nullptr, nullptr, frame, wxID_ANY,
                                        wxDefaultPosition, wxDefaultSize, wxNO_BORDER, false);
        watcher.view = view;
        frame->Show();
        frame->SendSizeEvent();
        Pump();

        std::printf("job: %d pages of text and boxes, 612 x 792 pt; %d request(s) a row; gs renders the page alone\n",
                    pages, repeats);
        std::printf("%-22s %10s %10s %10s %10s %10s %10s\n", "row", "ours med", "ours p90", "svc med", "gs med",
                    "gs p90", "med ratio");
        for (double zoom : zooms) {
            service->SetZoom(zoom);
            Pump();
            const int dpi = int(72 * zoom + 0.5);
            for (int target : targets) {
                std::vector<double> ours, theirs, alone;
                for (int i = 0; i < repeats && rc == 0; ++i) {
                    // Page 2 by Next from page 1; the others by go-to-page from page 1.
                    if (!Show(watcher, service.get(), 1)) rc = 1;
                    const double s = target == 2 ? Turn(watcher, service.get(), CPSI_NEXT_PAGE, 0, 2)
                                                 : Turn(watcher, service.get(), CPSI_GOTO_PAGE, target, target);
                    if (s < 0) {
                        std::fprintf(stderr, "page %d was not painted\n", target);
                        rc = 1;
                    }
                    ours.push_back(s);
                    // The service alone, called on this thread: what the preview adds.
                    if (!Show(watcher, service.get(), 1)) rc = 1;
                    const double a0 = Now();
                    service->GotoPage(target);
                    alone.push_back(Now() - a0);
                    Pump();
                    if (!haveGs) continue;
                    const int w = int(612 * zoom + 0.5), h = int(792 * zoom + 0.5);
                    const double g = RunGs({"gs", "-q", "-dNOPAUSE", "-dBATCH", "-dSAFER", "-dTextAlphaBits=4",
                                            "-dGraphicsAlphaBits=1", "-r" + std::to_string(dpi),
                                            "-g" + std::to_string(w) + "x" + std::to_string(h),
                                            "-dFirstPage=" + std::to_string(target),
                                            "-dLastPage=" + std::to_string(target), "-sDEVICE=ppmraw", "-o",
                                            "/dev/null", jobPath.ToStdString()});
                    if (g < 0) {
                        std::fprintf(stderr, "gs could not be run\n");
                        haveGs = false;
                    } else {
                        theirs.push_back(g);
                    }
                }
                if (rc != 0) break;
                char row[64];
                std::snprintf(row, sizeof row, "zoom %.1f, page %d", zoom, target);
                const double om = Percentile(ours, 0.5) * 1000, o9 = Percentile(ours, 0.9) * 1000;
                const double am = Percentile(alone, 0.5) * 1000;
                if (haveGs && !theirs.empty()) {
                    const double gm = Percentile(theirs, 0.5) * 1000, g9 = Percentile(theirs, 0.9) * 1000;
                    std::printf("%-22s %8.1fms %8.1fms %8.1fms %8.1fms %8.1fms %10.2f\n", row, om, o9, am, gm, g9,
                                om / gm);
                } else {
                    std::printf("%-22s %8.1fms %8.1fms %8.1fms %10s %10s %10s\n", row, om, o9, am, "-", "-", "-");
                }
            }
            if (rc != 0) break;
        }
        WaitForCPSICommands(60000);
        Pump();
        view->Destroy();  // before the service it watches
        frame->Destroy();
        Pump();
        service->UnregisterObserver(&watcher);
    }
    wxRemoveFile(jobPath);
    if (rc == 0 && !hostOnly) rc = LongJobRows(smoke);
    wxTheApp->OnExit();
    wxEntryCleanup();
    return rc != 0 ? 1 : ((haveGs || smoke) ? 0 : 1);
}
