// The two blocks under the chart rows: the DDG code with its sample lines,
// and the colour-table editor of "/ColorTable".
#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/combobox.h>
#include <wx/intl.h>
#include <wx/listbox.h>
#include <wx/sizer.h>
#include <wx/statbox.h>

#include <algorithm>
#include <array>
#include <initializer_list>

#include "ColorHelpers.h"
#include "MyDialog.h"
#include "MyMenu.h"
#include "MyTextCtrl.h"
#include "ParamsChartBlocks.h"
#include "ParamsDialog.h"
#include "ParamsPageRules.h"

namespace {

// Looked up by name, so the index follows the key table if rows are moved there.
const int kColorTableKey = params::FindParamKey("/ColorTable");

// These values index tableButtons and also the labels and ids arrays in CreateColorTableEditor, so
// the three orders must stay the same. The window ids themselves do not run in this order.
enum { kDelete, kInsert, kReplace, kAppend, kSave, kClear };

// The cast is unchecked: it relies on the value control of this row having been created as a combo
// box.
wxComboBox* ColorTableCombo(const ParamsPages& pages) {
    return static_cast<wxComboBox*>(pages.rows[size_t(kColorTableKey)].value);
}

wxFont FixedFont() { return wxFont(9, wxFONTFAMILY_MODERN, wxFONTSTYLE_NORMAL, wxFONTWEIGHT_NORMAL); }

}  // namespace

// Completes row 0 with its value field and check box and keeps the buttons and the list in pages
// for the handlers. Those handlers capture pages by reference, so it has to outlive the dialog's
// event handling.
wxSizer* CreateDDGCodeBlock(ParamsPages& pages, const ParamsValues& values) {
    wxWindow* page = pages.pageWindows[kChartPage];
    ParamsPages::Row& row = pages.rows[0];
    row.page = kChartPage;
    wxString code = values.present[0] ? values.values[0] : wxString();
    // The field shows the code without its slash: a value "/12" appears as "12".
    if (code.StartsWith("/")) code.erase(0, 1);
    // Read-only for typing; the text changes through OnDDGCodeSave, which builds it from the
    // selected list rows.
    auto* field = new MyTextCtrl(page, 6399, code, wxDefaultPosition, wxSize(90, -1), wxTE_RICH2 | wxTE_READONLY,
                                 0x111);
    row.value = field;
    // The id is 6226 plus the row index, here 0. The dialog's check-box handler subtracts 6226 to
    // find the row again.
    row.box = new wxCheckBox(page, 6226, _("Use DDG Code"));
    // Called after the field and the box are both stored in the row, since the row's state
    // concerns the two together.
    pages.InitParamRow(0, values.present[0]);
    auto* samples = new wxButton(page, 6135, _("DDG Code Samples"));
    pages.ddgShow = new wxButton(page, 6134, _("Show/Edit"));
    pages.ddgSave = new wxButton(page, 6136, _("Save"));
    pages.ddgClear = new wxButton(page, 6137, _("Clear "));
    pages.ddgCancel = new wxButton(page, 6138, _("Cancel"));
    pages.ddgList = new wxListBox(page, 6399, wxDefaultPosition, wxSize(-1, 110), params::DDGCodeRowTexts(),
                                  wxLB_MULTIPLE);
    pages.ddgList->SetFont(FixedFont());
    // These three act on the open list, so they stay off until Show/Edit opens it.
    for (wxButton* b : {pages.ddgSave, pages.ddgClear, pages.ddgCancel}) b->Enable(false);

    auto* frame = new wxStaticBoxSizer(new wxStaticBox(page, 6399, _("DDG Code")), wxVERTICAL);
    auto* top = new wxBoxSizer(wxHORIZONTAL);
    top->Add(row.box, 0, wxALIGN_CENTER_VERTICAL);
    top->Add(field, 0, wxLEFT, 10);
    top->Add(samples, 0, wxLEFT, 20);
    frame->Add(top, 0, wxALL, 4);
    auto* bottom = new wxBoxSizer(wxHORIZONTAL);
    auto* buttons = new wxBoxSizer(wxVERTICAL);
    buttons->Add(pages.ddgShow, 0, wxEXPAND);
    for (wxButton* b : {pages.ddgSave, pages.ddgClear, pages.ddgCancel}) buttons->Add(b, 0, wxEXPAND | wxTOP, 7);
    bottom->Add(buttons, 0);
    bottom->Add(pages.ddgList, 1, wxEXPAND | wxLEFT, 15);
    frame->Add(bottom, 1, wxEXPAND | wxALL, 4);
    // Hidden after it has been added to the sizer, so that showing it later needs just a new
    // layout.
    pages.ddgList->Hide();

    MyDialog* dialog = pages.dialog;
    // Button events travel up from the page to the dialog, so binding there by id is enough.
    dialog->Bind(wxEVT_BUTTON, [&pages](wxCommandEvent&) { pages.OnDDGCodeShowEdit(); }, 6134);
    dialog->Bind(wxEVT_BUTTON, [&pages](wxCommandEvent&) { pages.OnDDGCodeSave(); }, 6136);
    dialog->Bind(wxEVT_BUTTON, [&pages](wxCommandEvent&) { pages.OnDDGCodeClear(); }, 6137);
    dialog->Bind(wxEVT_BUTTON, [&pages](wxCommandEvent&) { pages.OnDDGCodeCancel(); }, 6138);
    return frame;
}

