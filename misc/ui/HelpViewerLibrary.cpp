#include "HelpViewerLibrary.h"

#include <memory>
#include <string>

HelpViewerLibrary::HelpViewerLibrary(const char* file) : ZORPSharedLibrary(file) {
    Resolve(show, "ZORPHelpViewerShow");
    Resolve(page, "ZORPHelpViewerPage");
}

namespace {

struct Loaded {
    std::string fileName = ZORP_HELP_LIBRARY;
    std::unique_ptr<HelpViewerLibrary> library;
};

Loaded& State() {
    static Loaded loaded;
    return loaded;
}

}  // namespace

HelpViewerLibrary* ZORPHelpViewerLibrary() {
    Loaded& loaded = State();
    if (!loaded.library) {
        // Beside this library first (built and installed together).
        const std::string beside = ZORPBesideOwnLibraries(loaded.fileName.c_str());
        if (!beside.empty()) loaded.library = std::make_unique<HelpViewerLibrary>(beside.c_str());
        if (!loaded.library || !loaded.library->IsOk())
            loaded.library = std::make_unique<HelpViewerLibrary>(loaded.fileName.c_str());
    }
    return loaded.library->IsOk() ? loaded.library.get() : nullptr;
}

void ZORPHelpViewerLibraryFrom(const char* fileName) {
    Loaded& loaded = State();
    loaded.fileName = fileName ? fileName : ZORP_HELP_LIBRARY;
    loaded.library.reset();  // the handle is kept loaded (ZORPSharedLibrary)
}
