// The box and circle dialog: DRAWB, DRAWBR, DRAWBM, DRAWBRM and DRAWC.
#include <wx/checkbox.h>
#include <wx/combobox.h>
#include <wx/intl.h>
#include <wx/radiobox.h>
#include <wx/stattext.h>

#include "DrawingBuilders.h"
#include "DrawingColorControls.h"
#include "DrawingCommands.h"
#include "MyDialog.h"
#include "MyMenu.h"
#include "MyTextCtrl.h"
#include "OperandChecks.h"

namespace {

// Slots of the box dialog's text fields in the drawing slots.
enum { X, Y, W, H, R, N, DX, DY };

// Indexed by the slots above, so both lists must keep the same order.
const char* const kBoxLabels[] = {"X position", "Y position", "Width", "Height",
                                  "Radius", "Repeat Count", "X displacement", "Y displacement"};

// The cast is unchecked: i must be a field slot, 0 to 7. The slots from 8 on hold the labels.
MyTextCtrl* Field(MyDialog& d, int i) { return static_cast<MyTextCtrl*>(d.m_drawing.controls[i]); }

}  // namespace

// Stops at the first refusal. The position and size fields are checked first, each with its label
// from slot 8 + i, then the circle's width, and the colour controls last.
bool MyDialog::ValidateDrawBox() {
    const wxString caption = _("Draw Box/Circle/Ellipse Command Error");
    for (int i = X; i <= H; ++i) {
        const wxString message =
            m_menu->CheckParameterValue(Field(*this, i), m_drawing.controls[8 + i], false, -2147483648.0, 2147483647);
        if (!message.empty()) {
            m_menu->ShowMessage(message, caption, wxOK | wxICON_ERROR);
            Field(*this, i)->SetFocus();
            return false;
        }
    }
    auto* shape = dynamic_cast<wxRadioBox*>(FindWindow(6023));
    double width = 0;
    // Only a width that parses as a number can be refused here; a variable name or an expression
    // passes, since its value is not known.
    if (shape && shape->GetSelection() == 1 && ParseDecimalNumber(Field(*this, W)->GetValue(), &width) &&
        width == 0) {
        m_menu->ShowMessage(_("The width of a circle or ellipse can not be zero."), caption, wxOK | wxICON_ERROR);
        return false;
    }
    return ValidateColorControls(*this, FindColorControls(*this), caption, wxICON_ERROR);
}

