// Adapts copied template texts of the classic database-mode wizard to the
// options chosen in its dialog: sample records, master name, buffer size,
// delimiter, duplex and strip keywords of a data text; name, orientation and
// units of a master text. Byte strings in, byte strings out.
#pragma once

#include "settings/WizSettings.h"

#include <wx/string.h>

namespace zorpwiz {

struct DbmAdaptContext {
    DataFileSettings dialog;     // what the dialog asks for
    DataFileSettings declared;   // what the copied data file declared
    int mode = 1;                // current dialog mode
    int modeUnion = 0;           // current | previous mode
    wxString newMasterName;      // byte string
    wxString defaultDelimiterChar;     // the resource library's default
    wxString defaultDelimiterOperand;
};

// Returns the longest rebuilt record line (with CR LF), 0 when none were rebuilt.
int AdaptDbmDataText(wxString& text, const DbmAdaptContext& context);

void AdaptDbmMasterText(wxString& text, const MasterFileSettings& dialog, const MasterFileSettings& declared,
                        const wxString& oldMasterName, const wxString& newMasterName);

}  // namespace zorpwiz
