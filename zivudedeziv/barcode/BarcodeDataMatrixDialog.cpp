// The Data Matrix dialog: the data, scale, rotation and alignment, the
// rectangle and encoding options, and the move in front.
#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/combobox.h>
#include <wx/intl.h>
#include <wx/stattext.h>

#include "BarcodeBuilders.h"
#include "BarcodeDataMatrix.h"
#include "BarcodeDialogControls.h"
#include "ColorHelpers.h"
#include "MOVESubPanel.h"
#include "MyDialog.h"
#include "MyMenu.h"
#include "MyTextCtrl.h"

// Action 301 inserts with the defaults and any other action edits, so an edit whose command cannot
// be read returns false before a window is made. The controls are built from s, read back into a
// second set after the dialog closes, and only then written; true means the result text was
// written.
bool ZORPDataMatrixCmd(MyMenu& menu, int action, const wxString& keyword) {
    const bool edit = action != 301;
    DataMatrixSettings s;
    s.move.x = s.move.y = "0";
    if (edit && !ReadDataMatrixCommand(menu, keyword, s)) return false;

    const wxString title = wxString::Format(edit ? _("Edit %s Command") : _("Insert %s Command"), keyword);
    // With m_extraWidth 0, W is 580, the fields are 145 wide and start at 125, and the check boxes
    // beside them start at 280.
    const int W = 5 * (menu.m_extraWidth + 116);
    MyDialog* d = new MyDialog(&menu, keyword, wxString(), menu.m_parent, 6160, title, wxDefaultPosition,
                               wxSize(W, int(450 + 1.5 * menu.m_extraHeight)));
    const MyDialogPtr owner(d);
    d->CentreOnParent(wxBOTH);
    wxWindow** slots = d->m_barcode.controls;
    const int X = 125 + menu.m_extraWidth, fieldWidth = W / 4;
    int y = 10;
    // Puts a label and its control on one line at y, records the control under its slot and moves
    // y down by height. It returns the line's own y, from before that step, so that a check box
    // can be set beside the field.
    auto row = [&](int slot, const char* label, wxWindow* control, int height) {
        // The label is created first: the handlers find it as the control's previous sibling.
        auto* text = new wxStaticText(d, 6399, wxGetTranslation(label), wxPoint(10, y + height / 2 - 8));
        // The caller has already built the control when this runs, so the label would come after
        // it among the siblings. This call moves it directly in front, where BarcodeLabelOf looks
        // for it.
        text->MoveBeforeInTabOrder(control);
        control->SetPosition(wxPoint(X, y));
        slots[slot] = control;
        const int rowY = y;
        y += height;
        return rowY;
    };
    // The row() call stands in the rowY argument, so the row is complete before its check box
    // exists and the box does not come between a label and its control.
    auto check = [&](int id, const char* text, int percent, int rowY) {
        return new wxCheckBox(d, id, wxGetTranslation(text), wxPoint(X + fieldWidth + 10, rowY + 2),
                              wxSize(W * percent / 100, -1));
    };
    auto field = [&](const wxString& value, int kinds, long style, const wxSize& size) {
        return new MyTextCtrl(d, 6399, value, wxDefaultPosition, size, style, kinds);
    };

    row(DMData, "Text Data", field(s.data, 0x144, wxTE_MULTILINE, wxSize(W * 7 / 10, 80)), 80);
    // The data row took 80 from y 10, so this gap puts the scale row at 110 and its check box at
    // 112.
    y += 20;
    auto* placementBox = check(6328, "Specify scale, rotation, and alignment", 50,
                               row(DMScale, "Scale (%)", field(s.scale, 0x133, wxTE_RICH2, wxSize(fieldWidth, -1)), 25));
    y += 5;
    row(DMRotation, "Rotation", field(s.rotation, 0x133, wxTE_RICH2, wxSize(fieldWidth, -1)), 25);
    y += 5;
    const wxArrayString alignments = BarcodeAlignmentEntries();
    // The stored alignment may be a bare number while the list holds full entries: "11" selects
    // index 4, "11   bottom right".
    auto* alignment = new wxComboBox(d, 6399, alignments[BarcodeAlignmentEntry(s.alignment)], wxDefaultPosition,
                                     wxSize(fieldWidth, -1), alignments, wxCB_READONLY);
    alignment->SetSelection(BarcodeAlignmentEntry(s.alignment));
    row(DMAlignment, "Alignment", alignment, 25);
    y += 20;
    wxString rects[] = {"0", "1"};
    auto* rectangle = new wxComboBox(d, 6399, s.rectangle, wxDefaultPosition, wxSize(fieldWidth, -1), 2, rects,
                                     wxCB_READONLY);
    rectangle->SetStringSelection(s.rectangle);
    auto* rectangleBox = check(6329, "Specify rectangle", 30, row(DMRectangle, "Rectangle", rectangle, 25));
    y += 20;
    wxString encodings[] = {"/ASCII", "/Base256"};
    auto* encoding = new wxComboBox(d, 6399, s.encoding, wxDefaultPosition, wxSize(fieldWidth, -1), 2, encodings,
                                    wxCB_READONLY);
    encoding->SetStringSelection(s.encoding);
    auto* encodingBox = check(6330, "Specify encoding", 30, row(DMEncoding, "Encoding", encoding, 25));

    placementBox->SetValue(s.placementGiven);
    rectangleBox->SetValue(s.rectangleGiven);
    encodingBox->SetValue(s.encodingGiven);
    const std::pair<int, std::vector<int>> checks[] = {
        {6328, {DMScale, DMRotation, DMAlignment}}, {6329, {DMRectangle}}, {6330, {DMEncoding}}};
    for (const auto& c : checks) {
        // SetValue sends no event, so the rows are brought in line with the ticks once here and
        // afterwards on every click.
        ApplyBarcodeCheck(*d, c.first, c.second);
        d->Bind(wxEVT_CHECKBOX, [d, c](wxCommandEvent&) { ApplyBarcodeCheck(*d, c.first, c.second); }, c.first);
    }
    // The encoding control is the lowest one and the position rows start below it, so its row must
    // be placed before the panel is made.
    d->m_positionPanel = new MOVESubPanel(d, encoding, false, s.move.gep, 20, s.move.x, s.move.y, s.move.moveH,
                                          s.move.moveHR, s.move.moveTo, 23, 10, 0);
    d->Layout();

    if (d->ShowModal() != 5100) return false;
    // Starting from a copy keeps the values that have no control of their own here, such as the
    // move, while s.data stays as it was read for the call that writes the command.
    DataMatrixSettings out = s;
    wxString data = static_cast<MyTextCtrl*>(slots[DMData])->GetValue();
    data.Trim(true).Trim(false);
    out.placementGiven = placementBox->GetValue();
    out.scale = static_cast<MyTextCtrl*>(slots[DMScale])->GetValue();
    out.rotation = static_cast<MyTextCtrl*>(slots[DMRotation])->GetValue();
    // This is the whole entry, such as "11   bottom right", and not the number alone.
    out.alignment = alignment->GetValue();
    out.rectangleGiven = rectangleBox->GetValue();
    out.rectangle = rectangle->GetValue();
    out.encodingGiven = encodingBox->GetValue();
    out.encoding = encoding->GetValue();
    WriteDataMatrixCommand(menu, out, MakeTypedVSUBString(menu, data, s.data), keyword, d->m_positionPanel->GetMoveText(), edit);
    return true;
}
