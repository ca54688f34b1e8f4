// The side images of the step-by-step wizard, drawn by the program into the
// image registry: WIZ_TESK_* and WIZ_KELM_* in a small and a large size and
// two colour sets.
#pragma once

#include <wx/bitmap.h>
#include <wx/string.h>

namespace zorpwiz {

// "WIZ_" + ("KELM" for client type "kel", else "TESK") + "_" + ("L" large,
// else "S") + "_" + ("YT" for image type "yt", else "HV").
wxString SideImageName(const wxString& clientType, bool large, const wxString& imageType);
// Registers the eight images once.
void RegisterWizardSideImages();
// The registered bitmap of that name (registering the set first).
wxBitmap LoadWizardSideBitmap(const wxString& name);

}  // namespace zorpwiz
