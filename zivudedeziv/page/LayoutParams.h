// The sixteen layout parameters that the layout dialog and the job-parameter
// dialog share: the name tables, the parameter block held by the edit request
// (m_layoutSet, m_layoutValues and, in m_layoutPos, each value's token kinds;
// -1 = all bits), its normalising helpers, and the rows of controls.
#pragma once

#include <wx/layout.h>
#include <wx/string.h>

class EditRequest;
class MyDialog;
class MyMenu;
class wxWindow;

enum {
    LayoutParamCount = 16,
    LayoutFillOrderCount = 8,
    // Check box of parameter i: LayoutCheckFirstId + i.
    LayoutCheckFirstId = 6183,
    LayoutCheckLastId = LayoutCheckFirstId + LayoutParamCount - 1,
};

enum LayoutParamIndex {
    LayoutPageWidth = 0,
    LayoutPageHeight = 1,
    LayoutMarks = 2,
    LayoutAcross = 12,
    LayoutDown = 13,
    LayoutRotate = 14,
    LayoutFillOrder = 15,
};

// "/PageWidth" ... "/FillOrder", never translated.
extern const char* const LayoutParamNames[LayoutParamCount];
// "/RD" ... "/UL".
extern const char* const FillOrderCodes[LayoutFillOrderCount];
// The display name of fill order i, translated on first use and kept.
wxString FillOrderName(int i);
// The index of a parameter name (exact, with its "/"); -1 when none.
int LayoutParamIndexOf(const wxString& name);

// Every flag false, values "0", /Across and /Down "1", /FillOrder the first
// display name; kinds kept.
void ResetLayoutParams(EditRequest& request);
// Stores a present parameter; false (nothing changed) for an unknown name.
bool SetLayoutParam(EditRequest& request, const wxString& name, const wxString& value, unsigned kind);
// Normalisers: false (and the value replaced) when the value is not allowed.
bool CheckLayoutMarksValue(EditRequest& request);
bool CheckLayoutRotateValue(EditRequest& request);
bool CheckLayoutFillOrderValue(EditRequest& request);

// The sixteen rows (check box and value control) on parent, in two columns
// below the sibling's edge; stored in the dialog's page slots. The dialog's
// check boxes are bound to OnLayoutParamCheck.
void CreateLayoutParamControls(MyMenu& menu, MyDialog* dialog, wxWindow* parent, wxWindow* sibling, wxEdge edge,
                               int offset);
// The value of parameter i as command text, read from the dialog's controls;
// "?" outside 0-15.
wxString GetLayoutParamValue(MyDialog* dialog, int index);
// The check-box rule for the box with the id: the layout dialog keeps the
// page size boxes checked; every dialog enables the value control with its box.
void OnLayoutParamCheck(MyDialog* dialog, int id);
