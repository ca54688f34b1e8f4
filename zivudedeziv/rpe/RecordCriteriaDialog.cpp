// The record and page criteria dialog (GETFIELD, SETRCD, SETPCD).
#include "RpeBuilders.h"

#include <wx/checkbox.h>
#include <wx/combobox.h>
#include <wx/intl.h>
#include <wx/layout.h>
#include <wx/msgdlg.h>
#include <wx/statbox.h>
#include <wx/stattext.h>

#include <algorithm>

#include "MyDialog.h"
#include "MyMenu.h"
#include "MyTextCtrl.h"
#include "RecordCriteria.h"

namespace {

// The fixed choices of the test list; a command's own test that is not among them is appended when
// the dialog is built.
const char* const kTests[] = {"/eq", "/ne", "/ge", "/gt", "/le", "/lt", "/HOLD"};

// A pointer stays null when the keyword has no such row, which is how the code after ShowModal
// knows what to read. The controls are children of the dialog and live no longer than it does.
struct CriteriaControls {
    MyTextCtrl* name = nullptr;
    MyTextCtrl* lineNumber = nullptr;
    MyTextCtrl* lineCount = nullptr;
    MyTextCtrl* pair[2] = {};
    MyTextCtrl* pcdKey = nullptr;
    wxComboBox* test = nullptr;
    MyTextCtrl* compare = nullptr;
    MyTextCtrl* condition = nullptr;
};

// Fields and labels share the id 6399 because they are reached through pointers; the check boxes
// get ids of their own, by which their state is asked.
MyTextCtrl* Field(MyDialog& d, const wxString& value) {
    auto* f = new MyTextCtrl(&d, 6399, wxString(), wxDefaultPosition, wxDefaultSize, 0, 0);
    f->SetValue(value);
    return f;
}

wxStaticText* Label(MyDialog& d, const char* text) { return new wxStaticText(&d, 6399, wxGetTranslation(text)); }

wxCheckBox* Box(MyDialog& d, int id, const char* text, bool checked) {
    auto* b = new wxCheckBox(&d, id, wxGetTranslation(text));
    b->SetValue(checked);
    return b;
}

// Setting a check box from code sends no event in wxWidgets, so the handler is called directly to
// bring the rows in line with the box's initial state.
void RunHandlerOnce(MyDialog& d, int id, void (MyDialog::*handler)(wxCommandEvent&)) {
    wxCommandEvent e(wxEVT_CHECKBOX, id);
    (d.*handler)(e);
}

}  // namespace

