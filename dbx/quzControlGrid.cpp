/*
 * Shows caller-supplied controls in rows and columns on a ruled panel, with painted column titles
 * that scroll sideways only. The constructor measures the titles, SetControls widens the columns
 * to fit the controls, and LayOutAtBestSize then sets a size that DoSetSize and DoMoveWindow cap
 * at the maximum width. Arrange does the placing: it shrinks columns that may shrink, moves every
 * control and repaints. The header and panel keep no layout of their own but draw from the grid's
 * m_colWidths, so lines and controls agree only after Arrange has run.
 */
#include "quzControlGrid.h"

#include <wx/dcclient.h>
#include <wx/settings.h>

#include <algorithm>
#include <vector>

namespace {

constexpr int kGridHeaderHeight = 22;

int GridSumOfWidths(const wxArrayInt& widths) {
    int sum = 0;
    for (int w : widths) sum += w;
    return sum;
}

}  // namespace

// ---------------------------------------------------------------------------
// Header

wxBEGIN_EVENT_TABLE(HeaderWindow, wxWindow)
    EVT_PAINT(HeaderWindow::OnPaint)
wxEND_EVENT_TABLE()

HeaderWindow::HeaderWindow(quzControlGrid* grid, const wxSize& size)
    : wxWindow(grid, wxID_ANY, wxPoint(0, 0), size, 0, "HeaderWindow"), m_grid(grid) {}

HeaderWindow::~HeaderWindow() = default;

void HeaderWindow::OnPaint(wxPaintEvent&) {
    wxPaintDC dc(this);
    // The header follows the grid sideways only: rows scroll under it.
    int unitX = 0, unitY = 0, startX = 0, startY = 0;
    m_grid->GetScrollPixelsPerUnit(&unitX, &unitY);
    m_grid->GetViewStart(&startX, &startY);
    // The view start is in scroll units, so it is multiplied into pixels; Draw can then use
    // unscrolled column positions.
    dc.SetDeviceOrigin(-startX * unitX, 0);
    int w = 0, h = 0;
    GetSize(&w, &h);
    Draw(dc, w, h);
}

void HeaderWindow::Draw(wxDC& dc, int w, int h) {
    dc.SetFont(m_grid->m_font);
    const int charHeight = dc.GetCharHeight();
    const int textTop = (h - charHeight) / 2;
    const wxPen shadow(wxSystemSettings::GetColour(wxSYS_COLOUR_BTNSHADOW), 1, wxPENSTYLE_SOLID);
    dc.SetPen(*wxWHITE_PEN);
    dc.DrawLine(0, 0, w - 1, 0);
    dc.SetPen(shadow);
    dc.DrawLine(0, h - 2, w - 1, h - 2);
    dc.SetPen(*wxBLACK_PEN);
    dc.DrawLine(0, h - 1, w, h - 1);
    int x = 0;
    for (int c = 0; c < m_grid->m_colCount; ++c) {
        const int width = m_grid->m_colWidths[size_t(c)];
        dc.DrawText(m_grid->m_colAttrs[size_t(c)].m_title, x + 4, textTop);
        // Pixel x already holds the black line of the column before, so later columns put their
        // highlight one pixel further in. With a first width of 50, black is at 50 and white at
        // 51.
        const int left = c == 0 ? 0 : x + 1;
        dc.SetPen(*wxWHITE_PEN);
        dc.DrawLine(left, 0, left, h - 1);
        dc.SetPen(shadow);
        dc.DrawLine(x + width - 1, 1, x + width - 1, h - 1);
        dc.SetPen(*wxBLACK_PEN);
        dc.DrawLine(x + width, 0, x + width, h - 1);
        x += width;
    }
}

// ---------------------------------------------------------------------------
// Panel

wxBEGIN_EVENT_TABLE(GridPanel, wxPanel)
    EVT_PAINT(GridPanel::OnPaint)
wxEND_EVENT_TABLE()

GridPanel::GridPanel(quzControlGrid* grid, const wxPoint& pos, const wxSize& size)
    : wxPanel(grid, wxID_ANY, pos, size, wxTAB_TRAVERSAL, "GridPanel"), m_grid(grid) {}

GridPanel::~GridPanel() = default;

// The scrolled window scrolls its target through this call, which makes it the place to keep the
// titles in step; dy is withheld from the header.
void GridPanel::ScrollWindow(int dx, int dy, const wxRect* rect) {
    wxPanel::ScrollWindow(dx, dy, rect);
    if (m_grid->m_header) m_grid->m_header->ScrollWindow(dx, 0, rect);
}

void GridPanel::OnPaint(wxPaintEvent&) {
    wxPaintDC dc(this);
    // Shifts the DC by the scroll offset, so Draw takes unscrolled coordinates, with origin as the
    // top left visible point.
    m_grid->PrepareDC(dc);
    const wxPoint origin = m_grid->CalcUnscrolledPosition(wxPoint(0, 0));
    int cw = 0, ch = 0;
    GetClientSize(&cw, &ch);
    Draw(dc, origin.x, origin.y, cw, ch);
}

