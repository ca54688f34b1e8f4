#include "LateModules.h"

#include <wx/module.h>

#include <algorithm>

namespace {

// The module list is the toolkit's to keep; a module class reaches it.
class LateModules : public wxModule {
public:
    static bool Start() {
        // Before the toolkit's own start, that start will take them all.
        if (!AreInitialized()) return true;
        const wxModuleList started = ms_modules;
        // The toolkit's start keeps only the modules it started in its list,
        // so it is handed the new ones alone; the list is then the old
        // modules followed by the new (cleaned up in the reverse order).
        ms_modules.clear();
        for (auto it = wxClassInfo::begin_classinfo(); it != wxClassInfo::end_classinfo(); ++it) {
            const wxClassInfo* info = *it;
            if (!info->IsKindOf(wxCLASSINFO(wxModule)) || info == wxCLASSINFO(wxModule)) continue;
            const bool known = std::any_of(started.begin(), started.end(),
                                           [info](const wxModule* module) { return module->GetClassInfo() == info; });
            if (known) continue;
            if (auto* module = wxDynamicCast(info->CreateObject(), wxModule)) RegisterModule(module);
        }
        const bool ok = ms_modules.empty() || InitializeModules();
        wxModuleList all = started;
        for (wxModule* module : ms_modules) all.push_back(module);  // none after a failure
        ms_modules = all;
        return ok;
    }

private:
    bool OnInit() override { return true; }
    void OnExit() override {}
};

}  // namespace

bool ZORPStartLateModules() {
    return LateModules::Start();
}
