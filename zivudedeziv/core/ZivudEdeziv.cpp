#include "ZivudEdeziv.h"

#include "trace/TraceLog.h"
#include "ZivudEdezivImpl.h"

#include <new>

const wxString ZivudEdezivVersion = "7.0.1";

ZivudEdeziv::ZivudEdeziv(TraceLog*, HelpController*, wxConfigBase*, wxWindow*) {}

ZivudEdeziv::~ZivudEdeziv() = default;

ZivudEdeziv* ZivudEdezivFactory::Create(TraceLog* trace, HelpController* help, wxConfigBase* config,
                                        wxWindow* parent) {
    MethodTrace mt(trace, 512, "ZivudEdezivFactory::Create()");
    return new (std::nothrow) ZivudEdezivImpl(trace, help, config, parent);
}
