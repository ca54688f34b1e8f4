// The pass-through layer: lists the queues that take raw jobs, opens one as a
// raw spooler document, writes the proof job's bytes to it (or to Stream's
// file), ends it, and reports files missing while a job is composed.
#pragma once

#include <wx/string.h>

#include <string>

class TraceLog;
class wxComboBox;
struct ProofQueue;

class PrintPIP {
public:
    explicit PrintPIP(TraceLog* log) : m_log(log) {}
    virtual ~PrintPIP() = default;

    // Fills the combo box and selects the last choice, else the default queue, else item 0.
    void ListAvailablePrinters(wxComboBox* printers, wxString lastSelected);
    int SupportsPassThrough(const ProofQueue& queue) const;
    // "\\srv\p" (or "\\srv,p") becomes "p on srv"; other names are kept.
    static wxString FormatPrinterName(const wxString& name);
    // 1 when the job was started, -1 otherwise (after a message).
    int InitPrintPIP_method(const wxString& printer, const wxString& jobPath);
    // 1 when the document was ended, -1 otherwise.
    int EndPrintPIP_method();
    // 1 when every byte was taken; length 0 means up to the terminating zero.
    int WriteData(const char* bytes, size_t length = 0);
    int WriteData(const std::string& bytes) { return bytes.empty() ? 1 : WriteData(bytes.data(), bytes.size()); }
    // Without a name: the spooler could not be reached. With one: asks whether to
    // abort (while composing) or aborts the job.
    void ReportFileError();
    void ReportFileError(const wxString& fileName);
    // A file that gave fewer bytes than its size when it was opened: the job
    // is withdrawn, after a message naming the file.
    void ReportShortFile(const wxString& fileName, long long sent, long long expected);

private:
    // Withdraws the spooler job (or the file output) and closes the printer.
    void AbortJob();
    // The spooler's last failure in words, naming the printer; started: the
    // job was already being sent.
    void ShowSpoolerError(const wxString& caption, bool started);

    TraceLog* m_log;
    wxString m_printer;  // the printer of the job being sent
};
