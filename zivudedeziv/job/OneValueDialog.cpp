// The one-value command dialog, and its controls placed into a host window
// of another dialog (the resource properties dialog's Page Layout page).
#include <wx/checkbox.h>
#include <wx/intl.h>
#include <wx/msgdlg.h>
#include <wx/stattext.h>

#include "DrawingCommands.h"
#include "FieldText.h"
#include "JobBuilders.h"
#include "MyDialog.h"
#include "MyMenu.h"
#include "MyTextCtrl.h"
#include "OneValueCommand.h"

namespace {

// A check box 20 under field 1; the host widens to fit its label.
wxCheckBox* AddVariantBox(MyMenu& menu, wxWindow* host, wxWindow* field, int id, const wxString& label, int percent,
                          bool checked) {
    // The dynamic_cast below yields null when the host is not a MyDialog, as it may be when the
    // controls sit on another dialog's page. The caller must have placed field 1 already, because
    // the box hangs from its bottom edge.
    auto* box = new wxCheckBox(host, id, label);
    box->SetValue(checked);
    menu.PlaceControlBelow(dynamic_cast<MyDialog*>(host), field, wxBottom, nullptr, box, percent, 20, 0, 0, 80);
    const int t = host->GetTextExtent(label).x;
    int w = host->GetSize().x;
    const int h = host->GetSize().y;
    // Half the host's width is counted as left of the box, so a label longer than the other half
    // widens the host. With a width of 340 and a label of 200, 200 > 170 gives 170 + 200 + 20 =
    // 390. A label of 150 leaves 340.
    if (t > w / 2) w = w / 2 + t + 20;
    host->SetSize(w + 2 * menu.m_extraWidth, h);
    return box;
}

}  // namespace

// Fills `c` with just the controls it creates and leaves the other pointers null. Callers test
// these pointers to learn which controls exist, so `c` should arrive freshly constructed.
void CreateOneValueControls(MyMenu& menu, wxWindow* host, OneValueControls& c, const wxString& label1,
                            const wxString& label2, const wxString& value1, const wxString& value2,
                            const wxString& keyword, int variableKinds, int valueCount, bool fixedLength, bool units) {
    auto* dialog = dynamic_cast<MyDialog*>(host);
    c.label1 = new wxStaticText(host, 6399, label1);
    c.field1 = new MyTextCtrl(host, 6399, value1, wxDefaultPosition, wxDefaultSize, 0, variableKinds);
    menu.PlaceControlBelow(dialog, host, wxTop, c.label1, c.field1, 30, 20, 0, 0, 80);
    // The second pair hangs from the bottom of the first label, so it has to be placed after the
    // first pair.
    if (valueCount == 3) {
        c.label2 = new wxStaticText(host, 6399, label2);
        c.field2 = new MyTextCtrl(host, 6399, value2, wxDefaultPosition, wxDefaultSize, 0, variableKinds);
        menu.PlaceControl(dialog, c.label1, wxBottom, c.label2, c.field2, 30, 20, 0, 0);
    }
    // At most one branch runs, so a host is widened once at most. The back forms box takes its
    // first state from the keyword itself, while the other two take theirs from the flags passed
    // in.
    if (keyword == "SETMAXFORM" || keyword == "SETMAXBFORM")
        c.backForms = AddVariantBox(menu, host, c.field1, 6316, _("Apply to Back Forms"), 62, keyword == "SETMAXBFORM");
    else if (keyword == "SETBUFSIZE")
        c.fixedLength = AddVariantBox(menu, host, c.field1, 6399, _("Fixed Length Records in Data File"), 65,
                                      fixedLength);
    else if (keyword == "SETTAB" || keyword == "SETUTAB")
        c.units = AddVariantBox(menu, host, c.field1, 6319, _("Tab Using Current Units"), 60, units);
    // Layout runs last, once every control is placed and AddVariantBox has settled the host's
    // width.
    host->SetAutoLayout(true);
    host->Layout();
}

