// Copying a new project's resources into the scope folders chosen for them,
// with the project's own data submission file made from the job's.
#pragma once

#include "settings/WizProjectSettings.h"

#include <vector>

class wxWindow;

namespace zorpwiz {

// The scope and description chosen for the resources of one name.
struct ResourceChoice {
    wxString name;
    int scope = 0;  // 0 local, 1 folder shared, 2 global shared
    wxString description;
};

// Copies every element of the project to the folder of its chosen scope
// (first choice of its name; none: local) and points the element there. An
// existing file is replaced only after Yes or Yes to All; No skips it, Cancel
// stops. The main submission file (sub, order 0) is written as the project's
// submission file. A source inside the scratch folder is deleted once copied.
// False after the message of a refusal or failure; resources handled before
// it stay copied.
bool PlaceProjectResources(ZORPProject& project, const ProjectSettings& settings,
                           const std::vector<ResourceChoice>& choices, const wxString& scratchFolder,
                           wxWindow* parent);
// Whether path lies inside folder, both made absolute and normalised.
bool IsInsideFolder(const wxString& path, const wxString& folder);

}  // namespace zorpwiz
