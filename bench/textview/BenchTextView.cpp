// Timings of the editor view of the source text control, beside
// wxStyledTextCtrl (with its PostScript lexer colouring) doing the same; needs
// a display, skipped without one. Both paint through their on-screen path
// (the window invalidated and its paint handler run at once), one shown at a
// time.
//   bench_textview           full run (1280x1024 view, 500 keys, 5 s idle)
//   bench_textview --smoke   small view, a few keys, one pass
#include "TextEditorView.h"
#include "ZORPTextCtrlFactory.h"
#include "ZORPTextCtrlImpl.h"

#include <wx/app.h>
#include <wx/evtloop.h>
#include <wx/frame.h>
#include <wx/dcmemory.h>
#include <wx/init.h>
#include <wx/stc/stc.h>

#include <sys/resource.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <vector>

// GTK keeps allocations until exit that are not ours.
extern "C" const char* __asan_default_options() { return "detect_leaks=0"; }

namespace {

using Clock = std::chrono::steady_clock;
double Ms(Clock::duration d) { return std::chrono::duration<double, std::milli>(d).count(); }
double Time(const std::function<void()>& f) {
    const auto t0 = Clock::now();
    f();
    return Ms(Clock::now() - t0);
}

double CpuMs() {
    rusage u{};
    getrusage(RUSAGE_SELF, &u);
    return u.ru_utime.tv_sec * 1000.0 + u.ru_utime.tv_usec / 1000.0 + u.ru_stime.tv_sec * 1000.0 +
           u.ru_stime.tv_usec / 1000.0;
}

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

void Pump() {
    for (int i = 0; i < 100 && wxTheApp->Pending(); ++i) wxTheApp->Dispatch();
    wxTheApp->ProcessIdle();
}

// Runs the event loop for a while (timers fire) and returns the CPU time used.
double IdleCpu(int milliseconds) {
    const double c0 = CpuMs();
    const auto end = Clock::now() + std::chrono::milliseconds(milliseconds);
    while (Clock::now() < end) {
        Pump();
        wxMilliSleep(5);
    }
    return CpuMs() - c0;
}

wxString MakeText(unsigned lines) {
    std::string s;
    for (unsigned n = 0; n < lines; ++n)
        s += "SETFONT /F1 12 MOVETO 100 " + std::to_string(n) + " (Hello world, line " + std::to_string(n) +
             ") SH % note\r\n";
    return wxString::From8BitData(s.data(), s.size());
}

void SendChar(wxWindow* w, int code) {
    wxKeyEvent down(wxEVT_KEY_DOWN);
    down.m_keyCode = code;
    down.m_uniChar = code;
    down.SetEventObject(w);
    const bool handled = w->GetEventHandler()->ProcessEvent(down);
    if (!handled || down.GetSkipped()) {
        wxKeyEvent ch(wxEVT_CHAR);
        ch.m_keyCode = code;
        ch.m_uniChar = code;
        ch.SetEventObject(w);
        w->GetEventHandler()->ProcessEvent(ch);
    }
}

// A full repaint through the window's own on-screen path: the whole client
// area invalidated and the paint handler run at once.
void RepaintOnScreen(wxWindow* window) {
    window->Refresh(false);
    window->Update();
}

// Shows one editor and hides the other, its own paints done untimed.
void ShowOnly(wxWindow* shown, wxWindow* hidden) {
    hidden->Hide();
    shown->Show();
    Pump();
}

// Colours for the control's PostScript lexer, so that it does the same
// colouring work as our view.
void ColourStc(wxStyledTextCtrl* stc) {
    stc->SetLexer(wxSTC_LEX_PS);
    stc->SetKeyWords(0, "SETFONT MOVETO SH SETVAR ADD MUL IFELSE");
    stc->StyleSetForeground(wxSTC_PS_COMMENT, wxColour(0, 128, 0));
    stc->StyleSetForeground(wxSTC_PS_NUMBER, wxColour(0, 0, 160));
    stc->StyleSetForeground(wxSTC_PS_TEXT, wxColour(160, 0, 0));
    stc->StyleSetForeground(wxSTC_PS_KEYWORD, wxColour(0, 0, 255));
    stc->StyleSetForeground(wxSTC_PS_LITERAL, wxColour(128, 0, 128));
    stc->StyleSetForeground(wxSTC_PS_NAME, *wxBLACK);
    stc->StyleSetForeground(wxSTC_PS_PAREN_ARRAY, wxColour(96, 96, 96));
    stc->StyleSetForeground(wxSTC_PS_PAREN_PROC, wxColour(96, 96, 96));
    stc->Colourise(0, -1);
}

void PrintRow(const char* what, double ours, double peer, const char* unit) {
    char r[32] = "-";
    if (peer > 0) std::snprintf(r, sizeof r, "%.2f", ours / peer);
    std::printf("%-40s %10.3f %10.3f %10s\n", (std::string(what) + " (" + unit + ")").c_str(), ours, peer, r);
}

class BenchApp : public wxApp {
public:
    bool OnInit() override { return true; }
};

}  // namespace

