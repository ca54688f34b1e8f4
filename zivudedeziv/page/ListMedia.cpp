// The SETMEDIA / SETMEDIAT dialog: the media list, the entry fields and the
// copies selection.
#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/combobox.h>
#include <wx/font.h>
#include <wx/statbox.h>
#include <wx/stattext.h>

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

// Indexes into the controls slots of the page; the five entry fields are in listFields instead.
enum { kCopiesLabel = 0, kCopiesField = 1, kCopiesCheck = 2, kPageOnlyCheck = 3 };

// Four of the fields are combo boxes and the weight is a text control. wxTextEntry is the
// interface both share, and since it is not a window class the cast has to be a dynamic one.
wxTextEntry* Part(MyDialog* d, int i) { return dynamic_cast<wxTextEntry*>(d->m_page.listFields[i]); }
// Valid for the two check box indexes alone, as the cast is not checked; the other two slots hold
// a label and a text field.
wxCheckBox* MediaCheck(MyDialog* d, int i) { return static_cast<wxCheckBox*>(d->m_page.controls[i]); }

wxString DefaultEntry() {
    wxString text;
    psprintf(text, "(%s)", wxGetTranslation("Standard"));
    return text;
}

// The fields show an entry's parts, byte strings of the edited source,
// converted with its code page (and read back with it).
void ShowParts(MyDialog* d, const wxString& entry) {
    wxString parts[5];
    ParseMediaEntry(entry, parts);
    for (int i = 0; i < 5; ++i) {
        parts[i] = FieldBytesToText(parts[i], DialogCodePage(d));
        if (auto* combo = dynamic_cast<wxComboBox*>(d->m_page.listFields[i])) {
            // A value that is not among the choices is added to them, so it can be picked again
            // after another entry was shown. The search respects case, so "plain" is added beside
            // "Plain".
            if (!parts[i].empty() && combo->FindString(parts[i], true) == wxNOT_FOUND) combo->Append(parts[i]);
            combo->SetValue(parts[i]);
        } else {
            Part(d, i)->SetValue(parts[i]);
        }
    }
}

// Depends on texts[0] holding the entry that ShowParts last put into the fields. If that entry was
// a bare name such as mediaA, building it anew would give "(mediaA)", a string; an octal escape
// would likewise have its backslash doubled. The comparison of the five parts avoids both as long
// as nothing was edited.
wxString FieldsEntry(MyDialog* d) {
    wxString parts[5];
    for (int i = 0; i < 5; ++i) parts[i] = FieldTextToBytes(Part(d, i)->GetValue(), DialogCodePage(d));
    // The entry the fields were filled from stays as written while they hold
    // its parts (a name stays a name).
    const wxString& shown = d->m_page.texts[0];
    if (!shown.empty()) {
        wxString read[5];
        ParseMediaEntry(shown, read);
        bool same = true;
        for (int i = 0; i < 5; ++i) same &= read[i] == parts[i];
        if (same) return shown;
    }
    return MakeMediaEntry(parts);
}

void OnCopiesCheck(MyDialog* d) {
    // The box may be ticked while it is disabled for the current page mode, so its state counts
    // just when it is enabled.
    const bool on = MediaCheck(d, kCopiesCheck)->GetValue() && MediaCheck(d, kCopiesCheck)->IsEnabled();
    d->m_page.controls[kCopiesLabel]->Enable(on);
    d->m_page.controls[kCopiesField]->Enable(on);
}

void UpdateMediaControls(MyDialog* d) {
    PageDialogSlots& s = d->m_page;
    const bool pageOnly = MediaCheck(d, kPageOnlyCheck)->GetValue();
    // SETMEDIAT takes one entry, which comes from the fields. They stay usable while the list, its
    // buttons and the copies selection are switched off.
    if (pageOnly) {
        for (wxWindow* w : {static_cast<wxWindow*>(s.list), s.listAppend, s.listInsert, s.listDelete, s.listReplace,
                            s.controls[kCopiesLabel], s.controls[kCopiesField], s.controls[kCopiesCheck]})
            w->Disable();
        return;
    }
    s.list->Enable();
    UpdateListButtons(d);
    // The check box has to be enabled before OnCopiesCheck runs, because that function asks for
    // its enabled state.
    MediaCheck(d, kCopiesCheck)->Enable();
    OnCopiesCheck(d);
}

