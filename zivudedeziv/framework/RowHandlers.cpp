// Enable-state handlers of the criteria, font, call, form, start-mode and
// skip dialogs: each derives the enable state of the rows its control
// governs from the controls' current state.
#include <wx/checkbox.h>
#include <wx/intl.h>
#include <wx/radiobox.h>
#include <wx/radiobut.h>
#include <wx/stattext.h>

#include "MyDialog.h"
#include "MyMenu.h"
#include "MyTextCtrl.h"

namespace {

// Null entries are skipped, so a handler can list rows that a particular dialog did not build.
void EnableRows(std::initializer_list<wxWindow*> windows, bool enable) {
    for (wxWindow* w : windows)
        if (w) w->Enable(enable);
}

// Does nothing when the dialog has no window of that id.
void EnableBox(wxWindow* dialog, int id, bool enable) {
    if (wxWindow* box = dialog->FindWindow(id)) box->Enable(enable);
}

// SetValue sends no event. A caller that ticks a box here must also run that box's handler if the
// dependent rows are to follow, as OnCallAlignmentCheck does with OnRotationCheck.
void CheckBox(wxWindow* dialog, int id, bool value) {
    if (auto* box = dynamic_cast<wxCheckBox*>(dialog->FindWindow(id))) box->SetValue(value);
}

// Checked and enabled.
bool IsLive(wxWindow* dialog, int id) {
    // A box that is ticked but disabled counts as off. Handlers can therefore switch an option off
    // by disabling its box, and the user's tick is still there when the box is enabled again.
    auto* box = dynamic_cast<wxCheckBox*>(dialog->FindWindow(id));
    return box && box->IsEnabled() && box->GetValue();
}

void SetLabelText(wxWindow* label, const char* text) {
    if (!label) return;
    label->SetLabel(wxString());
    label->SetLabel(wxGetTranslation(text));
}

// A resource field's text that holds an in-line definition in braces.
bool IsInlineDefinition(wxString text) {
    // The text is a copy, so trimming leaves the field alone. One brace is enough: "{abc" and
    // "abc}" both count as in-line, which covers a definition that is only half typed.
    text.Trim(true).Trim(false);
    return text.StartsWith("{") || (!text.empty() && text.EndsWith("}"));
}

// A missing field, or a control that is no text field, reads as empty and so never counts as an
// in-line definition.
wxString FieldText(wxWindow* dialog, int id) {
    auto* field = dynamic_cast<wxTextCtrl*>(dialog->FindWindow(id));
    return field ? field->GetValue() : wxString();
}

}  // namespace

// ---- record/page criteria dialog

void MyDialog::OnRecposFieldCheck(wxCommandEvent& event) {
    // The two boxes act as a pair of which exactly one is ticked: the clicked box sets the other
    // to its opposite, so unticking 6111 ticks 6112.
    if (event.GetId() == 6111) CheckBox(this, 6112, !IsChecked(6111));
    if (event.GetId() == 6112) CheckBox(this, 6111, !IsChecked(6112));
    CriteriaRows& r = m_rows.criteria;
    MyTextCtrl* first = r.pairFields[0];
    MyTextCtrl* second = r.pairFields[1];
    const bool recpos = IsChecked(6111);
    // Every click switches the pair's meaning (the two boxes always differ
    // afterwards): the shown values go to the stashes of the meaning left.
    wxString& keepFirst = recpos ? r.fieldNumberStash : r.recordPositionStash;
    wxString& keepSecond = recpos ? r.fnKeywordStash : r.recordLengthStash;
    // Ticking 6111 while the first field shows "3" as a field number keeps "3" in fieldNumberStash
    // and shows recordPositionStash; ticking 6112 later brings the "3" back.
    const wxString showFirst = recpos ? r.recordPositionStash : r.fieldNumberStash;
    const wxString showSecond = recpos ? r.recordLengthStash : r.fnKeywordStash;
    if (first) keepFirst = first->GetValue();
    if (second) keepSecond = second->GetValue();
    if (first) first->SetValue(showFirst);
    if (second) second->SetValue(showSecond);
    SetLabelText(r.pairLabels[0], recpos ? "Record Position" : "Field Number");
    SetLabelText(r.pairLabels[1], recpos ? "Record Length" : "/FN Keyword");
    // The second value can be typed only as a record length; as a keyword it is shown read-only.
    if (second) second->SetEditable(recpos);
    if (m_menu && first && r.rowAbovePair) {
        // The rows are placed again after their labels changed. The first field comes first
        // because the second row hangs under it.
        m_menu->PlaceControlBelow(this, r.rowAbovePair, wxBottom, r.pairLabels[0], first, 30, 20, 0, 0, 80);
        if (second) m_menu->PlaceControlBelow(this, first, wxBottom, r.pairLabels[1], second, 30, 20, 0, 0, 80);
    }
    Layout();
    for (wxWindow* label : r.pairLabels)
        if (label) label->Refresh();
}

