/*
 * Feeds the trace channels into one of two sinks and builds the header of a trace file.
 * IDETraceChannels::Create makes both sinks, picks one and gives it to each channel. The console
 * sink can hold lines back until a text control is set. The file sink appends line by line and,
 * when it starts a file, lets a thread put the header in front afterwards. That header waits for
 * the clock samples, which PrefetchProcessorClock can start early. Console state and file writing
 * each have their own lock, as lines may come from several threads.
 */
#include "TraceSinks.h"

#include "ui/HelpController.h"
#include "IDEComponents.h"
#include "IDEServices.h"
#include "config/QRNConfig.h"
#include "config/QRNConfigText.h"
#include "ZORPServiceInterface.h"

#include <wx/filefn.h>
#include <wx/module.h>
#include <wx/textctrl.h>
#include <wx/thread.h>
#include <wx/utils.h>

#include <chrono>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <mutex>
#include <string>
#include <thread>

#if defined(__x86_64__) || defined(__i386__)
#include <x86intrin.h>

#include <sys/utsname.h>
#endif

ConsoleTraceLogSink::ConsoleTraceLogSink(wxConfigBase* config, wxTextCtrl* console)
    : TraceLogSink(config), m_console(console) {}

void ConsoleTraceLogSink::Send(wxString& line) {
    std::unique_lock<std::mutex> guard(m_lock);
    wxTextCtrl* console = m_console;
    if (!console) {
        // With no control set, a line is kept only after KeepLinesForConsole; otherwise it is
        // dropped.
        if (m_keeping) m_kept += line + "\n";
        return;
    }
    // Let go before the control is used: the mutex is not recursive, so a line traced during the
    // append would block on it.
    guard.unlock();
    // The window belongs to the GUI thread; a pending call dies with the window.
    if (!wxIsMainThread()) {
        // Copied, because the caller's line may be gone when the GUI thread runs the call.
        const wxString text = line + "\n";
        console->CallAfter([console, text] {
            console->AppendText(text);
            console->SetInsertionPointEnd();
        });
        return;
    }
    console->AppendText(line + "\n");
    console->SetInsertionPointEnd();
}

// Ends the keeping and writes the kept lines to the new control, or discards them when it is null.
// It touches the control directly, so it belongs on the GUI thread.
void ConsoleTraceLogSink::SetConsole(wxTextCtrl* console) {
    wxString kept;
    {
        std::lock_guard<std::mutex> guard(m_lock);
        m_console = console;
        m_keeping = false;
        kept.swap(m_kept);
    }
    if (!console || kept.empty()) return;
    console->AppendText(kept);
    console->SetInsertionPointEnd();
}

void ConsoleTraceLogSink::KeepLinesForConsole() {
    std::lock_guard<std::mutex> guard(m_lock);
    m_keeping = true;
}

bool ConsoleTraceLogSink::IsKeepingLines() const {
    std::lock_guard<std::mutex> guard(m_lock);
    return m_keeping;
}

namespace {

struct ChannelName {
    const char* tag;
    const char* fullName;
};

// Create makes a channel for each row, and Find looks it up by the tag.
const ChannelName channelNames[] = {
    {"IDE", "Moro Designer Core"}, {"WKI", "ZORP Service Interface"}, {"RVQ", "ZORP View"},
    {"TXT", "ZORP Text Ctrl"},     {"WIZ", "Wizard"},                 {"SME", "ZivudEdeziv"},
    {"PRN", "Print Utility"},      {"PRJ", "Project"},                {"LHS", "Left Hand Side"},
    {"RHS", "Right Hand Side"},
};

}  // namespace

TraceLog* IDETraceChannels::Find(const wxString& tag) const {
    for (const auto& channel : channels)
        if (channel->GetComponentShortName() == tag) return channel.get();
    return nullptr;
}

void IDETraceChannels::Create(wxConfigBase* config, wxTextCtrl* debugWindow) {
    // Channels go first, since they point to the sinks replaced below.
    channels.clear();
    console.reset(new ConsoleTraceLogSink(config, debugWindow));
    file.reset(new FileTraceLogSink(config));
    TraceLogSink* sink = console.get();
    if (file->ConfigDestinationWasFile()) {
        sink = file.get();
        const wxString name = file->GetFileName();
        // An old file is removed so that the first line finds none and starts a new one with its
        // header.
        if (wxFileExists(name)) wxRemoveFile(name);
    }
    for (const ChannelName& name : channelNames)
        channels.emplace_back(new TraceLog(config, name.tag, name.fullName, sink, true, 0x3FF));
}

