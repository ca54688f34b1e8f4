// The service the IDE and the render program ask for: the host program's
// when there is one, else the interpreter in the calling process.
#include "WKILocalService.h"
#include "WKIHostProcess.h"
#include "WKIProxyService.h"

#include <wx/config.h>

ZORPServiceInterface* ZORPServiceInterfaceFactory::Create(TraceLog* trace, HelpController*, wxConfigBase* config,
                                                          const wxString& text, bool renderService, bool) {
    // The IDE's service runs in a host process of its own when the host
    // program is there; the render service is such a process already.
    const std::string host = renderService ? std::string() : WKIFindHostProgram(config);
    if (host.empty())
        return new WKILocalService(trace, config, text, renderService);
    WKIProxyOptions options;
    options.program = host;
    options.text = text;
    if (config) {
        options.vsdir = config->Read("vsdir", wxString());
        options.qmfdir = config->Read("qmfdir", wxString());
        options.pageLimitMegs = config->Read("backchannel_page_limit_megs", WKIService::kDefaultPageLimitMegs);
        options.runLimitMegs = config->Read("backchannel_job_limit_megs", WKIService::kDefaultRunLimitMegs);
        options.memoryLimitMegs = config->Read("render_memory_limit_megs", options.memoryLimitMegs);
        options.stopGraceMs = int(config->Read("interpreter_stop_grace_ms", long(options.stopGraceMs)));
        options.pageCacheMegs = config->Read("page_cache_megs", WKIService::kDefaultPageCacheMegs);
        options.pageCacheSpill = config->ReadBool("page_cache_spill", true);
        options.barcodeEngine = config->Read("barcode_engine", wxString());
    }
    return new WKIProxyService(trace, options);
}
