// Finding projects through a run file "zedoda.run": its SETPPATH list names
// the project roots ("<root>/$$FOLDER./$$PROJECT."), the folder-shared folder
// names ("<root>/$$FOLDER./<name>") and other resource paths.
#pragma once

#include <wx/arrstr.h>
#include <wx/string.h>

// Fills the three arrays from the run file's last SETPPATH list; false when it
// cannot be read or holds no "] SETPPATH" after its first character. "/" and "\" both separate.
bool ParseRunFile(const wxString& runFile, wxArrayString& roots, wxArrayString& folderSharedNames,
                  wxArrayString& otherPaths);

// Every project folder (a sub-folder of a root's folder holding a "*.qpz"),
// in root order and by name; folders named like a folder-shared folder go to
// folderShared instead, never to projects.
void FindProjects(const wxString& runFile, wxArrayString& projects, wxArrayString& folderShared,
                  wxArrayString& otherPaths);

// The first "*.qpz" of a project folder, empty when there is none.
wxString FindProjectFile(const wxString& projectFolder);

// The run file of a run folder.
wxString RunFileOf(const wxString& runFolder);