// Detaches the channels before the console goes. Create gives them all the same sink, so the IDE
// channel's sink answers for the rest; when they write to the file they are left alone.
void IDETraceChannels::ReleaseConsole() {
    TraceLog* ide = Find("IDE");
    if (!ide || !console || ide->GetTraceLogSink() != console.get()) return;
    for (const auto& channel : channels) channel->SetTraceLogSink(nullptr);
}

void IDETraceChannels::WaitForHeaders() {
    if (file) file->WaitForHeader();
}

IDETraceChannels& IDETraces() {
    static IDETraceChannels traces;
    return traces;
}

namespace {

// A header thread reads the settings through wx's configuration and log
// classes; it ends while they still work, not when the statics go.
class TraceHeaderModule : public wxModule {
public:
    bool OnInit() override { return true; }
    void OnExit() override { IDETraces().WaitForHeaders(); }

private:
    wxDECLARE_DYNAMIC_CLASS(TraceHeaderModule);
};

}  // namespace

wxIMPLEMENT_DYNAMIC_CLASS(TraceHeaderModule, wxModule);

FileTraceLogSink::FileTraceLogSink(wxConfigBase* config) : TraceLogSink(config) {}

// The header thread uses this object, and destroying a thread that is still joinable would end the
// program.
FileTraceLogSink::~FileTraceLogSink() { WaitForHeader(); }

namespace {

// One line at a time: channels of other threads write through the same sink.
std::mutex& TraceFileLock() {
    static std::mutex lock;
    return lock;
}

bool WriteTraceBytes(FILE* file, const char* data, size_t size) {
    return size == 0 || std::fwrite(data, 1, size, file) == size;
}

// A file's bytes; false when it cannot be opened.
bool ReadFileBytes(const char* path, std::string& bytes) {
    FILE* in = std::fopen(path, "rb");
    if (!in) return false;
    char buffer[65536];
    for (size_t n; (n = std::fread(buffer, 1, sizeof buffer, in)) > 0;) bytes.append(buffer, n);
    std::fclose(in);
    return true;
}

// Puts the header in front of what the file holds (nothing when it is gone),
// through a file beside it that replaces it.
void PutTraceHeaderInFront(const wxString& name, const wxString& header) {
    const wxScopedCharBuffer path = name.fn_str();
    std::string body;
    // A trace file deleted meanwhile is not brought back just for its header.
    if (!ReadFileBytes(path.data(), body)) return;
    // In the same folder, so the rename stays within one file system and replaces the file in one
    // step.
    const std::string temp = std::string(path.data()) + ".header";
    FILE* out = std::fopen(temp.c_str(), "wb");
    if (!out) return;
    const wxScopedCharBuffer bytes = header.utf8_str();
    bool ok = WriteTraceBytes(out, bytes.data(), bytes.length()) && WriteTraceBytes(out, body.data(), body.size());
    // The close comes first in the test so that it happens even after a failed write; it can also
    // report an error of buffered data.
    ok = std::fclose(out) == 0 && ok;
    // On failure the trace file stays as it was, without a header.
    if (!ok || std::rename(temp.c_str(), path.data()) != 0) std::remove(temp.c_str());
}

}  // namespace

// Don't call this with TraceFileLock held while a header is owed: the thread needs that lock to
// finish.
void FileTraceLogSink::WaitForHeader() {
    if (m_header.joinable()) m_header.join();
}

// Opens and closes the file for each line, so a file removed between two lines is simply begun
// again. A file that cannot be opened costs the line.
void FileTraceLogSink::Send(wxString& line) {
    std::lock_guard<std::mutex> guard(TraceFileLock());
    wxString name = GetFileName();
    const wxScopedCharBuffer path = name.fn_str();
    FILE* file = nullptr;
    if (wxFileExists(name)) {
        file = std::fopen(path.data(), "a+");
        if (!file) return;
    } else {
        file = std::fopen(path.data(), "w");
        if (!file) return;
        // A header on its way goes in front of this file; else one is made.
        if (!m_headerOwed) {
            // Done with its file: the thread ended under this lock.
            if (m_header.joinable()) m_header.join();
            // Set and cleared under the file lock, so only one header is on its way at a time. The
            // thread cannot clear it before this call has written its line.
            m_headerOwed = true;
            m_header = std::thread([this, name] {
                // Made before the lock is taken, so other lines go on being written during the
                // wait.
                const wxString header = GetTraceFileHeader();  // waits for the clock samples
                std::lock_guard<std::mutex> lock(TraceFileLock());
                PutTraceHeaderInFront(name, header);
                m_headerOwed = false;
            });
        }
    }
    std::fseek(file, 0, SEEK_END);
    const wxScopedCharBuffer bytes = line.utf8_str();
    std::fwrite(bytes.data(), 1, bytes.length(), file);
    std::fputc('\n', file);
    std::fclose(file);
}

