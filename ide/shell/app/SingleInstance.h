// One zorpide per user: the first instance serves "ZORP_IDE" on topic
// "AssocSupport" and opens the paths later starts hand over to it. The
// socket is private to the user (the IPC layer checks the peer).
#pragma once

#include "ZORPIpc.h"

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

// Sends the path to the first instance; tells the user when it cannot reach it.
void HandOverToFirstInstance(const wxString& path);
