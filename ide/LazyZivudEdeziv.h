// The IDE's ZivudEdeziv, made on first use from a library loaded then. The
// command dialogs are the largest library the text editor needs: loaded at
// start their code and relocations would cost every session about 2 MB and
// the start some milliseconds, though many sessions edit no command.
#pragma once

#include "OnDemandComponent.h"
#include "core/ZivudEdeziv.h"

#include <optional>

class LazyZivudEdeziv final : public ZivudEdeziv {
public:
    LazyZivudEdeziv(TraceLog* trace, HelpController* help, wxConfigBase* config, wxWindow* parent);
    ~LazyZivudEdeziv() override;

    int Edit(int eolMode, int encoding, int codePage, wxString* resultText, int popupX, int popupY, int pickX,
             int pickY, wxString* resourceType, int cursor, wxString* text, wxString* sampleData, wxString* jobInfo,
             wxString* systemText, ZORPProject* project, int mode) override;
    int EditRange(int eolMode, int encoding, int codePage, ZivudEdezivChange* change, int popupX, int popupY,
                  int pickX, int pickY, wxString* resourceType, int cursor, wxString* text, wxString* sampleData,
                  wxString* jobInfo, wxString* systemText, ZORPProject* project, int mode) override;
    // Before the real one is made, the last job's records wait for it.
    void NotifyJobStart(wxString jobInfo) override;

    // The real one, made now unless it was (null when the library cannot be
    // loaded; the reason is traced).
    ZivudEdeziv* Real();
    bool IsMade() const { return m_zivudEdeziv.IsMade(); }

private:
    OnDemandComponent<ZivudEdeziv> m_zivudEdeziv;
    std::optional<wxString> m_jobInfo;
};

// The library's version text, "" when it cannot be loaded.
wxString LazyZivudEdezivVersion();