wxString FormatMemorySize(uint64_t bytes) {
    char buffer[96];
    // The factor is 1/1048576, so 1048576 bytes show as 1.00 MB.
    std::snprintf(buffer, sizeof buffer, "%12llu bytes (%5.2f MB)", static_cast<unsigned long long>(bytes),
                  static_cast<double>(bytes) * 9.5367431640625e-07);
    return buffer;
}

uint64_t MeasureCpuClock() {
#if defined(__x86_64__) || defined(__i386__)
    uint64_t start = __rdtsc();
    std::this_thread::sleep_for(std::chrono::milliseconds(125));
    // 125 ms is an eighth of a second: 375,000,000 ticks become 3,000,000,000 per second.
    return (__rdtsc() - start) * 8;
#else
    return 0;
#endif
}

// A sleep may last too long but not too short, so a sample errs upwards and the smallest is the
// nearest: of 3010, 3002 and 3005 it takes 3002. A zero means there is no counter and ends the
// sampling at once.
uint64_t SmallestClockSample(uint64_t (*sample)()) {
    uint64_t best = 0;
    for (int i = 0; i < 3; ++i) {
        uint64_t s = sample();
        if (s == 0) return 0;
        if (i == 0 || s < best) best = s;
    }
    return best;
}

namespace {

// The clock samples taken ahead; joined when the result is taken or at exit.
struct ClockPrefetch {
    std::mutex mutex;
    std::thread thread;
    bool started = false;
    uint64_t value = 0;
    // Covers a prefetch whose result nobody took; a joinable thread must not be destroyed.
    ~ClockPrefetch() {
        if (thread.joinable()) thread.join();
    }
};

ClockPrefetch& TheClockPrefetch() {
    static ClockPrefetch prefetch;
    return prefetch;
}

}  // namespace

void PrefetchProcessorClock() {
    ClockPrefetch& p = TheClockPrefetch();
    std::lock_guard<std::mutex> lock(p.mutex);
    // Later calls do nothing, so the samples are taken ahead only once.
    if (p.started) return;
    p.started = true;
    p.thread = std::thread([&p] { p.value = SmallestClockSample(MeasureCpuClock); });
}

uint64_t ProcessorClock() {
    ClockPrefetch& p = TheClockPrefetch();
    std::lock_guard<std::mutex> lock(p.mutex);
    // Without a prefetch the caller itself waits about 375 ms (three samples), and the result is
    // not kept for the next call.
    if (!p.started) return SmallestClockSample(MeasureCpuClock);
    // The join also makes the value written by the thread visible here. Later calls find the
    // thread joined and return at once.
    if (p.thread.joinable()) p.thread.join();
    return p.value;
}

wxString FormatProcessorLine(int count, const wxString& model, uint64_t clock) {
    wxString text = wxString::Format("%d x ", count) + model;
    if (clock)
        text += wxString::Format(", approx. %d MHz", static_cast<int>(clock / 1000000));
    else
        text += ", ?? MHz";
    return text;
}

// "model name" of /proc/cpuinfo, "??" when absent.
static wxString ProcessorModel() {
    FILE* file = std::fopen("/proc/cpuinfo", "r");
    if (!file) return "??";
    char line[512];
    wxString model = "??";
    while (std::fgets(line, sizeof line, file)) {
        if (std::strncmp(line, "model name", 10) != 0) continue;
        const char* colon = std::strchr(line, ':');
        // The trims take off the blank after the colon and the line's newline. Reading stops at
        // the first processor's entry.
        if (colon) model = wxString::FromUTF8(colon + 1).Trim(false).Trim(true);
        break;
    }
    std::fclose(file);
    return model;
}

// A /proc/meminfo figure in bytes (0 when absent).
static uint64_t MemInfo(const char* key) {
    FILE* file = std::fopen("/proc/meminfo", "r");
    if (!file) return 0;
    char line[256];
    uint64_t value = 0;
    size_t keyLength = std::strlen(key);
    while (std::fgets(line, sizeof line, file)) {
        // The colon must follow at once, so a key that only begins a longer name does not match.
        if (std::strncmp(line, key, keyLength) == 0 && line[keyLength] == ':') {
            unsigned long long kb = 0;
            std::sscanf(line + keyLength + 1, "%llu", &kb);
            // The kernel gives kB: 16384 becomes 16,777,216 bytes.
            value = kb * 1024;
            break;
        }
    }
    std::fclose(file);
    return value;
}

