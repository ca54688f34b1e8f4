/*
 * Holds the program-wide state and hands out the services and locks that go with it. These are
 * function-local statics, built at first use, so initialisation order between source files does
 * not matter. IDEFrame and IDEApp read the state's pointer at each call, so a caller should not
 * keep the reference across a change of main window.
 */
#include "IDEServices.h"

#include <wx/config.h>

const char ZORPIDEVersion[] = "7.0.1";

FrameServices::~FrameServices() = default;
AppServices::~AppServices() = default;
NotebookObserver::~NotebookObserver() = default;
JobNotebook::~JobNotebook() = default;

void AppServices::SetBusy(bool busy, const wxString&) {
    m_busy = busy;
}

ZORPIDEState& ZORPIDE() {
    static ZORPIDEState state;
    return state;
}

FrameServices& IDEFrame() {
    static FrameServices none;
    FrameServices* frame = ZORPIDE().frame;
    return frame ? *frame : none;
}

bool IDEHasMainWindow() {
    return ZORPIDE().frame != nullptr;
}

AppServices& IDEApp() {
    static AppServices defaults;
    AppServices* app = ZORPIDE().app;
    return app ? *app : defaults;
}

void ZORPIDEReadSettings(wxConfigBase* config) {
    ZORPIDEState& s = ZORPIDE();
    wxString vsdir, oldReconcile;
    if (config) {
        config->Read("vsdir", &vsdir);
        config->Read("old_reconcile", &oldReconcile);
    }
    // Strips trailing separators but keeps at least one character: "/opt/x//" becomes "/opt/x",
    // giving "/opt/x/temp".
    while (vsdir.length() > 1 && (vsdir.EndsWith("/") || vsdir.EndsWith("\\")))
        vsdir.RemoveLast();
    s.tempFolder = vsdir + "/temp";
    s.instFolder = vsdir + "/inst";
    s.instrumentation = !oldReconcile.StartsWith("1");
}

std::recursive_mutex& ZORPResourceListLock() {
    static std::recursive_mutex lock;
    return lock;
}

std::recursive_mutex& ZORPTextResourceLock() {
    static std::recursive_mutex lock;
    return lock;
}
