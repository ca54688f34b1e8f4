// The parameter rows of the chart, OMR and Miscellaneous pages: a check box
// and the value control the key's row asks for.
#include <wx/checkbox.h>
#include <wx/combobox.h>
#include <wx/intl.h>
#include <wx/notebook.h>
#include <wx/sizer.h>
#include <wx/statbox.h>
#include <wx/stattext.h>

#include "ColorHelpers.h"
#include "MyDialog.h"
#include "MyMenu.h"
#include "MyTextCtrl.h"
#include "ParamsDialog.h"
#include "ParamsPageRules.h"
#include "ParamsRows.h"

using params::RowControl;

namespace {

// Builds, fills, reads and lays out the controls of the parameter rows on three dialog pages.
// CreateParamRows has to run first: it creates each row's controls on the right parent window and
// stores them in pages.rows, which the other functions share. The PlaceChartRows, PlaceOMRRows and
// PlaceMiscRows functions then put those controls into sizers without creating new value controls.
// Later, OnParamCheck switches a row on or off, while ValueText and SetValueText move text between
// a row and its caller.
constexpr int kFirstCheckId = 6226;
// These indexes are looked up during static initialisation, so FindParamKey must not depend on
// objects of another source file that are themselves built at start-up.
const int kColorTableKey = params::FindParamKey("/ColorTable");
const int kOMRConfigKey = params::FindParamKey("/OMRconfig");
const int kPlotSymbolKey = params::FindParamKey("/PlotSymbol");

wxComboBox* MakeCombo(wxWindow* parent, int id, long style) {
    return new wxComboBox(parent, id, wxString(), wxDefaultPosition, wxSize(120, -1), 0, nullptr,
                          style | wxCB_DROPDOWN);
}

MyTextCtrl* MakeField(wxWindow* parent, const wxString& value, bool rich, int width = 120) {
    return new MyTextCtrl(parent, 6399, value, wxDefaultPosition, wxSize(width, -1), rich ? wxTE_RICH2 : 0,
                          rich ? 0x133 : 0x1144);
}

// Selects `text` by exact case and appends it when the list lacks it, so a colour that was
// filtered out or is unknown still shows. An empty text that is not in the list clears the
// selection.
void Select(wxComboBox* combo, const wxString& text) {
    int at = combo->FindString(text, true);
    if (at == wxNOT_FOUND && !text.empty()) at = combo->Append(text);
    combo->SetSelection(at);
}

// The colour and pattern of a colour key's value.
void FillColorRow(MyMenu& menu, ParamsPages::Row& row, const wxString& value) {
    // The cast relies on the caller passing a Color row, whose value control and pattern control
    // are both combos.
    auto* colour = static_cast<wxComboBox*>(row.value);
    // An empty array selects the first entry of each list; the emptiness tests avoid selecting
    // index 0 in a list without entries.
    if (value == "[]" || value == "[ ]") {
        colour->SetSelection(colour->IsListEmpty() ? wxNOT_FOUND : 0);
        row.pattern->SetSelection(row.pattern->IsListEmpty() ? wxNOT_FOUND : 0);
        return;
    }
    wxString name, pattern;
    unsigned flags = 0;
    GetTextFlowQualifier(menu, value, name, pattern, flags);
    Select(colour, name);
    // A pattern the list lacks is kept like a colour, so that an unchanged
    // OK does not drop it.
    if (!pattern.empty() && pattern != NoPatternName() && row.pattern->FindString(pattern, true) == wxNOT_FOUND)
        row.pattern->Append(pattern);
    // The search is repeated because the pattern may just have been appended. Not found (-1) and
    // position 0 both end at the first entry.
    const int at = row.pattern->FindString(pattern, true);
    row.pattern->SetSelection(at > 0 ? at : (row.pattern->IsListEmpty() ? wxNOT_FOUND : 0));
}

}  // namespace

// The key indexes form consecutive ranges, chart, then miscellaneous, then OMR, so the tests must
// stay in this order.
int ParamsPageOf(int index) {
    if (index <= params::kChartKeyLast) return kChartPage;
    if (index <= params::kMiscKeyLast) return kMiscPage;
    return kOMRPage;
}

