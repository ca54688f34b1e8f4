/*
 * Builds and runs the editor of label-value pairs: two list boxes kept parallel by index, entry
 * fields under them, and two check boxes that switch the pair controls off in favour of an index
 * or a variable. Create must run first, because the other methods use its controls without
 * checking them. SetPairs and GetPairs convert between the lists and one flat array, while the
 * button handlers change both lists at the same index. The selection in `labels` decides which
 * pair Insert, Replace and Delete act on.
 */
#include "DrawingChartPairs.h"

#include <algorithm>

#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/intl.h>
#include <wx/listbox.h>
#include <wx/statbox.h>
#include <wx/stattext.h>

#include "DrawingChartText.h"
#include "MyDialog.h"
#include "MyMenu.h"
#include "MyTextCtrl.h"

// Lays the controls out from the top down, since a row's position depends on the measured height
// of the controls above it.
void ChartPairEditor::Create(MyMenu& m, MyDialog* d, int top) {
    menu = &m;
    dialog = d;
    const int W = d->GetSize().x;
    // For a dialog 600 wide, `column` is 210, `valueLeft` 20 + 210 + 10 = 240, and the buttons
    // further down start at 240 + 210 + 15 = 465.
    const int column = W * 35 / 100;
    const int left = 20, valueLeft = left + column + 10;

    // wxWidgets wants a static box created before the siblings it surrounds, so it is made here
    // and gets its size at the end, once the captions below are placed.
    box = new wxStaticBox(d, 6399, _("DDG Index / Label-Value Pairs"));
    useIndex = new wxCheckBox(d, 6131, _("Use DDG Index"), wxPoint(left, top), wxSize(column, -1));
    indexField = new wxTextCtrl(d, 6399, "0", wxPoint(valueLeft, top), wxSize(column, -1), wxTE_READONLY);
    // The taller control sets the row height and the check box is centred in it: with a field of
    // 23 and a check box of 17 it moves down by 3.
    const int rowHeight = std::max(indexField->GetSize().y, useIndex->GetSize().y);
    useIndex->Move(left, top + (rowHeight - useIndex->GetSize().y) / 2);
    const int variableTop = top + rowHeight + 8;
    useVariable = new wxCheckBox(d, 6132, _("Use Label-Value Variable"), wxPoint(left, variableTop),
                                 wxSize(column, -1));
    variableField = new MyTextCtrl(d, 6399, wxString(), wxPoint(valueLeft, variableTop), wxSize(column, -1),
                                   wxTE_RICH2, 0x144);
    useVariable->Move(left, variableTop + (rowHeight - useVariable->GetSize().y) / 2);

    const int captionTop = variableTop + rowHeight + 24;
    labelCaption = new wxStaticText(d, 6399, _("Label"), wxPoint(left, captionTop));
    valueCaption = new wxStaticText(d, 6399, _("Value"), wxPoint(valueLeft, captionTop));
    const int listTop = captionTop + labelCaption->GetSize().y + 2;
    const wxSize listSize(column, column * 61 / 100);
    labels = new wxListBox(d, 6129, wxPoint(left, listTop), listSize, 0, nullptr, wxLB_SINGLE);
    values = new MyListBox(d, 6130, wxPoint(valueLeft, listTop), listSize, 0, nullptr, wxLB_SINGLE);
    const wxFont fixed(9, wxFONTFAMILY_MODERN, wxFONTSTYLE_NORMAL, wxFONTWEIGHT_NORMAL);
    labels->SetFont(fixed);
    values->SetFont(fixed);

    const int fieldTop = listTop + listSize.y + 8;
    labelField = new MyTextCtrl(d, 6399, wxString(), wxPoint(left, fieldTop), wxSize(column, -1), wxTE_RICH2, 0x144);
    valueField =
        new MyTextCtrl(d, 6399, wxString(), wxPoint(valueLeft, fieldTop), wxSize(column, -1), wxTE_RICH2, 0x144);
    const int selectedTop = fieldTop + labelField->GetSize().y + 4;
    selectedLabelCaption = new wxStaticText(d, 6399, _("Selected Label"), wxPoint(left, selectedTop),
                                            wxSize(column, -1), wxALIGN_CENTRE_HORIZONTAL);
    selectedValueCaption = new wxStaticText(d, 6399, _("Selected Value"), wxPoint(valueLeft, selectedTop),
                                            wxSize(column, -1), wxALIGN_CENTRE_HORIZONTAL);

    const int buttonLeft = valueLeft + column + 15;
    const wxSize buttonSize(m.m_extraWidth + 75, -1);
    // Append lines up with the entry fields it reads. The other three are stacked upwards from the
    // bottom edge of the lists, which puts Delete on top, then Insert, then Replace; with buttons
    // 25 high they are 33 pixels apart.
    append = new wxButton(d, 6125, _("Append"), wxPoint(buttonLeft, fieldTop), buttonSize);
    replace = new wxButton(d, 6128, _("Replace"), wxDefaultPosition, buttonSize);
    const int buttonHeight = replace->GetSize().y;
    const int replaceTop = listTop + listSize.y - buttonHeight;
    replace->Move(buttonLeft, replaceTop);
    insert = new wxButton(d, 6127, _("Insert"), wxPoint(buttonLeft, replaceTop - 8 - buttonHeight), buttonSize);
    remove = new wxButton(d, 6126, _("Delete"), wxPoint(buttonLeft, replaceTop - 2 * (8 + buttonHeight)),
                          buttonSize);

    // The box starts 20 pixels above the first row, to leave room for its title, and ends 10 below
    // the captions.
    const int boxTop = top - 20;
    box->SetSize(10, boxTop, W - 20, CaptionBottom() + 10 - boxTop);
    // These three need a selected pair, and there is none yet; Append does not.
    remove->Disable();
    insert->Disable();
    replace->Disable();

    // The handlers sit on the dialog because command events travel up from the controls to their
    // parent. They hold `this`, so the editor must also stay at the same address: a copy would not
    // receive the events.
    d->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { OnChartPairAppend(); }, 6125);
    d->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { OnChartPairDelete(); }, 6126);
    d->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { OnChartPairInsert(); }, 6127);
    d->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { OnChartPairReplace(); }, 6128);
    d->Bind(wxEVT_LISTBOX, [this](wxCommandEvent&) { OnChartLabelSelect(); }, 6129);
    d->Bind(wxEVT_LISTBOX, [this](wxCommandEvent&) { OnChartValueSelect(); }, 6130);
    // The two ids are the first and last of a range, so one handler serves both check boxes and
    // tells them apart by the event's id.
    d->Bind(wxEVT_CHECKBOX, [this](wxCommandEvent& e) { UpdateChartDataSource(e.GetId()); }, 6131, 6132);
}

