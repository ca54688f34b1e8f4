/*
 * Reads the converter's settings from a config object, replaces unusable values by defaults and
 * flushes the config at the end. Replaced numbers are written back; an empty program name is only
 * replaced in the result.
 */
#include "ConverterSettings.h"

#include <wx/config.h>

namespace {
constexpr int kDefaultTimeout = 60;
constexpr long kDefaultCapMegabytes = 1024;
}  // namespace

int ParseConvertTimeout(const wxString& text, bool& valid) {
    long seconds = 0;
    wxString trimmed = text;
    // Trim works in place, hence the copy; " 90 " gives 90, while "9", "601", "60s" and an empty
    // text give 60.
    valid = trimmed.Trim(true).Trim(false).ToCLong(&seconds) && seconds >= 10 && seconds <= 600;
    return valid ? int(seconds) : kDefaultTimeout;
}

ConverterSettings ConverterSettings::Read(wxConfigBase& config) {
    ConverterSettings settings;
    wxString text;
    const bool found = config.Read(ConverterKeys::ConvertTimeoutSeconds, &text);
    bool valid = false;
    settings.timeoutSeconds = ParseConvertTimeout(text, valid);
    if (!found || !valid) config.Write(ConverterKeys::ConvertTimeoutSeconds, wxString::Format("%d", kDefaultTimeout));

    long cap = 0;
    wxString capText;
    if (!config.Read(ConverterKeys::OutputCapMegabytes, &capText) || !capText.ToCLong(&cap) || cap < 1 ||
        cap > 1024 * 1024) {
        cap = kDefaultCapMegabytes;
        config.Write(ConverterKeys::OutputCapMegabytes, wxString::Format("%ld", cap));
    }
    // Megabytes to bytes: 1024 becomes 1073741824. The cast comes first so that the shift is done
    // in 64 bits even where long has 32.
    settings.outputCapBytes = static_cast<unsigned long long>(cap) << 20;

    settings.ghostscript = config.Read(ConverterKeys::GhostscriptProgram, "gs");
    if (settings.ghostscript.empty()) settings.ghostscript = "gs";
    settings.office = config.Read(ConverterKeys::OfficeProgram, "soffice");
    if (settings.office.empty()) settings.office = "soffice";
    config.Flush();
    return settings;
}
