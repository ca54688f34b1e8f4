// The DDG code block and the colour-table editor of the chart page.
#pragma once

class wxSizer;
struct ParamsPages;
struct ParamsValues;

// Controls of the DDG code (row 0) on the chart page, in a "DDG Code" frame.
wxSizer* CreateDDGCodeBlock(ParamsPages& pages, const ParamsValues& values);
// The colour-table editor beside it, filled from the "/ColorTable" combo.
wxSizer* CreateColorTableEditor(ParamsPages& pages);
// Registers the samples of the four colour keys and of the editor's colour
// box (after the dialog is laid out).
void RegisterParamsSamples(ParamsPages& pages);
