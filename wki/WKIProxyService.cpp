#include "WKIProxyService.h"

#include "trace/TraceLog.h"
#include "WKIErrorText.h"
#include "WKIHostPrestart.h"
#include "WKIHostProcess.h"
#include "WKIHostWire.h"
#include "WKIMemoryError.h"
#include "WKIObserverHub.h"
#include "WKIPackedPage.h"
#include "WKILocalService.h"
#include "WKIWxImage.h"
#include "ipc/ZORPIpc.h"
#include "ui/ZORPYieldToWindow.h"

#include <wx/app.h>
#include <wx/config.h>
#include <wx/dcmemory.h>
#include <wx/filename.h>
#include <wx/graphics.h>
#include <wx/thread.h>

#include <algorithm>
#include <chrono>
#include <climits>
#include <condition_variable>
#include <cstring>
#include <deque>
#include <functional>
#include <thread>
#include <vector>

#include <unistd.h>

namespace {

using Clock = std::chrono::steady_clock;

// How long a host may take to end by itself once the IDE hangs up.
const int kCloseWaitMs = 3000;

const char kStoppedReport[] = "BeginError: stopped in --run--\nCPSIError:\nThe run was stopped.\nEndError\n";

// Keeps the window answering (input, painting) while the main thread waits
// for the host, so that the user can stop the run.
void KeepWindowAlive() { ZORPYieldToWindow(wxEVT_CATEGORY_UI | wxEVT_CATEGORY_USER_INPUT); }
// How often the main thread does so while it waits: a paint the toolkit
// schedules for its next frame (a page just come) is late by up to this much.
const int kAnswerEveryMs = 2;

// Set while a thread is inside an operation: a call-back that starts another
// operation on the same thread would wait for itself.
thread_local bool t_inProxyOperation = false;

}  // namespace

// ---------------------------------------------------------------------------
// One operation as the caller and the link thread share it.

struct WKIProxyService::Operation {
    std::string name, args;
    std::mutex mutex;
    std::condition_variable changed;
    std::deque<std::string> events;  // call-backs of the host, in order
    bool done = false;
    bool silent = false;  // events of a replay are not passed on
    // Set when the host ended during the operation.
    bool lost = false;
    bool stopped = false;
    std::string how;  // how the host ended
    int streamedShown = 0;  // the page shown as it came (its bitmap-ready sent)
};

// ---------------------------------------------------------------------------
// The link: a thread of its own owns the host and the IPC connection (a client
// connection serves the thread that made it; the host ends with that thread).

namespace {

class LinkConnection : public ZORPIpcConnection {
public:
    std::function<void(const std::string&)> onEvent;

protected:
    bool OnAdvise(const wxString&, const wxString&, const std::string& data) override {
        if (onEvent) onEvent(data);
        return true;
    }
};

class LinkClient : public ZORPIpcClient {
protected:
    ZORPIpcConnection* OnMakeConnection() override { return new LinkConnection; }
};

}  // namespace

struct WKIProxyService::Link {
    explicit Link(const WKIProxyOptions& o) : options(o) {
        streamBudget = o.pageCacheMegs > 0 ? size_t(o.pageCacheMegs) << 20 : 0;
        thread = std::thread([this] { Main(); });
    }
    ~Link() {
        {
            std::lock_guard<std::mutex> lock(queueMutex);
            quit = true;
        }
        queueChanged.notify_all();
        thread.join();
    }

    void Post(std::function<void()> task) {
        {
            std::lock_guard<std::mutex> lock(queueMutex);
            tasks.push_back(std::move(task));
        }
        queueChanged.notify_all();
    }

    void Main() {
        for (;;) {
            std::function<void()> task;
            {
                std::unique_lock<std::mutex> lock(queueMutex);
                queueChanged.wait(lock, [this] { return quit || !tasks.empty(); });
                if (tasks.empty()) break;
                task = std::move(tasks.front());
                tasks.pop_front();
            }
            task();
        }
        // Hanging up lets the host end by itself, cleaning up after it.
        Drop();
        if (host.Running()) host.Reap(kCloseWaitMs);
    }

    // Link thread from here on.
    void Drop() {
        connection = nullptr;
        client.reset();
    }

    bool EnsureHost(bool& fresh, std::string& why) {
        fresh = false;
        if (connection && connection->IsConnected()) return true;
        if (connection || host.Running()) Lose();
        // The host started ahead of the first start, if it still answers;
        // else a new one (a failed wait or connection has ended the early one).
        if (std::unique_ptr<WKIHostProcess> early = WKIHostPrestart::Take(options.program)) {
            host.TakeOver(*early);
            std::string ignored;
            if (host.WaitReady(options.startTimeoutMs, ignored) && Connect(why)) {
                fresh = true;
                return true;
            }
        }
        if (!host.Start(options.program, WKINewHostServiceName(), options.startTimeoutMs, why) || !Connect(why))
            return false;
        fresh = true;
        return true;
    }

    // Connects to the host just started and sends it the settings.
    bool Connect(std::string& why) {
        starts++;
        client.reset(new LinkClient);
        client->SetTimeout(options.startTimeoutMs);
        auto* conn =
            static_cast<LinkConnection*>(client->Connect(wxString::FromUTF8(host.Service()), WKIHostTopic));
        if (!conn) {
            why = "no connection to the interpreter host";
            Lose();
            return false;
        }
        conn->onEvent = [this](const std::string& e) { OnEvent(e); };
        connection = conn;
        WKIWireWriter init;
        init.Text(options.text).Text(options.vsdir).Text(options.qmfdir);
        init.Int(options.pageLimitMegs).Int(options.runLimitMegs).Int(options.memoryLimitMegs);
        init.Int(options.pageCacheMegs).Int(options.pageCacheSpill);
        init.Text(options.barcodeEngine);
        if (!conn->StartAdvise(WKIHostEventItem) || !conn->Poke("Init", init.Data())) {
            why = "the interpreter host refused to start";
            Lose();
            return false;
        }
        // A run may take as long as it takes: Stop is the remedy.
        conn->SetTimeout(INT_MAX);
        return true;
    }

    // The host is gone or must go: the connection too; the text says how it ended.
    std::string Lose() {
        fresh = false;
        Drop();
        if (!host.Running()) return "not running";
        host.Terminate();
        return host.Reap(options.stopGraceMs);
    }

