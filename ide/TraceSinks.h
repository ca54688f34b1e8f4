// The IDE's two trace sinks: the console window and the trace file, whose
// header describes the installation when the file is created.
#pragma once

#include "trace/TraceLog.h"

#include <cstdint>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

class wxTextCtrl;

class ConsoleTraceLogSink : public TraceLogSink {
public:
    ConsoleTraceLogSink(wxConfigBase* config, wxTextCtrl* console);
    // Appends the line to the console; a line from another thread is appended
    // by the GUI thread later. Without a console the line is kept while lines
    // are kept for one (see KeepLinesForConsole), else dropped.
    void Send(wxString& line) override;
    // GUI thread. A console gets the lines kept for it first; null drops them.
    void SetConsole(wxTextCtrl* console);
    wxTextCtrl* GetConsole() const { return m_console; }
    // The console is made when first shown: until SetConsole, lines are kept.
    void KeepLinesForConsole();
    bool IsKeepingLines() const;

private:
    wxTextCtrl* m_console;
    mutable std::mutex m_lock;  // the kept lines; the console as other threads see it
    bool m_keeping = false;
    wxString m_kept;
};

class FileTraceLogSink : public TraceLogSink {
public:
    explicit FileTraceLogSink(wxConfigBase* config);
    ~FileTraceLogSink() override;
    // Appends the line to the trace file; a new file starts with the header.
    // The header (its clock samples take a while, a program is asked for the
    // system's name) is built on a thread and put in front of the lines
    // written meanwhile, so that no caller (the GUI thread at start-up) waits.
    void Send(wxString& line) override;
    // Waits until a header owed to the file is in place.
    void WaitForHeader();

private:
    bool m_headerOwed = false;  // under the file lock
    std::thread m_header;       // puts the owed header in front of the file
};

wxString GetTraceFileHeader();
wxString GetSystemInformation();
// "<system> <release> <machine>", as "uname -s -r -m" prints them.
wxString OperatingSystemLine();
wxString GetIniFileContents();
// "%12llu bytes (%5.2f MB)".
wxString FormatMemorySize(uint64_t bytes);
// Time-stamp counter cycles per second (0 when it cannot be read).
uint64_t MeasureCpuClock();
// The processor line's text from its parts (count, model text, MHz or 0).
wxString FormatProcessorLine(int count, const wxString& model, uint64_t clock);
// The smallest of up to three samples; 0 as soon as one sample is 0.
uint64_t SmallestClockSample(uint64_t (*sample)());
// Starts taking the processor line's clock samples on a thread of their own
// (once a process), so that a trace header built later does not wait for
// them on the GUI thread; ProcessorClock waits for that result, or samples
// when nothing was started.
void PrefetchProcessorClock();
uint64_t ProcessorClock();

// The IDE's two sinks and its ten channels (IDE, WKI, RVQ, TXT, WIZ, SME, PRN,
// PRJ, LHS, RHS). They outlive the main window.
struct IDETraceChannels {
    std::unique_ptr<ConsoleTraceLogSink> console;
    std::unique_ptr<FileTraceLogSink> file;
    std::vector<std::unique_ptr<TraceLog>> channels;

    // The channel of that tag (null when there is none).
    TraceLog* Find(const wxString& tag) const;
    // Creates the sinks and the channels, replacing earlier ones. The channels
    // use the file sink when the configuration sends tracing to a file (an
    // existing file of that name is deleted first), else the console sink.
    void Create(wxConfigBase* config, wxTextCtrl* debugWindow);
    // When the IDE channel writes to the console: no channel has a sink after this.
    void ReleaseConsole();
    // Waits until the file sink's header, if one is owed, is in place.
    void WaitForHeaders();
};

IDETraceChannels& IDETraces();
