// Opening a file with the application the desktop associates with it.
// Every launch of the IDE goes through here, so that tests can record the
// paths instead of starting programs.
#pragma once

#include <wx/string.h>

#include <functional>

// Starts the associated application for path; false when none could be
// started (or the recorder says so).
bool ZORPLaunchDefaultApplication(const wxString& path);

// Test hook: while a recorder is set, launches call it instead of the
// desktop. An empty function restores real launches.
using ZORPLaunchRecorder = std::function<bool(const wxString& path)>;
void ZORPSetLaunchRecorder(ZORPLaunchRecorder recorder);
