/*
 * Paints the sample pages of the selected chart type in a scrolled window and turns a left-button
 * press on a cell into a numeric code. The cell list and the code table run in parallel: the index
 * found among the cells picks the code, and -1 ends the table. OnMouseEvent puts the code into the
 * dialog's main text field and stores the highlighted cell, then asks for a repaint; OnPaint draws
 * the frame. Until m_cells and m_codes are filled, a press selects nothing.
 */
#include "MyWindow.h"

#include <wx/dcclient.h>

#include <algorithm>
#include <wx/image.h>
#include <wx/intl.h>
#include <wx/radiobox.h>

#include "MyDialog.h"
#include "MyTextCtrl.h"

bool LeftButtonHeld = false;

namespace {

const int kPageHeight = 697;
const int kNoCodes[] = {-1};

std::vector<int> MakeBarCodes() {
    std::vector<int> t;
    // Keeps the codes whose bit 3 is clear: 0-7, 16-23 and so on up to 240-247, 128 codes in all.
    for (int code = 0; code <= 247; ++code)
        if (!(code & 8)) t.push_back(code);
    t.push_back(-1);
    return t;
}

std::vector<int> MakePieCodes() {
    std::vector<int> t;
    for (int start : {0, 64, 512, 576, 1024, 1088})
        for (int i = 0; i < 16; ++i) t.push_back(start + i);
    t.push_back(-1);
    return t;
}

// Falls back to 0, the bar type, when the owner is no MyDialog or has no first radio box.
int ChartTypeOf(wxWindow* owner) {
    auto* dialog = dynamic_cast<MyDialog*>(owner);
    return dialog && dialog->m_radioBoxes[0] ? dialog->m_radioBoxes[0]->GetSelection() : 0;
}

void Frame(wxDC& dc, const SampleCell& cell, const wxColour& colour) {
    dc.SetBrush(*wxTRANSPARENT_BRUSH);
    dc.SetPen(wxPen(colour, 2));
    dc.DrawRoundedRectangle(cell.left, cell.top, cell.right - cell.left, cell.bottom - cell.top, 0);
}

}  // namespace

const int* BarSampleCodes() {
    // Built once and kept for the life of the process, so the returned pointer stays valid in
    // m_codes.
    static const std::vector<int> codes = MakeBarCodes();
    return codes.data();
}

const int* CurveSampleCodes() {
    static const int codes[] = {0, 1, 3, 16, 17, 19, 64, 65, 67, 80, 81, 83, 193, 195, 209, 211, -1};
    return codes;
}

const int* PieSampleCodes() {
    static const std::vector<int> codes = MakePieCodes();
    return codes.data();
}

// The chart types share one image list: pie takes images 0-5, bar 6-13 and curve 14. A change in
// the loading order has to be matched here.
ChartSamples ChartSamplesFor(int chartType) {
    switch (chartType) {
    case 1: return {&CurveSampleCells, CurveSampleCodes(), 14, 1};
    case 2: return {&PieSampleCells, PieSampleCodes(), 0, 6};
    case 3: return {&ParetoSampleCells, kNoCodes, 0, 0};
    case 4: return {&RadarSampleCells, kNoCodes, 0, 0};
    default: return {&BarSampleCells, BarSampleCodes(), 6, 8};
    }
}

// Eight pages give 8 * 34 + 7 = 279 units, or 5580 pixels for 8 * 697 = 5576 pixels of images. One
// page gives 35 units.
int DDGScrollUnitsHigh(int pages) { return pages * 34 + std::max(pages - 1, 1); }

int FindSampleCell(const std::vector<const SampleCell*>& cells, int x, int y) {
    for (size_t i = 0; i < cells.size(); ++i) {
        const SampleCell& c = *cells[i];
        // Both bounds belong to the cell, so on an edge shared by two cells the earlier one wins.
        if (c.left <= x && x <= c.right && c.top <= y && y <= c.bottom) return int(i);
    }
    return -1;
}

wxBEGIN_EVENT_TABLE(MyWindow, wxScrolledWindow)
    EVT_PAINT(MyWindow::OnPaint)
    EVT_MOUSE_EVENTS(MyWindow::OnMouseEvent)
wxEND_EVENT_TABLE()

MyWindow::MyWindow(wxWindow* parent, wxWindowID id, const wxPoint& pos, const wxSize& size, long style)
    : wxScrolledWindow(parent, id, pos, size, style, "panel"), m_owner(parent) {}

MyWindow::~MyWindow() = default;

void MyWindow::OnPaint(wxPaintEvent&) {
    // A paint handler has to create its wxPaintDC even when it draws nothing, so this comes before
    // the early returns.
    wxPaintDC dc(this);
    if (SampleImages.empty()) return;
    // Shifts the origin by the scroll position, so pages and frame are drawn in the same
    // unscrolled coordinates that OnMouseEvent uses for its search.
    DoPrepareDC(dc);
    const int type = ChartTypeOf(m_owner);
    if (type == 3 || type == 4) {
        dc.DrawText(wxGetTranslation("No samples have been created for this chart type."), 10, 10);
        return;
    }
    int first = 0, count = int(SampleImages.size());
    if (type >= 0 && type <= 2) {
        const ChartSamples s = ChartSamplesFor(type);
        first = s.firstImage;
        count = s.pages;
    }
    // Only the images that loaded are listed, so a range may run short.
    for (int k = 0; k < count && first + k < int(SampleImages.size()); ++k) {
        const wxImage* image = SampleImages[size_t(first + k)];
        if (image && image->IsOk()) dc.DrawBitmap(wxBitmap(*image), 0, kPageHeight * k, false);
    }
    if (m_highlightOn) Frame(dc, m_highlight, wxColour(200, 0, 0));
}

void MyWindow::OnMouseEvent(wxMouseEvent& event) {
    if (event.LeftDown() || (event.Entering() && event.LeftIsDown())) LeftButtonHeld = true;
    if (event.LeftUp() || event.Leaving()) LeftButtonHeld = false;
    if (!event.LeftIsDown()) return;
    const wxPoint p = CalcUnscrolledPosition(event.GetPosition());
    m_currentCode = -1;
    if (!LeftButtonHeld) return;
    const int index = FindSampleCell(m_cells, p.x, p.y);
    if (index < 0 || !m_codes) return;
    // The code table may end before the cell list.
    for (int i = 0; i <= index; ++i)
        if (m_codes[i] == -1) return;
    m_currentCode = m_codes[index];
    auto* dialog = dynamic_cast<MyDialog*>(m_owner);
    if (dialog && dialog->m_mainText) dialog->m_mainText->SetValue(wxString::Format("%d", m_currentCode));
    // The frame moves at the next paint of the changed cells, and stays.
    m_highlightOn = true;
    const SampleCell old = m_highlight;
    m_highlight = *m_cells[size_t(index)];
    // Cells are in unscrolled coordinates and RefreshRect wants window ones. The margin of 2
    // pixels takes in the frame's pen, which is 2 wide and straddles the cell's edge.
    const auto refresh = [this](const SampleCell& c) {
        const wxPoint at = CalcScrolledPosition(wxPoint(c.left, c.top));
        RefreshRect(wxRect(at.x - 2, at.y - 2, c.right - c.left + 4, c.bottom - c.top + 4));
    };
    refresh(old);
    refresh(m_highlight);
}
