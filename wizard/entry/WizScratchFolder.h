// The wizard library folder below the interpreter's root and its scratch
// folder, where new files are made before they are copied into place.
#pragma once

#include <wx/string.h>

namespace zorpwiz {

// "<root>/wizlib/" and "<root>/wizlib/temp/".
wxString WizardLibraryFolder(const wxString& rootFolder);
wxString WizardScratchFolder(const wxString& rootFolder);
// Creates the scratch folder when it is missing (ordinary permissions); on
// failure shows "Unable to create directory: " and gives false.
bool EnsureScratchFolder(const wxString& scratchFolder);

}  // namespace zorpwiz
