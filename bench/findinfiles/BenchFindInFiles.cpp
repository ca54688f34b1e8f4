// Find in project over generated resources opened in the source text
// controls, beside `grep -r` over the same files finding the same lines. The
// "results shown" rows time the result view's whole loop (the match, each
// hit's position, its result line and locator, the text put into a text
// control) beside `grep -rn` printing the lines; the others count hits only,
// beside `grep -rc`:
// 40 resources, 20 MB in all, 35 in Latin-1 (untagged) and 5 in UTF-8. Our
// side searches what the controls hold, as the result view does; grep reads
// the files (one run for the Latin-1 ones, one for the UTF-8 ones, as one
// locale cannot fold both). Every row is the median of several runs.
//   bench_findinfiles              20 MB, 3 runs a row
//   bench_findinfiles --mb=N       N MB in all
//   bench_findinfiles --runs=N     runs per row
//   bench_findinfiles --smoke      200 KB, one run
// Without a display the controls cannot be made: only grep's rows are shown.
#include "find/FindInFilesSearch.h"
#include "ZORPTextCtrlFactory.h"
#include "ZORPTextCtrlFactory_MSW.h"
#include "ZORPTextCtrlImpl.h"

#include <wx/app.h>
#include <wx/fileconf.h>
#include <wx/frame.h>
#include <wx/init.h>
#include <wx/textctrl.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <sys/wait.h>
#include <unistd.h>

// The toolkit keeps some memory to its end; the smoke run under the
// sanitizers must not fail on it.
extern "C" const char* __lsan_default_options() { return "detect_leaks=0"; }

namespace {

using Clock = std::chrono::steady_clock;

double Time(const std::function<void()>& f) {
    const auto t0 = Clock::now();
    f();
    return std::chrono::duration<double, std::milli>(Clock::now() - t0).count();
}

double Median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v.empty() ? -1 : v[v.size() / 2];
}

struct Resource {
    std::string path;
    bool utf8 = false;
    long expectedHits = 0;  // lines holding the word in any case
};

// "Müller" with the u-umlaut in the file's code page, in three spellings of
// case; a line in every 40 holds one.
const char* const kLatin1Spellings[] = {"M\xFCller", "M\xDCLLER", "m\xFCller"};
const char* const kUtf8Spellings[] = {"M\xC3\xBCller", "M\xC3\x9CLLER", "m\xC3\xBCller"};

std::string Generate(Resource& r, size_t bytes, unsigned seed) {
    const char* street = r.utf8 ? "Stra\xC3\x9F" "e" : "Stra\xDF" "e";
    const char* const* spellings = r.utf8 ? kUtf8Spellings : kLatin1Spellings;
    std::string s = r.utf8 ? "%!ZORP encoding='UTF-8'\r\n" : "%!ZORP\r\n";
    unsigned n = seed;
    while (s.size() < bytes) {
        ++n;
        std::string line = "72 " + std::to_string(700 - n % 600) + " MOVETO (" + street + " " +
                           std::to_string(n % 997) + ") SHL % Kunde ";
        if (n % 40 == 0) {
            line += spellings[n / 40 % 3];
            ++r.expectedHits;
        } else {
            line += "Schmidt";
        }
        line += " Zeile " + std::to_string(n) + "\r\n";
        s += line;
    }
    return s;
}

// Runs a program with an argument vector (no shell) and returns what it wrote.
std::string RunProgram(const std::vector<std::string>& args, const std::vector<std::string>& env) {
    int fds[2];
    if (pipe(fds) != 0) return std::string();
    const pid_t pid = fork();
    if (pid == 0) {
        dup2(fds[1], 1);
        close(fds[0]);
        close(fds[1]);
        for (const std::string& e : env) putenv(const_cast<char*>(e.c_str()));
        std::vector<char*> argv;
        for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
        argv.push_back(nullptr);
        execvp(argv[0], argv.data());
        _exit(127);
    }
    close(fds[1]);
    std::string out;
    char buf[65536];
    for (ssize_t n; (n = read(fds[0], buf, sizeof buf)) > 0;) out.append(buf, size_t(n));
    close(fds[0]);
    int status = 0;
    if (pid > 0) waitpid(pid, &status, 0);
    return out;
}

// Sum of grep -c's per-file counts ("path:count" lines).
long SumCounts(const std::string& out) {
    long sum = 0;
    size_t start = 0;
    while (start < out.size()) {
        size_t end = out.find('\n', start);
        if (end == std::string::npos) end = out.size();
        const size_t colon = out.rfind(':', end);
        if (colon != std::string::npos && colon >= start) sum += std::atol(out.c_str() + colon + 1);
        start = end + 1;
    }
    return sum;
}