int ChartPairEditor::CaptionBottom() const {
    return selectedLabelCaption->GetPosition().y + selectedLabelCaption->GetSize().y;
}

// The split yields as many values as labels, which gives the lists equal lengths. Button states
// are not touched here; UpdateChartDataSource works them out from the selection.
void ChartPairEditor::SetPairs(const wxArrayString& elements) {
    wxArrayString l, v;
    SplitChartElements(elements, l, v);
    labels->Clear();
    values->Clear();
    if (!l.empty()) {
        labels->Append(l);
        values->Append(v);
    }
}

// The label list sets the count, so the result has an even number of elements: three pairs give
// six, and a label without a value is followed by an empty string.
wxArrayString ChartPairEditor::GetPairs() const {
    wxArrayString elements;
    for (unsigned i = 0; i < labels->GetCount(); ++i) {
        elements.Add(labels->GetString(i));
        elements.Add(i < values->GetCount() ? values->GetString(i) : wxString());
    }
    return elements;
}

void ChartPairEditor::EnablePairButtons(bool on) {
    remove->Enable(on);
    insert->Enable(on);
    replace->Enable(on);
}

// The leading `::` is needed to reach the free function, as the plain name would find this member.
// Both strings change in place, so the caller stores the same text that the fields now show.
void ChartPairEditor::NormalizeChartPair(wxString& label, wxString& value) {
    ::NormalizeChartPair(*menu, label, value);
    labelField->SetValue(label);
    valueField->SetValue(value);
}

