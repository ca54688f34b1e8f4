// XML lexing throughput and peak memory beside expat, on a generated document
// and on the system's XML files. Each measurement runs in a child process, so
// that its peak resident size is its own. --smoke: 1 MB, one pass;
// --size MB chooses the generated document's size (default 50).
#include "XMLLexer.h"
#include "XMLTokenIterator.h"

#include <expat.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <glob.h>
#include <random>
#include <sstream>
#include <string>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace {

std::string MakeDocument(size_t bytes) {
    // The fixed seed makes the generator repeat its sequence on each run, so figures for the same
    // size can be compared between runs.
    std::mt19937 rng(7);
    std::string s = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<statements>\n";
    char buf[512];
    int n = 0;
    // The size is checked before a record is added, so records stay whole and the text ends past
    // the limit by at most one record and the closing tag.
    while (s.size() < bytes) {
        ++n;
        // Each record has six elements, one of them empty, with both quote styles, an entity, a
        // comment and a CDATA section whose "<" starts no tag. Expat reports a start and an end
        // for the empty element too, so its count is 12 per record plus 2 for the root.
        std::snprintf(buf, sizeof buf,
                      "  <rec id=\"%d\" type='bill'>\n    <name>Customer %u &amp; Co</name>\n"
                      "    <street>%u Main Street</street><empty/>\n    <!-- record %d -->\n"
                      "    <amount currency=\"EUR\">%u.%02u</amount>\n    <note><![CDATA[a < b & c]]></note>\n  </rec>\n",
                      n, unsigned(rng() % 100000), unsigned(rng() % 999), n, unsigned(rng() % 10000),
                      unsigned(rng() % 100));
        s += buf;
    }
    s += "</statements>\n";
    return s;
}

std::vector<std::string> SystemFiles() {
    std::vector<std::string> files;
    for (const char* pattern : {"/usr/share/mime/packages/*.xml", "/usr/share/xml/iso-codes/*.xml"}) {
        glob_t g{};
        // A pattern without matches makes glob return nonzero and adds nothing. The paths are
        // copied into strings before globfree releases them.
        if (glob(pattern, 0, nullptr, &g) == 0) {
            for (size_t i = 0; i < g.gl_pathc; ++i) files.push_back(g.gl_pathv[i]);
        }
        globfree(&g);
    }
    return files;
}

std::string ReadAll(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream out;
    out << in.rdbuf();
    return out.str();
}

size_t OursCount(const std::string& text) {
    // The mask asks for tags alone, the counterpart of expat's two element handlers.
    XMLTokenIterator it(text, XMLToken::START_TAG | XMLToken::END_TAG);
    size_t tags = 0;
    while (it.HasMoreTokensForward()) {
        it.GetNextToken();
        ++tags;
    }
    return tags;
}

// Both handlers raise the one counter that ExpatCount hands over as user data.
void XMLCALL CountStart(void* data, const XML_Char*, const XML_Char**) { ++*static_cast<size_t*>(data); }
void XMLCALL CountEnd(void* data, const XML_Char*) { ++*static_cast<size_t*>(data); }

size_t ExpatCount(const std::string& text) {
    XML_Parser parser = XML_ParserCreate(nullptr);
    size_t tags = 0;
    XML_SetUserData(parser, &tags);
    XML_SetElementHandler(parser, CountStart, CountEnd);
    // The whole text goes in as a single, final buffer.
    XML_Parse(parser, text.data(), static_cast<int>(text.size()), 1);
    XML_ParserFree(parser);
    return tags;
}

struct Result {
    double seconds = 0;
    long peakKb = 0;
    size_t tags = 0;
};

