/*
 * Forwards edits to a real object made at the first edit, and bridges the time before that for job
 * records. NotifyJobStart keeps the newest records while nothing is made; Real() hands them over
 * before it returns, so the first edit already finds them delivered.
 */
#include "LazyZivudEdeziv.h"

#include <utility>

namespace {

OnDemandLibrary& ZivudEdezivLibrary() {
    static OnDemandLibrary library(ZORP_ZIVUDEDEZIV_LIBRARY);
    return library;
}

}  // namespace

LazyZivudEdeziv::LazyZivudEdeziv(TraceLog* trace, HelpController* help, wxConfigBase* config, wxWindow* parent)
    : ZivudEdeziv(trace, help, config, parent), m_zivudEdeziv(trace, help, config, parent) {}

LazyZivudEdeziv::~LazyZivudEdeziv() = default;

ZivudEdeziv* LazyZivudEdeziv::Real() {
    // (made before, the records were handed on then)
    ZivudEdeziv* real =
        m_zivudEdeziv.Get<decltype(&ZORPZivudEdezivCreate)>(ZivudEdezivLibrary(), "ZORPZivudEdezivCreate");
    // Records are kept only while nothing is made, so this runs at most once, right after the
    // making.
    if (real && m_jobInfo) real->NotifyJobStart(std::move(*m_jobInfo));
    // Dropped after a failed making too, since nobody will take them.
    m_jobInfo.reset();
    return real;
}

int LazyZivudEdeziv::Edit(int eolMode, int encoding, int codePage, wxString* resultText, int popupX, int popupY,
                          int pickX, int pickY, wxString* resourceType, int cursor, wxString* text,
                          wxString* sampleData, wxString* jobInfo, wxString* systemText, ZORPProject* project,
                          int mode) {
    ZivudEdeziv* real = Real();
    if (!real) {
        // The caller's text is emptied so that no old result is taken for a new one; EditRange
        // leaves its change as it was.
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
    // Three cases: made, pass the records on; not tried yet, keep them in place of any earlier
    // ones; tried and failed, drop them.
    if (ZivudEdeziv* real = m_zivudEdeziv.Made())
        real->NotifyJobStart(std::move(jobInfo));
    else if (!m_zivudEdeziv.IsMade())
        m_jobInfo = std::move(jobInfo);
}

wxString LazyZivudEdezivVersion() {
    const auto version =
        OnDemandEntry<decltype(&ZORPZivudEdezivVersion)>(ZivudEdezivLibrary(), "ZORPZivudEdezivVersion");
    return version ? wxString(version()) : wxString();
}
