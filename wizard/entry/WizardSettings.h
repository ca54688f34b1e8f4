// The component-wide values the wizard component reads from the
// configuration when it is made: language, side-image set, client type,
// default project names, resource acceleration, code-page and font flags,
// and the product name of the window titles.
#pragma once

#include <wx/string.h>

class wxConfigBase;

namespace zorpwiz {

// Fills the wizard-wide values from the configuration (defaults for a null
// configuration or missing or empty values).
void LoadWizardSettings(wxConfigBase* config);
// A configuration value; "" when missing or without a configuration.
wxString ReadWizardConfigValue(wxConfigBase* config, const char* key);

}  // namespace zorpwiz