void GridPanel::Draw(wxDC& dc, int x0, int y0, int width, int height) {
    dc.SetPen(wxPen(wxColour(128, 128, 255), 1, wxPENSTYLE_SOLID));
    const int x1 = x0 + width, y1 = y0 + height - 1;
    const int step = m_grid->m_rowHeight;
    // A row height of 0 would divide by zero below and never advance the loop.
    if (step > 0) {
        // Rounds up to the first row line in view: y0 = 45 with step 20 gives 60.
        int y = y0 <= 0 ? 0 : ((y0 + step - 1) / step) * step;
        for (; y <= y1; y += step) dc.DrawLine(x0, y, x1, y);
    }
    int x = 0;
    // Runs one past the last column to draw the closing line at the right; that extra pass has no
    // width to add.
    for (int c = 0; c <= m_grid->m_colCount; ++c) {
        if (x >= x0 && x <= x1) dc.DrawLine(x, y0, x, y1);
        if (c < m_grid->m_colCount) x += m_grid->m_colWidths[size_t(c)];
    }
}

// ---------------------------------------------------------------------------
// Grid

quzControlGrid::quzControlGrid() = default;

quzControlGrid::quzControlGrid(wxWindow* parent, int visibleRows, int rowHeight, ArrayGridColAttrs& columns,
                               wxFont& font, int id, const wxPoint& pos, const wxSize& size, long style,
                               const wxString& name)
    : wxScrolledWindow(parent, id, pos, size, style, name), m_colAttrs(columns), m_visibleRows(visibleRows),
      m_font(font), m_rowHeight(rowHeight) {
    m_colCount = int(m_colAttrs.GetCount());
    // The extra pixel holds the closing line: 5 rows of 20 give 101, with lines at 0 to 100.
    m_panelHeight = rowHeight * visibleRows + 1;
    m_bestHeight = m_panelHeight + 28;
    {
        wxClientDC dc(this);
        dc.SetFont(m_font);
        // The 8 pixels are 4 on either side of the title, matching the x + 4 where the header
        // draws it.
        for (size_t c = 0; c < m_colAttrs.GetCount(); ++c)
            m_titleWidths.Add(dc.GetTextExtent(m_colAttrs[c].m_title).GetWidth() + 8);
    }
    m_colWidths = m_titleWidths;
    m_width = 1 + GridSumOfWidths(m_colWidths);
    // The header must exist before the panel, since Arrange tests only m_panel before using both.
    m_header = new HeaderWindow(this, wxSize(m_width, kGridHeaderHeight));
    m_panel = new GridPanel(this, wxPoint(0, kGridHeaderHeight), wxSize(m_width, m_panelHeight));
    SetTargetWindow(m_panel);
}

quzControlGrid::~quzControlGrid() = default;

void quzControlGrid::SetControls(ArrayArrayControls& rows) {
    m_rows = rows;
    m_rowCount = int(m_rows.GetCount());
    // Starting from the title widths keeps a column from being narrower than its title, so the
    // room to shrink in Arrange is never negative.
    m_contentWidths = m_titleWidths;
    for (size_t r = 0; r < m_rows.GetCount(); ++r)
        for (size_t c = 0; c < m_rows[r].GetCount() && c < m_contentWidths.GetCount(); ++c)
            if (wxWindow* control = m_rows[r][c])
                m_contentWidths[c] = std::max(m_contentWidths[c], control->GetSize().GetWidth() + 8);
    // New controls make the toolkit forget the best size; no rows (and so no
    // new controls) must as well, or a sizer keeps the size of an empty grid.
    InvalidateBestSize();
    LayOutAtBestSize();
}

void quzControlGrid::SetMaxWidth(int maxWidth) {
    m_maxWidth = maxWidth;
    LayOutAtBestSize();
}

void quzControlGrid::LayOutAtBestSize() {
    const wxPoint at = GetPosition();
    // Asked directly, not through GetBestSize, so no cached size can come back.
    const wxSize best = DoGetBestSize();
    SetSize(at.x, at.y, best.GetWidth(), best.GetHeight());
    // SetSize may skip an unchanged size; the controls may have changed.
    Arrange(m_width);
}

// Content widths of 100 and 200 give 307, or 323 when there are more rows than visible ones.
// Before SetControls the content widths are empty and the width is just 7.
wxSize quzControlGrid::DoGetBestSize() const {
    int width = 1 + GridSumOfWidths(m_contentWidths) + 6;
    if (m_rowCount > m_visibleRows) width += 16;  // room for the vertical scroll bar
    return wxSize(width, m_panelHeight + 28);
}

