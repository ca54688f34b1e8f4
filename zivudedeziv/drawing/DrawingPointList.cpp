/*
 * Builds the list, buttons and coordinate fields with which polygon and path points are edited,
 * and carries out the button actions. The list rows hold the points; the fields are a working copy
 * whose text reaches a row only through Append, Insert or Replace. AddPointList creates one shared
 * set of control pointers, which the bound handlers keep, and returns a copy that refers to the
 * same windows. The caller then fills the list and calls StartPointList, which loads the first row
 * through OnPointSelect. Polygon rows have fixed-width columns, while path rows are plain operands
 * split again by the tokenizer.
 */
#include "DrawingPointList.h"

#include <wx/button.h>
#include <wx/intl.h>
#include <wx/radiobox.h>
#include <wx/statbox.h>
#include <wx/stattext.h>

#include <memory>

#include "DrawingCommands.h"
#include "DrawingCoordinates.h"
#include "MyDialog.h"
#include "MyMenu.h"
#include "MyTextCtrl.h"
#include "OperandChecks.h"
#include "ZORPTokenIterator.h"

namespace {

// Kept as plain text and translated when the labels are created, not at static initialisation. The
// path labels are shown untranslated.
const char* const kPolygonLabels[] = {"X Coordinate", "Y Coordinate"};
const char* const kPathLabels[] = {"X1", "Y1", "X2", "Y2", "X3", "Y3"};

// Covers the three buttons that act on a selected row. Append needs no selection and is switched
// separately.
void EnableEditing(PointListControls& p, bool on) {
    for (wxButton* b : {p.remove, p.insert, p.replace}) b->Enable(on);
}

// A field's text; "0" when empty.
wxString FieldOrZero(MyTextCtrl* f) {
    const wxString v = f->GetValue();
    return v.empty() ? wxString("0") : v;
}

// The point in the fields; empty when a path field fails its check.
bool ComposePoint(PointListControls& p, wxString& point) {
    // A polygon point cannot fail here: an empty field becomes "0" and no coordinate check is
    // made.
    if (p.kind == PointListKind::Polygon) {
        point = MakePolygonPointRow(p.fields[0], p.fields[1]);
        return true;
    }
    // Selection 0 is an arc and takes all six fields; a line segment takes the first two. If a
    // field fails its check, point may already hold earlier coordinates, so callers must drop it
    // when false is returned.
    const int pairs = p.pointType->GetSelection() == 0 ? 3 : 1;
    point.clear();
    for (int i = 0; i < 2 * pairs; ++i) {
        if (!ValidateCoordinate(p.menu, p.labels[i], p.fields[i])) return false;
        point << (i ? " " : "") << p.fields[i]->GetValue();
    }
    return true;
}

// Gives back a row in the same form it came in, so that OnPointSelect can still split it. The 0
// passed to wxJoin turns off escaping of the separator.
wxString RoundRow(PointListControls& p, const wxString& row) {
    if (p.kind == PointListKind::Polygon) {
        wxString x, y;
        SplitPolygonPointRow(row, x, y);
        return PolygonPointRow(RoundCoordinateText(x), RoundCoordinateText(y));
    }
    wxArrayString operands = ReadPointOperands(*p.menu, row);
    for (wxString& o : operands) o = RoundCoordinateText(o);
    return wxJoin(operands, ' ', 0);
}

}  // namespace

wxString MakePolygonPointRow(MyTextCtrl* x, MyTextCtrl* y) { return PolygonPointRow(FieldOrZero(x), FieldOrZero(y)); }

// Operands are taken from the end because GetPreviousOperand works backwards; inserting at index 0
// restores source order. Empty text gives an empty array, which callers must allow for.
wxArrayString ReadPointOperands(MyMenu& menu, const wxString& text) {
    wxArrayString operands;
    ZORPTokenIterator it;
    it.SetString(text, OperandMask, nullptr);
    it.SeekToEnd();
    while (it.HasMoreTokensBackward(OperandMask)) {
        wxString operand;
        menu.GetPreviousOperand(it, false, operand);
        operands.Insert(operand, 0);
    }
    return operands;
}

