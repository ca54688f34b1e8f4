// The scrolled window of the DDG sample chooser: it shows the sample pages
// of the chosen chart type and picks a cell, and so a DDG code, with the
// left mouse button.
#pragma once

#include <wx/scrolwin.h>

#include <vector>

#include "core/ZivudEdezivShared.h"

class MyWindow : public wxScrolledWindow {
public:
    MyWindow(wxWindow* parent, wxWindowID id, const wxPoint& pos = wxDefaultPosition,
             const wxSize& size = wxDefaultSize, long style = wxHSCROLL | wxVSCROLL);
    ~MyWindow() override;

    void OnPaint(wxPaintEvent& event);
    void OnMouseEvent(wxMouseEvent& event);

    // The chooser dialog.
    wxWindow* m_owner;
    // Cells of the shown chart type (the process-wide lists own them).
    std::vector<const SampleCell*> m_cells;
    // Codes of the shown chart type, ended by -1.
    const int* m_codes = nullptr;
    int m_currentCode = -1;
    bool m_highlightOn = false;
    SampleCell m_highlight{0, 0, 0, 0};

private:
    wxDECLARE_EVENT_TABLE();
};

// Whether the left button went down inside a sample window and has been
// neither released nor taken out of it.
extern bool LeftButtonHeld;
// DDG codes of the sample cells, each table ended by -1.
const int* BarSampleCodes();
const int* CurveSampleCodes();
const int* PieSampleCodes();
// Chart type (0 Bar, 1 Curve, 2 Pie, 3 Pareto, 4 Radar; others count as
// Bar): its cells, codes, first image and page count.
struct ChartSamples {
    const std::vector<SampleCell>* cells;
    const int* codes;
    int firstImage;
    int pages;
};
ChartSamples ChartSamplesFor(int chartType);
// Height of a chart type's sample area in scroll units of 20 pixels.
int DDGScrollUnitsHigh(int pages);
// Index of the first cell holding (x, y), bounds included; -1 when none.
int FindSampleCell(const std::vector<const SampleCell*>& cells, int x, int y);
