// Timings of the text model on large texts, and of wxStyledTextCtrl doing the
// same where it has an equivalent (needs a display; skipped without one).
//   bench_textmodel           full run (5 MB job, 1 MB Replace All text)
//   bench_textmodel --smoke   tiny inputs, one pass
#include "TextEditorModel.h"

#include <wx/app.h>
#include <wx/filename.h>
#include <wx/frame.h>
#include <wx/init.h>
#include <wx/stc/stc.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

double Ms(Clock::duration d) { return std::chrono::duration<double, std::milli>(d).count(); }

double Time(const std::function<void()>& f) {
    auto t0 = Clock::now();
    f();
    return Ms(Clock::now() - t0);
}

struct QuietHost : TextEditorHost {
    using TextEditorHost::TextEditorHost;
    int ShowMessage(const wxString&, const wxString&, long) override { return wxID_OK; }
};

struct Stats {
    double median = 0, p99 = 0;
};

Stats StatsOf(std::vector<double> v) {
    Stats s;
    if (v.empty()) return s;
    std::sort(v.begin(), v.end());
    s.median = v[v.size() / 2];
    s.p99 = v[std::min(v.size() - 1, size_t(v.size() * 0.99))];
    return s;
}

std::string MakeJob(size_t bytes) {
    std::string s = "%!ZORP encoding='ISO-8859-1'\r\n";
    unsigned n = 0;
    while (s.size() < bytes) {
        s += "SETFONT /F1 12 MOVETO 100 " + std::to_string(n) + " (Hello world, line " + std::to_string(n) +
             ") SH % note\r\n";
        ++n;
    }
    return s;
}

std::string MakeReplaceText(size_t bytes, unsigned matches) {
    std::string s;
    const size_t per = bytes / matches;
    for (unsigned i = 0; i < matches; ++i) {
        std::string line = "abc FOO ";
        while (line.size() + 2 < per) line += 'x';
        s += line + "\r\n";
    }
    return s;
}

struct Row {
    std::string name;
    double model = 0;
    double stc = -1;
};

void Print(const std::vector<Row>& rows) {
    std::printf("%-42s %12s %12s %10s\n", "operation", "model ms", "stc ms", "model/stc");
    for (const Row& r : rows) {
        if (r.stc >= 0)
            std::printf("%-42s %12.3f %12.3f %10.2f\n", r.name.c_str(), r.model, r.stc, r.stc > 0 ? r.model / r.stc : 0.0);
        else
            std::printf("%-42s %12.3f %12s %10s\n", r.name.c_str(), r.model, "-", "-");
    }
}

class BenchApp : public wxApp {
public:
    bool OnInit() override { return true; }
};

}  // namespace

wxIMPLEMENT_APP_NO_MAIN(BenchApp);

