// The job-parameter dialog: a notebook of the chart, OMR, Miscellaneous,
// Format and Layout pages, built from the values read and read back into
// values on OK.
#include "ParamsDialog.h"

#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/checklst.h>
#include <wx/combobox.h>
#include <wx/display.h>
#include <wx/intl.h>
#include <wx/layout.h>
#include <wx/msgdlg.h>
#include <wx/notebook.h>
#include <wx/sizer.h>
#include <wx/statbox.h>

#include <algorithm>
#include <initializer_list>
#include <memory>

#include "ColorHelpers.h"
#include "LayoutParams.h"
#include "MyDialog.h"
#include "MyMenu.h"
#include "MyTextCtrl.h"
#include "ParamsBuilders.h"
#include "ParamsChartBlocks.h"
#include "ParamsFormatPage.h"
#include "ParamsPageRules.h"
#include "ParamsRequest.h"
#include "ParamsRows.h"
#include "ParamsValidation.h"
#include "trace/TraceLog.h"

namespace {

// Indexed by the page constants, so the titles must stay in their order.
const char* const kPageTitles[kParamsPageCount] = {"DDG Parameters", "OMR Parameters", "Miscellaneous Parameters",
                                                  "Format Parameters", "Layout Parameters"};

// Rows that need special treatment are found by name, which keeps the code independent of their
// place in the key table.
const int kParamsDialogColorTableKey = params::FindParamKey("/ColorTable");
const int kOMRConfigKey = params::FindParamKey("/OMRconfig");
const int kScaleStepKey = params::FindParamKey("/ScaleStep");

// Does nothing when the request has no trace log.
void Trace(MyMenu& menu, int point) {
    if (menu.m_trace) menu.m_trace->Trace(1, wxString::Format("MyMenu::ZORPSetParamsCmd(), Tracepoint %d", point));
}

}  // namespace

// Starts from the values first read, so whatever has no control keeps its old state, and then
// overwrites the rest from the controls. Values are taken whether or not their box is ticked,
// because present records that separately.
ParamsValues ParamsPages::Read() const {
    ParamsValues v = base;
    for (const Row& row : rows) {
        const int k = row.index;
        v.present[k] = row.box->IsChecked();
        if (k == kParamsDialogColorTableKey) {
            v.colorTable = static_cast<wxComboBox*>(row.value)->GetStrings();
            // Escape character 0 switches escaping off in wxJoin. Entries such as "[RED STRIPES]"
            // contain blanks themselves, and these would otherwise get a backslash.
            v.values[k] = wxJoin(v.colorTable, ' ', 0);
        } else if (k == kOMRConfigKey) {
            // Joins the four fields into one bracketed value: 1, 2, 3 and 4 give "[1 2 3 4]".
            wxString joined = "[";
            for (int i = 0; i < 4; ++i) {
                v.omrConfig[i] = row.omrFields[i]->GetValue();
                joined << (i ? " " : "") << v.omrConfig[i];
            }
            v.values[k] = joined << "]";
        } else {
            v.values[k] = ValueText(k);
        }
        if (row.pattern) v.patterns[k] = row.pattern->GetValue();
    }
    v.formatPresent = formatBoxes[0]->IsChecked();
    v.formatPCPresent = formatBoxes[1]->IsChecked();
    v.format = formatCombos[0]->GetValue();
    v.formatPC = formatCombos[1]->GetValue();
    for (int k = 0; k < params::kFormatCharCount; ++k) {
        v.formatCharPresent[k] = charList->IsChecked(unsigned(k));
        const ParamsFormatChar& c = chars[k];
        // Kept text takes precedence over the character code. Without it, a negative code is
        // written as "null" and 65 as "65".
        v.formatChars[k] = !c.kept.empty()  ? c.kept
                           : c.current < 0 ? wxString("null")
                                           : wxString::Format("%d", c.current);
    }
    for (int k = 0; k < params::kLayoutKeyCount; ++k) {
        wxCheckBox* box = dialog->m_page.layoutCheck[k];
        // A layout row without a check box counts as not present.
        v.layoutPresent[k] = box && box->IsChecked();
        v.layoutValues[k] = GetLayoutParamValue(dialog, k);
    }
    return v;
}

