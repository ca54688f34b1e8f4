// Timings of the text model on large texts beside wxStyledTextCtrl doing the
// same (the control needs a display; without one its column shows "-").
// Every row is the median of several runs, ours and the control's alternating.
//   bench_textmodel                 texts of 1 and 16 MB, 3 runs a row
//   bench_textmodel --sizes=1,16,64 the sizes in MB (Replace All at 64 MB runs once)
//   bench_textmodel --runs=N        runs per row
//   bench_textmodel --smoke         tiny texts, one run
//   bench_textmodel --control=native|own  only that source control's rows
//   bench_textmodel --control-sizes=1     the controls' text sizes in MB (1 and 5)
//   (--sizes=0 leaves out the model rows, e.g. to profile one control)
// Then both source text controls (the IDE's native one and the own one)
// through their interface and their Replace dialog, at 1 and 5 MB (the
// controls' size limit), beside the same work on wxStyledTextCtrl.
// The control's side always takes bytes raw (SetTextRaw, AddTextRaw,
// GetTextRaw), as ours do.
#include "FindReplaceDialogs.h"
#include "TextEditorModel.h"
#include "ZORPTextCtrlFactory.h"
#include "ZORPTextCtrlFactory_MSW.h"
#include "ZORPTextCtrlImpl.h"

#include <wx/app.h>
#include <wx/checkbox.h>
#include <wx/combobox.h>
#include <wx/fileconf.h>
#include <wx/filename.h>
#include <wx/modalhook.h>
#include <wx/msgdlg.h>
#include <wx/frame.h>
#include <wx/init.h>
#include <wx/stc/stc.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <functional>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

// Runs f once, in the calling thread, and returns the wall time in fractional milliseconds.
// Callers pass lambdas that capture by reference, so results such as a replacement count come out
// through variables declared before the call.
double Time(const std::function<void()>& f) {
    auto t0 = Clock::now();
    f();
    return std::chrono::duration<double, std::milli>(Clock::now() - t0).count();
}

// Answers a message with wxID_OK without opening a window. A message box would stall a run until
// somebody clicked it, and the model rows also have to work without a display.
struct QuietHost : TextEditorHost {
    using TextEditorHost::TextEditorHost;
    int ShowMessage(const wxString&, const wxString&, long) override { return wxID_OK; }
};

// Takes the samples by value, so sorting leaves the caller's order alone. An even count gives the
// upper of the two middle values: 1, 2, 3, 4 yields v[2], which is 3. No samples yield -1, the
// mark for "not measured" that Print understands in the peer column.
double Median(std::vector<double> v) {
    if (v.empty()) return -1;
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}
// The index is 99 % of the count, cut to a whole number. With the 20 keys of a smoke run that is
// 19.8, so index 19, the slowest key. The min keeps the index inside the vector.
double Percentile99(std::vector<double> v) {
    if (v.empty()) return -1;
    std::sort(v.begin(), v.end());
    return v[std::min(v.size() - 1, size_t(v.size() * 0.99))];
}

// Stops at the first whole line that reaches the size, so the result is at least bytes long and
// can run over by less than one line. The text ends with CR LF, which leaves an empty last line.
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

// Lines of about bytes / matches bytes, each with one "FOO".
std::string MakeReplaceText(size_t bytes, unsigned matches) {
    std::string s;
    // The share of one line including its CR LF: 20000 bytes and 100 matches give 200, so lines
    // are padded to 198 characters. The division drops the remainder, which makes the text
    // slightly shorter than bytes at most sizes. matches must not be 0, and a share below 10 gets
    // no padding at all.
    const size_t per = bytes / matches;
    for (unsigned i = 0; i < matches; ++i) {
        std::string line = "abc FOO ";
        while (line.size() + 2 < per) line += 'x';
        s += line + "\r\n";
    }
    return s;
}

// Times are in milliseconds unless the name says otherwise. A negative peer means that the other
// side was not measured.
struct Row {
    std::string name;
    double ours = -1;
    double peer = -1;
};

void PrintHeader() {
    std::printf("%-44s %6s %12s %12s %10s\n", "operation", "MB", "ours ms", "stc ms", "ours/stc");
}

