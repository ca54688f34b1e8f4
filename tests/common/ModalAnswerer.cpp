/*
 * Intercepts ShowModal through wxWidgets' modal hook and decides each dialog's result from a
 * queue. Enter records the dialog and takes the front entry: a handler's answer is returned at
 * once, while a scripted entry creates a Run and lets the real modal loop start. The Run posts its
 * steps to that loop through CallAfter, with a timer as watchdog, and Exit removes it when the
 * dialog closes. The queue, the record and the active runs live in one process-wide object.
 */
#include "ModalAnswerer.h"

#include <gtest/gtest.h>
#include <wx/app.h>
#include <wx/button.h>
#include <wx/dialog.h>
#include <wx/evtloop.h>
#include <wx/msgdlg.h>
#include <wx/timer.h>

#include <algorithm>

namespace zorptest {

// Created and registered as a hook on first use, and never deleted, so it stays valid until the
// process ends.
ModalAnswerer& ModalAnswerer::Get() {
    static ModalAnswerer* answerer = [] {
        auto* a = new ModalAnswerer;
        a->Register();
        return a;
    }();
    return *answerer;
}

// One dialog running its real modal loop under a script: the steps run one
// per turn of the loop, the watchdog ends a dialog that outlives its time.
class ModalAnswerer::Run : public wxTimer {
public:
    Run(ModalAnswerer& owner, wxDialog* dialog, std::vector<Step> steps)
        : m_owner(owner), m_dialog(dialog), m_steps(std::move(steps)) {}

    wxDialog* Dialog() const { return m_dialog; }
    bool Finished() const { return m_next >= m_steps.size(); }

    void ScheduleNext() {
        if (Finished()) return;
        Run* self = this;
        ModalAnswerer* owner = &m_owner;
        // The callback may outlive the Run, so it captures the raw pointer only to compare it with
        // the live runs, and dereferences it after a match.
        wxTheApp->CallAfter([owner, self] {
            // The dialog may have closed (and this run gone) in the meantime.
            const auto& runs = owner->m_runs;
            if (std::none_of(runs.begin(), runs.end(), [self](const auto& run) { return run.get() == self; }))
                return;
            self->RunStep();
        });
    }

    void Notify() override {
        ADD_FAILURE() << "dialog \"" << m_dialog->GetTitle().utf8_str().data() << "\" still open after "
                      << GetInterval() << " ms (step " << m_next << " of " << m_steps.size() << ")";
        // Marks the script as finished so that Exit does not report the same dialog a second time.
        m_next = m_steps.size();
        if (m_dialog->IsModal()) m_dialog->EndModal(wxID_CANCEL);
    }

private:
    void RunStep() {
        // Advancing before the call makes the last step count as done while it runs, so it can
        // close the dialog without Exit reporting an unfinished script.
        Step step = m_steps[m_next++];
        step(m_dialog);
        ScheduleNext();
    }

    ModalAnswerer& m_owner;
    wxDialog* m_dialog;
    std::vector<Step> m_steps;
    size_t m_next = 0;
};

ModalAnswerer::~ModalAnswerer() = default;

void ModalAnswerer::Expect(int answer) {
    m_handlers.push_back(Entry{[answer](wxDialog*) { return answer; }, {}, 0, false});
}

void ModalAnswerer::Expect(Handler handler) { m_handlers.push_back(Entry{std::move(handler), {}, 0, false}); }

void ModalAnswerer::ExpectRunning(std::vector<Step> steps, int watchdogMs) {
    m_handlers.push_back(Entry{Handler(), std::move(steps), watchdogMs, true});
}

void ModalAnswerer::Reset() {
    m_handlers.clear();
    m_seen.clear();
}

int ModalAnswerer::Enter(wxDialog* dialog) {
    DialogSeen seen;
    seen.title = dialog->GetTitle();
    if (auto* box = dynamic_cast<wxMessageDialogBase*>(dialog)) {
        seen.message = box->GetMessage();
        if (!box->GetExtendedMessage().empty()) seen.message += "\n" + box->GetExtendedMessage();
    }
    m_seen.push_back(seen);
    if (m_handlers.empty()) {
        ADD_FAILURE() << "unexpected dialog \"" << seen.title.utf8_str().data() << "\": "
                      << seen.message.utf8_str().data();
        return wxID_CANCEL;
    }
    // The entry leaves the queue before its handler runs, so a dialog opened by that handler gets
    // the next entry.
    Entry entry = std::move(m_handlers.front());
    m_handlers.pop_front();
    if (entry.running) {
        // wxID_NONE lets ShowModal run its own loop, in which the script runs.
        m_runs.push_back(std::make_unique<Run>(*this, dialog, std::move(entry.steps)));
        m_runs.back()->StartOnce(entry.watchdogMs);
        m_runs.back()->ScheduleNext();
        return wxID_NONE;
    }
    int answer = entry.answer(dialog);
    // wxID_NONE would tell the hook to show the dialog for real and block the test, so it becomes
    // a cancel.
    return answer == wxID_NONE ? wxID_CANCEL : answer;
}

void ModalAnswerer::Exit(wxDialog* dialog) {
    auto found = std::find_if(m_runs.begin(), m_runs.end(), [dialog](const auto& run) { return run->Dialog() == dialog; });
    if (found == m_runs.end()) return;
    (*found)->Stop();
    if (!(*found)->Finished())
        ADD_FAILURE() << "dialog \"" << dialog->GetTitle().utf8_str().data() << "\" closed before its script ended";
    // Destroys the Run; a step still posted for it then finds no match and does nothing.
    m_runs.erase(found);
}

void ClickButton(wxWindow* parent, int id) {
    wxWindow* window = parent ? parent->FindWindow(id) : nullptr;
    auto* button = dynamic_cast<wxButton*>(window);
    if (!button) {
        ADD_FAILURE() << "no button with id " << id;
        return;
    }
    wxCommandEvent click(wxEVT_BUTTON, id);
    click.SetEventObject(button);
    button->GetEventHandler()->ProcessEvent(click);
}

void Yield() {
    // Handles at most 100 events, so a source that keeps producing them cannot hang the test, then
    // does one idle pass.
    for (int i = 0; i < 100 && wxTheApp && wxTheApp->Pending(); ++i) wxTheApp->Dispatch();
    if (wxTheApp) wxTheApp->ProcessIdle();
}

}  // namespace zorptest
