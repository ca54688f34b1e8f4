// Request handling of the render service: one request record in, the
// interpreter service driven, the reply delivered through the clipboard or the
// reply file, and the execute's result out.
//
// A record is fields separated by "|" (empty fields count): device, scale,
// resolution, width, height, verb, then what the verb needs. Records carry
// ZORP commands as bytes; file-name fields are UTF-8.
#pragma once

#include <wx/string.h>

#include <chrono>
#include <functional>
#include <string>
#include <vector>

#include "ZORPServiceInterface.h"

class wxBitmap;

// Flags of the request in progress, set by the service's call-backs.
class WKIObserver_PKD : public WKIObserver {
public:
    void Clear() {
        m_bitmapReady = false;
        m_ok = false;
    }
    bool Succeeded() const { return m_bitmapReady && m_ok; }
    void SetTickHandler(std::function<void()> onTick) { m_onTick = std::move(onTick); }

    void NotifyWKIBitmapReady(wxBitmap*) override {
        m_bitmapReady = true;
        m_ok = true;
    }
    void NotifyWKIError(wxString&) override { m_ok = false; }
    void NotifyWKITick() override {
        if (m_onTick) m_onTick();
    }

private:
    bool m_bitmapReady = false;
    bool m_ok = false;
    std::function<void()> m_onTick;
};

// The parts of a request record.
struct ZORPRenderRequest {
    std::vector<std::string> fields;  // split at every "|"
    // Field n (counted from 1); empty when the record has fewer.
    const std::string& Field(size_t n) const;
    // Everything after the delimiter that ends field n, unchanged.
    std::string Rest(size_t n) const;
    std::string record;

    static ZORPRenderRequest Parse(const std::string& record);
};

// Leading numbers of a field in the C locale (0 when there is none); the
// scale falls back to 1.0 below 0.001 or when it is not a number.
long ZORPRenderLeadingInteger(const std::string& field);
double ZORPRenderScale(const std::string& field);

class ZORPRenderEngine {
public:
    // service may be null (no interpreter: every render fails). vsdir is the
    // installation folder; the reply file is <vsdir>/temp/_rend.bmp.
    ZORPRenderEngine(ZORPServiceInterface* service, const wxString& vsdir, bool useClipboard);
    ~ZORPRenderEngine();
    ZORPRenderEngine(const ZORPRenderEngine&) = delete;
    ZORPRenderEngine& operator=(const ZORPRenderEngine&) = delete;

    // Handles one record; the result is the execute's reply.
    bool Execute(const std::string& record);

    // The interpreter is started by the first request that runs a job, not
    // before: a client that only connects costs no interpreter. Once it has
    // been unused for `idle`, EndIdleInterpreter ends it to give its memory
    // back, and the next such request starts it again (only slower). Zero or
    // less: it stays once started.
    using Clock = std::chrono::steady_clock;
    void SetInterpreterIdleTime(std::chrono::seconds idle) { m_interpreterIdle = idle; }
    std::chrono::seconds GetInterpreterIdleTime() const { return m_interpreterIdle; }
    // Ends the interpreter when it has been unused for the idle time at
    // `now`; true when it ended it.
    bool EndIdleInterpreter(Clock::time_point now);
    bool IsInterpreterStarted() const { return m_started; }

    // EXIT: asks the program to close once the reply is out.
    void SetExitHandler(std::function<void()> onExit) { m_onExit = std::move(onExit); }
    // RSTR: starts the new instance and closes this one; true when launched.
    void SetRestartHandler(std::function<bool()> onRestart) { m_onRestart = std::move(onRestart); }
    // Called each time the interpreter has been started.
    void SetStartHandler(std::function<void()> onStarted) { m_onStarted = std::move(onStarted); }

    WKIObserver_PKD& GetObserver() { return m_observer; }
    const wxString& GetInstallFolder() const { return m_vsdir; }
    const wxString& GetReplyFile() const { return m_replyFile; }
    bool UsesClipboard() const { return m_useClipboard; }

private:
    bool Handle(const std::string& record);
    void StartInterpreter();
    bool Render(const std::function<void()>& run);
    bool ReplyBitmap();
    bool SaveBitmap(const wxString& path);
    void ReplyText(const std::string& text);

    ZORPServiceInterface* m_service;
    WKIObserver_PKD m_observer;
    wxString m_vsdir;
    wxString m_replyFile;
    bool m_useClipboard;
    std::function<void()> m_onExit;
    std::function<bool()> m_onRestart;
    std::function<void()> m_onStarted;
    bool m_started = false;
    std::chrono::seconds m_interpreterIdle{0};
    Clock::time_point m_lastUse;
};

// A file name from a record: UTF-8 (bytes taken one for one when not UTF-8),
// without the line end that ends a record's last field, "\" read as "/".
wxString ZORPRenderFileName(const std::string& field);

// Writes bytes to path through a temporary file in the same folder.
bool ZORPRenderWriteFile(const wxString& path, const std::string& bytes);
