// The OMRINIT command without a window: plex, feed count, fold count and
// annexes of the mailer's mark codes. The dialog is MyMenu::ZORPOMRInitCmd.
#pragma once

#include <wx/string.h>

class EditRequest;

struct OMRInitValues {
    wxString plex = "/F";
    wxString feed = "0";
    wxString fold = "0";
    wxString annexes = "0";
};

// Reads the four operands; false after the refusal box (too few operands).
// Bad values are named in one warning and kept for the dialog; a plex that
// is no literal name belongs to an earlier command and is not replaced.
bool ReadOMRInitCommand(EditRequest& request, const wxString& keyword, OMRInitValues& values);
wxString WriteOMRInitCommand(const OMRInitValues& values, const wxString& keyword);
