// The help viewer's library (the toolkit's HTML help and all it pulls in),
// loaded when help is first shown or looked up rather than at start: from the
// folder of this program's own libraries, else by name through the run path.
#pragma once

#include "files/ZORPSharedLibrary.h"
#include "help/ZORPHelpViewer.h"

class HelpViewerLibrary : public ZORPSharedLibrary {
public:
    explicit HelpViewerLibrary(const char* file);

    decltype(&ZORPHelpViewerShow) show = nullptr;
    decltype(&ZORPHelpViewerPage) page = nullptr;
};

// The library, loaded on the first call; null when it cannot be loaded or
// lacks an entry (the same answer from then on).
HelpViewerLibrary* ZORPHelpViewerLibrary();

// Tests: the library is looked for under fileName on the next call (null: its
// own name again). One loaded before stays loaded, with its viewers.
void ZORPHelpViewerLibraryFrom(const char* fileName);
