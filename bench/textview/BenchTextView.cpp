// Timings of the editor view of the source text control, beside
// wxStyledTextCtrl doing the same (needs a display; skipped without one).
//   bench_textview           full run (1280x1024 view, 500 keys, 5 s idle)
//   bench_textview --smoke   small view, a few keys, one pass
#include "TextEditorView.h"
#include "ZORPTextCtrlFactory.h"
#include "ZORPTextCtrlImpl.h"

#include <wx/app.h>
#include <wx/evtloop.h>
#include <wx/frame.h>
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

// Runs the event loop until the window has painted once more (GTK 3 paints
// from its frame clock, so Update() alone does not paint at once).
struct PaintWaiter {
    int paints = 0;
    explicit PaintWaiter(wxWindow* w) {
        w->Bind(wxEVT_PAINT, [this](wxPaintEvent& e) {
            ++paints;
            e.Skip();
        });
    }
    bool Wait(int before) {
        const auto end = Clock::now() + std::chrono::seconds(2);
        while (paints == before && Clock::now() < end) {
            if (wxTheApp->Pending())
                wxTheApp->Dispatch();
            else
                wxMicroSleep(200);
        }
        return paints != before;
    }
};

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
        std::unique_ptr<ZORPTextCtrl> ctrl(factory.Create(nullptr, nullptr, nullptr, nullptr, frame, -1, text,
                                                          wxDefaultPosition, wxDefaultSize, 0));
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

        // Full repaint through the paint handler: invalidate, run the loop
        // until the paint has happened.
        PaintWaiter ownPaints(view);
        std::vector<double> own, other;
        for (int i = 0; i < repaints; ++i) {
            auto t0 = Clock::now();
            const int before = ownPaints.paints;
            view->Refresh(false);
            ownPaints.Wait(before);
            own.push_back(Ms(Clock::now() - t0));
        }
        // Rows painted into a memory bitmap (what the paint handler draws).
        std::vector<double> bitmap;
        for (int i = 0; i < repaints; ++i) {
            auto t0 = Clock::now();
            wxBitmap b = view->RenderToBitmap(true);
            bitmap.push_back(Ms(Clock::now() - t0));
        }
        // Keys, each followed by its repaint.
        ctrl->SetInsertionPoint(ctrl->XYToPosition(10, 20));
        std::vector<double> keyOwn;
        for (int i = 0; i < keys; ++i) {
            auto t0 = Clock::now();
            const int before = ownPaints.paints;
            SendChar(view, 'a' + i % 26);
            ownPaints.Wait(before);
            keyOwn.push_back(Ms(Clock::now() - t0));
        }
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
        Pump();
        PaintWaiter otherPaints(stc);
        for (int i = 0; i < repaints; ++i) {
            auto t0 = Clock::now();
            const int before = otherPaints.paints;
            stc->Refresh(false);
            otherPaints.Wait(before);
            other.push_back(Ms(Clock::now() - t0));
        }
        stc->GotoPos(stc->PositionFromLine(20) + 10);
        std::vector<double> keyOther;
        for (int i = 0; i < keys; ++i) {
            auto t0 = Clock::now();
            const int before = otherPaints.paints;
            stc->AddText(wxString(wxChar('a' + i % 26)));
            otherPaints.Wait(before);
            keyOther.push_back(Ms(Clock::now() - t0));
        }
        stc->SetFocus();
        const double idleOther = IdleCpu(idleMs);

        const Stats a = StatsOf(own), b = StatsOf(other), c = StatsOf(bitmap), d = StatsOf(keyOwn),
                    e = StatsOf(keyOther);
        std::printf("view %dx%d, %d lines\n", size.x, size.y, int(ctrl->GetNumberOfLines()));
        std::printf("full repaint (loop until paint) own %8.2f ms median %8.2f p99 | wxSTC %8.2f median %8.2f p99\n",
                    a.median, a.p99, b.median, b.p99);
        std::printf("rows into memory bitmap        own %8.2f ms median %8.2f p99\n", c.median, c.p99);
        std::printf("key + its repaint (loop)       own %8.2f ms median %8.2f p99 | wxSTC %8.2f median %8.2f p99\n",
                    d.median, d.p99, e.median, e.p99);
        std::printf("idle CPU, blinking caret       own %8.2f %% | wxSTC %8.2f %% | loop alone %8.2f %%  (over %d ms)\n",
                    100.0 * idleOwn / idleMs, 100.0 * idleOther / idleMs, 100.0 * idleBase / idleMs, idleMs);
        ctrl.reset();
        frame->Destroy();
        Pump();
    }
    wxTheApp->OnExit();
    wxEntryCleanup();
    return 0;
}