void quzControlGrid::DoSetSize(int x, int y, int width, int height, int sizeFlags) {
    if (width == -1) width = (sizeFlags & wxSIZE_AUTO_WIDTH) ? DoGetBestSize().GetWidth() : GetSize().GetWidth();
    (void)height;
    // The width is resolved above and the height is fixed, so the automatic flags are removed to
    // stop the base class working them out again.
    wxScrolledWindow::DoSetSize(x, y, std::min(width, m_maxWidth), m_bestHeight, sizeFlags & ~wxSIZE_AUTO);
}

void quzControlGrid::DoMoveWindow(int x, int y, int width, int height) {
    (void)height;  // the grid is always as high as its rows
    const int w = std::min(width, m_maxWidth);
    wxScrolledWindow::DoMoveWindow(x, y, w, m_bestHeight);
    Arrange(w);
}

void quzControlGrid::Arrange(int width) {
    if (!m_panel) return;
    m_width = width;
    m_header->SetSize(width, kGridHeaderHeight);
    m_panel->SetSize(width, m_panelHeight);
    // Scrolls by whole rows and returns the view to the top left, which the control positions
    // computed below rely on. Repainting is left to the end.
    SetScrollbars(10, std::max(1, m_rowHeight), width / 10, m_rowCount, 0, 0, true);

    m_colWidths = m_contentWidths.IsEmpty() ? m_titleWidths : m_contentWidths;
    // An earlier, narrower pass may have cut these controls; they regain their best size first, so
    // they can grow back when the grid widens.
    for (size_t r = 0; r < m_rows.GetCount(); ++r)
        for (size_t c = 0; c < m_rows[r].GetCount() && c < m_colAttrs.GetCount(); ++c)
            if (m_colAttrs[c].m_shrinkable && m_rows[r][c]) m_rows[r][c]->SetSize(m_rows[r][c]->GetBestSize());

    const int best = DoGetBestSize().GetWidth();
    if (best > width && !m_contentWidths.IsEmpty()) {
        const int excess = best - width;
        std::vector<int> rooms(m_colWidths.GetCount(), 0);
        int total = 0;
        // A column can give up only what it has beyond its title width.
        for (size_t c = 0; c < rooms.size(); ++c)
            if (m_colAttrs[c].m_shrinkable) total += rooms[c] = m_contentWidths[c] - m_titleWidths[c];
        double ratio = total > 0 ? double(excess) / double(total) : 1.0;
        // Columns stop at their title widths even if that leaves them wider than the grid.
        if (ratio >= 1.0) ratio = 1.0;
        std::vector<int> cuts(rooms.size(), 0);
        int cutSum = 0;
        int first = -1;
        for (size_t c = 0; c < rooms.size(); ++c) {
            if (!m_colAttrs[c].m_shrinkable) continue;
            if (first < 0) first = int(c);
            // Each column gives in proportion to its room: an excess of 50 against rooms of 60 and
            // 140 is a ratio of 0.25, so cuts of 15 and 35.
            cuts[c] = int(rooms[c] * ratio);
            cutSum += cuts[c];
        }
        if (cutSum > excess && first >= 0) cuts[size_t(first)] -= cutSum - excess;
        for (size_t c = 0; c < rooms.size(); ++c) {
            if (!m_colAttrs[c].m_shrinkable) continue;
            m_colWidths[c] -= cuts[c];
            // Takes off the same 8 pixels SetControls added around a control.
            const int limit = m_colWidths[c] - 8;
            for (size_t r = 0; r < m_rows.GetCount(); ++r) {
                if (c >= m_rows[r].GetCount() || !m_rows[r][c]) continue;
                wxWindow* control = m_rows[r][c];
                if (control->GetSize().GetWidth() <= limit) continue;
                control->SetSize(limit, control->GetSize().GetHeight());
                // The cut control can no longer show its whole label, so the tooltip carries it.
                if (m_colAttrs[c].m_shrinkToolTip) control->SetToolTip(control->GetLabel());
            }
        }
    }

    for (size_t r = 0; r < m_rows.GetCount(); ++r) {
        // Rows count from 0 with no header offset, so the positions hold for controls that are
        // children of the panel, not of the grid.
        const int y = int(r) * m_rowHeight;
        int x = 0;
        for (size_t c = 0; c < m_colWidths.GetCount(); ++c) {
            const int columnWidth = m_colWidths[c];
            if (c < m_rows[r].GetCount() && m_rows[r][c]) {
                wxWindow* control = m_rows[r][c];
                const wxSize size = control->GetSize();
                // Alignment 0 is left with a 4-pixel margin; any other value centres, so a
                // 40-pixel control in a 100-pixel column starts at x + 30.
                const int cx = m_colAttrs[c].m_alignment == 0 ? x + 4 : x + (columnWidth - size.GetWidth()) / 2;
                // A control higher than its row stands above it: -1 is a place here.
                control->Move(cx, y + 1 + (m_rowHeight - size.GetHeight()) / 2, wxSIZE_ALLOW_MINUS_ONE);
            }
            x += columnWidth;
        }
    }
    m_header->Refresh();
    m_panel->Refresh();
}
