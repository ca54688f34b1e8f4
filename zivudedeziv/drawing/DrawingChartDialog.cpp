/*
 * Builds the chart dialog, checks its input and turns the confirmed controls back into ChartValues
 * for WriteChartCommand. ZORPDrawChartCmd starts from defaults or from ReadChartCommand and binds
 * the controls' events to ChartDialogControls. The chart type decides which controls are enabled,
 * and the stacking boxes and the parameter text are kept in step: a change of type updates the
 * enabling first and the text second, since the text depends on which boxes are enabled. While the
 * dialog runs, ValidateDrawChart reaches the same controls through the dialog's chart pointer.
 */
#include "DrawingChartDialog.h"

#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/intl.h>
#include <wx/layout.h>
#include <wx/listbox.h>
#include <wx/radiobox.h>
#include <wx/statbox.h>
#include <wx/stattext.h>

#include <algorithm>
#include <memory>

#include "DrawingBuilders.h"
#include "DrawingChartText.h"
#include "MOVESubPanel.h"
#include "MyDialog.h"
#include "MyMenu.h"
#include "MyTextCtrl.h"
#include "ParamsBuilders.h"
#include "trace/TraceLog.h"

namespace {

// Indexes of the size rows; the name, value and result arrays below follow the same order.
enum { Width, Height, Radius };

// Stops a second "Edit..." while the parameter dialog of any chart dialog is open.
bool editingParams = false;

// A multi-line read-only parameter field with its "Edit..." button and box.
void AddParamsRow(MyMenu& menu, MyDialog* d, int top, const wxString& caption, const wxString& text, int buttonId,
                  MyTextCtrl*& field, wxButton*& button, wxStaticBox*& box) {
    // Positions are shares of the dialog's width, so the dialog must have its size before this is
    // called. The box starts 20 above the field to leave room for its caption.
    const int W = d->GetSize().x;
    box = new wxStaticBox(d, 6399, caption, wxPoint(10, top - 20), wxSize(W - 20, 90));
    field = new MyTextCtrl(d, 6399, text, wxPoint(20, top), wxSize(W * 70 / 100, 60),
                           wxTE_MULTILINE | wxTE_READONLY, 0);
    button = new wxButton(d, buttonId, _("Edit..."), wxPoint(20 + W * 70 / 100 + 15, top),
                          wxSize(menu.m_extraWidth + 65, -1));
}

// An empty array is shown as an empty field; OnChartParamsEdit puts the "[]" back before it opens
// the parameter dialog.
wxString ShownParams(const wxString& text) { return text == "[]" ? wxString() : text; }

// Lays the controls out from top to bottom, each part placed from the measured size of the one
// before, and fills them from v. The enabling by chart type comes last, as it needs all the
// controls to exist.
std::shared_ptr<ChartDialogControls> CreateChartControls(MyMenu& menu, MyDialog* d, const ChartValues& v) {
    auto c = std::make_shared<ChartDialogControls>();
    c->menu = &menu;
    c->dialog = d;
    const int W = d->GetSize().x;

    const wxString types[] = {_("Bar"), _("Curve"), _("Pie"), _("Pareto"), _("Radar")};
    c->type = new wxRadioBox(d, 6122, _("Chart Type"), wxPoint(10, 8), wxDefaultSize, 5, types, 3, wxRA_SPECIFY_ROWS);
    wxSize radio = c->type->GetSize();
    // The radio box takes at least 30 percent of the width, 156 of 520, and everything to its
    // right is placed from the result.
    if (radio.x < W * 30 / 100) {
        radio.x = W * 30 / 100;
        c->type->SetSize(radio);
    }
    // An unknown type, such as the -1 from ChartTypeOf, selects Bar.
    c->type->SetSelection(v.type >= 0 && v.type < 5 ? v.type : 0);

    const char* const sizeNames[] = {"Width", "Height", "Radius"};
    const wxString sizes[] = {v.width, v.height, v.radius};
    const int labelsLeft = 10 + radio.x + 15, fieldsLeft = labelsLeft + W * 15 / 100;
    int top = menu.m_extraHeight / 3 + 25;
    for (int i = 0; i < 3; ++i) {
        c->sizeFields[i] = new MyTextCtrl(d, 6399, sizes[i], wxPoint(fieldsLeft, top), wxSize(W * 12 / 100, -1),
                                          wxTE_RICH2, 0);
        // Kept so that a field left empty at the end can fall back to the size it opened with.
        c->openedSizes[i] = sizes[i];
        const int rowHeight = c->sizeFields[i]->GetSize().y;
        c->sizeLabels[i] = new wxStaticText(d, 6399, wxGetTranslation(sizeNames[i]), wxDefaultPosition,
                                            wxSize(W * 15 / 100, -1));
        c->sizeLabels[i]->Move(labelsLeft, top + (rowHeight - c->sizeLabels[i]->GetSize().y) / 2);
        top += rowHeight + 8;
    }
    // The three top frames share a height: the type's radio box, or the
    // three size rows where the toolkit's fields are taller than that.
    const int frameHeight = std::max(radio.y, top - 8);
    if (frameHeight > radio.y) c->type->SetSize(radio.x, frameHeight);
    const int dimensionsRight = fieldsLeft + W * 12 / 100 + 10;
    new wxStaticBox(d, 6399, _("Chart Dimensions"), wxPoint(labelsLeft - 10, 8),
                    wxSize(dimensionsRight - (labelsLeft - 10), frameHeight));
    const int stackLeft = dimensionsRight + 5, stackWidth = W - 10 - stackLeft;
    new wxStaticBox(d, 6399, _("Chart Stacking"), wxPoint(stackLeft, 8), wxSize(stackWidth, frameHeight));
    // The two boxes are centred 15 above and 15 below the middle of the Height row, whatever
    // height the toolkit gives them.
    const wxRect heightRow = c->sizeFields[Height]->GetRect();
    const int heightCentre = heightRow.y + heightRow.height / 2;
    c->stack = new wxCheckBox(d, 6123, _("Stack This Chart"), wxDefaultPosition, wxSize(stackWidth * 90 / 100, -1));
    c->unstack =
        new wxCheckBox(d, 6124, _("Unstack This Chart"), wxDefaultPosition, wxSize(stackWidth * 90 / 100, -1));
    const int boxHeight = c->stack->GetSize().y;
    c->stack->Move(stackLeft + 10, heightCentre - 15 - boxHeight / 2);
    c->unstack->Move(stackLeft + 10, heightCentre + 15 - boxHeight / 2);
    c->stack->SetValue(v.stack);
    c->unstack->SetValue(v.unstack);

    c->pairs.Create(menu, d, 8 + frameHeight + 28);
    c->pairs.SetPairs(v.elements);
    // Both boxes and the variable are set before UpdateChartDataSource runs, so that it meets the
    // final state.
    c->pairs.useIndex->SetValue(v.data == ChartValues::Index);
    c->pairs.useVariable->SetValue(v.data == ChartValues::Variable);
    if (v.data == ChartValues::Variable) c->pairs.variableField->SetValue(v.variable);
    c->pairs.UpdateChartDataSource(0);

    const int paramsTop = c->pairs.CaptionBottom() + 37;
    wxStaticBox* paramsBox = nullptr;
    c->paramText = ShownParams(v.params);
    c->lineParamText = ShownParams(v.lineParams);
    AddParamsRow(menu, d, paramsTop, _("DDG Parameters"), c->paramText, 6307, c->params, c->paramsEdit, paramsBox);
    // The second row starts below the first field's height of 60 plus a gap of 37.
    AddParamsRow(menu, d, paramsTop + 60 + 37, _("DDG Line Parameters"), c->lineParamText, 6308, c->lineParams,
                 c->lineParamsEdit, c->lineParamsBox);
    c->UpdateChartTypeControls();
    return c;
}

}  // namespace