// Copies the selected row into the fields. With no selection the row is empty: polygon fields are
// cleared, while a path switches to Line Segment and its fields keep their text.
void OnPointSelect(PointListControls& p) {
    const int selection = p.list->GetSelection();
    const wxString row = selection == wxNOT_FOUND ? wxString() : p.list->GetString(unsigned(selection));
    if (p.kind == PointListKind::Polygon) {
        wxString x, y;
        SplitPolygonPointRow(row, x, y);
        p.fields[0]->SetValue(x);
        p.fields[1]->SetValue(y);
    } else {
        const wxArrayString operands = ReadPointOperands(*p.menu, row);
        // Exactly six operands make an arc. Other counts are shown as a line with at most two
        // values, so a row of four shows its first two.
        const bool arc = operands.size() == 6;
        p.pointType->SetSelection(arc ? 0 : 1);
        // Setting the radio box from code sends no event, so the handler is called here to switch
        // the arc fields.
        OnPathPointTypeSelect(p);
        const size_t shown = arc ? 6 : std::min<size_t>(2, operands.size());
        for (size_t i = 0; i < shown; ++i) p.fields[i]->SetValue(operands[i]);
    }
    EnableEditing(p, true);
    p.append->Enable();
    p.fields[0]->SetFocus();
}

// The first pair serves both point types; the other four fields count only for an arc. Their text
// survives being disabled, so switching back to Arc brings it back.
void OnPathPointTypeSelect(PointListControls& p) {
    const bool arc = p.pointType->GetSelection() == 0;
    for (int i = 2; i < 6; ++i) {
        p.fields[i]->Enable(arc);
        p.labels[i]->Enable(arc);
    }
}

// Selecting the new row from code does not trigger OnPointSelect, and it need not: the fields
// already hold this point. The editing buttons are switched on because the list now has a selected
// row.
void OnAppendPoint(PointListControls& p) {
    wxString point;
    if (!ComposePoint(p, point)) return;
    p.list->SetSelection(p.list->Append(point));
    EnableEditing(p, true);
}

// The new point goes in front of the selected row and takes its index, so the selection number
// stays the same: with row 2 selected, the new point becomes row 2 and the old one row 3.
void OnInsertPoint(PointListControls& p) {
    const int selection = p.list->GetSelection();
    wxString point;
    if (selection == wxNOT_FOUND || !ComposePoint(p, point)) return;
    p.list->Insert(point, unsigned(selection));
    p.list->SetSelection(selection);
}

void OnReplacePoint(PointListControls& p) {
    const int selection = p.list->GetSelection();
    wxString point;
    // The selection is tested first, so that without one the fields are not validated and no
    // coordinate message can appear.
    if (selection == wxNOT_FOUND || !ComposePoint(p, point)) return;
    p.list->SetString(unsigned(selection), point);
    p.list->SetSelection(selection);
}

// After a deletion the following row moves up and is selected. Deleting row 3 of four leaves three
// rows, and min(3, 2) picks row 2, the new last one. When the list runs empty the fields keep
// their text, and Append stays available to put the point back.
void OnDeletePoint(PointListControls& p) {
    const int selection = p.list->GetSelection();
    if (selection == wxNOT_FOUND) return;
    p.list->Delete(unsigned(selection));
    if (p.list->IsEmpty()) {
        EnableEditing(p, false);
        return;
    }
    p.list->SetSelection(std::min(selection, int(p.list->GetCount()) - 1));
    OnPointSelect(p);
}

// Rounds the rows and the origin in place. Polygons have no origin fields, hence the null test. An
// origin whose last operand is not a decimal number is left as it is.
void OnRoundAll(PointListControls& p) {
    for (MyTextCtrl* origin : p.origin) {
        if (!origin) continue;
        const wxArrayString operands = ReadPointOperands(*p.menu, origin->GetValue());
        double v = 0;
        if (!operands.empty() && ParseDecimalNumber(operands.Last(), &v)) origin->SetValue(RoundedText(v));
    }
    // Remembered so that the same row is selected after the rewrite; OnPointSelect then reloads
    // the fields, which would otherwise still show the unrounded values.
    const int selection = p.list->GetSelection();
    for (unsigned i = 0; i < p.list->GetCount(); ++i) p.list->SetString(i, RoundRow(p, p.list->GetString(i)));
    if (selection != wxNOT_FOUND) p.list->SetSelection(selection);
    if (!p.list->IsEmpty()) OnPointSelect(p);
}

