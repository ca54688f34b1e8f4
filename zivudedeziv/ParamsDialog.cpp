// The job-parameter dialog: one notebook page per group of keys, one row
// (check box and value) per key.
#include "ParamsDialog.h"

#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/intl.h>
#include <wx/msgdlg.h>
#include <wx/notebook.h>
#include <wx/scrolwin.h>
#include <wx/sizer.h>

#include <algorithm>
#include <initializer_list>
#include <memory>

#include "ColorHelpers.h"
#include "MyDialog.h"
#include "MyMenu.h"
#include "MyTextCtrl.h"
#include "ParamsPageRules.h"
#include "ParamsRequest.h"
#include "ParamsValidation.h"

namespace {

// Indexed by ParamsPage, so the order must follow that enum. The titles are translated when the
// pages are created.
const char* const kPageTitles[kParamsPageCount] = {"DDG Parameters", "OMR Parameters", "Miscellaneous Parameters",
                                                  "Format Parameters", "Layout Parameters"};

const int kColorTableKey = params::FindParamKey("/ColorTable");
const int kOMRConfigKey = params::FindParamKey("/OMRconfig");

// The four "/OMRconfig" fields of a value as read: entries kept whole, the
// surplus joined into the last field.
void SplitOMRConfig(const wxString& value, wxString fields[4]) {
    // The outer brackets go first so that they do not stick to an entry. Five entries a to e give
    // "a", "b", "c" and "d e". Text is appended, so the caller must pass empty fields.
    wxString t = value;
    t.Trim(true).Trim(false);
    if (t.StartsWith("[")) t.erase(0, 1);
    if (t.EndsWith("]")) t.RemoveLast();
    const wxArrayString parts = params::SplitColorTable(t);
    for (size_t i = 0; i < parts.size(); ++i) {
        wxString& field = fields[std::min<size_t>(i, 3)];
        if (i > 3) field << ' ';
        field << parts[i];
    }
}

}  // namespace

// The keys lie in consecutive ranges, chart, then Miscellaneous, then OMR, which is not the order
// of the pages. The tests must therefore stay in ascending order.
int ParamsPageOf(int index) {
    if (index <= params::kChartKeyLast) return kChartPage;
    if (index <= params::kMiscKeyLast) return kMiscPage;
    return kOMRPage;
}

ParamsValues ParamsPages::Read() const {
    // Starting from `base` carries along the pairs and comments that have no row.
    ParamsValues v = base;
    for (const Row& row : rows) {
        const bool on = row.box->IsChecked();
        const wxString value = row.field->GetValue();
        switch (row.kind) {
        case Param:
            v.present[row.index] = on;
            // The text is taken even when the box is off; only the present flag tells whether the
            // key is set.
            v.values[row.index] = value;
            break;
        case Format:
            (row.index == 0 ? v.formatPresent : v.formatPCPresent) = on;
            (row.index == 0 ? v.format : v.formatPC) = value;
            break;
        case FormatChar:
            v.formatCharPresent[row.index] = on;
            v.formatChars[row.index] = value;
            break;
        case Layout:
            v.layoutPresent[row.index] = on;
            v.layoutValues[row.index] = value;
            break;
        }
    }
    // These two lists are derived from the row texts, so they are rebuilt here; otherwise they
    // would still hold what `base` had. The OMR fields are cleared first because SplitOMRConfig
    // appends.
    v.colorTable = params::SplitColorTable(v.values[kColorTableKey]);
    for (wxString& f : v.omrConfig) f.clear();
    SplitOMRConfig(v.values[kOMRConfigKey], v.omrConfig);
    return v;
}

void ParamsPages::FocusRow(Kind kind, int index) const {
    for (const Row& row : rows) {
        if (row.kind != kind || row.index != index) continue;
        // A page taken out of the notebook has position -1 and cannot be selected.
        if (book && position[row.page] >= 0) book->SetSelection(size_t(position[row.page]));
        // The field of an unchecked row is disabled and could not take the focus. The box itself
        // is left as it is.
        row.field->Enable(true);
        row.field->SetFocus();
        return;
    }
}

