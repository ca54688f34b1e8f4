// Handlers of the show-string dialog: the command type, print position and
// text alignment choose the SH command form, the controls it allows and the
// keyword shown in the title.
#include <wx/checkbox.h>
#include <wx/intl.h>
#include <wx/radiobox.h>

#include "MyDialog.h"
#include "MyTextCtrl.h"

namespace {

const int kIndexKinds = 0x200 | 0x400 | 0x800;

// Null entries are skipped, so callers can pass FindWindow results for controls that a dialog does
// not have.
void EnableRows(std::initializer_list<wxWindow*> windows, bool enable) {
    for (wxWindow* w : windows)
        if (w) w->Enable(enable);
}

void EnableItem(wxRadioBox* box, unsigned item, bool enable) {
    if (box && item < box->GetCount()) box->Enable(item, enable);
}

void RelabelItem(wxRadioBox* box, unsigned item, const char* label) {
    if (box && item < box->GetCount()) box->SetString(item, wxGetTranslation(label));
}

// A box that is ticked but disabled counts as off, so the rows that depend on it close without
// losing the tick.
bool IsLive(wxWindow* dialog, int id) {
    auto* box = dynamic_cast<wxCheckBox*>(dialog->FindWindow(id));
    return box && box->IsEnabled() && box->GetValue();
}

// SetValue sends no event, so the caller has to run the other box's handler itself.
void Uncheck(wxWindow* dialog, int id) {
    if (auto* box = dynamic_cast<wxCheckBox*>(dialog->FindWindow(id))) box->SetValue(false);
}

}  // namespace

// The keyword of the secondary print position.
wxString SecondaryShowKeyword(const wxString& keyword) {
    // SHMF and SHL do not follow the rule below, which lowers just the last letter: SHP becomes
    // SHp and SHR becomes SHr.
    if (keyword == "SHMF") return "SHmf";
    if (keyword == "SHL") return "SH";
    if (keyword.empty()) return keyword;
    return keyword.Left(keyword.length() - 1) + keyword.Right(1).Lower();
}

// The title with the keyword in parentheses after its text up to any "(".
wxString ShowStringTitle(const wxString& title, const wxString& keyword) {
    // Cutting at the "(" lets repeated calls replace the keyword: "Insert Text (SHL)" with SHC
    // becomes "Insert Text (SHC)".
    wxString head = title.BeforeFirst('(');
    head.Trim(true);
    return head + " (" + keyword + ")";
}

