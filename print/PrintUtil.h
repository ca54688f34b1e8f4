// The proof-print component: prints a job or one of its resources as a
// self-contained PostScript proof job.
#pragma once

#include <wx/string.h>

class wxConfigBase;
class wxWindow;
class TraceLog;
class HelpController;

extern const wxString PrintUtilVersion;  // "7.0.1"

class PrintUtil {
public:
    PrintUtil(const PrintUtil&) = default;
    virtual ~PrintUtil() = default;
    // Shows the proof print dialog for the print list ("kind|path,page,count,kind|path,...").
    virtual void Print(const wxString& printJob) = 0;
    // Writes the proof job to outputFile without a dialog.
    virtual void Stream(const wxString& printJob, const wxString& options, const wxString& outputFile,
                        const wxString& status) = 0;

protected:
    PrintUtil(TraceLog*, HelpController*, wxConfigBase*, wxWindow*) {}
};

class PrintUtilFactory {
public:
    PrintUtilFactory() = default;
    PrintUtilFactory(const PrintUtilFactory&) = default;
    PrintUtilFactory& operator=(const PrintUtilFactory&) = default;
    virtual ~PrintUtilFactory() = default;
    // A new object the caller owns.
    virtual PrintUtil* Create(TraceLog* log, HelpController* help, wxConfigBase* config, wxWindow* parent);
};

// The factory's Create and the version as plain C names, for a program that
// loads the library when proof printing is first asked for (dlsym).
extern "C" {
PrintUtil* ZORPPrintUtilCreate(TraceLog* log, HelpController* help, wxConfigBase* config, wxWindow* parent);
const wxString* ZORPPrintUtilVersion();
}
