/*
 * Connects the public print component to the dialog and to the code that composes jobs.
 * Constructing a PrintUtilImpl reads its two folders and acquires the shared working objects,
 * which the destructor releases. Print hands the job list to a modal dialog, while Stream sets up
 * the shared ProofPrint() settings itself, runs the job into a file and commits that file if
 * nothing failed.
 */
#include "PrintUtilImpl.h"

#include "PrintPIP.h"
#include "ProofPrintDialog.h"
#include "ProofPrintState.h"
#include "trace/TraceLog.h"
#include "files/ZORPSafeFile.h"
#include "ZORP_ResourceManagement.h"

#include <wx/config.h>

const wxString PrintUtilVersion = "7.0.1";

PrintUtil* PrintUtilFactory::Create(TraceLog* log, HelpController* help, wxConfigBase* config, wxWindow* parent) {
    MethodTrace mt(log, TRACE_METHOD, "PrintUtilFactory::Create()");
    return new PrintUtilImpl(log, help, config, parent);
}

PrintUtil* ZORPPrintUtilCreate(TraceLog* log, HelpController* help, wxConfigBase* config, wxWindow* parent) {
    return PrintUtilFactory().Create(log, help, config, parent);
}

const wxString* ZORPPrintUtilVersion() { return &PrintUtilVersion; }

PrintUtilImpl::PrintUtilImpl(TraceLog* log, HelpController* help, wxConfigBase* config, wxWindow* parent)
    : PrintUtil(log, help, config, parent), m_log(log), m_help(help), m_config(config), m_parent(parent) {
    MethodTrace mt(log, TRACE_METHOD, "PrintUtilImpl::PrintUtilImpl()");
    // Without a configuration both folders stay empty.
    if (config) {
        config->Read("vsdir", &m_interpreterFolder);
        config->Read("qmfdir", &m_resourceFolder);
    }
    // Stored folders may end in a separator; the library adds its own.
    while (m_interpreterFolder.length() > 1 && (m_interpreterFolder.EndsWith("/") || m_interpreterFolder.EndsWith("\\")))
        m_interpreterFolder.RemoveLast();
    // The length test keeps a lone "/" intact, while "/a/b//" becomes "/a/b".
    while (m_resourceFolder.length() > 1 && (m_resourceFolder.EndsWith("/") || m_resourceFolder.EndsWith("\\")))
        m_resourceFolder.RemoveLast();
    // Paired with the release in the destructor; copying is deleted, so one object cannot release
    // twice. The folders must be trimmed before this call receives them.
    AcquireProofPrintObjects(log, m_resourceFolder, m_interpreterFolder);
}

PrintUtilImpl::~PrintUtilImpl() {
    MethodTrace mt(m_log, TRACE_METHOD, "PrintUtilImpl::~PrintUtilImpl()");
    ReleaseProofPrintObjects();
}

void PrintUtilImpl::Print(const wxString& printJob) {
    MethodTrace mt(m_log, TRACE_METHOD, "PrintUtilImpl::Print() [printJob: '%s']", EllipsizeString(printJob));
    m_lastPrintJob = printJob;
    ProofPrintDialog dialog(m_parent, m_log, m_help, m_interpreterFolder, m_resourceFolder, printJob);
    // Points at a local object, so it is cleared as soon as ShowModal returns.
    m_dialog = &dialog;
    dialog.ShowModal();
    m_dialog = nullptr;
}

void PrintUtilImpl::Stream(const wxString& printJob, const wxString& options, const wxString& outputFile,
                           const wxString& status) {
    MethodTrace mt(m_log, TRACE_METHOD,
                   "PrintUtilImpl::Stream() [printJob: '%s', options: '%s', outputFile: '%s', status: '%s']",
                   EllipsizeString(printJob), options, outputFile, status);
    ProofPrintSettings& s = ProofPrint();
    // The file is written beside its target and replaces it only when complete.
    s.outputFile.reset(new ZORPSafeFile(PathBytes(outputFile)));
    if (!s.outputFile->IsOk()) {
        if (m_log) m_log->Trace(TRACE_TYPE0, "PrintUtilImpl::Stream: cannot create '%s'", outputFile);
        s.outputFile.reset();
    }
    s.printerOutput = false;
    s.writeFailed = false;
    // These settings are shared with the dialog, so its filters, and further down its page range
    // prefix, are cleared to keep them out of the streamed job.
    s.dontSendMis = false;
    s.dontSendImg = false;
    m_lastPrintJob = printJob;
    const ProofJobList list(printJob);
    s.jobResources = list.entries;
    // A font printed as the main item is missing from the entries, so it is added in the same
    // "kind|path" form.
    if (list.mainType == "fnt") s.jobResources.Add("fnt|" + list.mainPath);
    s.jobPrefix.clear();
    int result = 0;  // other main types write an empty file
    ZORP_ResourceManagement& resources = TheResourceManagement();
    if (list.mainType == "unk")
        result = resources.PrintZORPjob(wxString(), list.mainPath);
    else if (list.mainType == "fnt")
        result = resources.PrintZORPresource(wxString(), list.mainPath, "fnt");
    if (s.outputFile) {
        // The order matters: Commit is not reached after a failed job or a failed write, so the
        // target is not replaced. If AbortJob has already dropped the file, this whole block is
        // skipped.
        if (result == -1 || s.writeFailed || !s.outputFile->Commit())
            if (m_log) m_log->Trace(TRACE_TYPE0, "PrintUtilImpl::Stream: '%s' was not written", outputFile);
    }
    s.outputFile.reset();
    // Set back to printer output, which Stream switched off for its own run.
    s.printerOutput = true;
}
