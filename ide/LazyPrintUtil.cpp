#include "LazyPrintUtil.h"

#include "OnDemandLibrary.h"
#include "trace/TraceLog.h"

namespace {

OnDemandLibrary& PrintLibrary() {
    static OnDemandLibrary library(ZORP_PRINT_LIBRARY);
    return library;
}

}  // namespace

LazyPrintUtil::LazyPrintUtil(TraceLog* trace, HelpController* help, wxConfigBase* config, wxWindow* parent)
    : PrintUtil(trace, help, config, parent), m_trace(trace), m_help(help), m_config(config), m_parent(parent) {}

LazyPrintUtil::~LazyPrintUtil() = default;

PrintUtil* LazyPrintUtil::Real() {
    if (m_made) return m_real.get();
    m_made = true;
    const auto create = OnDemandEntry<decltype(&ZORPPrintUtilCreate)>(PrintLibrary(), "ZORPPrintUtilCreate");
    if (!create) {
        if (m_trace) m_trace->Trace(1, "LazyPrintUtil: no print utility: %s", PrintLibrary().Error());
        return nullptr;
    }
    m_real.reset(create(m_trace, m_help, m_config, m_parent));
    return m_real.get();
}

void LazyPrintUtil::Print(const wxString& printJob) {
    if (PrintUtil* real = Real()) real->Print(printJob);
}

void LazyPrintUtil::Stream(const wxString& printJob, const wxString& options, const wxString& outputFile,
                           const wxString& status) {
    if (PrintUtil* real = Real()) real->Stream(printJob, options, outputFile, status);
}

wxString LazyPrintUtilVersion() {
    const auto version = OnDemandEntry<decltype(&ZORPPrintUtilVersion)>(PrintLibrary(), "ZORPPrintUtilVersion");
    return version ? *version() : wxString();
}
