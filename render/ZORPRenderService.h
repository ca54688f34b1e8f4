// The render service's IPC side: the server of "ZORP Render Service", which
// takes conversations on "ZORP Render Connection" only, and its connections,
// whose executes go to the request engine. The connection accepted last
// receives the "Tick" advise while a render runs.
#pragma once

#include <memory>

#include "ipc/ZORPIpc.h"

class ZORPRenderEngine;
class ZORPRenderServiceConnection;

extern const char ZORPRenderServiceName[];
extern const char ZORPRenderTopicName[];

// What the server and its connections share; outlives either.
struct ZORPRenderServiceShared {
    ZORPRenderEngine* engine = nullptr;
    ZORPRenderServiceConnection* current = nullptr;
};

class ZORPRenderService : public ZORPIpcServer {
public:
    explicit ZORPRenderService(ZORPRenderEngine* engine);
    ~ZORPRenderService() override;

    // The connection accepted last, or null once it has gone.
    ZORPRenderServiceConnection* GetCurrentConnection() const { return m_shared->current; }
    // Sends the "Tick" advise on the current connection.
    void Tick();

protected:
    ZORPIpcConnection* OnAcceptConnection(const wxString& topic) override;

private:
    std::shared_ptr<ZORPRenderServiceShared> m_shared;
};

class ZORPRenderServiceConnection : public ZORPIpcConnection {
public:
    explicit ZORPRenderServiceConnection(std::shared_ptr<ZORPRenderServiceShared> shared)
        : m_shared(std::move(shared)) {}
    ~ZORPRenderServiceConnection() override;

protected:
    bool OnExecute(const wxString& topic, const std::string& data) override;
    bool OnStartAdvise(const wxString&, const wxString&) override { return true; }

private:
    std::shared_ptr<ZORPRenderServiceShared> m_shared;
};
