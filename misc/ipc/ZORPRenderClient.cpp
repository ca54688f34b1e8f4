/*
 * Turns each render call into one '|'-separated text record, sends it synchronously to a separate
 * render program and fetches results from an exchange file or the clipboard. The link, its proxy,
 * the paths and the limits are process-wide, so clients of one process share them, while each
 * client keeps flags for its own progress. BeginConnect finds or starts the program and can leave
 * a client held or pending; FinishConnect completes that at first use, and Established sets up
 * advises and pings. Renders pass through Ready, which can reconnect after a loss, then Send, then
 * a reply reader. An ended connection is parked and deleted outside its handlers.
 */
#include "ZORPRenderClient.h"

#include <wx/bitmap.h>
#include <wx/clipbrd.h>
#include <wx/config.h>
#include <wx/dataobj.h>
#include <wx/ffile.h>
#include <wx/filename.h>
#include <wx/log.h>
#include <wx/msgdlg.h>
#include <wx/stdpaths.h>
#include <wx/time.h>
#include <wx/utils.h>

#include <cstring>
#include <unistd.h>

#include "RegulatedCallback.h"
#include "TraceLog.h"
#include "ZORPFileUtil.h"

namespace {

// A program this process started is ours until it ends, whatever its name:
// right after the fork it still carries our own name until it has exec'd.
bool StartedProgramAlive(unsigned long pid) {
    wxFFile stat(wxString::Format("/proc/%lu/stat", pid), "r");
    if (!stat.IsOpened()) return false;
    char buffer[512] = {};
    const size_t got = stat.Read(buffer, sizeof buffer - 1);
    // The program name stands in parentheses and may itself contain ')', so the last one is
    // sought: in "4711 (a) b) S 1" the state letter S follows the second ')'. The zeroed buffer,
    // read one byte short, keeps the text terminated.
    const char* close = got ? strrchr(buffer, ')') : nullptr;
    // A child that has exited but was not yet waited for still has its /proc entry, in state Z; it
    // counts as ended, as does X.
    return close && close[1] == ' ' && close[2] != 'Z' && close[2] != 'X';
}

// The socket path holds a hash of the exact service name, so any change of spelling here leads to
// a different socket.
const char kServiceName[] = "ZORP Render Service";
const char kTopicName[] = "ZORP Render Connection";
const char kProgramName[] = "zorprend";

// State shared by every client of the process.
struct RenderShared {
    ZORPRenderClientProxy* proxy = nullptr;
    // Owned by the proxy, which deletes it; the connection's destructor and OnDisconnect clear
    // this pointer, so it must be read again after any call that talks to the server.
    ZORPRenderConnection* connection = nullptr;
    bool useClipboard = false;
    wxString tempFolder;
    wxString exchangeFile;
    // The render program ended the connection (hung up, or a request timed
    // out): the next request may bring it back.
    bool lost = false;
    // A connection object that ended and waits to be deleted outside its handlers.
    ZORPRenderConnection* ended = nullptr;
    int timeout = 60000;
    int requestLimit = 600000;
    // Not a count of tries: multiplied by attemptDelay it gives the length of the wait. The
    // defaults make 50 * 200 + 1000 = 11000 ms after the program's start.
    int attempts = 50;
    int attemptDelay = 200;
    // A render program started and not yet connected to (0: none).
    unsigned long starting = 0;
    // The wait in FinishConnect is measured from this moment, not from the first use, so time the
    // caller spent elsewhere has already been used up.
    wxLongLong startedAt = 0;
    // New clients leave the program's start to their first use.
    bool startOnFirstUse = false;
};

RenderShared& Shared() {
    static RenderShared shared;
    return shared;
}

// The pointer is cleared before the delete, so nothing reached from the destructor can find the
// dying object here. With nothing parked this does nothing.
void DeleteEndedConnection() {
    RenderShared& s = Shared();
    ZORPRenderConnection* c = s.ended;
    s.ended = nullptr;
    delete c;
}

// Writes a decimal point whatever the locale, with six digits: 1.5 becomes "1.500000". A decimal
// comma would change the record's text.
wxString Num(double value) { return wxString::FromCDouble(value, 6); }

void ShowError(wxWindow* parent, const wxString& caption, const wxString& message) {
    wxMessageDialog dlg(parent, message, caption, wxOK | wxCENTRE);
    dlg.ShowModal();
}

}  // namespace

