// The native source text control (the IDE's default, "ours") beside the own
// one (the peer), through the ZORPTextCtrl interface: one row per operation
// with both times and their ratio.
//   bench_textnat            jobs of about 5 MB, median of 3 runs
//   bench_textnat --smoke    tiny jobs, one run
//   bench_textnat --dialog   the dialog edit rows only
// "command edit" splices a command dialog's result in (the native control
// replaces the changed range; the own control sets the whole text);
// "whole-text set" is the SetValue it replaced. "dialog edit splice" runs a
// command-dialog edit through the ZivudEdeziv into the native control, from
// the right-click to the changed text (the text's bytes read from the control,
// the component's call, the control's update): the changed range handed back
// and spliced (ours) against the whole new text handed back and set.
#include "BenchDialogEdit.h"
#include "ZORPTextCtrlFactory.h"
#include "ZORPTextCtrlFactory_MSW.h"
#include "ZORPTextCtrlImpl.h"

#include <wx/app.h>
#include <wx/fileconf.h>
#include <wx/filefn.h>
#include <wx/filename.h>
#include <wx/frame.h>
#include <wx/init.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

// The toolkit's font and theme caches live until exit: no leak report in sanitized builds.
extern "C" const char* __asan_default_options() { return "detect_leaks=0"; }

namespace {

class BenchApp : public wxApp {
public:
    bool OnInit() override { return true; }
};

double Now() {
    using namespace std::chrono;
    return duration<double, std::milli>(steady_clock::now().time_since_epoch()).count();
}

// A job of about `bytes` bytes: lines of PostScript with text in the
// encoding (the tag's name), and one SETLFI command in the middle.
std::string MakeJob(size_t bytes, const std::string& encoding, const std::string& word) {
    std::string job = "%! ENCODING='" + encoding + "'\r\n";
    const size_t middle = bytes / 2;
    unsigned n = 0;
    while (job.size() + 80 < bytes) {
        if (job.size() < middle && job.size() + 80 >= middle) job += "10 SETLFI\r\n";
        job += "100 " + std::to_string(700 - (n % 700)) + " moveto (" + word + " line " + std::to_string(n) +
               ") show\r\n";
        ++n;
    }
    return job;
}

const char* const kShiftJisWord = "\x82\xA0\x82\xA2\x82\xA4";
const char* const kUtf8Word = "\xE3\x81\x82\xE3\x81\x84\xF0\x9F\x98\x80";

struct Row {
    double load = 0, value = 0, positions = 0, key = 0, edit = 0, whole = 0;
};

Row RunOnce(ZORPTextCtrlFactory& factory, wxFrame* frame, wxConfigBase* config, const wxString& path, int keys) {
    Row row;
    std::unique_ptr<ZORPTextCtrl> ctrl(
        factory.Create(nullptr, nullptr, nullptr, config, frame, wxID_ANY, "", wxDefaultPosition, wxDefaultSize, 0));
    double t = Now();
    ctrl->LoadFile(path);
    row.load = Now() - t;
    t = Now();
    const wxString value = ctrl->GetValue(false, false);
    row.value = Now() - t;
    const long last = ctrl->GetLastPosition();
    const long lines = ctrl->GetNumberOfLines();
    t = Now();
    long sink = 0;
    for (int i = 0; i < 1000; ++i) {
        long x = 0, y = 0;
        ctrl->PositionToXY(std::max(0L, last - 1 - i * 7), &x, &y);
        sink += x + y + ctrl->XYToPosition(i % 10, std::max(0L, lines - 2 - i % 50));
    }
    row.positions = Now() - t;
    ctrl->SetInsertionPoint(std::max(0L, last - 10));
    t = Now();
    for (int i = 0; i < keys; ++i) {
        ctrl->WriteText("a");
        ctrl->SetInsertionPoint(ctrl->GetInsertionPoint() + 1);
    }
    row.key = (Now() - t) / keys;
    // A command-dialog edit in the middle of the job: the text with one
    // command changed, spliced in as the IDE does, then (undone) set whole
    // as it did before.
    const wxString before = ctrl->GetValue(true, false);
    wxString edited = before;
    const size_t at = edited.find(" moveto", edited.length() / 2);
    if (at != wxString::npos) edited.insert(at, " 5 add");
    const long caret = ctrl->GetInsertionPoint();
    t = Now();
    ctrl->SpliceValue(edited, true);
    ctrl->SetInsertionPoint(caret);
    row.edit = Now() - t;
    ctrl->Undo();
    t = Now();
    ctrl->SetValue(edited, true);
    ctrl->SetInsertionPoint(caret);
    row.whole = Now() - t;
    if (sink == -1 || value.empty()) std::printf(" ");
    return row;
}

double Median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

}  // namespace

