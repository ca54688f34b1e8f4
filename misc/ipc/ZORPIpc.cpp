#include "ZORPIpc.h"

#include <wx/app.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <deque>
#include <map>
#include <mutex>
#include <set>
#include <thread>

#include <fcntl.h>
#include <poll.h>
#include <sys/file.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <wx/log.h>

#include <atomic>

namespace {

// Wire format: one byte message type, four bytes (big-endian) payload length,
// then the payload as a sequence of fields, each a four-byte length and bytes.
enum MsgType : uint8_t {
    MSG_CONNECT = 1,     // magic, topic
    MSG_ACCEPT,          // -
    MSG_REFUSE,          // -
    MSG_EXECUTE,         // data
    MSG_REQUEST,         // item
    MSG_POKE,            // item, data
    MSG_START_ADVISE,    // item
    MSG_STOP_ADVISE,     // item
    MSG_REPLY,           // "1" or "0", [data]
    MSG_ADVISE,          // item, data
};

// Set in the type byte of a message that carries a file descriptor
// (SCM_RIGHTS, sent with the message's first bytes).
const uint8_t kWithDescriptor = 0x80;

const char kMagic[] = "ZORPIPC1";
const size_t kMaxPayload = 64u * 1024 * 1024;  // guards against a garbled peer
const size_t kHeader = 5;

using Clock = std::chrono::steady_clock;

// A file descriptor owned by one holder at a time.
class OwnedFd {
public:
    OwnedFd() = default;
    explicit OwnedFd(int fd) : m_fd(fd) {}
    OwnedFd(OwnedFd&& o) noexcept : m_fd(o.Release()) {}
    OwnedFd& operator=(OwnedFd&& o) noexcept {
        if (this != &o) Reset(o.Release());
        return *this;
    }
    ~OwnedFd() { Reset(-1); }
    int Get() const { return m_fd; }
    int Release() {
        int fd = m_fd;
        m_fd = -1;
        return fd;
    }
    void Reset(int fd) {
        if (m_fd >= 0) close(m_fd);
        m_fd = fd;
    }

private:
    int m_fd = -1;
};

struct Message {
    uint8_t type = 0;
    std::vector<std::string> fields;
    OwnedFd fd;  // a descriptor that came with the message
    const std::string& Field(size_t i) const {
        static const std::string empty;
        return i < fields.size() ? fields[i] : empty;
    }
};

void PutU32(std::string& out, uint32_t v) {
    out.push_back(char((v >> 24) & 0xff));
    out.push_back(char((v >> 16) & 0xff));
    out.push_back(char((v >> 8) & 0xff));
    out.push_back(char(v & 0xff));
}

uint32_t GetU32(const char* p) {
    const unsigned char* u = reinterpret_cast<const unsigned char*>(p);
    return (uint32_t(u[0]) << 24) | (uint32_t(u[1]) << 16) | (uint32_t(u[2]) << 8) | uint32_t(u[3]);
}

std::string Encode(uint8_t type, std::initializer_list<std::string> fields) {
    std::string payload;
    for (const auto& f : fields) {
        PutU32(payload, uint32_t(f.size()));
        payload += f;
    }
    std::string out;
    out.push_back(char(type));
    PutU32(out, uint32_t(payload.size()));
    return out + payload;
}

std::string Utf8(const wxString& s) {
    const wxScopedCharBuffer b = s.utf8_str();
    return std::string(b.data(), b.length());
}

wxString FromUtf8(const std::string& s) {
    return wxString::FromUTF8(s.data(), s.size());
}

// Bytes received on one socket, cut into messages.
class Reader {
public:
    // Reads what is there without waiting. False on end of stream or error.
    bool Fill(int fd) {
        char buf[65536];
        for (;;) {
            iovec iov{buf, sizeof buf};
            alignas(cmsghdr) char control[CMSG_SPACE(4 * sizeof(int))];
            msghdr mh{};
            mh.msg_iov = &iov;
            mh.msg_iovlen = 1;
            mh.msg_control = control;
            mh.msg_controllen = sizeof control;
            ssize_t n = recvmsg(fd, &mh, MSG_DONTWAIT | MSG_CMSG_CLOEXEC);
            if (n > 0) TakeDescriptors(mh);
            if (n > 0) {
                m_buf.append(buf, size_t(n));
                if (size_t(n) < sizeof buf) return true;
                continue;
            }
            if (n == 0) return false;
            if (errno == EINTR) continue;
            return errno == EAGAIN || errno == EWOULDBLOCK;
        }
    }
    // Takes the next whole message; bad is set for a malformed one.
    bool Next(Message& msg, bool& bad) {
        bad = false;
        if (m_buf.size() < kHeader) return false;
        uint32_t len = GetU32(m_buf.data() + 1);
        if (len > kMaxPayload) { bad = true; return false; }
        if (m_buf.size() < kHeader + len) return false;
        msg.type = uint8_t(m_buf[0]);
        msg.fields.clear();
        msg.fd.Reset(-1);
        if (msg.type & kWithDescriptor) {
            // The descriptor came with the message's first bytes, so it is here.
            msg.type = uint8_t(msg.type & ~kWithDescriptor);
            if (!m_fds.empty()) {
                msg.fd = std::move(m_fds.front());
                m_fds.pop_front();
            }
        }
        size_t pos = kHeader, end = kHeader + len;
        while (pos < end) {
            if (end - pos < 4) { bad = true; return false; }
            uint32_t flen = GetU32(m_buf.data() + pos);
            pos += 4;
            if (flen > end - pos) { bad = true; return false; }
            msg.fields.emplace_back(m_buf, pos, flen);
            pos += flen;
        }
        m_buf.erase(0, end);
        return true;
    }

private:
    void TakeDescriptors(msghdr& mh) {
        for (cmsghdr* c = CMSG_FIRSTHDR(&mh); c; c = CMSG_NXTHDR(&mh, c)) {
            if (c->cmsg_level != SOL_SOCKET || c->cmsg_type != SCM_RIGHTS) continue;
            const size_t count = (c->cmsg_len - CMSG_LEN(0)) / sizeof(int);
            for (size_t i = 0; i < count; ++i) {
                int fd;
                std::memcpy(&fd, CMSG_DATA(c) + i * sizeof(int), sizeof fd);
                m_fds.emplace_back(fd);
            }
        }
    }

