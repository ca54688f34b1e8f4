// Timings of find in project over generated resources: several Latin-1
// (code page 1252) files and one UTF-8 file, 20 MB in all. Each line goes the
// way the output view's search takes it: bytes of one line, decoded in the
// resource's code page, matched without case (and with case, and as a whole
// word, for comparison). Every row is the median of several runs.
//   bench_findinfiles              20 MB, 3 runs a row
//   bench_findinfiles --mb=N       N MB in all
//   bench_findinfiles --runs=N     runs per row
//   bench_findinfiles --smoke      200 KB, one run
#include "FindInFilesSearch.h"
#include "ZORPByteString.h"

#include <wx/init.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include <unistd.h>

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
    long codePage;
    std::string bytes;
    long expectedHits = 0;  // lines holding the word in any case
};

// "Müller" with the u-umlaut in the file's code page, in three spellings of
// case; a line in every 40 holds one.
const char* const kLatin1Spellings[] = {"M\xFCller", "M\xDCLLER", "m\xFCller"};
const char* const kUtf8Spellings[] = {"M\xC3\xBCller", "M\xC3\x9CLLER", "m\xC3\xBCller"};

void Generate(Resource& r, size_t bytes, unsigned seed) {
    const bool utf8 = r.codePage == 65001;
    const char* street = utf8 ? "Stra\xC3\x9F" "e" : "Stra\xDF" "e";
    const char* const* spellings = utf8 ? kUtf8Spellings : kLatin1Spellings;
    std::string& s = r.bytes;
    s = "%!ZORP\r\n";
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
}

bool WriteAll(const std::string& path, const std::string& bytes) {
    std::ofstream out(path, std::ios::binary);
    out << bytes;
    return bool(out);
}

bool ReadAll(const std::string& path, std::string& bytes) {
    std::ifstream in(path, std::ios::binary | std::ios::ate);
    if (!in) return false;
    bytes.resize(static_cast<size_t>(in.tellg()));
    in.seekg(0);
    return bool(in.read(&bytes[0], static_cast<std::streamsize>(bytes.size())));
}

// The search over one resource: lines split at LF (a CR before it stays, as
// the control hands lines out without their end), decoded, matched.
long Search(const Resource& r, const wxString& findText, bool wholeWord, bool matchCase) {
    long hits = 0;
    const std::string& s = r.bytes;
    size_t start = 0;
    while (start < s.size()) {
        size_t end = s.find('\n', start);
        if (end == std::string::npos) end = s.size();
        size_t length = end - start;
        if (length > 0 && s[start + length - 1] == '\r') --length;
        const wxString line = ZORPBytesToText(wxString::From8BitData(s.data() + start, length), r.codePage);
        if (FindInFilesMatchColumn(line, findText, wholeWord, matchCase) >= 0) ++hits;
        start = end + 1;
    }
    return hits;
}

}  // namespace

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
    wxInitializer init;
    if (!init.IsOk()) return 1;

    char folder[] = "/tmp/bench_findinfiles_XXXXXX";
    if (!mkdtemp(folder)) return 1;
    // Seven Latin-1 resources and one UTF-8 resource of equal size.
    const size_t total = static_cast<size_t>(megabytes * 1024 * 1024);
    std::vector<Resource> resources;
    for (int i = 0; i < 8; ++i) {
        Resource r;
        r.codePage = i == 7 ? 65001 : 1252;
        r.path = std::string(folder) + "/res" + std::to_string(i) + (i == 7 ? ".utf8.frm" : ".frm");
        Generate(r, total / 8, static_cast<unsigned>(i) * 7);
        if (!WriteAll(r.path, r.bytes)) return 1;
        resources.push_back(std::move(r));
    }
    size_t bytes = 0;
    long expected = 0;
    for (const Resource& r : resources) {
        bytes += r.bytes.size();
        expected += r.expectedHits;
    }

    int status = 0;
    std::vector<double> readTimes;
    for (int run = 0; run < runs; ++run)
        readTimes.push_back(Time([&] {
            for (Resource& r : resources)
                if (!ReadAll(r.path, r.bytes)) status = 1;
        }));

    const wxString lower = wxString::FromUTF8("m\xC3\xBCller");
    struct Row {
        const char* name;
        wxString findText;
        bool wholeWord;
        bool matchCase;
        long expectedHits;
    } rows[] = {{"ignoring case", lower, false, false, expected},
                {"ignoring case, whole word", lower, true, false, expected},
                {"matching case", wxString::FromUTF8("M\xC3\xBCller"), false, true, -1}};
    std::printf("find in project over %.1f MB in %zu resources (7 Latin-1, 1 UTF-8), median of %d run(s)\n",
                static_cast<double>(bytes) / (1024 * 1024), resources.size(), runs);
    std::printf("  %-28s %9.1f ms\n", "read", Median(readTimes));
    for (const Row& row : rows) {
        std::vector<double> times;
        long hits = 0;
        for (int run = 0; run < runs; ++run)
            times.push_back(Time([&] {
                hits = 0;
                for (const Resource& r : resources) hits += Search(r, row.findText, row.wholeWord, row.matchCase);
            }));
        const double ms = Median(times);
        std::printf("  %-28s %9.1f ms %8.1f MB/s %8ld hits\n", row.name, ms,
                    ms > 0 ? static_cast<double>(bytes) / (1024 * 1024) / (ms / 1000) : 0.0, hits);
        if (row.expectedHits >= 0 && hits != row.expectedHits) {
            std::fprintf(stderr, "%s: %ld hits, expected %ld\n", row.name, hits, row.expectedHits);
            status = 1;
        }
    }

    for (const Resource& r : resources) std::remove(r.path.c_str());
    rmdir(folder);
    return status;
}