// Pie and radar use the radius, the other types width and height. Stacking applies to bar, curve
// and radar, line parameters to Pareto only. Values in disabled fields are kept, so switching back
// shows them again.
void ChartDialogControls::UpdateChartTypeControls() {
    const int selection = type->GetSelection();
    if (selection < 0 || selection > 4) return;
    const bool round = ChartHasRadius(selection);
    const bool stacking = selection == 0 || selection == 1 || selection == 4;
    const bool pareto = selection == 3;
    for (int i = Width; i <= Height; ++i) {
        sizeLabels[i]->Enable(!round);
        sizeFields[i]->Enable(!round);
    }
    sizeLabels[Radius]->Enable(round);
    sizeFields[Radius]->Enable(round);
    stack->Enable(stacking);
    unstack->Enable(stacking);
    lineParams->Enable(pareto);
    lineParamsEdit->Enable(pareto);
    lineParamsBox->Enable(pareto);
}

// The dialog's keyword follows the chosen type. The stacking step must come after the enabling,
// because it treats a disabled box as unticked.
void ChartDialogControls::OnChartTypeSelect(int id) {
    const wxString keyword = ChartKeyword(type->GetSelection());
    if (!keyword.empty()) dialog->m_keyword = keyword;
    UpdateChartTypeControls();
    OnChartStackCheck(id);
}

