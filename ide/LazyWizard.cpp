/*
 * Forwards the two wizard calls to a real wizard, which Real() makes from its library at the first
 * of them. Without one, both return an empty string. All loading goes through the one static
 * library object, so a failed load is not repeated by the version query.
 */
#include "LazyWizard.h"

namespace {

using CreateFn = decltype(&ZORPWizardCreate);
using VersionFn = decltype(&ZORPWizardVersion);

OnDemandLibrary& WizardLibrary() {
    static OnDemandLibrary library(ZORP_WIZARD_LIBRARY);
    return library;
}

}  // namespace

LazyWizard::LazyWizard(TraceLog* trace, HelpController* help, wxConfigBase* config, wxWindow* parent)
    : Wizard(trace, help, config, parent, true), m_wizard(trace, help, config, parent) {}

LazyWizard::~LazyWizard() = default;

// Its step-by-step wizards may start the render service for samples.
Wizard* LazyWizard::Real() { return m_wizard.Get<CreateFn>(WizardLibrary(), "ZORPWizardCreate", true); }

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

// Asks the loader by file name and loads nothing itself.
bool WizardLibraryLoaded() { return OnDemandLibrary::IsLoaded(ZORP_WIZARD_LIBRARY); }