long CountLines(const std::string& out) { return long(std::count(out.begin(), out.end(), '\n')); }

// grep -r finding the lines ours find: the Latin-1 files with the umlaut in
// both cases as a byte class (the C locale folds ASCII only), the UTF-8 files
// in a UTF-8 locale. With lines, it prints each line with its number (-n)
// instead of counting them (-c).
long GrepHits(const std::string& folder, bool wholeWord, bool lines = false) {
    const std::string mode = lines ? "-n" : "-c";
    std::vector<std::string> latin = {"grep", "-r", mode, "-i", "-a", "--exclude=*.utf8.frm"};
    std::vector<std::string> utf8 = {"grep", "-r", mode, "-i", "--include=*.utf8.frm"};
    if (wholeWord) {
        latin.push_back("-w");
        utf8.push_back("-w");
    }
    latin.push_back("m[\xFC\xDC]ller");
    utf8.push_back("m\xC3\xBCller");
    latin.push_back(folder);
    utf8.push_back(folder);
    const auto hits = lines ? CountLines : SumCounts;
    return hits(RunProgram(latin, {"LC_ALL=C"})) + hits(RunProgram(utf8, {"LC_ALL=C.UTF-8"}));
}

class BenchApp : public wxApp {
public:
    bool OnInit() override { return true; }
};

void PrintRow(const char* name, double ours, double peer, long hits, long peerHits) {
    char ratio[32] = "-";
    if (peer > 0) std::snprintf(ratio, sizeof ratio, "%.2f", ours / peer);
    std::printf("  %-60s %10.1f %10.1f %8s %8ld %8ld\n", name, ours, peer, ratio, hits, peerHits);
    std::fflush(stdout);
}

}  // namespace

wxIMPLEMENT_APP_NO_MAIN(BenchApp);

