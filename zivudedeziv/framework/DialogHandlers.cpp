// Enable-state handlers shared by the command dialogs: a check box enables
// the fields it governs, two boxes exclude each other, a choice changes the
// keyword the dialog edits.
#include <wx/checkbox.h>
#include <wx/combobox.h>
#include <wx/radiobox.h>

#include "MyDialog.h"
#include "MyTextCtrl.h"

namespace {

// Null entries are skipped, so a handler can name rows that a dialog has not created.
void EnableAll(std::initializer_list<wxWindow*> windows, bool enable) {
    for (wxWindow* w : windows)
        if (w) w->Enable(enable);
}

}  // namespace

// An id that is absent, or that belongs to something other than a wxCheckBox, reads as clear.
bool MyDialog::IsChecked(int id) const {
    auto* box = dynamic_cast<wxCheckBox*>(FindWindow(id));
    return box && box->GetValue();
}

// SetValue on a wxCheckBox sends no event, so a handler can set its partner box without being
// re-entered, but it must update the dependent fields itself.
static void SetChecked(wxWindow* dialog, int id, bool value) {
    if (auto* box = dynamic_cast<wxCheckBox*>(dialog->FindWindow(id))) box->SetValue(value);
}

// Checking box 6114 stashes both fields and locks them on fixed values; clearing it brings the
// stash back. A line number of "5" turns into "1" and returns as "5".
void MyDialog::OnPrevCheck(wxCommandEvent&) {
    MyTextCtrl* line = m_record.lineNumberField;
    MyTextCtrl* compare = m_record.compareStringField;
    if (IsChecked(6114)) {
        // A repeated check keeps what the user had typed, not "1" and "/PREV".
        if (!m_record.prevStashed) {
            // The stash must be taken before the SetValue calls below overwrite the fields.
            if (line) m_record.lineNumberStash = line->GetValue();
            if (compare) m_record.compareStringStash = compare->GetValue();
            m_record.prevStashed = true;
        }
        if (line) {
            line->SetValue("1");
            line->SetEditable(false);
        }
        if (compare) {
            compare->SetValue("/PREV");
            compare->SetEditable(false);
        }
        return;
    }
    // Only values a check stashed go back; a first call with the box clear
    // keeps the command's values.
    if (m_record.prevStashed) {
        if (line) line->SetValue(m_record.lineNumberStash);
        if (compare) compare->SetValue(m_record.compareStringStash);
        // Clearing the flag lets the next check stash whatever has been typed by then.
        m_record.prevStashed = false;
    }
    // This stands outside the stash test, so the fields become editable even when there was
    // nothing to restore.
    if (line) line->SetEditable(true);
    if (compare) compare->SetEditable(true);
}

void MyDialog::OnRotateParameterCheck(wxCommandEvent&) {
    EnableAll({m_page.rotationField, m_page.rotationLabel}, IsChecked(6012));
}

void MyDialog::OnPositionParameterCheck(wxCommandEvent&) {
    const bool position = IsChecked(6014);
    // Box 6015 is set to the opposite of 6014, so clearing one checks the other and one group of
    // fields stays enabled.
    SetChecked(this, 6015, !position);
    EnableAll({m_page.positionCombo, m_page.positionLabel}, position);
    EnableAll({m_page.coordFields[0], m_page.coordFields[1], m_page.coordLabels[0], m_page.coordLabels[1],
               m_page.alignCombo, m_page.alignLabel},
              !position);
}

void MyDialog::OnXYCoordsCheck(wxCommandEvent& event) {
    // 6014 is derived from 6015 first, because the shared handler called next reads 6014 and then
    // writes the same value back to 6015.
    SetChecked(this, 6014, !IsChecked(6015));
    OnPositionParameterCheck(event);
}

void MyDialog::OnPlaneNumberCheck(wxCommandEvent&) {
    EnableAll({m_page.planeField, m_page.planeLabel}, IsChecked(6005));
}

void MyDialog::OnCopiesSelectionCheck(wxCommandEvent&) {
    EnableAll({m_page.copiesField, m_page.copiesLabel}, IsChecked(6006));
}

