// The recent-file list kept in the configuration: "lastfile_number" (the
// limit) and "lastfile_names" (paths, most recent first, comma separated).
#pragma once

#include <wx/arrstr.h>
#include <wx/string.h>

class wxConfigBase;

// The list's limit: 5 when missing or below 1, at most 16.
long RecentFileLimit(wxConfigBase* config);
// The stored names in order; a line end also separates. Empty pieces count,
// but none follows the last name.
wxArrayString RecentFileNames(wxConfigBase* config);
// Puts path first and keeps at most "limit" earlier names, dropping every name
// the list built so far already contains as a substring; writes the names and
// then the normalised limit.
void AddRecentFileToConfig(wxConfigBase* config, const wxString& path);
// A path as the Recent Files menu shows it, and back: an "&" stays an
// ampersand instead of marking the next character as the mnemonic.
wxString RecentFileMenuLabel(const wxString& path);
wxString RecentFilePathOfMenuLabel(const wxString& label);