// The entry of the fields, or empty after the box with the caption.
wxString EntryForList(MyDialog* d, const wxString& caption) {
    const wxString entry = FieldsEntry(d);
    if (entry.empty())
        d->m_menu->ShowMessage(_("Type, Color, Weight, Front Coating, and Back Coating are empty"), caption,
                               wxOK | wxICON_ERROR);
    return entry;
}

// texts[0] is left alone: the fields still show the entry they were filled from, and FieldsEntry
// goes on comparing with that one.
void ListMediaOnAppend(MyDialog* d) {
    const wxString entry = EntryForList(d, _("Unable to Append"));
    if (entry.empty()) return;
    d->m_page.list->SetSelection(d->m_page.list->Append(entry));
    UpdateListButtons(d);
}

void ListMediaOnInsert(MyDialog* d) {
    const wxString entry = EntryForList(d, _("Unable to Insert"));
    const int selection = d->m_page.list->GetSelection();
    if (entry.empty() || selection == wxNOT_FOUND) return;
    // Goes in before the selected entry and takes its index, which is then selected again.
    d->m_page.list->Insert(entry, unsigned(selection));
    d->m_page.list->SetSelection(selection);
    UpdateListButtons(d);
}

void ListMediaOnReplace(MyDialog* d) {
    const wxString entry = EntryForList(d, _("Unable to Replace"));
    const int selection = d->m_page.list->GetSelection();
    if (entry.empty() || selection == wxNOT_FOUND) return;
    // The selection stays as it was, so the buttons keep their states.
    d->m_page.list->SetString(unsigned(selection), entry);
    d->m_page.list->SetSelection(selection);
}

void ListMediaOnSelect(MyDialog* d) {
    const int selection = d->m_page.list->GetSelection();
    if (selection == wxNOT_FOUND) return;
    // The remembered entry and the fields must change together, or FieldsEntry would compare the
    // fields with an entry they were not filled from.
    d->m_page.texts[0] = d->m_page.list->GetString(unsigned(selection));
    ShowParts(d, d->m_page.texts[0]);
    UpdateListButtons(d);
    d->m_page.listFields[0]->SetFocus();
}

// Without the read-only style the user can type a value that is not in the list. The choices are
// shown translated, so a picked one goes into the entry in the language of the interface.
wxComboBox* MakeCombo(MyDialog* d, const wxPoint& at, const wxSize& size, std::initializer_list<const char*> items) {
    wxArrayString choices;
    for (const char* item : items) choices.Add(wxGetTranslation(item));
    return new wxComboBox(d, 6399, wxString(), at, size, choices, wxCB_DROPDOWN);
}

}  // namespace

