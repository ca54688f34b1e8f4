// One zorpide per user: the first instance serves "ZORP_IDE" on topic
// "AssocSupport" and opens the paths later starts hand over to it. The
// socket is private to the user (the IPC layer checks the peer).
#pragma once

#include "ipc/ZORPIpc.h"

#include <functional>

class IDEService : public ZORPIpcServer {
protected:
    ZORPIpcConnection* OnAcceptConnection(const wxString& topic) override;
};

class IDEServiceConnection : public ZORPIpcConnection {
protected:
    // Opens the path unless the application is busy, has no main window or
    // the user cancels the unsaved-changes question; the path is then dropped.
    // While the main window is still being built the path waits for it.
    bool OnExecute(const wxString& topic, const std::string& data) override;
};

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
