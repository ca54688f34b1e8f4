// The font and font-index pickers: one read-only list each, the word at the
// cursor preselected; the chosen key or index name replaces the word.
#include <wx/bmpbuttn.h>
#include <wx/combobox.h>
#include <wx/layout.h>
#include <wx/stattext.h>

#include "ColorHelpers.h"
#include "FrameworkBuilders.h"
#include "MyDialog.h"
#include "MyMenu.h"

namespace {

wxFont PickerListFont() { return wxFont(9, wxFONTFAMILY_MODERN, wxFONTSTYLE_NORMAL, wxFONTWEIGHT_NORMAL); }

}  // namespace

// Lists the font list's entries followed by the key names, and writes "/" and the first word of
// the choice to m_commandText. Any return code but 5100, or an empty choice, leaves m_commandText
// alone and gives false.
bool ZORPSelectFontCmd(MyMenu& menu, int) {
    // The word as the font test leaves it: "/" in front for an unnamed font.
    wxString word = menu.m_wordName;
    menu.IsFontName(word);
    MyDialogPtr owner(new MyDialog(&menu, wxString(), wxString(), menu.m_parent, 6063, _("Select a Font"),
                                   wxDefaultPosition, wxSize(450, 220)));
    MyDialog& dialog = *owner;
    auto* combo = new wxComboBox(&dialog, 6062, wxString(), wxDefaultPosition, wxSize((75 + 3) * 450 / 100, -1),
                                 wxArrayString(), wxCB_READONLY);
    combo->SetFont(PickerListFont());
    // The counter i runs on through both loops, since selection indexes the combined list. The
    // last match wins, and without a match the first entry is selected.
    int selection = 0, i = 0;
    for (const wxString& line : NameListLines(menu.m_fontList)) {
        const wxString item = line.Mid(2);
        // By its first word: a description may hold another key.
        if (item.BeforeFirst(' ') == word) selection = i;
        combo->Append(item);
        ++i;
    }
    for (const wxString& line : NameListLines(menu.m_fontKeyNames)) {
        // Compared with its first character still on, unlike the entries above: the line "/F1"
        // matches the word "/F1" and is listed as "F1".
        if (line == word) selection = i;
        combo->Append(line.Mid(1));
        ++i;
    }
    new wxStaticText(&dialog, wxID_ANY, _("Font Sample"), wxPoint(10, 5));
    auto* sample = new wxBitmapButton(&dialog, 6399, wxNullBitmap, wxPoint(10, 25), wxSize(10, 40));
    sample->Disable();
    auto* label = new wxStaticText(&dialog, 6399, _("Font Name"), wxPoint(10, 25 + 40 + 24));
    if (combo->GetCount()) combo->SetSelection(selection);
    // Placement runs from label to combo to sample, as each needs the one before. With a label 60
    // wide the combo starts at 10 + 60 + 15 = 85; at 351 wide it ends at 436, so the sample gets
    // 426.
    combo->Move(label->GetRect().GetRight() + 1 + 15, 25 + 40 + 20);
    sample->SetSize(wxSize(combo->GetRect().GetRight() + 1 - 10, 40));
    dialog.Layout();
    dialog.SetSize(wxSize(label->GetSize().x + combo->GetSize().x + 40, 220));
    dialog.Layout();

    dialog.m_fontSampleButton = sample;
    // Setting the selection in code sends no event, so the handler is called by hand for the
    // preselected font.
    wxCommandEvent shown(wxEVT_COMBOBOX, 6062);
    shown.SetString(combo->GetValue());
    if (combo->GetCount()) dialog.OnFontSampleSelect(shown);
    if (dialog.ShowModal() != 5100 || combo->GetValue().empty()) return false;
    menu.m_commandText = "/" + combo->GetValue().BeforeFirst(' ');
    return true;
}

bool ZORPSelectFontIndexCmd(MyMenu& menu, int) {
    // Remembered so that the replacement has a leading slash only if the word had one.
    const bool slashed = menu.m_word.StartsWith("/");
    MyDialogPtr owner(new MyDialog(&menu, wxString(), wxString(), menu.m_parent, 6399, _("Select a Font Index"),
                                   wxDefaultPosition, wxSize(475, 160)));
    MyDialog& dialog = *owner;
    const int width = dialog.GetClientSize().x * 65 / 100;
    auto* combo = new wxComboBox(&dialog, 6399, wxString(), wxPoint(dialog.GetClientSize().x - 10 - width, 20),
                                 wxSize(width, -1), wxArrayString(), wxCB_READONLY);
    combo->SetFont(PickerListFont());
    int selection = 0;
    for (size_t i = 0; i < menu.m_ixfRecords.size(); ++i) {
        const wxString item = menu.m_ixfRecords[i].AfterFirst(' ');
        // The added blank keeps "/F1" from matching an entry that starts with "/F10".
        if (item.Contains(menu.m_word + " ")) selection = int(i);
        combo->Append(item);
    }
    new wxStaticText(&dialog, 6399, _("Font Index"), wxPoint(10, 24));
    if (combo->GetCount()) combo->SetSelection(selection);
    dialog.Layout();
    if (dialog.ShowModal() != 5100 || combo->GetValue().empty()) return false;
    menu.m_commandText = combo->GetValue().BeforeFirst(' ');
    // Drops the first character of the chosen name.
    if (!slashed) menu.m_commandText.Remove(0, 1);
    return true;
}
