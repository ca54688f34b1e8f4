// Lexing throughput and memory over a generated ZORP job: the scanner alone,
// ZORPLexer::LexIt, and a full ZORPTokenIterator fill beside wxStyledTextCtrl
// taking the same text and colouring it with its PostScript lexer (the control
// needs a display; without one its column shows "-"). The first (cold) pass of
// each side is shown beside its best; passes alternate between the sides.
//   bench_lexer              32 MB job, 3 passes
//   bench_lexer --size=N     an N MB job
//   bench_lexer --smoke      64 KB job, one pass
#include "ZORPLexer.h"
#include "ZORPScanner.h"
#include "ZORPTokenIterator.h"

#include <wx/app.h>
#include <wx/frame.h>
#include <wx/init.h>
#include <wx/stc/stc.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <random>
#include <string>
#include <vector>

namespace {

// A job of the usual shape: resource header, variables, page commands with
// strings, numbers and comments, a few multi-byte strings and hex data.
std::string MakeJob(size_t bytes) {
    std::mt19937 rng(42);
    auto pick = [&](int n) { return static_cast<int>(rng() % static_cast<unsigned>(n)); };
    static const char* const kWords[] = {"Name", "Street", "City", "Amount", "Account", "Date", "Total", "Zip"};
    static const char* const kCommands[] = {"SH", "SHL", "SHR", "SHC", "SHJ", "SHP", "SHX"};
    std::string s;
    s.reserve(bytes + 256);
    s += "%!PS-Adobe-3.0\n%%QMF RESOURCE job\n% generated job\n";
    s += "SETUNIT MM\n/Helvetica 10 SETFONT\n";
    int record = 0;
    char buf[256];
    while (s.size() < bytes) {
        ++record;
        std::snprintf(buf, sizeof buf, "%% record %d\n", record);
        s += buf;
        for (int line = 0; line < 12 && s.size() < bytes; ++line) {
            const char* w = kWords[pick(8)];
            switch (pick(10)) {
                case 0:
                    std::snprintf(buf, sizeof buf, "/%s%d (%s value %d) SETVAR\n", w, line, w, pick(100000));
                    break;
                case 1:
                    std::snprintf(buf, sizeof buf, "%d %d MOVETO (Dear \xAB%s\xBB, your balance) %s\n", pick(300),
                                  pick(400), w, kCommands[pick(7)]);
                    break;
                case 2:
                    std::snprintf(buf, sizeof buf, "%d.%02d %d.%d 1.5E-3 ADD MUL\t%% sum\n", pick(1000), pick(100),
                                  pick(50), pick(10));
                    break;
                case 3:
                    std::snprintf(buf, sizeof buf, "(\xE3\x81\x8A\xE5\xAE\xA2\xE6\xA7\x98 %s) SHL\n", w);
                    break;
                case 4:
                    std::snprintf(buf, sizeof buf, "<48656C6C6F20576F726C64> %s 16#FF #VAR\n", kCommands[pick(7)]);
                    break;
                case 5:
                    std::snprintf(buf, sizeof buf, "%s %d EQ { (yes) SH } { (no) SH } IFELSE\n", w, pick(9));
                    break;
                case 6:
                    std::snprintf(buf, sizeof buf, "[%d %d %d] SETCOLWIDTH \xAB%s\xBB'*'\xAB%s\xBB SH\n", pick(99),
                                  pick(99), pick(99), w, kWords[pick(8)]);
                    break;
                case 7:
                    std::snprintf(buf, sizeof buf, "%d SETLSP (%s \\(escaped\\) text) SH NL\n", pick(20), w);
                    break;
                default:
                    std::snprintf(buf, sizeof buf, "%d %d MOVETO (%s) SH\n", pick(2000), pick(2800), w);
                    break;
            }
            s += buf;
        }
        s += "NEWFRAME\n";
    }
    s.resize(bytes);
    return s;
}

long ReadStatusKb(const char* key) {
    std::ifstream in("/proc/self/status");
    std::string line;
    const size_t n = std::strlen(key);
    while (std::getline(in, line)) {
        if (line.compare(0, n, key) == 0) return std::atol(line.c_str() + n + 1);
    }
    return -1;
}

// Resets the peak resident size so the next phase measures its own peak.
bool ResetPeak() {
    std::ofstream out("/proc/self/clear_refs");
    out << "5";
    return static_cast<bool>(out.flush());
}

double Seconds(std::chrono::steady_clock::time_point t0) {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
}


// One side's figures: the first pass, the best pass, the first pass's peak
// resident growth (kB, -1 when not measurable).
struct Figure {
    double cold = -1;
    double best = 1e99;
    long peakKb = -1;
    size_t tokens = 0;
    void Add(double seconds) {
        if (cold < 0) cold = seconds;
        best = std::min(best, seconds);
    }
};

// Runs one pass and records its time and, on the first pass, its peak memory.
template <class F>
void Pass(Figure& f, F&& work) {
    const bool first = f.cold < 0;
    const long before = ReadStatusKb("VmRSS:");
    const bool reset = first && ResetPeak();
    const auto t0 = std::chrono::steady_clock::now();
    f.tokens = work();
    f.Add(Seconds(t0));
    if (reset) f.peakKb = ReadStatusKb("VmHWM:") - before;
}

void PrintHeader() { std::printf("%-36s %12s %12s %10s\n", "row", "ours", "stc", "ours/stc"); }

void PrintRow(const char* what, double ours, double peer, const char* unit) {
    char o[32], p[32] = "-", r[32] = "-";
    std::snprintf(o, sizeof o, "%.1f", ours);
    if (peer > 0) {
        std::snprintf(p, sizeof p, "%.1f", peer);
        std::snprintf(r, sizeof r, "%.2f", ours / peer);
    }
    std::printf("%-36s %12s %12s %10s\n", (std::string(what) + " (" + unit + ")").c_str(), o, p, r);
}

class BenchApp : public wxApp {
public:
    bool OnInit() override { return true; }
};

}  // namespace