// Brings the control's page to the front and gives it the focus. An index out of range finds no
// target and changes nothing.
void ParamsPages::FocusRow(Kind kind, int index, int field) const {
    wxWindow* target = nullptr;
    int page = kFormatPage;
    if (kind == Param && index >= 0 && size_t(index) < rows.size()) {
        const Row& row = rows[size_t(index)];
        // The field number is limited to 0 to 3, so a refusal that names no particular field, with
        // -1, goes to the first.
        target = row.omrFields[0] ? row.omrFields[std::min(std::max(field, 0), 3)] : row.value;
        page = row.page;
    } else if (kind == Format && index >= 0 && index < 2) {
        target = formatCombos[index];
    }
    if (!target) return;
    // A page taken out of the notebook has position -1 and cannot be selected.
    if (book && position[page] >= 0) book->SetSelection(size_t(position[page]));
    // A disabled control cannot take the focus, so it is enabled first.
    target->Enable(true);
    target->SetFocus();
}

// The chart, OMR and Miscellaneous pages are reset together, whichever of them is shown, because
// their rows share one table. The Format page is reset by itself, and on the Layout page nothing
// happens.
void ParamsPages::ResetShownPage() {
    if (!book) return;
    const int shown = book->GetSelection();
    if (shown < 0) return;
    if (shown == position[kChartPage] || shown == position[kOMRPage] || shown == position[kMiscPage]) {
        // Starts at 1, so the DDG code in row 0 keeps its value.
        for (int k = 1; k < params::kParamKeyCount; ++k) {
            SetValueText(k, k == kOMRConfigKey ? wxString("0 0 0") : defaults[size_t(k)]);
            wxComboBox* pattern = rows[size_t(k)].pattern;
            if (pattern && !pattern->IsListEmpty()) pattern->SetSelection(0);
        }
        // The combo has just been given its default, so the editor's list is loaded from it again.
        OnColorTableCheck();
        if (!tablePattern->IsListEmpty()) tablePattern->SetSelection(0);
        wxCommandEvent redraw;
        for (const Row& row : rows) {
            if (!row.pattern || dialog->FindSampleSlot(row.spec.valueId) == wxNOT_FOUND) continue;
            // Changing the controls from code does not redraw the samples, so the handler is
            // called for each row that has one. One event object serves them all, with the id
            // changed each time.
            redraw.SetId(row.spec.valueId);
            dialog->OnColorSelect(redraw);
        }
    } else if (shown == position[kFormatPage]) {
        ResetFormatPageToFactory(*this);
    }
}

// Checks the values before the dialog may close, and returns true at once if it holds no parameter
// pages. On success the checked values are stored for ZORPSetParamsCmd; on refusal the focus moves
// if asked, a message follows and the dialog stays open.
bool MyDialog::ValidateSetParams() {
    ParamsPages* pages = m_record.paramsPages;
    if (!pages) return true;
    ParamsValues values = pages->Read();
    ParamsValidationContext context;
    context.noColor = NoColorName();
    context.noPattern = NoPatternName();
    context.scaleStepChoices = static_cast<wxComboBox*>(pages->rows[size_t(kScaleStepKey)].value)->GetStrings();
    EditRequest* request = m_menu;
    // Without a request the three lookup functions stay unset in the context.
    if (request) {
        context.isStringVariable = [request](const wxString& s) { return request->IsStringVariable(s); };
        context.isIntegerVariable = [request](const wxString& s) { return request->IsIntegerVariable(s); };
        context.isGradientColor = [request](const wxString& s) { return IsGradientColor(*request, s); };
    }
    const ParamsRefusal refusal = ValidateParamsValues(values, context);
    if (!refusal.refused) {
        // A typed /ScaleStep number comes back as "(n)"; the combo shows it.
        if (values.present[kScaleStepKey] && values.values[kScaleStepKey] != pages->ValueText(kScaleStepKey))
            static_cast<wxComboBox*>(pages->rows[size_t(kScaleStepKey)].value)->SetValue(values.values[kScaleStepKey]);
        // The validator may have changed the values, so its copy is kept instead of reading the
        // controls a second time.
        pages->accepted = values;
        pages->validated = true;
        return true;
    }
    if (refusal.moveFocus) {
        // A Format box takes precedence over a parameter key when the focus is moved.
        if (refusal.formatBox >= 0)
            pages->FocusRow(ParamsPages::Format, refusal.formatBox);
        else
            pages->FocusRow(ParamsPages::Param, refusal.key, refusal.field);
    }
    // The refusal carries the untranslated text; translation happens here, at the point of
    // display.
    const wxString message = wxGetTranslation(refusal.message);
    if (m_menu)
        m_menu->ShowMessage(message, _("SETPARAMS Error"), wxOK | wxICON_ERROR);
    else
        wxMessageBox(message, _("SETPARAMS Error"), wxOK | wxICON_ERROR, this);
    return false;
}

