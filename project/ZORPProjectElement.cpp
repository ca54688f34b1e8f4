/*
 * Copies project elements, replaces their icons and asks the system's MIME table whether a program
 * can open an element's file. The lookup works from the stored name, MIME type and path, while the
 * launch needs the path alone.
 */
#include "ZORPProjectElement.h"

#include "files/ZORPLaunch.h"

#include <wx/filename.h>
#include <wx/mimetype.h>
#include <wx/utils.h>

#include <memory>

ZORPProjectElement::ZORPProjectElement() = default;

ZORPProjectElement::ZORPProjectElement(wxString& name, wxString path, wxString& type, int scope,
                                       bool decompAvailable, wxString description, int submissionOrder)
    : m_name(name), m_path(path), m_type(type), m_description(description), m_scope(scope),
      m_decompAvailable(decompAvailable), m_submissionOrder(submissionOrder) {}

ZORPProjectElement::ZORPProjectElement(const ZORPProjectElement& other) = default;

// Every field is copied by hand, so a new member has to be added here too; the defaulted copy
// constructor picks it up without help.
ZORPProjectElement& ZORPProjectElement::operator=(const ZORPProjectElement& other) {
    if (this == &other) return *this;
    m_name = other.m_name;
    m_path = other.m_path;
    m_type = other.m_type;
    m_description = other.m_description;
    m_scope = other.m_scope;
    m_decompAvailable = other.m_decompAvailable;
    m_submissionOrder = other.m_submissionOrder;
    m_modified = other.m_modified;
    m_usedBefore = other.m_usedBefore;
    m_usedNow = other.m_usedNow;
    m_accPath = other.m_accPath;
    m_mimeType = other.m_mimeType;
    SetIcon(other.m_icon);
    m_oemAttributes = other.m_oemAttributes;
    return *this;
}

void ZORPProjectElement::SetIcon(const wxIcon& icon) {
    if (!m_icon.IsSameAs(icon)) m_icon = icon;
}

bool ZORPProjectElement::HasAssociatedApplication() const {
    wxString ext;
    // The search runs from the right, so "a.tar.gz" gives "gz". A name without a dot, or ending in
    // one, leaves the extension empty and skips that lookup.
    int dot = m_name.Find('.', true);
    if (dot != wxNOT_FOUND) ext = m_name.Mid(static_cast<size_t>(dot) + 1);
    std::unique_ptr<wxFileType> type;
    if (!m_mimeType.empty()) type.reset(wxTheMimeTypesManager->GetFileTypeFromMimeType(m_mimeType));
    // The extension is only a fallback for when the MIME type is empty or unknown.
    if (!type && !ext.empty()) type.reset(wxTheMimeTypesManager->GetFileTypeFromExtension(ext));
    if (!type) return false;
    wxString command;
    return type->GetOpenCommand(&command, wxFileType::MessageParameters(m_path, m_mimeType)) && !command.empty();
}

void ZORPProjectElement::LaunchAssociatedApplication() const {
    // The result is not reported, as before.
    ZORPLaunchDefaultApplication(m_path);
}