void ParamsPages::ResetShownPage() {
    if (!book) return;
    const int shown = book->GetSelection();
    if (shown < 0) return;
    // `shown` is at least 0 here, so the -1 of a removed page never matches.
    if (shown != position[kChartPage] && shown != position[kOMRPage] && shown != position[kMiscPage]) return;
    for (const Row& row : rows) {
        if (row.kind != Param) continue;
        const wxString value = size_t(row.index) < defaults.size() ? defaults[size_t(row.index)] : wxString();
        // Rows of removed pages are reset too. "/OMRconfig" gets "0 0 0" whatever the defaults
        // list says, and a row beyond the end of the list becomes empty.
        row.field->SetValue(row.index == kOMRConfigKey ? wxString("0 0 0") : value);
    }
}

// Runs while RunSetParamsDialog has its ParamsPages hooked into m_record; without them there is
// nothing to check. Accepted values are stored there for the builder to write, and a refusal
// returns false to keep the dialog open.
bool MyDialog::ValidateSetParams() {
    ParamsPages* pages = m_record.paramsPages;
    if (!pages) return true;
    ParamsValues values = pages->Read();
    ParamsValidationContext context;
    EditRequest* request = m_menu;
    if (request) {
        // The checks ask the menu which names are variables or gradient colours. Without a menu
        // the three callbacks stay empty.
        context.isStringVariable = [request](const wxString& s) { return request->IsStringVariable(s); };
        context.isIntegerVariable = [request](const wxString& s) { return request->IsIntegerVariable(s); };
        context.isGradientColor = [request](const wxString& s) { return IsGradientColor(*request, s); };
    }
    const ParamsRefusal refusal = ValidateParamsValues(values, context);
    if (!refusal.refused) {
        pages->accepted = values;
        pages->validated = true;
        return true;
    }
    if (refusal.moveFocus) {
        // A format box takes precedence over a key: 0 is the Format row and 1 the FormatPC row.
        if (refusal.formatBox >= 0)
            pages->FocusRow(ParamsPages::Format, refusal.formatBox);
        else
            pages->FocusRow(ParamsPages::Param, refusal.key);
    }
    const wxString message = wxGetTranslation(refusal.message);
    if (m_menu)
        m_menu->ShowMessage(message, _("SETPARAMS Error"), wxOK | wxICON_ERROR);
    else
        wxMessageBox(message, _("SETPARAMS Error"), wxOK | wxICON_ERROR, this);
    return false;
}

namespace {

// Fills the notebook in a fixed order: Create makes the pages, Add appends rows, Finish sizes the
// scroll areas and KeepOnly drops pages last. `pages.book` must exist before Create. The windows
// belong to the notebook, so nothing is freed here.
struct PageBuilder {
    MyDialog* dialog;
    ParamsPages& pages;
    wxScrolledWindow* windows[kParamsPageCount] = {};
    wxFlexGridSizer* grids[kParamsPageCount] = {};

    void Create() {
        for (int p = 0; p < kParamsPageCount; ++p) {
            windows[p] = new wxScrolledWindow(pages.book, wxID_ANY);
            // Pages scroll only vertically; the value column takes up the spare width instead.
            windows[p]->SetScrollRate(0, 10);
            grids[p] = new wxFlexGridSizer(2, wxSize(8, 4));
            grids[p]->AddGrowableCol(1);
            windows[p]->SetSizer(grids[p]);
            pages.book->AddPage(windows[p], wxGetTranslation(kPageTitles[p]));
        }
    }