int main(int argc, char** argv) {
    bool smoke = false;
    for (int i = 1; i < argc; ++i)
        if (std::strcmp(argv[i], "--smoke") == 0) smoke = true;
    const char* display = std::getenv("DISPLAY");
    if (!display || !*display) {
        std::printf("bench_textview: no display, skipped\n");
        return 0;
    }
    wxApp::SetInstance(new BenchApp);
    int wxArgc = 1;
    char* wxArgv[] = {argv[0], nullptr};
    if (!wxEntryStart(wxArgc, wxArgv) || !wxTheApp->CallOnInit()) {
        std::printf("bench_textview: display not usable, skipped\n");
        return 0;
    }
    const wxSize size = smoke ? wxSize(320, 240) : wxSize(1280, 1024);
    const int repaints = smoke ? 2 : 50;
    const int keys = smoke ? 5 : 500;
    const int idleMs = smoke ? 200 : 5000;
    const wxString text = MakeText(smoke ? 100 : 5000);

    {
        // Pending(), Dispatch() and the timers need an active event loop.
        wxEventLoop loop;
        wxEventLoopActivator activate(&loop);
        wxFrame* frame = new wxFrame(nullptr, wxID_ANY, "bench", wxPoint(0, 0), size + wxSize(0, 40));
        ZORPTextCtrlFactory_QRN factory;
        // Made at its size: GTK cannot fit the scroll bars of a default-sized (tiny) view.
        std::unique_ptr<ZORPTextCtrl> ctrl(factory.Create(nullptr, nullptr, nullptr, nullptr, frame, -1, text,
                                                          wxDefaultPosition, size, 0));
        wxTextEditorView* view = static_cast<ZORPTextCtrlImpl*>(ctrl.get())->GetHost()->GetView();
        wxStyledTextCtrl* stc = new wxStyledTextCtrl(frame, wxID_ANY, wxDefaultPosition, size);
        stc->StyleSetFont(wxSTC_STYLE_DEFAULT, wxFont(10, wxFONTFAMILY_MODERN, wxFONTSTYLE_NORMAL,
                                                      wxFONTWEIGHT_NORMAL));
        stc->SetText(text);
        frame->Show();
        view->SetSize(0, 0, size.x, size.y);
        stc->SetSize(0, 0, size.x, size.y);
        stc->Hide();
        Pump();

        ColourStc(stc);
        stc->GotoPos(stc->PositionFromLine(20) + 10);
        ctrl->SetInsertionPoint(ctrl->XYToPosition(10, 20));
        view->SetFocus();

        // Full repaint: each editor paints its visible rows through its
        // on-screen path, the other hidden meanwhile.
        std::vector<double> own, other;
        for (int i = 0; i < repaints; ++i) {
            ShowOnly(view, stc);
            own.push_back(Time([&] { RepaintOnScreen(view); }));
            ShowOnly(stc, view);
            other.push_back(Time([&] { RepaintOnScreen(stc); }));
        }
        // A key, fed to each the same way (key-down and char events), and the
        // painting that follows it.
        std::vector<double> keyOwn, keyOther;
        for (int i = 0; i < keys; ++i) {
            ShowOnly(view, stc);
            keyOwn.push_back(Time([&] {
                SendChar(view, 'a' + i % 26);
                RepaintOnScreen(view);
            }));
            ShowOnly(stc, view);
            keyOther.push_back(Time([&] {
                SendChar(stc, 'a' + i % 26);
                RepaintOnScreen(stc);
            }));
        }
        ShowOnly(view, stc);
        const long ownLength = ctrl->GetLastPosition(), otherLength = stc->GetLength();
        // Idle: first the measuring loop alone (blink timer stopped), then
        // with the caret blinking.
        TCursorTimer::Get()->Stop();
        TCursorTimer::Get()->m_started = false;
        const double idleBase = IdleCpu(idleMs);
        view->SetFocus();
        TCursorTimer::Get()->m_view = view;
        TCursorTimer::Get()->Reset(false);
        const double idleOwn = IdleCpu(idleMs);
        view->Hide();
        stc->Show();
        stc->SetFocus();
        Pump();
        const double idleOther = IdleCpu(idleMs);

        const Stats a = StatsOf(own), b = StatsOf(other), d = StatsOf(keyOwn), e = StatsOf(keyOther);
        std::printf("view %dx%d, %d lines, %d keys typed into each (texts grew to %ld and %ld)\n", size.x, size.y,
                    int(ctrl->GetNumberOfLines()), keys, ownLength, otherLength);
        std::printf("%-40s %10s %10s %10s\n", "row", "ours", "stc", "ours/stc");
        PrintRow("full repaint on screen, median", a.median, b.median, "ms");
        PrintRow("full repaint on screen, p99", a.p99, b.p99, "ms");
        PrintRow("key + repaint on screen, median", d.median, e.median, "ms");
        PrintRow("key + repaint on screen, p99", d.p99, e.p99, "ms");
        PrintRow("idle CPU, blinking caret", 100.0 * idleOwn / idleMs, 100.0 * idleOther / idleMs, "%");
        std::printf("idle CPU of the measuring loop alone: %.2f %% over %d ms\n", 100.0 * idleBase / idleMs, idleMs);
        ctrl.reset();
        frame->Destroy();
        Pump();
    }
    wxTheApp->OnExit();
    wxEntryCleanup();
    return 0;
}