// ---------------------------------------------------------------------------

ZORPRenderConnection::ZORPRenderConnection() = default;

// Clears both shared pointers, whoever does the deleting, so that neither DeleteEndedConnection
// nor a later request meets a dead object.
ZORPRenderConnection::~ZORPRenderConnection() {
    RenderShared& s = Shared();
    if (s.connection == this) s.connection = nullptr;
    if (s.ended == this) s.ended = nullptr;
}

// An advise serves purely as a tick; item and data are ignored. It arrives while a request waits,
// on that request's thread, and requests made from inside it fail, so the callback must not
// render.
bool ZORPRenderConnection::OnAdvise(const wxString&, const wxString&, const std::string&) {
    if (callback) callback->Notify(nullptr);
    return true;
}

void ZORPRenderConnection::OnDisconnect() {
    // The link is gone (hang-up or time-out); the object is deleted once the
    // call that noticed it has returned.
    RenderShared& s = Shared();
    // The loss is recorded just for the connection in use; an older object that reports late must
    // not trigger a reconnection.
    if (s.connection == this) {
        s.connection = nullptr;
        s.lost = true;
    }
    // One object can be parked at a time, so an earlier one makes room. This object is not deleted
    // here, because the call that noticed the loss is still running in it.
    if (s.ended && s.ended != this) delete s.ended;
    s.ended = this;
}

ZORPRenderClientProxy::~ZORPRenderClientProxy() = default;

// Because every connection of this proxy is made here, the static_casts on MakeConnection's result
// are valid.
ZORPIpcConnection* ZORPRenderClientProxy::OnMakeConnection() { return new ZORPRenderConnection; }

// ---------------------------------------------------------------------------

void ZORPRenderClient::SetRequestTimeout(int milliseconds) {
    // Zero and negative values become 1 ms. A live connection takes the new value at once, later
    // ones when they are made.
    Shared().timeout = milliseconds > 0 ? milliseconds : 1;
    if (Shared().connection) Shared().connection->SetTimeout(Shared().timeout);
}

int ZORPRenderClient::GetRequestTimeout() { return Shared().timeout; }

// A positive render_request_limit_seconds in the configuration replaces this value whenever a
// client goes through BeginConnect.
void ZORPRenderClient::SetRequestLimit(int milliseconds) {
    Shared().requestLimit = milliseconds > 0 ? milliseconds : 1;
    if (Shared().connection) Shared().connection->SetRequestLimit(Shared().requestLimit);
}

int ZORPRenderClient::GetRequestLimit() { return Shared().requestLimit; }

// Sets the length of the wait for a starting program, attempts * delay + 1000 ms. With 0 and -5
// the values become 1 and 0, which leaves 1000 ms.
void ZORPRenderClient::SetConnectAttempts(int attempts, int delayMilliseconds) {
    Shared().attempts = attempts > 0 ? attempts : 1;
    Shared().attemptDelay = delayMilliseconds > 0 ? delayMilliseconds : 0;
}

// Matters to clients constructed afterwards: the constructor alone lets BeginConnect hold the
// start back.
void ZORPRenderClient::StartProgramOnFirstUse(bool onFirstUse) { Shared().startOnFirstUse = onFirstUse; }

// config and callback may be null: without config the paths stay empty and the limits unchanged,
// without callback no advise loop is started.
ZORPRenderClient::ZORPRenderClient(wxWindow* parent, TraceLog* trace, wxConfigBase* config,
                                   RegulatedCallback* callback)
    : m_parent(parent), m_trace(trace), m_config(config), m_callback(callback), m_connected(false),
      m_foundRunning(false), m_processId(0) {
    MethodTrace mt(m_trace, TRACE_METHOD, "ZORPRenderClient::ZORPRenderClient()");
    // The program comes up while the caller goes on (or, when so set, at the
    // first use); the first use waits for it.
    BeginConnect(true);
}

// Ends the link for the whole process, not just for this client, since Disconnect works on the
// shared state.
ZORPRenderClient::~ZORPRenderClient() {
    MethodTrace mt(m_trace, TRACE_METHOD, "ZORPRenderClient::~ZORPRenderClient()");
    Disconnect();
}

void ZORPRenderClient::Connect() {
    BeginConnect(false);
    FinishConnect();
}

// True while this client put off the start and no other client has connected or started a program
// since. ServiceExit, Reset and Restart then return without launching one.
bool ZORPRenderClient::StartHeldBack() const {
    const RenderShared& s = Shared();
    return m_held && !s.connection && s.starting == 0;
}

