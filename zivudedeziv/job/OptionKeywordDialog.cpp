// The option keyword dialog: one read-only list of the options of a table
// entry.
#include <wx/combobox.h>
#include <wx/intl.h>
#include <wx/msgdlg.h>
#include <wx/stattext.h>
#include <wx/tokenzr.h>

#include "JobBuilders.h"
#include "MyDialog.h"
#include "MyMenu.h"
#include "OptionKeywordCommand.h"

// Splits "label:x:self:A:B" into label "label", command "self" and options A and B; the second
// piece is not used. On failure `entry` stays as it was.
bool GetOptionEntry(const wxArrayString& table, int index, OptionEntry& entry) {
    if (index < 0 || size_t(index) >= table.size()) return false;
    // wxTOKEN_STRTOK drops empty pieces, so an empty field in a table row would shift the later
    // ones to the left.
    const wxArrayString pieces = wxStringTokenize(table[size_t(index)], ":", wxTOKEN_STRTOK);
    // Four pieces guarantee at least one option, which OptionDefaults relies on when it takes
    // options[0].
    if (pieces.size() < 4) return false;
    // Cleared first, since the options are appended and would otherwise add to those of an earlier
    // call.
    entry = OptionEntry();
    entry.label = pieces[0];
    entry.command = pieces[2];
    for (size_t i = 3; i < pieces.size(); ++i) entry.options.Add(pieces[i]);
    return true;
}

OptionValues OptionDefaults(const OptionEntry& entry, const wxString& keyword) {
    OptionValues v;
    v.choice = entry.Self() ? keyword : entry.options[0];
    v.asString = entry.command == "STAPLEDETAILS";
    return v;
}

// Works backwards from the end of the line. For a "self" entry the last item is the option; for a
// command entry the last item is the command and the option stands before it.
bool ReadOptionLine(EditRequest& r, const OptionEntry& entry, const wxString& keyword, OptionValues& v) {
    wxString line = r.m_line;
    wxArrayString items;
    const int n = r.ParseCommandOperands(line, items, true);
    if (n < (entry.Self() ? 1 : 2)) {
        r.ShowParamsNotOnSameLineError(keyword);
        return false;
    }
    int i = entry.Self() ? n - 1 : n - 2;
    // The line decides whether the option is a string, whatever the default for the command was.
    v.asString = false;
    // For "(A) CMD" the items are "(", "A", ")" and "CMD": i starts at 2 on the parenthesis and
    // steps to 1, the content. The opening parenthesis is then left out of the prefix too, so
    // `last` ends at -1 and nothing is kept.
    if (items[size_t(i)] == ")" && i >= 1) {
        --i;
        v.asString = true;
    }
    v.choice = items[size_t(i)];
    v.choice.Trim(true).Trim(false);
    int last = i - 1;
    if (v.asString && last >= 0 && items[size_t(last)] == "(") --last;
    v.prefix.clear();
    // Items up to `last` are joined again so that operands in front of the option survive the
    // edit.
    r.AppendStrings(last, v.prefix, items);
    return true;
}

// Puts no blank between prefix and option, so a prefix that is not empty has to end with its own
// separator. An empty prefix, choice A as a string and command CMD give "(A) CMD".
wxString WriteOptionCommand(const OptionEntry& entry, const OptionValues& v, const wxString& choice) {
    wxString text = v.prefix;
    text << (v.asString ? "(" + choice + ")" : choice);
    if (!entry.Self()) text << " " << entry.command;
    return text;
}

wxString OptionDialogTitle(const OptionEntry& entry, bool insert) {
    if (entry.Self()) return wxString::Format(insert ? _("Insert %s") : _("Edit %s"), entry.label);
    return wxString::Format(insert ? _("Insert %s Command") : _("Edit %s Command"), entry.command);
}

// A definition of -1 means that the caller does not know the table index, and it is looked up from
// the keyword. True is returned only when m_commandText holds the new command.
bool ZORPListedKeywordCmd(MyMenu& menu, int action, const wxString& keyword, int definition) {
    if (definition == -1) {
        wxString word = keyword;
        // A failed lookup sets -1 again, which GetOptionEntry refuses, so both kinds of bad index
        // end in the same message.
        if (!menu.LookupOperand(word, &definition)) definition = -1;
    }
    OptionEntry entry;
    if (!GetOptionEntry(menu.m_listedKeywords, definition, entry)) {
        menu.ShowMessage(_("Invalid index value"), _("ZORP command error"), wxOK | wxICON_ERROR);
        return false;
    }
    const bool insert = action == 301;
    OptionValues v = OptionDefaults(entry, keyword);
    if (!insert) {
        if (!ReadOptionLine(menu, entry, keyword, v)) return false;
    }

    MyDialog* dialog = new MyDialog(&menu, keyword, wxString(), menu.m_parent, 6399, OptionDialogTitle(entry, insert),
                                    wxDefaultPosition, wxSize(3 * menu.m_extraWidth + 320, 160));
    const MyDialogPtr owner(dialog);
    dialog->Centre(wxBOTH);
    // A copy, so that an extra operand is offered in this dialog without becoming part of the
    // entry.
    wxArrayString choices = entry.options;
    // An operand the entry does not list is offered as it stands.
    if (choices.Index(v.choice) == wxNOT_FOUND && !v.choice.empty()) choices.Add(v.choice);
    auto* label = new wxStaticText(dialog, 6399, entry.label);
    auto* list = new wxComboBox(dialog, entry.Self() ? 6317 : 6399, wxString(), wxDefaultPosition, wxDefaultSize,
                                choices, wxCB_READONLY);
    // Must follow the addition above, or an unlisted operand would have no index to select. An
    // empty choice selects nothing, and the fallback after the dialog covers it.
    list->SetSelection(choices.Index(v.choice));
    menu.PlaceControlBelow(dialog, dialog, wxTop, label, list, 45, 30, menu.m_extraWidth / 2, menu.m_extraWidth / 2,
                           80);
    dialog->m_job.controls[0] = list;
    dialog->SetAutoLayout(true);
    dialog->Layout();
    if (dialog->ShowModal() != 5100) return false;

    wxString choice = list->GetValue();
    if (choice.empty()) choice = v.choice;
    menu.m_commandText = WriteOptionCommand(entry, v, choice);
    if (!insert) {
        // Cursor position minus column is the start of the line; adding the operands column gives
        // the place where the new text goes in.
        const int spliceStart = menu.m_cursorPos - menu.m_column + menu.m_operandsColumn;
        menu.m_replaceStart = -1;
        // The cursor goes to the start of the line's last word written.
        const wxString lastWord = entry.Self() ? menu.m_commandText.AfterLast(' ') : entry.command;
        // Old keyword position minus the new position of the last word. With the splice at 100, "B
        // CMD" of length 5 and a last word of 3, the word starts at 102; an old position of 110
        // gives 8. The trailing text is appended afterwards because it would falsify the length.
        menu.m_lengthDelta =
            menu.m_keywordPos - (spliceStart + int(menu.m_commandText.length()) - int(lastWord.length()));
        menu.m_commandText << menu.m_trailingText;
    }
    return true;
}