namespace {

// A caller's dictionary is named after its kind, and the command itself after its keyword, for
// example "Edit SETPARAMS Command".
wxString ParamsTitle(int action, const wxString& keyword) {
    if (action == kParamsCallerField)
        return keyword.Contains("FILLOMR") ? _("Edit FILLOMR Parameters") : _("Edit DDG Parameters");
    return wxString::Format(action == kParamsEdit ? _("Edit %s Command") : _("Insert %s Command"), keyword);
}

// The page shown first: the first of chart, OMR, Miscellaneous, Format that
// holds a present key (the OMR page for a FILLOMR caller, the chart page for
// a chart caller). Layout keys alone leave the first page.
int FirstPage(const ParamsValues& v, const wxString& keyword) {
    // Collects all wanted pages first and chooses afterwards, so the order in which keys are found
    // does not matter: with Miscellaneous and Format keys present, the Miscellaneous page wins.
    bool wanted[kParamsPageCount] = {};
    if (keyword.Contains("FILLOMR")) wanted[kOMRPage] = true;
    if (keyword.Contains("DrawChartCmd")) wanted[kChartPage] = true;
    for (int k = 0; k < params::kParamKeyCount; ++k)
        if (v.present[k]) wanted[ParamsPageOf(k)] = true;
    for (bool p : v.formatCharPresent) wanted[kFormatPage] |= p;
    wanted[kFormatPage] |= v.formatPresent || v.formatPCPresent;
    for (int p : {kChartPage, kOMRPage, kMiscPage, kFormatPage})
        if (wanted[p]) return p;
    return kChartPage;
}

wxPanel* MakePage(wxNotebook* book, const wxFont& font) {
    auto* page = new wxPanel(book, 6399, wxDefaultPosition, wxDefaultSize, wxTAB_TRAVERSAL | wxNO_BORDER);
    page->SetFont(font);
    return page;
}

// The layout rows of the page from the shared layout services, filled from
// the values read.
void CreateLayoutPage(MyMenu& menu, ParamsPages& pages, const ParamsValues& v) {
    // The layout settings live in the shared request, so they are reset before the values read are
    // put in. The checks and the controls below work from that state and must come after it.
    ResetLayoutParams(menu);
    for (int k = 0; k < params::kLayoutKeyCount; ++k)
        if (v.layoutPresent[k]) SetLayoutParam(menu, params::LayoutKey(k), v.layoutValues[k], ~0u);
    if (menu.m_layoutSet[LayoutMarks]) CheckLayoutMarksValue(menu);
    if (menu.m_layoutSet[LayoutFillOrder]) CheckLayoutFillOrderValue(menu);
    if (menu.m_layoutSet[LayoutRotate]) CheckLayoutRotateValue(menu);
    wxWindow* page = pages.pageWindows[kLayoutPage];
    // The rows are placed by the page's width: a page the notebook has not
    // sized yet takes the notebook's.
    if (page->GetClientSize().x < 100) page->SetSize(pages.book->GetClientSize());
    CreateLayoutParamControls(menu, pages.dialog, page, page, wxTop, 40);
    for (int k = 0; k < LayoutParamCount; ++k) {
        pages.dialog->m_page.layoutCheck[k]->SetValue(menu.m_layoutSet[k]);
        // SetValue on a check box sends no event, so the handler is called for each row to bring
        // its controls into line.
        OnLayoutParamCheck(pages.dialog, LayoutCheckFirstId + k);
    }
}

// Takes the pages `keep` does not name out of the notebook; they stay alive
// (their rows are read on OK) at position -1.
void KeepOnly(ParamsPages& pages, std::initializer_list<int> keep) {
    // Counts the pages kept so far, which is also the notebook index of the page being looked at.
    // It does not advance on removal, because the next page moves into the gap. Keeping chart and
    // Format gives them positions 0 and 1. This needs the pages to have been added in the order of
    // their constants.
    int next = 0;
    for (int p = 0; p < kParamsPageCount; ++p) {
        if (std::find(keep.begin(), keep.end(), p) == keep.end()) {
            pages.book->RemovePage(size_t(next));
            pages.pageWindows[p]->Hide();
            pages.position[p] = -1;
        } else {
            pages.position[p] = next++;
        }
    }
}

// The dialog's width: nine check-box widths (eight with large fonts),
// within the display.
int DialogWidth(MyMenu& menu, ParamsPages& pages) {
    int w = 0;
    // Row 0 is left out because CreateDDGCodeBlock, which makes its box, runs after this.
    for (int k = 1; k < params::kParamKeyCount; ++k) w = std::max(w, pages.rows[size_t(k)].box->GetBestSize().x);
    const int width = menu.m_extraHeight > 0 ? 8 * w : 9 * w - 20;
    // A widest box of 100 gives 880, or 800 with large fonts. The display limit is applied last,
    // so it wins over the minimum of 640 on a narrow screen.
    return std::min(std::max(width, 640), wxDisplay(0u).GetClientArea().width);
}

// Tall enough for the chart page, within the display.
int DialogHeight(ParamsPages& pages) {
    return std::min(pages.pageWindows[kChartPage]->GetBestSize().y + 90, wxDisplay(0u).GetClientArea().height);
}

}  // namespace