int main(int argc, char** argv) {
    bool smoke = false;
    for (int i = 1; i < argc; ++i)
        if (std::strcmp(argv[i], "--smoke") == 0) smoke = true;

    const char* display = std::getenv("DISPLAY");
    // The smoke run stays off the toolkit's GUI (no display needed, no leak
    // reports from GTK under the sanitizers).
    bool gui = !smoke && display && *display;
    if (gui) {
        wxApp::SetInstance(new BenchApp);
        int wxArgc = 1;
        char* wxArgv[] = {argv[0], nullptr};
        gui = wxEntryStart(wxArgc, wxArgv) && wxTheApp->CallOnInit();
        if (!gui) {
            // No usable display: fall back to a console initialisation.
            delete wxApp::GetInstance();
            wxApp::SetInstance(nullptr);
            wxApp::SetInitializerFunction(nullptr);
        }
    }
    if (!gui) wxApp::SetInitializerFunction(nullptr);
    if (!gui && !wxInitialize()) {
        std::fprintf(stderr, "cannot initialise wxWidgets\n");
        return 1;
    }

    const size_t jobBytes = smoke ? 20000 : 5 * 1024 * 1024;
    const size_t replaceBytes = smoke ? 10000 : 1024 * 1024;
    const unsigned replaceMatches = smoke ? 100 : 10000;
    const int keys = smoke ? 20 : 1000;

    wxString dir = wxFileName::CreateTempFileName("zt_bench");
    wxRemoveFile(dir);
    wxFileName::Mkdir(dir, 0700, wxPATH_MKDIR_FULL);
    wxString path = dir + "/job.zorp";
    std::string job = MakeJob(jobBytes);
    {
        std::ofstream f(path.ToStdString(), std::ios::binary);
        f << job;
    }
    std::printf("job %zu bytes, Replace All text %zu bytes with %u matches, %d keys\n", job.size(), replaceBytes,
                replaceMatches, keys);

    std::vector<Row> rows;
    wxTextEditorModel model;
    QuietHost host(&model);
    model.SetHost(&host);

    Row load{"load job"};
    load.model = Time([&] { model.LoadFile(path, false); });

    std::vector<double> atStart, atEnd;
    model.SetCaret(TextPosition(0, 0));
    for (int i = 0; i < keys; ++i) atStart.push_back(Time([&] { model.InsertChar('a' + i % 26); }));
    TextPosition end = model.EndPosition();
    model.SetCaret(TextPosition(end.row, 0));
    for (int i = 0; i < keys; ++i) atEnd.push_back(Time([&] { model.InsertChar('a' + i % 26); }));
    Stats s1 = StatsOf(atStart), s2 = StatsOf(atEnd);

    Row find{"find without match"};
    TextPosition a, b;
    model.InitializeFind(0, 0);
    find.model = Time([&] { model.DoFindText("NOMATCHXYZ", 0, 0, true, false, false, a, b); });

    Row getValue{"GetValue (whole text as bytes)"};
    std::string bytes;
    getValue.model = Time([&] { model.GetBytes(bytes, false); });

    wxTextEditorModel rmodel;
    QuietHost rhost(&rmodel);
    rmodel.SetHost(&rhost);
    std::string rtext = MakeReplaceText(replaceBytes, replaceMatches);
    rmodel.InsertText(TextPosition(0, 0), rtext.data(), rtext.size(), false);
    Row replaceAll{"Replace All"};
    unsigned replaced = 0;
    replaceAll.model = Time([&] {
        rmodel.SetCaret(TextPosition(0, 0));
        rmodel.SetFindString("FOO");
        rmodel.FindNext(true);
        replaced = rmodel.ReplaceAll("BARBAZ");
    });
    if (replaced != replaceMatches) std::fprintf(stderr, "Replace All replaced %u of %u\n", replaced, replaceMatches);

    Row keyStartMed{"key at start, median"}, keyStartP99{"key at start, 99th percentile"};
    Row keyEndMed{"key at end, median"}, keyEndP99{"key at end, 99th percentile"};
    keyStartMed.model = s1.median;
    keyStartP99.model = s1.p99;
    keyEndMed.model = s2.median;
    keyEndP99.model = s2.p99;

    if (gui && !smoke) {
        wxFrame* frame = new wxFrame(nullptr, wxID_ANY, "bench");
        wxStyledTextCtrl* stc = new wxStyledTextCtrl(frame, wxID_ANY);
        stc->SetUndoCollection(true);
        load.stc = Time([&] { stc->LoadFile(path); });
        std::vector<double> t1, t2;
        for (int i = 0; i < keys; ++i) t1.push_back(Time([&] {
                                           stc->InsertText(i, wxString(wxChar('a' + i % 26)));
                                       }));
        for (int i = 0; i < keys; ++i) t2.push_back(Time([&] {
                                           stc->InsertText(stc->GetLength(), wxString(wxChar('a' + i % 26)));
                                       }));
        Stats c1 = StatsOf(t1), c2 = StatsOf(t2);
        keyStartMed.stc = c1.median;
        keyStartP99.stc = c1.p99;
        keyEndMed.stc = c2.median;
        keyEndP99.stc = c2.p99;
        find.stc = Time([&] {
            stc->SetTargetStart(0);
            stc->SetTargetEnd(stc->GetLength());
            stc->SetSearchFlags(wxSTC_FIND_MATCHCASE);
            stc->SearchInTarget("NOMATCHXYZ");
        });
        getValue.stc = Time([&] { wxString v = stc->GetText(); });
        stc->SetText(wxString::From8BitData(rtext.data(), rtext.size()));
        unsigned n = 0;
        replaceAll.stc = Time([&] {
            stc->SetSearchFlags(wxSTC_FIND_MATCHCASE);
            int pos = 0;
            for (;;) {
                stc->SetTargetStart(pos);
                stc->SetTargetEnd(stc->GetLength());
                if (stc->SearchInTarget("FOO") < 0) break;
                stc->ReplaceTarget("BARBAZ");
                pos = stc->GetTargetEnd();
                ++n;
            }
        });
        frame->Destroy();
    } else if (!gui) {
        std::printf("no display: wxStyledTextCtrl part skipped\n");
    }

    rows = {load, keyStartMed, keyStartP99, keyEndMed, keyEndP99, find, replaceAll, getValue};
    Print(rows);
    wxRemoveFile(path);
    wxFileName::Rmdir(dir, wxPATH_RMDIR_RECURSIVE);
    if (gui) {
        wxTheApp->OnExit();
        wxEntryCleanup();
    } else {
        wxUninitialize();
    }
    return 0;
}
