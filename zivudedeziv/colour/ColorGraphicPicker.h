// The GEP key or colour and pattern picker of the drawing commands: reading
// the graphic operand back, its OK check and the operand it writes. The
// dialog itself is MyMenu::ZORPSelectGEPColorCmd.
#pragma once

#include <wx/arrstr.h>
#include <wx/string.h>

class EditRequest;

struct GraphicOperand {
    wxString text;     // the operand as the line holds it
    wxString color;    // without a leading "/"; "No Color" when none
    wxString pattern;  // without a leading "/"; "No Pattern" when none
    unsigned flags = 0;
    int flowIndex = 0;  // 0 none, 1 TPATH, 2 ITCLIP, 3 OTCLIP
    bool lineKeysOnly = false;
    bool bracket = false;
    int before = 0;  // replace counts of a bracketed operand
    int after = 0;
};

// Reads the operand at the cursor; a qualifier the command does not allow is
// reported through the request's message box and dropped.
GraphicOperand ReadGraphicOperand(EditRequest& request, bool textFlowAllowed);
// The GEP key names the picker offers (only line keys after MOVEH/MOVEHR).
wxArrayString GraphicPickerKeys(EditRequest& request, bool lineKeysOnly);
// The operand text for the choice; gepKey selects the GEP key group.
wxString WriteGraphicOperand(bool gepKey, const wxString& key, const wxString& color, const wxString& pattern,
                             int flowIndex);
// The OK check's message (empty when the choice passes); colorType 0 is the
// GEP key group, 1 colour and pattern.
wxString CheckGraphicChoice(EditRequest& request, int colorType, const wxString& key, const wxString& color,
                            const wxString& pattern, bool flowEnabled, int flowIndex);