void MyDialog::OnBackSideFormCheck(wxCommandEvent&) { m_keyword = IsChecked(6318) ? "SETBFORM" : "SETFORM"; }

// Checking one box clears the other, but clearing a box leaves its partner alone, so both may be
// clear.
void MyDialog::OnEndFlagCheck(wxCommandEvent& event) {
    if (event.GetId() == 6007 && IsChecked(6007)) SetChecked(this, 6008, false);
    if (event.GetId() == 6008 && IsChecked(6008)) SetChecked(this, 6007, false);
}

void MyDialog::OnStartStopPageCheck(wxCommandEvent& event) {
    auto* box = dynamic_cast<wxCheckBox*>(event.GetEventObject());
    // The box that sent the event decides, whatever its id; 6009 is read when the event carries no
    // check box.
    const bool on = box ? box->GetValue() : IsChecked(6009);
    EnableAll({m_page.pageFields[0], m_page.pageFields[1], m_page.pageLabels[0], m_page.pageLabels[1]}, on);
}

namespace {

// The box dialog's keyword follows its three controls at every click:
// DRAWC, or DRAWB with R for rounded corners and M for multiple boxes.
wxString BoxKeyword(const MyDialog& d) {
    auto* kind = dynamic_cast<wxRadioBox*>(d.FindWindow(6023));
    if (kind && kind->GetSelection() != 0) return "DRAWC";
    wxString keyword = "DRAWB";
    // The order of the suffixes is fixed: with both boxes checked the keyword is DRAWBRM.
    if (d.IsChecked(6021)) keyword << "R";
    if (d.IsChecked(6022)) keyword << "M";
    return keyword;
}

}  // namespace

void MyDialog::OnRoundedCornersCheck(wxCommandEvent&) {
    EnableAll({m_drawing.radiusField, m_drawing.radiusLabel}, IsChecked(6021));
    m_keyword = BoxKeyword(*this);
}

void MyDialog::OnMultipleBoxesCheck(wxCommandEvent&) {
    const bool on = IsChecked(6022);
    for (int i = 0; i < 3; ++i) EnableAll({m_drawing.repeatFields[i], m_drawing.repeatLabels[i]}, on);
    m_keyword = BoxKeyword(*this);
}

void MyDialog::OnBoxCircleSelect(wxCommandEvent& event) {
    auto* kind = dynamic_cast<wxRadioBox*>(FindWindow(6023));
    const bool box = !kind || kind->GetSelection() == 0;
    if (box) {
        EnableAll({FindWindow(6021), FindWindow(6022)}, true);
        // The two handlers run after the boxes are enabled, so the radius and repeat fields follow
        // their own check boxes instead of all being switched on.
        OnRoundedCornersCheck(event);
        OnMultipleBoxesCheck(event);
    } else {
        // The check boxes are disabled but keep their values, so going back to a box restores its
        // fields and suffixes.
        EnableAll({m_drawing.radiusField, m_drawing.radiusLabel, FindWindow(6021), FindWindow(6022)}, false);
        for (int i = 0; i < 3; ++i) EnableAll({m_drawing.repeatFields[i], m_drawing.repeatLabels[i]}, false);
    }
    m_keyword = BoxKeyword(*this);
}

void MyDialog::OnKeywordVariantCheck(wxCommandEvent& event) {
    // Id 6316 selects the form pair; any other id is handled as the tab pair.
    const bool backForms = event.GetId() == 6316;
    const wxString first = backForms ? "SETMAXFORM" : "SETTAB";
    const wxString second = backForms ? "SETMAXBFORM" : "SETUTAB";
    wxString title = GetTitle();
    if (IsChecked(event.GetId())) {
        // Neither name of a pair contains the other, so a repeated call with the same state finds
        // nothing to replace in the title.
        title.Replace(first, second);
        m_keyword = second;
    } else {
        title.Replace(second, first);
        m_keyword = first;
    }
    SetTitle(title);
}

void MyDialog::OnKeywordComboSelect(wxCommandEvent& event) {
    auto* combo = dynamic_cast<wxComboBox*>(FindWindow(event.GetId()));
    // The keyword is the entry's text up to its first blank, or the whole entry when it has none.
    if (combo) m_keyword = combo->GetValue().BeforeFirst(' ');
}
