// How the project tree converts PDF and Word documents to PostScript when
// they are added: the program's resource converter once one is set up, none
// until then (documents are then added as they are).
#pragma once

#include <wx/string.h>

#include <functional>

struct ProjectConversion {
    std::function<bool()> canConvert;
    std::function<bool(const wxString& source, const wxString& destination)> convert;
    // The full path of the converter's log, named when a conversion fails.
    std::function<wxString()> logPath;
};

// Installs the converter's two operations (empty functions: no conversion).
void SetProjectConversion(ProjectConversion conversion);
const ProjectConversion& GetProjectConversion();