// Recomputes the dialog's state from the current selections. The branches switch controls off as
// well as on, because the previous command type may have left them either way. The column and box
// options are settled after the branches, and the keyword last.
void MyDialog::OnAlignmentSelect(wxCommandEvent&) {
    ShowStringRows& r = m_rows.showString;
    auto* type = dynamic_cast<wxRadioBox*>(FindWindow(6110));
    auto* position = dynamic_cast<wxRadioBox*>(FindWindow(6116));
    auto* alignment = dynamic_cast<wxRadioBox*>(FindWindow(6117));
    auto* options = dynamic_cast<wxRadioBox*>(FindWindow(6118));
    wxWindow* colorType = FindWindow(6070);
    wxWindow* gep = FindWindow(6068);
    wxWindow* color = FindWindow(6042);
    wxWindow* pattern = FindWindow(6052);
    // Rows that only command type 3 opens; the other branches disable them together.
    const std::initializer_list<wxWindow*> shpRows = {r.alignmentStaticBox, FindWindow(6119), FindWindow(6120),
                                                      FindWindow(6121), r.verticalCombo, r.verticalLabel};
    const int t = type ? type->GetSelection() : 0;
    const int aligned = alignment ? alignment->GetSelection() : 0;
    auto setIndexKinds = [this](bool on) {
        if (!m_mainText) return;
        const int kinds = m_mainText->GetVariableKinds();
        // Only these three bits change; the other variable kinds of the main text field are kept.
        m_mainText->SetVariableKinds(on ? kinds | kIndexKinds : kinds & ~kIndexKinds);
    };
    wxString keyword;
    bool refreshSample = true;

    if (t == 0) {
        EnableRows({r.rotationField, r.rotationLabel, colorType, r.colorTypeLabel, gep, r.gepLabel, color,
                    r.colorLabel, pattern, r.patternLabel, r.columnWidthField, r.columnWidthLabel,
                    FindWindow(6020), r.wordWrapCombo, r.wordWrapLabel, r.latinCombo, r.latinLabel},
                   false);
        EnableItem(alignment, 3, true);
        for (unsigned i : {4u, 5u, 6u}) EnableItem(alignment, i, false);
        EnableItem(position, 1, true);
        EnableRows({options}, false);
        EnableRows(shpRows, false);
        setIndexKinds(false);
        // Alignment picks the keyword only for this type: 0 gives SHL, 1 SHR, 2 SHC and 3 SHJ.
        keyword = aligned == 1 ? "SHR" : aligned == 2 ? "SHC" : aligned == 3 ? "SHJ" : "SHL";
    } else if (t == 1) {
        EnableRows({r.rotationField, r.rotationLabel, colorType, r.colorTypeLabel}, true);
        // The colour-type handler enables the GEP key or the colour and
        // pattern controls by its choice.
        wxCommandEvent flow(wxEVT_COMBOBOX, 6070);
        flow.SetEventObject(colorType);
        // ProcessEvent runs the handler before it returns, so the colour controls are already set
        // when the next lines go on.
        GetEventHandler()->ProcessEvent(flow);
        EnableRows({r.columnWidthField, r.columnWidthLabel, FindWindow(6020), r.wordWrapCombo, r.wordWrapLabel,
                    r.latinCombo, r.latinLabel},
                   false);
        // Alignment item 3 and command type 1 exclude each other: this closes the item here, and
        // the end of the method closes type 1 while the item is selected.
        EnableItem(alignment, 3, false);
        RelabelItem(alignment, 4, "XYcenter (ucase)");
        // Word wrap may have relabelled item 5 too.
        RelabelItem(alignment, 5, "XYcenter (lcase)");
        EnableItem(alignment, 4, true);
        EnableItem(alignment, 5, true);
        EnableItem(alignment, 6, false);
        // The second position is about to be disabled, so a selection left on it is moved back
        // first; otherwise the keyword at the end would become the secondary form.
        if (position) position->SetSelection(0);
        EnableItem(position, 1, false);
        EnableRows({options}, false);
        EnableRows(shpRows, false);
        setIndexKinds(false);
        keyword = "SHX";
        // The sample stays as the colour-type handler left it; the clearing step below would undo
        // that.
        refreshSample = false;
    } else if (t == 2) {
        EnableRows({r.rotationField, r.rotationLabel, colorType, r.colorTypeLabel, gep, r.gepLabel, color,
                    r.colorLabel, pattern, r.patternLabel, r.wordWrapCombo, r.wordWrapLabel},
                   false);
        EnableRows({r.latinCombo, r.latinLabel}, true);
        EnableItem(alignment, 3, true);
        RelabelItem(alignment, 4, "Decimal Point");
        EnableItem(alignment, 4, true);
        EnableItem(alignment, 5, false);
        EnableItem(alignment, 6, false);
        EnableItem(position, 1, true);
        EnableRows({options}, true);
        // Options 0 to 2 are open for this type, while 3 and 4 open only with type 3.
        for (unsigned i = 0; i < 5; ++i) EnableItem(options, i, i < 3);
        EnableRows(shpRows, false);
        setIndexKinds(true);
        keyword = "SHMF";
    } else {
        // Types 3 and 4 share this branch: 3 gives SHP with the wrap-related rows open, and
        // anything else gives SHT with them closed.
        const bool wrap = t == 3;
        keyword = wrap ? "SHP" : "SHT";
        EnableRows({r.rotationField, r.rotationLabel, colorType, r.colorTypeLabel, gep, r.gepLabel, color,
                    r.colorLabel, pattern, r.patternLabel},
                   false);
        EnableRows({r.wordWrapCombo, r.wordWrapLabel, r.latinCombo, r.latinLabel}, true);
        EnableItem(alignment, 3, true);
        for (unsigned i : {4u, 5u, 6u}) EnableItem(alignment, i, wrap);
        EnableItem(position, 1, true);
        EnableRows({options}, wrap);
        EnableItem(options, 3, wrap);
        EnableItem(options, 4, wrap);
        EnableRows(shpRows, wrap);
        setIndexKinds(true);
        // Types 1 and 2 write other texts on these items, so they are labelled again. Without wrap
        // the items are disabled and their texts are left as they are.
        if (wrap) {
            RelabelItem(alignment, 4, "Right-align Last Line");
            RelabelItem(alignment, 5, "Center Last Line");
        }
    }
    if (refreshSample && FindSampleSlot(6042) != wxNOT_FOUND) {
        wxCommandEvent clear(wxEVT_COMBOBOX, 6042);
        clear.SetClientData(&ColorSampleClear);
        OnColorSelect(clear);
    }
    EnableItem(type, 1, aligned != 3);
    // Has to follow the branches, since it decides the final state of box 6020 and the column
    // width field that they have already touched.
    UpdateWidthOptions(t);

    if (position && position->IsEnabled() && position->GetSelection() == 1) keyword = SecondaryShowKeyword(keyword);
    m_keyword = keyword;
    SetTitle(ShowStringTitle(GetTitle(), keyword));
}

// The boxes are enabled before their handlers run, because IsLive reads the enabled state. When
// both are ticked and live, the column width check runs first and unticks 6019, so column width
// wins.
void MyDialog::UpdateWidthOptions(int commandType) {
    wxCommandEvent empty;
    if (wxWindow* box = FindWindow(6020)) box->Enable(commandType >= 2 && commandType <= 4);
    OnColumnWidthCheck(empty);
    if (wxWindow* box = FindWindow(6019)) box->Enable(commandType == 3);
    OnTextInBoxCheck(empty);
}

void MyDialog::OnColumnWidthCheck(wxCommandEvent&) {
    const bool on = IsLive(this, 6020);
    EnableRows({m_rows.showString.columnWidthField, m_rows.showString.columnWidthLabel}, on);
    // The two handlers call each other, but only one step deep: the box unticked here reads as off
    // in OnTextInBoxCheck, which then closes its fields and does not call back.
    if (on) {
        Uncheck(this, 6019);
        wxCommandEvent empty;
        OnTextInBoxCheck(empty);
    }
}

void MyDialog::OnTextInBoxCheck(wxCommandEvent&) {
    ShowStringRows& r = m_rows.showString;
    const bool on = IsLive(this, 6019);
    EnableRows({r.boxFields[0], r.boxFields[1], r.boxFields[2], r.boxLabels[0], r.boxLabels[1], r.boxLabels[2]},
               on);
    // The mirror of OnColumnWidthCheck: whichever box was handled last stays ticked, and the
    // other's field and label are disabled.
    if (on) {
        Uncheck(this, 6020);
        wxCommandEvent empty;
        OnColumnWidthCheck(empty);
    }
}
