/*
 * Opens a shared library on the first request for an entry and keeps the outcome, so later
 * requests reuse the library or fail without another try.
 */
#include "OnDemandLibrary.h"

#include "files/ZORPSharedLibrary.h"

#include <dlfcn.h>

OnDemandLibrary::OnDemandLibrary(const char* fileName) : m_fileName(fileName) {}

// Defined here because destroying the unique_ptr needs the complete ZORPSharedLibrary, which the
// header only declares.
OnDemandLibrary::~OnDemandLibrary() = default;

bool OnDemandLibrary::Load() {
    if (m_tried) return m_library && m_library->IsOk();
    m_tried = true;
    // Beside this library first (built and installed together), else by name
    // through the run path.
    const std::string beside = ZORPBesideOwnLibraries(m_fileName);
    if (!beside.empty()) m_library = std::make_unique<ZORPSharedLibrary>(beside.c_str());
    // Runs also when a path beside was given but did not open; the error kept is then that of the
    // attempt by name.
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