// Ends in one of four ways: established; m_pending, with a program coming up; m_held, with the
// start put off; or none of these when the start failed and the error was shown. FinishConnect
// resolves the middle two.
void ZORPRenderClient::BeginConnect(bool mayHoldStart) {
    MethodTrace mt(m_trace, TRACE_METHOD, "ZORPRenderClient::Connect()");
    wxLogNull noLog;
    RenderShared& s = Shared();
    m_connected = false;
    m_pending = false;
    m_held = false;

    wxString vsdir, clip;
    if (m_config) {
        m_config->Read("vsdir", &vsdir);
        m_config->Read("use_clipboard", &clip);
        long seconds = 0;
        // The limit is kept in an int of milliseconds: 1999999 s gives 1999999000, and from
        // 2000000 s on it stays at 2000000000, below the int maximum 2147483647. A missing, zero
        // or negative setting keeps the present limit.
        if (m_config->Read("render_request_limit_seconds", &seconds) && seconds > 0)
            s.requestLimit = seconds < 2000000 ? int(seconds * 1000) : 2000000000;
    }
    // Brings a setting with backslashes into the local form: "\opt\zorp\" becomes "/opt/zorp". The
    // length test keeps a lone "/" from being emptied.
    vsdir.Replace("\\", "/");
    while (vsdir.length() > 1 && vsdir.EndsWith("/")) vsdir.RemoveLast();
    wxString program = vsdir + "/" + kProgramName;
    if (vsdir.empty() || !wxFileName::IsFileExecutable(program)) {
        // The render program is installed beside the IDE's own programs.
        const wxString beside =
            wxFileName(wxStandardPaths::Get().GetExecutablePath()).GetPath() + "/" + kProgramName;
        // When neither place has an executable, program keeps the vsdir path.
        if (wxFileName::IsFileExecutable(beside)) program = beside;
    }
    s.tempFolder = vsdir + "/temp";
    s.exchangeFile = s.tempFolder + "/_rend.bmp";
    if (!clip.empty() && clip[0] == '1') s.useClipboard = true;

    // Disconnect deletes the proxy, so a client that connects again needs a new one.
    if (!s.proxy) s.proxy = new ZORPRenderClientProxy;
    // A program that accepts but never answers must not hold up the hand-shake
    // for a whole request time-out; requests get theirs below.
    s.proxy->SetTimeout(s.timeout);
    // The smaller of the two: a time-out of 60000 gives 3000 for the hand-shake, one of 500 gives
    // 500.
    s.proxy->SetConnectTimeout(s.timeout < 3000 ? s.timeout : 3000);
    const wxString host = wxGetHostName();

    // A connection that ended meanwhile does not count.
    if (s.connection && !s.connection->IsConnected()) DeleteEndedConnection();
    // Also takes an object parked earlier, when s.connection was already null and the test above
    // did not apply.
    DeleteEndedConnection();

    // With a live connection the search and start are skipped, and this client just registers
    // itself through Established.
    if (!s.connection) {
        s.lost = false;
        if (s.starting != 0 && StartedProgramAlive(s.starting)) {
            // Another client of this process started it: the first use waits.
            m_processId = 0;
            m_foundRunning = true;
            m_pending = true;
            return;
        }
        s.starting = 0;
        if (mayHoldStart && s.startOnFirstUse) {
            m_processId = 0;
            m_foundRunning = false;
            m_held = true;
            return;
        }
        m_foundRunning = CheckForRunningProcess(m_processId, kProgramName);
        if (m_foundRunning)
            s.connection = static_cast<ZORPRenderConnection*>(s.proxy->MakeConnection(host, kServiceName, kTopicName));
        if (!s.connection) {
            // A program of that name that refuses us (another session's, or
            // one that is still starting) does not stop us from starting ours.
            m_processId = CreateNewProcess(program, wxEmptyString, nullptr, nullptr);
            if (m_processId == 0) {
                ShowError(m_parent, _("ZORP Render Client Error"), _("Could not start render server"));
                return;
            }
            // Makes other clients of the process wait for this program instead of starting a
            // second one.
            s.starting = m_processId;
            s.startedAt = wxGetLocalTimeMillis();
            m_pending = true;
            return;
        }
        s.connection->SetTimeout(s.timeout);
    }
    Established();
}

