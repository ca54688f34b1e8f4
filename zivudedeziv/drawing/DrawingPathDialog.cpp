// The path dialog: DRAWPATH's origin, point list and colour rows.
#include <wx/combobox.h>
#include <wx/intl.h>
#include <wx/radiobox.h>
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

// Works on the slots filled by ZORPDrawPathCmd: 0 is the list, 1 and 2 the origin fields, 3 and 4
// their labels, so field 1 + i pairs with label 3 + i. Checks stop at the first failure. The
// coordinates in the list are not checked again here, since ComposePoint validates them before a
// row is written.
bool MyDialog::ValidateDrawPath() {
    for (int i = 0; i < 2; ++i)
        if (!ValidateCoordinate(m_menu, m_drawing.controls[3 + i], static_cast<MyTextCtrl*>(m_drawing.controls[1 + i])))
            return false;
    auto* list = static_cast<MyListBox*>(m_drawing.controls[0]);
    if (list && list->IsEmpty()) {
        m_menu->ShowMessage(_("At least one point must be defined for the path."), _("No Points Defined"),
                            wxOK | wxICON_WARNING);
        return false;
    }
    return ValidateColorControls(*this, FindColorControls(*this), _("DRAWPATH Command Error"));
}

// Inserting starts from the default path; editing replaces those defaults with what
// ReadPathCommand finds, including the keyword as spelled in the text. Nothing is written back
// unless the dialog ends with 5100.
bool ZORPDrawPathCmd(MyMenu& menu, int action, const wxString& keyword) {
    const bool edit = action == 300;
    const wxString unit = FindUnitName(menu);
    PathValues v = DefaultPathValues(unit);
    if (edit && !ReadPathCommand(menu, v)) return false;
    if (!edit) v.keyword = keyword;

    const wxString title = wxString::Format(edit ? _("Edit %s Command") : _("Insert %s Command"), v.keyword);
    MyDialog* d = new MyDialog(&menu, v.keyword, wxString(), menu.m_parent, 6164, title, wxDefaultPosition,
                               wxSize(6 * (menu.m_extraWidth + 100), 2 * menu.m_extraHeight + 690));
    const MyDialogPtr owner(d);
    d->Centre(wxBOTH);
    PointListControls p = AddPointList(menu, d, PointListKind::Path);
    p.origin[0]->SetValue(v.originX);
    p.origin[1]->SetValue(v.originY);
    // AddPointList fills slot 0 itself; these four must be set before the dialog runs, because
    // ValidateDrawPath reads them by number.
    d->m_drawing.controls[1] = p.origin[0];
    d->m_drawing.controls[2] = p.origin[1];
    d->m_drawing.controls[3] = p.originLabels[0];
    d->m_drawing.controls[4] = p.originLabels[1];
    // The rows must be in place before StartPointList, which selects the first one and loads it
    // into the fields.
    for (const wxString& point : v.points) p.list->Append(point);
    // fields[1] is Y1, in the lower row of coordinate fields, so the colour rows are anchored
    // below the whole block.
    const ColorControls colours = AddColorControls(menu, d, p.fields[1], 30, 40 + menu.m_extraWidth);
    // The unit note stands beside the point type.
    {
        auto* box = new wxStaticBox(d, 6399, wxString());
        const wxRect type = p.pointType->GetRect();
        // The box fills the space from 10 pixels right of the point type to 10 pixels before the
        // dialog's edge. If the point type ends at 200 in a dialog 700 wide, the box starts at 210
        // and is 480 wide.
        box->SetSize(type.GetRight() + 10, type.GetTop(), d->GetSize().x - 10 - (type.GetRight() + 10),
                     type.GetHeight());
        auto* note = new wxStaticText(
            d, 6399,
            wxString::Format(_("Be sure to enter values corresponding to your units which are currently %s."),
                             unit),
            wxPoint(box->GetRect().x + box->GetRect().width / 20, box->GetRect().y + box->GetRect().height / 10),
            wxSize(box->GetRect().width * 9 / 10, box->GetRect().height * 8 / 10), wxALIGN_CENTRE_HORIZONTAL);
        (void)note;
    }
    d->Layout();
    FillColorControls(menu, *d, colours, v.colour);
    AddColorControlSamples(*d, colours);
    StartPointList(*d, p);

    const bool ok = d->ShowModal() == 5100;
    if (ok) {
        // The list is the source of the points: text typed into the coordinate fields but not
        // appended, inserted or used to replace a row is not written.
        v.originX = p.origin[0]->GetValue();
        v.originY = p.origin[1]->GetValue();
        v.points.clear();
        for (unsigned i = 0; i < p.list->GetCount(); ++i) v.points.Add(p.list->GetString(i));
        WritePathCommand(menu, v, ColorOperandFromControls(colours), edit);
    }
    return ok;
}
