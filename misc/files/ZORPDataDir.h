// The per-user data folder: $XDG_DATA_HOME when it is set to an absolute path,
// else ~/.local/share. Empty when neither can be found; callers then write nothing.
#pragma once

#include <wx/string.h>

wxString ZORPGetDataHome();