    std::string m_buf;
    std::deque<OwnedFd> m_fds;  // received, not yet taken by a message
};

// Sends bytes with a descriptor attached (SCM_RIGHTS).
ssize_t SendWithDescriptor(int fd, const std::string& bytes, int attached) {
    iovec iov{const_cast<char*>(bytes.data()), bytes.size()};
    alignas(cmsghdr) char control[CMSG_SPACE(sizeof(int))];
    std::memset(control, 0, sizeof control);
    msghdr mh{};
    mh.msg_iov = &iov;
    mh.msg_iovlen = 1;
    mh.msg_control = control;
    mh.msg_controllen = sizeof control;
    cmsghdr* c = CMSG_FIRSTHDR(&mh);
    c->cmsg_level = SOL_SOCKET;
    c->cmsg_type = SCM_RIGHTS;
    c->cmsg_len = CMSG_LEN(sizeof(int));
    std::memcpy(CMSG_DATA(c), &attached, sizeof attached);
    return sendmsg(fd, &mh, MSG_NOSIGNAL | MSG_DONTWAIT);
}

// Writes all bytes, waiting at most timeoutMs for room in the socket. A
// descriptor (attached >= 0) goes with the first bytes.
bool WriteAll(int fd, const std::string& bytes, int timeoutMs, int attached = -1) {
    size_t done = 0;
    const auto deadline = Clock::now() + std::chrono::milliseconds(timeoutMs);
    while (done < bytes.size()) {
        ssize_t n = attached >= 0 ? SendWithDescriptor(fd, bytes, attached)
                                  : send(fd, bytes.data() + done, bytes.size() - done, MSG_NOSIGNAL | MSG_DONTWAIT);
        if (n > 0) attached = -1;
        if (n > 0) { done += size_t(n); continue; }
        if (n < 0 && errno == EINTR) continue;
        if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) {
            auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count();
            if (left <= 0) return false;
            pollfd p{fd, POLLOUT, 0};
            if (poll(&p, 1, int(left)) < 0 && errno != EINTR) return false;
            continue;
        }
        return false;
    }
    return true;
}

// One socket shared by the I/O thread (reading) and the main thread (writing,
// closing). The descriptor is closed when the last holder lets go; before that
// a close is a shutdown, which the reader sees as end of stream.
struct Channel {
    explicit Channel(int f) : fd(f) {}
    ~Channel() { if (fd >= 0) close(fd); }
    // attached: a descriptor sent with the bytes (the caller keeps its own).
    bool Send(const std::string& bytes, int timeoutMs, int attached = -1) {
        std::lock_guard<std::mutex> lock(writeMutex);
        if (!open) return false;
        if (!WriteAll(fd, bytes, timeoutMs, attached)) {
            Shut();
            return false;
        }
        return true;
    }
    void Shut() {
        if (open.exchange(false)) shutdown(fd, SHUT_RDWR);
    }
    int fd;
    std::mutex writeMutex;
    std::atomic<bool> open{true};
};

