// Project containers and project copies.
#include "ZORPProjectImpl.h"

wxString ZORPProjectImpl::OpenArchive(wxString&) { return wxString(); }

wxString ZORPProjectImpl::CopyProject(wxString&, wxString&, bool) { return wxString(); }

wxString ZORPProjectImpl::Export(wxString&) { return wxString(); }

wxString ZORPProjectImpl::ExtractQZCToTempDir(wxString&, wxString&, bool) { return wxString(); }