    void OnEvent(const std::string& given) {
        ++eventsSeen;
        const std::string kind = WKIWireReader(given).Bytes();
        if (kind == "P" || kind == "Z") {
            OnPage(given);
            return;
        }
        std::string e = given;
        if (kind == "E") {
            // A memory error says which limit it met and how to raise it.
            WKIWireReader r(given);
            r.Bytes();
            const wxString report = r.Text();
            if (!r.Bad())
                e = WKIWireWriter().Bytes("E").Text(WKIExplainMemoryError(report, options.memoryLimitMegs)).Data();
        }
        std::shared_ptr<Operation> op;
        {
            std::lock_guard<std::mutex> lock(stateMutex);
            op = current;
        }
        if (!op || op->silent) return;
        {
            std::lock_guard<std::mutex> lock(op->mutex);
            op->events.push_back(e);
        }
        op->changed.notify_all();
    }

    // A page of the run in progress, rendered (in shared memory, "P", or
    // packed, "Z"): kept packed for page turns while the run goes on; the
    // page asked for is shown at once.
    void OnPage(const std::string& e) {
        WKIWireReader r(e);
        const bool packedEvent = r.Bytes() == "Z";
        const int number = int(r.Int()), w = int(r.Int()), h = int(r.Int());
        wxImage image;
        WKIPackedPage packed;
        if (packedEvent) {
            const std::string data = r.Bytes();
            if (r.Bad()) return;
            packed = WKIPackedPage::FromData(std::vector<unsigned char>(data.begin(), data.end()), w, h);
            if (!packed.IsOk()) return;
        } else {
            const int fd = connection ? connection->TakeAdviseDescriptor() : -1;
            image = r.Bad() ? wxImage() : WKIToWxImage(WKIImageFromSharedMemory(fd, w, h));
            if (fd >= 0) close(fd);
            if (!image.IsOk()) return;
            // Kept packed: a run streams every page, and only one is on show.
            packed = WKIPackedPage(image.GetData(), image.GetWidth(), image.GetHeight());
            // Pages come this way seldom (most arrive packed).
            WKIPackedPage::ReleaseThreadMemory();
        }
        std::shared_ptr<Operation> op;
        {
            std::lock_guard<std::mutex> lock(stateMutex);
            if (!current || current->silent || runTarget <= 0) return;
            op = current;
            streaming = true;
            state.pageCount = number;
            state.hasMore = true;
            const bool asked = number == runTarget && viewPage == 0;
            if (asked && !image.IsOk()) image = WKIToWxImage(packed.Unpack());
            if (packed.IsOk() && (asked || streamedBytes + packed.Bytes() <= streamBudget)) {
                streamedBytes += packed.Bytes();
                streamed[number] = std::move(packed);
            }
            if (!asked || !image.IsOk()) return;
            ShowLocked(number, image);
        }
        {
            std::lock_guard<std::mutex> lock(op->mutex);
            op->events.push_back(WKIWireWriter().Bytes("S").Data());
            op->streamedShown = number;
        }
        op->changed.notify_all();
    }

    // The page on show, as an image or in its bitmap (under stateMutex).
    bool HasPage() const { return page.IsOk() || pageInBitmap; }
    wxSize PageSize() const { return page.IsOk() ? page.GetSize() : pageSize; }
    void SetPage(const wxImage& image) {
        page = image;
        pageInBitmap = false;
    }

    // Puts a streamed page on show (under stateMutex).
    void ShowLocked(int number, const wxImage& image) {
        state.currentPage = number;
        state.bitmapW = image.GetWidth();
        state.bitmapH = image.GetHeight();
        SetPage(image);
        pageFromStream = true;
        viewPage = number;
        ++generation;
    }

    void EndStreamLocked() {
        streaming = false;
        pageFromStream = false;
        blindRun = false;
        streamed.clear();
        streamedBytes = 0;
        runTarget = 0;
        viewPage = 0;
    }

    // Sends one operation; false when the host went away.
    bool Send(const std::string& name, const std::string& args) {
        return connection && connection->Poke(wxString::FromUTF8(name), args);
    }

    // Reads the host's state into `state` and the page image. A page on show
    // that came as the run rendered it is not sent again while the host still
    // shows it (`holding`).
    bool Fetch(bool holding = true) {
        wxString item = WKIHostStateItem;
        {
            std::lock_guard<std::mutex> lock(stateMutex);
            if (holding && pageFromStream && viewPage > 0 && HasPage())
                item = WKIHostStateItemHolding(viewPage, PageSize().GetWidth(), PageSize().GetHeight());
            else holding = false;
        }
        std::string data;
        if (!connection || !connection->Request(item, data)) return false;
        WKIHostState s;
        if (!s.Unpack(data)) return false;
        const int fd = connection->TakeDescriptor();
        wxImage image = WKIToWxImage(WKIImageFromSharedMemory(fd, int(s.bitmapW), int(s.bitmapH)));
        if (fd >= 0) close(fd);
        const bool leftOut = holding && fd < 0 && s.bitmapW > 0;
        {
            std::lock_guard<std::mutex> lock(stateMutex);
            // The page shown as it came is the one the run ends on: the bitmap
            // handed out with its bitmap-ready stays.
            const bool same = pageFromStream && viewPage == s.currentPage && HasPage() &&
                              (leftOut || image.IsOk()) && PageSize().GetWidth() == s.bitmapW &&
                              PageSize().GetHeight() == s.bitmapH;
            if (!leftOut || same) {
                // After a run that showed no page, the first page shown as it
                // came stays until the next operation shows one, and is the
                // page on show (the preview and its page number say so).
                const bool keepShown = blindRun && pageFromStream && s.currentPage == 0 && HasPage();
                state = s;
                if (keepShown) {
                    state.currentPage = viewPage;
                    state.bitmapW = PageSize().GetWidth();
                    state.bitmapH = PageSize().GetHeight();
                } else if (!same) {
                    SetPage(image);
                    pageFromStream = false;
                    ++generation;
                }
                return true;
            }
        }
        // The page left out is no longer the one held: asked for again, whole.
        return Fetch(false);
    }

