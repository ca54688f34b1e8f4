// Answers modal dialogs and message boxes in GUI tests. Every ShowModal of a
// wxDialog (message boxes and file dialogs included) is offered to the handlers
// queued here, in order; the handler may look at and fill in the dialog, and its
// return value becomes ShowModal's result without the dialog being shown.
// A dialog that no handler expects fails the test and is cancelled.
//
// ExpectRunning lets the next dialog run its real modal loop instead: the
// script's steps run one after another inside that loop (each after the
// events the one before caused), and a watchdog fails the test and ends the
// dialog with wxID_CANCEL when it is still open after the time given.
#pragma once

#include <wx/modalhook.h>
#include <wx/string.h>

#include <deque>
#include <functional>
#include <memory>
#include <vector>

class wxDialog;

namespace zorptest {

struct DialogSeen {
    wxString title;
    wxString message;  // the text of a message box, else empty
};

class ModalAnswerer : public wxModalDialogHook {
public:
    using Handler = std::function<int(wxDialog*)>;
    // One step of a script that drives a dialog in its own modal loop.
    using Step = std::function<void(wxDialog*)>;

    ~ModalAnswerer() override;

    // The answerer of the running test program.
    static ModalAnswerer& Get();

    // Queue an answer for the next dialog.
    void Expect(int answer);
    void Expect(Handler handler);
    // The next dialog runs modally while the steps drive it; the last step
    // should end it (a button, EndModal). After watchdogMs the test fails
    // and the dialog is cancelled.
    void ExpectRunning(std::vector<Step> steps, int watchdogMs = 30000);
    // Number of queued handlers not yet used.
    size_t Pending() const { return m_handlers.size(); }
    // Dialogs answered since the last Reset, in order.
    const std::deque<DialogSeen>& Seen() const { return m_seen; }
    // Drops queued handlers and the record of seen dialogs.
    void Reset();

protected:
    int Enter(wxDialog* dialog) override;
    void Exit(wxDialog* dialog) override;

private:
    struct Entry {
        Handler answer;                  // answers without showing, or
        std::vector<Step> steps;         // drives the real modal loop
        int watchdogMs = 0;
        bool running = false;
    };
    class Run;

    std::deque<Entry> m_handlers;
    std::vector<std::unique_ptr<Run>> m_runs;  // dialogs running a script, innermost last
    std::deque<DialogSeen> m_seen;
};

// Runs pending events of the main loop until none is left (bounded).
void Yield();
// Clicks a button of a window the way a user does: the button's own click
// event, so handlers bound to it and the dialog's default id handling run.
void ClickButton(wxWindow* parent, int id);

}  // namespace zorptest
