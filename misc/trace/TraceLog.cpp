/*
 * Filters trace messages by session, channel and type, and passes the remaining lines to a sink
 * that indents them by call depth. A TraceLog takes its switches from its constructor and then
 * lets the configuration override them. A MethodTrace sends its entry line from Begin and its exit
 * line from its destructor, and the sink's indent counter links the two. Channels and traces keep
 * plain pointers, so the sink must outlive both, and a log must outlive the traces started on it.
 * The base sink discards its lines; a subclass has to override Send to produce output.
 */
#include "TraceLog.h"

#include <wx/config.h>
#include <wx/tokenzr.h>

#include <chrono>
#include <cstdlib>

const char TraceLogVersion[] = "0.0";
const char ConfigKeyTraceState[] = "tracelog_state";
const char ConfigKeyTraceDest[] = "tracelog_dest";
const char TraceLogDefaultFileName[] = "zorpide.trc";

namespace {

wxString LinePrefix(const wxString& shortName, long type) {
    return shortName + wxString::Format(" (%ld): ", type);
}

// Without a configuration the result is empty, just as for an absent key, and the callers keep
// their defaults.
wxString ReadKey(wxConfigBase* config, const char* key) {
    wxString value;
    if (config) config->Read(key, &value, wxString());
    return value;
}

}  // namespace

unsigned long GetMillisecondTime() {
    auto now = std::chrono::steady_clock::now().time_since_epoch();
    auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(now).count();
    // Cut to 32 bits so that the counter wraps at the same point where unsigned long has 64 bits.
    return static_cast<unsigned long>(static_cast<unsigned long long>(ms) & 0xFFFFFFFFull);
}

const char* EllipsizeString(wxString& text) {
    thread_local std::string result;
    // The limit is 10 + 3 + 10, so the cut never lengthens a text. Line feeds are escaped
    // afterwards, and each adds a character to the result.
    wxString shortened = text.length() > 23 ? text.Left(10) + "..." + text.Right(10) : text;
    shortened.Replace("\n", "\\n");
    wxScopedCharBuffer utf8 = shortened.utf8_str();
    result.assign(utf8.data(), utf8.length());
    return result.c_str();
}

const char* EllipsizeString(const wxString& text) {
    // The copy selects the overload for a non-const string; passing text itself would call this
    // function again without end.
    wxString copy(text);
    return EllipsizeString(copy);
}

// ---------------------------------------------------------------- TraceLogSink

TraceLogSink::TraceLogSink(wxConfigBase* config)
    : m_config(config), m_indent(0), m_destinationIsFile(true) {
    wxString dest = ReadKey(config, ConfigKeyTraceDest);
    // The value has the form "0,my.trc". Only a leading 0 turns the file off; an absent key leaves
    // it on.
    if (dest.StartsWith("0")) m_destinationIsFile = false;
    // Empty fields are kept, so in ",my.trc" the name is still the second field.
    wxStringTokenizer tokens(dest, ",\n", wxTOKEN_RET_EMPTY);
    if (tokens.HasMoreTokens()) tokens.GetNextToken();
    if (tokens.HasMoreTokens()) m_fileName = tokens.GetNextToken();
    if (m_fileName.empty()) m_fileName = TraceLogDefaultFileName;
}

TraceLogSink::~TraceLogSink() = default;

void TraceLogSink::Send(wxString&) {}

void TraceLogSink::Entering(wxString& text) {
    // A negative level prints without indent, because the repeat count must not go below zero.
    wxString line = wxString(' ', 2 * (m_indent > 0 ? m_indent : 0)) + "> " + text;
    Send(line);
    IncrementIndent();
}

void TraceLogSink::Leaving(wxString& text, unsigned long elapsedMilliseconds) {
    // Comes before the line is built, so that the exit line lines up with its entry line.
    DecrementIndent();
    // Drops the arguments from the exit line: "IDE (512): F() [x]" ends as "IDE (512): F() ". An
    // elapsed time of 1234 ms shows as 1.234.
    int bracket = text.Find('[');
    wxString cut = bracket == wxNOT_FOUND ? text : text.Left(bracket);
    wxString line = wxString(' ', 2 * (m_indent > 0 ? m_indent : 0)) + "< " +
                    zorpfmt::FormatString("(%3.3f sec) ", {elapsedMilliseconds * 0.001}) + cut;
    Send(line);
}

void TraceLogSink::IncrementIndent() { ++m_indent; }
void TraceLogSink::DecrementIndent() { --m_indent; }
void TraceLogSink::SetFileName(wxString& name) { m_fileName = name; }
bool TraceLogSink::ConfigDestinationWasFile() { return m_destinationIsFile; }
wxString TraceLogSink::GetFileName() { return m_fileName; }

// -------------------------------------------------------------------- TraceLog

TraceLog::TraceLog(wxConfigBase* config, const wxString& shortName, const wxString& fullName,
                   TraceLogSink* sink, bool enabled, long activeTypes)
    : m_shortName(shortName),
      m_fullName(fullName),
      m_config(config),
      m_sink(sink),
      m_enabled(enabled),
      m_activeTypes(activeTypes),
      m_sessionActive(true) {
    // Non-virtual call: a subclass's InitState is not reached from here anyway.
    TraceLog::InitState();
}