// Time a server waits for a slow client to take a reply or advise.
const int kServerWriteTimeout = 10000;

bool MakePrivateDir(const std::string& dir) {
    if (mkdir(dir.c_str(), 0700) != 0 && errno != EEXIST) return false;
    struct stat st;
    if (lstat(dir.c_str(), &st) != 0 || !S_ISDIR(st.st_mode) || st.st_uid != getuid()) return false;
    if ((st.st_mode & 077) != 0 && chmod(dir.c_str(), 0700) != 0) return false;
    return true;
}

// mkdir -p for the runtime folder itself, when a test or session points it at
// a folder that does not exist yet.
bool MakeDirs(const std::string& path) {
    struct stat st;
    if (stat(path.c_str(), &st) == 0) return S_ISDIR(st.st_mode);
    size_t slash = path.find_last_of('/');
    if (slash != std::string::npos && slash > 0 && !MakeDirs(path.substr(0, slash))) return false;
    return mkdir(path.c_str(), 0700) == 0 || errno == EEXIST;
}

std::string SocketFolder() {
    const char* rt = std::getenv("XDG_RUNTIME_DIR");
    if (rt && rt[0] == '/') {
        std::string base(rt);
        while (base.size() > 1 && base.back() == '/') base.pop_back();
        if (MakeDirs(base) && MakePrivateDir(base + "/zorp")) return base + "/zorp";
    }
    // The shared temporary folder: another user may have made the name first
    // (or a link there), which MakePrivateDir refuses.
    const char* tmp = std::getenv("TMPDIR");
    std::string tmpBase = tmp && tmp[0] == '/' ? std::string(tmp) : std::string("/tmp");
    while (tmpBase.size() > 1 && tmpBase.back() == '/') tmpBase.pop_back();
    const std::string shared = tmpBase + "/zorp-" + std::to_string(getuid());
    if (MakePrivateDir(shared)) return shared;
    // Then a folder below the user's own cache folder, per host (a home
    // folder may be shared by several machines).
    std::string cache;
    const char* xdgCache = std::getenv("XDG_CACHE_HOME");
    const char* home = std::getenv("HOME");
    if (xdgCache && xdgCache[0] == '/')
        cache = xdgCache;
    else if (home && home[0] == '/')
        cache = std::string(home) + "/.cache";
    char host[64] = "";
    gethostname(host, sizeof host - 1);
    if (!cache.empty() && MakeDirs(cache)) {
        const std::string own = cache + "/zorp-run-" + std::string(host);
        if (MakePrivateDir(own)) return own;
    }
    static std::atomic<bool> said{false};
    if (!said.exchange(true)) {
        wxLogWarning("The folder \"%s\" belongs to another user and no private folder could be made; the single "
                     "instance and the render service are off. Set XDG_RUNTIME_DIR to a folder of your own.",
                     wxString::FromUTF8(shared));
    }
    return std::string();
}

// Socket path without the ".sock" ending, or empty.
std::string SocketBase(const wxString& service) {
    const std::string folder = SocketFolder();
    if (folder.empty()) return std::string();
    const std::string exact = Utf8(service);
    uint32_t hash = 2166136261u;  // FNV-1a
    for (unsigned char c : exact) { hash ^= c; hash *= 16777619u; }
    std::string name;
    for (unsigned char c : exact) {
        if (name.size() >= 40) break;
        if (c >= 'A' && c <= 'Z') name.push_back(char(c - 'A' + 'a'));
        else if ((c >= 'a' && c <= 'z') || (c >= '0' && c <= '9')) name.push_back(char(c));
        else name.push_back('_');
    }
    char hex[16];
    snprintf(hex, sizeof hex, "-%08x", hash);
    return folder + "/" + name + hex;
}

bool FillAddress(const std::string& path, sockaddr_un& addr) {
    std::memset(&addr, 0, sizeof addr);
    addr.sun_family = AF_UNIX;
    if (path.empty() || path.size() >= sizeof addr.sun_path) return false;
    std::memcpy(addr.sun_path, path.c_str(), path.size() + 1);
    return true;
}

}  // namespace

wxString ZORPIpcSocketPath(const wxString& service) {
    std::string base = SocketBase(service);
    return base.empty() ? wxString() : wxString::FromUTF8(base + ".sock");
}

// ---------------------------------------------------------------------------
// Connection

struct ZORPIpcConnection::Impl {
    std::shared_ptr<Channel> channel;
    wxString topic;
    int timeout = 60000;
    int requestLimit = 0;
    bool connected = false;
    // client side
    ZORPIpcClient* client = nullptr;
    Reader reader;
    bool inRequest = false;
    OwnedFd replyFd;  // came with the last reply
    OwnedFd adviseFd;  // came with the advise being handled
    // server side
    std::weak_ptr<ZORPIpcServerState> server;
    uint64_t id = 0;
    std::set<wxString> advised;
};