// Runs the dialog and writes either SETMEDIA or SETMEDIAT. Action 301 inserts a new command; other
// actions read the one at the keyword. The list gives the media of SETMEDIA, and the fields give
// the entry when the list is empty or the media is for the current page.
bool ZORPSetMediaCmd(MyMenu& menu, int action, const wxString& keyword) {
    MediaCommand command;
    const bool edit = action != 301;
    menu.m_trailingText.clear();
    if (edit) {
        if (!ReadMediaCommand(menu, keyword, command)) {
            menu.ShowParamsError(keyword);
            return false;
        }
        // Unknown names bring up a warning each, and the dialog opens all the same.
        for (const wxString& name : command.unknownNames) {
            wxString message;
            psprintf(message, wxGetTranslation("The variable '%s' is unrecognized."), name);
            menu.ShowMessage(message, _("Unrecognized Variable Name"), wxOK | wxICON_EXCLAMATION);
        }
        // Needs no test for -1: ReadMediaCommand sets the start whenever it returns true.
        menu.m_replaceStart = command.replaceStart;
        menu.CollectRestOfLine();
    }
    wxString title;
    psprintf(title, edit ? wxGetTranslation("Edit %s Command") : wxGetTranslation("Insert %s Command"), keyword);
    const wxSize size(500 + 4 * menu.m_extraWidth, 450 + 2 * menu.m_extraHeight);
    MyDialogPtr dialog(
        new MyDialog(&menu, keyword, wxString(), menu.m_parent, 6090, title, wxDefaultPosition, size));
    MyDialog* d = dialog.get();
    d->CentreOnParent(wxBOTH);
    PageDialogSlots& s = d->m_page;
    const int width = d->GetClientSize().x;
    const int listWidth = width * 75 / 100;

    new wxStaticBox(d, 6399, _("Media"), wxPoint(4, 2), wxSize(width - 8, 236));
    s.list = new MyListBox(d, 6091, wxPoint(10, 20), wxSize(listWidth - 10, 110), 0, nullptr, wxLB_SINGLE);
    s.list->SetFont(wxFont(9, wxFONTFAMILY_TELETYPE, wxFONTSTYLE_NORMAL, wxFONTWEIGHT_NORMAL));
    for (const wxString& entry : command.entries) s.list->Append(entry);
    const char* const buttons[] = {"Delete", "Insert", "Replace", "Append"};
    const int ids[] = {6093, 6094, 6095, 6092};
    // Label, id and slot are matched by index, as the ids are not in the order of the labels.
    wxWindow** slots[] = {&s.listDelete, &s.listInsert, &s.listReplace, &s.listAppend};
    for (int i = 0; i < 4; ++i)
        *slots[i] = new wxButton(d, ids[i], wxGetTranslation(buttons[i]), wxPoint(listWidth + 10, 20 + 28 * i),
                                 wxSize(width - listWidth - 20, -1));
    // With a client width of 500 a field is 480 / 3 - 6 = 154 wide; the columns start at 10, 170
    // and 330, which leaves gaps of 6.
    const int third = (width - 20) / 3 - 6;
    const wxSize field(third, -1);
    s.listFields[0] = MakeCombo(d, wxPoint(10, 140), field,
                                {"Colored", "Cover", "Drilled", "Envelope", "FullCutTab", "Label", "Ordered",
                                 "OrderedDrilled", "Plain", "PreCutTab", "PrePrinted", "Recycled", "RecycledDrilled",
                                 "Standard", "Transparency", "null"});
    s.listFields[1] = MakeCombo(d, wxPoint(16 + third, 140), field,
                                {"blue", "buff", "clear", "goldenrod", "gray", "green", "ivory", "orange", "pink",
                                 "red", "yellow", "white", "null"});
    s.listFields[2] = new wxTextCtrl(d, 6399, wxString(), wxPoint(22 + 2 * third, 140), field);
    s.listFields[3] = MakeCombo(d, wxPoint(10, 190), field, {"None", "Glossy", "HighGloss", "SemiGloss", "Satin", "Matte"});
    s.listFields[4] =
        MakeCombo(d, wxPoint(16 + third, 190), field, {"None", "Glossy", "HighGloss", "SemiGloss", "Satin", "Matte"});
    const char* const labels[] = {"Type", "Color", "Weight", "Front Coating", "Back Coating"};
    for (int i = 0; i < 5; ++i) {
        // The label's place is taken from the finished control, so it fits under combo boxes and
        // the text field whatever their heights are.
        const wxRect r = s.listFields[i]->GetRect();
        new wxStaticText(d, 6399, wxGetTranslation(labels[i]), wxPoint(r.x, r.GetBottom() + 2), wxSize(r.width, -1),
                         wxALIGN_CENTRE_HORIZONTAL);
    }
    s.controls[kCopiesLabel] = new wxStaticText(d, 6399, _("Copies Selection"), wxPoint(10, 250));
    s.controls[kCopiesField] = new MyTextCtrl(d, 6399, command.hasCopies ? command.copies : wxString("[1 2 3]"),
                                              wxPoint(130, 246), wxSize(140, -1));
    s.controls[kCopiesCheck] = new wxCheckBox(d, 6096, _("Specify Copies Selection"), wxPoint(280, 250));
    s.controls[kPageOnlyCheck] = new wxCheckBox(d, 6097, _("Use media for current page only"), wxPoint(10, 280));
    new wxStaticBox(d, 6399, wxString(), wxPoint(4, 306), wxSize(width - 8, 90));
    new wxStaticText(d, 6399,
                     _("Note: The Media's Type, Color, and Coating fields are editable so you may enter a value that "
                       "is not available in the menus.") +
                         "\n\n" + _("Caution: If using Copies Selection, max value must be <= SETCYCLECOPY."),
                     wxPoint(12, 316), wxSize(width - 24, 74));

    // Setting a check box in code sends no event, so the controls that depend on the two boxes are
    // brought in line by UpdateMediaControls further down.
    MediaCheck(d, kCopiesCheck)->SetValue(command.hasCopies);
    MediaCheck(d, kPageOnlyCheck)->SetValue(command.currentPageOnly);
    // With no entries texts[0] stays empty, so FieldsEntry builds the entry from the fields.
    // Otherwise the last entry is selected, remembered and shown, in step with what
    // ListMediaOnSelect does.
    if (command.entries.empty()) {
        Part(d, 0)->SetValue(wxGetTranslation("Standard"));
    } else {
        s.list->SetSelection(int(command.entries.size()) - 1);
        s.texts[0] = command.entries.Last();
        ShowParts(d, s.texts[0]);
    }
    // For an entry with a weight but no type and colour, such as "(::75)", the weight is ready to
    // be typed over.
    if (Part(d, 0)->GetValue().empty() && Part(d, 1)->GetValue().empty() && !Part(d, 2)->GetValue().empty()) {
        s.listFields[2]->SetFocus();
        Part(d, 2)->SelectAll();
    }
    // Comes after the selection and both check boxes are set, since it reads their states.
    UpdateMediaControls(d);
    d->Bind(wxEVT_LISTBOX, [d](wxCommandEvent&) { ListMediaOnSelect(d); }, 6091);
    d->Bind(wxEVT_BUTTON, [d](wxCommandEvent&) { ListMediaOnAppend(d); }, 6092);
    d->Bind(wxEVT_BUTTON, [d](wxCommandEvent&) { OnListDelete(d); }, 6093);
    d->Bind(wxEVT_BUTTON, [d](wxCommandEvent&) { ListMediaOnInsert(d); }, 6094);
    d->Bind(wxEVT_BUTTON, [d](wxCommandEvent&) { ListMediaOnReplace(d); }, 6095);
    d->Bind(wxEVT_CHECKBOX, [d](wxCommandEvent&) { OnCopiesCheck(d); }, 6096);
    d->Bind(wxEVT_CHECKBOX, [d](wxCommandEvent&) { UpdateMediaControls(d); }, 6097);
    // A copies selection with anything but numbers and names (a "%" would
    // comment out the keyword) keeps the dialog open.
    const wxString readCopies = command.copies;
    d->Bind(
        wxEVT_BUTTON,
        [d, readCopies](wxCommandEvent& event) {
            // The selection is checked under the same two conditions under which it is written
            // below, so bad text in an unused field does not block the dialog.
            if (!MediaCheck(d, kPageOnlyCheck)->GetValue() && MediaCheck(d, kCopiesCheck)->GetValue()) {
                auto* field = static_cast<MyTextCtrl*>(d->m_page.controls[kCopiesField]);
                if (!IsCopiesSelection(MakeCopiesSelection(field->GetValue(), readCopies))) {
                    field->SetFocus();
                    d->m_menu->ShowMessage(_("The Copies Selection may hold only numbers and variable names."),
                                           _("Unable to OK"), wxOK | wxICON_ERROR);
                    return;
                }
            }
            // Skip() passes the click on to the handling that closes the dialog. The return above
            // leaves it out, so the click ends there.
            event.Skip();
        },
        5100);

    if (d->ShowModal() != 5100) return false;
    wxString text;
    wxString entry = FieldsEntry(d);
    // The fields may be empty; the default keeps the command from being written without an
    // operand.
    if (entry.empty()) entry = DefaultEntry();
    // The check box decides which command is written, not the keyword the dialog was opened with.
    if (MediaCheck(d, kPageOnlyCheck)->GetValue()) {
        text = entry + " SETMEDIAT";
    } else {
        wxArrayString entries;
        for (unsigned i = 0; i < s.list->GetCount(); ++i) entries.Add(s.list->GetString(i));
        // The entry from the fields is used just for an empty list. With entries in the list,
        // changes in the fields that were not put there are not written.
        text = MakeMediaOperand(entries, entry, menu.m_eol.empty() ? wxString("\n") : menu.m_eol);
        // The selection goes between the media operand and the keyword, where ReadMediaCommand
        // looks for it.
        if (MediaCheck(d, kCopiesCheck)->GetValue())
            text << " "
                 << MakeCopiesSelection(static_cast<MyTextCtrl*>(s.controls[kCopiesField])->GetValue(), readCopies);
        text << " SETMEDIA";
    }
    SetPageCommandResult(menu, text, keyword);
    return true;
}
