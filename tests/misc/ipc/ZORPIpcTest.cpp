// The local IPC layer: socket naming, request kinds, advises during a waiting
// request, concurrent clients, and a server that dies or stops answering.
#include <gtest/gtest.h>

#include <wx/app.h>
#include <wx/utils.h>

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <functional>
#include <thread>

#include <signal.h>
#include <sys/mman.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include "ModalAnswerer.h"
#include "TestUtil.h"
#include "ipc/ZORPIpc.h"

namespace {

using namespace std::chrono_literals;

// Runs the main thread's events until done() or the time is up.
bool PumpUntil(const std::function<bool()>& done, std::chrono::milliseconds limit = 20s) {
    // A steady clock keeps the limit right when the system time is changed during a test.
    const auto end = std::chrono::steady_clock::now() + limit;
    while (!done()) {
        // done() is asked before the clock, so a condition that already holds succeeds even with
        // no time left.
        if (std::chrono::steady_clock::now() > end) return false;
        // A client waiting on its own thread depends on this loop: the servers of these tests
        // belong to the main thread and do their work from its events.
        wxTheApp->ProcessPendingEvents();
        zorptest::Yield();
        std::this_thread::sleep_for(1ms);
    }
    return true;
}

// Runs fn on a thread while the main thread serves events.
void RunClient(const std::function<void()>& fn) {
    std::atomic<bool> done{false};
    std::thread t([&] {
        fn();
        // A failed ASSERT inside fn only returns from fn, so done is still set and the loop above
        // does not run to its limit.
        done = true;
    });
    bool finished = PumpUntil([&] { return done.load(); }, 60s);
    // The join comes before the assertion, because leaving with a joinable thread would terminate
    // the process. It also makes everything fn wrote visible to the main thread.
    t.join();
    ASSERT_TRUE(finished);
}

// Server connection of the tests. Executes: "ok" true, "no" false,
// "tick N" advises "Tick" N times then true, "echo..." stores the bytes,
// "drop" deletes its own connection and "bye" closes it; both still answer true.
class TestServerConnection : public ZORPIpcConnection {
public:
    // Kept beyond the connection, which the server deletes when the client goes.
    static std::string lastExecute;
    static std::string lastPoke;
    // The counters are static and run on from test to test in one process, so a test that expects
    // exact numbers sets them to 0 first.
    static std::atomic<int> executes;
    static std::atomic<int> files;

protected:
    // The return value travels back as the result of the client's Execute, so each command picks
    // its own answer.
    bool OnExecute(const wxString&, const std::string& data) override {
        ++executes;
        lastExecute = data;
        if (data.rfind("tick ", 0) == 0) {
            // Skips the five characters of "tick ", so "tick 3" gives 3.
            int n = std::atoi(data.c_str() + 5);
            // The advises go out before the handler returns, so they reach the client while it
            // still waits for the reply.
            for (int i = 0; i < n; ++i) Advise("Tick", std::string("Tick"));
            return true;
        }
        if (data == "drop") {
            // After the delete no member may be touched, only a constant returned.
            // ServerGoingAwayFailsTheClient expects that true to reach the client all the same.
            delete this;
            return true;
        }
        if (data == "bye") {
            Disconnect();
            return true;
        }
        // Answers whether the number is even: "parity 2005" gives false, "parity 2006" true. The
        // client can work out the right answer itself and so notice a reply meant for another.
        if (data.rfind("parity ", 0) == 0) return std::atoi(data.c_str() + 7) % 2 == 0;
        return data != "no";
    }
    bool OnRequest(const wxString&, const wxString& item, std::string& data) override {
        if (item == "file" || item == "file-refused") {
            // A file only the reply can take along: its name is gone.
            int fd = memfd_create("ipc-test", MFD_CLOEXEC);
            // The counter goes up before the outcome is known, so a refused file uses up a number
            // too.
            const std::string text = "shared " + std::to_string(++files);
            if (fd < 0 || write(fd, text.data(), text.size()) != ssize_t(text.size())) return false;
            EXPECT_TRUE(AttachDescriptor(fd));
            // The handler closes its own descriptor straight after attaching it. A memfd lives as
            // long as some descriptor refers to it, so the client can still read the file.
            close(fd);
            data = "with file";
            // "file-refused" attaches its file first and only then fails, which tests that the
            // file does not turn up with a later reply.
            return item == "file";
        }
        if (item != "size") return false;
        data = "612|792";
        return true;
    }
    bool OnPoke(const wxString&, const wxString& item, const std::string& data) override {
        // Stored before the item is judged, so the data of a refused poke is kept as well.
        lastPoke = data;
        return item == "path";
    }
    bool OnStartAdvise(const wxString&, const wxString& item) override { return item == "Tick"; }
};
std::atomic<int> TestServerConnection::executes{0};
std::atomic<int> TestServerConnection::files{0};
std::string TestServerConnection::lastExecute;
std::string TestServerConnection::lastPoke;

// Accepts the topic "Talk" alone. Returning null refuses the client, whose Connect then gives
// null.
class TestServer : public ZORPIpcServer {
public:
    TestServerConnection* last = nullptr;

protected:
    ZORPIpcConnection* OnAcceptConnection(const wxString& topic) override {
        if (topic != "Talk") return nullptr;
        last = new TestServerConnection;
        return last;
    }
};

// Client end that counts what arrives, so a test can compare the numbers right after a call
// returns.
class CountingConnection : public ZORPIpcConnection {
public:
    int advises = 0;
    int disconnects = 0;
    wxString lastItem;

protected:
    bool OnAdvise(const wxString&, const wxString& item, const std::string& data) override {
        ++advises;
        lastItem = item;
        EXPECT_EQ(data, "Tick");
        return true;
    }
    void OnDisconnect() override { ++disconnects; }
};

// Makes each connection a CountingConnection, which is what allows the tests to static_cast the
// result of Connect. With a plain ZORPIpcClient that cast would be wrong.
class CountingClient : public ZORPIpcClient {
protected:
    ZORPIpcConnection* OnMakeConnection() override { return new CountingConnection; }
};

// Every test gets a new fixture and with it an isolated home, so sockets and lock files of one
// test are not met by the next.
class IpcTest : public testing::Test {
protected:
    zorptest::IsolatedHome home;
};

TEST_F(IpcTest, SocketNameIsSafeAndPrivate) {
    const wxString a = ZORPIpcSocketPath("ZORP Render Service");
    const wxString b = ZORPIpcSocketPath("ZORP_IDE");
    const wxString c = ZORPIpcSocketPath("zorp_ide");
    const wxString evil = ZORPIpcSocketPath("../../etc/x y");
    ASSERT_FALSE(a.empty());
    // The readable part of the name is lower-cased with blanks turned into underscores; a dash and
    // the hash follow.
    EXPECT_TRUE(a.StartsWith(wxString::FromUTF8(home.RuntimeDir() + "/zorp/zorp_render_service-")));
    EXPECT_TRUE(a.EndsWith(".sock"));
    EXPECT_NE(b, c);  // the hash keeps names apart that differ only in case
    EXPECT_EQ(evil.Find("/.."), wxNOT_FOUND);
    // The six characters of "../../" become six underscores, and the later slash and the blank one
    // each, so the name cannot climb out of the folder.
    EXPECT_TRUE(evil.AfterLast('/').StartsWith("______etc_x_y-"));
    // Client and server work out the path separately, so the same name has to give the same path
    // each time.
    EXPECT_EQ(a, ZORPIpcSocketPath("ZORP Render Service"));

    struct stat st;
    ASSERT_EQ(stat((home.RuntimeDir() + "/zorp").c_str(), &st), 0);
    // The mask leaves the permission bits alone; 0700 gives access to the owner only.
    EXPECT_EQ(st.st_mode & 0777, 0700u);
}

TEST_F(IpcTest, OpenFolderIsMadePrivate) {
    ASSERT_TRUE(zorptest::MakeDirs(home.RuntimeDir() + "/zorp"));
    // Set by chmod because the mode given when a folder is made is cut down by the umask.
    chmod((home.RuntimeDir() + "/zorp").c_str(), 0777);
    // Working out the path is enough to tighten the folder; no server has to be created first.
    ASSERT_FALSE(ZORPIpcSocketPath("x").empty());
    struct stat st;
    ASSERT_EQ(stat((home.RuntimeDir() + "/zorp").c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0700u);
}

// Without a runtime folder the shared temporary folder is used; when another
// user took its name first (here: a link to elsewhere), a private folder of
// the user's own, and the service still works there.
TEST_F(IpcTest, TakenTemporaryFolderFallsBackToAPrivateOne) {
    zorptest::EnvOverride noRuntime("XDG_RUNTIME_DIR");
    const std::string tmp = home.Root().Join("tmp");
    ASSERT_TRUE(zorptest::MakeDirs(tmp));
    zorptest::EnvOverride tmpdir("TMPDIR", tmp);
    const std::string shared = tmp + "/zorp-" + std::to_string(getuid());

    EXPECT_TRUE(ZORPIpcSocketPath("x").StartsWith(wxString::FromUTF8(shared + "/")));
    // rmdir takes only an empty folder, so this also shows that asking for the path made the
    // folder but put nothing in it. It frees the name for the link below.
    ASSERT_EQ(rmdir(shared.c_str()), 0);
    const std::string elsewhere = home.Root().Join("elsewhere");
    ASSERT_TRUE(zorptest::MakeDirs(elsewhere));
    ASSERT_EQ(symlink(elsewhere.c_str(), shared.c_str()), 0);

    char host[64] = "";
    // One byte less than the zeroed buffer is offered, so the text stays terminated even when a
    // long host name is cut.
    gethostname(host, sizeof host - 1);
    const std::string own = home.Root().Join("cache") + "/zorp-run-" + host;
    const wxString path = ZORPIpcSocketPath("ZORP Test Service");
    EXPECT_TRUE(path.StartsWith(wxString::FromUTF8(own + "/"))) << path;
    struct stat st;
    // lstat looks at the name itself, so a link put there would not pass for the folder it leads
    // to.
    ASSERT_EQ(lstat(own.c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0700u);

    TestServer server;
    ASSERT_TRUE(server.Create("ZORP Test Service"));
    RunClient([&] {
        CountingClient client;
        // The client finds the path on its own, so this succeeds only if it falls back to the same
        // folder as the server.
        auto* conn = client.Connect("ZORP Test Service", "Talk");
        ASSERT_NE(conn, nullptr);
        EXPECT_TRUE(conn->Execute("ok"));
    });
    // Nothing was put in the folder the link leads to.
    EXPECT_EQ(rmdir(elsewhere.c_str()), 0);
}

TEST_F(IpcTest, RequestKindsAndResults) {
    TestServer server;
    ASSERT_TRUE(server.Create("ZORP Test Service"));
    RunClient([&] {
        CountingClient client;
        EXPECT_EQ(client.Connect("ZORP Test Service", "Other"), nullptr);  // refused topic
        // No server listens under this name, yet the caller sees the same null as for a refused
        // topic.
        EXPECT_EQ(client.Connect("ZORP No Such Service", "Talk"), nullptr);
        auto* conn = static_cast<CountingConnection*>(client.MakeConnection("localhost", "ZORP Test Service", "Talk"));
        ASSERT_NE(conn, nullptr);
        EXPECT_EQ(conn->GetTopic(), "Talk");
        EXPECT_TRUE(conn->Execute("ok"));
        EXPECT_FALSE(conn->Execute("no"));  // the server's result, not just delivery
        // Records keep "|", line ends and 8-bit bytes unchanged.
        const std::string record = "mswindll|1.0|72|80|40|TEMP|(a|b) \xAB" "x\xBB\n";
        EXPECT_TRUE(conn->Execute(record));
        std::string data;
        EXPECT_TRUE(conn->Request("size", data));
        EXPECT_EQ(data, "612|792");
        EXPECT_FALSE(conn->Request("other", data));
        EXPECT_TRUE(conn->Poke("path", std::string("/home/u/job.lm")));
        EXPECT_FALSE(conn->Poke("else", std::string("x")));
        // None of the refusals above ended the link: a false result and a lost connection are
        // different things.
        EXPECT_TRUE(conn->IsConnected());
        EXPECT_EQ(conn->advises, 0);
        EXPECT_EQ(conn->disconnects, 0);
    });
    // Still the record, since requests and pokes do not touch lastExecute. Reading it here is in
    // order because RunClient has joined the client thread.
    EXPECT_EQ(TestServerConnection::lastExecute, "mswindll|1.0|72|80|40|TEMP|(a|b) \xAB" "x\xBB\n");
    // This is the data of the refused poke to "else", which came after the accepted one.
    EXPECT_EQ(TestServerConnection::lastPoke, "x");
    // The client's end is seen and its server connection deleted.
    EXPECT_TRUE(PumpUntil([&] { return server.GetConnectionCount() == 0; }));
}

// The text of a descriptor's file, read from its start; the descriptor is closed.
std::string ReadDescriptor(int fd) {
    // The server's write left the file offset at the end, and a passed descriptor shares that
    // offset, so a plain read would find nothing. pread brings its own offset, the number of bytes
    // gathered so far, and the loop ends at end of file or on an error.
    std::string text;
    char buf[64];
    ssize_t n;
    while ((n = pread(fd, buf, sizeof buf, off_t(text.size()))) > 0) text.append(buf, size_t(n));
    close(fd);
    return text;
}

TEST_F(IpcTest, RepliesCarryFileDescriptors) {
    TestServer server;
    ASSERT_TRUE(server.Create("ZORP Test Service"));
    // Makes the first file "shared 1" whatever tests ran before in this process.
    TestServerConnection::files = 0;
    RunClient([&] {
        CountingClient client;
        auto* conn = client.Connect("ZORP Test Service", "Talk");
        ASSERT_NE(conn, nullptr);
        std::string data;
        // Each reply brings its own file, in order, also between plain replies.
        for (int i = 1; i <= 3; ++i) {
            ASSERT_TRUE(conn->Request("file", data));
            EXPECT_EQ(data, "with file");
            // The descriptor now belongs to the caller; ReadDescriptor closes it.
            const int fd = conn->TakeDescriptor();
            ASSERT_GE(fd, 0);
            EXPECT_EQ(conn->TakeDescriptor(), -1);  // taken once
            EXPECT_EQ(ReadDescriptor(fd), "shared " + std::to_string(i));
            ASSERT_TRUE(conn->Request("size", data));
            // A plain reply must not hand out a file left from the reply before.
            EXPECT_EQ(conn->TakeDescriptor(), -1);
        }
        // A refused request brings none; the link stays in step.
        EXPECT_FALSE(conn->Request("file-refused", data));
        EXPECT_EQ(conn->TakeDescriptor(), -1);
        ASSERT_TRUE(conn->Request("file", data));
        const int fd = conn->TakeDescriptor();
        ASSERT_GE(fd, 0);
        // The loop used the numbers 1 to 3 and the refused request 4, so this file is the fifth.
        EXPECT_EQ(ReadDescriptor(fd), "shared 5");
        // A client cannot attach one.
        EXPECT_FALSE(conn->AttachDescriptor(0));
    });
}

TEST_F(IpcTest, AdvisesArriveWhileTheRequestWaits) {
    TestServer server;
    ASSERT_TRUE(server.Create("ZORP Test Service"));
    RunClient([&] {
        CountingClient client;
        auto* conn = static_cast<CountingConnection*>(client.Connect("ZORP Test Service", "Talk"));
        ASSERT_NE(conn, nullptr);
        // Succeeds although nobody listens: the server's advises without a started loop are
        // dropped and do not fail the request.
        EXPECT_TRUE(conn->Execute("tick 3"));
        EXPECT_EQ(conn->advises, 0);  // no advise loop started yet
        EXPECT_FALSE(conn->StartAdvise("Other"));
        EXPECT_TRUE(conn->StartAdvise("Tick"));
        EXPECT_TRUE(conn->Execute("tick 5"));
        // All five are counted as soon as Execute returns, with no extra waiting, so they were
        // handled during the request.
        EXPECT_EQ(conn->advises, 5);
        EXPECT_EQ(conn->lastItem, "Tick");
        EXPECT_TRUE(conn->StopAdvise("Tick"));
        EXPECT_TRUE(conn->Execute("tick 2"));
        // Still 5 and not 7: the two ticks after StopAdvise did not arrive.
        EXPECT_EQ(conn->advises, 5);
    });
}

TEST_F(IpcTest, ConcurrentClientsGetTheirOwnResults) {
    TestServer server;
    ASSERT_TRUE(server.Create("ZORP Test Service"));
    TestServerConnection::executes = 0;
    std::atomic<int> right{0};
    RunClient([&] {
        std::vector<std::thread> threads;
        for (int t = 0; t < 6; ++t) {
            // t is captured by value, because the loop changes it while the threads are already
            // running.
            threads.emplace_back([&, t] {
                ZORPIpcClient client;
                ZORPIpcConnection* conn = client.Connect("ZORP Test Service", "Talk");
                // A failed connection needs no report of its own: it leaves the total 40 short and
                // the count below fails.
                if (!conn) return;
                for (int i = 0; i < 40; ++i) {
                    // Gives every request its own number, for instance 2005 for thread 2 and step
                    // 5. Neighbouring steps expect opposite answers.
                    const int n = t * 1000 + i;
                    if (conn->Execute("parity " + std::to_string(n)) == (n % 2 == 0)) ++right;
                }
            });
        }
        for (auto& th : threads) th.join();
    });
    EXPECT_EQ(right.load(), 6 * 40);
    // Equal to the number sent, so no request was lost or carried out twice.
    EXPECT_EQ(TestServerConnection::executes.load(), 6 * 40);
}

TEST_F(IpcTest, OneLiveServerPerServiceAndStaleSocketsAreReplaced) {
    // Asking for the path also creates its folder, which the bind below needs.
    const wxString path = ZORPIpcSocketPath("ZORP Test Service");
    // Swaps the ending ".sock" for ".lock"; the lock file lies beside the socket.
    const wxString lock = path.BeforeLast('.') + ".lock";
    // A socket file left by a server that died.
    {
        int fd = socket(AF_UNIX, SOCK_STREAM, 0);
        sockaddr_un addr{};
        addr.sun_family = AF_UNIX;
        strcpy(addr.sun_path, path.utf8_str());
        ASSERT_EQ(bind(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr), 0);
        // Closing a bound Unix socket leaves its file behind, and a later plain bind to that path
        // would fail. This is the state a crashed server leaves.
        close(fd);
    }
    {
        TestServer first;
        ASSERT_TRUE(first.Create("ZORP Test Service"));
        {
            TestServer second;
            EXPECT_FALSE(second.Create("ZORP Test Service"));
        }
        // The refused server leaves the live one's lock alone.
        EXPECT_TRUE(wxFileExists(lock));
        // Tried after the second server was destroyed, so it shows that the clean-up of a refused
        // server did not open the way for another.
        TestServer third;
        EXPECT_FALSE(third.Create("ZORP Test Service"));
        // The live server must still answer after both refusals, which means its socket file was
        // not replaced.
        RunClient([&] {
            ZORPIpcClient client;
            ZORPIpcConnection* conn = client.Connect("ZORP Test Service", "Talk");
            ASSERT_NE(conn, nullptr);
            EXPECT_TRUE(conn->Execute("ok"));
        });
    }
    // A server that ended leaves neither its socket nor its lock file (each
    // interpreter host has a name of its own: they would pile up).
    EXPECT_FALSE(wxFileExists(path));
    EXPECT_FALSE(wxFileExists(lock));
    TestServer again;
    EXPECT_TRUE(again.Create("ZORP Test Service"));
    EXPECT_TRUE(wxFileExists(lock));
}

TEST_F(IpcTest, ServerGoingAwayFailsTheClient) {
    // Held by pointer so that the test can end the server while a client is still connected.
    auto server = std::make_unique<TestServer>();
    ASSERT_TRUE(server->Create("ZORP Test Service"));
    // The client is declared outside the threads because its connections are used on the main
    // thread after each thread has ended.
    CountingClient client;
    CountingConnection* conn = nullptr;
    RunClient([&] {
        conn = static_cast<CountingConnection*>(client.Connect("ZORP Test Service", "Talk"));
        ASSERT_NE(conn, nullptr);
        // A handler that deletes its own connection: the reply still goes out.
        EXPECT_TRUE(conn->Execute("drop"));
    });
    // A failed ASSERT in the lambda leaves only the lambda, so the pointer is checked again before
    // it is used here.
    ASSERT_NE(conn, nullptr);
    // The reply to "drop" comes before the news that the connection has ended, so the test has to
    // wait for the latter.
    EXPECT_TRUE(PumpUntil([&] { return !conn->IsConnected(); }));
    EXPECT_EQ(conn->disconnects, 1);
    // On a connection known to be closed, Execute returns false instead of waiting for the
    // time-out.
    EXPECT_FALSE(conn->Execute("ok"));

    RunClient([&] {
        conn = static_cast<CountingConnection*>(client.Connect("ZORP Test Service", "Talk"));
        ASSERT_NE(conn, nullptr);
        EXPECT_TRUE(conn->Execute("bye"));
    });
    EXPECT_TRUE(PumpUntil([&] { return !conn->IsConnected(); }));
    EXPECT_TRUE(PumpUntil([&] { return server->GetConnectionCount() == 0; }));  // closed and deleted

    RunClient([&] {
        conn = static_cast<CountingConnection*>(client.Connect("ZORP Test Service", "Talk"));
        ASSERT_NE(conn, nullptr);
    });
    // Ends the server with the third connection still open.
    server.reset();
    // No events are served in between, so the call itself has to find out that the server has
    // gone.
    EXPECT_FALSE(conn->Execute("ok"));
    // The count belongs to the third connection, a new object, and shows that the loss was
    // reported once.
    EXPECT_EQ(conn->disconnects, 1);
    EXPECT_FALSE(conn->IsConnected());
}

// --- Two processes -------------------------------------------------------

const char kChildEnv[] = "ZORP_IPC_TEST_CHILD";

// Child side: serves "ZORP Child Service" until asked to die or hang.
class ChildConnection : public ZORPIpcConnection {
protected:
    bool OnExecute(const wxString&, const std::string& data) override {
        // _exit skips destructors and exit handlers, so the client gets no reply and no farewell,
        // only the end of the socket.
        if (data == "die") _exit(3);
        if (data == "hang")
            for (;;) pause();
        if (data == "tick") {
            for (int i = 0; i < 4; ++i) {
                Advise("Tick", std::string("Tick"));
                // The gaps spread the four advises over about 80 ms, so the client has to take
                // them in one by one while it waits.
                std::this_thread::sleep_for(20ms);
            }
        }
        return data != "no";
    }
};

class ChildServer : public ZORPIpcServer {
protected:
    ZORPIpcConnection* OnAcceptConnection(const wxString& topic) override {
        return topic == "Talk" ? new ChildConnection : nullptr;
    }
};

TEST(IpcChild, Serve) {
    // In an ordinary run the variable is unset and this is skipped; TwoProcessTest sets it for the
    // copy it starts.
    if (!std::getenv(kChildEnv)) GTEST_SKIP() << "runs only as the child of a two-process test";
    ChildServer server;
    ASSERT_TRUE(server.Create("ZORP Child Service"));
    // The condition never holds, so this serves for 60 seconds and then ends by itself, even if
    // the parent never kills it. The false result is expected and ignored.
    PumpUntil([] { return false; }, 60s);
}

// Starts this same test program a second time as the server. As there is another process to
// answer, the main thread may block in a request and RunClient is not needed.
class TwoProcessTest : public IpcTest {
protected:
    void SetUp() override {
        wxExecuteEnv env;
        // The map given to wxExecute replaces the child's whole environment, so the current one is
        // copied first. Both processes must see the same folders to arrive at the same socket
        // path.
        wxGetEnvMap(&env.env);
        env.env[kChildEnv] = "1";
        // The filter limits the child to the serving test; without it the child would run the
        // whole program.
        const char* argv[] = {"/proc/self/exe", "--gtest_filter=IpcChild.Serve", nullptr};
        char exe[4096];
        ssize_t n = readlink("/proc/self/exe", exe, sizeof exe - 1);
        ASSERT_GT(n, 0);
        // readlink does not terminate its result; the byte held back above leaves room for the
        // zero.
        exe[n] = 0;
        argv[0] = exe;
        // Returns as soon as the child is started, not when its service is up, which is why
        // ConnectToChild retries.
        m_pid = wxExecute(argv, wxEXEC_ASYNC | wxEXEC_MAKE_GROUP_LEADER, nullptr, &env);
        ASSERT_GT(m_pid, 0);
    }
    void TearDown() override {
        // SIGKILL also ends a child stuck in "hang". The guard matters when SetUp failed early:
        // kill with pid 0 would hit this process's own group.
        if (m_pid > 0) kill(pid_t(m_pid), SIGKILL);
    }
    ZORPIpcConnection* ConnectToChild(ZORPIpcClient& client) {
        // Up to 200 tries with 50 ms between them give the child about 10 seconds to come up,
        // besides the time the tries take.
        for (int i = 0; i < 200; ++i) {
            if (ZORPIpcConnection* c = client.Connect("ZORP Child Service", "Talk")) return c;
            std::this_thread::sleep_for(50ms);
        }
        return nullptr;
    }
    long m_pid = 0;
};

TEST_F(TwoProcessTest, ServerDyingMidRequestFailsTheRequest) {
    CountingClient client;
    auto* conn = static_cast<CountingConnection*>(ConnectToChild(client));
    ASSERT_NE(conn, nullptr);
    EXPECT_TRUE(conn->StartAdvise("Tick"));
    EXPECT_TRUE(conn->Execute("tick"));
    EXPECT_EQ(conn->advises, 4);
    EXPECT_FALSE(conn->Execute("no"));
    const auto start = std::chrono::steady_clock::now();
    EXPECT_FALSE(conn->Execute("die"));
    // The failure must come from the closed socket; waiting for the default time-out of 60000 ms
    // would exceed this limit by far.
    EXPECT_LT(std::chrono::steady_clock::now() - start, 5s);
    EXPECT_EQ(conn->disconnects, 1);
    EXPECT_FALSE(conn->IsConnected());
}

TEST_F(TwoProcessTest, SilentServerTimesOut) {
    ZORPIpcClient client;
    // Set before connecting, and the new connection takes it over, as the check on GetTimeout
    // shows.
    client.SetTimeout(800);
    ZORPIpcConnection* conn = ConnectToChild(client);
    ASSERT_NE(conn, nullptr);
    EXPECT_EQ(conn->GetTimeout(), 800);
    EXPECT_TRUE(conn->Execute("ok"));
    const auto start = std::chrono::steady_clock::now();
    EXPECT_FALSE(conn->Execute("hang"));
    const auto took = std::chrono::steady_clock::now() - start;
    // The lower bound shows that the call really waited; it lies 100 ms under the time-out to
    // allow for coarse timers.
    EXPECT_GE(took, 700ms);
    EXPECT_LT(took, 5s);
    // A request that times out also ends the connection, so it cannot be used for another one.
    EXPECT_FALSE(conn->IsConnected());
    // A second client meets the busy server with a failed hand-shake, not a hang.
    ZORPIpcClient other;
    other.SetConnectTimeout(300);
    // The connect limit is separate: setting it to 300 leaves the request time-out at its default.
    EXPECT_EQ(other.GetTimeout(), 60000);
    const auto before = std::chrono::steady_clock::now();
    EXPECT_EQ(other.Connect("ZORP Child Service", "Talk"), nullptr);
    EXPECT_LT(std::chrono::steady_clock::now() - before, 5s);
}

}  // namespace
