#include "LazyWizard.h"

#include "OnDemandLibrary.h"
#include "trace/TraceLog.h"

namespace {

using CreateFn = decltype(&ZORPWizardCreate);
using VersionFn = decltype(&ZORPWizardVersion);

OnDemandLibrary& WizardLibrary() {
    static OnDemandLibrary library(ZORP_WIZARD_LIBRARY);
    return library;
}

}  // namespace

LazyWizard::LazyWizard(TraceLog* trace, HelpController* help, wxConfigBase* config, wxWindow* parent)
    : Wizard(trace, help, config, parent, true), m_trace(trace), m_help(help), m_config(config), m_parent(parent) {}

LazyWizard::~LazyWizard() = default;

Wizard* LazyWizard::Real() {
    if (m_made) return m_real.get();
    m_made = true;
    const auto create = OnDemandEntry<CreateFn>(WizardLibrary(), "ZORPWizardCreate");
    if (!create) {
        if (m_trace) m_trace->Trace(1, "LazyWizard: no wizard: %s", WizardLibrary().Error());
        return nullptr;
    }
    // Its step-by-step wizards may start the render service for samples.
    m_real.reset(create(m_trace, m_help, m_config, m_parent, true));
    return m_real.get();
}

wxString LazyWizard::GetNewApplicationPath() {
    Wizard* real = Real();
    return real ? real->GetNewApplicationPath() : wxString();
}

wxString LazyWizard::FinishProjectConstruction(ZORPProject* project) {
    Wizard* real = Real();
    return real ? real->FinishProjectConstruction(project) : wxString();
}

wxString LazyWizardVersion() {
    const auto version = OnDemandEntry<VersionFn>(WizardLibrary(), "ZORPWizardVersion");
    return version ? wxString(version()) : wxString();
}

bool WizardLibraryLoaded() { return OnDemandLibrary::IsLoaded(ZORP_WIZARD_LIBRARY); }
