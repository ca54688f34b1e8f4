#include "ZORPRendConfig.h"

#include "config/QRNConfig.h"

wxConfigBase* ZORPRendOpenConfig() {
    // The IDE's settings file (tesk.ini), read only here.
    return new QRNIniConfig("tesk", wxEmptyString, wxEmptyString);
}

wxString ZORPRendReadKey(wxConfigBase* config, const wxString& key) {
    wxString value;
    if (config) config->Read(key, &value);
    return value;
}