int main(int argc, char** argv) {
    bool smoke = false;
    double megabytes = 20;
    int runs = 3;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--smoke") == 0) smoke = true;
        else if (std::strncmp(argv[i], "--mb=", 5) == 0) megabytes = std::atof(argv[i] + 5);
        else if (std::strncmp(argv[i], "--runs=", 7) == 0) runs = std::max(1, std::atoi(argv[i] + 7));
        else {
            std::fprintf(stderr, "usage: %s [--smoke] [--mb=N] [--runs=N]\n", argv[0]);
            return 2;
        }
    }
    if (smoke) {
        megabytes = 0.2;
        runs = 1;
    }
    const char* display = std::getenv("DISPLAY");
    bool gui = display && *display;
    if (gui) {
        wxApp::SetInstance(new BenchApp);
        int wxArgc = 1;
        char* wxArgv[] = {argv[0], nullptr};
        gui = wxEntryStart(wxArgc, wxArgv) && wxTheApp->CallOnInit();
        if (!gui) {
            delete wxApp::GetInstance();
            wxApp::SetInstance(nullptr);
        }
    }
    if (!gui) {
        wxApp::SetInitializerFunction(nullptr);
        if (!wxInitialize()) return 1;
    }

    char folder[] = "/tmp/bench_findinfiles_XXXXXX";
    if (!mkdtemp(folder)) return 1;
    const int count = 40, utf8Count = 5;
    const size_t total = static_cast<size_t>(megabytes * 1024 * 1024);
    std::vector<Resource> resources;
    size_t bytes = 0;
    long expected = 0;
    for (int i = 0; i < count; ++i) {
        Resource r;
        r.utf8 = i >= count - utf8Count;
        r.path = std::string(folder) + "/res" + std::to_string(i) + (r.utf8 ? ".utf8.frm" : ".frm");
        const std::string text = Generate(r, total / count, static_cast<unsigned>(i) * 7);
        std::ofstream(r.path, std::ios::binary) << text;
        bytes += text.size();
        expected += r.expectedHits;
        resources.push_back(r);
    }

    int status = 0;
    std::printf("find in project over %.1f MB in %d resources (%d Latin-1, %d UTF-8), median of %d run(s)\n",
                static_cast<double>(bytes) / (1024 * 1024), count, count - utf8Count, utf8Count, runs);
    std::printf("  %-60s %10s %10s %8s %8s %8s\n", "search", "ours ms", "grep ms", "ours/grep", "hits", "grep");
    const wxString lower = wxString::FromUTF8("m\xC3\xBCller");
    struct Query {
        const char* name;
        bool wholeWord;
    } const queries[] = {{"ignoring case", false}, {"ignoring case, whole word", true}};

    std::vector<double> grepTimes[2], grepLineTimes[2];
    long grepHits[2] = {0, 0}, grepLineHits[2] = {0, 0};
    for (int q = 0; q < 2; ++q)
        for (int run = 0; run < runs; ++run) {
            grepTimes[q].push_back(Time([&] { grepHits[q] = GrepHits(folder, queries[q].wholeWord); }));
            grepLineTimes[q].push_back(
                Time([&] { grepLineHits[q] = GrepHits(folder, queries[q].wholeWord, true); }));
        }
    for (int q = 0; q < 2; ++q)
        if (grepHits[q] != expected || grepLineHits[q] != expected) {
            std::fprintf(stderr, "grep %s: %ld hits, expected %ld\n", queries[q].name, grepHits[q], expected);
            status = 1;
        }

    if (!gui) {
        std::printf("no display: the controls' rows are skipped\n");
        for (int q = 0; q < 2; ++q) PrintRow(queries[q].name, -1, Median(grepTimes[q]), -1, grepHits[q]);
    } else {
        wxFrame* frame = new wxFrame(nullptr, wxID_ANY, "bench");
        wxFileConfig config("b", "b", wxString(folder) + "/b.ini", "", wxCONFIG_USE_LOCAL_FILE);
        ZORPTextCtrlFactory_MSW nativeFactory;
        ZORPTextCtrlFactory_QRN ownFactory;
        struct Side {
            const char* name;
            ZORPTextCtrlFactory* factory;
        } const sides[] = {{"native control", &nativeFactory}, {"own control", &ownFactory}};
        for (const Side& side : sides) {
            std::vector<std::unique_ptr<ZORPTextCtrl>> controls;
            for (const Resource& r : resources) {
                controls.emplace_back(side.factory->Create(nullptr, nullptr, nullptr, &config, frame, wxID_ANY, "",
                                                           wxDefaultPosition, wxDefaultSize, 0));
                if (!controls.back()->LoadFile(r.path)) status = 1;
            }
            for (int q = 0; q < 2; ++q) {
                // The result view's loop, its text shown in a text control of the view's kind.
                std::vector<double> times;
                long hits = 0;
                for (int run = 0; run < runs; ++run) {
                    wxTextCtrl view(frame, wxID_ANY, "", wxDefaultPosition, wxDefaultSize,
                                    wxTE_MULTILINE | wxTE_RICH | wxNO_BORDER | wxHSCROLL | wxTE_DONTWRAP);
                    times.push_back(Time([&] {
                        wxString out;
                        wxArrayString locators;
                        hits = 0;
                        for (size_t i = 0; i < controls.size(); ++i)
                            hits += FindInFilesCollect(controls[i].get(), resources[i].path, lower,
                                                       queries[q].wholeWord, false, out, locators, nullptr);
                        view.AppendText(out);
                    }));
                }
                const std::string name = std::string(side.name) + ", " + queries[q].name + ", results shown";
                PrintRow(name.c_str(), Median(times), Median(grepLineTimes[q]), hits, grepLineHits[q]);
                if (hits != expected) {
                    std::fprintf(stderr, "%s: %ld hits, expected %ld\n", name.c_str(), hits, expected);
                    status = 1;
                }
                for (int lineByLine = 0; lineByLine < 2; ++lineByLine) {
                    std::vector<double> times;
                    long hits = 0;
                    for (int run = 0; run < runs; ++run)
                        times.push_back(Time([&] {
                            hits = 0;
                            for (auto& c : controls) {
                                const FindInFilesHit count = [&](long, long, const wxString&) { ++hits; };
                                if (lineByLine)
                                    FindInFilesSearchEachLine(c.get(), lower, queries[q].wholeWord, false, count);
                                else
                                    FindInFilesSearchText(c.get(), lower, queries[q].wholeWord, false, count);
                            }
                        }));
                    const std::string name = std::string(side.name) + ", " + queries[q].name +
                                             (lineByLine ? ", line by line" : "");
                    PrintRow(name.c_str(), Median(times), Median(grepTimes[q]), hits, grepHits[q]);
                    if (hits != expected) {
                        std::fprintf(stderr, "%s: %ld hits, expected %ld\n", name.c_str(), hits, expected);
                        status = 1;
                    }
                }
            }
        }
        frame->Destroy();
    }

    for (const Resource& r : resources) std::remove(r.path.c_str());
    std::remove((std::string(folder) + "/b.ini").c_str());
    rmdir(folder);
    if (gui) {
        wxTheApp->OnExit();
        wxEntryCleanup();
    } else {
        wxUninitialize();
    }
    return status;
}
