// Source-element cycles over a generated job of five resources:
// NotifyCycleStart (ms per cycle, elements per second) and a Commit of 10,000
// queued moves (ms), both in every pass.
//   bench_lhs              5 MB, 100,000 commands, 3 passes
//   bench_lhs --smoke      a small job, one pass
//   bench_lhs --commands=N about N commands
#include "LHSImpl.h"
#include "ZORPTokenIterator.h"

#include <wx/init.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <random>
#include <string>
#include <vector>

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

}  // namespace

int main(int argc, char** argv) {
    bool smoke = false;
    int commands = 0;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--smoke") == 0) smoke = true;
        if (std::strncmp(argv[i], "--commands=", 11) == 0) commands = std::atoi(argv[i] + 11);
    }
    wxInitializer init;
    const int resources = 5;
    const int commandsPerResource = commands > 0 ? commands / resources : (smoke ? 400 : 20000);
    const int moves = smoke ? 200 : 10000;
    const int passes = smoke ? 1 : 3;

    Handler handler;
    std::vector<std::unique_ptr<Proxy>> proxies;
    size_t bytes = 0;
    for (int r = 0; r < resources; ++r) {
        const std::string text = MakeResource(commandsPerResource, 7u + unsigned(r));
        bytes += text.size();
        proxies.push_back(std::make_unique<Proxy>(wxString::Format("res%d.ps", r), text));
        handler.proxies.Add(proxies.back().get());
    }
    std::printf("job: %d resources, %.1f MB, about %d commands\n", resources, bytes / 1048576.0,
                resources * commandsPerResource);

    LHSImpl lhs(&handler, nullptr, nullptr, nullptr);
    for (int pass = 0; pass < passes; ++pass) {
        lhs.NotifyCycleEnd();
        const auto t0 = std::chrono::steady_clock::now();
        if (!lhs.NotifyCycleStart()) return 1;
        const auto t1 = std::chrono::steady_clock::now();
        const size_t elements = lhs.GetSourceElements().GetCount() + lhs.GetStateElements().GetCount();
        const double cycleMs = Ms(t1 - t0);

        // Queue moves on the visible elements (each element once), then commit.
        ArrayOfSourceElement& visible = lhs.GetSourceElements();
        int queued = 0;
        for (size_t i = 0; i < visible.GetCount() && queued < moves; ++i, ++queued) visible[i]->DoMoveBy(1.5, -2);
        const auto t2 = std::chrono::steady_clock::now();
        lhs.Commit();
        const auto t3 = std::chrono::steady_clock::now();
        std::printf("pass %d: NotifyCycleStart %.1f ms, %zu elements, %.0f elements/s; %d moves queued in %.1f ms, "
                    "Commit %.1f ms\n",
                    pass + 1, cycleMs, elements, elements / (cycleMs / 1000.0), queued, Ms(t2 - t1), Ms(t3 - t2));
    }
    lhs.NotifyCycleEnd();
    return 0;
}
