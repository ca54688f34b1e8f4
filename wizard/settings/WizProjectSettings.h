// The project answers of one wizard run, and the checks and paths the folder
// and project page derives from them.
#pragma once

#include <wx/string.h>

class ZORPProject;

namespace zorpwiz {

struct ProjectSettings {
    wxString projectDir;
    wxString folderName;
    wxString projectName;
    wxString author;
    wxString title;
    wxString version;
    wxString description;
    wxString keywords;
    wxString copyright;
    wxString creationDate;
    wxString projectFilePath;
    ZORPProject* sourceProject = nullptr;  // not owned
};

// The limit of folder and project names, in characters.
constexpr int ProjectNameMaxChars = 32;

// The message that refuses a folder or project name as typed ("" when it is
// accepted); what is "Folder" or "Project". position: where the caret goes.
// A "%" in the name is refused before it could reach a message.
// Refused too: characters outside ASCII unless the code page is UTF-8, since
// the name is written both into the job text and onto the disk and the two
// must match.
wxString CheckProjectNameText(const wxString& what, const wxString& name, int& position);
// The folder, one "/" when it has none at its end, the name and ".qpz".
wxString MakeProjectFilePath(const wxString& projectDir, const wxString& projectName);

}  // namespace zorpwiz
