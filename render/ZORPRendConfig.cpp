#include "ZORPRendConfig.h"

#include <wx/fileconf.h>
#include <wx/sstream.h>

#include "ZORPDataDir.h"

wxConfigBase* ZORPRendOpenConfig() {
    // <data folder>/Orvan/ZORP/TESK/tesk.ini, read only here.
    wxString path;
    const wxString home = ZORPGetDataHome();
    if (home.empty()) {
        wxStringInputStream none(wxEmptyString);
        return new wxFileConfig(none);  // no data folder: every key missing
    }
    path = home + "/Orvan/ZORP/TESK/tesk.ini";
    return new wxFileConfig("tesk", wxEmptyString, path, wxEmptyString,
                            wxCONFIG_USE_LOCAL_FILE | wxCONFIG_USE_NO_ESCAPE_CHARACTERS);
}

wxString ZORPRendReadKey(wxConfigBase* config, const wxString& key) {
    wxString value;
    if (config) config->Read(key, &value);
    return value;
}
