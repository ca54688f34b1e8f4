/*
 * Runs the page on which the sample data's fields are named. The names list itself holds the
 * working names: typing in the entry rewrites the selected row at once, and moving to another row
 * first validates the row being left. Clicks, Enter and the arrow keys all end in ChangeRow, which
 * keeps selectedRow, currentRow and the optional values list together. Arriving at the page fills
 * the lists to match numFields, and leaving it forward copies the names to m_fieldNames.
 */
#include "WizDatFieldNamDefs1.h"

#include "WizGlobals.h"
#include "WizWidgets.h"
#include "text/ZORPPsprintf.h"

#include <wx/intl.h>
#include <wx/layout.h>
#include <wx/listbox.h>
#include <wx/textctrl.h>
#include <wx/utils.h>

#include <algorithm>

namespace zorpwiz {

namespace {

// A width or height of 0 keeps the control's own size through AsIs. The window that receives the
// constraints through SetConstraints owns and deletes them.
wxLayoutConstraints* FieldNamesConstraint(wxWindow* leftOf, wxWindow* below, int gap, int width, int height) {
    auto* c = new wxLayoutConstraints;
    c->left.SameAs(leftOf, wxLeft);
    c->top.Below(below, gap);
    if (width > 0) c->width.Absolute(width);
    else c->width.AsIs();
    if (height > 0) c->height.Absolute(height);
    else c->height.AsIs();
    return c;
}

// Beside the names column, up to 5 pixels inside the page's right edge.
wxLayoutConstraints* BesideConstraint(wxWindow* page, wxWindow* beside) {
    auto* c = new wxLayoutConstraints;
    c->left.RightOf(beside, 5);
    // Centre and height together tie the control to its neighbour's top and bottom, so the values
    // list follows when FillFieldNames changes only the height of the names list.
    c->centreY.SameAs(beside, wxCentreY);
    c->right.SameAs(page, wxRight, 5);
    c->height.SameAs(beside, wxHeight);
    return c;
}

}  // namespace

WizDatFieldNamDefs1::WizDatFieldNamDefs1(IdeWizard* wizard, int variant)
    : IdeWizardPage(wizard, WizKindDbm), variant(variant) {
    SetAutoLayout(true);
    titleText = CreatePageTitle(this, m_title);
    subtitleText = CreateBoldTextBelow(this, titleText, _("Temporary Title"));
    wxStaticText* namesLabel = CreateBoldLabel(this, _("Field Names:"));
    const int charWidth = GetWizardGlobals().wizardCharWidth;
    // The column is as wide as its bold label plus two characters, but at least 41.5 wizard
    // characters: with a character width of 8 that minimum is 332 pixels.
    const int width = std::max(2 * namesLabel->GetCharWidth() + namesLabel->GetTextExtent(namesLabel->GetLabel()).x,
                               int(41.5 * charWidth));
    namesList = new wxListBox(this, WizFieldNamesListId, wxDefaultPosition, wxDefaultSize, 0, nullptr,
                              wxLB_SINGLE | wxLB_NEEDED_SB);
    wxStaticText* entryLabel = CreateBoldLabel(this, _("New Field Name:"));
    // Without wxTE_PROCESS_ENTER the entry would send no wxEVT_TEXT_ENTER, and OnFieldNameEnter
    // would not run.
    nameEntry = new wxTextCtrl(this, WizFieldNameEntryId, wxString(), wxDefaultPosition, wxDefaultSize,
                               wxTE_PROCESS_ENTER);
    namesLabel->SetConstraints(FieldNamesConstraint(titleText, subtitleText, 20, width, 0));
    // ListHeight measures namesList, so the list has to exist before this call.
    namesList->SetConstraints(FieldNamesConstraint(namesLabel, namesLabel, 0, width, ListHeight()));
    entryLabel->SetConstraints(FieldNamesConstraint(namesList, namesList, 15, 0, 0));
    nameEntry->SetConstraints(
        FieldNamesConstraint(entryLabel, entryLabel, 0, width, LargerWizardCharHeight() >= 17 ? 26 : 24));
    selectedRow = 0;
    // In variant 1 valuesList stays null, which is why the code shared by both variants tests it
    // before use.
    if (variant != 1) {
        wxStaticText* valuesLabel = CreateBoldLabel(this, _("Field Values:"));
        valuesLabel->SetConstraints(BesideConstraint(this, namesLabel));
        valuesList = new wxListBox(this, WizFieldValuesListId, wxDefaultPosition, wxDefaultSize, 0, nullptr,
                                   wxLB_SINGLE | wxLB_NEEDED_SB);
        valuesList->SetConstraints(BesideConstraint(this, namesList));
    }

    // The hook sees a key before the focused control does, so Enter and the arrows change the row
    // even while a name is being typed.
    Bind(wxEVT_CHAR_HOOK, &WizDatFieldNamDefs1::OnCharHook, this);
    // Where the toolkit gives a control the keys before any hook, the
    // controls' own key events serve (a hook that handled a key stops them).
    for (wxWindow* control : {static_cast<wxWindow*>(namesList), static_cast<wxWindow*>(nameEntry),
                              static_cast<wxWindow*>(valuesList)})
        if (control) control->Bind(wxEVT_KEY_DOWN, &WizDatFieldNamDefs1::OnCharHook, this);
    // GTK's list boxes may take an Enter before any key event: it comes as a
    // double click, and then the toolkit presses the wizard's default button
    // as well, whatever the click's handler did; the button's click follows a
    // moment later (vetoed below). A real double click only selects.
    Bind(wxEVT_LISTBOX_DCLICK, [this](wxCommandEvent&) {
        // A left button still held down marks a real double click, as opposed to an Enter.
        if (wxGetMouseState().LeftIsDown()) return;
        MoveSelection(WXK_RETURN);
        // Stamped after the move, so that time spent in MoveSelection, including any error it
        // shows, does not use up the one second that OnWizPageChanging allows.
        m_listEnterAt = std::chrono::steady_clock::now();
    });
    Bind(wxEVT_TEXT_ENTER, &WizDatFieldNamDefs1::OnFieldNameEnter, this, WizFieldNameEntryId);
    Bind(wxEVT_TEXT, &WizDatFieldNamDefs1::OnFieldNameText, this, WizFieldNameEntryId);
    Bind(wxEVT_LISTBOX, &WizDatFieldNamDefs1::OnFieldNameSelected, this, WizFieldNamesListId);
    Bind(wxEVT_LISTBOX, &WizDatFieldNamDefs1::OnFieldValueSelected, this, WizFieldValuesListId);
    Bind(wxEVT_WIZARD_PAGE_CHANGED, &WizDatFieldNamDefs1::OnWizPageChanged, this);
    Bind(wxEVT_WIZARD_PAGE_CHANGING, &WizDatFieldNamDefs1::OnWizPageChanging, this);
}

// GTK's list rows are taller than a character: the cell padding is added to
// each, so the list really has room for the rows counted.
int WizDatFieldNamDefs1::ListHeight() const {
    // With a character height of 15 and 6 visible rows the list gets 6 * 21 = 126 pixels.
    const int ch = std::max(GetWizardGlobals().wizardCharHeight, namesList->GetCharHeight());
    return visibleRows * (ch + 6);
}

// Names already typed survive as long as the number of fields is unchanged. Any other count
// discards them all and proposes FIELD1 to FIELDn again, starting at the first row. A negative
// count is treated as 0.
void WizDatFieldNamDefs1::FillFieldNames() {
    const int n = std::max(0, m_dataSettings->numFields);
    const bool refill = int(namesList->GetCount()) != n;
    if (refill) {
        selectedRow = 0;
        namesList->Clear();
        for (int i = 1; i <= n; ++i) namesList->Append(wxString::Format("FIELD%d", i));
    }
    if (n > 0) {
        selectedRow = std::min(selectedRow, n - 1);
        namesList->SetSelection(selectedRow);
        ShowFieldName(selectedRow);
    }
    // ChangeRow takes currentRow as the row being left, so it must match the row now shown.
    currentRow = selectedRow;
    if (!refill) return;
    // Between 5 and 10 names plus one spare row: 3 fields give 6 rows, 8 give 9 and 40 give 11.
    visibleRows = std::clamp(n, 5, 10) + 1;
    namesList->GetConstraints()->height.Absolute(ListHeight());
    Layout();
}

// Needs FillFieldNames to have run first, as it selects the row that method settled on. With 5
// fields and only 3 values the list gets 3 rows; its count then differs from numFields, so the
// next forward visit fills it again.
void WizDatFieldNamDefs1::FillFieldValues() {
    if (!valuesList) return;
    const size_t n = size_t(std::max(0, m_dataSettings->numFields));
    const bool refill = valuesList->GetCount() != n;
    if (refill) {
        valuesList->Clear();
        for (size_t i = 0; i < n && i < m_firstRecordValues->size(); ++i) valuesList->Append((*m_firstRecordValues)[i]);
    }
    if (selectedRow < int(valuesList->GetCount())) valuesList->SetSelection(selectedRow);
    if (refill) Layout();
}

// A row outside the list counts as valid, so an empty list blocks nothing. The row is compared
// with all the others regardless of case: "City" clashes with "CITY". The first clash ends the
// loop, so one message appears at most.
bool WizDatFieldNamDefs1::ValidateFieldName(int row) {
    if (row < 0 || row >= int(namesList->GetCount())) return true;
    const wxString name = namesList->GetString(unsigned(row));
    bool valid = true;
    if (name.empty()) {
        ShowWizardError(_("Field Name CANNOT be empty"), _("Invalid Field Name"));
        valid = false;
    } else {
        for (unsigned i = 0; i < namesList->GetCount() && valid; ++i) {
            if (int(i) == row || !namesList->GetString(i).IsSameAs(name, false)) continue;
            ShowWizardError(wxString::Format(_("Field Name '%s' already exists"), name), _("Field Name Error"));
            valid = false;
        }
    }
    if (valid) return true;
    // ChangeRow has already moved selectedRow to the new row; this takes it and both selections
    // back to the row that needs mending.
    selectedRow = row;
    SelectInLists(row);
    nameEntry->SetFocus();
    return false;
}

// Scrolls both lists to the same top row. With 40 names, visibleRows is 11, h is 9 and limit is
// 31: row 5 gives top 0, row 20 gives 20 - 4 = 16 and row 35 gives 31. When h exceeds count - h,
// limit becomes count, which no row can pass, so the first case drops out.
void WizDatFieldNamDefs1::SyncFirstVisibleItem(int row) {
    const int count = int(namesList->GetCount());
    if (count <= visibleRows) return;
    const int h = visibleRows - 2;
    const int limit = h > count - h ? count : count - h;
    const int top = row > limit ? limit : (row < h ? 0 : row - h / 2);
    if (valuesList && top < int(valuesList->GetCount())) valuesList->SetFirstItem(top);
    namesList->SetFirstItem(top);
}

void WizDatFieldNamDefs1::ShowFieldName(int row) {
    // The row's own name: nothing for the text check to refuse or store.
    nameEntry->ChangeValue(namesList->GetString(unsigned(row)));
    namesList->SetFocus();
}

// SetSelection sends no selection event, so the handlers are not entered again from here.
void WizDatFieldNamDefs1::SelectInLists(int row) {
    namesList->SetSelection(row);
    if (valuesList && row < int(valuesList->GetCount())) valuesList->SetSelection(row);
}

// currentRow moves only at the end, after validation. Going from an empty name in row 2 to row 5
// sets selectedRow to 5, then ValidateFieldName(2) fails and puts it back to 2, with currentRow
// still 2.
void WizDatFieldNamDefs1::ChangeRow(int row) {
    previousRow = currentRow;
    if (row == wxNOT_FOUND) return;
    selectedRow = row;
    if (selectedRow != previousRow && !ValidateFieldName(previousRow)) return;
    if (valuesList) {
        SelectInLists(selectedRow);
        SyncFirstVisibleItem(selectedRow);
    }
    ShowFieldName(selectedRow);
    currentRow = selectedRow;
}

void WizDatFieldNamDefs1::OnFieldNameSelected(wxCommandEvent&) { ChangeRow(namesList->GetSelection()); }

void WizDatFieldNamDefs1::OnFieldValueSelected(wxCommandEvent&) {
    const int row = valuesList->GetSelection();
    if (row != wxNOT_FOUND) namesList->SetSelection(row);
    ChangeRow(row);
}

void WizDatFieldNamDefs1::MoveSelection(int keyCode) {
    int row = namesList->GetSelection();
    const int last = int(namesList->GetCount()) - 1;
    // The row is checked before the lists move. ChangeRow checks the row being left once more, but
    // a name that passed here passes again, so no second message appears.
    if (row == wxNOT_FOUND || !ValidateFieldName(row)) return;
    if (keyCode == WXK_UP) row = row == 0 ? last : row - 1;
    else if (keyCode == WXK_DOWN) row = row == last ? 0 : row + 1;
    else row = std::min(row + 1, last);
    // ChangeRow selects in the lists only when there is a values list, so with names alone the
    // selection has to be made here.
    SelectInLists(row);
    ChangeRow(row);
}

void WizDatFieldNamDefs1::OnCharHook(wxKeyEvent& event) {
    switch (event.GetKeyCode()) {
    case WXK_RETURN:
    case WXK_NUMPAD_ENTER: MoveSelection(WXK_RETURN); break;
    case WXK_UP:
    case WXK_NUMPAD_UP: MoveSelection(WXK_UP); break;
    case WXK_DOWN:
    case WXK_NUMPAD_DOWN: MoveSelection(WXK_DOWN); break;
    // Keys that are not skipped stop here; without the Skip no ordinary character would reach the
    // entry.
    default: event.Skip(); break;
    }
}

void WizDatFieldNamDefs1::OnFieldNameEnter(wxCommandEvent&) { MoveSelection(WXK_RETURN); }

// Accepted text goes straight into the selected row, even when empty; emptiness and duplicates are
// judged only when the row is left. The characters are tried in the order listed, not by position,
// so a pasted "A B/C" is reported for its slash.
void WizDatFieldNamDefs1::OnFieldNameText(wxCommandEvent&) {
    const int row = namesList->GetSelection();
    if (row == wxNOT_FOUND) return;
    const wxString text = nameEntry->GetValue();
    for (const wxUniChar refused : {wxUniChar('\\'), wxUniChar('/'), wxUniChar(' '), wxUniChar(',')}) {
        const int position = text.Find(refused);
        if (position == wxNOT_FOUND) continue;
        wxString message;
        if (refused == ' ') message = _("Field Name contains a blank space");
        else psprintf(message, _("Field Name '%1$s' contains invalid character %2$s"), text, wxString(refused));
        ShowWizardError(message, _("Invalid Field Name"));
        // The list still holds the last accepted name. For "AB" typed into "A/B" the entry returns
        // to "AB" with the cursor at 1; the minimum matters when a longer pasted text was refused
        // beyond the old name's end.
        nameEntry->ChangeValue(namesList->GetString(unsigned(row)));
        nameEntry->SetInsertionPoint(std::min(long(position), nameEntry->GetLastPosition()));
        return;
    }
    namesList->SetString(unsigned(row), text);
}

void WizDatFieldNamDefs1::OnWizPageChanged(wxWizardEvent& event) {
    event.Skip();
    FillFieldNames();
    if (!event.GetDirection()) return;
    FillFieldValues();
    // What follows happens once, at the first forward arrival, and replaces the constructor's
    // temporary title.
    if (subtitleSet) return;
    choice = m_dataSettings->sampleDataSource;
    SetLabelAndFit(subtitleText, _("Sample Data File Parameters"));
    subtitleSet = true;
}

void WizDatFieldNamDefs1::OnWizPageChanging(wxWizardEvent& event) {
    // The default button's press that came with an Enter taken by a list.
    const bool listEnter = m_listEnterAt != std::chrono::steady_clock::time_point() &&
                           std::chrono::steady_clock::now() - m_listEnterAt < std::chrono::seconds(1);
    // Cleared before the decision, so one Enter holds back one press at most and a later click on
    // the button works normally.
    m_listEnterAt = {};
    if (listEnter && event.GetDirection()) {
        event.Veto();
        return;
    }
    event.Skip();
    if (!event.GetDirection()) return;
    // A page left without being shown still hands over its names.
    if (int(namesList->GetCount()) != m_dataSettings->numFields) FillFieldNames();
    // Checking the selected row is enough here, since ChangeRow validates every other row as it is
    // left.
    if (!ValidateFieldName(selectedRow)) {
        nameEntry->SetFocus();
        event.Veto();
        return;
    }
    // Both arrays are rebuilt in row order only after validation, so a veto leaves the earlier
    // names untouched.
    names.clear();
    m_fieldNames->clear();
    for (unsigned i = 0; i < namesList->GetCount(); ++i) {
        names.Add(namesList->GetString(i));
        m_fieldNames->Add(namesList->GetString(i));
    }
}

}  // namespace zorpwiz
