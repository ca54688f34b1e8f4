// Answers modal dialogs and message boxes in GUI tests. Every ShowModal of a
// wxDialog (message boxes and file dialogs included) is offered to the handlers
// queued here, in order; the handler may look at and fill in the dialog, and its
// return value becomes ShowModal's result without the dialog being shown.
// A dialog that no handler expects fails the test and is cancelled.
#pragma once

#include <wx/modalhook.h>
#include <wx/string.h>

#include <deque>
#include <functional>

class wxDialog;

namespace zorptest {

struct DialogSeen {
    wxString title;
    wxString message;  // the text of a message box, else empty
};

class ModalAnswerer : public wxModalDialogHook {
public:
    using Handler = std::function<int(wxDialog*)>;

    // The answerer of the running test program.
    static ModalAnswerer& Get();

    // Queue an answer for the next dialog.
    void Expect(int answer);
    void Expect(Handler handler);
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
    std::deque<Handler> m_handlers;
    std::deque<DialogSeen> m_seen;
};

// Runs pending events of the main loop until none is left (bounded).
void Yield();

}  // namespace zorptest