void MyDialog::OnLineNumberCheck(wxCommandEvent&) {
    CriteriaRows& r = m_rows.criteria;
    // Box 6113 turns the line number into an offset from a key, so the key's row is enabled only
    // while it is ticked.
    const bool pcd = IsChecked(6113);
    SetLabelText(r.lineNumberLabel, pcd ? "Line Offset From Key" : "Line Number");
    EnableRows({r.pcdKeyField, r.pcdKeyLabel}, pcd);
    if (m_menu && r.firstLabel && r.lineCountField)
        m_menu->PlaceControlBelow(this, r.firstLabel, wxBottom, r.lineCountLabel, r.lineCountField, 30, 20, 0, 0, 80);
    Layout();
    if (r.lineNumberLabel) r.lineNumberLabel->Refresh();
}

// A free condition and the comparison rows exclude each other: box 6115 enables the one and
// disables the other. Disabling erases nothing, so unticking the box brings the earlier entries
// back into use.
void MyDialog::OnRecordCheck(wxCommandEvent&) {
    CriteriaRows& r = m_rows.criteria;
    const bool condition = IsChecked(6115);
    EnableRows({r.conditionField, r.conditionLabel}, condition);
    EnableRows({r.pairFields[0], r.pairFields[1], r.pairLabels[0], r.pairLabels[1], FindWindow(6111),
                FindWindow(6112), r.conditionalCombo, r.conditionalLabel, m_record.compareStringField,
                r.compareStringLabel},
               !condition);
}

// ---- SETFONT, INDEXFONT

void MyDialog::OnFontTypeSelect(wxCommandEvent&) {
    FontSizeRows& r = m_rows.font;
    auto* radio = dynamic_cast<wxRadioBox*>(r.typeRadio ? r.typeRadio : FindWindow(6017));
    // Without a radio box the dialog behaves as if the first choice were selected.
    const bool normal = !radio || radio->GetSelection() == 0;
    EnableRows({r.sizeField, r.sizeLabel}, normal);
    // The height row needs both the first font type and a ticked 6004. Returning to the first type
    // therefore brings the height back only if that box is still ticked.
    EnableRows({r.heightField, r.heightLabel}, normal && IsChecked(6004));
    EnableBox(this, 6004, normal);
}

void MyDialog::OnHeightWidthCheck(wxCommandEvent&) {
    FontSizeRows& r = m_rows.font;
    const bool both = IsChecked(6004);
    EnableRows({r.heightField, r.heightLabel}, both);
    // One field serves both cases: it is the font size alone, or the width once a separate height
    // is wanted.
    SetLabelText(r.sizeLabel, both ? "Font Width" : "Font Size");
    wxWindow* radio = r.typeRadio ? r.typeRadio : FindWindow(6017);
    if (m_menu && radio && r.sizeField) {
        // The height row hangs under the size field, so the size row has to be placed first.
        m_menu->PlaceControlBelow(this, radio, wxBottom, r.sizeLabel, r.sizeField, 30, 20, 0, 0, 80);
        if (r.heightField)
            m_menu->PlaceControlBelow(this, r.sizeField, wxBottom, r.heightLabel, r.heightField, 30, 20, 0, 0, 80);
    }
    Layout();
}

