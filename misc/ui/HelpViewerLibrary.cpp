/*
 * Stands between the program and the viewer library, so that callers need no link to it. The two
 * calls go through Entries, which creates the library object and looks up both functions on first
 * use, then reuses them from the one Loaded state. Without both entries the calls give false or an
 * empty page.
 */
#include "HelpViewerLibrary.h"

#include "files/OnDemandLibrary.h"
#include "help/ZORPHelpViewer.h"

#include <memory>
#include <string>

namespace {

struct Loaded {
    std::string fileName = ZORP_HELP_LIBRARY;
    std::unique_ptr<OnDemandLibrary> library;
    decltype(&ZORPHelpViewerShow) show = nullptr;
    decltype(&ZORPHelpViewerPage) page = nullptr;
};

Loaded& State() {
    static Loaded loaded;
    return loaded;
}

// The library's entries, looked up once (a library missing one is not used).
const Loaded* Entries() {
    Loaded& loaded = State();
    // The object is kept even when a lookup fails, so a failed load is remembered and not repeated
    // at each call.
    if (!loaded.library) {
        loaded.library = std::make_unique<OnDemandLibrary>(loaded.fileName.c_str());
        loaded.show = OnDemandEntry<decltype(&ZORPHelpViewerShow)>(*loaded.library, "ZORPHelpViewerShow");
        loaded.page = OnDemandEntry<decltype(&ZORPHelpViewerPage)>(*loaded.library, "ZORPHelpViewerPage");
    }
    return loaded.show && loaded.page ? &loaded : nullptr;
}

}  // namespace

bool ZORPHelpViewerShowBook(const wxString& book, const wxString& term) {
    const Loaded* viewer = Entries();
    return viewer && viewer->show(&book, &term);
}

wxString ZORPHelpViewerPageOf(const wxString& book, const wxString& term) {
    wxString page;
    if (const Loaded* viewer = Entries()) viewer->page(&book, &term, &page);
    return page;
}

bool ZORPHelpViewerAvailable() {
    return Entries() != nullptr;
}

void ZORPHelpViewerLibraryFrom(const char* fileName) {
    Loaded& loaded = State();
    loaded.fileName = fileName ? fileName : ZORP_HELP_LIBRARY;
    loaded.library.reset();  // a library loaded stays loaded, with its viewers
    // The old entries go with the old library object; the next Entries call fills them again.
    loaded.show = nullptr;
    loaded.page = nullptr;
}
