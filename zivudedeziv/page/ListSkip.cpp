// The SETSKIP dialog: the table of printer control codes and skips.
#include <wx/button.h>
#include <wx/choice.h>
#include <wx/font.h>
#include <wx/statbox.h>
#include <wx/stattext.h>

#include <algorithm>
#include <memory>

#include "ListDialog.h"
#include "FieldText.h"
#include "ListEntries.h"
#include "MyDialog.h"
#include "MyMenu.h"
#include "MyTextCtrl.h"
#include "PageBuilders.h"
#include "PageTokens.h"
#include "text/ZORPPsprintf.h"

namespace {

// The index is the slot in listFields: 0 is the control code, and k from 1 to 5 labels values[k -
// 1] of an entry. The texts stay untranslated here and go through wxGetTranslation where they are
// used.
const char* const kListSkipLabels[6] = {"Printer Control Code", "Pre-Skip", "Print-Action", "Post-Skip", "Bottom Of Form",
                                "Top Of Form"};

wxString EmptyPCCMessage() {
    return _("Only the last entry is allowed to have an empty PCC (Printer Control Code) value.");
}

// The cast is unchecked and holds for every slot but 2, which holds the wxChoice and must be
// reached through ActionChoice.
wxTextCtrl* TextField(MyDialog* d, int i) { return static_cast<wxTextCtrl*>(d->m_page.listFields[i]); }
wxChoice* ActionChoice(MyDialog* d) { return static_cast<wxChoice*>(d->m_page.listFields[2]); }

// The printer control code is a byte string of the edited source: shown and
// read with its code page.
void ShowEntry(MyDialog* d, const SkipEntry& e) {
    TextField(d, 0)->SetValue(FieldBytesToText(e.pcc, DialogCodePage(d)));
    // Field k + 1 holds values[k], since the control code takes slot 0; so k == 1 is the choice in
    // slot 2. EntryFromFields uses the same mapping, and the two must change together.
    for (int k = 0; k < 5; ++k) {
        if (k == 1)
            ActionChoice(d)->SetSelection(ActionChoice(d)->FindString(e.values[1], true));
        else
            TextField(d, k + 1)->SetValue(e.values[k]);
    }
}

SkipEntry EntryFromFields(MyDialog* d) {
    SkipEntry e;
    e.pcc = FieldTextToBytes(TextField(d, 0)->GetValue(), DialogCodePage(d));
    // A leading "/" marks a name, which is kept as typed; other text is escaped as the content of
    // a string. The code is not trimmed as the values are, so blanks in it count.
    if (!e.pcc.StartsWith("/")) e.pcc = EscapeStringText(e.pcc);
    for (int k = 0; k < 5; ++k) {
        e.values[k] = k == 1 ? ActionChoice(d)->GetStringSelection() : TextField(d, k + 1)->GetValue();
        e.values[k].Trim(true).Trim(false);
    }
    return e;
}

// The line of the fields, or empty after a box with the caption.
wxString ListSkipLineFromFields(MyDialog* d, const wxString& caption) {
    const SkipEntry e = EntryFromFields(d);
    const wxString line = FormatSkipEntry(e);
    // An empty line is the failure signal for the callers: the user has already seen a box, so
    // they just return and leave the list as it was.
    if (line.empty()) {
        d->m_menu->ShowMessage(_("A field is empty"), caption, wxOK | wxICON_ERROR);
        return line;
    }
    // Every value, and a name PCC, must read back as one token.
    for (int k = 0; k < 6; ++k) {
        const wxString& text = k == 0 ? e.pcc : e.values[k - 1];
        // A control code given as a string is exempt because it may hold blanks and was escaped
        // already. A Pre-Skip of "1 2" would be read back as two operands and shift those after
        // it, so it is refused.
        if ((k == 0 && !e.pcc.StartsWith("/")) || IsSingleValue(text)) continue;
        wxString message;
        psprintf(message, wxGetTranslation("The %s value must be a single number, name or string."),
                 wxGetTranslation(kListSkipLabels[k]));
        d->m_menu->ShowMessage(message, caption, wxOK | wxICON_ERROR);
        return wxString();
    }
    return line;
}

void ListSkipOnAppend(MyDialog* d) {
    MyListBox* list = d->m_page.list;
    const wxString caption = _("Unable to Append");
    // The present last entry would stop being last, so it must have a control code. The new entry
    // may have an empty one, because it becomes the last.
    if (list->GetCount() > 0 && ParseSkipEntry(list->GetString(list->GetCount() - 1)).pcc.empty()) {
        d->m_menu->ShowMessage(EmptyPCCMessage(), caption, wxOK | wxICON_ERROR);
        return;
    }
    const wxString line = ListSkipLineFromFields(d, caption);
    if (line.empty()) return;
    list->SetSelection(list->Append(line));
    UpdateListButtons(d);
}

// An insert goes in front of the selected entry and so can never be last. That is why an empty
// control code is refused here whatever is selected.
void ListSkipOnInsert(MyDialog* d) {
    const wxString caption = _("Unable to Insert");
    if (TextField(d, 0)->GetValue().empty()) {
        d->m_menu->ShowMessage(EmptyPCCMessage(), caption, wxOK | wxICON_ERROR);
        return;
    }
    const wxString line = ListSkipLineFromFields(d, caption);
    MyListBox* list = d->m_page.list;
    const int selection = list->GetSelection();
    if (line.empty() || selection == wxNOT_FOUND) return;
    // The selected entry moves down one place and the new line takes its index, so selecting the
    // same index afterwards marks the new line.
    list->Insert(line, unsigned(selection));
    list->SetSelection(selection);
    UpdateListButtons(d);
}

void ListSkipOnReplace(MyDialog* d) {
    const wxString caption = _("Unable to Replace");
    const wxString line = ListSkipLineFromFields(d, caption);
    MyListBox* list = d->m_page.list;
    const int selection = list->GetSelection();
    if (line.empty() || selection == wxNOT_FOUND) return;
    // Only an entry with another after it needs a control code. With three entries, selection 1
    // gives 2 < 3 and is checked, while selection 2 gives 3 < 3 and may be empty.
    if (unsigned(selection) + 1 < list->GetCount() && TextField(d, 0)->GetValue().empty()) {
        d->m_menu->ShowMessage(EmptyPCCMessage(), caption, wxOK | wxICON_ERROR);
        return;
    }
    list->SetString(unsigned(selection), line);
    list->SetSelection(selection);
}

void ListSkipOnSelect(MyDialog* d) {
    const int selection = d->m_page.list->GetSelection();
    if (selection == wxNOT_FOUND) return;
    ShowEntry(d, ParseSkipEntry(d->m_page.list->GetString(unsigned(selection))));
    UpdateListButtons(d);
    TextField(d, 0)->SetFocus();
}

}  // namespace