namespace {

// Switches between two states: list closed with Show/Edit enabled, or list open with Save, Clear
// and Cancel enabled. The parent is laid out again because a hidden window takes no room in its
// sizer.
void SetDDGListShown(ParamsPages& pages, bool shown) {
    pages.ddgList->Show(shown);
    pages.ddgShow->Enable(!shown);
    for (wxButton* b : {pages.ddgSave, pages.ddgClear, pages.ddgCancel}) b->Enable(shown);
    if (wxWindow* parent = pages.ddgList->GetParent()) parent->Layout();
}

}  // namespace

// Refills the list from the field each time it opens, which is why Cancel has nothing to restore.
void ParamsPages::OnDDGCodeShowEdit() {
    const auto selected = params::DDGCodeRows(ValueText(0));
    // Runs from the last row to the first, so the topmost selected row is the last one to be set.
    for (int i = params::kDDGCodeRowCount - 1; i >= 0; --i) {
        if (selected[size_t(i)])
            ddgList->SetSelection(i);
        else
            ddgList->Deselect(i);
    }
    SetDDGListShown(*this, true);
}

// Turns the selected rows into one flag each and derives the code from them. The result goes into
// the field, from which the row's value is later read.
void ParamsPages::OnDDGCodeSave() {
    std::array<bool, params::kDDGCodeRowCount> selected{};
    for (int i = 0; i < params::kDDGCodeRowCount; ++i) selected[size_t(i)] = ddgList->IsSelected(i);
    const wxString code = params::DDGCodeFromRows(selected);
    auto* field = static_cast<MyTextCtrl*>(rows[0].value);
    field->SetValue(code);
    // With no row selected there is no code, so the parameter is marked as not present.
    if (code.empty()) InitParamRow(0, false);
    SetDDGListShown(*this, false);
}

// Clears the selection in the list alone; the field keeps its code until Save.
void ParamsPages::OnDDGCodeClear() {
    for (int i = 0; i < params::kDDGCodeRowCount; ++i) ddgList->Deselect(i);
}

void ParamsPages::OnDDGCodeCancel() { SetDDGListShown(*this, false); }