// ---- ICALL, SCALL, FCALL

void MyDialog::OnImageOptionCheck(wxCommandEvent&) {
    EnableRows({m_rows.call.alignCombo, m_rows.call.alignLabel}, IsChecked(5999));
}

void MyDialog::OnScaleFactorCheck(wxCommandEvent&) {
    EnableRows({m_rows.call.scaleField, m_rows.call.scaleLabel}, IsChecked(6011));
}

// Alignment includes rotation, and rotation includes scaling. Ticking 6000 ticks and locks 6013,
// and through OnRotationCheck also 6011, with the rotation and scale fields enabled.
void MyDialog::OnCallAlignmentCheck(wxCommandEvent&) {
    CallRows& r = m_rows.call;
    if (IsLive(this, 6000)) {
        EnableRows({r.alignCombo, r.alignLabel}, true);
        EnableRows({r.extraAlignCombo, r.extraAlignLabel}, IsChecked(6018));
        CheckBox(this, 6013, true);
        wxCommandEvent empty;
        OnRotationCheck(empty);
        EnableBox(this, 6013, false);
    } else {
        // Box 6013 is unlocked but keeps its tick, so rotation stays on until the user removes it.
        EnableRows({r.alignCombo, r.alignLabel, r.extraAlignCombo, r.extraAlignLabel}, false);
        EnableBox(this, 6013, true);
    }
}

// While rotation is on, the scale box is ticked and locked. Turning rotation off only unlocks that
// box; its tick and the scale field stay as they are.
void MyDialog::OnRotationCheck(wxCommandEvent&) {
    CallRows& r = m_rows.call;
    if (IsChecked(6013)) {
        EnableRows({r.rotationField, r.rotationLabel}, true);
        CheckBox(this, 6011, true);
        EnableBox(this, 6011, false);
        EnableRows({r.scaleField, r.scaleLabel}, true);
    } else {
        EnableRows({r.rotationField, r.rotationLabel}, false);
        EnableBox(this, 6011, true);
    }
}

// Derives all rows of the call dialogs again, and the other call handlers end here. A live 6018
// forces alignment on and shuts out rotation and scaling; otherwise each option is worked out from
// its own box.
void MyDialog::OnFitInBoxCheck(wxCommandEvent&) {
    CallRows& r = m_rows.call;
    if (IsLive(this, 6018)) {
        EnableRows({r.boxFields[0], r.boxFields[1], r.boxLabels[0], r.boxLabels[1], r.boxRotationCombo,
                    r.boxRotationLabel},
                   true);
        CheckBox(this, 6000, true);
        EnableBox(this, 6000, false);
        EnableRows({r.alignCombo, r.alignLabel, r.extraAlignCombo, r.extraAlignLabel}, true);
        EnableRows({r.rotationField, r.rotationLabel, FindWindow(6013), r.scaleField, r.scaleLabel,
                    FindWindow(6011)},
                   false);
        // Must return here: OnCallAlignmentCheck would see 6000 ticked and take its alignment
        // path, against the fit-in-box rules.
        return;
    }
    EnableRows({r.boxFields[0], r.boxFields[1], r.boxLabels[0], r.boxLabels[1], r.boxRotationCombo,
                r.boxRotationLabel},
               false);
    wxCommandEvent empty;
    // The order matters. Scaling follows its own box first, then rotation may force it on, and
    // alignment comes last because it may force rotation on. These calls also give 6011 and 6013
    // back the enable state that the branch above took away.
    OnScaleFactorCheck(empty);
    OnRotationCheck(empty);
    // Has to precede OnCallAlignmentCheck, which treats a disabled 6000 as off. An in-line
    // resource thus loses its alignment.
    EnableBox(this, 6000, !m_rows.inlineResource);
    OnCallAlignmentCheck(empty);
}