ZORPIpcConnection::ZORPIpcConnection() : m_impl(new Impl) {}

const wxString& ZORPIpcConnection::GetTopic() const { return m_impl->topic; }
void ZORPIpcConnection::SetTimeout(int milliseconds) { m_impl->timeout = milliseconds; }
int ZORPIpcConnection::GetTimeout() const { return m_impl->timeout; }
void ZORPIpcConnection::SetRequestLimit(int milliseconds) { m_impl->requestLimit = milliseconds > 0 ? milliseconds : 0; }
int ZORPIpcConnection::GetRequestLimit() const { return m_impl->requestLimit; }

bool ZORPIpcConnection::OnExecute(const wxString&, const std::string&) { return false; }
bool ZORPIpcConnection::OnRequest(const wxString&, const wxString&, std::string&) { return false; }
bool ZORPIpcConnection::OnPoke(const wxString&, const wxString&, const std::string&) { return false; }
bool ZORPIpcConnection::OnStartAdvise(const wxString&, const wxString&) { return true; }
bool ZORPIpcConnection::OnStopAdvise(const wxString&, const wxString&) { return true; }
bool ZORPIpcConnection::OnAdvise(const wxString&, const wxString&, const std::string&) { return false; }
void ZORPIpcConnection::OnDisconnect() {}

// ---------------------------------------------------------------------------
// Server state, shared with the I/O thread

struct ZORPIpcServerState : std::enable_shared_from_this<ZORPIpcServerState> {
    struct Event {
        uint64_t id;
        bool closed;  // the peer hung up
        Message msg;
        std::shared_ptr<Channel> channel;  // with a new peer's first message
    };
    struct Peer {
        std::shared_ptr<Channel> channel;
        Reader reader;
        bool announced = false;
    };
    struct Entry {
        std::shared_ptr<Channel> channel;
        ZORPIpcConnection* conn = nullptr;  // null until accepted
    };

    ZORPIpcServer* owner = nullptr;
    std::string socketPath, lockPath;
    int listenFd = -1, lockFd = -1, wake[2] = {-1, -1};
    std::thread io;
    std::atomic<bool> stopping{false};

    std::mutex mutex;  // guards events and posted
    std::deque<Event> events;
    bool posted = false;

    // main thread only
    std::map<uint64_t, Entry> entries;
    bool dispatching = false;
    uint64_t current = 0;       // connection whose message is being handled
    bool closeCurrent = false;  // its connection went away meanwhile
    OwnedFd replyFd;            // goes with the reply to that message

    ~ZORPIpcServerState() {
        for (int fd : {listenFd, wake[0], wake[1]})
            if (fd >= 0) close(fd);
        ReleaseLock();
    }

    // The lock file goes while it is still held (see TakeLockFile): each
    // server's name would otherwise leave a file behind for good.
    void ReleaseLock() {
        if (lockFd < 0) return;
        unlink(lockPath.c_str());
        close(lockFd);
        lockFd = -1;
    }

    void Push(Event ev) {
        bool post = false;
        {
            std::lock_guard<std::mutex> lock(mutex);
            events.push_back(std::move(ev));
            if (!posted) posted = post = true;
        }
        if (post && wxAppConsole::GetInstance()) {
            std::weak_ptr<ZORPIpcServerState> weak = shared_from_this();
            wxAppConsole::GetInstance()->CallAfter([weak] {
                if (auto self = weak.lock()) self->Dispatch();
            });
        }
    }

