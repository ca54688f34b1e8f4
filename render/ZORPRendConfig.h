// The render service's configuration: the IDE's own settings file, so that
// both programs read the same "vsdir" and "use_clipboard".
#pragma once

#include <wx/string.h>

class wxConfigBase;

// A new QRNIniConfig on the IDE's settings file; the caller deletes it.
wxConfigBase* ZORPRendOpenConfig();

// A key's text; empty when it is missing.
wxString ZORPRendReadKey(wxConfigBase* config, const wxString& key);
