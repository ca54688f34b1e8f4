// A component the IDE makes on first use through an entry of a library loaded
// then (OnDemandLibrary): it keeps what the making needs, makes the real one
// once and owns it. Null after a library or entry that cannot be had (the
// reason is traced) or a making that failed.
#pragma once

#include "files/OnDemandLibrary.h"
#include "trace/TraceLog.h"

#include <memory>
#include <utility>

class HelpController;
class wxConfigBase;
class wxWindow;

template <class Component>
class OnDemandComponent {
public:
    OnDemandComponent(TraceLog* trace, HelpController* help, wxConfigBase* config, wxWindow* parent)
        : m_trace(trace), m_help(help), m_config(config), m_parent(parent) {}

    // The real one, made now unless it was: `entry` of `library` (a function
    // of type Create) is called with the kept arguments and then `more`.
    template <class Create, class... More>
    Component* Get(OnDemandLibrary& library, const char* entry, More... more) {
        if (m_made) return m_real.get();
        m_made = true;
        const auto create = OnDemandEntry<Create>(library, entry);
        if (!create) {
            if (m_trace) m_trace->Trace(1, "%s: not loaded: %s", entry, library.Error());
            return nullptr;
        }
        m_real.reset(create(m_trace, m_help, m_config, m_parent, more...));
        return m_real.get();
    }

    Component* Made() const { return m_real.get(); }
    bool IsMade() const { return m_made; }

private:
    TraceLog* m_trace;
    HelpController* m_help;
    wxConfigBase* m_config;
    wxWindow* m_parent;
    std::unique_ptr<Component> m_real;
    bool m_made = false;
};
