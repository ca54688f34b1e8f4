/*
 * Reads and rewrites the recent-file entries of a configuration object. Adding a path normalises
 * the limit, splits the stored names and joins them again behind the new path. A null
 * configuration gives defaults when reading and makes adding do nothing.
 */
#include "RecentFiles.h"

#include <wx/config.h>
#include <wx/utils.h>

#include <algorithm>
#include <cstdlib>

long RecentFileLimit(wxConfigBase* config) {
    wxString number;
    long value = 0;
    if (config && config->Read("lastfile_number", &number)) value = atol(number.utf8_str());
    if (value < 1) return 5;
    return std::min(value, 16L);
}

wxArrayString RecentFileNames(wxConfigBase* config) {
    wxArrayString pieces;
    wxString names;
    if (!config || !config->Read("lastfile_names", &names)) return pieces;
    // Trailing separators are cut first, so "a,b,," gives a and b, while a value of separators
    // alone gives one empty name.
    size_t end = names.find_last_not_of(",\n");
    if (end == wxString::npos) {
        pieces.Add(wxString());
        return pieces;
    }
    wxString piece;
    for (size_t i = 0; i <= end; ++i) {
        wxUniChar c = names[i];
        if (c == ',' || c == '\n') {
            pieces.Add(piece);
            piece.clear();
        } else {
            piece += c;
        }
    }
    pieces.Add(piece);
    return pieces;
}

void AddRecentFileToConfig(wxConfigBase* config, const wxString& path) {
    if (!config) return;
    const long limit = RecentFileLimit(config);
    wxString list = path;
    wxArrayString names = RecentFileNames(config);
    for (size_t i = 0; i < names.size() && static_cast<long>(i) < limit; ++i) {
        // Empty names go too, since any string contains the empty one. Skipped names still advance
        // i against the limit.
        if (list.Contains(names[i])) continue;
        list += "," + names[i];
    }
    config->Write("lastfile_names", list);
    config->Write("lastfile_number", wxString::Format("%ld", limit));
    config->Flush();
}

wxString RecentFileMenuLabel(const wxString& path) {
    wxString label = path;
    label.Replace("&", "&&");
    return label;
}

wxString RecentFilePathOfMenuLabel(const wxString& label) { return wxStripMenuCodes(label, wxStrip_Mnemonics); }