// The system's name, release and machine, as "uname -s -r -m" prints them,
// asked of the kernel: the toolkit's description starts a shell for it, and
// the trace header is written while a job's first run goes on.
wxString OperatingSystemLine() {
    struct utsname names {};
    if (uname(&names) != 0) return wxGetOsDescription();
    return wxString::FromUTF8(names.sysname) + " " + wxString::FromUTF8(names.release) + " " +
           wxString::FromUTF8(names.machine);
}

wxString GetSystemInformation() {
    wxString text = "Computer Name: " + wxGetHostName() + "\n\n";
    unsigned count = std::thread::hardware_concurrency();
    // The library may report 0 when it cannot tell the count, and 1 is shown then. ProcessorClock
    // can make this call wait.
    text += "Processor(s):  " + FormatProcessorLine(count ? static_cast<int>(count) : 1, ProcessorModel(),
                                                    ProcessorClock()) +
            "\n\n";
    text += "OS:            " + OperatingSystemLine() + "\n\n";
    uint64_t swapTotal = MemInfo("SwapTotal"), swapFree = MemInfo("SwapFree");
    uint64_t memTotal = MemInfo("MemTotal"), memAvailable = MemInfo("MemAvailable");
    text += "Physical Memory (installed): " + FormatMemorySize(memTotal) + "\n";
    text += "Physical Memory (available): " + FormatMemorySize(memAvailable) + "\n\n";
    // Virtual memory is reckoned as physical memory plus swap, both for the total and for what is
    // available.
    text += "Virtual Memory (configured): " + FormatMemorySize(memTotal + swapTotal) + "\n";
    text += "Virtual Memory (available):  " + FormatMemorySize(memAvailable + swapFree) + "\n\n";
    text += "Paging File (configured):    " + FormatMemorySize(swapTotal) + "\n";
    text += "Paging File (available):     " + FormatMemorySize(swapFree);
    return text;
}

// Returns an empty text when the path is empty or the file is missing or unreadable; the header
// then prints its "Not Found" line.
wxString GetIniFileContents() {
    QRNIniConfig config("tesk", wxEmptyString, wxEmptyString);
    wxString path = config.GetIniFilePath();
    if (path.empty() || !wxFileExists(path)) return wxString();
    // The file's text in its own encoding, as the configuration reads it
    // (the header is written in UTF-8).
    std::string bytes;
    if (!ReadFileBytes(path.fn_str(), bytes)) return wxString();
    return QRNDecodeIni(bytes, QRNDetectIniEncoding(bytes));
}

wxString GetTraceFileHeader() {
    std::time_t now = std::time(nullptr);
    char stamp[64] = "";
    std::tm local{};
    // The variant with its own buffer, since this runs on the header thread while others may ask
    // for the time.
    localtime_r(&now, &local);
    // The stamp brings its own newline, so the title line below is followed by a blank one.
    std::strftime(stamp, sizeof stamp, "%a %b %e %H:%M:%S %Y\n", &local);
    wxString header = wxString::Format("Moro Designer Trace Log: %s\n", stamp);
    header += "-- Component Version Information --\n\n";
    header += wxString("Moro Designer Core:   ") + ZORPIDEVersion + "\n";
    header += "ZORP & ZORP.WKI:    (see 'ver' line in trace)\n";
    header += wxString("Trace Log Facility: ") + TraceLogVersion + "\n";
    header += wxString("Help Controller:    ") + wxString(HelpControllerVersion) + "\n";
    header += wxString("ZORP WKI Interface: ") + ZORPServiceInterfaceVersion + "\n";
    header += "ZORP View Widget:   " + ZORPViewVersionString() + "\n";
    header += "\n-- Current System Information --\n\n" + GetSystemInformation() + "\n\n";
    QRNIniConfig config("tesk", wxEmptyString, wxEmptyString);
    // Only the last part of the path is shown, in capitals, with a fixed name if there is none.
    wxString upper = config.GetIniFileName().AfterLast('/').Upper();
    if (upper.empty()) upper = "TESK.INI";
    header += wxString::Format("-- Current '%s' Contents --\n\n", upper);
    wxString contents = GetIniFileContents();
    if (contents.empty())
        header += wxString::Format("The '%s' File is Not Found", upper);
    else
        header += contents;
    // Closes the header; PutTraceHeaderInFront sets the lines already traced right behind it.
    header += "\n-- Trace Session Start --\n\n";
    return header;
}
