#include "ZORPSharedLibrary.h"

#include <wx/dynlib.h>

#include <dlfcn.h>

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
