/*
 * Reads settings as text, numbers and flags; the typed readers all go through the text reader, so
 * a null config acts like a missing key.
 */
#include "ZORPRendConfig.h"

#include "config/QRNConfig.h"

#include <algorithm>

wxConfigBase* ZORPRendOpenConfig() {
    // The IDE's settings file (tesk.ini), read only here.
    return new QRNIniConfig("tesk", wxEmptyString, wxEmptyString);
}

wxString ZORPRendReadKey(wxConfigBase* config, const wxString& key) {
    wxString value;
    if (config) config->Read(key, &value);
    return value;
}

long ZORPRendReadNumber(wxConfigBase* config, const wxString& key, long fallback) {
    const wxString text = ZORPRendReadKey(config, key).Strip(wxString::both);
    long value = 0;
    // ToLong must consume the whole text: " 12 " gives 12, "12x" the fallback.
    return !text.empty() && text.ToLong(&value) ? value : fallback;
}

long ZORPRendReadSeconds(wxConfigBase* config, const wxString& key, long fallback) {
    const long kYear = 365L * 24 * 3600;
    // The cap covers the fallback too; zero and negative values pass through, which callers take
    // as off.
    return std::min(ZORPRendReadNumber(config, key, fallback), kYear);
}

bool ZORPRendUsesClipboard(wxConfigBase* config) {
    const wxString clip = ZORPRendReadKey(config, "use_clipboard");
    return !clip.empty() && clip[0] == '1';
}