    // Gives a fresh host the settings and the job of the one before, silently.
    void Replay(Operation& op) {
        std::vector<std::pair<std::string, std::string>> list;
        std::pair<std::string, std::string> job;
        long long shown = 0;
        {
            std::lock_guard<std::mutex> lock(stateMutex);
            for (const auto& s : settings) list.push_back(s.second);
            job = lastJob;
            shown = state.currentPage;
            pendingSettings.clear();
        }
        op.silent = true;
        for (const auto& s : list) Send(s.first, s.second);
        // (a reset clears what the job left: nothing to run it for)
        if (!job.first.empty() && op.name != "Start" && op.name != "Reset" && op.name != "RunCode" &&
            op.name != "RunFile" && op.name != "GetVersionString") {
            // The job again, showing the page that was on show.
            WKIWireReader r(job.second);
            const wxString text = r.Text();
            r.Int();
            const wxString kind = r.Text();
            Send(job.first, WKIWireWriter().Text(text).Int(shown).Text(kind).Data());
        }
        op.silent = false;
    }

    void Run(const std::shared_ptr<Operation>& op) {
        bool quitting;
        {
            std::lock_guard<std::mutex> lock(queueMutex);
            quitting = quit;
        }
        if (quitting) {
            // Shutting down (nobody waits for it): no host is started for it.
            {
                std::lock_guard<std::mutex> lock(op->mutex);
                op->done = true;
            }
            op->changed.notify_all();
            return;
        }
        const bool isRun = op->name == "RunCode" || op->name == "RunFile";
        {
            std::lock_guard<std::mutex> lock(stateMutex);
            current = op;
            EndStreamLocked();
            if (isRun) {
                WKIWireReader r(op->args);
                const wxString text = r.Text();
                runTarget = int(r.Int());
                const std::string job = op->name + "\n" + std::string(text.utf8_str()) + "\n" +
                                        std::string(r.Text().utf8_str());
                // A run that shows no page, while nothing is on show or
                // another job file's page is (a job just opened), shows its
                // first page as it comes all the same; the host streams it
                // then. Code run again (an edit) is the same job.
                blindRun = runTarget == 0;
                const bool files = op->name == "RunFile" && shownJob.rfind("RunFile\n", 0) == 0;
                if (blindRun && (state.currentPage == 0 || (files && job != shownJob))) runTarget = 1;
                if (runTarget > 0) shownJob = job;
            }
        }
        std::string why;
        // A host that died while nothing ran (the operation never reached it)
        // is replaced and the operation sent again, once.
        for (int attempt = 0; attempt < 2; ++attempt) {
            const unsigned seen = eventsSeen;
            bool fresh = false;
            if (!EnsureHost(fresh, why)) {
                Lose();
                break;
            }
            if (fresh) Replay(*op);
            std::vector<std::pair<std::string, std::string>> pending;
            {
                std::lock_guard<std::mutex> lock(stateMutex);
                pending = pendingSettings;
            }
            bool ok = true;
            // Settings kept while nothing was on show redraw nothing: what
            // the host says about them belongs to no operation.
            op->silent = true;
            for (const auto& s : pending) ok = ok && Send(s.first, s.second);
            op->silent = false;
            if (ok) {
                std::lock_guard<std::mutex> lock(stateMutex);
                pendingSettings.erase(pendingSettings.begin(), pendingSettings.begin() + long(pending.size()));
            }
            // A query only fetches what the host says.
            const bool query = op->name == "GetVersionString";
            ok = ok && (query || Send(op->name, op->args)) && Fetch();
            if (ok && isRun) {
                // A page turned to while the run went on stays on show.
                int turned = 0;
                {
                    std::lock_guard<std::mutex> lock(stateMutex);
                    if (!blindRun && viewPage > 0 && viewPage != state.currentPage && viewPage <= state.pageCount)
                        turned = viewPage;
                }
                if (turned) ok = Send("GotoPage", WKIWireWriter().Int(turned).Data()) && Fetch();
            }
            if (ok) break;
            why = Lose();
            if (fresh || eventsSeen != seen || stopRequested) break;
        }
        const bool lost = !connection;
        const bool stopped = stopRequested.exchange(false);
        // A start or reset leaves an interpreter on which nothing has run
        // (one that failed to start is started by the next run, as a reset
        // would); anything else may have changed it, a lost host took it.
        fresh = (op->name == "Start" || op->name == "Reset") && !lost;
        {
            std::lock_guard<std::mutex> lock(stateMutex);
            current.reset();
            EndStreamLocked();
            if (lost) state.result = -1;
            if (lost && isRun) {
                state.hasMore = false;
                // The job that took its host with it (stopped, or the host
                // died) is not given to the next host: it would run again
                // unasked, and may never end.
                lastJob = {};
                shownJob.clear();
                // Its back channel went with the host: what is held is the
                // run's before, whose resources are not this job's.
                state.backChannel.clear();
            }
        }
        {
            std::lock_guard<std::mutex> lock(op->mutex);
            op->lost = lost;
            op->stopped = stopped && lost;
            op->how = why;
            op->done = true;
        }
        op->changed.notify_all();
        // The next run should not wait for a host to come up.
        if (lost && !quit) {
            Post([this] {
                {
                    std::lock_guard<std::mutex> lock(queueMutex);
                    if (quit) return;  // shutting down meanwhile
                }
                bool fresh;
                std::string ignored;
                if (!EnsureHost(fresh, ignored)) Lose();
            });
        }
    }

    WKIProxyOptions options;
    WKIHostProcess host;
    std::unique_ptr<LinkClient> client;
    ZORPIpcConnection* connection = nullptr;
    std::atomic<int> starts{0};
    std::atomic<bool> stopRequested{false};
    std::atomic<unsigned> eventsSeen{0};
    // The interpreter has been started or reset and nothing has run on it
    // since (a start on its way counts as done; a host lost clears this).
    std::atomic<bool> fresh{false};

