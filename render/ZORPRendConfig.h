// The render service's configuration: the IDE's own settings file, so that
// both programs read the same "vsdir" and "use_clipboard".
#pragma once

#include <wx/string.h>

class wxConfigBase;

// A new QRNIniConfig on the IDE's settings file; the caller deletes it.
wxConfigBase* ZORPRendOpenConfig();

// A key's text; empty when it is missing.
wxString ZORPRendReadKey(wxConfigBase* config, const wxString& key);

// A key's whole number; `fallback` when the key is missing or empty, or its
// text is not a whole number that fits.
long ZORPRendReadNumber(wxConfigBase* config, const wxString& key, long fallback);

// A time in seconds from a key as ZORPRendReadNumber reads it, at most a
// year (the program's timers count in milliseconds).
long ZORPRendReadSeconds(wxConfigBase* config, const wxString& key, long fallback);

// Replies go through the clipboard: "use_clipboard" begins with '1'.
bool ZORPRendUsesClipboard(wxConfigBase* config);
