// Trace channels. A TraceLog is one component's channel (short name, switches,
// active message-type mask); it hands finished lines to a TraceLogSink shared
// by all channels. A MethodTrace writes an entry line when built and an exit
// line with the elapsed time when it goes out of scope; the sink indents lines
// by call depth. Switches and destination live in the configuration keys
// "tracelog_state" and "tracelog_dest".
//
// The formatting functions are type-safe templates (see ZORPFormat.h): any
// wxString, std::string or integer may be passed for a printf conversion.
// A switched-off channel formats nothing. Formatting uses per-thread storage;
// a message is cut at 65,535 bytes.
#pragma once

#include "text/ZORPFormat.h"

#include <wx/string.h>

class wxConfigBase;
class wxMouseEvent;
class wxSizeEvent;
class wxPaintEvent;
class wxKeyEvent;
class wxEraseEvent;
class wxCommandEvent;
class wxScrollWinEvent;

extern const char TraceLogVersion[];          // "0.0"
extern const char ConfigKeyTraceState[];      // "tracelog_state"
extern const char ConfigKeyTraceDest[];       // "tracelog_dest"
extern const char TraceLogDefaultFileName[];  // "zorpide.trc"

// Message types (bits of the active-types mask).
enum {
    TRACE_TYPE0 = 0x01,
    TRACE_TYPE7 = 0x80,
    TRACE_ASSERT = 0x100,
    TRACE_METHOD = 0x200,
    TRACE_KEY_EVENT = 0x400,
    TRACE_ERASE_EVENT = 0x800,
    TRACE_MOUSE_EVENT = 0x1000,
    TRACE_PAINT_EVENT = 0x2000,
    TRACE_SIZE_EVENT = 0x4000,
    TRACE_UPDATE_UI_EVENT = 0x8000
};

// Largest formatted message, in bytes (the rest is cut).
constexpr size_t TraceMessageMaxBytes = 65535;

// The system's millisecond counter (milliseconds since boot, wrapping at 2^32).
unsigned long GetMillisecondTime();

// Shortens a text for a trace line: longer than 23 characters gives its first
// 10 characters, "..." and its last 10; line feeds become "\n". The result is
// UTF-8 in storage of the calling thread, valid until that thread's next call.
const char* EllipsizeString(wxString& text);
const char* EllipsizeString(const wxString& text);

class TraceLogSink {
public:
    explicit TraceLogSink(wxConfigBase* config);
    virtual ~TraceLogSink();
    TraceLogSink(const TraceLogSink&) = default;
    TraceLogSink& operator=(const TraceLogSink&) = default;

    // Writes one finished line (no line end); the base writes nothing.
    virtual void Send(wxString& line);
    // "  " per level + "> " + text, then one level deeper.
    virtual void Entering(wxString& text);
    // One level up, then "  " per level + "< (s.sss sec) " + text cut before "[".
    virtual void Leaving(wxString& text, unsigned long elapsedMilliseconds);
    virtual void IncrementIndent();
    virtual void DecrementIndent();
    virtual void SetFileName(wxString& name);
    virtual bool ConfigDestinationWasFile();
    virtual wxString GetFileName();

    int GetIndent() const { return m_indent; }

protected:
    wxConfigBase* m_config;
    int m_indent;
    wxString m_fileName;
    bool m_destinationIsFile;
};

class TraceLog {
public:
    TraceLog(wxConfigBase* config, const wxString& shortName, const wxString& fullName,
             TraceLogSink* sink, bool enabled, long activeTypes);
    virtual ~TraceLog();
    TraceLog(const TraceLog&) = default;
    TraceLog& operator=(const TraceLog&) = default;

    // "<short> (256) WARNING: <message>" when the condition is false.
    template <typename... Args>
    void Assert(bool condition, const char* format, const Args&... args) {
        if (condition || !WantsLine(TRACE_ASSERT)) return;
        AssertMessage(zorpfmt::FormatString(format, {zorpfmt::Arg(args)...}, TraceMessageMaxBytes));
    }
    // "<short> (<type>): <text>".
    virtual void Trace(long type, const wxString& text);
    template <typename... Args>
    void Trace(long type, const char* format, const Args&... args) {
        if (!WantsLine(type)) return;
        Trace(type, zorpfmt::FormatString(format, {zorpfmt::Arg(args)...}, TraceMessageMaxBytes));
    }

    virtual wxString GetComponentShortName();
    virtual wxString GetComponentFullName();
    virtual TraceLogSink* GetTraceLogSink();
    virtual void SetTraceLogSink(TraceLogSink* sink);
    virtual void NotifySessionActive();
    virtual void NotifySessionInactive();
    virtual bool IsSessionActive();
    // Reads this channel's switches from "tracelog_state".
    virtual void InitState();
    virtual void Enable();
    virtual void Disable();
    virtual bool IsEnabled();
    virtual void Activate(long types);
    virtual void Deactivate(long types);
    virtual long GetActiveTypes();

    // True when a line of the type would reach a sink: session on, channel
    // enabled, a sink set and the type active.
    bool WantsLine(long type);

protected:
    // Writes a finished assertion message (checks the switches itself).
    virtual void AssertMessage(const wxString& message);

    wxString m_shortName;
    wxString m_fullName;
    wxConfigBase* m_config;
    TraceLogSink* m_sink;
    bool m_enabled;
    long m_activeTypes;
    bool m_sessionActive;
};

class MethodTrace {
public:
    template <typename... Args>
    MethodTrace(TraceLog* log, long type, const char* format, const Args&... args) : m_type(type) {
        if (!IsOn(log)) return;  // no formatting while tracing is off
        Begin(log, zorpfmt::FormatString(format, {zorpfmt::Arg(args)...}, TraceMessageMaxBytes));
    }
    MethodTrace(TraceLog* log, wxMouseEvent& event, const char* name);
    MethodTrace(TraceLog* log, wxSizeEvent& event, const char* name);
    MethodTrace(TraceLog* log, wxPaintEvent& event, const char* name);
    MethodTrace(TraceLog* log, wxKeyEvent& event, const char* name);
    MethodTrace(TraceLog* log, wxEraseEvent& event, const char* name);
    MethodTrace(TraceLog* log, wxCommandEvent& event, const char* name);
    MethodTrace(TraceLog* log, wxScrollWinEvent& event, const char* name);
    virtual ~MethodTrace();
    MethodTrace(const MethodTrace&) = delete;
    MethodTrace& operator=(const MethodTrace&) = delete;

    // The entry text ("IDE (512): Frame::OnOpen() [...]"), empty when not traced.
    const wxString& GetText() const { return m_text; }

private:
    static bool IsOn(TraceLog* log);
    void Begin(TraceLog* log, const wxString& message);
    void BeginEvent(TraceLog* log, const char* name, const wxString& description);

    TraceLog* m_log = nullptr;
    TraceLogSink* m_sink = nullptr;
    wxString m_text;
    long m_type;
    unsigned long m_start = 0;
};
