#include "OnDemandLibrary.h"

#include <dlfcn.h>

#include <wx/filename.h>

namespace {

// The folder of the library holding this code.
wxString OwnFolder() {
    Dl_info info{};
    if (!dladdr(reinterpret_cast<void*>(&OwnFolder), &info) || !info.dli_fname) return wxString();
    return wxFileName(wxString::FromUTF8(info.dli_fname)).GetPath();
}

}  // namespace

bool OnDemandLibrary::Load() {
    if (m_tried) return m_handle != nullptr;
    m_tried = true;
    const wxString beside = OwnFolder();
    if (!beside.empty())
        m_handle = dlopen(wxFileName(beside, m_fileName).GetFullPath().utf8_str(), RTLD_NOW | RTLD_LOCAL);
    if (!m_handle) m_handle = dlopen(m_fileName, RTLD_NOW | RTLD_LOCAL);
    if (!m_handle) {
        const char* why = dlerror();
        m_error = why ? wxString::FromUTF8(why) : wxString(m_fileName) + " not found";
    }
    return m_handle != nullptr;
}

void* OnDemandLibrary::Entry(const char* name) {
    if (!Load()) return nullptr;
    void* entry = dlsym(m_handle, name);
    if (!entry) m_error = wxString(m_fileName) + " has no entry " + name;
    return entry;
}

bool OnDemandLibrary::IsLoaded(const char* fileName) {
    void* handle = dlopen(fileName, RTLD_NOW | RTLD_NOLOAD);
    if (handle) dlclose(handle);  // only the reference RTLD_NOLOAD added
    return handle != nullptr;
}
