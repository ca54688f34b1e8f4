// Local inter-process conversations: a server registered under a service name,
// clients that connect to it on a topic, and per connection a synchronous
// Execute (answered with the server's result), Request, Poke and advise loops
// whose advises reach the client while one of its requests waits.
//
// Transport: a Unix-domain stream socket in a private (0700) folder of the
// user's runtime folder, named after the service (ZORPIpcSocketPath). Only
// peers of the same user are accepted.
//
// Threads: a server needs a running wx application (GUI or console); its handlers (OnAccept-
// Connection, OnExecute, ...) always run on the main thread, one at a time,
// from the event loop. A client connection is synchronous and serves the
// thread that calls it; its advises and disconnection notice arrive on that
// thread, inside a call (a waiting request, or IsConnected). A client and its
// server must not share a thread, or the request waits out its time-out.
//
// Data are byte strings: text overloads send wxString as UTF-8; callers that
// keep byte strings in wxString (one byte per character) pass To8BitData().
#pragma once

#include <wx/string.h>

#include <memory>
#include <string>
#include <vector>

class ZORPIpcClient;
class ZORPIpcServer;
struct ZORPIpcServerState;

// Socket file for a service: the name lower-cased with every other character
// than [a-z0-9] turned into '_', plus a hash of the exact name, in
// $XDG_RUNTIME_DIR/zorp; when that variable is unset, ${TMPDIR:-/tmp}/zorp-<uid>,
// or, when another user holds that name, <cache folder>/zorp-run-<host>.
// The folder is created private; empty when it cannot be made private.
wxString ZORPIpcSocketPath(const wxString& service);

class ZORPIpcConnection {
public:
    ZORPIpcConnection();
    virtual ~ZORPIpcConnection();
    ZORPIpcConnection(const ZORPIpcConnection&) = delete;
    ZORPIpcConnection& operator=(const ZORPIpcConnection&) = delete;

    const wxString& GetTopic() const;
    // Whether the link is up. On a client connection this also takes in what
    // has arrived meanwhile (advises, the server hanging up) without waiting.
    bool IsConnected();

    // Client side. Each call waits for the server's answer; the wait ends with
    // failure when the server hangs up or stays silent for the time-out (the
    // connection is then closed). A call made from OnAdvise fails.
    bool Execute(const void* data, size_t size);
    bool Execute(const char* text);  // up to the terminating zero
    bool Execute(const std::string& data);
    bool Execute(const wxString& text);  // UTF-8
    bool Request(const wxString& item, std::string& data);
    bool Poke(const wxString& item, const void* data, size_t size);
    bool Poke(const wxString& item, const std::string& data);
    bool StartAdvise(const wxString& item);
    bool StopAdvise(const wxString& item);
    // The file descriptor that came with the last successful reply (shared
    // memory, a file): the caller owns it from now on; -1 when none came.
    int TakeDescriptor();

    // Server side, inside OnExecute, OnRequest or OnPoke: the reply to the
    // message being handled carries a copy of fd (the caller keeps its own);
    // it goes with a successful reply only. False outside a handler.
    bool AttachDescriptor(int fd);

    // Server side: sends an advise to the client when the client has started
    // the advise loop for that item; false otherwise or when the link is down.
    bool Advise(const wxString& item, const void* data, size_t size);
    bool Advise(const wxString& item, const std::string& data);
    bool Advise(const wxString& item, const wxString& text);  // UTF-8
    // The same with a copy of fd attached (shared memory); the caller keeps its own.
    bool Advise(const wxString& item, const std::string& data, int fd);
    // Client side, inside OnAdvise: the descriptor that came with that advise
    // (the caller owns it from now on); -1 when none came.
    int TakeAdviseDescriptor();

    // Both sides: closes the link; OnDisconnect is not called for it. A server
    // connection closed inside its own handler still sends that reply; the
    // server deletes the object afterwards.
    bool Disconnect();