// Both texts start as "-" and are overwritten only where there is something to show. A peer time
// of exactly 0 is printed, but its ratio stays "-" so that nothing is divided by zero.
void Print(const Row& r, double mb) {
    char peer[32] = "-", ratio[32] = "-";
    if (r.peer >= 0) {
        std::snprintf(peer, sizeof peer, "%.3f", r.peer);
        if (r.peer > 0) std::snprintf(ratio, sizeof ratio, "%.2f", r.ours / r.peer);
    }
    std::printf("%-44s %6.2f %12.3f %12s %10s\n", r.name.c_str(), mb, r.ours, peer, ratio);
    // A row appears as soon as it is known even when stdout is a pipe, and keeps its place
    // relative to the mismatch messages, which go to stderr.
    std::fflush(stdout);
}

// The file's bytes into the control as they are.
void LoadRaw(wxStyledTextCtrl* stc, const wxString& path) {
    // Reading the file belongs to the measured work, because callers time the whole function
    // against a LoadFile that also starts from a path.
    std::ifstream f(path.utf8_string(), std::ios::binary);
    const std::string bytes((std::istreambuf_iterator<char>(f)), std::istreambuf_iterator<char>());
    stc->ClearAll();
    // The length is passed along, so zero bytes in the file would not cut the text short. It is an
    // int here, which limits the file to less than 2 GB.
    stc->AddTextRaw(bytes.data(), int(bytes.size()));
}

// Replace All on the control: a loop of target searches and replacements,
// grouped into one undo action (as an editor built on the control would).
unsigned StcReplaceAll(wxStyledTextCtrl* stc, const char* find, const char* replace) {
    unsigned replaced = 0;
    stc->SetSearchFlags(wxSTC_FIND_MATCHCASE);
    int pos = 0;
    stc->BeginUndoAction();
    for (;;) {
        stc->SetTargetStart(pos);
        // The end has to be set again in each round: a successful search shrinks the target to the
        // match, and the replacement changes the text length, by +3 for FOO to BARBAZ.
        stc->SetTargetEnd(stc->GetLength());
        if (stc->SearchInTarget(find) < 0) break;
        stc->ReplaceTargetRaw(replace);
        // After a replacement the target spans the new text, so the search goes on behind it. A
        // match at 4 becomes 4 to 10, and pos is 10. Continuing from the match start instead would
        // loop forever if the new text contained the searched one.
        pos = stc->GetTargetEnd();
        ++replaced;
    }
    stc->EndUndoAction();
    return replaced;
}

// Answers the source controls' Replace dialog with Replace All and their
// closing message with OK.
class ReplaceAllAnswer : public wxModalDialogHook {
public:
    // The hook works from construction to destruction, so the object's scope decides which dialogs
    // are answered. The two strings are kept as pointers and must outlive it; the caller passes
    // literals.
    ReplaceAllAnswer(const char* find, const char* replace) : m_find(find), m_replace(replace) { Register(); }
    ~ReplaceAllAnswer() override { Unregister(); }
    // wxWidgets calls this before a modal dialog is shown. Any result but wxID_NONE becomes the
    // result of ShowModal and the window does not open. A dialog without a replace field, such as
    // the closing message, therefore gets OK at once, while the Replace dialog is filled in and
    // driven here first.
    int Enter(wxDialog* dialog) override {
        auto* dlg = dynamic_cast<wxFindTextDialog*>(dialog);
        if (!dlg || !dlg->GetReplaceCombo()) return wxID_OK;
        dlg->GetFindCombo()->SetValue(m_find);
        dlg->GetReplaceCombo()->SetValue(m_replace);
        // Both boxes are set explicitly, so the search does not depend on what the dialog starts
        // with.
        dlg->GetWholeWordBox()->SetValue(false);
        dlg->GetMatchCaseBox()->SetValue(true);
        // ProcessEvent runs the button's handler before it returns, so that work falls inside the
        // timed PresentReplaceDialog call. The Cancel below then ends the dialog, as there is
        // nothing left for it to do.
        wxCommandEvent all(wxEVT_BUTTON, ID_FIND_REPLACE_ALL);
        dlg->GetEventHandler()->ProcessEvent(all);
        return wxID_CANCEL;
    }
    void Exit(wxDialog*) override {}

private:
    const char* m_find;
    const char* m_replace;
};

// Matches of "FOO" left in the control's text.
unsigned CountFoo(ZORPTextCtrl* ctrl) {
    const wxString v = ctrl->GetValue(false, false);
    // The temporary buffer lives until the end of this statement, by which time the string has
    // copied it. Using the character count as byte count holds because the conversion gives one
    // byte per character.
    const std::string s(v.To8BitData().data(), v.length());
    unsigned n = 0;
    for (size_t p = s.find("FOO"); p != std::string::npos; p = s.find("FOO", p + 3)) ++n;
    return n;
}