// Needs the menu, the page windows, the chart area and the defaults in `pages` to be set before
// the call.
void CreateParamRows(ParamsPages& pages, const ParamsValues& values) {
    MyMenu& menu = *pages.menu;
    const wxArrayString colours = NameListLines(menu.m_colorNames);
    const wxArrayString patterns = NameListLines(menu.m_patternNames);
    pages.rows.resize(params::kParamKeyCount);
    for (int k = 0; k < params::kParamKeyCount; ++k) pages.rows[size_t(k)].index = k;

    // Index 0 is the DDG code, which is no ordinary row: it gets its index above but no controls
    // here.
    for (int k = 1; k < params::kParamKeyCount; ++k) {
        ParamsPages::Row& row = pages.rows[size_t(k)];
        row.page = ParamsPageOf(k);
        row.spec = params::ParamRowSpec(k);
        wxWindow* parent = row.page == kChartPage ? pages.chartArea : pages.pageWindows[row.page];
        // A key that the command lacks still shows its default, in controls that InitParamRow then
        // disables.
        wxString value = values.present[k] ? values.values[k] : pages.defaults[size_t(k)];
        switch (row.spec.control) {
            case RowControl::RichText:
            case RowControl::Text:
                // "/PlotSymbol" shows "null" for an empty value or array; SetValueText applies the
                // same rule.
                if (k == kPlotSymbolKey && (value.empty() || value == "[]" || value == "[ ]")) value = "null";
                row.value = MakeField(parent, value, row.spec.control == RowControl::RichText);
                break;
            case RowControl::ReadOnlyCombo:
            case RowControl::EditableCombo: {
                auto* combo = MakeCombo(parent, row.spec.valueId,
                                        row.spec.control == RowControl::ReadOnlyCombo ? wxCB_READONLY : 0);
                // The list is copied because PreselectChoice may add the value to it. The combo is
                // filled after that call, so the returned index is valid in it.
                wxArrayString choices = row.spec.choices;
                const int at = params::PreselectChoice(k, choices, value);
                combo->Append(choices);
                combo->SetSelection(at);
                row.value = combo;
                break;
            }
            case RowControl::Color: {
                auto* combo = MakeCombo(parent, row.spec.valueId, wxCB_READONLY);
                for (const wxString& name : colours)
                    if (row.spec.gradients || !IsGradientColor(menu, name)) combo->Append(name);
                row.pattern = MakeCombo(parent, row.spec.patternId, wxCB_READONLY);
                row.pattern->Append(patterns);
                row.value = combo;
                // Comes after both lists are filled, since names that are missing then would be
                // appended as extra entries.
                FillColorRow(menu, row, value);
                break;
            }
            case RowControl::ColorTable: {
                auto* combo = MakeCombo(parent, row.spec.valueId, wxCB_READONLY);
                combo->Append(params::SplitColorTable(value));
                if (!combo->IsListEmpty()) combo->SetSelection(0);
                combo->SetToolTip(_("Edit ColorTable values using Color Table dialog below."));
                row.value = combo;
                break;
            }
            case RowControl::OMRConfig: {
                wxString fields[4];
                params::SplitOMRConfig(value, fields);
                static const char* const tips[4] = {"Enter width (in points).", "Enter height (in points).",
                                                    "Enter spacing (in points).", "Enter a configuration string."};
                for (int i = 0; i < 4; ++i) {
                    // The three measures are narrow rich fields; the configuration string gets a
                    // wider plain one.
                    row.omrFields[i] = MakeField(parent, fields[i], i < 3, i < 3 ? 50 : 100);
                    row.omrFields[i]->SetToolTip(wxGetTranslation(tips[i]));
                }
                // The first field also stands in as the row's value control, so code that enables
                // or reads row.value works without a special case.
                row.value = row.omrFields[0];
                break;
            }
        }
        // The check box id is 6226 plus the key index, so row 1 has 6227. The label is the key
        // without its slash.
        row.box = new wxCheckBox(parent, kFirstCheckId + k, params::ParamKey(k).Mid(1));
        if (k == kColorTableKey) row.box->SetToolTip(_("Edit ColorTable values using Color Table dialog below."));
        // Must come last in the loop, as it uses the check box and the value control without
        // testing them for null.
        pages.InitParamRow(k, values.present[k]);
    }
}

void ParamsPages::InitParamRow(int index, bool present) {
    Row& row = rows[size_t(index)];
    row.box->SetValue(present);
    row.value->Enable(present);
    if (row.pattern) row.pattern->Enable(present);
    // The four OMR fields are null in rows of other kinds.
    for (MyTextCtrl* f : row.omrFields)
        if (f) f->Enable(present);
}