wxIMPLEMENT_APP_NO_MAIN(BenchApp);

int main(int argc, char** argv) {
    setvbuf(stdout, nullptr, _IOLBF, 0);
    bool smoke = false, dialogOnly = false;
    for (int i = 1; i < argc; ++i)
        if (std::strcmp(argv[i], "--smoke") == 0) smoke = true;
        else if (std::strcmp(argv[i], "--dialog") == 0) dialogOnly = true;
    wxApp::SetInstance(new BenchApp);
    int wxArgc = 1;
    char* wxArgv[] = {argv[0], nullptr};
    if (!wxEntryStart(wxArgc, wxArgv) || !wxTheApp->CallOnInit()) {
        std::printf("bench_textnat: no display, skipped\n");
        return 0;
    }
    bool failed = false;
    const wxString dir = wxFileName::CreateTempFileName("zt_natbench");
    wxRemoveFile(dir);
    wxMkdir(dir);
    {
        wxFileConfig config("b", "b", dir + "/b.ini", "", wxCONFIG_USE_LOCAL_FILE);
        config.Write("maxsize_megs", "5");
        wxFrame* frame = new wxFrame(nullptr, wxID_ANY, "bench", wxDefaultPosition, wxSize(800, 600));
        frame->Show();
        ZORPTextCtrlFactory_QRN own;
        ZORPTextCtrlFactory_MSW native;
        const size_t bytes = smoke ? 20000 : 5 * 1024 * 1024 - 4096;
        const int runs = smoke ? 1 : 3, keys = smoke ? 20 : 300;
        std::printf("%-10s %-20s %12s %12s %10s\n", "job", "operation", "native ms", "own ms", "nat/own");
        for (bool sjis : {true, false}) {
            if (dialogOnly) break;
            const wxString path = dir + (sjis ? "/sjis.zorp" : "/utf8.zorp");
            const std::string job = sjis ? MakeJob(bytes, "SHIFT-JIS", kShiftJisWord) : MakeJob(bytes, "UTF-8", kUtf8Word);
            std::ofstream(path.utf8_string(), std::ios::binary) << job;
            Row med[2];
            for (int c = 0; c < 2; ++c) {
                std::vector<double> load, value, pos, key, edit, whole;
                for (int r = 0; r < runs; ++r) {
                    const Row row = RunOnce(c == 0 ? static_cast<ZORPTextCtrlFactory&>(own) : native, frame,
                                            &config, path, keys);
                    load.push_back(row.load);
                    value.push_back(row.value);
                    pos.push_back(row.positions);
                    key.push_back(row.key);
                    edit.push_back(row.edit);
                    whole.push_back(row.whole);
                }
                med[c] = {Median(load), Median(value), Median(pos), Median(key), Median(edit), Median(whole)};
            }
            const struct {
                const char* name;
                double native, own;
            } rows[] = {{"load", med[1].load, med[0].load},
                        {"GetValue", med[1].value, med[0].value},
                        {"1000 positions", med[1].positions, med[0].positions},
                        {"key", med[1].key, med[0].key},
                        {"command edit", med[1].edit, med[0].edit},
                        {"whole-text set", med[1].whole, med[0].whole}};
            for (const auto& r : rows)
                std::printf("%-10s %-20s %12.3f %12.3f %10.2f\n", sjis ? "Shift-JIS" : "UTF-8", r.name, r.native,
                            r.own, r.own > 0 ? r.native / r.own : 0.0);
            wxRemoveFile(path);
        }
        // A command-dialog edit: a Shift-JIS job on the machine's own (UTF-8)
        // system, the text reaching the ZivudEdeziv in its own bytes, and a
        // single-byte job.
        std::printf("\n%-10s %-30s %12s %14s %10s\n", "job", "operation", "ours ms", "whole-text ms", "ours/whole");
        bool same = true;
        const struct {
            const char* name;
            const char* encoding;
            const char* word;
        } dialogJobs[] = {{"Shift-JIS", "SHIFT-JIS", kShiftJisWord}, {"CP-1252", "CP-1252", "caf\xE9 cr\xE8me"}};
        for (const auto& j : dialogJobs) {
            const wxString path = dir + "/dialog.zorp";
            std::ofstream(path.utf8_string(), std::ios::binary) << MakeJob(bytes, j.encoding, j.word);
            same = RunDialogEditRow(frame, &config, path, j.name, runs) && same;
            same = RunOneValueReadingRow(frame, &config, path, j.name, runs) && same;
            wxRemoveFile(path);
        }
        frame->Destroy();
        if (!same) failed = true;
    }
    wxRemoveFile(dir + "/b.ini");
    wxRmdir(dir);
    wxEntryCleanup();
    return failed ? 1 : 0;
}