    // `page` is a ParamsPage value, not a notebook position. The row is also recorded in
    // `pages.rows`, through which reading, focusing and resetting reach the controls.
    void Add(ParamsPages::Kind kind, int index, int page, const wxString& label, bool on, const wxString& value) {
        auto* box = new wxCheckBox(windows[page], 6399, label);
        box->SetValue(on);
        auto* field = new MyTextCtrl(windows[page], 6399, value, wxDefaultPosition, wxDefaultSize, wxTE_RICH2, 0x133);
        // The value can be edited exactly when its box is checked.
        field->Enable(on);
        box->Bind(wxEVT_CHECKBOX, [box, field](wxCommandEvent&) { field->Enable(box->IsChecked()); });
        grids[page]->Add(box, 0, wxALIGN_CENTER_VERTICAL | wxLEFT, 6);
        grids[page]->Add(field, 1, wxEXPAND | wxRIGHT, 6);
        pages.rows.push_back({kind, index, page, box, field});
    }

    void Finish() {
        // The scrollable size follows from the sizer's content, so this has to come after the last
        // Add.
        for (wxScrolledWindow* w : windows) w->FitInside();
    }

    // Keeps only the pages `keep` asks for; the others leave the notebook
    // but stay alive as its children.
    void KeepOnly(std::initializer_list<int> keep) {
        // `next` counts the pages kept so far, which is also the current notebook position of page
        // p, as earlier removals have shifted it down. Keeping 0 and 3 removes position 1 twice,
        // gives page 3 position 1, then removes position 2.
        int next = 0;
        for (int p = 0; p < kParamsPageCount; ++p) {
            const bool kept = std::find(keep.begin(), keep.end(), p) != keep.end();
            if (!kept) {
                pages.book->RemovePage(size_t(next));
                windows[p]->Hide();
                pages.position[p] = -1;
            } else {
                pages.position[p] = next++;
            }
        }
    }
};

wxString ParamsTitle(int action, const wxString& keyword) {
    // For a caller's field `keyword` holds the dictionary text, so it is only searched and not
    // shown in the title.
    if (action == kParamsCallerField)
        return keyword.Contains("FILLOMR") ? _("Edit FILLOMR Parameters") : _("Edit DDG Parameters");
    return wxString::Format(action == kParamsEdit ? _("Edit %s Command") : _("Insert %s Command"), keyword);
}

// The page shown first: the first of chart, OMR, Miscellaneous, Format that
// holds a present key (the OMR page for a FILLOMR caller).
int FirstPage(const ParamsValues& v, const wxString& keyword) {
    bool wanted[kParamsPageCount] = {};
    if (keyword.Contains("FILLOMR")) wanted[kOMRPage] = true;
    if (keyword.Contains("DrawChartCmd")) wanted[kChartPage] = true;
    for (int k = 0; k < params::kParamKeyCount; ++k)
        if (v.present[k]) wanted[ParamsPageOf(k)] = true;
    for (bool p : v.formatCharPresent) wanted[kFormatPage] |= p;
    wanted[kFormatPage] |= v.formatPresent || v.formatPCPresent;
    // This order decides when several pages are wanted. Layout keys are not looked at, so a
    // command with nothing but those opens on the chart page.
    for (int p : {kChartPage, kOMRPage, kMiscPage, kFormatPage})
        if (wanted[p]) return p;
    return kChartPage;
}

}  // namespace