// May be called before every use: once settled it just returns m_connected. Otherwise it can start
// the program, block until the deadline and show an error box.
bool ZORPRenderClient::FinishConnect() {
    // The first use starts the program held back (or takes the one another
    // client has started meanwhile).
    if (m_held) BeginConnect(false);
    if (!m_pending) return m_connected;
    // Cleared before the wait, so a failed wait is not repeated: later calls return false at once
    // until Connect is called again.
    m_pending = false;
    wxLogNull noLog;
    RenderShared& s = Shared();
    // Another client may have made the connection while this one was pending; then there is
    // nothing to wait for.
    if (!s.connection) {
        // Another client's Disconnect may have deleted the proxy in the meantime.
        if (!s.proxy) return false;
        const wxString host = wxGetHostName();
        // Attempts against a program that accepts but never answers each take
        // a hand-shake time-out: the whole wait stays bounded as well.
        const wxLongLong deadline = s.startedAt + wxLongLong(s.attempts) * s.attemptDelay + 1000;
        for (;;) {
            s.connection = static_cast<ZORPRenderConnection*>(s.proxy->MakeConnection(host, kServiceName, kTopicName));
            // The clock is checked after the attempt, so at least one is made even when the first
            // use comes long after the deadline.
            if (s.connection || wxGetLocalTimeMillis() >= deadline) break;
            // Sleeps 50 ms at most, so the default delay of 200 still leads to a try about every
            // 50 ms; the delay proper counts in the deadline.
            wxMilliSleep(s.attemptDelay < 50 ? s.attemptDelay : 50);
        }
        // Cleared on success and failure alike; otherwise a later BeginConnect would go on waiting
        // for this program instead of looking for one or starting it.
        s.starting = 0;
        if (!s.connection) {
            ShowError(m_parent, _("ZORP Render Client Error"), _("Failed to make connection to server"));
            return false;
        }
        s.connection->SetTimeout(s.timeout);
    }
    Established();
    return m_connected;
}

// Needs a non-null s.connection. On return it may be gone, because a failed ping can end and
// delete it.
void ZORPRenderClient::Established() {
    RenderShared& s = Shared();
    s.connection->SetRequestLimit(s.requestLimit);
    if (m_callback) {
        // Set before StartAdvise, since ticks can arrive during that very call. There is one slot
        // per connection: the latest client with a callback receives the ticks.
        s.connection->callback = m_callback;
        s.connection->StartAdvise("Tick");
    }
    // The command word is the sixth field, as TEMP or FILE is in the render records; the five
    // before it are fillers. The answer to the ping decides whether this client counts as
    // connected.
    m_connected = Send("x|x|x|x|x|PING");
}

void ZORPRenderClient::Disconnect() {
    MethodTrace mt(m_trace, TRACE_METHOD, "ZORPRenderClient::Disconnect()");
    RenderShared& s = Shared();
    // Closing from this side does not call OnDisconnect, so the object is not parked; it goes with
    // the proxy below.
    if (s.connection) s.connection->Disconnect();
    DeleteEndedConnection();
    if (s.proxy) {
        ZORPRenderClientProxy* proxy = s.proxy;
        // The shared pointer is cleared first, so that nothing run by the deletion sees a
        // half-destroyed proxy.
        s.proxy = nullptr;
        delete proxy;  // deletes its connections, which clear the shared pointer
    }
    s.connection = nullptr;
    s.lost = false;
    m_connected = false;
    m_pending = false;
    m_held = false;
    m_processId = 0;
    m_foundRunning = false;
    // The exchange file is a leftover of the last reply; an empty path means BeginConnect has not
    // yet run in this process.
    if (!s.exchangeFile.empty() && wxFileExists(s.exchangeFile)) wxRemoveFile(s.exchangeFile);
}

// More than a query: it completes a held or pending start, with the waiting and error box that can
// bring.
bool ZORPRenderClient::IsConnected() { return FinishConnect(); }

// m_connected stays true across a loss, which is what lets a client get as far as reconnecting.
// The lost flag is shared: the first client to come here reconnects, and others that were
// connected then use the new link.
bool ZORPRenderClient::Ready() {
    RenderShared& s = Shared();
    FinishConnect();
    if (!m_connected) return false;
    if (!s.connection && s.lost) {
        // Once per loss: a failed attempt leaves this client unconnected.
        s.lost = false;
        Connect();
    }
    return m_connected && s.connection;
}