// Edit fills the list from the command before the keyword; insert starts with an empty list and
// default field values. False means the parameters were refused or the dialog was not confirmed,
// and no command is written then.
bool ZORPSetSkipCmd(MyMenu& menu, int action, const wxString& keyword) {
    SkipCommand command;
    const bool edit = action == 300;
    menu.m_trailingText.clear();
    if (edit) {
        if (!ReadSkipCommand(menu, command)) {
            menu.ShowParamsError(keyword);
            return false;
        }
        menu.m_replaceStart = command.replaceStart;
        menu.CollectRestOfLine();
    }
    wxString title;
    psprintf(title, edit ? wxGetTranslation("Edit %s Command") : wxGetTranslation("Insert %s Command"), keyword);
    // The size grows with the menu's extra measures: 0 and 0 give 725 by 310, 10 and 20 give 775
    // by 350.
    const wxSize size(5 * (menu.m_extraWidth + 145), 2 * menu.m_extraHeight + 310);
    MyDialogPtr dialog(
        new MyDialog(&menu, keyword, wxString(), menu.m_parent, 6104, title, wxDefaultPosition, size));
    MyDialog* d = dialog.get();
    d->CentreOnParent(wxBOTH);
    PageDialogSlots& s = d->m_page;
    const int width = d->GetClientSize().x;
    // The list takes 81 percent and the buttons the rest. A client width of 700 gives 567, so the
    // buttons start at 577 and are 113 wide, which leaves 10 at the right edge.
    const int listWidth = width * 81 / 100;

    new wxStaticBox(d, 6399, wxString(), wxPoint(4, 2), wxSize(width - 8, 250));
    s.list = new MyListBox(d, 6105, wxPoint(10, 12), wxSize(listWidth - 10, 150), 0, nullptr,
                           wxLB_SINGLE | wxLB_HSCROLL);
    s.list->SetFont(wxFont(9, wxFONTFAMILY_TELETYPE, wxFONTSTYLE_NORMAL, wxFONTWEIGHT_NORMAL));
    for (const wxString& line : command.lines) s.list->Append(line);
    const char* const buttons[] = {"Delete", "Insert", "Replace", "Append"};
    // The three arrays run in parallel, so one index picks a button's label, id and slot. The ids
    // are not in ascending order and must agree with the Bind calls below.
    const int ids[] = {6107, 6108, 6109, 6106};
    wxWindow** slots[] = {&s.listDelete, &s.listInsert, &s.listReplace, &s.listAppend};
    for (int i = 0; i < 4; ++i)
        *slots[i] = new wxButton(d, ids[i], wxGetTranslation(buttons[i]), wxPoint(listWidth + 10, 12 + 36 * i),
                                 wxSize(width - listWidth - 20, -1));
    // Six fields share the width with a gap of 6 each: 700 gives 680 / 6 - 6 = 107, so the fields
    // start 113 apart.
    const int fieldWidth = (width - 20) / 6 - 6;
    const wxString defaults[6] = {"", "1", "true", "0", "0", "0"};
    for (int i = 0; i < 6; ++i) {
        const wxPoint at(10 + i * (fieldWidth + 6), 172);
        if (i == 0) {
            s.listFields[i] = new wxTextCtrl(d, 6399, "", at, wxSize(fieldWidth, -1), 0);
        } else if (i == 2) {
            // These words are not translated, because the selected one goes into the command as it
            // stands and ShowEntry looks it up with case respected.
            const wxString actions[] = {"true", "false"};
            auto* choice = new wxChoice(d, 6399, at, wxSize(fieldWidth, -1), 2, actions);
            choice->SetSelection(0);
            s.listFields[i] = choice;
        } else {
            s.listFields[i] = new MyTextCtrl(d, 6399, defaults[i], at, wxSize(fieldWidth, -1), 0x8000, 0);
        }
        // A label a little wider than its field stays centred under it,
        // reaching into the gaps between the fields.
        auto* label = new wxStaticText(d, 6399, wxGetTranslation(kListSkipLabels[i]), wxPoint(at.x, 206),
                                       wxSize(fieldWidth, -1), wxALIGN_CENTRE_HORIZONTAL);
        // The label may use at most 3 pixels on each side. For a field of 107, a best width of 111
        // is kept and moved 2 to the left, while 130 is cut to 113 and moved 3.
        const int labelWidth = std::min(std::max(fieldWidth, label->GetBestSize().x), fieldWidth + 6);
        label->SetSize(at.x + (fieldWidth - labelWidth) / 2, 206, labelWidth, -1);
    }
    // Setting a selection from code sends no list box event, so the fields are filled here
    // directly.
    if (!command.lines.empty()) {
        s.list->SetSelection(int(command.lines.size()) - 1);
        ShowEntry(d, ParseSkipEntry(command.lines.Last()));
    }
    UpdateListButtons(d);
    d->Bind(wxEVT_LISTBOX, [d](wxCommandEvent&) { ListSkipOnSelect(d); }, 6105);
    d->Bind(wxEVT_BUTTON, [d](wxCommandEvent&) { ListSkipOnAppend(d); }, 6106);
    d->Bind(wxEVT_BUTTON, [d](wxCommandEvent&) { OnListDelete(d); }, 6107);
    d->Bind(wxEVT_BUTTON, [d](wxCommandEvent&) { ListSkipOnInsert(d); }, 6108);
    d->Bind(wxEVT_BUTTON, [d](wxCommandEvent&) { ListSkipOnReplace(d); }, 6109);

    // 5100 is the id of OK; the list is still readable after the modal loop because the dialog
    // object lives until this function returns.
    if (d->ShowModal() != 5100) return false;
    wxArrayString lines;
    for (unsigned i = 0; i < s.list->GetCount(); ++i) lines.Add(s.list->GetString(i));
    SetPageCommandResult(menu, WriteSkipCommand(lines, menu.m_eol.empty() ? wxString("\n") : menu.m_eol), keyword);
    return true;
}

// The button handlers check only their own edits, while lines loaded from a command enter the list
// without that test, so the whole list is checked again on OK. Without a list or a menu there is
// nothing to check.
bool MyDialog::ValidateSetSkip() {
    MyListBox* list = m_page.list;
    if (!list || !m_menu) return true;
    // Adding 1 to i, rather than subtracting 1 from the unsigned count, keeps an empty list from
    // wrapping round; the last entry is left out because its control code may be empty.
    for (unsigned i = 0; i + 1 < list->GetCount(); ++i) {
        if (!ParseSkipEntry(list->GetString(i)).pcc.empty()) continue;
        list->SetSelection(int(i));
        // The offending entry is loaded into the fields first, so that the user can correct it
        // once the box is closed.
        ListSkipOnSelect(this);
        m_menu->ShowMessage(EmptyPCCMessage(), _("Unable to OK"), wxOK | wxICON_ERROR);
        return false;
    }
    return true;
}