bool RunSetParamsDialog(MyMenu& menu, int action, const wxString& keyword) {
    // Declared outside the condition so that the guard lives until the function returns, on the
    // early exit as well.
    std::unique_ptr<ParamsCallerStateGuard> guard;
    if (action == kParamsCallerField) guard = std::make_unique<ParamsCallerStateGuard>(menu);

    wxArrayString defaults;
    FillSetParamsDefaults(menu, defaults);
    ParamsPages pages;
    pages.defaults = defaults;
    // Leaves before the dialog is created, so there is nothing to destroy.
    if (!ReadParamsRequest(menu, action, keyword, pages.base)) return false;
    const ParamsValues& v = pages.base;

    const int id = action == kParamsCallerField ? 6082 : 6081;
    MyDialog* dialog = new MyDialog(&menu, "SETPARAMS", _("SETPARAMS Dialog"), menu.m_parent, id,
                                    ParamsTitle(action, keyword), wxDefaultPosition,
                                    wxSize(530, 5 * (menu.m_extraHeight + 112)));
    dialog->Centre(wxBOTH);
    const wxSize client = dialog->GetClientSize();
    pages.book = new wxNotebook(dialog, wxID_ANY, wxPoint(5, 5), wxSize(client.x - 10, client.y - 60));
    PageBuilder builder{dialog, pages};
    builder.Create();

    for (int k = 0; k < params::kParamKeyCount; ++k) {
        const wxString label = k == 0 ? wxString(_("DDG Code")) : params::ParamKey(k).Mid(1);
        const wxString fallback = size_t(k) < defaults.size() ? defaults[size_t(k)] : wxString();
        // An absent key shows its default in a disabled field, ready for when the box is checked.
        // Parameter rows are added before the others, which makes the first row that of key 0, the
        // DDG code.
        builder.Add(ParamsPages::Param, k, ParamsPageOf(k), label, v.present[k], v.present[k] ? v.values[k] : fallback);
    }
    builder.Add(ParamsPages::Format, 0, kFormatPage, "Format", v.formatPresent, v.format);
    builder.Add(ParamsPages::Format, 1, kFormatPage, "FormatPC", v.formatPCPresent, v.formatPC);
    for (int k = 0; k < params::kFormatCharCount; ++k)
        builder.Add(ParamsPages::FormatChar, k, kFormatPage, params::FormatCharKey(k).Mid(1), v.formatCharPresent[k],
                    v.formatChars[k]);
    for (int k = 0; k < params::kLayoutKeyCount; ++k)
        builder.Add(ParamsPages::Layout, k, kLayoutPage, params::LayoutKey(k).Mid(1), v.layoutPresent[k],
                    v.layoutValues[k]);
    builder.Finish();
    if (keyword.Contains("FILLOMR"))
        builder.KeepOnly({kOMRPage});
    else if (keyword.Contains("DrawChartCmd"))
        builder.KeepOnly({kChartPage, kFormatPage});
    // The wanted page may have been removed: a FILLOMR dictionary with a chart key asks for the
    // chart page, whose position is now -1, and so opens on position 0, the OMR page.
    const int first = pages.position[FirstPage(v, keyword)];
    pages.book->SetSelection(size_t(first >= 0 ? first : 0));
    // `pages` is a local object, so this pointer is valid only until the function returns and is
    // reset after the modal loop.
    dialog->m_record.paramsPages = &pages;
    // The DDG sample chooser fills the code row.
    dialog->m_record.ddgCodeField = pages.rows.front().field;

    // "Defaults" beside OK, acting on the page shown.
    auto* reset = new wxButton(dialog, 6139, _("Defaults"));
    if (dialog->m_okButton) {
        const wxRect ok = dialog->m_okButton->GetRect();
        reset->Move(ok.x - 10 - reset->GetSize().x, ok.y);
    }
    // Capturing `pages` by reference works because the button is used only while ShowModal runs.
    reset->Bind(wxEVT_BUTTON, [&pages, dialog](wxCommandEvent&) {
        pages.ResetShownPage();
        dialog->Refresh();
    });

    const bool ok = dialog->ShowModal() == 5100;
    // Cleared before Destroy, which may delete the dialog later, when `pages` no longer exists.
    dialog->m_record.paramsPages = nullptr;
    if (ok) {
        ParamsWriteContext context;
        context.lineBreak = menu.m_eol.empty() ? wxString("\n") : menu.m_eol;
        context.isKnownVariable = [&menu](const wxString& s) { return menu.IsKnownVariable(s); };
        context.isParamsVariable = [&menu](const wxString& s) { return menu.IsParamsVariable(s); };
        // Prefers the values that passed the OK check. Otherwise the rows are read now, which
        // needs the controls and so must happen before Destroy.
        WriteParamsRequest(menu, action, keyword, pages.validated ? pages.accepted : pages.Read(), context);
    }
    dialog->Destroy();
    return ok;
}
