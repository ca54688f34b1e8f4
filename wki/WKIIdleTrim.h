// The interpreter host's run memory given back once the host is idle.
#pragma once

#include <wx/timer.h>

#include <functional>

// The host keeps the memory a run gave back (WKIKeepRunMemory), so that runs
// in quick succession find it in place. Once no operation has come for a
// while, the host is idle (the user reads the page): that memory goes back
// to the system, and only the next run after the pause faults it in again.
// Lives on the thread of the host's event loop; the operations run there
// too, so the trim never meets a run.
class WKIIdleTrim : public wxTimer {
public:
    static const int kDefaultDelayMs = 1000;

    // trim: what gives the memory back (tests count the calls).
    explicit WKIIdleTrim(int delayMs = kDefaultDelayMs, std::function<void()> trim = {});

    // An operation was handled: the trim waits for the next quiet spell.
    void Touch() { StartOnce(m_delayMs); }

    void Notify() override;

private:
    int m_delayMs;
    std::function<void()> m_trim;
};