// Returns true only after an accepted dialog, with the new command in m_commandText. Cancelling,
// an unknown keyword and operands that do not fit all give false. So does the embedded use
// (commandText not empty), which creates controls but writes no command.
bool ZORPOneValueCmd(MyMenu& menu, int action, const wxString& keywordArg, const wxString& commandText,
                     wxWindow* parent) {
    OneValueEntry entry;
    if (!FindOneValueEntry(menu.m_oneValueCommands, keywordArg, entry)) {
        if (!commandText.empty()) return false;  // embedded: the host keeps its box empty, no message
        menu.ShowMessage(_("Invalid index value"), _("ZORP command error"), wxOK | wxICON_ERROR);
        return false;
    }
    const wxString keyword = entry.keyword;
    OneValueValues v = OneValueDefaults(entry, menu.m_dbSeparator);
    const int kinds = OneValueVariableKinds(entry.valueKind);
    // Action 301 is the insert; every other value is handled as an edit.
    const bool edit = action != 301;

    if (!commandText.empty()) {
        // Embedded: the values come from the sample command; one that does not
        // fit leaves the defaults, without a box. The controls stay with the host.
        if (edit) {
            // The read works on a copy, so a command that fails halfway cannot leave a mix of read
            // values and defaults in `v`.
            OneValueValues read = v;
            // Operands stand in front of their keyword, so the last occurrence is the one wanted.
            // In an int, rfind's npos becomes -1, which is wxNOT_FOUND.
            const int at = commandText.rfind(entry.keyword);
            if (at != wxNOT_FOUND && ReadOneValueOperands(menu, commandText, at, entry, read, nullptr, false)) v = read;
        }
        if (parent) {
            // The struct is local and goes away here; the windows live on because their wx parent
            // owns them.
            OneValueControls controls;
            CreateOneValueControls(menu, parent, controls, entry.label1, entry.label2, v.value1, v.value2, keyword,
                                   kinds, v.twoValues ? 3 : 2, v.fixedLength, v.units);
        }
        return false;
    }

    // Starts at the keyword, and the read below moves it back to the earliest operand, so that the
    // operands are replaced together with the keyword.
    int start = menu.m_keywordPos;
    if (edit) {
        // Here `v` may be filled in place, since a failed read leaves the function before the
        // values are used.
        if (!ReadOneValueOperands(menu, menu.m_text, menu.m_keywordPos, entry, v, &start, true)) return false;
        menu.m_replaceStart = start;
        // Old trailing text is dropped before the rest of the line is collected, because whatever
        // the member holds at the end is appended behind the new command.
        menu.m_trailingText.clear();
        menu.CollectRestOfLine();
    }
    // Kept as the fallback for a field the user empties and for a separator that is not accepted.
    const OneValueValues opened = v;

    const wxString title = wxString::Format(edit ? _("Edit %s Command") : _("Insert %s Command"), keyword);
    MyDialog* dialog = new MyDialog(&menu, keyword, wxString(), menu.m_parent, 6399, title, wxDefaultPosition,
                                    wxSize(int(2.8 * menu.m_extraWidth + 340), menu.m_extraHeight + 160));
    // Owns the dialog until the function returns. `c` refers into the dialog, so both it and the
    // control values can be read only while the owner lives.
    const MyDialogPtr owner(dialog);
    OneValueControls& c = dialog->m_job.oneValue;
    CreateOneValueControls(menu, dialog, c, entry.label1, entry.label2, v.value1, v.value2, keyword, kinds,
                           v.twoValues ? 3 : 2, v.fixedLength, v.units);
    // 5100 is the one result that accepts; any other way of closing leaves the command text
    // untouched.
    if (dialog->ShowModal() != 5100) return false;

    v.value1 = c.field1->GetValue();
    if (v.value1.empty()) v.value1 = opened.value1;
    if (entry.keyword == "SETDBSEP") {
        wxString separator;
        // The typed separator is put into its written form here, so a plain | becomes (|). A text
        // that cannot be converted brings a warning, and the command is still written, with the
        // value the dialog opened with.
        if (NormaliseFieldSeparator(v.value1, FieldCodePage(menu.m_codePage), separator)) {
            v.value1 = separator;
        } else {
            menu.ShowMessage(_("Parameter must be a single character or a 2-character hexadecimal value (00 to FF)."),
                             _("Using Default Parameter"), wxOK | wxICON_WARNING);
            v.value1 = opened.value1;
        }
    }
    if (v.twoValues && c.field2) {
        v.value2 = c.field2->GetValue();
        if (v.value2.empty()) v.value2 = opened.value2;
    }
    // A null box means the keyword has no such option, and the flag then keeps its value from the
    // defaults or the read.
    if (c.backForms) v.backForms = c.backForms->GetValue();
    if (c.units) v.units = c.units->GetValue();
    if (c.fixedLength) v.fixedLength = c.fixedLength->GetValue();

    // The flags must be final by now because they also choose the keyword: a SETTAB entry is
    // written as SETUTAB when the units box is checked.
    const wxString command = WriteOneValueCommand(entry, v);
    menu.m_commandText = command;
    if (edit) {
        // The cursor helper gets the command alone, so the trailing text is appended only after it
        // has run.
        SetCommandCursorBackOff(menu, menu.m_replaceStart, command);
        menu.m_commandText << menu.m_trailingText;
    }
    return true;
}