// The handlers capture the shared pointer by value, so the control set lives as long as the
// bindings do, well after this function returns. The menu is held by plain pointer and must
// outlive the dialog. A pointer changed later in the returned copy is not seen by the handlers.
PointListControls AddPointList(MyMenu& menu, MyDialog* d, PointListKind kind) {
    auto shared = std::make_shared<PointListControls>();
    PointListControls& p = *shared;
    p.kind = kind;
    p.menu = &menu;
    const bool polygon = kind == PointListKind::Polygon;
    const wxSize size = d->GetSize();
    const int W = size.x, H = size.y;
    // The list gets base and the five buttons base + 1 to base + 5. For a path that is 6165 to
    // 6170, directly followed by 6171 for the point type, so another button would need a different
    // id range.
    const int base = polygon ? 6074 : 6165;
    int listTop = 20;
    if (!polygon) {
        const wxString labels[] = {_("X Origin"), _("Y Origin")};
        const int fieldWidth = W * 30 / 100;
        const int listRight = 30 + W * 70 / 100;
        // The second origin field ends level with the list's right edge: at W = 600 the list runs
        // from 30 to 450, the fields are 180 wide, and the second starts at 270.
        const int lefts[] = {10, listRight - fieldWidth};
        for (int i = 0; i < 2; ++i) {
            p.originLabels[i] = new wxStaticText(d, 6399, labels[i], wxPoint(lefts[i], 20));
            p.origin[i] = new MyTextCtrl(d, 6399, wxString(), wxPoint(lefts[i], 40), wxSize(fieldWidth, -1),
                                         wxTE_RICH2, 0x133);
        }
        listTop = 40 + p.origin[0]->GetSize().y + 20;
    }
    const int listHeight = H * (polygon ? 30 : 25) / 100;
    p.list = new MyListBox(d, base, wxPoint(30, listTop), wxSize(W * 70 / 100, listHeight), 0, nullptr,
                           wxLB_SINGLE);
    p.list->SetFont(wxFont(9, wxFONTFAMILY_TELETYPE, wxFONTSTYLE_NORMAL, wxFONTWEIGHT_NORMAL));
    d->m_drawing.controls[0] = p.list;

    const int buttonLeft = 30 + W * 70 / 100 + 10;
    const int buttonWidth = W * (polygon ? 20 : 25) / 100;
    const int parts = polygon ? 4 : 5;
    // Ties each label to the member that receives the button and to its id. The ids must agree
    // with the Bind calls at the end of the function.
    struct B {
        const char* label;
        wxButton** button;
        int id;
    } buttons[] = {{"Delete", &p.remove, base + 1},
                   {"Insert", &p.insert, base + 2},
                   {"Replace", &p.replace, base + 3},
                   {"Append", &p.append, base + 4},
                   {"Round All to Integers", &p.round, base + 5}};
    for (int i = 0; i < 5; ++i) {
        // A path has all five buttons spread down the list's height; a polygon has four there, and
        // the fifth is placed once the field positions are known.
        const bool beside = i < parts;
        *buttons[i].button = new wxButton(d, buttons[i].id, wxGetTranslation(buttons[i].label),
                                          beside ? wxPoint(buttonLeft, listTop + 1 + i * listHeight / parts)
                                                 : wxDefaultPosition,
                                          beside ? wxSize(buttonWidth, -1) : wxDefaultSize);
    }

    const int below = listTop + listHeight + 20;
    if (polygon) {
        const int fieldWidth = W * 25 / 100;
        for (int i = 0; i < 2; ++i) {
            const int left = 30 + i * (fieldWidth + 20);
            p.labels[i] = new wxStaticText(d, 6399, wxGetTranslation(kPolygonLabels[i]), wxPoint(left, below));
            p.fields[i] = new MyTextCtrl(d, 6399, wxString(), wxPoint(left, below + 20), wxSize(fieldWidth, -1),
                                         wxTE_RICH2, 0x133);
        }
        // Puts the rounding button to the right of both fields: with W = 600 the fields are 150
        // wide and it starts at 30 + 2 * 170 = 370.
        p.round->SetSize(30 + 2 * (fieldWidth + 20), below + 20, W * 36 / 100, -1);
    } else {
        wxString types[] = {_("Arc"), _("Line Segment")};
        p.pointType = new wxRadioBox(d, 6171, _("Point Type"), wxPoint(30, below), wxDefaultSize, 2, types, 1,
                                     wxRA_SPECIFY_COLS);
        const int pairsTop = below + p.pointType->GetSize().y + 10;
        const int fieldWidth = W * 25 / 100;
        // Left, centred and right columns, one per coordinate pair; W = 600 gives 30, 225 and 430.
        // In the loop i / 2 picks the column and i % 2 the row, so i = 3 is Y2, in the middle
        // column 50 pixels below X2.
        const int lefts[] = {30, (W - fieldWidth) / 2, W - 10 - fieldWidth - 10};
        for (int i = 0; i < 6; ++i) {
            const int left = lefts[i / 2];
            const int top = pairsTop + (i % 2) * 50;
            p.labels[i] = new wxStaticText(d, 6399, kPathLabels[i], wxPoint(left, top));
            p.fields[i] = new MyTextCtrl(d, 6399, wxString(), wxPoint(left, top + 20), wxSize(fieldWidth, -1),
                                         wxTE_RICH2, 0x133);
        }
        d->Bind(wxEVT_RADIOBOX, [shared](wxCommandEvent&) { OnPathPointTypeSelect(*shared); }, 6171);
    }
    d->Bind(wxEVT_LISTBOX, [shared](wxCommandEvent&) { OnPointSelect(*shared); }, base);
    d->Bind(wxEVT_BUTTON, [shared](wxCommandEvent&) { OnDeletePoint(*shared); }, base + 1);
    d->Bind(wxEVT_BUTTON, [shared](wxCommandEvent&) { OnInsertPoint(*shared); }, base + 2);
    d->Bind(wxEVT_BUTTON, [shared](wxCommandEvent&) { OnReplacePoint(*shared); }, base + 3);
    d->Bind(wxEVT_BUTTON, [shared](wxCommandEvent&) { OnAppendPoint(*shared); }, base + 4);
    d->Bind(wxEVT_BUTTON, [shared](wxCommandEvent&) { OnRoundAll(*shared); }, base + 5);
    return p;
}

