/*
 * Turns a run file into lists of project folders. ParseRunFile cuts out the last SETPPATH list,
 * brings its separators to "/" and sorts the entries into roots, folder-shared names and other
 * paths. FindProjects then walks two levels below each root and uses FindProjectFile to tell
 * projects from ordinary folders. Results are appended to the caller's arrays, which are not
 * cleared first, so a repeated scan needs empty ones.
 */
#include "RunPaths.h"

#include "files/ZORPFileUtil.h"

#include <wx/dir.h>
#include <wx/ffile.h>
#include <wx/filename.h>
#include <wx/log.h>

namespace {

bool ReadTextFile(const wxString& path, wxString& text) {
    wxLogNull quiet;
    wxFFile file(path, "rb");
    if (!file.IsOpened()) return false;
    std::string bytes;
    char buffer[8192];
    size_t n;
    while ((n = file.Read(buffer, sizeof buffer)) > 0) bytes.append(buffer, n);
    // Read returns 0 both at the end and on failure; this check keeps a partly read file from
    // passing as complete.
    if (file.Error()) return false;
    // FromUTF8 gives an empty string for invalid input, such as a lone byte E9, and that triggers
    // the fallback below.
    text = wxString::FromUTF8(bytes.data(), bytes.size());
    // Run files of older installations are in a single-byte code page.
    if (text.empty() && !bytes.empty()) text = wxString(bytes.data(), wxConvISO8859_1, bytes.size());
    return true;
}

wxArrayString SubFolders(const wxString& folder) {
    wxArrayString names;
    wxDir dir(folder);
    if (!dir.IsOpened()) return names;
    wxString name;
    // Without wxDIR_DOTDOT in the flags, "." and ".." are left out, so the scan never climbs back
    // up.
    for (bool more = dir.GetFirst(&name, wxEmptyString, wxDIR_DIRS | wxDIR_HIDDEN); more; more = dir.GetNext(&name))
        names.Add(name);
    // Directory order depends on the file system; sorting keeps the project order stable.
    names.Sort();
    return names;
}

}  // namespace

wxString RunFileOf(const wxString& runFolder) {
    wxString folder = runFolder;
    while (folder.length() > 1 && (folder.EndsWith("/") || folder.EndsWith("\\"))) folder.RemoveLast();
    return folder + "/zedoda.run";
}

bool ParseRunFile(const wxString& runFile, wxArrayString& roots, wxArrayString& folderSharedNames,
                  wxArrayString& otherPaths) {
    wxString text;
    if (!ReadTextFile(runFile, text)) return false;
    // The last list is the one in force when the run file has run, as the
    // project library reads it.
    const size_t command = text.rfind("] SETPPATH");
    if (command == wxString::npos || command == 0) return false;
    text = text.substr(0, command);
    // With the text cut at the command, the last "[" opens its list: "[(a)] SETPPATH [(b)]
    // SETPPATH" leaves "(b)".
    const size_t open = text.rfind('[');
    if (open != wxString::npos) text = text.substr(open + 1);
    text = PSdirPath2OSdirPath(text);
    text.Replace("\\\\", "\\");
    text.Replace("\\", "/");
    // One pass only halves a run of slashes: "a////b" becomes "a//b", then "a/b". The loop ends
    // when nothing was replaced.
    while (text.Replace("//", "/")) {
    }

    // Each parenthesised entry is classified on its own, so that the order
    // of the templates in the list does not matter.
    const wxString projectMarker = "/$$FOLDER./$$PROJECT.";
    // This is a prefix of projectMarker, so the project test must come first, or "$$PROJECT."
    // would be taken for a folder-shared name.
    const wxString folderMarker = "/$$FOLDER./";
    for (size_t open; (open = text.find('(')) != wxString::npos;) {
        const size_t close = text.find(')', open);
        if (close == wxString::npos) break;
        wxString entry = text.substr(open + 1, close - open - 1);
        text = text.substr(close + 1);
        entry.Trim(true).Trim(false);
        const size_t project = entry.find(projectMarker);
        const size_t folder = entry.find(folderMarker);
        // "/data/$$FOLDER./$$PROJECT." gives the root "/data". A marker at position 0 leaves no
        // root, and the entry goes to otherPaths.
        if (project != wxString::npos && project > 0) {
            roots.Add(entry.substr(0, project));
        } else if (folder != wxString::npos && folder > 0) {
            wxString name = entry.substr(folder + folderMarker.length()).BeforeFirst('/');
            if (!name.empty()) folderSharedNames.Add(name);
        } else {
            if (entry.length() > 1 && entry.EndsWith("/")) entry.RemoveLast();
            otherPaths.Add(entry);
        }
    }
    return true;
}

void FindProjects(const wxString& runFile, wxArrayString& projects, wxArrayString& folderShared,
                  wxArrayString& otherPaths) {
    wxLogNull quiet;
    wxArrayString roots, folderSharedNames;
    // The result can be ignored: on failure roots stays empty and the loop does nothing.
    ParseRunFile(runFile, roots, folderSharedNames, otherPaths);
    for (const wxString& root : roots) {
        if (!wxDirExists(root)) continue;
        for (const wxString& folderName : SubFolders(root)) {
            const wxString folder = root + "/" + folderName;
            for (const wxString& name : SubFolders(folder)) {
                const wxString path = folder + "/" + name;
                if (folderSharedNames.Index(name) != wxNOT_FOUND)
                    folderShared.Add(path);
                else if (!FindProjectFile(path).empty())
                    projects.Add(path);
            }
        }
    }
}

wxString FindProjectFile(const wxString& projectFolder) {
    wxLogNull quiet;
    wxDir dir(projectFolder);
    wxString name;
    if (!dir.IsOpened() || !dir.GetFirst(&name, "*.qpz", wxDIR_FILES)) return wxString();
    return projectFolder + "/" + name;
}
