// What a run's kept pages depend on besides the job itself: the files of
// its folders and the resource files it used, each by size, time and
// inode, so that a file changed outside the IDE is not shown from pages
// kept before the change.
#pragma once

#include "WKIKeptLines.h"

#include <wx/string.h>

#include <string>

// Appends name, size and time of every file of a folder (not its
// subfolders), in name order; a folder too large to list cheaply is stamped
// by its own time.
void WKIAppendFolderStamps(std::string& key, const std::string& folder);

// Stamps of the resource files a run reported finding (job-level back-channel
// lines "<kind> <absolute path>") and of the resource library's keys.
std::string WKIUsedResourceStamps(const WKIKeptLines& lines, const wxString& qmfdir);