// The two stacking options exclude each other: the box with the given id, if ticked, clears the
// other. Any other id only brings the parameter text in line with the boxes.
void ChartDialogControls::OnChartStackCheck(int id) {
    wxString text = params->GetValue();
    if (id == 6123 && stack->GetValue()) unstack->SetValue(false);
    if (id == 6124 && unstack->GetValue()) stack->SetValue(false);
    const struct {
        wxCheckBox* box;
        const char* option;
    } options[] = {{stack, "Stack true"}, {unstack, "Stack false"}};
    for (const auto& o : options) {
        const wxString option = wxString("/") + o.option;
        // A ticked but disabled box also has its option removed, so changing from bar to pie takes
        // "/Stack true" out of the text while the tick remains for a change back.
        if (o.box->IsEnabled() && o.box->GetValue()) {
            if (!text.Contains(option)) AddParamOption(*menu, text, option);
        } else {
            RemoveParamOption(*menu, text, o.option);
            // "[/Stack true]" without its option leaves "[]", which is shown as nothing.
            if (text == "[ ]" || text == "[]") text.clear();
        }
    }
    params->SetValue(text);
    paramText = text;
}

// Runs the parameter dialog on one of the two arrays, 6307 for the parameters and 6308 for the
// line parameters, and takes over the result only when it is confirmed. The chart type can change
// there too, so the type's rules are applied again afterwards.
void ChartDialogControls::OnChartParamsEdit(int id) {
    if (editingParams) return;
    MyTextCtrl* field = id == 6307 ? params : id == 6308 ? lineParams : nullptr;
    if (!field) return;
    editingParams = true;
    // Resets the flag on every way out, including the return after a cancelled dialog; otherwise
    // no later "Edit..." would open.
    struct Clear {
        ~Clear() { editingParams = false; }
    } clear;
    wxString& kept = id == 6307 ? paramText : lineParamText;
    menu->m_lastChartType = type->GetSelection();
    wxString text = kept.empty() ? wxString("[]") : kept;
    // The parameter dialog writes its array into the result text, which this
    // builder has not written yet.
    const wxString savedResult = menu->m_commandText;
    const bool ok = ZORPSetParamsCmd(*menu, 302, text + " DrawChartCmd");
    text = menu->m_commandText;
    // Restored before the cancel check, so the result text is as it was whether or not the user
    // confirmed.
    menu->m_commandText = savedResult;
    if (!ok) return;
    // The edited parameters decide the ticks. Without this, the synchronisation below would remove
    // an option just added in the parameter dialog.
    if (id == 6307) {
        stack->SetValue(text.Contains("Stack true"));
        unstack->SetValue(text.Contains("Stack false"));
    } else {
        RemoveParamOption(*menu, text, "Stack true");
        RemoveParamOption(*menu, text, "Stack false");
    }
    if (menu->m_lastChartType >= 0 && menu->m_lastChartType < 5) type->SetSelection(menu->m_lastChartType);
    // Must be set before OnChartTypeSelect, which reads the parameter field and writes it back
    // with the stacking options adjusted.
    field->SetValue(text);
    kept = text;
    OnChartTypeSelect(id);
    // The field as the type's stacking rule left it; an empty array shows as nothing.
    if (field->GetValue() == "[]") field->SetValue(wxString());
    kept = field->GetValue();
}

