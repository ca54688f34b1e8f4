// Client of the render-service program zorprend: has snippets of the page
// language or pages of language files rendered and fetches the result as a
// bitmap (clipboard or the exchange file <vsdir>/temp/_rend.bmp) or a file.
//
// All clients of a process share one connection. The first client to be
// destroyed closes it; the others then send nothing until a new client is
// constructed. When the render program hangs up or stops answering (a request
// waits at most the request time-out, and at most the request limit in all),
// the next request of a connected client finds or starts the program again once.
//
// GUI thread only; nothing here is locked.
#pragma once

#include <wx/arrstr.h>
#include <wx/string.h>

#include "ZORPIpc.h"

class wxBitmap;
class wxConfigBase;
class wxWindow;
class TraceLog;
class RegulatedCallback;

class ZORPRenderConnection : public ZORPIpcConnection {
public:
    ZORPRenderConnection();
    ~ZORPRenderConnection() override;

    RegulatedCallback* callback = nullptr;

protected:
    bool OnAdvise(const wxString& topic, const wxString& item, const std::string& data) override;
    void OnDisconnect() override;
};

class ZORPRenderClientProxy : public ZORPIpcClient {
public:
    ~ZORPRenderClientProxy() override;

protected:
    ZORPIpcConnection* OnMakeConnection() override;
};

class ZORPRenderClient {
public:
    ZORPRenderClient(wxWindow* parent, TraceLog* trace, wxConfigBase* config, RegulatedCallback* callback);
    virtual ~ZORPRenderClient();
    ZORPRenderClient(const ZORPRenderClient&) = default;
    ZORPRenderClient& operator=(const ZORPRenderClient&) = default;

    // Bitmaps are new objects the caller deletes; null on any failure.
    wxBitmap* RenderToZBitmap(wxString& commands, double scale, int width, int height);
    wxBitmap* RenderToBitmap(wxString& commands, int width, int height);
    wxBitmap* RenderFileToBitmap(wxString& file, int page, double scale, int width, int height);
    bool RenderToFile(wxString& outputFile, wxString& commands, int width, int height);
    bool RenderCommandToFile(wxString& outputFile, wxString& commands, wxString& device, int resolution,
                             int width, int height);
    bool RenderFileToFile(wxString& outputFile, wxString& inputFile, wxString& device, int resolution,
                          int width, int height);

    void GetLastPagedeviceWidthHeight(int* width, int* height);
    void ServiceExit();
    void Reset();
    void Restart();

    void SetBaseResolution(int resolution);
    int GetBaseResolution();
    void SetUseWatermark(bool use);
    bool GetUseWatermark();
    void SetAllowedNonRomanFonts(wxArrayString* fonts);
    void GetAllowedNonRomanFonts(wxArrayString* fonts);
    wxString GetLastErrorBackchannel();

    bool Test();

    // Waits for a render program still starting up.
    bool IsConnected();
    // Process id of the render program this client started; 0 when none.
    unsigned long GetProcessId() const { return m_processId; }

    // Process-wide tuning. Longest silence a request waits for (default
    // 60 s; each "Tick" starts the wait again); connection attempts after
    // starting the program (default 50, 200 ms apart).
    static void SetRequestTimeout(int milliseconds);
    static int GetRequestTimeout();
    // Longest a request may take in all, ticks or not (default 10 minutes;
    // the setting "render_request_limit_seconds" replaces it when a client
    // connects). Past it the program counts as one that stopped answering.
    static void SetRequestLimit(int milliseconds);
    static int GetRequestLimit();
    static void SetConnectAttempts(int attempts, int delayMilliseconds);
    // On: clients made from now on leave the program's start to their first
    // use (a rendering, IsConnected, Test), so that a process that may never
    // need it does not start it; ServiceExit, Reset and Restart do not start
    // it. Off (the default): a new client starts it at once, unwaited.
    static void StartProgramOnFirstUse(bool onFirstUse);

    // Record texts, exposed for the record format's tests.
    static wxString TempRecord(const wxString& commands, double scale, int width, int height);
    static wxString TempRecord(const wxString& commands, int width, int height);
    static wxString FileBitmapRecord(const wxString& file, int page, double scale, int width, int height);

protected:
    void Connect();  // BeginConnect and FinishConnect
    void Disconnect();
    // Starts the render program when none answers, without waiting for it
    // (mayHoldStart: unless starts wait for the first use); FinishConnect (on
    // first use) starts one held back, waits for it and connects.
    void BeginConnect(bool mayHoldStart);
    bool FinishConnect();
    // Whether this client's start is held back and no other client has
    // started the program since.
    bool StartHeldBack() const;

private:
    // Whether a request may be sent now; brings the program back once after
    // it hung up or stopped answering.
    bool Ready();
    bool Send(const wxString& record);
    wxBitmap* BitmapReply();
    void Established();  // the connection is up: time-outs, ticks, first PING

    wxWindow* m_parent;
    TraceLog* m_trace;
    wxConfigBase* m_config;
    RegulatedCallback* m_callback;
    bool m_connected;
    bool m_foundRunning;
    unsigned long m_processId;
    bool m_pending = false;  // the program is starting: connect on first use
    bool m_held = false;     // the program's start waits for the first use
};