// Reads or defaults the values, builds the rows the keyword needs, and composes the new command
// after confirmation. A refusal or a cancelled dialog returns false before m_lengthDelta and
// m_commandText are written.
bool ZORPGetFieldCmd(MyMenu& menu, int action, const wxString& keyword) {
    if (menu.m_hasCaretVariables) {
        menu.ShowMessage(_("RPE commands not allowed in XML mode."), _("Unable to ZivudEdeziv"),
                         wxOK | wxICON_EXCLAMATION);
        return false;
    }
    const bool getField = keyword == "GETFIELD", pcd = keyword == "SETPCD", rcd = keyword == "SETRCD";
    RecordCriteriaValues v = RecordCriteriaDefaults(keyword);
    wxString command = menu.m_line;
    if (action != 301) {
        if (!ReadRecordCriteria(menu, keyword, v)) return false;
        wxArrayString ignored;
        // ReadRecordCriteria parses a copy of its own. The line is parsed again on this copy
        // because its length goes into m_lengthDelta below; the operands themselves are not needed
        // a second time.
        menu.ParseCommandOperands(command, ignored, true);
    }
    // This snapshot supplies the prefix and the fallback for fields the user empties, so it is
    // taken before the dialog can change anything.
    const RecordCriteriaValues opening = v;

    const int extra = menu.m_extraWidth;
    int width = 510 + 4 * extra;
    size_t longest = 0;
    for (const char* l : {"Use Recpos, Reclen", "Use Field Number", "Use PCDkey"})
        longest = std::max(longest, wxGetTranslation(l).length());
    // The English labels have at most 18 characters, so only long translations widen the dialog.
    if (longest > 40) width += 35;
    // Extra height for the keyword's rows. With no extra width the dialog is 360 high for SETPCD,
    // 320 for SETRCD and 340 for GETFIELD, and it is moved up by the same amount below.
    const int e = pcd ? 80 : rcd ? 40 : 60;
    const wxString title = wxString::Format(action == 301 ? _("Insert %s Command") : _("Edit %s Command"), keyword);
    MyDialogPtr owner(new MyDialog(&menu, keyword, wxString(), menu.m_parent, 6399, title, wxDefaultPosition,
                                   wxSize(width, 280 + 2 * extra + e)));
    MyDialog& d = *owner;
    d.Move(d.GetPosition().x, d.GetPosition().y - e);
    // The check box handlers receive nothing but an event, so the controls are registered in the
    // dialog's slots before RunHandlerOnce is called.
    CriteriaRows& rows = d.m_rows.criteria;
    CriteriaControls c;

    c.name = Field(d, v.name);
    wxStaticText* nameLabel = Label(d, getField ? "VAR Name" : "Key Name");
    rows.firstLabel = nameLabel;
    menu.PlaceControlBelow(&d, &d, wxTop, nameLabel, c.name, 30, 20, 0, 0, 80);
    // Each further row is placed under the one held here, so a row the keyword lacks leaves no
    // gap.
    wxWindow* above = c.name;
    if (pcd || getField) {
        c.lineNumber = Field(d, v.lineNumber);
        wxStaticText* l = Label(d, v.keyOffset ? "Line Offset From Key" : "Line Number");
        rows.lineNumberLabel = l;
        menu.PlaceControlBelow(&d, above, wxBottom, l, c.lineNumber, 30, 20, 0, 0, 80);
        above = c.lineNumber;
    }
    if (pcd) {
        c.lineCount = Field(d, v.lineCount);
        wxStaticText* l = Label(d, "Line Count");
        rows.lineCountField = c.lineCount;
        rows.lineCountLabel = l;
        menu.PlaceControlBelow(&d, above, wxBottom, l, c.lineCount, 30, 20, 0, 0, 80);
        above = c.lineCount;
    }
    // The name row for SETRCD, the line number row for GETFIELD and the line count row for SETPCD.
    rows.rowAbovePair = above;
    // The /FN keyword in second place selects the meaning of the pair. For 3 /FN the labels are
    // Field Number and /FN Keyword and box 6112 starts checked; for 0 99 they are the record
    // labels and box 6111 starts checked.
    const bool fieldNumber = v.second == "/FN";
    const char* pairLabels[2][2] = {{"Record Position", "Record Length"}, {"Field Number", "/FN Keyword"}};
    const int boxes[2] = {6111, 6112};
    const char* boxLabels[2] = {"Use Recpos, Reclen", "Use Field Number"};
    for (int k = 0; k < 2; ++k) {
        c.pair[k] = Field(d, k == 0 ? v.first : v.second);
        wxStaticText* l = Label(d, pairLabels[fieldNumber ? 1 : 0][k]);
        rows.pairFields[k] = c.pair[k];
        rows.pairLabels[k] = l;
        menu.PlaceControlBelow(&d, above, wxBottom, l, c.pair[k], 30, 20, 0, 0, 80);
        wxCheckBox* box = Box(d, boxes[k], boxLabels[k], (k == 1) == fieldNumber);
        menu.PlaceControlBeside(&d, c.pair[k], wxRight, box, 43, 0);
        above = c.pair[k];
    }
    // In field number mode the second operand is the fixed keyword /FN, so it can't be typed over.
    c.pair[1]->SetEditable(!fieldNumber);
    // The stashes start at the defaults of both modes, not at the values just read.
    rows.recordPositionStash = "0";
    rows.recordLengthStash = "99";
    rows.fieldNumberStash = "1";
    rows.fnKeywordStash = "/FN";

    if (getField) {
        c.pcdKey = Field(d, v.pcdKey);
        wxStaticText* l = Label(d, "PCDKey Name");
        rows.pcdKeyField = c.pcdKey;
        rows.pcdKeyLabel = l;
        menu.PlaceControlBelow(&d, above, wxBottom, l, c.pcdKey, 30, 20, 0, 0, 80);
        wxCheckBox* box = Box(d, 6113, "Use PCDkey", v.keyOffset);
        menu.PlaceControlBeside(&d, c.pcdKey, wxRight, box, 35, 0);
        auto* frame = new wxStaticBox(&d, 6399, wxString());
        auto* note = new wxStaticText(&d, 6399,
                                      _("If PCDKey is used, make sure the key name is already defined with the "
                                        "SETPCD command or a ZORP error will occur."));
        // The text is wrapped at the same 85 percent that the constraint below gives the control.
        note->Wrap(int(width * 0.85));
        auto* noteAt = new wxLayoutConstraints;
        noteAt->top.Below(c.pcdKey, 30);
        noteAt->centreX.SameAs(&d, wxCentreX);
        noteAt->width.PercentOf(&d, wxWidth, 85);
        noteAt->height.PercentOf(&d, wxHeight, 15);
        note->SetConstraints(noteAt);
        auto* frameAt = new wxLayoutConstraints;
        // The box is centred on the note and larger in both directions, 90 by 22 percent against
        // 85 by 15, so it frames the text.
        frameAt->centreY.SameAs(note, wxCentreY, -11);
        frameAt->centreX.SameAs(&d, wxCentreX);
        frameAt->width.PercentOf(&d, wxWidth, 90);
        frameAt->height.PercentOf(&d, wxHeight, 22);
        frame->SetConstraints(frameAt);
        // Called for an unchecked box as well, so the key row starts in the state that belongs to
        // the box.
        RunHandlerOnce(d, 6113, &MyDialog::OnLineNumberCheck);
    } else {
        c.test = new wxComboBox(&d, 6399, wxString(), wxDefaultPosition, wxDefaultSize, 0, nullptr, wxCB_READONLY);
        for (const char* t : kTests) c.test->Append(t);
        int selected = c.test->FindString(v.test, true);
        // The search is case-sensitive, so a test such as /EQ is not found and becomes an eighth
        // entry at index 7. That way an edit keeps it; an empty test selects /eq.
        if (selected == wxNOT_FOUND && !v.test.empty()) selected = c.test->Append(v.test);
        c.test->SetSelection(selected == wxNOT_FOUND ? 0 : selected);
        wxStaticText* testLabel = Label(d, "Conditional Test");
        rows.conditionalCombo = c.test;
        rows.conditionalLabel = testLabel;
        menu.PlaceControlBelow(&d, above, wxBottom, testLabel, c.test, 30, 20, 0, 0, 80);
        c.compare = Field(d, v.compare);
        wxStaticText* compareLabel = Label(d, "Compare String");
        rows.compareStringLabel = compareLabel;
        d.m_record.compareStringField = c.compare;
        menu.PlaceControlBelow(&d, c.test, wxBottom, compareLabel, c.compare, 30, 20, 0, 0, 80);
        if (pcd) {
            d.m_record.lineNumberField = c.lineCount;
            wxCheckBox* box = Box(d, 6114, "Use /PREV", v.previous);
            menu.PlaceControlBeside(&d, c.compare, wxRight, box, 35, 0);
            // With the box unchecked the rows are left as they were just built.
            if (v.previous) RunHandlerOnce(d, 6114, &MyDialog::OnPrevCheck);
        } else {
            c.condition = Field(d, v.condition);
            wxStaticText* l = Label(d, "Condition Statement");
            rows.conditionField = c.condition;
            rows.conditionLabel = l;
            menu.PlaceControlBelow(&d, c.compare, wxBottom, l, c.condition, 30, 20, 0, 0, 80);
            wxCheckBox* box = Box(d, 6115, "Use Condition Statement", v.hasCondition);
            menu.PlaceControlBeside(&d, c.condition, wxRight, box, 35, 0);
            RunHandlerOnce(d, 6115, &MyDialog::OnRecordCheck);
        }
    }
    // The constraints take effect only in Layout(), so this follows the creation of the last
    // control.
    d.SetAutoLayout(true);
    d.Layout();
    if (d.ShowModal() != 5100) return false;

    // Starting from the opening values keeps those of rows that this keyword doesn't show.
    RecordCriteriaValues entered = opening;
    entered.name = c.name->GetValue();
    if (c.lineNumber) entered.lineNumber = c.lineNumber->GetValue();
    if (c.lineCount) entered.lineCount = c.lineCount->GetValue();
    entered.first = c.pair[0]->GetValue();
    entered.second = c.pair[1]->GetValue();
    if (c.pcdKey) entered.pcdKey = c.pcdKey->GetValue();
    if (c.test) entered.test = c.test->GetStringSelection();
    if (c.compare) entered.compare = c.compare->GetValue();
    if (c.condition) entered.condition = c.condition->GetValue();
    // Box 6115 exists only for SETRCD, so the keyword is tested first; box 6113 of GETFIELD is
    // guarded the same way below.
    entered.hasCondition = rcd && d.IsChecked(6115);
    const wxString text = ComposeRecordCriteria(menu, keyword, entered, opening, getField && d.IsChecked(6113));
    // Positive when the command gets shorter: a line of 40 characters with its operands at column
    // 4 and a new text of 30 gives 6. The trailing text is not counted.
    menu.m_lengthDelta = int(command.length()) - menu.m_operandsColumn - int(text.length());
    menu.m_commandText = text + menu.m_trailingText;
    return true;
}