    void IoLoop() {
        std::map<uint64_t, Peer> peers;
        uint64_t nextId = 1;
        while (!stopping) {
            std::vector<pollfd> fds;
            std::vector<uint64_t> ids;
            fds.push_back({wake[0], POLLIN, 0});
            fds.push_back({listenFd, POLLIN, 0});
            for (auto& p : peers) {
                fds.push_back({p.second.channel->fd, POLLIN, 0});
                ids.push_back(p.first);
            }
            int r = poll(fds.data(), fds.size(), -1);
            if (r < 0) {
                if (errno == EINTR) continue;
                break;
            }
            if (fds[0].revents) {
                char buf[64];
                while (read(wake[0], buf, sizeof buf) > 0) {}
            }
            if (stopping) break;
            if (fds[1].revents & POLLIN) {
                int fd = accept4(listenFd, nullptr, nullptr, SOCK_NONBLOCK | SOCK_CLOEXEC);
                if (fd >= 0) {
                    ucred cred{};
                    socklen_t len = sizeof cred;
                    // Only peers of this user: the folder's mode says so already,
                    // the check holds even where the folder was set up by others.
                    if (getsockopt(fd, SOL_SOCKET, SO_PEERCRED, &cred, &len) == 0 && cred.uid == getuid()) {
                        Peer p;
                        p.channel = std::make_shared<Channel>(fd);
                        peers.emplace(nextId++, std::move(p));
                    } else {
                        close(fd);
                    }
                }
            }
            for (size_t i = 2; i < fds.size(); ++i) {
                if (!fds[i].revents) continue;
                const uint64_t id = ids[i - 2];
                Peer& peer = peers[id];
                bool alive = peer.reader.Fill(peer.channel->fd);
                Message msg;
                bool bad = false;
                while (peer.reader.Next(msg, bad)) {
                    Event ev{id, false, std::move(msg), nullptr};
                    if (!peer.announced) {
                        ev.channel = peer.channel;
                        peer.announced = true;
                    }
                    Push(std::move(ev));
                }
                if (!alive || bad) {
                    peer.channel->Shut();
                    if (peer.announced) Push(Event{id, true, Message(), nullptr});
                    peers.erase(id);
                }
            }
        }
        for (auto& p : peers) p.second.channel->Shut();
    }

    void Stop() {
        if (!io.joinable()) return;
        stopping = true;
        char c = 1;
        if (write(wake[1], &c, 1) < 0) {}
        io.join();
    }

    // Main thread: handles queued events in order, one at a time. A call made
    // while a handler runs (the handler pumped the event loop) leaves the rest
    // to the running loop.
    void Dispatch() {
        if (dispatching) return;
        auto keep = shared_from_this();
        dispatching = true;
        for (;;) {
            Event ev;
            {
                std::lock_guard<std::mutex> lock(mutex);
                if (events.empty() || !owner) {
                    posted = false;
                    break;
                }
                ev = std::move(events.front());
                events.pop_front();
            }
            Handle(ev);
        }
        dispatching = false;
    }

    void Handle(Event& ev) {
        if (ev.channel) entries[ev.id].channel = ev.channel;
        auto it = entries.find(ev.id);
        if (it == entries.end()) return;  // closed by us meanwhile
        std::shared_ptr<Channel> channel = it->second.channel;
        ZORPIpcConnection* conn = it->second.conn;
        if (ev.closed) {
            entries.erase(it);
            if (conn) {
                // No notice for a link that this side closed itself.
                const bool notify = conn->m_impl->connected;
                conn->m_impl->connected = false;
                conn->m_impl->server.reset();
                if (notify) conn->OnDisconnect();
                delete conn;
            }
            return;
        }
        current = ev.id;
        closeCurrent = false;
        std::string reply;
        if (!conn) {
            // The first message must open a conversation.
            ZORPIpcConnection* made = nullptr;
            const wxString topic = FromUtf8(ev.msg.Field(1));
            if (ev.msg.type == MSG_CONNECT && ev.msg.Field(0) == kMagic && owner)
                made = owner->OnAcceptConnection(topic);
            if (made && owner && entries.count(ev.id)) {
                ZORPIpcConnection::Impl& d = *made->m_impl;
                d.channel = channel;
                d.topic = topic;
                d.connected = true;
                d.server = shared_from_this();
                d.id = ev.id;
                entries[ev.id].conn = made;
                channel->Send(Encode(MSG_ACCEPT, {}), kServerWriteTimeout);
            } else {
                delete made;
                channel->Send(Encode(MSG_REFUSE, {}), kServerWriteTimeout);
                channel->Shut();
                entries.erase(ev.id);
            }
            current = 0;
            return;
        }
        // Copies: the handler may delete the connection.
        const wxString topic = conn->m_impl->topic;
        const wxString item = FromUtf8(ev.msg.Field(0));
        bool ok = false;
        switch (ev.msg.type) {
        case MSG_EXECUTE:
            ok = conn->OnExecute(topic, ev.msg.Field(0));
            break;
        case MSG_REQUEST:
            ok = conn->OnRequest(topic, item, reply);
            break;
        case MSG_POKE:
            ok = conn->OnPoke(topic, item, ev.msg.Field(1));
            break;
        case MSG_START_ADVISE:
            ok = conn->OnStartAdvise(topic, item);
            if (ok && entries.count(ev.id)) conn->m_impl->advised.insert(item);
            break;
        case MSG_STOP_ADVISE:
            ok = conn->OnStopAdvise(topic, item);
            if (entries.count(ev.id)) conn->m_impl->advised.erase(item);
            break;
        default:
            channel->Shut();
            return;  // the peer breaks the protocol; its end of stream follows
        }
        std::string bytes = Encode(MSG_REPLY, {ok ? "1" : "0", ok ? reply : std::string()});
        OwnedFd attached = std::move(replyFd);
        if (ok && attached.Get() >= 0) bytes[0] = char(bytes[0] | kWithDescriptor);
        else attached.Reset(-1);
        channel->Send(bytes, kServerWriteTimeout, attached.Get());
        if (closeCurrent) channel->Shut();
        current = 0;
        closeCurrent = false;
    }

