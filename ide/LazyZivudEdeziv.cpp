#include "LazyZivudEdeziv.h"

#include "OnDemandLibrary.h"
#include "trace/TraceLog.h"

#include <utility>

namespace {

OnDemandLibrary& ZivudEdezivLibrary() {
    static OnDemandLibrary library(ZORP_ZIVUDEDEZIV_LIBRARY);
    return library;
}

}  // namespace

LazyZivudEdeziv::LazyZivudEdeziv(TraceLog* trace, HelpController* help, wxConfigBase* config, wxWindow* parent)
    : ZivudEdeziv(trace, help, config, parent), m_trace(trace), m_help(help), m_config(config), m_parent(parent) {}

LazyZivudEdeziv::~LazyZivudEdeziv() = default;

ZivudEdeziv* LazyZivudEdeziv::Real() {
    if (m_made) return m_real.get();
    m_made = true;
    const auto create =
        OnDemandEntry<decltype(&ZORPZivudEdezivCreate)>(ZivudEdezivLibrary(), "ZORPZivudEdezivCreate");
    if (!create) {
        if (m_trace) m_trace->Trace(1, "LazyZivudEdeziv: no ZivudEdeziv: %s", ZivudEdezivLibrary().Error());
        return nullptr;
    }
    m_real.reset(create(m_trace, m_help, m_config, m_parent));
    if (m_real && m_jobInfo) m_real->NotifyJobStart(std::move(*m_jobInfo));
    m_jobInfo.reset();
    return m_real.get();
}

int LazyZivudEdeziv::Edit(int eolMode, int encoding, int codePage, wxString* resultText, int popupX, int popupY,
                          int pickX, int pickY, wxString* resourceType, int cursor, wxString* text,
                          wxString* sampleData, wxString* jobInfo, wxString* systemText, ZORPProject* project,
                          int mode) {
    ZivudEdeziv* real = Real();
    if (!real) {
        if (resultText) resultText->clear();
        return -1;
    }
    return real->Edit(eolMode, encoding, codePage, resultText, popupX, popupY, pickX, pickY, resourceType, cursor,
                      text, sampleData, jobInfo, systemText, project, mode);
}

int LazyZivudEdeziv::EditRange(int eolMode, int encoding, int codePage, ZivudEdezivChange* change, int popupX,
                               int popupY, int pickX, int pickY, wxString* resourceType, int cursor,
                               wxString* text, wxString* sampleData, wxString* jobInfo, wxString* systemText,
                               ZORPProject* project, int mode) {
    ZivudEdeziv* real = Real();
    if (!real) return -1;
    return real->EditRange(eolMode, encoding, codePage, change, popupX, popupY, pickX, pickY, resourceType, cursor,
                           text, sampleData, jobInfo, systemText, project, mode);
}

void LazyZivudEdeziv::NotifyJobStart(wxString jobInfo) {
    if (m_real)
        m_real->NotifyJobStart(std::move(jobInfo));
    else if (!m_made)
        m_jobInfo = std::move(jobInfo);
}

wxString LazyZivudEdezivVersion() {
    const auto version =
        OnDemandEntry<decltype(&ZORPZivudEdezivVersion)>(ZivudEdezivLibrary(), "ZORPZivudEdezivVersion");
    return version ? wxString(version()) : wxString();
}
