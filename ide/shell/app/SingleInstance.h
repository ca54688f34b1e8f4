// One zorpide per user: the first instance serves "ZORP_IDE" on topic
// "AssocSupport" and opens the paths later starts hand over to it. The
// socket is private to the user (the IPC layer checks the peer).
#pragma once

#include "ipc/ZORPIpc.h"

#include <wx/timer.h>

#include <functional>
#include <memory>

class IDEService : public ZORPIpcServer {
public:
    // Opens the path once no modal dialog is on screen: a dialog may hold the
    // open job's text (find, encoding, a command's dialog), which an open
    // would take from under it. Looked at on a timer, never in the pass that
    // closes the dialog, so the code that showed it has returned by then.
    void OpenAfterModalDialogs(const wxString& path);

protected:
    ZORPIpcConnection* OnAcceptConnection(const wxString& topic) override;

private:
    void OpenWaitingPath();
    std::unique_ptr<wxTimer> m_wait;
    wxString m_waiting;
};

class IDEServiceConnection : public ZORPIpcConnection {
public:
    explicit IDEServiceConnection(IDEService* service = nullptr) : m_service(service) {}

protected:
    // Opens the path unless the application is busy, has no main window or
    // the user cancels the unsaved-changes question; the path is then dropped.
    // While the main window is still being built, or a modal dialog is open,
    // the path waits.
    bool OnExecute(const wxString& topic, const std::string& data) override;

private:
    IDEService* m_service;
};

// Whether a modal dialog of this process is on screen.
bool IsModalDialogShown();

extern const char ZORPIDEServiceName[];  // "ZORP_IDE"
extern const char ZORPIDEInstanceName[];  // "TESK2_INSTANCE_MUTEX"

enum class HandOver {
    Done,       // the first instance has the path (or, without one, runs)
    FirstGone,  // the first instance ended meanwhile: this start is the first
    Failed,     // the first instance could not be reached; the user was told
};
// Sends the path (when not empty) to the first instance. While it cannot be
// reached, firstRuns says whether it still holds the instance lock: one that
// is closing is waited for up to waitMs. Tells the user when it stays out of
// reach.
HandOver HandOverToFirstInstance(const wxString& path, const std::function<bool()>& firstRuns = {},
                                 int waitMs = 0);
