// zorpide starts the interpreter host first and loads the IDE after: the
// host loads the interpreter and runs its prolog while this process loads
// and links the toolkit and the IDE's libraries, the larger part of its start.
#include "WKIHostPrestart.h"
#include "files/ZORPSharedLibrary.h"

#include <dlfcn.h>

#include <cstdio>
#include <string>

int main(int argc, char** argv) {
    // The host beside this program; the IDE takes it over, or it ends on return.
    WKIHostPrestart ahead(nullptr);
    // By path beside the libraries this program links (a sanitizer's dlopen
    // would not search this program's run path). Global: the libraries the
    // IDE loads on first use link against these.
    std::string entryPath = ZORPBesideOwnLibraries(ZORPIDE_ENTRY_LIBRARY);
    if (entryPath.empty()) entryPath = ZORPIDE_ENTRY_LIBRARY;
    void* ide = dlopen(entryPath.c_str(), RTLD_LAZY | RTLD_GLOBAL);
    using Entry = int (*)(int, char**);
    const Entry entry = ide ? reinterpret_cast<Entry>(dlsym(ide, "ZorpideMain")) : nullptr;
    if (!entry) {
        std::fprintf(stderr, "zorpide: %s\n", dlerror());
        return 1;
    }
    return entry(argc, argv);
}