// One dialog serves all five keywords. Reading fills v, the controls are built from it, and after
// confirmation they are read back into v for WriteBoxCommand.
bool ZORPDrawBoxCmd(MyMenu& menu, int action, const wxString& keyword) {
    const bool edit = action == 300;
    BoxValues v = DefaultBoxValues(menu, keyword);
    if (edit && !ReadBoxCommand(menu, v)) return false;
    // The copy keeps the operands' spans and the old keyword, which WriteBoxCommand needs to find
    // what to replace once v holds the dialog's values.
    const BoxValues read = v;

    const int we = menu.m_extraWidth, he = menu.m_extraHeight;
    const wxString title =
        edit ? _("Edit a Draw Box/Circle/Ellipse Command") : _("Insert a Draw Box/Circle/Ellipse Command");
    MyDialog* d = new MyDialog(&menu, keyword, wxString(), menu.m_parent, 6072, title, wxDefaultPosition,
                               wxSize(5 * we + 430, 2 * he + 480));
    const MyDialogPtr owner(d);
    d->Centre(wxBOTH);
    d->Move(d->GetPosition() + wxPoint(50, 50));
    DrawingDialogSlots& s = d->m_drawing;
    const int step = he == 0 ? 30 : 34;
    // Rows from 7 on move up by 5. With a step of 30, row 6 starts at 200, row 7 at 225 and row 9
    // at 285.
    auto rowTop = [step](int row) { return 20 + row * step - (row >= 7 ? 5 : 0); };
    auto addRow = [&](int slot, int row, const wxString& value, int kinds) {
        auto* label = new wxStaticText(d, 6399, wxGetTranslation(kBoxLabels[slot]), wxPoint(10, rowTop(row) + 3));
        auto* field = new MyTextCtrl(d, 6399, value, wxPoint(2 * we + 140, rowTop(row)), wxSize(we + 100, -1),
                                     wxTE_RICH2, kinds);
        // ValidateDrawBox and Field find the controls by this layout: field in slot n, label in
        // slot 8 + n, so DY uses 7 and 15.
        s.controls[slot] = field;
        s.controls[8 + slot] = label;
    };
    addRow(X, 0, v.x, 0x133);
    addRow(Y, 1, v.y, 0x133);
    addRow(W, 2, v.w, 0x133);
    addRow(H, 3, v.h, 0x133);

    wxString shapes[] = {_("Draw Box"), _("Draw Circle/Ellipse")};
    auto* shape = new wxRadioBox(d, 6023, wxString(), wxPoint(3 * we + 260, 10), wxDefaultSize, 2, shapes, 1,
                                 wxRA_SPECIFY_COLS);
    shape->SetSelection(v.circle ? 1 : 0);

    // The colour rows stand in the field column under the Height row.
    const ColorControls colours = AddColorControls(menu, d, s.controls[H], 0, 0);
    const int comboWidth = we + 100;
    const int rows[] = {4, 5, 6, 7, 8};
    wxComboBox* combos[] = {colours.type, colours.gep, colours.color, colours.pattern, colours.flow};
    for (int i = 0; i < 5; ++i) {
        // Fixed positions: the constraints the rows were made with stay only
        // for finding their labels.
        wxLayoutConstraints* c = combos[i]->GetConstraints();
        c->left.Absolute(2 * we + 140);
        c->top.Absolute(rowTop(rows[i]));
        // The first four combo boxes share the text fields' width; the flow box keeps the width it
        // has.
        if (i < 4)
            c->width.Absolute(comboWidth);
        else
            c->width.AsIs();
    }
    addRow(R, 9, v.r, 0x133);
    addRow(N, 10, v.n, 0x111);
    addRow(DX, 11, v.dx, 0x133);
    addRow(DY, 12, v.dy, 0x133);
    auto* rounded = new wxCheckBox(d, 6021, _("Rounded Corners"), wxPoint(3 * we + 260, rowTop(9) + 2),
                                   wxSize(int(1.5 * we + 130), -1));
    auto* multiple =
        new wxCheckBox(d, 6022, _("Multiple Boxes"), wxPoint(3 * we + 260, rowTop(10) + 2), wxSize(130, -1));
    rounded->SetValue(v.rounded);
    multiple->SetValue(v.multiple);
    // The radius and repeat controls are also stored under their own names, and this has to be
    // done before OnBoxCircleSelect is called below.
    s.radiusField = s.controls[R];
    s.radiusLabel = s.controls[8 + R];
    for (int i = 0; i < 3; ++i) {
        s.repeatFields[i] = s.controls[N + i];
        s.repeatLabels[i] = s.controls[8 + N + i];
    }

    // No event arrives for the selection set in code, so the handler is called once by hand to
    // bring the dialog in line with the starting shape.
    wxCommandEvent none(wxEVT_RADIOBOX, 6023);
    d->OnBoxCircleSelect(none);
    d->Layout();
    FillColorControls(menu, *d, colours, v.colour);
    AddColorControlSamples(*d, colours);

    // Any other result skips WriteBoxCommand, so no command text is written.
    const bool ok = d->ShowModal() == 5100;
    if (ok) {
        v.x = Field(*d, X)->GetValue();
        v.y = Field(*d, Y)->GetValue();
        v.w = Field(*d, W)->GetValue();
        v.h = Field(*d, H)->GetValue();
        v.r = Field(*d, R)->GetValue();
        v.n = Field(*d, N)->GetValue();
        v.dx = Field(*d, DX)->GetValue();
        v.dy = Field(*d, DY)->GetValue();
        // v.keyword is left as it was: WriteBoxCommand derives the new keyword from these three
        // flags, which is how an edit can turn DRAWB into DRAWBRM.
        v.circle = shape->GetSelection() == 1;
        v.rounded = rounded->GetValue();
        v.multiple = multiple->GetValue();
        v.colour = ColorOperandFromControls(colours);
        WriteBoxCommand(menu, read, v, edit);
    }
    return ok;
}
