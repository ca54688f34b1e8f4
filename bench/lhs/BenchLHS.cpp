// Source-element cycles over a generated job of five resources:
// NotifyCycleStart (ms per cycle, per element) and a Commit of up to 10,000
// queued moves (ms, per move), at 1k/10k/100k commands or one size; and the
// memory of the element list of bench_jobopen's large job (--large-job).
#include "BenchTextJob.h"
#include "LHSImpl.h"
#include "ZORPTokenIterator.h"

#include <wx/init.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <malloc.h>
#include <memory>
#include <new>
#include <random>
#include <string>
#include <vector>

// Every allocation through operator new counted, with the bytes it holds,
// so that the element list's size and the copies made while building it
// show apart from the allocator's pools.
namespace {
struct AllocCounters {
    size_t calls = 0;
    long long live = 0;
    long long peak = 0;
};
AllocCounters g_alloc;
// Keeps the key texts asked for in use.
volatile size_t g_keyLength = 0;
}  // namespace

void* operator new(size_t size) {
    void* p = std::malloc(size ? size : 1);
    if (!p) throw std::bad_alloc();
    ++g_alloc.calls;
    g_alloc.live += (long long)malloc_usable_size(p);
    if (g_alloc.live > g_alloc.peak) g_alloc.peak = g_alloc.live;
    return p;
}
void* operator new[](size_t size) { return operator new(size); }
void operator delete(void* p) noexcept {
    if (!p) return;
    g_alloc.live -= (long long)malloc_usable_size(p);
    std::free(p);
}
void operator delete[](void* p) noexcept { operator delete(p); }
void operator delete(void* p, size_t) noexcept { operator delete(p); }
void operator delete[](void* p, size_t) noexcept { operator delete(p); }
// The library's temporary buffers (stable_sort) ask for these: every form
// must pair with the free above.
void* operator new(size_t size, const std::nothrow_t&) noexcept {
    try {
        return operator new(size);
    } catch (...) {
        return nullptr;
    }
}
void* operator new[](size_t size, const std::nothrow_t& tag) noexcept { return operator new(size, tag); }
void operator delete(void* p, const std::nothrow_t&) noexcept { operator delete(p); }
void operator delete[](void* p, const std::nothrow_t&) noexcept { operator delete(p); }

