// The IDE's wizard, made on first use from a library loaded then. The wizard
// library (and the database library under it) is the largest the IDE links:
// loaded at start its code, tables and relocations cost every session a few
// MB and the start some milliseconds, though most sessions make no new job.
#pragma once

#include "OnDemandComponent.h"
#include "entry/Wizard.h"

class LazyWizard final : public Wizard {
public:
    LazyWizard(TraceLog* trace, HelpController* help, wxConfigBase* config, wxWindow* parent);
    ~LazyWizard() override;

    wxString GetNewApplicationPath() override;
    wxString FinishProjectConstruction(ZORPProject* project) override;

    // The real wizard, made now unless it was (null when the library cannot
    // be loaded; the reason is traced).
    Wizard* Real();
    bool IsMade() const { return m_wizard.IsMade(); }

private:
    OnDemandComponent<Wizard> m_wizard;
};

// The wizard library's version text, "" when it cannot be loaded.
wxString LazyWizardVersion();
// Whether this process has loaded the wizard library (by a wizard's first use
// or because something else linked it).
bool WizardLibraryLoaded();