    // Shared with the callers, under stateMutex.
    std::mutex stateMutex;
    WKIHostState state;
    // The page on show. Once the main thread has made its bitmap, that holds
    // the pixels and the image goes (pageInBitmap, its size in pageSize).
    wxImage page;
    bool pageInBitmap = false;
    wxSize pageSize;
    unsigned generation = 0;
    std::shared_ptr<Operation> current;
    // Settings by group (operation name, arguments), for a fresh host.
    std::map<std::string, std::pair<std::string, std::string>> settings;
    std::vector<std::pair<std::string, std::string>> pendingSettings;
    std::pair<std::string, std::string> lastJob;  // RunCode or RunFile and its arguments
    std::string shownJob;  // the job of the last run that showed a page (operation, text, kind)
    // Pages of the run in progress as the host renders them.
    bool streaming = false;        // a page has come: page turns are served here
    bool pageFromStream = false;   // `page` is the streamed page viewPage
    bool blindRun = false;         // the run asked for no page
    int runTarget = 0;             // the page the run shows
    int viewPage = 0;              // the page on show since the first came (0: none yet)
    std::map<int, WKIPackedPage> streamed;
    size_t streamedBytes = 0, streamBudget = 0;

    std::mutex queueMutex;
    std::condition_variable queueChanged;
    std::deque<std::function<void()>> tasks;
    bool quit = false;
    std::thread thread;  // last: started once everything above exists
};

// ---------------------------------------------------------------------------

WKIProxyService::WKIProxyService(TraceLog* trace, const WKIProxyOptions& options)
    : m_trace(trace), m_hub(std::make_shared<WKIObserverHub>()), m_link(new Link(options)) {
    m_hub->service = this;
}

WKIProxyService::~WKIProxyService() {
    m_hub->Detach();
    Stop();
    std::lock_guard<std::mutex> run(m_run);
    m_link.reset();
}

namespace {

void Deliver(WKINotifier& notifier, const std::string& event) {
    WKIWireReader r(event);
    const std::string kind = r.Bytes();
    if (kind == "B") notifier.Send([](WKIObserver* o) { o->NotifyWKIBusy(); });
    else if (kind == "I") notifier.Send([](WKIObserver* o) { o->NotifyWKIIdle(); });
    else if (kind == "T") notifier.Send([](WKIObserver* o) { o->NotifyWKITick(); });
    else if (kind == "R" || kind == "S") notifier.BitmapReady();
    else if (kind == "E") notifier.Error(WKIBoundErrorText(r.Text()));  // whatever the host sent
    else if (kind == "M") {
        const int w = int(r.Int()), h = int(r.Int());
        notifier.Send([w, h](WKIObserver* o) { o->NotifyMediaSizeChange(w, h); });
    }
}

// Busy and ticks are passed on while the operation runs; the rest once the
// host's state is in.
bool IsLive(const std::string& event) {
    WKIWireReader r(event);
    const std::string kind = r.Bytes();
    // (a media-size change comes live only before a page shown as it came)
    return kind == "B" || kind == "T" || kind == "S" || kind == "M";
}

bool IsEvent(const std::string& event, const char* kind) { return event == WKIWireWriter().Bytes(kind).Data(); }

bool IsRunOperation(const char* name) { return std::strcmp(name, "RunCode") == 0 || std::strcmp(name, "RunFile") == 0; }

// Waits until the operation has ended, keeping the window answering when the
// main thread waits.
void WaitUntilDone(WKIProxyService::Operation& op) {
    const bool pump = wxThread::IsMain();
    std::unique_lock<std::mutex> lock(op.mutex);
    while (!op.done) {
        // (an end signalled while the main thread kept the window answering
        // must not wait out the interval)
        op.changed.wait_for(lock, std::chrono::milliseconds(pump ? kAnswerEveryMs : 50), [&op] { return op.done; });
        if (pump && !op.done) {
            lock.unlock();
            KeepWindowAlive();
            lock.lock();
        }
    }
}

bool IsDone(WKIProxyService::Operation& op) {
    std::lock_guard<std::mutex> lock(op.mutex);
    return op.done;
}

// Passes on what an ended operation left: its events not passed on yet, in
// order, and one report when the host went with it. sawBusy: busy has been
// passed on already. withIdle false holds the idle back (the operation that
// takes it over ends with its own). Returns whether busy has been passed on.
bool PassRest(WKINotifier& notifier, WKIProxyService::Operation& op, bool announced, bool sawBusy,
              bool withIdle) {
    std::deque<std::string> rest;
    {
        std::lock_guard<std::mutex> lock(op.mutex);
        rest.swap(op.events);
    }
    bool idle = false;
    // The page shown as it came and still on show was announced then.
    bool skipReady = announced;
    for (const std::string& e : rest) {
        if (op.lost && IsEvent(e, "I")) continue;
        if (skipReady && IsEvent(e, "R")) {
            skipReady = false;
            continue;
        }
        if (IsEvent(e, "I")) {
            idle = true;
            if (!withIdle) continue;
        }
        sawBusy = sawBusy || IsEvent(e, "B");
        Deliver(notifier, e);
    }
    if (op.lost) {
        // One report for the operation the host took with it.
        if (!sawBusy) notifier.Send([](WKIObserver* o) { o->NotifyWKIBusy(); });
        const wxString status = op.stopped ? wxString("stopped") : wxString("interpreter failure");
        const wxString report =
            op.stopped ? wxString(kStoppedReport)
                       : "BeginError: interpreterfailure in --run--\nCPSIError:\nThe interpreter ended unexpectedly (" +
                             wxString::FromUTF8(op.how) + ").\nEndError\n";
        notifier.Send([](WKIObserver* o) { o->NotifyHalt(); });
        notifier.Send([status](WKIObserver* o) {
            wxString copy = status;
            o->NotifyStatus(copy);
        });
        notifier.Error(report);
        if (withIdle) notifier.Send([](WKIObserver* o) { o->NotifyWKIIdle(); });
        return true;
    }
    if (!idle && sawBusy && withIdle) notifier.Send([](WKIObserver* o) { o->NotifyWKIIdle(); });
    return sawBusy;
}

// Run by the main thread's event loop once a start has ended: its events go
// to the observers there. Not a UI event, so that it does not run inside a
// wait that keeps the window answering (that wait takes the start on itself).
class WKIStartEndedEvent : public wxAsyncMethodCallEvent {
public:
    WKIStartEndedEvent(wxObject* owner, std::weak_ptr<WKIObserverHub> hub)
        : wxAsyncMethodCallEvent(owner), m_hub(std::move(hub)) {}
    wxEvent* Clone() const override { return new WKIStartEndedEvent(*this); }
    wxEventCategory GetEventCategory() const override { return wxEVT_CATEGORY_THREAD; }
    void Execute() override {
        const std::shared_ptr<WKIObserverHub> hub = m_hub.lock();
        if (!hub) return;
        ZORPServiceInterface* service;
        {
            std::lock_guard<std::mutex> lock(hub->mutex);
            service = hub->service;  // null once the service is gone
        }
        if (auto* proxy = dynamic_cast<WKIProxyService*>(service)) proxy->SettleStart(false);
    }

private:
    std::weak_ptr<WKIObserverHub> m_hub;
};

void PostStartEnded(const std::weak_ptr<WKIObserverHub>& hub) {
    wxAppConsole* app = wxAppConsole::GetInstance();
    if (app) app->QueueEvent(new WKIStartEndedEvent(app, hub));
}

}  // namespace