namespace {

class Proxy : public TextResourceProxy {
public:
    Proxy(const wxString& name, const std::string& text) : m_name(name) {
        m_tokens.SetString(wxString::From8BitData(text.data(), text.size()));
    }
    wxString GetName() override { return m_name; }
    ZORP_RESOURCE_TYPE GetType() override { return ZORP_RESOURCE_JDT; }
    ZORPTokenIterator& GetZORPTokenIterator() override { return m_tokens; }
    // Like the IDE: the new text becomes the resource's text.
    void SetValue(wxString& text) override { m_tokens.SetString(text); }
    int GetCodePage() override { return 1252; }

private:
    wxString m_name;
    ZORPTokenIterator m_tokens;
};

class Handler : public LHSEventHandler {
public:
    ArrayOfTextResourceProxy& GetCurrentTextResourceProxies() override { return proxies; }
    void GetCurrentFontAndGraphicsSettings(wxString& font, wxString& size, wxString& colour, wxString& background,
                                           bool& underline, wxString& graphic) override {
        font = "NHE", size = "10", colour = "BLUE", background.clear(), underline = false, graphic.clear();
    }
    ArrayOfTextResourceProxy proxies;
};

// About 50 bytes per command: positions, boxes, text, settings, procedures, comments.
std::string MakeResource(int commands, unsigned seed) {
    std::mt19937 rng(seed);
    auto n = [&](int m) { return int(rng() % unsigned(m)); };
    std::string s = "%!PS\r\nMM SETUNIT\r\n";
    char buf[160];
    for (int i = 0; i < commands; ++i) {
        switch (n(8)) {
        case 0: std::snprintf(buf, sizeof buf, "%d %d MOVETO (Name %d) SH\r\n", n(300), n(400), i); ++i; break;
        case 1: std::snprintf(buf, sizeof buf, "%d %d %d %d /RED DRAWB %% box\r\n", n(300), n(400), n(50), n(50)); break;
        case 2: std::snprintf(buf, sizeof buf, "/NHE %d SETFONT %d SETLSP\r\n", 6 + n(10), 8 + n(10)); ++i; break;
        case 3: std::snprintf(buf, sizeof buf, "{ %d MOVEH (x) SHL } FCALL\r\n", n(300)); i += 2; break;
        case 4: std::snprintf(buf, sizeof buf, "(Street) 3 2 GETINTV SHR\r\n"); break;
        case 5: std::snprintf(buf, sizeof buf, "[%d %d %d %d] /RED DRAWPOL\r\n", n(9), n(9), n(9), n(9)); break;
        case 6: std::snprintf(buf, sizeof buf, "(Total) %d SHMF NL\r\n", 1000 + n(900)); ++i; break;
        default: std::snprintf(buf, sizeof buf, "%d %d %d %d /BLUE DRAWBR\r\n", n(300), n(400), n(9), n(9)); break;
        }
        s += buf;
        // Comments as real jobs carry them, about 50 bytes per command in all.
        s += "% customer statement layout, field group notes and spacing remarks\r\n";
    }
    return s;
}

double Ms(std::chrono::steady_clock::duration d) { return std::chrono::duration<double, std::milli>(d).count(); }

struct LhsSizeResult {
    size_t elements = 0;
    double cycleMs = 0, queueMs = 0, commitMs = 0;
    int moves = 0;
};

double LhsMedian(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v.empty() ? -1 : v[v.size() / 2];
}

// One job size: the cycle start (source elements made), then moves queued
// on the visible elements (each once, at most maxMoves) and committed;
// medians of the passes.
bool RunLhsSize(int commands, int maxMoves, int passes, LhsSizeResult& out) {
    const int resources = 5;
    Handler handler;
    std::vector<std::unique_ptr<Proxy>> proxies;
    for (int r = 0; r < resources; ++r) {
        const std::string text = MakeResource(std::max(1, commands / resources), 7u + unsigned(r));
        proxies.push_back(std::make_unique<Proxy>(wxString::Format("res%d.ps", r), text));
        handler.proxies.Add(proxies.back().get());
    }
    LHSImpl lhs(&handler, nullptr, nullptr, nullptr);
    std::vector<double> cycle, queue, commit;
    for (int pass = 0; pass < passes; ++pass) {
        lhs.NotifyCycleEnd();
        const auto t0 = std::chrono::steady_clock::now();
        if (!lhs.NotifyCycleStart()) return false;
        const auto t1 = std::chrono::steady_clock::now();
        out.elements = lhs.GetSourceElements().GetCount() + lhs.GetStateElements().GetCount();
        ArrayOfSourceElement& visible = lhs.GetSourceElements();
        int queued = 0;
        for (size_t i = 0; i < visible.GetCount() && queued < maxMoves; ++i, ++queued) visible[i]->DoMoveBy(1.5, -2);
        const auto t2 = std::chrono::steady_clock::now();
        lhs.Commit();
        const auto t3 = std::chrono::steady_clock::now();
        out.moves = queued;
        cycle.push_back(Ms(t1 - t0));
        queue.push_back(Ms(t2 - t1));
        commit.push_back(Ms(t3 - t2));
    }
    lhs.NotifyCycleEnd();
    out.cycleMs = LhsMedian(cycle);
    out.queueMs = LhsMedian(queue);
    out.commitMs = LhsMedian(commit);
    return true;
}

// The element list of one large single-byte job in one resource, as the IDE
// holds it after opening the job: bytes held, bytes at the peak of the
// build, allocations made, per element.
bool RunLargeJob(size_t megabytes, int passes) {
    Handler handler;
    Proxy proxy("large.ps", MakeLargeJob(megabytes * 1000 * 1000, false));
    handler.proxies.Add(&proxy);
    LHSImpl lhs(&handler, nullptr, nullptr, nullptr);
    std::printf("%10s %10s %12s %12s %12s %12s %14s %14s %10s\n", "job MB", "elements", "cycle ms", "held MB",
                "peak MB", "allocs", "held B/elem", "allocs/elem", "keys ms");
    std::vector<double> ms;
    for (int pass = 0; pass < passes; ++pass) {
        lhs.NotifyCycleEnd();
        const AllocCounters before = g_alloc;
        g_alloc.peak = g_alloc.live;
        const auto t0 = std::chrono::steady_clock::now();
        if (!lhs.NotifyCycleStart()) return false;
        ms.push_back(Ms(std::chrono::steady_clock::now() - t0));
        const size_t elements = lhs.GetSourceElements().GetCount() + lhs.GetStateElements().GetCount();
        const double held = double(g_alloc.live - before.live);
        const double peak = double(g_alloc.peak - before.live);
        const size_t calls = g_alloc.calls - before.calls;
        // What the page layout asks of every element at each cycle.
        const auto k0 = std::chrono::steady_clock::now();
        size_t length = 0;
        ArrayOfSourceElement& visible = lhs.GetSourceElements();
        for (size_t i = 0; i < visible.GetCount(); ++i)
            length += visible[i]->GetCRT().length() + visible[i]->GetPageElementEquivalent().length();
        const double keysMs = Ms(std::chrono::steady_clock::now() - k0);
        g_keyLength = length;
        std::printf("%10zu %10zu %12.1f %12.1f %12.1f %12zu %14.1f %14.1f %10.1f\n", megabytes, elements, ms.back(),
                    held / 1e6, peak / 1e6, calls, elements ? held / double(elements) : 0.0,
                    elements ? double(calls) / double(elements) : 0.0, keysMs);
        std::fflush(stdout);
    }
    lhs.NotifyCycleEnd();
    std::printf("median cycle ms %.1f\n", LhsMedian(ms));
    return true;
}

}  // namespace

