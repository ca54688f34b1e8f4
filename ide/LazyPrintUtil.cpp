/*
 * Passes print jobs to a real utility that Real() makes at the first Print or Stream. When the
 * making failed, a job is dropped without a message here, and later calls do not try again.
 */
#include "LazyPrintUtil.h"

namespace {

OnDemandLibrary& PrintLibrary() {
    static OnDemandLibrary library(ZORP_PRINT_LIBRARY);
    return library;
}

}  // namespace

LazyPrintUtil::LazyPrintUtil(TraceLog* trace, HelpController* help, wxConfigBase* config, wxWindow* parent)
    : PrintUtil(trace, help, config, parent), m_printUtil(trace, help, config, parent) {}

LazyPrintUtil::~LazyPrintUtil() = default;

PrintUtil* LazyPrintUtil::Real() {
    return m_printUtil.Get<decltype(&ZORPPrintUtilCreate)>(PrintLibrary(), "ZORPPrintUtilCreate");
}

void LazyPrintUtil::Print(const wxString& printJob) {
    if (PrintUtil* real = Real()) real->Print(printJob);
}

void LazyPrintUtil::Stream(const wxString& printJob, const wxString& options, const wxString& outputFile,
                           const wxString& status) {
    if (PrintUtil* real = Real()) real->Stream(printJob, options, outputFile, status);
}

// Loads the library if need be but makes no utility, so IsMade() does not change.
wxString LazyPrintUtilVersion() {
    const auto version = OnDemandEntry<decltype(&ZORPPrintUtilVersion)>(PrintLibrary(), "ZORPPrintUtilVersion");
    return version ? *version() : wxString();
}
