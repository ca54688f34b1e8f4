/*
 * Collects custom colour definitions from the *.cck files of a folder. ReadCustomColorFiles loads
 * zedoda.run, keeps the files that RunFileReferences finds run there, and has ParseCustomColorKeys
 * append their definitions to one vector. Definitions with the same name are all kept.
 */
#include "ZORPCustomColors.h"

#include "ZORPFileRead.h"
#include "ZORPKeyText.h"

#include <wx/dir.h>
#include <wx/tokenzr.h>

#include <algorithm>

void ParseCustomColorKeys(wxString& text, std::vector<CustomColorDef>& out) {
    for (wxString line : KeyText::Lines(text)) {
        KeyText::CutComment(line);
        if (!line.Contains("def") && !line.Contains("SETCOL")) continue;
        if (!line.Contains("[") || !line.Contains("]")) continue;
        wxString name, values;
        // Split at both brackets, keeping empty parts.
        wxStringTokenizer tk(line, "[]", wxTOKEN_RET_EMPTY_ALL);
        // "/RED [0 1 1 0] def" gives the name "/RED" and the values "0 1 1 0". A line that starts
        // with "[" has an empty name and is dropped below.
        if (tk.HasMoreTokens()) name = tk.GetNextToken();
        if (tk.HasMoreTokens()) values = tk.GetNextToken();
        name.Trim(true).Trim(false);
        values.Trim(true).Trim(false);
        if (name.empty() || values.empty()) continue;
        std::vector<wxString> v = KeyText::Tokens(values);
        if (v.size() < 3) continue;
        CustomColorDef def;
        def.name = name;
        // Three or four values are kept as they are; of five or more, the first four.
        for (size_t i = 0; i < std::min<size_t>(v.size(), 4); ++i) def.values.push_back(KeyText::CNumber(v[i]));
        out.push_back(def);
    }
}

namespace {

// Whether some run line of the start file runs the custom colour file.
bool RunFileReferences(const wxString& runText, const wxString& path) {
    const wxString p = "(" + PSPathForm(path.Lower()) + ")";
    for (wxString line : KeyText::Lines(runText)) {
        line.MakeLower();
        // The "run" that runs the file follows its name; a folder name may
        // hold "run" as well.
        const size_t at = line.find(p);
        const size_t run = line.find("run", at == wxString::npos ? 0 : at + p.length());
        if (run == wxString::npos) continue;
        line = line.Left(run + 3);
        const int marker = line.Find("(%os%/");
        // A "%" ahead of the marker means the PostScript line is already a comment there.
        if (marker == wxNOT_FOUND || !line.Contains(p) || line.Left(marker).Contains("%")) continue;
        // The marker is 6 characters long, so the search starts past its own percent signs. A
        // later "%" cuts the line, and both the path and "run" must lie before the cut.
        const size_t later = line.find('%', size_t(marker) + 6);
        if (later != wxString::npos) line = line.Left(later > 0 ? later - 1 : 0);
        if (line.Contains("run") && line.Contains(p)) return true;
    }
    return false;
}

}  // namespace

std::vector<CustomColorDef> ReadCustomColorFiles(const wxString& folder) {
    std::vector<CustomColorDef> defs;
    wxString runText;
    if (!KeyText::ReadText(folder + "/zedoda.run", runText)) return defs;
    wxDir dir(folder);
    if (!dir.IsOpened()) return defs;
    wxString file;
    for (bool more = dir.GetFirst(&file, "*.cck", wxDIR_FILES); more; more = dir.GetNext(&file)) {
        const wxString path = folder + "/" + file;
        wxString text;
        // A file is opened only when the start file runs it.
        if (RunFileReferences(runText, path) && KeyText::ReadText(path, text)) ParseCustomColorKeys(text, defs);
    }
    return defs;
}
