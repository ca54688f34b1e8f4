// Lexing throughput and memory: the scanner alone, ZORPLexer::LexIt and a full
// ZORPTokenIterator fill over a generated ZORP job. --smoke: tiny input, one pass.
#include "ZORPLexer.h"
#include "ZORPScanner.h"
#include "ZORPTokenIterator.h"

#include <wx/init.h>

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

struct Figure {
    double best = 1e99;
    size_t tokens = 0;
};

void Print(const char* what, const Figure& f, size_t bytes) {
    const double mb = static_cast<double>(bytes) / (1024.0 * 1024.0);
    std::printf("%-28s %8.1f MB/s %12.0f tokens/s  (%zu tokens, %.3f s)\n", what, mb / f.best,
                static_cast<double>(f.tokens) / f.best, f.tokens, f.best);
}

}  // namespace

int main(int argc, char** argv) {
    bool smoke = false;
    size_t megabytes = 32;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--smoke") == 0) smoke = true;
        else if (std::strncmp(argv[i], "--mb=", 5) == 0) megabytes = std::max<size_t>(1, std::strtoul(argv[i] + 5, nullptr, 10));
    }
    wxInitializer init;
    if (!init.IsOk()) {
        std::fprintf(stderr, "wxWidgets could not be initialised\n");
        return 1;
    }
    const size_t bytes = smoke ? 64 * 1024 : megabytes * 1024 * 1024;
    const int passes = smoke ? 1 : 3;
    const std::string job = MakeJob(bytes);
    const double mb = static_cast<double>(bytes) / (1024.0 * 1024.0);
    std::printf("ZORP job: %.1f MB, %d pass(es) each, best shown\n", mb, passes);

    zorplex::Scanner::Prepare();
    Figure scan;
    for (int p = 0; p < passes; ++p) {
        const auto t0 = std::chrono::steady_clock::now();
        zorplex::Scanner scanner(job.data(), job.size());
        zorplex::ScanToken t;
        size_t n = 0;
        while (scanner.Next(t)) ++n;
        scan.best = std::min(scan.best, Seconds(t0));
        scan.tokens = n;
    }
    Print("scanner only", scan, bytes);

    Figure lex;
    long lexPeakKb = -1;
    for (int p = 0; p < passes; ++p) {
        std::vector<ZORPToken> tokens;
        const long before = ReadStatusKb("VmRSS:");
        const bool reset = ResetPeak();
        const auto t0 = std::chrono::steady_clock::now();
        ZORPLexer lexer;
        if (!lexer.LexIt(tokens, job)) {
            std::fprintf(stderr, "LexIt ran out of memory\n");
            return 1;
        }
        lex.best = std::min(lex.best, Seconds(t0));
        lex.tokens = tokens.size();
        if (reset) lexPeakKb = std::max(lexPeakKb, ReadStatusKb("VmHWM:") - before);
    }
    Print("ZORPLexer::LexIt", lex, bytes);

    const wxString text = ZORPLexText(job);
    Figure iter;
    long iterPeakKb = -1;
    for (int p = 0; p < passes; ++p) {
        const long before = ReadStatusKb("VmRSS:");
        const bool reset = ResetPeak();
        const auto t0 = std::chrono::steady_clock::now();
        ZORPTokenIterator it;
        if (it.SetString(text) != 1) {
            std::fprintf(stderr, "SetString ran out of memory\n");
            return 1;
        }
        iter.best = std::min(iter.best, Seconds(t0));
        iter.tokens = static_cast<size_t>(it.GetCount(ZORPToken::ALL_TYPES));
        if (reset) iterPeakKb = std::max(iterPeakKb, ReadStatusKb("VmHWM:") - before);
    }
    Print("ZORPTokenIterator fill", iter, bytes);

    if (lexPeakKb >= 0) {
        std::printf("peak memory per MB of text: LexIt %.1f MB, iterator fill %.1f MB\n",
                    static_cast<double>(lexPeakKb) / 1024.0 / mb, static_cast<double>(iterPeakKb) / 1024.0 / mb);
    } else {
        std::printf("peak memory per MB of text: not available (no /proc/self/clear_refs)\n");
    }
    return 0;
}