    // A connection closes its link (main thread); the object stays ours and
    // is deleted when the I/O thread reports the end of the stream.
    void CloseLink(uint64_t id) {
        auto it = entries.find(id);
        if (it == entries.end()) return;
        if (id == current) closeCurrent = true;  // its reply still goes out
        else it->second.channel->Shut();
    }

    // A connection object goes away (main thread).
    void Detach(uint64_t id) {
        CloseLink(id);
        entries.erase(id);
    }
};

ZORPIpcConnection::~ZORPIpcConnection() {
    Impl& d = *m_impl;
    if (auto server = d.server.lock()) server->Detach(d.id);
    else if (d.channel) d.channel->Shut();
    if (d.client) {
        auto& list = d.client->m_connections;
        for (auto it = list.begin(); it != list.end(); ++it)
            if (*it == this) { list.erase(it); break; }
    }
}

bool ZORPIpcConnection::Disconnect() {
    Impl& d = *m_impl;
    if (!d.channel) return false;
    const bool was = d.connected;
    d.connected = false;
    if (auto server = d.server.lock()) {
        server->CloseLink(d.id);
    } else {
        d.channel->Shut();
    }
    return was;
}

bool ZORPIpcConnection::IsConnected() {
    Impl& d = *m_impl;
    if (!d.connected || !d.channel) return false;
    if (!d.client) return d.channel->open;  // server side: the I/O thread notices hang-ups
    if (d.inRequest) return true;
    bool alive = d.reader.Fill(d.channel->fd);
    Message msg;
    bool bad = false;
    while (d.connected && d.reader.Next(msg, bad)) {
        if (msg.type != MSG_ADVISE) { bad = true; break; }
        HandAdvise(msg.Field(0), msg.Field(1), msg.fd.Release());
    }
    if (d.connected && (!alive || bad)) {
        Lost();
    }
    return d.connected;
}

void ZORPIpcConnection::HandAdvise(const std::string& item, const std::string& data, int fd) {
    Impl& d = *m_impl;
    d.adviseFd.Reset(fd);
    OnAdvise(d.topic, FromUtf8(item), data);
    d.adviseFd.Reset(-1);  // not taken: closed
}

int ZORPIpcConnection::TakeAdviseDescriptor() { return m_impl->adviseFd.Release(); }

void ZORPIpcConnection::Lost() {
    Impl& d = *m_impl;
    if (!d.connected) return;
    d.connected = false;
    if (d.channel) d.channel->Shut();
    OnDisconnect();
}

// A client request: sends it and waits for the reply, handing advises that
// arrive meanwhile to OnAdvise. Any failure closes the link, since a late
// reply would otherwise be taken for the answer to the next request.
bool ZORPIpcConnection::Transact(const std::string& request, std::string* replyData) {
    Impl& d = *m_impl;
    if (!d.client || !IsConnected() || d.inRequest) return false;
    d.inRequest = true;
    d.replyFd.Reset(-1);
    bool ok = false, done = false;
    bool ended = false;  // the server hung up; what it sent before still counts
    // Advises restart the wait for the reply, but never past the request's limit.
    const auto end = d.requestLimit > 0 ? Clock::now() + std::chrono::milliseconds(d.requestLimit)
                                        : Clock::time_point::max();
    auto nextDeadline = [&] { return std::min(end, Clock::now() + std::chrono::milliseconds(d.timeout)); };
    if (d.channel->Send(request, d.timeout)) {
        auto deadline = nextDeadline();
        for (;;) {
            Message msg;
            bool bad = false;
            if (d.reader.Next(msg, bad)) {
                if (msg.type == MSG_ADVISE) {
                    HandAdvise(msg.Field(0), msg.Field(1), msg.fd.Release());
                    if (!d.connected) break;
                    deadline = nextDeadline();
                    continue;
                }
                if (msg.type == MSG_REPLY) {
                    ok = msg.Field(0) == "1";
                    if (replyData) *replyData = msg.Field(1);
                    d.replyFd = std::move(msg.fd);
                    done = true;
                }
                break;  // anything else breaks the protocol
            }
            if (bad || ended) break;
            auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count();
            if (left <= 0) break;
            pollfd p{d.channel->fd, POLLIN, 0};
            int r = poll(&p, 1, int(left));
            if (r < 0 && errno == EINTR) continue;
            if (r < 0) break;
            if (r > 0 && !d.reader.Fill(d.channel->fd)) ended = true;
        }
    }
    d.inRequest = false;
    if (!done || ended) Lost();
    return done && ok;
}

