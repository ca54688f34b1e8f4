// The Background Attribute (BAT) key picker: replaces the key operand at the
// cursor with the key chosen, shown with its sample.
#include <wx/bmpbuttn.h>
#include <wx/combobox.h>
#include <wx/stattext.h>

#include "ColorBuilders.h"
#include "ColorHelpers.h"
#include "MyDialog.h"
#include "MyMenu.h"

// "null" is written bare and any other key as a literal name: "Sky" becomes "/Sky".
wxString WriteBATKeyOperand(const wxString& key) { return key == "null" ? key : "/" + key; }

bool ZORPSelectBATKeyCmd(MyMenu& menu, int) {
    const int a = menu.m_extraWidth;
    MyDialogPtr owner(new MyDialog(&menu, wxString(), wxString(), menu.m_parent, 6065,
                                   _("Select a Background Attribute (BAT) key"), wxDefaultPosition,
                                   wxSize(3 * (150 + a), 220)));
    MyDialog& dialog = *owner;
    // The button only displays the sample, so it is disabled against clicks.
    auto* sample = new wxBitmapButton(&dialog, 6399, wxNullBitmap, wxPoint(130, 20), wxSize(260, 50));
    sample->Disable();
    new wxStaticText(&dialog, wxID_ANY, _("BATkey Sample"), wxPoint(10, 37));
    wxArrayString keys;
    keys.Add("null");
    for (const wxString& name : NameListLines(menu.m_batNames)) keys.Add(name);
    auto* combo = new wxComboBox(&dialog, 6064, wxString(), wxPoint(130, 95), wxSize(120, -1), keys, wxCB_READONLY);
    new wxStaticText(&dialog, wxID_ANY, _("Key Name"), wxPoint(10, 98));
    // The word at the cursor is matched with its case. Without a match nothing is selected, and
    // confirming without a choice then ends in false below.
    const int at = combo->FindString(menu.m_wordName, true);
    if (at != wxNOT_FOUND) combo->SetSelection(at);
    // Comes after the preselection, so the first sample belongs to the key already chosen.
    ShowBATSample(dialog, sample, combo);
    // The read-only box is empty only while no entry is selected; the command text is then left
    // alone.
    if (dialog.ShowModal() != 5100 || combo->GetValue().empty()) return false;
    menu.m_commandText = WriteBATKeyOperand(combo->GetValue());
    return true;
}
