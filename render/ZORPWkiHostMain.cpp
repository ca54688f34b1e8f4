// zorpwkihost: runs the interpreter service for one IDE in a process of its
// own, so that the IDE can stop a job that never ends (by ending this
// process) and survives a job that brings the interpreter down.
//
// Command line: the IPC service name to register (the IDE makes one per
// host). The IDE connects on the topic WKIHostTopic, pokes "Init" with the
// service's settings, then every operation; this program answers the request
// "state" with what the getters say (the page image in shared memory) and
// reports the observer call-backs as advises. It ends when the IDE hangs up.
#include <wx/app.h>
#include <wx/fileconf.h>
#include <wx/log.h>

#include <climits>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include <fcntl.h>
#include <signal.h>
#include <sys/prctl.h>
#include <unistd.h>

#include "WKIGhostscript.h"
#include "WKIHostWire.h"
#include "WKIIdleTrim.h"
#include "WKIPackedPage.h"
#include "WKIPageMemory.h"
#include "WKIService.h"
#include "ipc/ZORPIpc.h"
#include "ZORPRendLimits.h"

namespace {

class HostConnection;

// The host makes no bitmap: the IDE makes its own from the page it is sent.
class HostService : public WKIService {
public:
    using WKIService::WKIService;
    wxBitmap* GetBitmap() override { return nullptr; }
};

// The one service of this program and the link that drives it.
struct HostState {
    std::unique_ptr<wxFileConfig> config;
    std::unique_ptr<WKIService> service;
    HostConnection* link = nullptr;
    long long result = 0;
    // Pages on their way to the IDE: the "P" event, the state and kept pages.
    WKIPageSegment segment;
    // Touched after each operation: an idle host gives its run memory back
    // (made with the service: a timer needs the running application).
    std::unique_ptr<WKIIdleTrim> idleTrim;
};

// Passes the service's call-backs to the IDE.
class EventForwarder : public WKIObserver {
public:
    explicit EventForwarder(HostState& state) : m_state(state) {}
    void NotifyWKIBusy() override { Send(WKIWireWriter().Bytes("B")); }
    void NotifyWKIIdle() override { Send(WKIWireWriter().Bytes("I")); }
    void NotifyWKIBitmapReady(wxBitmap*) override { Send(WKIWireWriter().Bytes("R")); }
    void NotifyWKIError(wxString& text) override { Send(WKIWireWriter().Bytes("E").Text(text)); }
    void NotifyWKITick() override { Send(WKIWireWriter().Bytes("T")); }
    void NotifyMediaSizeChange(int w, int h) override { Send(WKIWireWriter().Bytes("M").Int(w).Int(h)); }

private:
    void Send(const WKIWireWriter& w);
    HostState& m_state;
};

class HostConnection : public ZORPIpcConnection {
public:
    explicit HostConnection(HostState& state) : m_state(state), m_forwarder(state) { m_state.link = this; }
    ~HostConnection() override {
        if (m_state.service) m_state.service->UnregisterObserver(&m_forwarder);
        if (m_state.link == this) m_state.link = nullptr;
    }

protected:
    bool OnPoke(const wxString&, const wxString& item, const std::string& data) override;
    bool OnRequest(const wxString&, const wxString& item, std::string& data) override;
    bool OnStartAdvise(const wxString&, const wxString& item) override { return item == WKIHostEventItem; }
    void OnDisconnect() override { End(); }

private:
    bool Perform(const wxString& topic, const wxString& op, const std::string& data);
    bool Answer(const wxString& topic, const wxString& item, std::string& data);
    bool Init(WKIWireReader& r);
    static void End() { wxAppConsole::GetInstance()->CallAfter([] { wxAppConsole::GetInstance()->ExitMainLoop(); }); }

