/*
 * Makes the component for both entries, the factory class and the plain C function, which goes
 * through a temporary factory so that both take the same path.
 */
#include "ZivudEdeziv.h"

#include "trace/TraceLog.h"
#include "ZivudEdezivImpl.h"

#include <new>

namespace {
const char kVersion[] = "7.0.1";
}

ZivudEdeziv* ZivudEdezivFactory::Create(TraceLog* trace, HelpController* help, wxConfigBase* config,
                                        wxWindow* parent) {
    MethodTrace mt(trace, 512, "ZivudEdezivFactory::Create()");
    // With nothrow, a failed allocation of the object gives null instead of an exception.
    return new (std::nothrow) ZivudEdezivImpl(trace, help, config, parent);
}

ZivudEdeziv* ZORPZivudEdezivCreate(TraceLog* trace, HelpController* help, wxConfigBase* config, wxWindow* parent) {
    return ZivudEdezivFactory().Create(trace, help, config, parent);
}

const char* ZORPZivudEdezivVersion() { return kVersion; }
