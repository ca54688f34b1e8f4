/*
 * Puts off making the converter until Show, Convert, ConvertTo or Real is called. The three state
 * queries never make it: they answer true before the making, then ask the real one, or answer
 * false if there is none.
 */
#include "LazyResourceConverter.h"

#include <wx/filefn.h>

#include <utility>

LazyResourceConverter::LazyResourceConverter(Maker make) : m_make(std::move(make)), m_folder(wxGetCwd()) {}

LazyResourceConverter::~LazyResourceConverter() = default;

ZORPResourceConverter* LazyResourceConverter::Real() {
    if (m_made) return m_real.get();
    // Set before the maker runs, so a maker that gave null is not run again.
    m_made = true;
    const wxString cwd = wxGetCwd();
    // The folder is put back below only if this change was made and succeeded.
    const bool moved = !m_folder.empty() && cwd != m_folder && wxSetWorkingDirectory(m_folder);
    m_real.reset(m_make ? m_make() : nullptr);
    if (moved) wxSetWorkingDirectory(cwd);
    return m_real.get();
}

bool LazyResourceConverter::Show() {
    ZORPResourceConverter* real = Real();
    return real && real->Show();
}

bool LazyResourceConverter::IsRunning() { return !m_made || (m_real && m_real->IsRunning()); }

bool LazyResourceConverter::IsPlatformSupported() { return !m_made || (m_real && m_real->IsPlatformSupported()); }

bool LazyResourceConverter::CanConvert() { return !m_made || (m_real && m_real->CanConvert()); }

bool LazyResourceConverter::Convert(const wxString& source, const wxString& destination) {
    ZORPResourceConverter* real = Real();
    return real && real->Convert(source, destination);
}

bool LazyResourceConverter::ConvertTo(const wxString& source, const wxString& destination, const wxString& printer) {
    ZORPResourceConverter* real = Real();
    return real && real->ConvertTo(source, destination, printer);
}