void ParamsPages::OnParamCheck(int index) {
    if (index < 0 || size_t(index) >= rows.size()) return;
    Row& row = rows[size_t(index)];
    const bool on = row.box->IsChecked();
    // The colour table has its own handler, which takes over completely; the steps below are not
    // run for it.
    if (index == kColorTableKey) {
        OnColorTableCheck();
        return;
    }
    row.value->Enable(on);
    for (MyTextCtrl* f : row.omrFields)
        if (f) f->Enable(on);
    // Rows with a pattern combo are the colour rows; the others have no sample to redraw.
    if (!row.pattern) return;
    row.pattern->Enable(on);
    // The sample follows: an unchecked key's sample is cleared although its
    // combo is now disabled.
    if (dialog->FindSampleSlot(row.spec.valueId) == wxNOT_FOUND) return;
    // The handler is called directly with a made-up selection event that carries the colour
    // combo's id. For an unchecked key, the address of ColorSampleClear as client data tells it to
    // clear the sample.
    wxCommandEvent redraw(wxEVT_COMBOBOX, row.spec.valueId);
    if (!on) redraw.SetClientData(&MyDialog::ColorSampleClear);
    dialog->OnColorSelect(redraw);
}

// Gives the text of row.value alone: the colour without its pattern in a colour row, the selected
// entry in the "/ColorTable" row, and the width field in the "/OMRconfig" row. A row without a
// value control gives an empty text.
wxString ParamsPages::ValueText(int index) const {
    const Row& row = rows[size_t(index)];
    if (auto* field = dynamic_cast<MyTextCtrl*>(row.value)) return field->GetValue();
    if (auto* combo = dynamic_cast<wxComboBox*>(row.value)) return combo->GetValue();
    return wxString();
}

void ParamsPages::SetValueText(int index, const wxString& text) {
    Row& row = rows[size_t(index)];
    // Has to be tested before the text-field case below, because row.value is the width field here
    // and would otherwise take the whole text.
    if (index == kOMRConfigKey) {
        wxString fields[4];
        params::SplitOMRConfig(text, fields);
        for (int i = 0; i < 4; ++i) row.omrFields[i]->SetValue(fields[i]);
        return;
    }
    if (row.spec.control == RowControl::Color) {
        FillColorRow(*menu, row, text);
        return;
    }
    if (row.spec.control == RowControl::ColorTable) {
        auto* combo = static_cast<wxComboBox*>(row.value);
        // The old entries are dropped first, so the combo lists just the entries of the new text,
        // with the first one selected.
        combo->Clear();
        combo->Append(params::SplitColorTable(text));
        if (!combo->IsListEmpty()) combo->SetSelection(0);
        return;
    }
    if (auto* field = dynamic_cast<MyTextCtrl*>(row.value)) {
        field->SetValue(index == kPlotSymbolKey && (text.empty() || text == "[]" || text == "[ ]") ? wxString("null")
                                                                                                   : text);
        return;
    }
    auto* combo = static_cast<wxComboBox*>(row.value);
    // Starts from the combo's present entries, including ones appended earlier, so setting the
    // same unusual value twice does not list it twice.
    wxArrayString choices = combo->GetStrings();
    wxString value = text;
    const int at = params::PreselectChoice(index, choices, value);
    // PreselectChoice appends one entry at most, so the last one is all the combo can be missing.
    if (choices.size() > combo->GetCount()) combo->Append(choices.Last());
    // The index is negative here just for an empty value; setting it as text also empties whatever
    // the user typed.
    if (row.spec.control == RowControl::EditableCombo && at < 0)
        combo->SetValue(value);
    else
        combo->SetSelection(at);
}

namespace {

// A row placed in a grid: the check box, then the value cell.
void AddRow(wxFlexGridSizer* grid, ParamsPages::Row& row, wxWindow* extra = nullptr) {
    grid->Add(row.box, 0, wxALIGN_CENTER_VERTICAL | wxLEFT, 8);
    // The kind of row is told by its controls: a pattern combo means a colour row, a first OMR
    // field means the four-field row, and the rest have a single control.
    if (row.pattern) {
        auto* cell = new wxBoxSizer(wxVERTICAL);
        cell->Add(row.value, 0, wxEXPAND);
        cell->Add(row.pattern, 0, wxEXPAND | wxTOP, 2);
        // Room for the colour sample right of the combos.
        auto* withSample = new wxBoxSizer(wxHORIZONTAL);
        withSample->Add(cell, 1);
        withSample->AddSpacer(40);
        grid->Add(withSample, 0, wxEXPAND);
    } else if (row.omrFields[0]) {
        auto* cell = new wxBoxSizer(wxHORIZONTAL);
        // The configuration string gets twice the share of the width that each measure gets.
        for (int i = 0; i < 4; ++i) cell->Add(row.omrFields[i], i == 3 ? 2 : 1, wxRIGHT, 10);
        grid->Add(cell, 0, wxEXPAND);
    } else {
        grid->Add(row.value, 0, wxEXPAND | wxRIGHT, 8);
    }
    if (extra) grid->Add(extra, 0, wxALIGN_CENTER_VERTICAL | wxLEFT, 12);
}

wxFlexGridSizer* Grid(int columns) {
    auto* grid = new wxFlexGridSizer(columns, wxSize(10, 6));
    // Column 1 holds the values, so spare width goes to them and not to the check boxes.
    grid->AddGrowableCol(1);
    return grid;
}

}  // namespace