void WKIProxyService::LockRun() {
    if (!wxThread::IsMain()) {
        m_run.lock();
        return;
    }
    while (!m_run.try_lock()) {
        KeepWindowAlive();
        std::this_thread::sleep_for(std::chrono::milliseconds(kAnswerEveryMs));
    }
}

std::shared_ptr<WKIProxyService::Operation> WKIProxyService::TakeStart(bool wait) {
    std::shared_ptr<Operation> start;
    {
        std::lock_guard<std::mutex> lock(m_startMutex);
        start = m_start;
    }
    if (!start) return nullptr;
    if (wait) WaitUntilDone(*start);
    else if (!IsDone(*start)) return nullptr;
    std::lock_guard<std::mutex> lock(m_startMutex);
    if (m_start != start) return nullptr;  // taken meanwhile
    m_start.reset();
    return start;
}

bool WKIProxyService::StartPending() {
    std::lock_guard<std::mutex> lock(m_startMutex);
    return m_start != nullptr;
}

bool WKIProxyService::StartRunning() {
    std::shared_ptr<Operation> start;
    {
        std::lock_guard<std::mutex> lock(m_startMutex);
        start = m_start;
    }
    return start && !IsDone(*start);
}

void WKIProxyService::SettleStart(bool wait) {
    const std::shared_ptr<Operation> start = TakeStart(wait);
    if (!start) return;
    WKINotifier notifier(m_hub);
    bool failed = start->lost;
    {
        std::lock_guard<std::mutex> lock(start->mutex);
        for (const std::string& e : start->events) failed = failed || WKIWireReader(e).Bytes() == "E";
        // A start that worked, ended while nobody waited, has nothing to
        // tell: its busy and idle, long after the caller went on, would only
        // end a busy state that someone else has set meanwhile.
        if (!failed)
            start->events.erase(std::remove_if(start->events.begin(), start->events.end(),
                                               [](const std::string& e) { return IsEvent(e, "B") || IsEvent(e, "I"); }),
                                start->events.end());
    }
    PassRest(notifier, *start, false, false, failed);
    if (m_trace)
        m_trace->Trace(TRACE_TYPE0, "ZORPServiceInterface::Start() ended [host=%s]",
                       start->lost ? (start->stopped ? "stopped" : "lost") : "ok");
}

void WKIProxyService::WaitForStart() {
    std::shared_ptr<Operation> start;
    {
        std::lock_guard<std::mutex> lock(m_startMutex);
        start = m_start;
    }
    if (start && !t_inProxyOperation) WaitUntilDone(*start);
}

WKIHostState WKIProxyService::StartedState() {
    WaitForStart();
    return State();
}

long long WKIProxyService::Perform(const char* name, const std::string& args, const char* setting) {
    MethodTrace trace(m_trace, TRACE_METHOD, "ZORPServiceInterface::%s()", name);
    if (t_inProxyOperation) {
        if (m_trace)
            m_trace->Trace(TRACE_TYPE0, "ZORPServiceInterface::%s() dropped: called from within a run", name);
        return -1;
    }
    t_inProxyOperation = true;
    const bool pump = wxThread::IsMain();
    LockRun();
    ++m_busy;
    WKINotifier notifier(m_hub);
    // Whatever reaches the host may change the interpreter (the link says
    // again once a reset has ended).
    m_link->fresh = false;
    {
        std::lock_guard<std::mutex> lock(m_link->stateMutex);
        if (*setting) m_link->settings[setting] = {name, args};
        if (IsRunOperation(name)) m_link->lastJob = {name, args};
    }
    auto op = std::make_shared<Operation>();
    op->name = name;
    op->args = args;
    // Queued behind a start still on its way, so that the host goes on with
    // it as soon as the start ends, not once this thread has seen the end
    // (the main thread may be drawing the window meanwhile).
    m_link->Post([link = m_link.get(), op] { link->Run(op); });
    // The start's events come first: this operation passes them on as its
    // own beginning (one busy, one idle).
    bool sawBusy = false;
    if (const std::shared_ptr<Operation> start = TakeStart(true)) sawBusy = PassRest(notifier, *start, false, false, false);
    // A run always begins with the host's busy: passed on now, before this
    // thread first keeps the window answering. Observers that build for the
    // run (the preview's bars) then do so while the host renders, ahead of
    // the window's next layout, instead of after it (a second one).
    if (!sawBusy && IsRunOperation(name)) {
        notifier.Send([](WKIObserver* o) { o->NotifyWKIBusy(); });
        sawBusy = true;
    }
    bool skipBusy = sawBusy;

    auto passLive = [&](std::unique_lock<std::mutex>& lock) {
        while (!op->events.empty() && IsLive(op->events.front())) {
            const std::string e = std::move(op->events.front());
            op->events.pop_front();
            const bool busy = IsEvent(e, "B");
            sawBusy = sawBusy || busy;
            if (busy && skipBusy) {
                skipBusy = false;
                continue;
            }
            lock.unlock();
            Deliver(notifier, e);
            lock.lock();
        }
    };
    {
        std::unique_lock<std::mutex> lock(op->mutex);
        // An event or the end that came while the main thread kept the
        // window answering is taken at once, not after the interval.
        const auto ready = [&op] { return op->done || (!op->events.empty() && IsLive(op->events.front())); };
        while (!op->done) {
            op->changed.wait_for(lock, std::chrono::milliseconds(pump ? kAnswerEveryMs : 50), ready);
            passLive(lock);
            if (pump && !op->done) {
                lock.unlock();
                KeepWindowAlive();
                lock.lock();
            }
        }
        passLive(lock);
    }
    m_run.unlock();
    t_inProxyOperation = false;
    --m_busy;
    const long long result = State().result;
    if (m_trace)
        m_trace->Trace(TRACE_TYPE0, "ZORPServiceInterface::%s() [pages=%d, page=%d, host=%s]", name, GetPageCount(),
                       GetCurrentPage(), op->lost ? (op->stopped ? "stopped" : "lost") : "ok");
    // Delivered outside the run lock: observers may start the next run.
    const bool announced = op->streamedShown > 0 && GetCurrentPage() == op->streamedShown;
    PassRest(notifier, *op, announced, sawBusy, true);
    return result;
}

