// The custom colour files of the resource library: the colour keys the
// key collections offer and the interpreter defines for every job.
#pragma once

#include <wx/string.h>

#include <vector>

// A colour key of a custom colour file: its name as written (with its "/")
// and four (CMYK) or three (RGB) values as read, not clamped.
struct CustomColorDef {
    wxString name;
    std::vector<double> values;
};

// The colour keys of the custom colour files (*.cck) in folder that its run
// file "zedoda.run" runs, in the order the folder lists the files; nothing
// without a readable run file.
std::vector<CustomColorDef> ReadCustomColorFiles(const wxString& folder);

// The colour keys of one custom colour file's text, added to out.
void ParseCustomColorKeys(wxString& text, std::vector<CustomColorDef>& out);