// Call it after the list is filled. Everything is switched off first, and OnPointSelect switches
// it on again; it is called directly because SetSelection sends no event.
void StartPointList(MyDialog&, PointListControls& p) {
    EnableEditing(p, false);
    p.append->Disable();
    if (p.list->IsEmpty()) return;
    p.list->SetSelection(0);
    // The handlers hold their own copy of the controls; this one reads the same windows.
    OnPointSelect(p);
}

void AddUnitNote(MyMenu& menu, MyDialog* d, wxWindow* above, const wxString& unit, int widthPercent, int gap) {
    auto* box = new wxStaticBox(d, 6399, wxString());
    auto* c = new wxLayoutConstraints;
    c->top.Below(above, gap);
    c->centreX.SameAs(d, wxCentreX);
    c->width.PercentOf(d, wxWidth, widthPercent);
    c->height.Absolute(75);
    box->SetConstraints(c);
    auto* note = new wxStaticText(
        d, 6399,
        wxString::Format(_("Be sure to enter values corresponding to your units which are currently %s."), unit),
        wxDefaultPosition, wxDefaultSize, wxALIGN_CENTRE_HORIZONTAL);
    // The first constraints object now belongs to the box, so the note needs one of its own. Its
    // top lies 10 pixels above the middle of the box.
    c = new wxLayoutConstraints;
    c->centreX.SameAs(box, wxCentreX);
    c->top.SameAs(box, wxCentreY, -10);
    c->width.PercentOf(box, wxWidth, 90);
    c->height.AsIs();
    note->SetConstraints(c);
    (void)menu;
}