// Both source controls and wxStyledTextCtrl: Replace All through the
// Replace dialog, load and a find without a match.
void RunControls(size_t megabytes, bool smoke, int runs, const std::string& only, wxFrame* frame,
                 wxStyledTextCtrl* stc, const wxString& dir) {
    // Leaves 64 KB of room below the round size. MakeJob runs past the requested size to finish
    // its line, and a job of a full 5 MB would then exceed the maxsize_megs of 5 set further down.
    const size_t bytes = smoke ? 20000 : megabytes * 1024 * 1024 - 64 * 1024;
    const unsigned matches = smoke ? 100 : unsigned(10000 * megabytes);
    const double mb = double(bytes) / (1024.0 * 1024.0);
    const std::string rtext = MakeReplaceText(bytes, matches);
    const std::string job = MakeJob(bytes);
    const wxString path = dir + "/controls.zorp";
    {
        // Binary mode keeps the CR LF pairs as they are. The block around the stream closes it, so
        // the whole job is on disk before a control loads it.
        std::ofstream f(path.utf8_string(), std::ios::binary);
        f << job;
    }
    // The settings live in the temporary directory, apart from the user's own, and go away when
    // main removes that directory.
    wxFileConfig config("b", "b", dir + "/b.ini", "", wxCONFIG_USE_LOCAL_FILE);
    config.Write("maxsize_megs", "5");
    ZORPTextCtrlFactory_MSW nativeFactory;
    ZORPTextCtrlFactory_QRN ownFactory;
    // Index 0 is the native control, 1 the own one, 2 wxStyledTextCtrl.
    std::vector<double> replace[3], load[3], find[3];
    for (int run = 0; run < runs; ++run) {
        // The third side is measured even when --control picks a single source control, because
        // the printed rows need it as their peer.
        for (int side = 0; side < 3; ++side) {
            if (side == 2) {
                stc->ClearAll();
                // Clearing is itself an undoable step, so without this the old text would stay in
                // the undo history and be carried into the next measurement.
                stc->EmptyUndoBuffer();
                stc->SetTextRaw(rtext.c_str());
                unsigned replaced = 0;
                replace[2].push_back(Time([&] { replaced = StcReplaceAll(stc, "FOO", "BARBAZ"); }));
                // A wrong count is reported but does not stop the run; the time is still recorded.
                if (replaced != matches) std::fprintf(stderr, "stc replaced %u of %u\n", replaced, matches);
                stc->ClearAll();
                stc->EmptyUndoBuffer();
                load[2].push_back(Time([&] { LoadRaw(stc, path); }));
                find[2].push_back(Time([&] {
                    stc->SetTargetStart(0);
                    stc->SetTargetEnd(stc->GetLength());
                    stc->SetSearchFlags(wxSTC_FIND_MATCHCASE);
                    // The text does not occur in the generated job, so the search has to go
                    // through to the end.
                    stc->SearchInTarget("NOMATCHXYZ");
                }));
                stc->ClearAll();
                continue;
            }
            // A name other than "native" or "own" skips both controls; their vectors stay empty
            // and no rows are printed for them.
            if (!only.empty() && only != (side == 0 ? "native" : "own")) continue;
            // The two factories are different classes, so one branch is cast to the base to give
            // the conditional a common type.
            ZORPTextCtrlFactory& factory =
                side == 0 ? static_cast<ZORPTextCtrlFactory&>(nativeFactory) : ownFactory;
            // A new control for each run starts without the text or undo history of the previous
            // one. It is deleted at the end of the round, while its parent frame still exists.
            std::unique_ptr<ZORPTextCtrl> ctrl(factory.Create(nullptr, nullptr, nullptr, &config, frame, wxID_ANY,
                                                              "", wxDefaultPosition, wxDefaultSize, 0));
            // Turns each byte into one character without decoding, which matches the raw bytes
            // given to wxStyledTextCtrl.
            ctrl->SetValue(wxString::From8BitData(rtext.data(), rtext.size()), true);
            ctrl->SetInsertionPoint(0);
            {
                // The inner block ends the hook right after the replacement, so dialogs during the
                // load and find below are not answered by it.
                ReplaceAllAnswer answer("FOO", "BARBAZ");
                replace[side].push_back(Time([&] { ctrl->PresentReplaceDialog(); }));
            }
            // PresentReplaceDialog hands back no count here, so success is judged by what is left.
            // This works because BARBAZ does not contain FOO, and the check runs outside the
            // timing.
            if (const unsigned left = CountFoo(ctrl.get()))
                std::fprintf(stderr, "%s control left %u of %u matches\n", side == 0 ? "native" : "own", left,
                             matches);
            load[side].push_back(Time([&] { ctrl->LoadFile(path); }));
            find[side].push_back(Time([&] { ctrl->FindText("NOMATCHXYZ", 0, true, false, false); }));
        }
    }
    const char* names[2] = {"native control", "own control"};
    for (int side = 0; side < 2; ++side) {
        // Skips a control left out by --control; its missing samples would otherwise be printed as
        // a time of -1.
        if (replace[side].empty()) continue;
        const std::string n = names[side];
        // The per-match row turns milliseconds into microseconds: 500 ms for 50000 matches is 500
        // * 1000 / 50000, or 10 us.
        const Row rows[] = {
            {n + ": Replace All (" + std::to_string(matches) + ")", Median(replace[side]), Median(replace[2])},
            {n + ": Replace All, us/match", Median(replace[side]) * 1000.0 / matches,
             Median(replace[2]) * 1000.0 / matches},
            {n + ": load job", Median(load[side]), Median(load[2])},
            {n + ": find without match", Median(find[side]), Median(find[2])},
        };
        for (const Row& r : rows) Print(r, mb);
    }
    wxRemoveFile(path);
}

