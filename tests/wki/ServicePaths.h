// The interpreter service of the tests: in this process, or the proxy of the
// interpreter host program built beside the tests.
#pragma once

#include <wx/config.h>

#include "WKIHostProcess.h"
#include "WKIProxyService.h"
#include "WKILocalService.h"

namespace zorptest {

inline WKIProxyOptions HostOptions(wxConfigBase* config = nullptr) {
    WKIProxyOptions o;
    o.program = WKIFindHostProgram(nullptr);
    if (config) {
        o.vsdir = config->Read("vsdir", wxString());
        o.qmfdir = config->Read("qmfdir", wxString());
        o.pageLimitMegs = config->Read("backchannel_page_limit_megs", o.pageLimitMegs);
        o.runLimitMegs = config->Read("backchannel_job_limit_megs", o.runLimitMegs);
        o.memoryLimitMegs = config->Read("render_memory_limit_megs", o.memoryLimitMegs);
        o.pageCacheMegs = config->Read("page_cache_megs", o.pageCacheMegs);
        o.pageCacheSpill = config->ReadBool("page_cache_spill", o.pageCacheSpill);
    }
    return o;
}

inline ZORPServiceInterface* MakeService(bool hosted, wxConfigBase* config = nullptr) {
    if (!hosted) return new WKILocalService(nullptr, config, wxString(), false);
    return new WKIProxyService(nullptr, HostOptions(config));
}

}  // namespace zorptest