// Runs one pass in a child process: its time (sent through a pipe) and peak size.
template <typename F>
Result Measure(const std::string& text, F pass) {
    int fds[2];
    if (pipe(fds) != 0) std::exit(1);
    // The child finds the text in its copy of the address space. Its clock starts after the fork,
    // so the cost of forking is not timed.
    const pid_t child = fork();
    if (child == 0) {
        close(fds[0]);
        const auto t0 = std::chrono::steady_clock::now();
        const size_t tags = pass(text);
        const double s = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
        char buf[64];
        const int len = std::snprintf(buf, sizeof buf, "%.6f %zu", s, tags);
        if (write(fds[1], buf, len) != len) _exit(2);
        // _exit leaves the stdio buffers inherited from the parent unflushed; a normal exit could
        // print the heading again.
        _exit(0);
    }
    // With the parent's write end closed, read meets end of file if the child dies without a
    // report, rather than blocking.
    close(fds[1]);
    char buf[64] = {};
    const ssize_t got = read(fds[0], buf, sizeof buf - 1);
    close(fds[0]);
    int status = 0;
    struct rusage usage {};
    // wait4 gives the usage of this one child, not a maximum over all children so far.
    wait4(child, &status, 0, &usage);
    Result r;
    if (got > 0) std::sscanf(buf, "%lf %zu", &r.seconds, &r.tags);
    r.peakKb = usage.ru_maxrss;
    return r;
}

void Row(const char* name, const std::string& text, int passes) {
    std::vector<Result> ours, expat;
    // Taking turns spreads a drift in machine speed over both lexers.
    for (int i = 0; i < passes; ++i) {
        ours.push_back(Measure(text, OursCount));
        expat.push_back(Measure(text, ExpatCount));
    }
    // Picks a whole Result by time, so the peak and the tags come from the same pass: index 2 of
    // 5, or 0 of 1.
    auto median = [](std::vector<Result> v) {
        std::sort(v.begin(), v.end(), [](const Result& a, const Result& b) { return a.seconds < b.seconds; });
        return v[v.size() / 2];
    };
    const Result o = median(ours), e = median(expat);
    const double mb = double(text.size()) / (1024.0 * 1024.0);
    // Speed is expat's time over ours, so above 1 means ours is faster: 0.25 s against 0.5 s
    // prints x2.00. Memory is ours over expat's, so there below 1 is better. The floors keep a
    // zero from being a divisor.
    std::printf("%-28s %7.1f MB  ours %7.1f MB/s %7.1f MB peak  expat %7.1f MB/s %7.1f MB peak  speed x%.2f  "
                "memory x%.2f  tags %zu/%zu\n",
                name, mb, mb / std::max(o.seconds, 1e-9), o.peakKb / 1024.0, mb / std::max(e.seconds, 1e-9),
                e.peakKb / 1024.0, e.seconds / std::max(o.seconds, 1e-9), double(o.peakKb) / std::max(e.peakKb, 1L),
                o.tags, e.tags);
}

}  // namespace

int main(int argc, char** argv) {
    bool smoke = false;
    size_t sizeMb = 50;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--smoke") == 0) smoke = true;
        if (std::strcmp(argv[i], "--size") == 0 && i + 1 < argc) sizeMb = std::strtoul(argv[++i], nullptr, 10);
    }
    const int passes = smoke ? 1 : 5;
    // Overrides --size, whichever order the two options come in.
    if (smoke) sizeMb = 1;
    std::printf("XML lexer (tag tokens taken through the iterator) beside expat (element handlers); "
                "median of %d alternating passes, peak resident size of each pass's process\n", passes);
    const std::string doc = MakeDocument(sizeMb * 1024 * 1024);
    Row("generated document", doc, passes);
    std::string all;
    for (const std::string& path : SystemFiles()) all += ReadAll(path);
    // Some text was read, so the list below has an entry for max_element to find.
    if (!all.empty()) {
        // Each file parses on its own; one row for their sum.
        std::vector<std::string> files;
        for (const std::string& path : SystemFiles()) files.push_back(ReadAll(path));
        Row("system XML files (largest)",
            *std::max_element(files.begin(), files.end(),
                              [](const std::string& a, const std::string& b) { return a.size() < b.size(); }),
            passes);
    }
    return 0;
}
