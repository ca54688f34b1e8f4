// zorpide starts the interpreter host first and loads the IDE after: the
// host loads the interpreter and runs its prolog while this process loads
// and links the toolkit and the IDE's libraries, the larger part of its start.
#include "WKIHostPrestart.h"

#include <dlfcn.h>

#include <cstdio>
#include <string>

namespace {

// The entry library lies beside the libraries this program links. (Found by
// path: a sanitizer's dlopen would not search this program's run path.)
std::string EntryLibraryPath() {
    Dl_info info{};
    if (!dladdr(reinterpret_cast<void*>(&WKIHostPrestart::Take), &info) || !info.dli_fname) return ZORPIDE_ENTRY_LIBRARY;
    const std::string linked = info.dli_fname;
    const size_t slash = linked.rfind('/');
    return slash == std::string::npos ? ZORPIDE_ENTRY_LIBRARY : linked.substr(0, slash + 1) + ZORPIDE_ENTRY_LIBRARY;
}

}  // namespace

int main(int argc, char** argv) {
    // The host beside this program; the IDE takes it over, or it ends on return.
    WKIHostPrestart ahead(nullptr);
    // Global: the libraries the IDE loads on first use link against these.
    void* ide = dlopen(EntryLibraryPath().c_str(), RTLD_LAZY | RTLD_GLOBAL);
    using Entry = int (*)(int, char**);
    const Entry entry = ide ? reinterpret_cast<Entry>(dlsym(ide, "ZorpideMain")) : nullptr;
    if (!entry) {
        std::fprintf(stderr, "zorpide: %s\n", dlerror());
        return 1;
    }
    return entry(argc, argv);
}
