// The IDE's proof-print utility, made on first use from the print library
// loaded then: most sessions print nothing, and the library's code and
// relocations would otherwise be loaded with every start.
#pragma once

#include "OnDemandComponent.h"
#include "PrintUtil.h"

class LazyPrintUtil final : public PrintUtil {
public:
    LazyPrintUtil(TraceLog* trace, HelpController* help, wxConfigBase* config, wxWindow* parent);
    ~LazyPrintUtil() override;

    void Print(const wxString& printJob) override;
    void Stream(const wxString& printJob, const wxString& options, const wxString& outputFile,
                const wxString& status) override;

    // The real utility, made now unless it was (null when the library cannot
    // be loaded; the reason is traced).
    PrintUtil* Real();
    bool IsMade() const { return m_printUtil.IsMade(); }

private:
    OnDemandComponent<PrintUtil> m_printUtil;
};

// The print library's version text, "" when it cannot be loaded.
wxString LazyPrintUtilVersion();
