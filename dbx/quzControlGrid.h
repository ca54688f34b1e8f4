// A scrolled table of arbitrary controls under a header bar of column titles:
// one row per item, one column per GridColAttrs. Rows share one height; a
// fixed number is visible and the rest scroll. Columns follow their widest
// control; when the grid is too narrow the shrinkable columns give up their
// spare width in proportion.
#pragma once

#include "DbxObjArray.h"

#include <wx/dc.h>
#include <wx/dynarray.h>
#include <wx/font.h>
#include <wx/panel.h>
#include <wx/scrolwin.h>

class quzControlGrid;

class GridColAttrs {
public:
    GridColAttrs() = default;
    GridColAttrs(wxString title, int alignment, bool shrinkable, bool shrinkToolTip)
        : m_title(title), m_alignment(alignment), m_shrinkable(shrinkable), m_shrinkToolTip(shrinkToolTip) {}

    wxString m_title;
    int m_alignment = 0;          // 0: 4 pixels from the left edge; else centred
    bool m_shrinkable = false;    // may be narrowed when the grid is too narrow
    bool m_shrinkToolTip = false; // a narrowed control shows its label as tip
};

using ArrayGridColAttrs = DbxObjArray<GridColAttrs>;
// One row: the controls, children of the grid's panel, owned by the window tree.
using ArrayControls = DbxObjArray<wxWindow*>;
using ArrayArrayControls = DbxObjArray<ArrayControls>;

// Paints the column titles in a raised bar.
class HeaderWindow : public wxWindow {
public:
    HeaderWindow(quzControlGrid* grid, const wxSize& size);
    ~HeaderWindow() override;
    // Paints the bar and the titles of a header w by h pixels on dc.
    void Draw(wxDC& dc, int w, int h);

private:
    void OnPaint(wxPaintEvent& event);
    quzControlGrid* m_grid;
    wxDECLARE_EVENT_TABLE();
};

// Holds the controls; paints the cell lines; carries the header along sideways.
class GridPanel : public wxPanel {
public:
    GridPanel(quzControlGrid* grid, const wxPoint& pos, const wxSize& size);
    ~GridPanel() override;
    void ScrollWindow(int dx, int dy, const wxRect* rect = nullptr) override;
    // Paints the cell lines of the area from (x0, y0), width by height, in
    // unscrolled coordinates, on dc.
    void Draw(wxDC& dc, int x0, int y0, int width, int height);

private:
    void OnPaint(wxPaintEvent& event);
    quzControlGrid* m_grid;
    wxDECLARE_EVENT_TABLE();
};

class quzControlGrid : public wxScrolledWindow {
public:
    quzControlGrid();
    quzControlGrid(wxWindow* parent, int visibleRows, int rowHeight, ArrayGridColAttrs& columns, wxFont& font,
                   int id = wxID_ANY, const wxPoint& pos = wxDefaultPosition, const wxSize& size = wxDefaultSize,
                   long style = wxVSCROLL | wxHSCROLL | wxSUNKEN_BORDER, const wxString& name = "quzControlGrid");
    ~quzControlGrid() override;

    // The parent every control put into the grid must have.
    wxPanel* GetPanel() const { return m_panel; }
    // Takes the rows (one ArrayControls per row, one control per column),
    // measures them and lays the grid out. Earlier controls stay the caller's.
    void SetControls(ArrayArrayControls& rows);
    void SetMaxWidth(int maxWidth);

    const wxArrayInt& GetColWidths() const { return m_colWidths; }
    const wxArrayInt& GetTitleWidths() const { return m_titleWidths; }
    const wxArrayInt& GetContentWidths() const { return m_contentWidths; }
    HeaderWindow* GetHeader() const { return m_header; }

protected:
    wxSize DoGetBestSize() const override;
    void DoMoveWindow(int x, int y, int width, int height) override;
    // The grid is never higher than its rows nor wider than its maximum.
    void DoSetSize(int x, int y, int width, int height, int sizeFlags) override;

private:
    friend class HeaderWindow;
    friend class GridPanel;

    // Lays the header, panel, scroll bars and controls out for width.
    void Arrange(int width);
    void LayOutAtBestSize();

    ArrayArrayControls m_rows;
    ArrayGridColAttrs m_colAttrs;
    int m_visibleRows = 0;
    wxFont m_font;
    HeaderWindow* m_header = nullptr;
    GridPanel* m_panel = nullptr;
    int m_rowCount = 0;
    int m_colCount = 0;
    int m_rowHeight = 0;
    wxArrayInt m_titleWidths;
    wxArrayInt m_contentWidths;
    wxArrayInt m_colWidths;
    int m_width = 0;
    int m_bestHeight = 0;
    int m_panelHeight = 0;
    int m_maxWidth = 200;
};