//   bench_lhs --large-job[=MB] the element list of bench_jobopen's large job (5 MB)
//   bench_lhs              the 1k/10k/100k-command table, medians of 3 passes
//   bench_lhs --commands=N about N commands
//   bench_lhs --smoke      a small job, one pass
int main(int argc, char** argv) {
    bool smoke = false;
    int commands = 0;
    int large = 0;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--smoke") == 0) smoke = true;
        if (std::strncmp(argv[i], "--commands=", 11) == 0) commands = std::atoi(argv[i] + 11);
        if (std::strncmp(argv[i], "--large-job", 11) == 0) large = argv[i][11] == '=' ? std::atoi(argv[i] + 12) : 5;
    }
    wxInitializer init;
    if (large > 0) return RunLargeJob(size_t(large), 3) ? 0 : 1;
    std::vector<int> sizes;
    if (smoke) sizes = {2000};
    else if (commands > 0) sizes = {commands};
    else sizes = {1000, 10000, 100000};
    const int passes = smoke ? 1 : 3;
    std::printf("%10s %10s %12s %14s %8s %12s %12s %14s\n", "commands", "elements", "cycle ms", "us/element",
                "moves", "queue ms", "commit ms", "us/move");
    for (int size : sizes) {
        LhsSizeResult r;
        if (!RunLhsSize(size, smoke ? 200 : 10000, passes, r)) return 1;
        const double perElement = r.elements ? r.cycleMs * 1000.0 / double(r.elements) : 0;
        const double perMove = r.moves ? (r.queueMs + r.commitMs) * 1000.0 / r.moves : 0;
        std::printf("%10d %10zu %12.1f %14.2f %8d %12.1f %12.1f %14.2f\n", size, r.elements, r.cycleMs, perElement,
                    r.moves, r.queueMs, r.commitMs, perMove);
        std::fflush(stdout);
    }
    if (smoke && !RunLargeJob(1, 1)) return 1;
    return 0;
}