// The list box is a working copy of the "/ColorTable" combo. Edits stay in the list until
// OnColorTableSave copies them back, so the combo has to exist and be filled before this runs.
wxSizer* CreateColorTableEditor(ParamsPages& pages) {
    wxWindow* page = pages.pageWindows[kChartPage];
    MyMenu& menu = *pages.menu;
    pages.tableList = new wxListBox(page, 6142, wxDefaultPosition, wxSize(200, 100));
    pages.tableList->SetFont(FixedFont());
    pages.tableList->Append(ColorTableCombo(pages)->GetStrings());
    pages.tableColor = new wxComboBox(page, 6048, wxString(), wxDefaultPosition, wxSize(160, -1), 0, nullptr,
                                      wxCB_READONLY | wxCB_DROPDOWN);
    pages.tableColor->Append(NameListLines(menu.m_colorNames));
    pages.tablePattern = new wxComboBox(page, 6314, wxString(), wxDefaultPosition, wxSize(160, -1), 0, nullptr,
                                        wxCB_READONLY | wxCB_DROPDOWN);
    pages.tablePattern->Append(NameListLines(menu.m_patternNames));
    if (!pages.tablePattern->IsListEmpty()) pages.tablePattern->SetSelection(0);
    // Colours of the table that the host does not know stand at the end.
    for (const wxString& entry : pages.tableList->GetStrings()) {
        wxString colour, pattern;
        unsigned flags = 0;
        GetTextFlowQualifier(menu, entry, colour, pattern, flags);
        // The search is case-sensitive. Once appended, a colour is found by later entries, so it
        // is not added twice.
        if (colour != NoColorName() && pages.tableColor->FindString(colour, true) == wxNOT_FOUND)
            pages.tableColor->Append(colour);
    }
    static const char* const labels[6] = {"Delete", "Insert", "Replace", "Append", "Save", "Clear "};
    static const int ids[6] = {6144, 6145, 6146, 6143, 6147, 6148};
    auto* buttons = new wxBoxSizer(wxVERTICAL);
    for (int i = 0; i < 6; ++i) {
        // The labels are static and are therefore translated when the button is made, not when the
        // array is initialised.
        pages.tableButtons[i] = new wxButton(page, ids[i], wxGetTranslation(labels[i]));
        buttons->Add(pages.tableButtons[i], 0, wxEXPAND | (i ? wxTOP : 0), 4);
    }
    // Delete, Insert and Replace work at a selected entry, and none is selected yet.
    for (int i : {kDelete, kInsert, kReplace}) pages.tableButtons[i]->Enable(false);

    auto* frame = new wxStaticBoxSizer(new wxStaticBox(page, 6399, _("Color Table")), wxHORIZONTAL);
    auto* left = new wxBoxSizer(wxVERTICAL);
    left->Add(pages.tableList, 1, wxEXPAND);
    left->Add(pages.tableColor, 0, wxTOP, 8 + menu.m_extraHeight / 4);
    left->Add(pages.tablePattern, 0, wxTOP, 2);
    frame->Add(left, 1, wxEXPAND | wxALL, 4);
    frame->AddSpacer(30);  // the colour box's sample
    frame->Add(buttons, 0, wxALL, 4);

    MyDialog* dialog = pages.dialog;
    dialog->Bind(wxEVT_LISTBOX, [&pages](wxCommandEvent&) { pages.OnColorTableEntrySelect(); }, 6142);
    // The argument tells OnColorTableEdit what to do: 0 appends, 1 inserts, 2 replaces.
    dialog->Bind(wxEVT_BUTTON, [&pages](wxCommandEvent&) { pages.OnColorTableEdit(0); }, 6143);
    dialog->Bind(wxEVT_BUTTON, [&pages](wxCommandEvent&) { pages.OnColorTableDelete(); }, 6144);
    dialog->Bind(wxEVT_BUTTON, [&pages](wxCommandEvent&) { pages.OnColorTableEdit(1); }, 6145);
    dialog->Bind(wxEVT_BUTTON, [&pages](wxCommandEvent&) { pages.OnColorTableEdit(2); }, 6146);
    dialog->Bind(wxEVT_BUTTON, [&pages](wxCommandEvent&) { pages.OnColorTableSave(); }, 6147);
    dialog->Bind(wxEVT_BUTTON, [&pages](wxCommandEvent&) { pages.OnColorTableClear(); }, 6148);
    // The combo only shows the table: a choice jumps back to the first entry.
    dialog->Bind(wxEVT_COMBOBOX, [&pages](wxCommandEvent&) {
        wxComboBox* combo = ColorTableCombo(pages);
        // An empty combo has no first entry to go back to.
        if (!combo->IsListEmpty()) combo->SetSelection(0);
    }, 6149);
    return frame;
}

namespace {

// Setting a combo's selection from code sends no event, so the dialog's handler is called directly
// with a made-up one. Without a registered sample there is nothing to redraw.
void RedrawTableSample(ParamsPages& pages) {
    if (pages.dialog->FindSampleSlot(6048) == wxNOT_FOUND) return;
    wxCommandEvent redraw(wxEVT_COMBOBOX, 6048);
    pages.dialog->OnColorSelect(redraw);
}

void EnableTableButtons(ParamsPages& pages, std::initializer_list<int> which, bool on) {
    for (int i : which) pages.tableButtons[i]->Enable(on);
}

}  // namespace

// Matches the editor to the row's check box. The list is reloaded from the combo, so edits that
// were not saved are lost when the box is switched; when off, the list is left empty.
void ParamsPages::OnColorTableCheck() {
    const bool on = rows[size_t(kColorTableKey)].box->IsChecked();
    wxComboBox* combo = ColorTableCombo(*this);
    tableList->Clear();
    combo->Enable(on);
    for (wxWindow* w : {static_cast<wxWindow*>(tableList), static_cast<wxWindow*>(tableColor),
                        static_cast<wxWindow*>(tablePattern)})
        w->Enable(on);
    for (wxButton* b : tableButtons) b->Enable(on);
    if (!on) return;
    tableList->Append(combo->GetStrings());
    if (tableList->IsEmpty()) {
        // An empty table still allows Append, Save and Clear, which need no selected entry.
        EnableTableButtons(*this, {kDelete, kInsert, kReplace}, false);
        return;
    }
    tableList->SetSelection(0);
    // SetSelection sends no event either, so the handler is called to load the entry into the two
    // boxes.
    OnColorTableEntrySelect();
}

