// The IDE's two trace sinks: the console window and the trace file, whose
// header describes the installation when the file is created.
#pragma once

#include "TraceLog.h"

#include <cstdint>

class wxTextCtrl;

class ConsoleTraceLogSink : public TraceLogSink {
public:
    ConsoleTraceLogSink(wxConfigBase* config, wxTextCtrl* console);
    // Appends the line to the console (GUI thread only); dropped without one.
    void Send(wxString& line) override;

private:
    wxTextCtrl* m_console;
};

class FileTraceLogSink : public TraceLogSink {
public:
    explicit FileTraceLogSink(wxConfigBase* config);
    // Appends the line to the trace file; a new file starts with the header.
    void Send(wxString& line) override;
};

wxString GetTraceFileHeader();
wxString GetSystemInformation();
wxString GetIniFileContents();
// "%12llu bytes (%5.2f MB)".
wxString FormatMemorySize(uint64_t bytes);
// Time-stamp counter cycles per second (0 when it cannot be read).
uint64_t MeasureCpuClock();
// The processor line's text from its parts (count, model text, MHz or 0).
wxString FormatProcessorLine(int count, const wxString& model, uint64_t clock);
// The smallest of up to three samples; 0 as soon as one sample is 0.
uint64_t SmallestClockSample(uint64_t (*sample)());
