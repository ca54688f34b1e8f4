#include "ZivudEdeziv.h"

#include "EditChange.h"
#include "trace/TraceLog.h"
#include "ZivudEdezivImpl.h"

#include <new>

const wxString ZivudEdezivVersion = "7.0.1";

ZivudEdeziv::ZivudEdeziv(TraceLog*, HelpController*, wxConfigBase*, wxWindow*) {}

ZivudEdeziv::~ZivudEdeziv() = default;

int ZivudEdeziv::EditRange(int eolMode, int encoding, int codePage, ZivudEdezivChange* change, int popupX,
                           int popupY, int pickX, int pickY, wxString* resourceType, int cursor, wxString* text,
                           wxString* sampleData, wxString* jobInfo, wxString* systemText, ZORPProject* project,
                           int mode) {
    const wxString before = text ? *text : wxString();
    wxString after;
    const int result = Edit(eolMode, encoding, codePage, &after, popupX, popupY, pickX, pickY, resourceType, cursor,
                            text, sampleData, jobInfo, systemText, project, mode);
    if (result >= 0 && change) *change = ChangeBetween(before, after, encoding, codePage);
    return result;
}

ZivudEdeziv* ZivudEdezivFactory::Create(TraceLog* trace, HelpController* help, wxConfigBase* config,
                                        wxWindow* parent) {
    MethodTrace mt(trace, 512, "ZivudEdezivFactory::Create()");
    return new (std::nothrow) ZivudEdezivImpl(trace, help, config, parent);
}