void PlaceChartRows(ParamsPages& pages, int columnWidth) {
    // Four columns: "/3D" to "/CheckLabelOverlap", "/ClusterMode" to
    // "/LabelOffset", "/LineDash" to "/ScaleStep", "/ShadeAdjust" to "/XFloat".
    static const int firsts[] = {1, 12, 24, 34, params::kChartKeyLast + 1};
    auto* columns = new wxBoxSizer(wxHORIZONTAL);
    for (int c = 0; c < 4; ++c) {
        wxFlexGridSizer* grid = Grid(2);
        // Column c runs from firsts[c] up to but not including firsts[c + 1], so the first column
        // holds keys 1 to 11. The extra last element closes the fourth column.
        for (int k = firsts[c]; k < firsts[c + 1]; ++k) AddRow(grid, pages.rows[size_t(k)]);
        // The 16 make up for the border of 8 on both sides, so a column with its borders takes at
        // least columnWidth.
        grid->SetMinSize(wxSize(columnWidth - 16, -1));
        columns->Add(grid, 0, wxALL, 8);
    }
    pages.chartArea->SetSizer(columns);
}

void PlaceOMRRows(ParamsPages& pages) {
    wxWindow* page = pages.pageWindows[kOMRPage];
    auto* sizer = new wxBoxSizer(wxVERTICAL);
    auto* fill = new wxStaticBoxSizer(new wxStaticBox(page, 6399, _("FILLOMR Parameters")), wxVERTICAL);
    wxFlexGridSizer* grid = Grid(2);
    // Relies on "/OMRconfig" having the highest index of the OMR keys: the keys before it go into
    // this frame, and it is placed alone in the second one.
    for (int k = params::kMiscKeyLast + 1; k < kOMRConfigKey; ++k) AddRow(grid, pages.rows[size_t(k)]);
    fill->Add(grid, 0, wxEXPAND | wxALL, 4);
    sizer->Add(fill, 0, wxEXPAND | wxALL, 5);
    auto* otherBox = new wxStaticBox(page, 6399, _("Other OMR Parameters"));
    pages.otherOMRFrame = otherBox;
    auto* other = new wxStaticBoxSizer(otherBox, wxVERTICAL);
    wxFlexGridSizer* grid2 = Grid(2);
    AddRow(grid2, pages.rows[size_t(kOMRConfigKey)]);
    other->Add(grid2, 0, wxEXPAND | wxALL, 4);
    sizer->Add(other, 0, wxEXPAND | wxALL, 5);
    page->SetSizer(sizer);
}

void PlaceMiscRows(ParamsPages& pages) {
    wxWindow* page = pages.pageWindows[kMiscPage];
    auto* frame = new wxStaticBoxSizer(new wxStaticBox(page, 6399, wxString()), wxHORIZONTAL);
    // Key 58 opens the right half. As in PlaceChartRows, the last element is the end of the range
    // and not a row.
    static const int firsts[] = {params::kChartKeyLast + 1, 58, params::kMiscKeyLast + 1};
    for (int half = 0; half < 2; ++half) {
        wxFlexGridSizer* grid = Grid(3);
        // The three headings fill the first grid row, so that each following AddRow call with its
        // category text starts a new one.
        grid->Add(new wxStaticText(page, 6399, _("Parameter Name")), 0, wxALIGN_CENTER_HORIZONTAL);
        grid->Add(new wxStaticText(page, 6399, _("Value")), 0, wxALIGN_RIGHT);
        grid->Add(new wxStaticText(page, 6399, _("Category")), 0, wxLEFT, 12);
        for (int k = firsts[half]; k < firsts[half + 1]; ++k)
            AddRow(grid, pages.rows[size_t(k)], new wxStaticText(page, 6399, params::MiscCategory(k)));
        frame->Add(grid, 1, wxALL, 6);
    }
    auto* sizer = new wxBoxSizer(wxVERTICAL);
    sizer->Add(frame, 0, wxEXPAND | wxALL, 5);
    page->SetSizer(sizer);
}