// Has no rows of its own; it is the way from OnCallFileText to the full derivation.
void MyDialog::OnResourceCachingCheck(wxCommandEvent& event) { OnFitInBoxCheck(event); }

void MyDialog::OnCallFileText(wxCommandEvent& event) {
    // The flag and the two boxes must be set before the derivation, which reads both. Typing "{"
    // disables 6016, 6018 and 6000 and their rows; a plain name enables the boxes again with their
    // old ticks.
    m_rows.inlineResource = IsInlineDefinition(event.GetString());
    EnableBox(this, 6016, !m_rows.inlineResource);
    EnableBox(this, 6018, !m_rows.inlineResource);
    OnResourceCachingCheck(event);
}

// The first choice, or a missing radio box, makes the command SCALL; any other choice makes it
// FCALL.
void MyDialog::OnEncapsulationSelect(wxCommandEvent&) {
    CallRows& r = m_rows.call;
    auto* radio = dynamic_cast<wxRadioBox*>(FindWindow(6010));
    wxCommandEvent empty;
    if (!radio || radio->GetSelection() == 0) {
        EnableBox(this, 6016, !m_rows.inlineResource);
        m_keyword = "SCALL";
        // Set before OnFitInBoxCheck, since the state of 6018 decides which branch runs there.
        EnableBox(this, 6018, !IsInlineDefinition(FieldText(this, 6393)));
        OnFitInBoxCheck(empty);
        return;
    }
    EnableBox(this, 6016, false);
    EnableBox(this, 6018, false);
    OnFitInBoxCheck(empty);
    m_keyword = "FCALL";
    // Has to come after OnFitInBoxCheck, which may just have enabled some of these rows again.
    EnableRows({FindWindow(6011), r.scaleField, r.scaleLabel, FindWindow(6013), r.rotationField, r.rotationLabel,
                FindWindow(6000), r.alignCombo, r.alignLabel, r.extraAlignCombo, r.extraAlignLabel},
               false);
}

// ---- SETFORM, SETBFORM

void MyDialog::OnFormNameText(wxCommandEvent& event) {
    wxString text = event.GetString();
    text.Trim(false);
    // Only a leading brace counts here, unlike in IsInlineDefinition: "abc}" is still taken as a
    // form name.
    m_rows.inlineResource = text.StartsWith("{");
    EnableBox(this, 6018, !m_rows.inlineResource);
}

// ---- start modes, LMSKIP

void MyDialog::OnTwoJDTsCheck(wxCommandEvent& event) {
    auto* box = dynamic_cast<wxCheckBox*>(event.GetEventObject());
    // An event without a check box as its source falls back to the box with id 6038; if that is
    // missing too, the second set of rows is disabled.
    if (!box) box = dynamic_cast<wxCheckBox*>(FindWindow(6038));
    const bool two = box && box->GetValue();
    SecondJDTRows& r = m_rows.secondJDT;
    EnableRows({r.fileField, r.fileLabel, r.browseButton, r.viewButton, r.pageCountField, r.pageCountLabel}, two);
}

void MyDialog::OnSkipTypeSelect(wxCommandEvent& event) {
    auto* button = dynamic_cast<wxRadioButton*>(event.GetEventObject());
    if (!button) button = dynamic_cast<wxRadioButton*>(FindWindow(event.GetId()));
    // Only the button that is now selected acts; an event for one that lost its selection changes
    // nothing.
    if (!button || !button->GetValue()) return;
    // Ids 6039 to 6041 stand for rows 0 to 2. Id 6040 gives row 1, so that row is enabled and rows
    // 0 and 2 are disabled; ids outside the range are ignored.
    const int row = button->GetId() - 6039;
    if (row < 0 || row > 2) return;
    for (int i = 0; i < 3; ++i) EnableRows({m_rows.skip.fields[i], m_rows.skip.labels[i]}, i == row);
}