bool ZORPIpcConnection::Execute(const void* data, size_t size) {
    return Transact(Encode(MSG_EXECUTE, {std::string(static_cast<const char*>(data), size)}), nullptr);
}
bool ZORPIpcConnection::Execute(const char* text) { return Execute(text, text ? std::strlen(text) : 0); }
bool ZORPIpcConnection::Execute(const std::string& data) { return Execute(data.data(), data.size()); }
bool ZORPIpcConnection::Execute(const wxString& text) { return Execute(Utf8(text)); }

bool ZORPIpcConnection::Request(const wxString& item, std::string& data) {
    data.clear();
    return Transact(Encode(MSG_REQUEST, {Utf8(item)}), &data);
}

bool ZORPIpcConnection::Poke(const wxString& item, const void* data, size_t size) {
    return Transact(Encode(MSG_POKE, {Utf8(item), std::string(static_cast<const char*>(data), size)}),
                             nullptr);
}
bool ZORPIpcConnection::Poke(const wxString& item, const std::string& data) {
    return Poke(item, data.data(), data.size());
}

bool ZORPIpcConnection::AttachDescriptor(int fd) {
    Impl& d = *m_impl;
    if (d.client || fd < 0) return false;
    auto server = d.server.lock();
    if (!server || server->current != d.id) return false;
    const int copy = fcntl(fd, F_DUPFD_CLOEXEC, 0);
    if (copy < 0) return false;
    server->replyFd.Reset(copy);
    return true;
}

int ZORPIpcConnection::TakeDescriptor() { return m_impl->replyFd.Release(); }

bool ZORPIpcConnection::StartAdvise(const wxString& item) {
    return Transact(Encode(MSG_START_ADVISE, {Utf8(item)}), nullptr);
}
bool ZORPIpcConnection::StopAdvise(const wxString& item) {
    return Transact(Encode(MSG_STOP_ADVISE, {Utf8(item)}), nullptr);
}

bool ZORPIpcConnection::Advise(const wxString& item, const void* data, size_t size) {
    Impl& d = *m_impl;
    if (d.client || !d.connected || !d.channel || !d.advised.count(item)) return false;
    return d.channel->Send(
        Encode(MSG_ADVISE, {Utf8(item), std::string(static_cast<const char*>(data), size)}), kServerWriteTimeout);
}
bool ZORPIpcConnection::Advise(const wxString& item, const std::string& data) {
    return Advise(item, data.data(), data.size());
}
bool ZORPIpcConnection::Advise(const wxString& item, const std::string& data, int fd) {
    Impl& d = *m_impl;
    if (fd < 0) return Advise(item, data);
    if (d.client || !d.connected || !d.channel || !d.advised.count(item)) return false;
    std::string bytes = Encode(MSG_ADVISE, {Utf8(item), data});
    bytes[0] = char(bytes[0] | kWithDescriptor);
    return d.channel->Send(bytes, kServerWriteTimeout, fd);
}
bool ZORPIpcConnection::Advise(const wxString& item, const wxString& text) { return Advise(item, Utf8(text)); }

// ---------------------------------------------------------------------------
// Server

namespace {

// The lock file at `path`, opened and locked exclusively without waiting; -1
// when a live server holds it. A server that ends removes its lock file
// while it still holds the lock, so a lock taken on a file no longer at the
// path (opened just before the removal) is no lock on the service: the file
// now there is tried instead.
int TakeLockFile(const std::string& path) {
    for (int attempt = 0; attempt < 8; ++attempt) {
        const int fd = open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
        if (fd < 0) return -1;
        if (flock(fd, LOCK_EX | LOCK_NB) != 0) {
            close(fd);
            return -1;
        }
        struct stat held {}, named {};
        if (fstat(fd, &held) == 0 && stat(path.c_str(), &named) == 0 && held.st_dev == named.st_dev &&
            held.st_ino == named.st_ino)
            return fd;
        close(fd);
    }
    return -1;
}

}  // namespace

ZORPIpcServer::ZORPIpcServer() {}

ZORPIpcServer::~ZORPIpcServer() {
    if (!m_state) return;
    auto state = m_state;
    state->Stop();
    state->owner = nullptr;
    while (!state->entries.empty()) {
        auto it = state->entries.begin();
        ZORPIpcConnection* conn = it->second.conn;
        it->second.channel->Shut();
        state->entries.erase(it);
        if (conn) {
            conn->m_impl->connected = false;
            conn->m_impl->server.reset();
            delete conn;
        }
    }
    if (!state->socketPath.empty()) unlink(state->socketPath.c_str());
    // The lock goes last, so a new server never sees our socket as its own.
    state->ReleaseLock();
}

