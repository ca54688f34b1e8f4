// Launching a project element's associated application from the IDE. After
// the application ran, the next activation of the main window brings the
// accelerated copies up to date.
#pragma once

#include <wx/string.h>

class ZORPProjectElement;

// The project element named by the last component of path, or null (no
// project, no such element).
ZORPProjectElement* FindProjectElementForPath(const wxString& path);

// Launches the element's associated application (when it has one) and marks
// the launch for the main window. False when nothing was launched.
bool LaunchElementApplication(ZORPProjectElement& element);
