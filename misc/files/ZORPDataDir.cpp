#include "ZORPDataDir.h"

#include <wx/utils.h>

wxString ZORPGetDataHome() {
    wxString xdg;
    // A relative XDG_DATA_HOME is invalid by the XDG rules and is ignored.
    if (wxGetEnv("XDG_DATA_HOME", &xdg) && xdg.StartsWith("/")) {
        while (xdg.length() > 1 && xdg.EndsWith("/")) xdg.RemoveLast();
        return xdg;
    }
    wxString home;
    if (!wxGetEnv("HOME", &home) || !home.StartsWith("/")) home = wxGetHomeDir();
    if (!home.StartsWith("/")) return wxString();
    while (home.length() > 1 && home.EndsWith("/")) home.RemoveLast();
    return (home == "/" ? wxString() : home) + "/.local/share";
}