// Replaces wxApp's OnInit, which would parse the command line. No event loop is started; main does
// the work itself.
class BenchApp : public wxApp {
public:
    bool OnInit() override { return true; }
};

// One text size: every operation on our model and on the control, runs alternating.
void RunSize(size_t megabytes, bool smoke, int runs, wxStyledTextCtrl* stc, const wxString& dir) {
    const size_t bytes = smoke ? 20000 : megabytes * 1024 * 1024;
    const unsigned matches = smoke ? 100 : unsigned(10000 * megabytes);
    // The key samples of all runs go into one vector, so three full runs give 3000 samples per row
    // for the median and the percentile.
    const int keys = smoke ? 20 : 1000;
    const double mb = double(bytes) / (1024.0 * 1024.0);
    const wxString path = dir + "/job.zorp";
    const std::string job = MakeJob(bytes);
    {
        std::ofstream f(path.ToStdString(), std::ios::binary);
        f << job;
    }
    const std::string rtext = MakeReplaceText(bytes, matches);
    // Replace All is slow on large texts for either side: fewer runs there.
    const int replaceRuns = megabytes >= 64 ? 1 : runs;

    std::vector<double> load[2], keyStart[2], keyEnd[2], find[2], value[2], replace[2];
    for (int run = 0; run < runs; ++run) {
        for (int side = 0; side < 2; ++side) {
            // Alternate which side goes first.
            const bool ours = (side == 0) == (run % 2 == 0);
            // Run 0 measures ours first, run 1 the control first. Without a display stc is null,
            // its vectors stay empty and its column prints "-".
            if (!ours && !stc) continue;
            const int k = ours ? 0 : 1;
            if (ours) {
                auto model = std::make_unique<wxTextEditorModel>();
                QuietHost host(model.get());
                model->SetHost(&host);
                load[k].push_back(Time([&] { model->LoadFile(path, false); }));
                const long before = model->GetTextLength();
                model->SetCaret(TextPosition(0, 0));
                // Each key is timed separately, since the percentile row is about single slow keys
                // that a total would hide.
                for (int i = 0; i < keys; ++i) keyStart[k].push_back(Time([&] { model->InsertChar('a' + i % 26); }));
                const TextPosition end = model->EndPosition();
                // The job ends with CR LF, so the last row is empty and column 0 is the very end
                // of the text.
                model->SetCaret(TextPosition(end.row, 0));
                for (int i = 0; i < keys; ++i) keyEnd[k].push_back(Time([&] { model->InsertChar('a' + i % 26); }));
                // The first key on the empty last line also gets the line end
                // the text always ends with.
                const long grew = model->GetTextLength() - before;
                // Checks that the timed keys really arrived. For 1000 keys at either end the
                // growth is 2000, or 2002 with the added line end.
                if (grew != 2 * keys && grew != 2 * keys + 2)
                    std::fprintf(stderr, "ours: typed %d keys, the text grew by %ld\n", 2 * keys, grew);
                TextPosition a, b;
                // Sets up the search state before DoFindText and is left out of the time. The
                // positions a and b are output parameters whose values are not used here.
                model->InitializeFind(0, 0);
                find[k].push_back(Time([&] { model->DoFindText("NOMATCHXYZ", 0, 0, true, false, false, a, b); }));
                std::string out;
                value[k].push_back(Time([&] { model->GetBytes(out, false); }));
            } else {
                stc->ClearAll();
                stc->EmptyUndoBuffer();
                load[k].push_back(Time([&] { LoadRaw(stc, path); }));
                for (int i = 0; i < keys; ++i) {
                    const char c[2] = {char('a' + i % 26), 0};
                    // Position i lies right behind the letters inserted before, so the keys build
                    // up a run at the start of the text. The call takes a zero-terminated string,
                    // hence the two-element array.
                    keyStart[k].push_back(Time([&] { stc->InsertTextRaw(i, c); }));
                }
                for (int i = 0; i < keys; ++i) {
                    const char c[2] = {char('a' + i % 26), 0};
                    keyEnd[k].push_back(Time([&] { stc->InsertTextRaw(stc->GetLength(), c); }));
                }
                find[k].push_back(Time([&] {
                    stc->SetTargetStart(0);
                    stc->SetTargetEnd(stc->GetLength());
                    stc->SetSearchFlags(wxSTC_FIND_MATCHCASE);
                    stc->SearchInTarget("NOMATCHXYZ");
                }));
                value[k].push_back(Time([&] { wxCharBuffer v = stc->GetTextRaw(); }));
            }
            // At 64 MB only run 0 gets past this point, for both sides; the other runs still
            // supply the samples gathered above.
            if (run >= replaceRuns) continue;
            // Replace All: every match replaced, each replacement undoable.
            unsigned replaced = 0;
            if (ours) {
                wxTextEditorModel model;
                QuietHost host(&model);
                model.SetHost(&host);
                // A second model, so the typed keys and the history of the first one do not weigh
                // on the replacement. Filling it is not timed.
                model.InsertText(TextPosition(0, 0), rtext.data(), rtext.size(), false);
                replace[k].push_back(Time([&] {
                    model.SetCaret(TextPosition(0, 0));
                    // ReplaceAll receives only the new text, so what to search for has to be set
                    // on the model beforehand. This preparation is counted in the time.
                    model.SetFindString("FOO");
                    model.FindNext(true);
                    replaced = model.ReplaceAll("BARBAZ");
                }));
            } else {
                stc->ClearAll();
                stc->EmptyUndoBuffer();
                stc->SetTextRaw(rtext.c_str());
                replace[k].push_back(Time([&] { replaced = StcReplaceAll(stc, "FOO", "BARBAZ"); }));
                // Drops the replaced text and its undo steps, so they are not still held while the
                // next measurement runs.
                stc->ClearAll();
                stc->EmptyUndoBuffer();
            }
            if (replaced != matches)
                std::fprintf(stderr, "%s Replace All replaced %u of %u\n", ours ? "ours" : "stc", replaced, matches);
        }
    }
    // Index 0 is ours and 1 the control. The last row checks for missing samples itself, because
    // scaling would turn the -1 mark into another number.
    const Row rows[] = {
        {"load job", Median(load[0]), Median(load[1])},
        {"key at start, median", Median(keyStart[0]), Median(keyStart[1])},
        {"key at start, 99th percentile", Percentile99(keyStart[0]), Percentile99(keyStart[1])},
        {"key at end, median", Median(keyEnd[0]), Median(keyEnd[1])},
        {"key at end, 99th percentile", Percentile99(keyEnd[0]), Percentile99(keyEnd[1])},
        {"find without match", Median(find[0]), Median(find[1])},
        {"GetValue (whole text)", Median(value[0]), Median(value[1])},
        {"Replace All (" + std::to_string(matches) + " matches)", Median(replace[0]), Median(replace[1])},
        {"Replace All, us per match", Median(replace[0]) * 1000.0 / matches,
         replace[1].empty() ? -1 : Median(replace[1]) * 1000.0 / matches},
    };
    for (const Row& r : rows) Print(r, mb);
    wxRemoveFile(path);
}