// Reads the command, builds the pages from its values, runs the dialog and writes the result back
// if it is confirmed. If reading fails, no dialog is made. The object pages is declared before the
// dialog's owner and so is destroyed after it, which matters because the dialog's handlers hold
// references to it.
bool ZORPSetParamsCmd(MyMenu& menu, int action, const wxString& keyword) {
    std::unique_ptr<ParamsCallerStateGuard> guard;
    // Held until the function returns, on whichever path it leaves.
    if (action == kParamsCallerField) guard = std::make_unique<ParamsCallerStateGuard>(menu);

    ParamsPages pages;
    FillSetParamsDefaults(menu, pages.defaults);
    if (!ReadParamsRequest(menu, action, keyword, pages.base)) return false;
    // A reference, not a copy: ParamsPages::Read starts from the same object, so it should not be
    // changed while the pages are built.
    const ParamsValues& v = pages.base;
    pages.menu = &menu;

    const int id = action == kParamsCallerField ? 6082 : 6081;
    MyDialogPtr owner(new MyDialog(&menu, "SETPARAMS", _("SETPARAMS Dialog"), menu.m_parent, id,
                                   ParamsTitle(action, keyword), wxDefaultPosition, wxSize(800, 600)));
    MyDialog* dialog = owner.get();
    pages.dialog = dialog;
    pages.book = new wxNotebook(dialog, 6306, wxDefaultPosition, wxDefaultSize, 0, "notebook");
    pages.book->SetFont(dialog->GetFont());
    auto* chart =
        new MyPanel(dialog, pages.book, 6399, wxDefaultPosition, wxDefaultSize, wxTAB_TRAVERSAL | wxNO_BORDER);
    chart->SetFont(dialog->GetFont());
    pages.pageWindows[kChartPage] = chart;
    pages.pageWindows[kOMRPage] = MakePage(pages.book, dialog->GetFont());
    pages.pageWindows[kMiscPage] = MakePage(pages.book, dialog->GetFont());
    pages.pageWindows[kLayoutPage] = MakePage(pages.book, dialog->GetFont());
    // The chart area scrolls inside the chart page; the DDG code and colour-table blocks are laid
    // out beneath it and stay in view.
    auto* area = new ScrolledColorSampleWindow(dialog, chart, 6399, wxDefaultPosition, wxSize(600, 390));
    area->SetScrollRate(10, 10);
    pages.chartArea = area;

    // Has to run first, since the width calculation needs the rows' check boxes and the
    // colour-table editor needs its combo.
    CreateParamRows(pages, v);
    // The chart columns stand about half the visible width apart, so that
    // the fourth is reached by scrolling to the right.
    const int width = DialogWidth(menu, pages);
    // A dialog 1020 wide gives a column step of (1020 - 20) * 46 / 100 = 460.
    PlaceChartRows(pages, (width - 20) * 46 / 100);
    PlaceOMRRows(pages);
    PlaceMiscRows(pages);
    wxSizer* ddg = CreateDDGCodeBlock(pages, v);
    Trace(menu, 4);
    wxSizer* table = CreateColorTableEditor(pages);
    auto* chartSizer = new wxBoxSizer(wxVERTICAL);
    const int e = menu.m_extraHeight;
    // The minimum height grows with the extra font height: 390 for 0, and 40 + 390 - 5 = 425 for
    // 20.
    area->SetMinSize(wxSize(-1, 2 * e + 390 - e / 4));
    chartSizer->Add(area, 0, wxEXPAND);
    auto* blocks = new wxBoxSizer(wxHORIZONTAL);
    blocks->Add(ddg, 1, wxEXPAND | wxALL, 5);
    blocks->Add(table, 1, wxEXPAND | wxALL, 5);
    chartSizer->Add(blocks, 0, wxEXPAND);
    chart->SetSizer(chartSizer);

    Trace(menu, 5);
    // The height comes from the chart page's best size, so the page's sizer has to be set by now.
    dialog->SetSize(width, DialogHeight(pages));
    dialog->Centre(wxBOTH);
    // The order of adding gives each page its notebook index, which KeepOnly relies on; Format and
    // Layout follow below.
    for (int p : {kChartPage, kOMRPage, kMiscPage})
        pages.book->AddPage(pages.pageWindows[p], wxGetTranslation(kPageTitles[p]));
    pages.pageWindows[kFormatPage] = CreateFormatPage(pages, v);
    Trace(menu, 6);
    pages.book->AddPage(pages.pageWindows[kFormatPage], wxGetTranslation(kPageTitles[kFormatPage]));
    pages.book->AddPage(pages.pageWindows[kLayoutPage], wxGetTranslation(kPageTitles[kLayoutPage]));

    auto* c = new wxLayoutConstraints;
    c->left.SameAs(dialog, wxLeft, 4);
    c->right.SameAs(dialog, wxRight, 4);
    c->top.SameAs(dialog, wxTop);
    // Leaves a strip of 40 pixels under the notebook for the dialog's buttons.
    c->bottom.SameAs(dialog, wxBottom, 40);
    pages.book->SetConstraints(c);
    auto* reset = new wxButton(dialog, 6139, _("Defaults"));
    c = new wxLayoutConstraints;
    c->top.SameAs(dialog->m_okButton, wxTop);
    // Placed from the OK button, so it follows when the dialog is resized.
    c->right.LeftOf(dialog->m_okButton, 10);
    c->width.AsIs();
    c->height.AsIs();
    reset->SetConstraints(c);
    // The dialog and the notebook are laid out before the layout page is built, because its rows
    // are placed by the page's width.
    dialog->Layout();
    pages.book->Layout();
    CreateLayoutPage(menu, pages, v);
    area->FitInside();
    RegisterParamsSamples(pages);
    // Comes after the samples are registered, as selecting the first entry redraws the editor's
    // sample and needs its slot.
    pages.OnColorTableCheck();
    dialog->Layout();

    if (keyword.Contains("FILLOMR")) {
        KeepOnly(pages, {kOMRPage});
        // The configuration row is not the caller's: its state stays as read.
        pages.rows[size_t(kOMRConfigKey)].box->Enable(false);
        pages.otherOMRFrame->Enable(false);
    } else if (keyword.Contains("DrawChartCmd")) {
        KeepOnly(pages, {kChartPage, kFormatPage});
    }
    // The chosen page may have been taken out. A FILLOMR caller with a chart key present gets the
    // chart page, whose position is -1, and the limit of 0 then selects the OMR page that is left.
    const int first = pages.position[FirstPage(v, keyword)];
    pages.book->SetSelection(size_t(std::max(first, 0)));
    // Set for the time the dialog runs, because ValidateSetParams finds the pages through it. Both
    // pointers are cleared afterwards, before the local pages object goes away.
    dialog->m_record.paramsPages = &pages;
    dialog->m_record.ddgCodeField = static_cast<MyTextCtrl*>(pages.rows[0].value);

    // The id range maps to rows by subtraction: 6230 belongs to row 4.
    dialog->Bind(wxEVT_CHECKBOX, [&pages](wxCommandEvent& e) { pages.OnParamCheck(e.GetId() - 6226); }, 6226, 6305);
    reset->Bind(wxEVT_BUTTON, [&pages, dialog](wxCommandEvent&) {
        pages.ResetShownPage();
        dialog->Refresh();
    });

    const bool ok = dialog->ShowModal() == 5100;
    dialog->m_record.paramsPages = nullptr;
    dialog->m_record.ddgCodeField = nullptr;
    if (ok) {
        ParamsWriteContext context;
        // Without a known line ending in the request, a plain newline is used.
        context.lineBreak = menu.m_eol.empty() ? wxString("\n") : menu.m_eol;
        context.noColor = NoColorName();
        context.noPattern = NoPatternName();
        context.codePage = menu.m_codePage;
        context.isKnownVariable = [&menu](const wxString& s) { return menu.IsKnownVariable(s); };
        context.isParamsVariable = [&menu](const wxString& s) { return menu.IsParamsVariable(s); };
        // The checked values are preferred, as they include the validator's changes. Otherwise the
        // controls are read now, which works because the dialog object still exists after
        // ShowModal returns.
        WriteParamsRequest(menu, action, keyword, pages.validated ? pages.accepted : pages.Read(), context);
    }
    return ok;
}
