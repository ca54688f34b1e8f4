// The line-mode wizard's work on a user's data file: a repaired copy in the
// scratch folder, the user's file left as it was.
#pragma once

#include "settings/WizSettings.h"

#include <wx/string.h>

namespace zorpwiz {

// Reads the data file at path, repairs its text (RepairLmDataText) and writes
// it under its own name into the scratch folder; path then names the copy.
// An unreadable file gives false silently; a failed write shows "Unable to
// write Temporary Data file: " and gives false with path unchanged.
bool FixLmDataFile(wxString& path, const wxString& scratchFolder, const wxString& noPrintMarker,
                   int dialogBufferSize, DataFileSettings& data);

}  // namespace zorpwiz
