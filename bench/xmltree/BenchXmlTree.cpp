// The XML panel's element tree: build time of the tree over a generated
// document (5 MB; --smoke: 100 KB), first build and rebuild.
#include "TextResourceProxy.h"
#include "XMLPanel.h"
#include "XMLPanelImpl.h"
#include "ZORPTokenIterator.h"

#include <wx/app.h>
#include <wx/frame.h>
#include <wx/textctrl.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

// The toolkit's font and display libraries keep their caches to the end.
extern "C" const char* __asan_default_options() { return "detect_leaks=0"; }

namespace {

// Gives the panel its token source and editor window without the rest of an application. The
// iterator is handed out by reference, so the first build and the rebuild work on the same object.
class Proxy : public TextResourceProxy {
public:
    Proxy(wxWindow* parent, const std::string& text)
        : m_tokens(wxString::From8BitData(text.data(), text.size())), m_editor(new wxTextCtrl(parent, wxID_ANY)) {}
    wxString GetName() override { return "bench.xml"; }
    ZORPTokenIterator& GetZORPTokenIterator() override { return m_tokens; }
    int GetCodePage() override { return 65001; }
    wxWindow* GetWindow() override { return m_editor; }
    bool AppIsBusy() override { return false; }

private:
    ZORPTokenIterator m_tokens;
    // A child of the parent window, which deletes it; the proxy only points to it.
    wxWindow* m_editor;
};

std::string MakeDocument(size_t bytes) {
    std::string s = "<?xml version=\"1.0\"?>\n<statements>\n";
    // The counter makes ids and names distinct, while amounts repeat after 1000 records: record
    // 150 gets 1050 % 1000, written as 50.50.
    for (int n = 0; s.size() < bytes; ++n) {
        s += "  <rec id=\"" + std::to_string(n) + "\">\n    <name>Customer " + std::to_string(n) +
             "</name>\n    <empty/>\n    <amount>" + std::to_string(n * 7 % 1000) + ".50</amount>\n  </rec>\n";
    }
    return s + "</statements>\n";
}

class BenchApp : public wxApp {
public:
    // Replaces the toolkit's own OnInit, which would parse the command line.
    bool OnInit() override { return true; }
};

double Seconds(std::chrono::steady_clock::time_point since) {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - since).count();
}

}  // namespace

int main(int argc, char** argv) {
    bool smoke = false;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--smoke") == 0) smoke = true;
    }
    const char* display = std::getenv("DISPLAY");
    // A missing display counts as a skip, with exit code 0, so that a run without one does not
    // fail.
    if (!display || !*display) {
        std::printf("bench_xmltree: no display, skipped\n");
        return 0;
    }
    wxApp::SetInstance(new BenchApp);
    // The toolkit sees only the program name; --smoke stays with this program.
    int wxArgc = 1;
    char* wxArgv[] = {argv[0], nullptr};
    if (!wxEntryStart(wxArgc, wxArgv) || !wxTheApp->CallOnInit()) {
        std::printf("bench_xmltree: display not usable, skipped\n");
        return 0;
    }
    {
        // Generated before the clock starts. The enclosing block ends the proxy and the factory
        // before wxEntryCleanup shuts the toolkit down.
        const std::string text = MakeDocument(smoke ? 100 * 1024 : 5 * 1024 * 1024);
        auto* frame = new wxFrame(nullptr, wxID_ANY, "bench");
        Proxy proxy(frame, text);
        XMLPanelFactory factory;
        auto t0 = std::chrono::steady_clock::now();
        // The first figure includes creating the panel itself, not just filling its tree.
        auto* panel = static_cast<XMLPanelImpl*>(factory.Create(nullptr, nullptr, nullptr, &proxy, frame, -1));
        const double first = Seconds(t0);
        t0 = std::chrono::steady_clock::now();
        panel->NotifyUpdateViewRequired();
        const double again = Seconds(t0);
        // The rate comes from the rebuild alone: 5 MB in 0.25 s prints 20.0 MB/s.
        std::printf("XML element tree of %.1f MB: first build %.3f s, rebuild %.3f s (%.1f MB/s)\n",
                    text.size() / (1024.0 * 1024.0), first, again, text.size() / (1024.0 * 1024.0) / again);
        // Takes the frame's child windows with it, so none is deleted here.
        frame->Destroy();
    }
    wxEntryCleanup();
    return 0;
}