wxIMPLEMENT_APP_NO_MAIN(BenchApp);

int main(int argc, char** argv) {
    bool smoke = false;
    size_t megabytes = 32;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--smoke") == 0)
            smoke = true;
        else if (std::strncmp(argv[i], "--size=", 7) == 0)
            megabytes = std::max<size_t>(1, std::strtoul(argv[i] + 7, nullptr, 10));
        else if (std::strncmp(argv[i], "--mb=", 5) == 0)
            megabytes = std::max<size_t>(1, std::strtoul(argv[i] + 5, nullptr, 10));
    }
    const char* display = std::getenv("DISPLAY");
    bool gui = !smoke && display && *display;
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
        if (!wxInitialize()) {
            std::fprintf(stderr, "wxWidgets could not be initialised\n");
            return 1;
        }
    }
    const size_t bytes = smoke ? 64 * 1024 : megabytes * 1024 * 1024;
    const int passes = smoke ? 1 : 3;
    const std::string job = MakeJob(bytes);
    const double mb = static_cast<double>(bytes) / (1024.0 * 1024.0);
    const wxString text = ZORPLexText(job);
    std::printf("ZORP job: %.1f MB, %d pass(es) a side, alternating%s\n", mb, passes,
                gui ? "" : "; no display: wxStyledTextCtrl column skipped");

    zorplex::Scanner::Prepare();
    Figure scan, lex, iter, peer, colour;
    wxFrame* frame = nullptr;
    wxStyledTextCtrl* stc = nullptr;
    if (gui) {
        frame = new wxFrame(nullptr, wxID_ANY, "bench");
        stc = new wxStyledTextCtrl(frame, wxID_ANY);
        // Text and styles only, as the iterator holds text and tokens.
        stc->SetUndoCollection(false);
        stc->SetLexer(wxSTC_LEX_PS);
    }
    for (int p = 0; p < passes; ++p) {
        auto ours = [&] {
            Pass(iter, [&] {
                ZORPTokenIterator it;
                if (it.SetString(text) != 1) {
                    std::fprintf(stderr, "SetString ran out of memory\n");
                    std::exit(1);
                }
                return static_cast<size_t>(it.GetCount(ZORPToken::ALL_TYPES));
            });
        };
        auto theirs = [&] {
            if (!stc) return;
            // Emptied before the pass, not inside it (ours frees its tokens
            // when the iterator goes, inside its pass).
            stc->ClearAll();
            Pass(peer, [&] {
                // The job's bytes as they are: a wide string would spend the
                // pass converting.
                stc->AddTextRaw(job.data(), int(job.size()));
                const auto t0 = std::chrono::steady_clock::now();
                stc->Colourise(0, -1);
                colour.Add(Seconds(t0));
                return static_cast<size_t>(stc->GetLength());
            });
        };
        if (p % 2 == 0) {
            ours();
            theirs();
        } else {
            theirs();
            ours();
        }
    }
    for (int p = 0; p < passes; ++p) {
        Pass(scan, [&] {
            zorplex::Scanner scanner(job.data(), job.size());
            zorplex::ScanToken t;
            size_t n = 0;
            while (scanner.Next(t)) ++n;
            return n;
        });
        Pass(lex, [&] {
            std::vector<ZORPToken> tokens;
            ZORPLexer lexer;
            if (!lexer.LexIt(tokens, job)) {
                std::fprintf(stderr, "LexIt ran out of memory\n");
                std::exit(1);
            }
            return tokens.size();
        });
    }

    std::printf("%zu tokens, %.2f bytes a token\n", iter.tokens, static_cast<double>(bytes) / iter.tokens);
    PrintHeader();
    auto rate = [mb](double seconds) { return seconds > 0 ? mb / seconds : -1; };
    // The fill takes the text in and lexes it: SetString beside SetText and
    // Colourise. Lexing alone: LexIt over bytes beside Colourise of a text
    // already in the control.
    PrintRow("fill, first pass", rate(iter.cold), rate(peer.cold), "MB/s");
    PrintRow("fill, best pass", rate(iter.best), peer.cold > 0 ? rate(peer.best) : -1, "MB/s");
    if (iter.peakKb >= 0)
        PrintRow("fill, peak memory per MB of text", static_cast<double>(iter.peakKb) / 1024.0 / mb,
                 peer.peakKb >= 0 ? static_cast<double>(peer.peakKb) / 1024.0 / mb : -1, "MB");
    PrintRow("lexing alone, first pass", rate(lex.cold), rate(colour.cold), "MB/s");
    PrintRow("lexing alone, best pass", rate(lex.best), colour.cold > 0 ? rate(colour.best) : -1, "MB/s");
    PrintRow("scanner only, best pass", rate(scan.best), -1, "MB/s");
    if (lex.peakKb >= 0) PrintRow("LexIt, peak memory per MB of text", static_cast<double>(lex.peakKb) / 1024.0 / mb, -1, "MB");
    if (iter.peakKb < 0) std::printf("peak memory: not available (no /proc/self/clear_refs)\n");

    if (gui) {
        frame->Destroy();
        wxTheApp->OnExit();
        wxEntryCleanup();
    } else {
        wxUninitialize();
    }
    return 0;
}
