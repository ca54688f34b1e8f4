// The project step shared by the classic job wizards (database mode and line
// mode): the chosen master and data file copied under their new names into
// the scratch folder, the project taken from the template or made new, the
// copies adapted to the dialog, and the project pages that finish it.
#pragma once

#include <wx/string.h>

#include <functional>

class ZORPProjectElement;

namespace zorpwiz {

class MyWizard;

// A project element of a classic wizard (scope local, not decompressable).
ZORPProjectElement ClassicProjectElement(const wxString& name, const wxString& path, const wxString& type,
                                         const wxString& description, int order);
// "Project Creation Error" with the message; false.
bool ClassicProjectError(const wxString& message);
// Opens the ".wpf" beside the template file into the wizard's project and
// moves its elements next to it; a project library error is reported.
bool OpenClassicTemplateProject(MyWizard& wizard, const wxString& templatePath, const wxString& author,
                                const wxString& title, wxString& projectFile);
// Copies source to destination; a scratch source that is not the
// destination is removed (replaceInProject: the project's elements follow).
bool CopyClassicIntoScratch(MyWizard& wizard, const wxString& source, const wxString& destination,
                            bool replaceInProject);

struct ClassicJobTexts {
    wxString masterType;  // the master's resource type text
    wxString author;      // of a template project
    wxString title;
    wxString masterLoaded;  // descriptions of a loaded or created master
    wxString masterCreated;
};
// (new data path, new master path, new master name) -> the copies adapted.
using ClassicJobAdapter = std::function<bool(const wxString&, const wxString&, const wxString&)>;

// The OK action of a job wizard; path gets the finished project's file.
// formPath: the form a created master names, registered with it.
bool MakeClassicJobProject(MyWizard& wizard, const ClassicJobTexts& texts, const wxString& formPath,
                           const ClassicJobAdapter& adapt, wxString& path);

}  // namespace zorpwiz