TraceLog::~TraceLog() = default;

bool TraceLog::WantsLine(long type) {
    // The templates ask this before they format, so an unwanted message costs no formatting. One
    // common bit between type and mask is enough.
    return IsSessionActive() && IsEnabled() && m_sink && (type & GetActiveTypes()) != 0;
}

void TraceLog::Trace(long type, const wxString& text) {
    // Checked here as well because callers with a finished text do not pass through WantsLine.
    if (!m_sessionActive || !m_enabled) return;
    wxString line = LinePrefix(m_shortName, type) + text;
    if (m_sink && (type & m_activeTypes)) m_sink->Send(line);
}

void TraceLog::AssertMessage(const wxString& message) {
    if (!m_sessionActive || !m_enabled) return;
    wxString line = m_shortName + wxString::Format(" (%d) WARNING: ", TRACE_ASSERT) + message;
    if (m_sink && (m_activeTypes & TRACE_ASSERT)) m_sink->Send(line);
}

wxString TraceLog::GetComponentShortName() { return m_shortName; }
wxString TraceLog::GetComponentFullName() { return m_fullName; }
TraceLogSink* TraceLog::GetTraceLogSink() { return m_sink; }
void TraceLog::SetTraceLogSink(TraceLogSink* sink) { m_sink = sink; }
void TraceLog::NotifySessionActive() { m_sessionActive = true; }
void TraceLog::NotifySessionInactive() { m_sessionActive = false; }
bool TraceLog::IsSessionActive() { return m_sessionActive; }

void TraceLog::InitState() {
    wxString state = ReadKey(m_config, ConfigKeyTraceState);
    // A leading 0 ends the session for this channel; no other value switches it back on here.
    if (state.StartsWith("0")) m_sessionActive = false;
    // Without an entry the constructor's values stay. This is only a quick test: ":IDE" is also
    // found in ":IDEX", and the loop then compares whole names.
    if (m_shortName.empty() || !state.Contains(":" + m_shortName)) return;
    // In "1:IDE,1,768" the tokens are 1, IDE, 1 and 768, which enables channel IDE with types 768.
    // The loop runs on after a match, so a later entry for the same name wins.
    wxStringTokenizer tokens(state, ":,\n", wxTOKEN_STRTOK);
    while (tokens.HasMoreTokens()) {
        if (tokens.GetNextToken() != m_shortName) continue;
        if (!tokens.HasMoreTokens()) break;
        // Only exactly "1" enables; any other token disables.
        m_enabled = tokens.GetNextToken() == "1";
        if (!tokens.HasMoreTokens()) break;
        // atol semantics: leading digits count, anything else gives 0
        m_activeTypes = std::strtol(tokens.GetNextToken().utf8_str().data(), nullptr, 10);
    }
}

void TraceLog::Enable() { m_enabled = true; }
void TraceLog::Disable() { m_enabled = false; }
bool TraceLog::IsEnabled() { return m_enabled; }
void TraceLog::Activate(long types) { m_activeTypes |= types; }
void TraceLog::Deactivate(long types) { m_activeTypes &= ~types; }
long TraceLog::GetActiveTypes() { return m_activeTypes; }

// ----------------------------------------------------------------- MethodTrace

bool MethodTrace::IsOn(TraceLog* log) {
    // The type is left out on purpose of this test; Begin and the destructor compare it with the
    // mask.
    return log && log->IsSessionActive() && log->IsEnabled();
}

void MethodTrace::Begin(TraceLog* log, const wxString& message) {
    // Taken first, so the elapsed time includes writing the entry line.
    m_start = GetMillisecondTime();
    m_text = LinePrefix(log->GetComponentShortName(), m_type) + message;
    // Set only here; a null m_log tells the destructor that nothing was traced.
    m_log = log;
    m_sink = log->GetTraceLogSink();
    if (!m_sink) return;
    if (m_type & log->GetActiveTypes()) m_sink->Entering(m_text);
}

void MethodTrace::BeginEvent(TraceLog* log, const char* name, const wxString& description) {
    Begin(log, wxString::FromUTF8(name ? name : "") + " [" + description + "]");
}

MethodTrace::~MethodTrace() {
    if (!m_log || !m_sink) return;
    // The switches are read again, so tracing turned off during the call gives no exit line. The
    // sink is the one saved by Begin, even if the channel has another by now.
    if (!m_log->IsSessionActive() || !m_log->IsEnabled()) return;
    if (!(m_type & m_log->GetActiveTypes())) return;
    // The difference is reduced to 32 bits, which stays right across a wrap: a start of 4294967290
    // and an end of 10 give 16 ms.
    unsigned long elapsed = static_cast<unsigned long>(static_cast<unsigned int>(GetMillisecondTime() - m_start));
    m_sink->Leaving(m_text, elapsed);
}