    HostState& m_state;
    EventForwarder m_forwarder;
};

void EventForwarder::Send(const WKIWireWriter& w) {
    if (m_state.link) m_state.link->Advise(WKIHostEventItem, w.Data());
}

bool HostConnection::Init(WKIWireReader& r) {
    if (m_state.service) return false;
    const wxString text = r.Text();
    m_state.config.reset(new wxFileConfig(wxString(), wxString(), wxString(), wxString(), 0));
    m_state.config->Write("vsdir", r.Text());
    m_state.config->Write("qmfdir", r.Text());
    m_state.config->Write("backchannel_page_limit_megs", r.Int());
    m_state.config->Write("backchannel_job_limit_megs", r.Int());
    const long megs = long(r.Int());
    m_state.config->Write("page_cache_megs", r.Int());
    m_state.config->Write("page_cache_spill", r.Int() != 0);
    const wxString barcodeEngine = r.Text();
    if (!barcodeEngine.empty()) m_state.config->Write("barcode_engine", barcodeEngine);
    if (r.Bad()) return false;
    WKIKeepRunMemory();
    m_state.idleTrim.reset(new WKIIdleTrim);
    m_state.service.reset(new HostService(nullptr, m_state.config.get(), text, false));
    m_state.service->RegisterObserver(&m_forwarder);
    // Each page of a run as soon as it is rendered, so that the IDE shows the
    // first pages while the rest render.
    m_state.service->SetPageListener([this](int page, const WKIImage& image, int mediaW, int mediaH) {
        if (!m_state.link || !image.IsOk()) return;
        if (mediaW > 0) m_forwarder.NotifyMediaSizeChange(mediaW, mediaH);
        const int fd = m_state.segment.Put(image);
        if (fd < 0) return;
        m_state.link->Advise(WKIHostEventItem,
                             WKIWireWriter().Bytes("P").Int(page).Int(image.GetWidth()).Int(image.GetHeight()).Data(),
                             fd);
        close(fd);
    });
    // The other pages of the run go packed: a page of text in a few per cent
    // of its bytes, with no shared-memory file of its own.
    m_state.service->SetPackedPageListener([this](int page, const WKIPackedPage& packed) {
        if (!m_state.link) return;
        const std::vector<unsigned char>& data = packed.Data();
        m_state.link->Advise(WKIHostEventItem, WKIWireWriter()
                                                   .Bytes("Z")
                                                   .Int(page)
                                                   .Int(packed.Width())
                                                   .Int(packed.Height())
                                                   .Bytes(std::string(data.begin(), data.end()))
                                                   .Data());
    });
    // From here on a job that allocates without end gets a memory error (or
    // this process dies, which the IDE reports).
    if (!ZORPRendLimitAddressSpace(megs)) wxLogWarning("zorpwkihost: the memory limit could not be set.");
    return true;
}

bool HostConnection::OnPoke(const wxString& topic, const wxString& op, const std::string& data) {
    const bool ok = Perform(topic, op, data);
    if (m_state.idleTrim) m_state.idleTrim->Touch();
    return ok;
}

bool HostConnection::Perform(const wxString&, const wxString& op, const std::string& data) {
    // The IDE waits for each answer, and takes what came before it first.
    m_state.segment.Release();
    WKIWireReader r(data);
    if (op == "Init") return Init(r);
    WKIService* s = m_state.service.get();
    if (!s) return false;
    m_state.result = 0;
    if (op == "Start") s->Start();
    else if (op == "Reset") s->Reset();
    else if (op == "FirstPage") s->FirstPage();
    else if (op == "NextPage") s->NextPage();
    else if (op == "PreviousPage") s->PreviousPage();
    else if (op == "LastPage") s->LastPage();
    else if (op == "GotoPage") s->GotoPage(int(r.Int()));
    else if (op == "SetZoom") s->SetZoom(r.Real());
    else if (op == "SetPortrait") s->SetPortrait();
    else if (op == "SetLandscape") s->SetLandscape();
    else if (op == "HideGrid") s->HideGrid();
    else if (op == "ShowGridTopLeft") s->ShowGridTopLeft();
    else if (op == "ShowGridBottomLeft") s->ShowGridBottomLeft();
    else if (op == "RunCode" || op == "RunFile") {
        const wxString text = r.Text();
        const int page = int(r.Int());
        const wxString kind = r.Text();
        if (r.Bad()) return false;
        m_state.result = op == "RunCode" ? s->RunCode(text, page, kind) : s->RunFile(text, page, kind);
        return true;
    } else if (op == "SetMediaSize") {
        const int w = int(r.Int());
        s->SetMediaSize(w, int(r.Int()));
    } else if (op == "SetProjectEnvironment") {
        const wxString folder = r.Text(), project = r.Text();
        s->SetProjectEnvironment(folder, project, r.Text());
    } else if (op == "ClearProjectEnvironment") s->ClearProjectEnvironment();
    else if (op == "SetJobFolder") s->SetJobFolder(r.Text());
    else if (op == "SetOutputFile") s->SetOutputFile(r.Text());
    else if (op == "SetRenderParameters") {
        const wxString device = r.Text();
        const double scale = r.Real();
        const int res = int(r.Int()), w = int(r.Int()), h = int(r.Int());
        if (r.Bad()) return false;
        s->SetRenderParameters(device, scale, res, w, h);
    } else return false;
    return !r.Bad();
}

bool HostConnection::OnRequest(const wxString& topic, const wxString& item, std::string& data) {
    const bool ok = Answer(topic, item, data);
    if (m_state.idleTrim) m_state.idleTrim->Touch();
    return ok;
}

bool HostConnection::Answer(const wxString&, const wxString& item, std::string& data) {
    m_state.segment.Release();
    WKIService* s = m_state.service.get();
    if (!s) return false;
    // "kept <page> <width> <height>": a kept page, never a run (thumbnails).
    if (item.StartsWith("kept ")) {
        int page = 0, w = 0, h = 0;
        if (sscanf(item.utf8_str().data(), "kept %d %d %d", &page, &w, &h) != 3) return false;
        const WKIImage image = s->GetKeptPage(page, w, h);
        data = WKIWireWriter().Int(image.IsOk() ? image.GetWidth() : 0).Int(image.IsOk() ? image.GetHeight() : 0).Data();
        if (!image.IsOk()) return true;
        const int fd = m_state.segment.Put(image);
        if (fd < 0) return false;
        AttachDescriptor(fd);
        close(fd);
        return true;
    }
    int heldPage = 0, heldW = 0, heldH = 0;
    const bool holding = WKIParseStateHolding(item, &heldPage, &heldW, &heldH);
    if (item != WKIHostStateItem && !holding) return false;
    WKIHostState st;
    st.result = m_state.result;
    st.version = s->GetVersionString();
    st.mediaSpec = s->GetMediaSpec();
    st.side = s->GetSide();
    st.jobHeader = s->GetJobHeader();
    st.bcpSuffix = s->GetBCPSuffix();
    st.backChannel = s->GetBackChannel();
    st.lastSource = s->GetLastSourcePosition();
    st.tempFolder = s->GetTempFolder();
    // Straight from the page on show: a page turn copies the page once. The
    // page a run showed as it came is with the IDE already: left out.
    int pageW = 0, pageH = 0, pageFd = -1;
    if (holding && heldPage > 0 && s->GetCurrentPage() == heldPage && s->GetBitmapWidth() == heldW &&
        s->GetBitmapHeight() == heldH) {
        pageW = heldW;
        pageH = heldH;
    } else {
        pageFd = s->PageToSharedMemory(m_state.segment, &pageW, &pageH);
        if (pageFd < 0 && pageW > 0) return false;
    }
    st.bitmapW = pageW;
    st.bitmapH = pageH;
    int w = 0, h = 0;
    s->GetMediaSize(&w, &h);
    st.mediaW = w;
    st.mediaH = h;
    s->GetLastPageDeviceSize(&w, &h);
    st.lastDevW = w;
    st.lastDevH = h;
    st.pageCount = s->GetPageCount();
    st.currentPage = s->GetCurrentPage();
    st.zoom = s->GetZoom();
    st.maxZoom = s->GetMaxZoom();
    st.minZoom = s->GetMinZoom();
    st.pageW = s->GetPageWidth();
    st.pageH = s->GetPageHeight();
    st.maxMediaW = s->GetMaxMediaWidth();
    st.maxMediaH = s->GetMaxMediaHeight();
    st.hasMore = s->HasMorePages();
    st.portrait = s->IsPortrait();
    st.viewLocked = s->IsViewLocked();
    st.runs = s->RunCount();
    st.cacheBytes = (long long)s->PageCacheBytes();
    data = st.Pack();
    if (pageFd >= 0) {
        AttachDescriptor(pageFd);
        close(pageFd);
    }
    return true;
}

class HostServer : public ZORPIpcServer {
public:
    explicit HostServer(HostState& state) : m_state(state) {}

protected:
    ZORPIpcConnection* OnAcceptConnection(const wxString& topic) override {
        // One IDE, one conversation.
        if (topic != WKIHostTopic || m_state.link) return nullptr;
        return new HostConnection(m_state);
    }

private:
    HostState& m_state;
};

// Loads the interpreter's library on a thread of its own while this program
// registers its service and the IDE connects: the interpreter's first start
// finds it loaded (a few tens of milliseconds of the way to the first page).
class LibraryPreload {
public:
    LibraryPreload() : m_thread([] { WKIGhostscript::Get(); }) {}
    ~LibraryPreload() { m_thread.join(); }
    LibraryPreload(const LibraryPreload&) = delete;
    LibraryPreload& operator=(const LibraryPreload&) = delete;

private:
    std::thread m_thread;
};

class HostApp : public wxAppConsole {
public:
    bool OnInit() override {
        delete wxLog::SetActiveTarget(new wxLogStderr);
        wxSetAssertHandler([](const wxString& file, int line, const wxString& func, const wxString& cond,
                              const wxString& msg) {
            fprintf(stderr, "zorpwkihost: assertion %s failed in %s (%s:%d): %s\n",
                    static_cast<const char*>(cond.utf8_str()), static_cast<const char*>(func.utf8_str()),
                    static_cast<const char*>(file.utf8_str()), line, static_cast<const char*>(msg.utf8_str()));
        });
        if (argc < 2) {
            fprintf(stderr, "usage: zorpwkihost SERVICE-NAME [IDE-PID]\n");
            return false;
        }
        // The IDE that started this host ended before it could be told to follow.
        long parent = 0;
        if (argc > 2 && wxString(argv[2]).ToLong(&parent) && parent != long(getppid())) return false;
        m_server.reset(new HostServer(m_state));
        if (!m_server->Create(argv[1])) {
            fprintf(stderr, "zorpwkihost: the service could not be registered\n");
            return false;
        }
        // From here on, whatever the interpreter leaves goes into the private
        // folder the IDE removes when this process ends.
        if (const char* own = getenv("ZORP_HOST_TMPDIR"))
            if (own[0] == '/') setenv("TMPDIR", own, 1);
        // Only now: while the loader maps the library it holds the lock a new
        // thread needs for its thread-local storage, so the service's thread
        // (made above) would have waited for it, and the IDE for this line.
        m_preload.reset(new LibraryPreload);
        // Ready: the IDE waits for this line before it connects.
        fputs("ready\n", stdout);
        fflush(stdout);
        // Nobody reads on after that.
        const int null = open("/dev/null", O_WRONLY | O_CLOEXEC);
        if (null >= 0) {
            dup2(null, STDOUT_FILENO);
            close(null);
        }
        return true;
    }
    int OnExit() override {
        m_server.reset();  // the connection and its observer go first
        m_state.service.reset();
        m_state.idleTrim.reset();
        return wxAppConsole::OnExit();
    }

private:
    std::unique_ptr<LibraryPreload> m_preload;  // joined last
    HostState m_state;
    std::unique_ptr<HostServer> m_server;
};

}  // namespace

int main(int argc, char** argv) {
    // The IDE going away, however it ends, takes this process along.
    prctl(PR_SET_PDEATHSIG, SIGKILL);
    WKIReturnFreedPagesToSystem();
    WKIGhostscript::SkipTlsStart();
    wxApp::SetInstance(new HostApp);
    return wxEntry(argc, argv);
}