// Returns the server's answer. False may mean a refused record, with the link still up, or a lost
// link; just the latter ends in clean-up here.
bool ZORPRenderClient::Send(const wxString& record) {
    RenderShared& s = Shared();
    // Kept in a local because OnDisconnect clears s.connection during Execute; comparing c with
    // s.ended afterwards tells a loss from a refusal.
    ZORPRenderConnection* c = s.connection;
    if (!c) return false;
    const wxScopedCharBuffer bytes = record.To8BitData();
    const bool ok = c->Execute(std::string(bytes.data(), bytes.length()));
    if (!ok && s.ended == c) {
        // Hung up or timed out. A program of ours that still runs has stopped
        // answering: end it, so that the next request can start a fresh one.
        if (m_processId != 0 && CheckForRunningProcess(m_processId, kProgramName))
            wxKill(long(m_processId), wxSIGKILL);
        DeleteEndedConnection();
    }
    return ok;
}

// Call it right after a successful Send: the exchange file has one fixed name for all clients, so
// a later render can replace the picture. The caller owns the bitmap; null means missing or
// unreadable.
wxBitmap* ZORPRenderClient::BitmapReply() {
    RenderShared& s = Shared();
    wxBitmap* result = nullptr;
    if (!s.useClipboard) {
        wxLogNull noLog;
        if (wxFileExists(s.exchangeFile)) {
            result = new wxBitmap(s.exchangeFile, wxBITMAP_TYPE_BMP);
            if (!result->IsOk()) {
                delete result;
                result = nullptr;
            }
        }
        return result;
    }
    if (!wxTheClipboard->Open()) return nullptr;
    if (wxTheClipboard->IsSupported(wxDF_BITMAP)) {
        wxBitmapDataObject data;
        // The new bitmap keeps the image after data goes out of scope and the clipboard is closed.
        if (wxTheClipboard->GetData(data) && data.GetBitmap().IsOk()) result = new wxBitmap(data.GetBitmap());
    }
    wxTheClipboard->Close();
    return result;
}

// For commands "X" at scale 1.5 and 612 x 792 this gives "mswindll|1.500000|72|612|792|TEMP|X" and
// a newline. The commands are appended outside Format, so a '%' in them is not taken for a format
// directive.
wxString ZORPRenderClient::TempRecord(const wxString& commands, double scale, int width, int height) {
    return "mswindll|" + Num(scale) + wxString::Format("|72|%d|%d|TEMP|", width, height) + commands + "\n";
}

wxString ZORPRenderClient::TempRecord(const wxString& commands, int width, int height) {
    return wxString::Format("mswindll|1.0|72|%d|%d|TEMP|", width, height) + commands + "\n";
}

// Page 3 of /a/b.lm at scale 1, 612 x 792, gives "mswindll|1.000000|72|612|792|RF2B|/a/b.lm|3".
wxString ZORPRenderClient::FileBitmapRecord(const wxString& file, int page, double scale, int width, int height) {
    return "mswindll|" + Num(scale) + wxString::Format("|72|%d|%d|RF2B|", width, height) + file +
           wxString::Format("|%d", page);
}

// Ready has to come first, as it may connect or reconnect; if it fails, nothing is sent. The
// caller owns the returned bitmap.
wxBitmap* ZORPRenderClient::RenderToZBitmap(wxString& commands, double scale, int width, int height) {
    MethodTrace mt(m_trace, TRACE_METHOD, "ZORPRenderClient::RenderToZBitmap() ['%s', @%f %d x %d]",
                   EllipsizeString(commands), scale, width, height);
    if (!Ready() || !Send(TempRecord(commands, scale, width, height))) return nullptr;
    return BitmapReply();
}

wxBitmap* ZORPRenderClient::RenderToBitmap(wxString& commands, int width, int height) {
    MethodTrace mt(m_trace, TRACE_METHOD, "ZORPRenderClient::RenderToBitmap() ['%s', %d x %d]",
                   EllipsizeString(commands), width, height);
    if (!Ready() || !Send(TempRecord(commands, width, height))) return nullptr;
    return BitmapReply();
}

wxBitmap* ZORPRenderClient::RenderFileToBitmap(wxString& file, int page, double scale, int width, int height) {
    MethodTrace mt(m_trace, TRACE_METHOD, "ZORPRenderClient::RenderFileToBitmap() ['%s':%d, @%f %d x %d]", file,
                   page, scale, width, height);
    if (!Ready() || !Send(FileBitmapRecord(file, page, scale, width, height))) return nullptr;
    return BitmapReply();
}