// Shared by Append, Insert and Replace. An empty label or value is refused before anything
// changes; in either case the label field ends up focused with its text selected, ready to be
// typed over.
void ChartPairEditor::EditPair(PairEdit edit) {
    wxString label = labelField->GetValue(), value = valueField->GetValue();
    if (label.empty() || value.empty()) {
        const wxString title = edit == PairEdit::Append   ? _("Unable to Append")
                               : edit == PairEdit::Insert ? _("Unable to Insert")
                                                          : _("Unable to Replace");
        menu->ShowMessage(_("Label or Value is empty"), title, wxOK | wxICON_ERROR);
    } else {
        NormalizeChartPair(label, value);
        // Append ignores this selection. Insert and Replace leave the lists alone when there is
        // none.
        const int s = labels->GetSelection();
        if (edit == PairEdit::Append) {
            labels->Append(label);
            values->Append(value);
            const int last = int(labels->GetCount()) - 1;
            labels->SetSelection(last);
            values->SetSelection(last);
            // The new last pair is now selected, so the buttons that need a selection become
            // usable.
            EnablePairButtons(true);
        } else if (s != wxNOT_FOUND && edit == PairEdit::Insert) {
            // The new pair goes in front of the selected one and takes over its index. With A, B
            // and B selected (s = 1), the result is A, new, B, and selecting 1 again marks the new
            // pair.
            labels->Insert(label, unsigned(s));
            values->Insert(value, unsigned(s));
            labels->SetSelection(s);
            values->SetSelection(s);
        } else if (s != wxNOT_FOUND) {
            labels->SetString(unsigned(s), label);
            values->SetString(unsigned(s), value);
            // Selecting again keeps both lists on the edited pair, whatever SetString did to the
            // selection.
            labels->SetSelection(s);
            values->SetSelection(s);
        }
    }
    // In wxWidgets, -1, -1 selects the whole text.
    labelField->SetSelection(-1, -1);
    labelField->SetFocus();
}

void ChartPairEditor::OnChartPairAppend() { EditPair(PairEdit::Append); }
void ChartPairEditor::OnChartPairInsert() { EditPair(PairEdit::Insert); }
void ChartPairEditor::OnChartPairReplace() { EditPair(PairEdit::Replace); }

// Removes the same index from both lists, as deleting from one alone would shift later values onto
// the wrong labels. The entry fields keep their text, so a deleted pair that was shown there can
// be appended again.
void ChartPairEditor::OnChartPairDelete() {
    const int s = labels->GetSelection();
    if (s == wxNOT_FOUND) return;
    labels->Delete(unsigned(s));
    if (unsigned(s) < values->GetCount()) values->Delete(unsigned(s));
    // The lists may select a neighbour themselves; nothing stays selected.
    labels->SetSelection(wxNOT_FOUND);
    values->SetSelection(wxNOT_FOUND);
    EnablePairButtons(false);
}

// `i` must be a valid label index; the value is checked here, the label is not. Setting a
// selection from code raises no wxEVT_LISTBOX, so the two select handlers do not set each other
// off.
void ChartPairEditor::SelectPair(int i) {
    labels->SetSelection(i);
    values->SetSelection(i);
    labelField->SetValue(labels->GetString(unsigned(i)));
    valueField->SetValue(unsigned(i) < values->GetCount() ? values->GetString(unsigned(i)) : wxString());
    EnablePairButtons(true);
    append->Enable();
}

void ChartPairEditor::OnChartLabelSelect() {
    const int s = labels->GetSelection();
    if (s == wxNOT_FOUND) return;
    SelectPair(s);
    labelField->SetSelection(-1, -1);
    labelField->SetFocus();
}

// A value without a label at its index is ignored, because SelectPair would read that label. Focus
// goes to the value field here and to the label field in OnChartLabelSelect, following the list
// that was clicked.
void ChartPairEditor::OnChartValueSelect() {
    const int s = values->GetSelection();
    if (s == wxNOT_FOUND || unsigned(s) >= labels->GetCount()) return;
    SelectPair(s);
    valueField->SetSelection(-1, -1);
    valueField->SetFocus();
}

// `id` matters just for clearing the other check box; with id 0 neither is cleared and the enable
// states are merely recomputed.
void ChartPairEditor::UpdateChartDataSource(int id) {
    if (id == 6132 && useVariable->GetValue()) useIndex->SetValue(false);
    if (id == 6131 && useIndex->GetValue()) useVariable->SetValue(false);
    const bool index = useIndex->GetValue(), variable = useVariable->GetValue();
    indexField->Enable(index);
    // The index takes precedence: should both boxes be set when id is 0, the variable field stays
    // disabled.
    variableField->Enable(variable && !index);
    // Pair mode alone is not enough for Delete, Insert and Replace, which also need a selected
    // pair.
    EnablePairButtons(!index && !variable && labels->GetSelection() != wxNOT_FOUND);
    const bool pairs = !index && !variable;
    // The element type is spelled out because the pointers are of different classes, from which no
    // common type could be deduced.
    for (wxWindow* w : std::initializer_list<wxWindow*>{append, labelCaption, valueCaption, labels, values,
                                                        labelField, valueField, selectedLabelCaption,
                                                        selectedValueCaption})
        w->Enable(pairs);
}