void WKIProxyService::Remember(const char* group, const char* name, const std::string& args) {
    std::lock_guard<std::mutex> lock(m_link->stateMutex);
    m_link->settings[group] = {name, args};
    m_link->pendingSettings.push_back({name, args});
}

WKIHostState WKIProxyService::State() {
    std::lock_guard<std::mutex> lock(m_link->stateMutex);
    return m_link->state;
}

bool WKIProxyService::Stop() {
    if (m_busy == 0 && !StartRunning()) return false;
    Link& link = *m_link;
    link.stopRequested = true;
    link.host.Terminate();
    // A host that does not go at once is killed after the grace period.
    const auto end = Clock::now() + std::chrono::milliseconds(link.options.stopGraceMs);
    for (;;) {
        {
            std::lock_guard<std::mutex> lock(link.stateMutex);
            if (!link.current) return true;
        }
        if (Clock::now() >= end) break;
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    link.host.Kill();
    return true;
}

wxString WKIProxyService::GetVersionString() {
    wxString v = StartedState().version;
    if (v.empty()) {
        // Nothing has run yet: the host's answer comes with any operation.
        Perform("GetVersionString", std::string());
        v = State().version;
    }
    return v;
}

// Read while painting (the preview's status bar): never waits for a start;
// the text of a first start follows once the host has answered.
wxString WKIProxyService::GetMediaSpec() { return State().mediaSpec; }
wxString WKIProxyService::GetSide() { return State().side; }
void WKIProxyService::RegisterObserver(WKIObserver* observer) { m_hub->Register(observer); }
void WKIProxyService::UnregisterObserver(WKIObserver* observer) { m_hub->Unregister(observer); }

namespace {

// The page as the canvas paints it, drawn once into a bitmap of the toolkit's
// own pixel format, which then holds nothing else. A bitmap made from the
// image straight away keeps the toolkit's copy of the image besides the one
// it makes for its first paint: a third copy of the page, with the image.
// The image goes to the drawing context's own bitmap form in one pass; through
// a toolkit bitmap it was converted twice more (a letter page: 10 ms, not 2).
// The bitmap of the page shown before is drawn over when it has the size and
// nobody else holds it: a page turn then faults no new memory in for it
// (a few milliseconds a megabyte).
std::unique_ptr<wxBitmap> PaintedPage(const wxImage& image, std::unique_ptr<wxBitmap> before) {
    if (image.HasAlpha() || image.HasMask()) return std::make_unique<wxBitmap>(image);
    const bool reuse = before && before->IsOk() && before->GetSize() == image.GetSize() &&
                       before->GetDepth() == 24 && before->GetRefData()->GetRefCount() == 1;
    std::unique_ptr<wxBitmap> bitmap = reuse ? std::move(before) : nullptr;
    before.reset();  // one not drawn over goes before a new one is made: never two at once
    if (!bitmap) bitmap = std::make_unique<wxBitmap>(image.GetWidth(), image.GetHeight(), 24);
    if (!bitmap->IsOk()) return std::make_unique<wxBitmap>(image);
    wxMemoryDC dc(*bitmap);
    if (wxGraphicsContext* gc = dc.GetGraphicsContext()) {
        const wxGraphicsBitmap page = gc->CreateBitmapFromImage(image);
        gc->DrawBitmap(page, 0, 0, image.GetWidth(), image.GetHeight());
    } else {
        dc.DrawBitmap(wxBitmap(image), 0, 0, false);
    }
    dc.SelectObject(wxNullBitmap);
    return bitmap;
}

}  // namespace

wxBitmap* WKIProxyService::GetBitmap() {
    wxImage image;
    unsigned generation;
    {
        std::lock_guard<std::mutex> lock(m_link->stateMutex);
        generation = m_link->generation;
        if (generation == m_bitmapGeneration) return m_bitmap.get();
        image = m_link->page;
    }
    std::unique_ptr<wxBitmap> before = std::move(m_bitmap);
    if (image.IsOk()) m_bitmap = PaintedPage(image, std::move(before));
    m_bitmapGeneration = generation;
    if (m_bitmap && m_bitmap->IsOk() && !image.HasAlpha() && !image.HasMask()) {
        // The bitmap holds the page: the image goes, unless a newer page came meanwhile.
        std::lock_guard<std::mutex> lock(m_link->stateMutex);
        if (m_link->generation == generation && m_link->page.IsOk()) {
            m_link->pageSize = m_link->page.GetSize();
            m_link->page = wxImage();
            m_link->pageInBitmap = true;
        }
    }
    return m_bitmap.get();
}

wxImage WKIProxyService::GetPageImage() {
    {
        std::lock_guard<std::mutex> lock(m_link->stateMutex);
        if (m_link->page.IsOk()) return m_link->page.Copy();
        if (!m_link->pageInBitmap) return wxImage();
    }
    // Only the bitmap, which the main thread made and keeps, holds the page
    // (a newer page would be an image until the main thread makes its bitmap).
    if (!wxThread::IsMain() || !m_bitmap) return wxImage();
    return m_bitmap->ConvertToImage();
}

wxString WKIProxyService::GetTempFolder() { return StartedState().tempFolder; }

wxImage WKIProxyService::GetKeptPage(int page, int width, int height) {
    std::unique_lock<std::mutex> run(m_run, std::try_to_lock);
    // After a start no run has kept a page.
    if (!run.owns_lock() || page < 1 || StartPending()) return wxImage();
    struct Answer {
        std::mutex mutex;
        std::condition_variable done;
        bool finished = false;
        wxImage image;
    };
    auto answer = std::make_shared<Answer>();
    const wxString item = wxString::Format("kept %d %d %d", page, width, height);
    m_link->Post([link = m_link.get(), answer, item] {
        wxImage image;
        std::string data;
        // Only a host that is up: asking must not start one.
        if (link->connection && link->connection->IsConnected() && link->connection->Request(item, data)) {
            WKIWireReader r(data);
            const int w = int(r.Int()), h = int(r.Int());
            const int fd = link->connection->TakeDescriptor();
            if (!r.Bad() && fd >= 0) image = WKIToWxImage(WKIImageFromSharedMemory(fd, w, h));
            if (fd >= 0) close(fd);
        }
        std::lock_guard<std::mutex> lock(answer->mutex);
        answer->image = image;
        answer->finished = true;
        answer->done.notify_all();
    });
    std::unique_lock<std::mutex> lock(answer->mutex);
    answer->done.wait(lock, [&] { return answer->finished; });
    return answer->image;
}

int WKIProxyService::RunCount() { return int(State().runs); }
size_t WKIProxyService::PageCacheBytes() { return size_t(State().cacheBytes); }

long WKIProxyService::HostPid() {
    WaitForStart();
    return m_link->host.Running() ? long(m_link->host.Pid()) : 0;
}
int WKIProxyService::HostStarts() {
    WaitForStart();
    return m_link->starts;
}

int WKIProxyService::GetBitmapWidth() { return int(State().bitmapW); }
int WKIProxyService::GetBitmapHeight() { return int(State().bitmapH); }

void WKIProxyService::GetMediaSize(int* width, int* height) {
    const WKIHostState s = State();
    if (width) *width = int(s.mediaW);
    if (height) *height = int(s.mediaH);
}

double WKIProxyService::GetZoom() { return State().zoom; }
double WKIProxyService::GetMaxZoom() { return State().maxZoom; }
double WKIProxyService::GetMinZoom() { return State().minZoom; }
double WKIProxyService::GetPageWidth() { return State().pageW; }
double WKIProxyService::GetPageHeight() { return State().pageH; }
double WKIProxyService::GetMaxMediaWidth() { return State().maxMediaW; }
double WKIProxyService::GetMaxMediaHeight() { return State().maxMediaH; }
int WKIProxyService::GetCurrentPage() { return int(State().currentPage); }
int WKIProxyService::GetPageCount() { return int(State().pageCount); }
bool WKIProxyService::HasMorePages() { return State().hasMore; }
bool WKIProxyService::IsPortrait() { return State().portrait; }
// A start going on in the background is no run: callers that find the
// service busy refuse or defer what the user asks (Stop still ends it).
bool WKIProxyService::IsBusy() { return m_busy > 0; }
bool WKIProxyService::IsViewLocked() { return State().viewLocked; }

// Sent to the link thread without waiting for the host: whatever needs the
// interpreter next waits behind it. What the start clears of the job is
// cleared at once, so that the state read now is what the start leaves.
void WKIProxyService::Start() {
    MethodTrace trace(m_trace, TRACE_METHOD, "ZORPServiceInterface::Start()");
    if (t_inProxyOperation) {
        if (m_trace) m_trace->Trace(TRACE_TYPE0, "ZORPServiceInterface::Start() dropped: called from within a run");
        return;
    }
    // A start before this one ends first, its events passed on.
    SettleStart(true);
    LockRun();
    {
        std::lock_guard<std::mutex> lock(m_link->stateMutex);
        m_link->lastJob = {};
        m_link->shownJob.clear();
        WKIHostState& state = m_link->state;
        state.result = 0;
        state.backChannel.clear();
        state.lastSource.clear();
        state.pageCount = state.currentPage = 0;
        state.bitmapW = state.bitmapH = 0;
        state.hasMore = false;
        state.side = "FRONT";  // no page on show
        m_link->SetPage(wxImage());
        ++m_link->generation;
    }
    auto op = std::make_shared<Operation>();
    op->name = "Start";
    {
        std::lock_guard<std::mutex> lock(m_startMutex);
        m_start = op;
    }
    m_link->fresh = true;
    m_link->Post([link = m_link.get(), op, hub = std::weak_ptr<WKIObserverHub>(m_hub)] {
        link->Run(op);
        PostStartEnded(hub);
    });
    m_run.unlock();
}
// A reset right after a start or a reset, with nothing run since, would only
// start the same interpreter again: it returns at once, without waiting for a
// start still on its way (the next operation that waits for it reports its
// failure).
void WKIProxyService::Reset() {
    if (!t_inProxyOperation) {
        LockRun();
        // A host that has gone meanwhile is replaced by the reset.
        const bool fresh = m_link->fresh && (StartRunning() || m_link->host.Alive());
        m_run.unlock();
        if (fresh) {
            if (m_trace)
                m_trace->Trace(TRACE_TYPE0, "ZORPServiceInterface::Reset() skipped: nothing ran since the start");
            return;
        }
    }
    Perform("Reset", std::string());
}
bool WKIProxyService::TurnWhileRunning(const char* name, int step, int page) {
    MethodTrace trace(m_trace, TRACE_METHOD, "ZORPServiceInterface::%s() while running", name);
    Link& link = *m_link;
    const bool pump = wxThread::IsMain();
    for (;;) {
        wxImage image;
        {
            std::lock_guard<std::mutex> lock(link.stateMutex);
            if (!link.current || !link.streaming) return false;  // no run: the host turns the page
            int wanted = page > 0 ? page : link.state.currentPage + step;
            if (wanted < 1) wanted = 1;
            auto it = link.streamed.find(wanted);
            if (it != link.streamed.end()) {
                image = WKIToWxImage(it->second.Unpack());
                if (!image.IsOk()) return false;  // the host turns it once the run ends
                link.ShowLocked(wanted, image);
            } else if (wanted <= int(link.state.pageCount) || t_inProxyOperation) {
                // Rendered but not kept (or asked from within a call-back, which
                // must not wait): the host turns it once the run ends.
                return false;
            }
        }
        if (image.IsOk()) {
            WKINotifier(m_hub).BitmapReady();
            return true;
        }
        // Not rendered yet: wait for it, with the window kept answering.
        if (pump) KeepWindowAlive();
        std::this_thread::sleep_for(std::chrono::milliseconds(pump ? kAnswerEveryMs : 10));
    }
}

void WKIProxyService::FirstPage() {
    if (!TurnWhileRunning("FirstPage", 0, 1)) Perform("FirstPage", std::string());
}
void WKIProxyService::NextPage() {
    if (!TurnWhileRunning("NextPage", 1, 0)) Perform("NextPage", std::string());
}
void WKIProxyService::PreviousPage() {
    if (!TurnWhileRunning("PreviousPage", -1, 0)) Perform("PreviousPage", std::string());
}
// The last page is known only when the run ends.
void WKIProxyService::LastPage() { Perform("LastPage", std::string()); }
void WKIProxyService::GotoPage(int page) {
    if (page < 1 || !TurnWhileRunning("GotoPage", 0, page)) Perform("GotoPage", WKIWireWriter().Int(page).Data());
}

void WKIProxyService::SetZoom(double zoom) {
    if (!(zoom > 0)) return;
    Perform("SetZoom", WKIWireWriter().Real(zoom).Data(), "zoom");
}

void WKIProxyService::Redraw(const char* name, const char* group) {
    if (!t_inProxyOperation) {
        LockRun();
        bool nothingShown;
        {
            // (a start on its way has cleared the page already)
            std::lock_guard<std::mutex> lock(m_link->stateMutex);
            nothingShown = !m_link->HasPage() && m_link->state.currentPage == 0 && m_link->state.bitmapW == 0;
        }
        if (nothingShown) Remember(group, name, std::string());
        m_run.unlock();
        if (nothingShown) return;
    }
    Perform(name, std::string(), group);
}

void WKIProxyService::SetPortrait() { Perform("SetPortrait", std::string(), "orientation"); }
void WKIProxyService::SetLandscape() { Perform("SetLandscape", std::string(), "orientation"); }
void WKIProxyService::HideGrid() { Redraw("HideGrid", "grid"); }
void WKIProxyService::ShowGridTopLeft() { Redraw("ShowGridTopLeft", "grid"); }
void WKIProxyService::ShowGridBottomLeft() { Redraw("ShowGridBottomLeft", "grid"); }

void WKIProxyService::GetLastPageDeviceSize(int* width, int* height) {
    const WKIHostState s = StartedState();
    if (width) *width = int(s.lastDevW);
    if (height) *height = int(s.lastDevH);
}

int WKIProxyService::RunCode(const wxString& code, int page, const wxString& kind) {
    return int(Perform("RunCode", WKIWireWriter().Text(code).Int(page).Text(kind).Data()));
}

int WKIProxyService::RunFile(const wxString& path, int page, const wxString& kind) {
    return int(Perform("RunFile", WKIWireWriter().Text(path).Int(page).Text(kind).Data()));
}

void WKIProxyService::SetMediaSize(int width, int height) {
    // (1, 1) is what callers pass when they shut down: nothing to render.
    if (width <= 1 && height <= 1) return;
    Perform("SetMediaSize", WKIWireWriter().Int(width).Int(height).Data(), "media");
}

void WKIProxyService::SetProjectEnvironment(const wxString& folder, const wxString& project,
                                            const wxString& cacheList) {
    Remember("project", "SetProjectEnvironment", WKIWireWriter().Text(folder).Text(project).Text(cacheList).Data());
}

void WKIProxyService::ClearProjectEnvironment() { Remember("project", "ClearProjectEnvironment", std::string()); }
void WKIProxyService::SetJobFolder(const wxString& folder) {
    Remember("jobfolder", "SetJobFolder", WKIWireWriter().Text(folder).Data());
}
void WKIProxyService::SetOutputFile(const wxString& path) {
    Remember("output", "SetOutputFile", WKIWireWriter().Text(path).Data());
}

wxString WKIProxyService::GetJobHeader() { return StartedState().jobHeader; }
wxString WKIProxyService::GetBCPSuffix() { return State().bcpSuffix; }
wxString WKIProxyService::GetBackChannel() { return State().backChannel; }

void WKIProxyService::SetRenderParameters(const wxString& device, double scale, int resolution, int width,
                                          int height) {
    Remember("render", "SetRenderParameters",
             WKIWireWriter().Text(device).Real(scale).Int(resolution).Int(width).Int(height).Data());
}

wxString WKIProxyService::GetLastSourcePosition() { return State().lastSource; }

wxImage WKIGetPageImage(ZORPServiceInterface* service) {
    if (auto* proxy = dynamic_cast<WKIProxyService*>(service)) return proxy->GetPageImage();
    if (auto* local = dynamic_cast<WKILocalService*>(service)) return local->GetPageImage();
    return wxImage();
}

wxString WKIGetTempFolder(ZORPServiceInterface* service) {
    if (auto* proxy = dynamic_cast<WKIProxyService*>(service)) return proxy->GetTempFolder();
    if (auto* local = dynamic_cast<WKIService*>(service)) return local->GetTempFolder();
    return wxString();
}

int WKIGetRunCount(ZORPServiceInterface* service) {
    if (auto* proxy = dynamic_cast<WKIProxyService*>(service)) return proxy->RunCount();
    if (auto* local = dynamic_cast<WKIService*>(service)) return local->RunCount();
    return 0;
}

wxImage WKIGetKeptPage(ZORPServiceInterface* service, int page, int width, int height) {
    if (auto* proxy = dynamic_cast<WKIProxyService*>(service)) return proxy->GetKeptPage(page, width, height);
    if (auto* local = dynamic_cast<WKILocalService*>(service)) return local->GetKeptPage(page, width, height);
    return wxImage();
}

size_t WKIGetPageCacheBytes(ZORPServiceInterface* service) {
    if (auto* proxy = dynamic_cast<WKIProxyService*>(service)) return proxy->PageCacheBytes();
    if (auto* local = dynamic_cast<WKIService*>(service)) return local->PageCacheBytes();
    return 0;
}
