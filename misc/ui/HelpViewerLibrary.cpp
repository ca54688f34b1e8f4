#include "HelpViewerLibrary.h"

#include "files/ZORPSharedLibrary.h"
#include "help/ZORPHelpViewer.h"

#include <memory>
#include <string>

namespace {

struct HelpViewerEntries : ZORPSharedLibrary {
    explicit HelpViewerEntries(const char* file) : ZORPSharedLibrary(file) {
        Resolve(show, "ZORPHelpViewerShow");
        Resolve(page, "ZORPHelpViewerPage");
    }

    decltype(&ZORPHelpViewerShow) show = nullptr;
    decltype(&ZORPHelpViewerPage) page = nullptr;
};

struct Loaded {
    std::string fileName = ZORP_HELP_LIBRARY;
    std::unique_ptr<HelpViewerEntries> library;
};

Loaded& State() {
    static Loaded loaded;
    return loaded;
}

HelpViewerEntries* Entries() {
    Loaded& loaded = State();
    if (!loaded.library) {
        // Beside this library first (built and installed together).
        const std::string beside = ZORPBesideOwnLibraries(loaded.fileName.c_str());
        if (!beside.empty()) loaded.library = std::make_unique<HelpViewerEntries>(beside.c_str());
        if (!loaded.library || !loaded.library->IsOk())
            loaded.library = std::make_unique<HelpViewerEntries>(loaded.fileName.c_str());
    }
    return loaded.library->IsOk() ? loaded.library.get() : nullptr;
}

}  // namespace

bool ZORPHelpViewerShowBook(const wxString& book, const wxString& term) {
    HelpViewerEntries* viewer = Entries();
    return viewer && viewer->show(&book, &term);
}

wxString ZORPHelpViewerPageOf(const wxString& book, const wxString& term) {
    wxString page;
    if (HelpViewerEntries* viewer = Entries()) viewer->page(&book, &term, &page);
    return page;
}

bool ZORPHelpViewerAvailable() {
    return Entries() != nullptr;
}

void ZORPHelpViewerLibraryFrom(const char* fileName) {
    Loaded& loaded = State();
    loaded.fileName = fileName ? fileName : ZORP_HELP_LIBRARY;
    loaded.library.reset();  // the handle stays loaded (ZORPSharedLibrary)
}
