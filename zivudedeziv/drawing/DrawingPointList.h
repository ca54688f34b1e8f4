// The point list of the polygon and path dialogs: the list, its four point
// buttons, "Round All to Integers", the coordinate fields (and for paths the
// origin fields and the point type), with their handlers.
#pragma once

#include <wx/arrstr.h>
#include <wx/string.h>

class MyDialog;
class MyListBox;
class MyMenu;
class MyTextCtrl;
class wxButton;
class wxRadioBox;
class wxStaticText;
class wxWindow;

enum class PointListKind { Polygon, Path };

struct PointListControls {
    PointListKind kind = PointListKind::Polygon;
    MyListBox* list = nullptr;
    wxButton* remove = nullptr;
    wxButton* insert = nullptr;
    wxButton* replace = nullptr;
    wxButton* append = nullptr;
    wxButton* round = nullptr;
    // X, Y (polygon); X1, Y1, X2, Y2, X3, Y3 (path).
    MyTextCtrl* fields[6] = {};
    wxStaticText* labels[6] = {};
    MyTextCtrl* origin[2] = {};
    wxStaticText* originLabels[2] = {};
    wxRadioBox* pointType = nullptr;  // path: 0 Arc, 1 Line Segment
    MyMenu* menu = nullptr;
};

// Creates the controls in the dialog and binds their handlers; the list is
// kept in the dialog's drawing slot 0.
PointListControls AddPointList(MyMenu& menu, MyDialog* dialog, PointListKind kind);
// After the list is filled: the point buttons off, the first row selected
// and shown in the fields.
void StartPointList(MyDialog& dialog, PointListControls& p);
// The unit note in an unlabelled box below `above`.
void AddUnitNote(MyMenu& menu, MyDialog* dialog, wxWindow* above, const wxString& unit, int widthPercent, int gap);

// The row for the point in the fields ("0" for an empty field).
wxString MakePolygonPointRow(MyTextCtrl* x, MyTextCtrl* y);
// The operands of a path point or field, read from the end: numbers and
// numeric operands, in source order.
wxArrayString ReadPointOperands(MyMenu& menu, const wxString& text);

// Handlers, as the dialogs bind them.
void OnPointSelect(PointListControls& p);
void OnPathPointTypeSelect(PointListControls& p);
void OnAppendPoint(PointListControls& p);
void OnInsertPoint(PointListControls& p);
void OnReplacePoint(PointListControls& p);
void OnDeletePoint(PointListControls& p);
void OnRoundAll(PointListControls& p);