const wxString& ZORPIpcServer::GetServiceName() const { return m_service; }

size_t ZORPIpcServer::GetConnectionCount() const {
    if (!m_state) return 0;
    size_t n = 0;
    for (auto& e : m_state->entries)
        if (e.second.conn) ++n;
    return n;
}

ZORPIpcConnection* ZORPIpcServer::OnAcceptConnection(const wxString&) { return nullptr; }

bool ZORPIpcServer::Create(const wxString& service) {
    if (m_state || !wxAppConsole::GetInstance() || service.empty()) return false;
    const std::string base = SocketBase(service);
    if (base.empty()) return false;
    auto state = std::make_shared<ZORPIpcServerState>();
    state->lockPath = base + ".lock";
    const std::string path = base + ".sock";
    sockaddr_un addr;
    if (!FillAddress(path, addr)) return false;

    // The lock file is held for the server's life: while it is held, the
    // socket beside it belongs to a live server; otherwise it is stale.
    state->lockFd = TakeLockFile(state->lockPath);
    if (state->lockFd < 0) return false;
    unlink(path.c_str());

    state->listenFd = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
    if (state->listenFd < 0) return false;
    if (bind(state->listenFd, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0) return false;
    state->socketPath = path;
    chmod(path.c_str(), 0600);
    if (listen(state->listenFd, 64) != 0) return false;
    if (pipe2(state->wake, O_CLOEXEC | O_NONBLOCK) != 0) return false;

    state->owner = this;
    m_service = service;
    m_state = state;
    ZORPIpcServerState* raw = state.get();
    state->io = std::thread([raw] { raw->IoLoop(); });
    return true;
}

// ---------------------------------------------------------------------------
// Client

ZORPIpcClient::ZORPIpcClient() {}

ZORPIpcClient::~ZORPIpcClient() {
    while (!m_connections.empty()) delete m_connections.back();  // each removes itself
}

ZORPIpcConnection* ZORPIpcClient::OnMakeConnection() { return new ZORPIpcConnection; }

ZORPIpcConnection* ZORPIpcClient::MakeConnection(const wxString&, const wxString& service, const wxString& topic) {
    return Connect(service, topic);
}

ZORPIpcConnection* ZORPIpcClient::Connect(const wxString& service, const wxString& topic) {
    const std::string base = SocketBase(service);
    sockaddr_un addr;
    if (base.empty() || !FillAddress(base + ".sock", addr)) return nullptr;
    int fd = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
    if (fd < 0) return nullptr;
    auto channel = std::make_shared<Channel>(fd);
    // Non-blocking, so a server that stopped accepting (full backlog) costs
    // the time-out, not a hang.
    if (connect(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0) {
        if (errno != EAGAIN && errno != EINPROGRESS && errno != EINTR) return nullptr;
        pollfd p{fd, POLLOUT, 0};
        int err = 0;
        socklen_t len = sizeof err;
        if (poll(&p, 1, GetConnectTimeout()) <= 0 || getsockopt(fd, SOL_SOCKET, SO_ERROR, &err, &len) != 0 || err != 0)
            return nullptr;
    }
    if (!channel->Send(Encode(MSG_CONNECT, {kMagic, Utf8(topic)}), GetConnectTimeout())) return nullptr;

    // Wait for the server's answer.
    Reader reader;
    Message msg;
    bool bad = false;
    const auto deadline = Clock::now() + std::chrono::milliseconds(GetConnectTimeout());
    for (;;) {
        if (reader.Next(msg, bad)) break;
        if (bad) return nullptr;
        auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count();
        if (left <= 0) return nullptr;
        pollfd p{fd, POLLIN, 0};
        int pr = poll(&p, 1, int(left));
        if (pr < 0 && errno != EINTR) return nullptr;
        if (pr > 0 && !reader.Fill(fd)) {
            if (reader.Next(msg, bad)) break;
            return nullptr;
        }
    }
    if (msg.type != MSG_ACCEPT) return nullptr;

    ZORPIpcConnection* conn = OnMakeConnection();
    if (!conn) return nullptr;
    ZORPIpcConnection::Impl& d = *conn->m_impl;
    d.channel = channel;
    d.reader = std::move(reader);
    d.topic = topic;
    d.timeout = m_timeout;
    d.connected = true;
    d.client = this;
    m_connections.push_back(conn);
    return conn;
}
