#include "OnDemandLibrary.h"

#include "files/ZORPSharedLibrary.h"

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

OnDemandLibrary::OnDemandLibrary(const char* fileName) : m_fileName(fileName) {}

OnDemandLibrary::~OnDemandLibrary() = default;

bool OnDemandLibrary::Load() {
    if (m_tried) return m_library && m_library->IsOk();
    m_tried = true;
    // Beside this library first (built and installed together), else by name
    // through the run path.
    const wxString beside = OwnFolder();
    if (!beside.empty())
        m_library = std::make_unique<ZORPSharedLibrary>(wxFileName(beside, m_fileName).GetFullPath().utf8_str());
    if (!m_library || !m_library->IsOk()) m_library = std::make_unique<ZORPSharedLibrary>(m_fileName);
    if (!m_library->IsOk()) m_error = m_library->GetError();
    return m_library->IsOk();
}

void* OnDemandLibrary::Entry(const char* name) {
    if (!Load()) return nullptr;
    void* entry = m_library->Symbol(name);
    if (!entry) m_error = wxString(m_fileName) + " has no entry " + name;
    return entry;
}

bool OnDemandLibrary::IsLoaded(const char* fileName) {
    void* handle = dlopen(fileName, RTLD_NOW | RTLD_NOLOAD);
    if (handle) dlclose(handle);  // only the reference RTLD_NOLOAD added
    return handle != nullptr;
}
