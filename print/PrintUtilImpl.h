// The proof print component behind PrintUtil: reads the two folders from the
// configuration, holds the library's working objects while it lives, shows the
// dialog (Print) or writes one proof job to a file (Stream).
#pragma once

#include "PrintUtil.h"

class ProofPrintDialog;

class PrintUtilImpl : public PrintUtil {
public:
    PrintUtilImpl(TraceLog* log, HelpController* help, wxConfigBase* config, wxWindow* parent);
    ~PrintUtilImpl() override;
    PrintUtilImpl(const PrintUtilImpl&) = delete;
    PrintUtilImpl& operator=(const PrintUtilImpl&) = delete;

    void Print(const wxString& printJob) override;
    void Stream(const wxString& printJob, const wxString& options, const wxString& outputFile,
                const wxString& status) override;

private:
    TraceLog* m_log;
    HelpController* m_help;
    wxConfigBase* m_config;
    wxWindow* m_parent;
    wxString m_interpreterFolder;  // "vsdir"
    wxString m_resourceFolder;     // "qmfdir"
    ProofPrintDialog* m_dialog = nullptr;
    wxString m_lastPrintJob;
};