// The checks follow the choice of data: an index needs only a confirmation, a variable needs a
// name, and otherwise there must be at least one pair with no empty part. A refusal puts the focus
// on the field to fill, except when the index warning is declined.
bool MyDialog::ValidateDrawChart() {
    ChartDialogControls* c = m_drawing.chart;
    if (!c) return true;
    ChartPairEditor& p = c->pairs;
    const wxString caption = _("Error: Draw Chart Command");
    if (p.useIndex->GetValue()) {
        return m_menu->ShowMessage(_("'Use DDG Index' was checked, which requires the Draw Chart command to be inside "
                                     "a definition for later use by an RPE entry.\nOtherwise, a ZORP error will "
                                     "occur.\n\nDo you wish to proceed?"),
                                   _("Warning: Draw Chart Command"), wxYES_NO | wxICON_EXCLAMATION) == wxID_YES;
    }
    if (p.useVariable->GetValue()) {
        // The name is trimmed in a copy, so blanks alone count as empty while the field itself
        // stays as typed.
        wxString name = p.variableField->GetValue();
        if (!name.Trim(true).Trim(false).empty()) return true;
        p.variableField->SetFocus();
        m_menu->ShowMessage(_("Label-Value Variable is checked but empty.\n"), caption, wxOK | wxICON_ERROR);
        return false;
    }
    if (p.labels->IsEmpty()) {
        p.labelField->SetFocus();
        m_menu->ShowMessage(
            _("Label-Value pair(s) are required since neither DDG Index nor a label-value variable was used."),
            caption, wxOK | wxICON_ERROR);
        return false;
    }
    // A label read without its value (an odd array) is refused until filled.
    const wxArrayString elements = p.GetPairs();
    // Labels stand at even indexes with their values right after, so GetPairs has to return an
    // even number of elements. Element 4 is the label of pair 2.
    for (size_t i = 0; i < elements.size(); i += 2) {
        if (!elements[i].empty() && !elements[i + 1].empty()) continue;
        p.SelectPair(int(i / 2));
        MyTextCtrl* empty = elements[i].empty() ? p.labelField : p.valueField;
        // In wxWidgets -1, -1 selects the whole text.
        empty->SetSelection(-1, -1);
        empty->SetFocus();
        m_menu->ShowMessage(_("Label or Value is empty"), caption, wxOK | wxICON_ERROR);
        return false;
    }
    return true;
}

