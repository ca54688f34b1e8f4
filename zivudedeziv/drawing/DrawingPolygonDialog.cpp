// The polygon dialog: DRAWPOL's point list and colour rows.
#include <wx/button.h>
#include <wx/combobox.h>
#include <wx/intl.h>
#include <wx/statbox.h>
#include <wx/stattext.h>

#include "DrawingBuilders.h"
#include "DrawingColorControls.h"
#include "DrawingCommands.h"
#include "DrawingCoordinates.h"
#include "DrawingPointList.h"
#include "MyDialog.h"
#include "MyMenu.h"
#include "MyTextCtrl.h"

bool MyDialog::ValidateDrawPolygon() {
    auto* list = static_cast<MyListBox*>(m_drawing.controls[0]);
    // Refused here, while the points can still be entered.
    if (list && list->IsEmpty()) {
        m_menu->ShowMessage(_("No polygon points entered."), _("DRAWPOL dialog"), wxOK | wxICON_ERROR);
        return false;
    }
    return ValidateColorControls(*this, FindColorControls(*this), _("DRAWPOL Command Error"));
}

// Action 300 edits the DRAWPOL command that is already there, and other values insert one built
// from the default values. An edit whose command can't be read ends before a window is created.
// The result is true only when the dialog closes with 5100, after the command text has been
// written.
bool ZORPDrawPolCmd(MyMenu& menu, int action) {
    const bool edit = action == 300;
    const wxString unit = FindUnitName(menu);
    PolygonValues v = DefaultPolygonValues(unit);
    if (edit && !ReadPolygonCommand(menu, v)) return false;

    const wxString title = edit ? _("Edit a DRAWPOL Command") : _("Insert a DRAWPOL Command");
    MyDialog* d = new MyDialog(&menu, v.keyword, wxString(), menu.m_parent, 6073, title, wxDefaultPosition,
                               wxSize(495 + 6 * menu.m_extraWidth, 570 + 2 * menu.m_extraHeight));
    // The list and colour controls are read again after ShowModal returns, so the dialog has to
    // live until the end of the function.
    const MyDialogPtr owner(d);
    d->CentreOnParent(wxBOTH);
    d->Move(d->GetPosition() + wxPoint(50, 0));

    PointListControls p = AddPointList(menu, d, PointListKind::Polygon);
    // The loop counts xs but also indexes ys, so both arrays must have the same length.
    for (size_t i = 0; i < v.xs.size(); ++i) p.list->Append(PolygonPointRow(v.xs[i], v.ys[i]));
    const ColorControls colours = AddColorControls(menu, d, p.fields[0], 30, 0);
    AddUnitNote(menu, d, colours.flow, unit, 85, 20);
    d->Layout();
    FillColorControls(menu, *d, colours, v.colour);
    AddColorControlSamples(*d, colours);
    StartPointList(*d, p);

    const bool ok = d->ShowModal() == 5100;
    if (ok) {
        // Add appends, so without clearing first the old points would be written again in front of
        // the edited ones. Each row is taken apart from its text, which means SplitPolygonPointRow
        // has to undo what PolygonPointRow builds.
        v.xs.clear();
        v.ys.clear();
        for (unsigned i = 0; i < p.list->GetCount(); ++i) {
            wxString x, y;
            SplitPolygonPointRow(p.list->GetString(i), x, y);
            v.xs.Add(x);
            v.ys.Add(y);
        }
        WritePolygonCommand(menu, v, ColorOperandFromControls(colours), edit);
    }
    return ok;
}
