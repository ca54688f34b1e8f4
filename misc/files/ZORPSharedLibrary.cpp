#include "ZORPSharedLibrary.h"

#include <wx/dynlib.h>

#include <dlfcn.h>

std::string ZORPBesideOwnLibraries(const char* fileName) {
    Dl_info info{};
    if (!dladdr(reinterpret_cast<void*>(&ZORPBesideOwnLibraries), &info) || !info.dli_fname) return std::string();
    const std::string self = info.dli_fname;
    const size_t slash = self.rfind('/');
    return slash == std::string::npos ? std::string() : self.substr(0, slash + 1) + fileName;
}

ZORPSharedLibrary::ZORPSharedLibrary(const char* file) : m_file(wxString::FromUTF8(file)) {
    // Quiet: the caller reports the error where the user asked for the feature,
    // not through a log window at some later moment.
    wxDynamicLibrary library;
    if (!library.Load(m_file, wxDL_NOW | wxDL_VERBATIM | wxDL_QUIET)) {
        const char* why = dlerror();  // per thread, still set by the failed load
        m_error = m_file + " could not be loaded";
        if (why && *why)
            m_error += ": " + wxString::FromUTF8(why);
        return;
    }
    // Never unloaded (see the header): the handle is detached, not closed.
    m_handle = library.Detach();
}

void* ZORPSharedLibrary::Symbol(const char* name) {
    if (!m_handle)
        return nullptr;
    void* symbol = wxDynamicLibrary::RawGetSymbol(m_handle, name);
    if (!symbol && IsOk())
        m_error = m_file + " could not be used: it has no entry point " + name;
    return symbol;
}
