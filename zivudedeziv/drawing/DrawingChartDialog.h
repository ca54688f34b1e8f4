// The chart dialog (DRAWBAR, DRAWCRV, DRAWPIE, DRAWPAR, DRAWRDR): chart type,
// sizes and stacking, the data group, the two DDG parameter arrays edited in
// the parameter dialog, and the move in front.
#pragma once

#include <wx/string.h>

#include "DrawingChartPairs.h"

class MyDialog;
class MyMenu;
class MyTextCtrl;
class wxButton;
class wxCheckBox;
class wxRadioBox;
class wxStaticBox;
class wxStaticText;

struct ChartDialogControls {
    MyMenu* menu = nullptr;
    MyDialog* dialog = nullptr;
    wxRadioBox* type = nullptr;  // 6122
    wxStaticText* sizeLabels[3] = {};  // Width, Height, Radius
    MyTextCtrl* sizeFields[3] = {};
    wxString openedSizes[3];  // what an emptied size field writes
    wxCheckBox* stack = nullptr;    // 6123
    wxCheckBox* unstack = nullptr;  // 6124
    MyTextCtrl* params = nullptr;
    wxButton* paramsEdit = nullptr;  // 6307
    wxStaticBox* lineParamsBox = nullptr;
    MyTextCtrl* lineParams = nullptr;
    wxButton* lineParamsEdit = nullptr;  // 6308
    // Copies of the two parameter fields kept by the handlers.
    wxString paramText, lineParamText;
    ChartPairEditor pairs;

    // Enable states by the selected chart type.
    void UpdateChartTypeControls();
    // The keyword and controls of the selected type; stacking kept in step.
    void OnChartTypeSelect(int id);
    // Keeps the stacking options of the params field in step with the two
    // check boxes; `id` is the control whose event this is.
    void OnChartStackCheck(int id);
    // "Edit..." (6307 params, 6308 lineparams): the parameter dialog on the
    // array, its result taken back.
    void OnChartParamsEdit(int id);
};