    // Longest silence a client request waits for (milliseconds; each advise
    // that arrives starts it again). The default comes from the client.
    void SetTimeout(int milliseconds);
    int GetTimeout() const;
    // Longest a client request may take in all, however often advises arrive
    // (milliseconds; 0, the default: no such bound).
    void SetRequestLimit(int milliseconds);
    int GetRequestLimit() const;

protected:
    // Server side handlers (main thread). The defaults refuse.
    virtual bool OnExecute(const wxString& topic, const std::string& data);
    virtual bool OnRequest(const wxString& topic, const wxString& item, std::string& data);
    virtual bool OnPoke(const wxString& topic, const wxString& item, const std::string& data);
    // The defaults accept every advise loop.
    virtual bool OnStartAdvise(const wxString& topic, const wxString& item);
    virtual bool OnStopAdvise(const wxString& topic, const wxString& item);
    // Client side: an advise of the server; the result is not sent back.
    virtual bool OnAdvise(const wxString& topic, const wxString& item, const std::string& data);
    // The peer hung up or the link failed. The object stays valid (and is
    // deleted by its owner: the server for its connections, the client's
    // owner or the client for client connections); do not delete it here.
    virtual void OnDisconnect();

private:
    friend class ZORPIpcClient;
    friend class ZORPIpcServer;
    friend struct ZORPIpcServerState;
    bool Transact(const std::string& request, std::string* replyData);
    void Lost();
    // Hands an advise to OnAdvise with its descriptor (-1: none), closing it when not taken.
    void HandAdvise(const std::string& item, const std::string& data, int fd);
    struct Impl;
    std::unique_ptr<Impl> m_impl;
};

class ZORPIpcServer {
public:
    ZORPIpcServer();
    virtual ~ZORPIpcServer();  // closes and deletes the remaining connections
    ZORPIpcServer(const ZORPIpcServer&) = delete;
    ZORPIpcServer& operator=(const ZORPIpcServer&) = delete;

    // Registers the service. Fails when another live server holds the name,
    // when the socket cannot be made, or without a wx application. A socket
    // left behind by a server that died is replaced.
    bool Create(const wxString& service);
    const wxString& GetServiceName() const;

    // Number of accepted connections still open.
    size_t GetConnectionCount() const;

protected:
    // A client asks for a conversation on topic: return a new connection
    // (the server owns it from then on) or null to refuse.
    virtual ZORPIpcConnection* OnAcceptConnection(const wxString& topic);

private:
    friend class ZORPIpcConnection;
    friend struct ZORPIpcServerState;
    std::shared_ptr<ZORPIpcServerState> m_state;
    wxString m_service;
};

class ZORPIpcClient {
public:
    ZORPIpcClient();
    virtual ~ZORPIpcClient();  // deletes the connections it made that still exist
    ZORPIpcClient(const ZORPIpcClient&) = delete;
    ZORPIpcClient& operator=(const ZORPIpcClient&) = delete;

    // Connects to the server of service on topic: null when there is none or
    // it refuses the topic. host is accepted for the familiar call shape;
    // only services of this computer are reachable.
    ZORPIpcConnection* MakeConnection(const wxString& host, const wxString& service, const wxString& topic);
    ZORPIpcConnection* Connect(const wxString& service, const wxString& topic);

    // Time-out given to new connections, and for the connection hand-shake
    // unless SetConnectTimeout chose another.
    void SetTimeout(int milliseconds) { m_timeout = milliseconds; }
    int GetTimeout() const { return m_timeout; }
    // Longest wait for a server to take a new connection (a server that is
    // alive but stopped or busy answers late); negative: GetTimeout.
    void SetConnectTimeout(int milliseconds) { m_connectTimeout = milliseconds; }
    int GetConnectTimeout() const { return m_connectTimeout < 0 ? m_timeout : m_connectTimeout; }

protected:
    // Makes the connection object of a new conversation.
    virtual ZORPIpcConnection* OnMakeConnection();

private:
    friend class ZORPIpcConnection;
    std::vector<ZORPIpcConnection*> m_connections;
    int m_timeout = 60000;
    int m_connectTimeout = -1;
};