// True means that the server accepted the record; the output file itself is not looked at.
bool ZORPRenderClient::RenderToFile(wxString& outputFile, wxString& commands, int width, int height) {
    MethodTrace mt(m_trace, TRACE_METHOD, "ZORPRenderClient::RenderToFile() [%s, '%s', %d x %d]", outputFile,
                   EllipsizeString(commands), width, height);
    if (!Ready()) return false;
    return Send(wxString::Format("mswindll|1.0|72|%d|%d|FILE|", width, height) + outputFile + "|" + commands + "\n");
}

// Here the caller's device takes the first field and the resolution the third, where the bitmap
// records have the fixed mswindll and 72.
bool ZORPRenderClient::RenderCommandToFile(wxString& outputFile, wxString& commands, wxString& device,
                                           int resolution, int width, int height) {
    MethodTrace mt(m_trace, TRACE_METHOD, "ZORPRenderClient::RenderCommandToFile() [%s, '%s', %s: %d x %d @ %d dpi]",
                   outputFile, EllipsizeString(commands), device, width, height, resolution);
    if (!Ready()) return false;
    return Send(device + wxString::Format("|1.0|%d|%d|%d|RC2F|", resolution, width, height) + outputFile + "|" +
                commands + "\n");
}

// The output name precedes the input: "tiffg4|1.0|72|612|792|RF2F|out|in" and a newline.
bool ZORPRenderClient::RenderFileToFile(wxString& outputFile, wxString& inputFile, wxString& device, int resolution,
                                        int width, int height) {
    MethodTrace mt(m_trace, TRACE_METHOD, "ZORPRenderClient::RenderFileToFile() [%s, %s, %s: %d x %d @ %d dpi]",
                   outputFile, inputFile, device, width, height, resolution);
    if (!Ready()) return false;
    return Send(device + wxString::Format("|1.0|%d|%d|%d|RF2F|", resolution, width, height) + outputFile + "|" +
                inputFile + "\n");
}

void ZORPRenderClient::GetLastPagedeviceWidthHeight(int* width, int* height) {
    MethodTrace mt(m_trace, TRACE_METHOD, "ZORPRenderClient::GetLastPagedeviceWidthHeight()");
    // Zeroed first, so every early return below reports 0 x 0. Either pointer may be null.
    if (width) *width = 0;
    if (height) *height = 0;
    if (!Ready() || !Send("x|x|x|x|x|PGXY")) return;
    RenderShared& s = Shared();
    wxString text;
    if (s.useClipboard) {
        if (wxTheClipboard->Open()) {
            if (wxTheClipboard->IsSupported(wxDF_TEXT) || wxTheClipboard->IsSupported(wxDF_UNICODETEXT)) {
                wxTextDataObject data;
                if (wxTheClipboard->GetData(data)) text = data.GetText();
            }
            wxTheClipboard->Close();
        }
    } else {
        wxLogNull noLog;
        wxFFile file(s.exchangeFile, "rb");
        if (file.IsOpened()) {
            char buf[255];
            const size_t n = file.Read(buf, 254);
            // Built with the count actually read, so the buffer needs no terminator and an empty
            // file gives an empty line.
            std::string line(buf, n);
            const size_t end = line.find_first_of("\r\n");
            if (end != std::string::npos) line.resize(end);
            text = wxString::From8BitData(line.data(), line.size());
        }
    }
    if (!text.Contains("|")) return;
    long w = 0, h = 0;
    text.BeforeFirst('|').ToLong(&w);
    // "612|792" and "612|792|more" both give 792, because BeforeFirst returns the whole text when
    // no further '|' follows.
    text.AfterFirst('|').BeforeFirst('|').ToLong(&h);
    if (width) *width = int(w);
    if (height) *height = int(h);
}

void ZORPRenderClient::ServiceExit() {
    MethodTrace mt(m_trace, TRACE_METHOD, "ZORPRenderClient::ServiceExit()");
    // A program still starting is waited for, so that it ends with us; one
    // never started is not started for this.
    if (StartHeldBack()) return;
    // FinishConnect rather than Ready: a program that was lost is not brought back merely to be
    // told to exit.
    if (FinishConnect() && Shared().connection) Send("x|x|x|x|x|EXIT");
}

