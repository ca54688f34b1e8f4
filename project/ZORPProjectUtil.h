// Free functions of the project library used around projects: the version
// text, temporary files, resource file dialogs and folder creation.
#pragma once

#include <wx/arrstr.h>
#include <wx/string.h>

#include "ZORPResourceType.h"

class wxConfigBase;
class wxWindow;

extern const char* const ZORPProjectVersion;  // "7.0.1"

// <vsdir>/temp/<fileName>; the path is returned even when it could not be written.
wxString SaveStringAsTempFile(wxConfigBase* config, const wxString& text, const wxString& fileName);
wxString BrowseForResource(wxWindow* parent, ZORP_RESOURCE_TYPE type);
void BrowseForResources(wxWindow* parent, wxArrayString& paths);
// Creates the folders of the folder part of path; tells the user when it could not.
bool CreateDirectoriesForPath(const wxString& path);
// "VAR\rest" -> value of VAR + "\rest" when VAR is set; drive paths stay.
wxString ExpandLeadingEnvironmentVariable(const wxString& commandLine);

// Filter text of the resource file dialogs and its initial index per type.
wxString ZORPResourceFileFilter(bool multiple);
int ZORPResourceFilterIndex(int type);
