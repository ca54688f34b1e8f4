// Reading the DDG chart commands (DRAWBAR, DRAWCRV, DRAWPIE, DRAWPAR,
// DRAWRDR) back from the text, and the parameter-text edits of the chart
// dialog, without a window.
#pragma once

#include <wx/arrstr.h>
#include <wx/string.h>

#include "DrawingCommands.h"

class EditRequest;

struct ChartValues {
    enum DataForm { Pairs, Index, Variable };
    int type = 0;  // 0 bar, 1 curve, 2 pie, 3 Pareto, 4 radar
    wxString width, height, radius;
    DataForm data = Pairs;
    wxArrayString elements;  // labels and values, alternating
    wxString variable;
    wxString params, lineParams;
    bool stack = false, unstack = false;
    PrecedingMove move;
};

// The chart type of a keyword; -1 for none.
int ChartTypeOf(const wxString& keyword);

// Reads the command at the cursor; false after a refusal box.
bool ReadChartCommand(EditRequest& request, const wxString& keyword, ChartValues& values);

// Removes every "/name" option (with its value's blank run) from a parameter
// array text: "[/Stack true /BarSpace 2]" without Stack true gives "[/BarSpace 2]".
void RemoveParamOption(const EditRequest& request, wxString& text, const wxString& name);
// Removes a suffix the text ends with.
void RemoveSuffix(wxString& text, const wxString& suffix);