// "1,16,64": sizes in MB; 0 entries are left out.
std::vector<size_t> ParseSizes(const char* p) {
    std::vector<size_t> sizes;
    while (*p) {
        // strtoul leaves e behind the digits. If it has not moved there was no number and parsing
        // stops, keeping what was read so far: "1,x,4" gives just 1, and so does "1,,4". A list
        // without usable sizes comes back empty, which prints no rows.
        char* e = nullptr;
        const unsigned long v = std::strtoul(p, &e, 10);
        if (e == p) break;
        if (v > 0) sizes.push_back(v);
        p = *e == ',' ? e + 1 : e;
    }
    return sizes;
}

}  // namespace

// Supplies what wxWidgets needs to create the application object but no main, as this program has
// its own.
wxIMPLEMENT_APP_NO_MAIN(BenchApp);

int main(int argc, char** argv) {
    bool smoke = false;
    int runs = 3;
    std::vector<size_t> sizes = {1, 16};
    std::vector<size_t> controlSizes = {1, 5};
    std::string only;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--smoke") == 0) {
            smoke = true;
        } else if (std::strncmp(argv[i], "--control=", 10) == 0) {
            only = argv[i] + 10;
        } else if (std::strncmp(argv[i], "--runs=", 7) == 0) {
            // atoi gives 0 for text that is no number; the lower limit of 1 makes sure there is at
            // least one sample.
            runs = std::max(1, std::atoi(argv[i] + 7));
        } else if (std::strncmp(argv[i], "--sizes=", 8) == 0) {
            sizes = ParseSizes(argv[i] + 8);
        } else if (std::strncmp(argv[i], "--control-sizes=", 16) == 0) {
            controlSizes = ParseSizes(argv[i] + 16);
        }
    }
    // Comes after the option loop, so --smoke wins over --runs and --sizes wherever it stands on
    // the command line.
    if (smoke) {
        runs = 1;
        sizes = {1};
    }

    const char* display = std::getenv("DISPLAY");
    // The smoke run stays off the toolkit's GUI (no display needed, no leak
    // reports from GTK under the sanitizers).
    bool gui = !smoke && display && *display;
    if (gui) {
        // With an instance already set, wxEntryStart uses it instead of creating one. It gets just
        // the program name as argument, so the toolkit does not see the benchmark's own options.
        wxApp::SetInstance(new BenchApp);
        int wxArgc = 1;
        char* wxArgv[] = {argv[0], nullptr};
        gui = wxEntryStart(wxArgc, wxArgv) && wxTheApp->CallOnInit();
        if (!gui) {
            // Clears the pointer as well as the object, or wxInitialize below would find a deleted
            // application.
            delete wxApp::GetInstance();
            wxApp::SetInstance(nullptr);
            wxApp::SetInitializerFunction(nullptr);
        }
    }
    // Without this wxInitialize would create the registered BenchApp, a GUI application. With no
    // initializer it makes a plain console one, which needs no display.
    if (!gui) wxApp::SetInitializerFunction(nullptr);
    if (!gui && !wxInitialize()) {
        std::fprintf(stderr, "cannot initialise wxWidgets\n");
        return 1;
    }

    // The call creates a file to reserve a unique name. The file is removed so that a directory
    // can take that name.
    wxString dir = wxFileName::CreateTempFileName("zt_bench");
    wxRemoveFile(dir);
    wxFileName::Mkdir(dir, 0700, wxPATH_MKDIR_FULL);

    wxFrame* frame = nullptr;
    wxStyledTextCtrl* stc = nullptr;
    if (gui) {
        // The frame is not shown; it serves as parent for the controls and owns stc.
        frame = new wxFrame(nullptr, wxID_ANY, "bench");
        stc = new wxStyledTextCtrl(frame, wxID_ANY);
        // With undo recording on, the control pays for its history while typing and replacing, as
        // the model does for its undoable replacements.
        stc->SetUndoCollection(true);
    } else {
        std::printf("no display: wxStyledTextCtrl column skipped\n");
    }
    std::printf("medians of %d run(s), ours and wxStyledTextCtrl alternating; Replace All: 10000 matches per MB\n",
                runs);
    PrintHeader();
    for (size_t s : sizes) RunSize(s, smoke, runs, stc, dir);
    if (gui) {
        std::printf("source text controls (ours) and wxStyledTextCtrl, %d run(s)\n", runs);
        PrintHeader();
        for (size_t s : smoke ? std::vector<size_t>{1} : controlSizes)
            RunControls(s, smoke, runs, only, frame, stc, dir);
    }

    wxFileName::Rmdir(dir, wxPATH_RMDIR_RECURSIVE);
    if (gui) {
        // The frame takes stc with it and has to go before the toolkit shuts down. The two
        // branches mirror the start: wxEntryCleanup belongs to wxEntryStart, wxUninitialize to
        // wxInitialize.
        frame->Destroy();
        wxTheApp->OnExit();
        wxEntryCleanup();
    } else {
        wxUninitialize();
    }
    return 0;
}
