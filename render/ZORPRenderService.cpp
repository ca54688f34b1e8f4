/*
 * Accepts IPC conversations on the render topic and passes their executes to the engine, through a
 * shared block that lets connections outlive the server.
 */
#include "ZORPRenderService.h"

#include "ZORPRenderEngine.h"

const char ZORPRenderServiceName[] = "ZORP Render Service";
const char ZORPRenderTopicName[] = "ZORP Render Connection";

ZORPRenderService::ZORPRenderService(ZORPRenderEngine* engine) : m_shared(new ZORPRenderServiceShared) {
    m_shared->engine = engine;
}

ZORPRenderService::~ZORPRenderService() {
    // The base deletes the remaining connections after this.
    m_shared->engine = nullptr;
}

ZORPIpcConnection* ZORPRenderService::OnAcceptConnection(const wxString& topic) {
    if (topic == "STDIO" || topic != ZORPRenderTopicName) return nullptr;
    m_shared->current = new ZORPRenderServiceConnection(m_shared);
    return m_shared->current;
}

void ZORPRenderService::Tick() {
    if (m_shared->current) m_shared->current->Advise("Tick", std::string("Tick"));
}

ZORPRenderServiceConnection::~ZORPRenderServiceConnection() {
    // A newer connection may have taken the place already, and must keep it.
    if (m_shared->current == this) m_shared->current = nullptr;
}

bool ZORPRenderServiceConnection::OnExecute(const wxString&, const std::string& data) {
    return m_shared->engine && m_shared->engine->Execute(data);
}