void ZORPRenderClient::Reset() {
    MethodTrace mt(m_trace, TRACE_METHOD, "ZORPRenderClient::Reset()");
    if (StartHeldBack()) return;  // a program yet to start starts clean
    if (FinishConnect() && Shared().connection) Send("x|x|x|x|x|RSET");
}

void ZORPRenderClient::Restart() {
    MethodTrace mt(m_trace, TRACE_METHOD, "ZORPRenderClient::Restart()");
    if (StartHeldBack()) return;
    if (!FinishConnect() || !Shared().connection) return;
    // Reached with a live link, so the error box stands for a failed RSTR request; a link already
    // lost returns silently above.
    if (!Send("x|x|x|x|x|RSTR"))
        ShowError(m_parent, _("ZORP Render Service Restart Error"), _("Could not start new instance"));
}

void ZORPRenderClient::SetBaseResolution(int resolution) {
    MethodTrace mt(m_trace, TRACE_METHOD, "ZORPRenderClient::SetBaseResolution() [%d]", resolution);
}

int ZORPRenderClient::GetBaseResolution() {
    MethodTrace mt(m_trace, TRACE_METHOD, "ZORPRenderClient::GetBaseResolution()");
    // The same value the bitmap records carry in their resolution field.
    return 72;
}

void ZORPRenderClient::SetUseWatermark(bool) {
    MethodTrace mt(m_trace, TRACE_METHOD, "ZORPRenderClient::SetUseWatermark()");
}

bool ZORPRenderClient::GetUseWatermark() {
    MethodTrace mt(m_trace, TRACE_METHOD, "ZORPRenderClient::GetUseWatermark()");
    return false;
}

void ZORPRenderClient::SetAllowedNonRomanFonts(wxArrayString*) {
    MethodTrace mt(m_trace, TRACE_METHOD, "ZORPRenderClient::SetAllowedNonRomanFonts()");
}

void ZORPRenderClient::GetAllowedNonRomanFonts(wxArrayString*) {
    MethodTrace mt(m_trace, TRACE_METHOD, "ZORPRenderClient::GetAllowedNonRomanFonts()");
}

wxString ZORPRenderClient::GetLastErrorBackchannel() {
    MethodTrace mt(m_trace, TRACE_METHOD, "ZORPRenderClient::GetLastErrorBackchannel()");
    return wxString();
}

// Runs four renders in turn: to a bitmap, commands to a file, commands to a device file, and a
// file to a file. The first failure ends it with false, and files already written stay in the
// temporary folder.
bool ZORPRenderClient::Test() {
    MethodTrace mt(m_trace, TRACE_METHOD, "ZORPRenderClient::Test()");
    if (!FinishConnect()) return false;
    // The check's files go to the system's temporary folder.
    const wxString dir = wxFileName::GetTempDir() + "/";
    const wxString port = "{POINT SETUNIT PORT ORITL /NHE 24 SETFONT 0 24 MOVETO (%s) SHL} FSHOW";
    const wxString land = "{POINT SETUNIT ILAND ORITL /NHE 24 SETFONT 0 24 MOVETO (%s) SHL} FSHOW";
    wxString program = wxString::Format(port, "Rendered to Bitmap");
    wxBitmap* bmp = RenderToBitmap(program, 612, 792);
    if (!bmp) return false;
    bmp->SaveFile(dir + "nmt_test1.bmp", wxBITMAP_TYPE_BMP);
    // RenderToBitmap handed over ownership, so the bitmap is released once saved.
    delete bmp;
    wxString out = dir + "nmt_test2.bmp";
    program = wxString::Format(land, wxString::Format("Rendered to File at %d by %d", 500, 50));
    if (!RenderToFile(out, program, 500, 50)) return false;
    out = dir + "nmt_test3.bmp";
    wxString device = "tiffg4";
    program = wxString::Format(port, wxString::Format("Rendered to TiffG4 at %d by %d", 612, 792));
    if (!RenderCommandToFile(out, program, device, 72, 612, 792)) return false;
    out = dir + "nmt_test4.bmp";
    wxString qmfdir;
    if (m_config) m_config->Read("qmfdir", &qmfdir);
    // The last step depends on the demo file under the configured qmfdir, unlike the others, which
    // carry their own commands.
    wxString input = qmfdir + "/demo/billb.lm";
    return RenderFileToFile(out, input, device, 72, 612, 792);
}