// Splits the selected entry into colour and pattern and shows each part in its box, ready to be
// changed and put back with Replace.
void ParamsPages::OnColorTableEntrySelect() {
    const int at = tableList->GetSelection();
    if (at == wxNOT_FOUND) return;
    wxString colour, pattern;
    unsigned flags = 0;
    GetTextFlowQualifier(*menu, tableList->GetString(unsigned(at)), colour, pattern, flags);
    auto select = [](wxComboBox* box, const wxString& part) {
        // A missing or unlisted part falls back to the first item.
        const int i = part.empty() ? 0 : box->FindString(part, true);
        box->SetSelection(i == wxNOT_FOUND ? 0 : i);
    };
    select(tableColor, colour);
    select(tablePattern, pattern);
    RedrawTableSample(*this);
    tableList->SetFocus();
    for (wxButton* b : tableButtons) b->Enable(true);
}

void ParamsPages::OnColorTableEdit(int how) {
    static const char* const titles[3] = {"Unable to Append Color", "Unable to Insert Color",
                                          "Unable to Replace Color"};
    const wxString colour = tableColor->GetValue(), pattern = tablePattern->GetValue();
    // Checked before the list is touched, so a refused entry leaves the table as it was.
    if (IsGradientColor(*menu, colour) && pattern != NoPatternName()) {
        menu->ShowMessage(_("If the color is a gradient, patterns are not allowed."), wxGetTranslation(titles[how]),
                          wxOK | wxICON_ERROR);
        return;
    }
    const wxString entry = params::ColorTableEntry(colour, pattern, NoColorName(), NoPatternName());
    const int at = tableList->GetSelection();
    if (how == 0) {
        // Append returns the new index, which is then selected. This gives the buttons enabled
        // next an entry to work on, even if the table was empty before.
        tableList->SetSelection(int(tableList->Append(entry)));
        EnableTableButtons(*this, {kInsert, kDelete, kReplace, kSave, kClear}, true);
        return;
    }
    if (at == wxNOT_FOUND) return;
    if (how == 1) {
        // The new entry goes in front of the selected one: inserting X at index 1 of A B gives A X
        // B. Selecting the same index again then marks X.
        tableList->Insert(entry, unsigned(at));
        tableList->SetSelection(at);
    } else {
        tableList->SetString(unsigned(at), entry);
    }
}

void ParamsPages::OnColorTableDelete() {
    const int at = tableList->GetSelection();
    if (at == wxNOT_FOUND) return;
    tableList->Delete(unsigned(at));
    // Turned off first; if an entry remains, OnColorTableEntrySelect turns them on again.
    EnableTableButtons(*this, {kInsert, kDelete, kReplace}, false);
    if (tableList->IsEmpty()) {
        EnableTableButtons(*this, {kSave, kClear}, false);
        if (!tableColor->IsListEmpty()) tableColor->SetSelection(0);
        if (!tablePattern->IsListEmpty()) tablePattern->SetSelection(0);
        return;
    }
    // The selection stays at the same index or moves to the new last entry. Deleting index 2 of
    // three entries selects 1, deleting index 0 selects 0.
    tableList->SetSelection(std::min(at, int(tableList->GetCount()) - 1));
    OnColorTableEntrySelect();
}

// Empties the working list; the combo keeps its entries.
void ParamsPages::OnColorTableClear() {
    tableList->Clear();
    EnableTableButtons(*this, {kDelete, kInsert, kReplace, kSave, kClear}, false);
}

// Copies the list to the combo, which is where ParamsPages::Read takes the table from. Edits that
// are not saved here do not reach the command.
void ParamsPages::OnColorTableSave() {
    wxComboBox* combo = ColorTableCombo(*this);
    combo->Clear();
    combo->Append(tableList->GetStrings());
    if (!combo->IsListEmpty()) combo->SetSelection(0);
}

// The positions come from the controls' rectangles, so an earlier call would place the samples
// wrongly. Row samples belong to the scrolled chart area, the editor's sample to the chart page
// itself.
void RegisterParamsSamples(ParamsPages& pages) {
    MyDialog& dialog = *pages.dialog;
    for (const ParamsPages::Row& row : pages.rows) {
        if (!row.pattern) continue;
        const wxRect r = row.value->GetRect();
        dialog.AddColorSample(row.spec.valueId, row.spec.patternId, r.GetRight() + 15, r.GetTop(), 24, row.value,
                              pages.chartArea, -1, -1, 0, -1, -1, 0);
    }
    const wxRect r = pages.tableColor->GetRect();
    const bool large = pages.menu->m_extraHeight > 0;
    dialog.AddColorSample(6048, 6314, r.GetRight() + 13, r.GetTop() - (large ? 1 : 0), large ? 24 : 22,
                          pages.tableColor, pages.pageWindows[kChartPage], -1, -1, 0, -1, -1, 0);
}