// Action 301 inserts and any other edits. False comes from a refused read or a dialog that was not
// confirmed, and WriteChartCommand is not reached in either case.
bool ZORPDrawChartCmd(MyMenu& menu, int action, const wxString& keyword) {
    MethodTrace trace(menu.m_trace, 0x200, "MyMenu::ZORPDrawChartCmd()");
    const bool edit = action != 301;
    ChartValues v;
    // The defaults matter for edits too: reading a pie sets only the radius, so width 300 and
    // height 200 are there if the user changes it to a bar chart.
    v.width = "300";
    v.height = v.radius = "200";
    v.move.x = wxString::Format("%d", menu.m_pickX);
    v.move.y = wxString::Format("%d", menu.m_pickY);
    if (edit) {
        if (!ReadChartCommand(menu, keyword, v)) return false;
    } else {
        v.elements = wxArrayString{};
        for (const char* e : {"(Label1)", "100", "(Label2)", "150"}) v.elements.Add(e);
    }

    const wxString title = edit ? _("Edit a Draw Chart Command") : _("Insert a Draw Chart Command");
    MyDialog* d = new MyDialog(&menu, keyword, wxString(), menu.m_parent, 6083, title, wxDefaultPosition,
                               wxSize(6 * menu.m_extraWidth + 520, 4 * menu.m_extraHeight + 720));
    const MyDialogPtr owner(d);
    d->CentreOnParent(wxBOTH);
    const std::shared_ptr<ChartDialogControls> c = CreateChartControls(menu, d, v);
    // A plain pointer beside the shared one: the handlers bound below hold copies of the shared
    // pointer and keep the controls' object alive, and this pointer is cleared after the dialog
    // ends.
    d->m_drawing.chart = c.get();
    d->m_radioBoxes[0] = c->type;
    d->Bind(wxEVT_RADIOBOX, [c](wxCommandEvent& e) { c->OnChartTypeSelect(e.GetId()); }, 6122);
    d->Bind(wxEVT_CHECKBOX, [c](wxCommandEvent& e) { c->OnChartStackCheck(e.GetId()); }, 6123, 6124);
    d->Bind(wxEVT_BUTTON, [c](wxCommandEvent& e) { c->OnChartParamsEdit(e.GetId()); }, 6307, 6308);

    d->m_positionPanel = new MOVESubPanel(d, c->lineParamsBox, false, v.move.gep, 20, v.move.x, v.move.y,
                                          v.move.moveH, v.move.moveHR, v.move.moveTo, 23, 10, 0);
    // The position rows sit inside a frame: the panel is inset from the
    // frame's sides and top, the frame as tall as the panel and its insets.
    const int inset = 7;
    wxLayoutConstraints* rows = d->m_positionPanel->GetConstraints();
    rows->top.Below(c->lineParamsBox, 5 + inset);
    rows->left.SameAs(d, wxLeft, 10 + inset);
    rows->right.SameAs(d, wxRight, 10 + inset);
    const wxRect lineBox = c->lineParamsBox->GetRect();
    const int positionTop = lineBox.GetBottom() + 5;
    // The larger of the two heights is used. With no extra height, a panel of 90 needs 90 + 14 =
    // 104, which is more than the minimum of 95.
    const int positionHeight = std::max(menu.m_extraHeight / 4 + 95, rows->height.GetValue() + 2 * inset);
    new wxStaticBox(d, 6399, wxString(), wxPoint(10, positionTop), wxSize(d->GetSize().x - 20, positionHeight));
    // Larger toolkit controls than the layout's measures: the dialog grows
    // to keep the position rows above its buttons.
    const int needed = positionTop + positionHeight + 60;
    if (d->GetSize().y < needed) d->SetSize(d->GetSize().x, needed);
    d->Layout();

    const bool ok = d->ShowModal() == 5100;
    d->m_drawing.chart = nullptr;
    if (!ok) return false;
    ChartValues out = v;
    // The type is taken from the dialog's stored selection for radio box 0, registered above.
    out.type = d->m_radioSelections[0];
    wxString* sizes[] = {&out.width, &out.height, &out.radius};
    for (int i = 0; i < 3; ++i) {
        // An emptied size field keeps the size the dialog opened with.
        const wxString value = c->sizeFields[i]->GetValue();
        *sizes[i] = value.empty() ? c->openedSizes[i] : value;
    }
    const ChartPairEditor& p = c->pairs;
    // The index wins when both boxes are ticked, the same order as in ValidateDrawChart.
    out.data = p.useIndex->GetValue()      ? ChartValues::Index
               : p.useVariable->GetValue() ? ChartValues::Variable
                                           : ChartValues::Pairs;
    out.variable = p.variableField->GetValue();
    out.variable.Trim(true).Trim(false);
    out.elements = p.GetPairs();
    // The text already carries the stacking choice, kept current by OnChartStackCheck; the stack
    // flags in out are still those that were read.
    out.params = c->paramText = c->params->GetValue();
    out.lineParams = c->lineParamText = c->lineParams->GetValue();
    WriteChartCommand(menu, out, d->m_positionPanel->GetMoveText(), edit);
    return true;
}
