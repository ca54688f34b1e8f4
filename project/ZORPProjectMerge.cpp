// Merging database projects.
#include "ZORPProjectImpl.h"

wxString ZORPProjectImpl::MergeDatabaseProjects(wxString&, wxString&) { return wxString(); }

wxString ZORPProjectImpl::GetDbFieldSeparator(wxString&) { return wxString(); }
