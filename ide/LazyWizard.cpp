#include "LazyWizard.h"

#include "trace/TraceLog.h"

#include <dlfcn.h>

#include <wx/filename.h>

namespace {

using CreateFn = decltype(&ZORPWizardCreate);
using VersionFn = decltype(&ZORPWizardVersion);

struct WizardEntry {
    CreateFn create = nullptr;
    VersionFn version = nullptr;
    wxString error;
};

// The folder of the library holding this code: the wizard library is built
// and installed beside it.
wxString OwnFolder() {
    Dl_info info{};
    if (!dladdr(reinterpret_cast<void*>(&OwnFolder), &info) || !info.dli_fname) return wxString();
    return wxFileName(wxString::FromUTF8(info.dli_fname)).GetPath();
}

WizardEntry LoadWizardLibrary() {
    WizardEntry entry;
    const wxString beside = OwnFolder();
    void* handle = nullptr;
    if (!beside.empty())
        handle = dlopen(wxFileName(beside, ZORP_WIZARD_LIBRARY).GetFullPath().utf8_str(), RTLD_NOW | RTLD_LOCAL);
    // Else by name, through this library's run path.
    if (!handle) handle = dlopen(ZORP_WIZARD_LIBRARY, RTLD_NOW | RTLD_LOCAL);
    if (!handle) {
        const char* why = dlerror();
        entry.error = why ? wxString::FromUTF8(why) : wxString(ZORP_WIZARD_LIBRARY " not found");
        return entry;
    }
    // Never closed: the wizard's windows, classes and static tables live as
    // long as the program.
    entry.create = reinterpret_cast<CreateFn>(dlsym(handle, "ZORPWizardCreate"));
    entry.version = reinterpret_cast<VersionFn>(dlsym(handle, "ZORPWizardVersion"));
    if (!entry.create || !entry.version) {
        entry.create = nullptr;
        entry.version = nullptr;
        entry.error = ZORP_WIZARD_LIBRARY " has no wizard entry";
    }
    return entry;
}

const WizardEntry& TheWizardLibrary() {
    static const WizardEntry entry = LoadWizardLibrary();
    return entry;
}

}  // namespace

LazyWizard::LazyWizard(TraceLog* trace, HelpController* help, wxConfigBase* config, wxWindow* parent)
    : Wizard(trace, help, config, parent, true), m_trace(trace), m_help(help), m_config(config), m_parent(parent) {}

LazyWizard::~LazyWizard() = default;

Wizard* LazyWizard::Real() {
    if (m_made) return m_real.get();
    m_made = true;
    const WizardEntry& entry = TheWizardLibrary();
    if (!entry.create) {
        if (m_trace) m_trace->Trace(1, "LazyWizard: no wizard: %s", entry.error);
        return nullptr;
    }
    // Its step-by-step wizards may start the render service for samples.
    m_real.reset(entry.create(m_trace, m_help, m_config, m_parent, true));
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
    const WizardEntry& entry = TheWizardLibrary();
    return entry.version ? wxString(entry.version()) : wxString();
}

bool WizardLibraryLoaded() {
    void* handle = dlopen(ZORP_WIZARD_LIBRARY, RTLD_NOW | RTLD_NOLOAD);
    if (handle) dlclose(handle);  // only the reference RTLD_NOLOAD added
    return handle != nullptr;
}
