// Rules of the RPE tree that need no window: which popup commands a line
// offers, the new entry's template, the next FROMLINE text and the Yinit
// shift of an entry copied into a later FROMLINE group.
#pragma once

#include <wx/arrstr.h>
#include <wx/string.h>

class EditRequest;

namespace rpe {

// Popup command ids of the tree.
enum Command { kNewKey = 8, kNewGroup = 9, kNewFromLine = 10, kNewEntry = 11, kDelete = 12 };

// Enabled commands as bits (1 << id). `rootLabel` is the first real line of
// the tree, `rootChildren` the labels of its children.
unsigned OfferedCommands(const wxString& rootLabel, const wxString& selectedLabel, const wxArrayString& rootChildren);

// The integer before the first blank (the whole text without one); a
// leading non-number reads as 0.
long LeadingNumber(const wxString& label);

// The next FROMLINE line offered after `selectedLabel`: "<n + 1> <rest>".
wxString NextFromLineText(const wxString& selectedLabel);

// A new entry line; empty when `font` is (no font index defined). `cpl` is
// the job's characters per line ("" gives 200).
wxString EntryTemplate(const wxString& font, const wxString& color, const wxString& cpl);

// Yinit and Ydisp of an entry line: texts (empty unless numbers) and start
// positions (-1 unless found).
struct YFields {
    wxString yinit, ydisp;
    int yinitPos = -1, ydispPos = -1;
};
YFields FindEntryYFields(EditRequest& request, const wxString& entry);

// An entry copied from group J into group K: Yinit + Ydisp * (K - J) when
// both are numbers and K > J; else the entry unchanged.
wxString ShiftEntryYinit(EditRequest& request, const wxString& entry, long k, long j);

}  // namespace rpe
