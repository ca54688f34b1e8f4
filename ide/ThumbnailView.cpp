/*
 * Lays out page thumbnails and paints them from the page cache. LayoutThumbnails turns media size,
 * page count and display size into rectangles; the first paint after that fetches one bitmap for
 * each, and later paints reuse them. Rectangles and bitmaps share an index, which is the page
 * number less one. The bitmaps stay until ReleaseBitmaps, which runs when the layout is asked for
 * while the parent is hidden, and at destruction.
 */
#include "ThumbnailView.h"

#include "IDEServices.h"
#include "trace/TraceLog.h"
#include "WKIProxyService.h"
#include "ZORPJobAbstractionLayer.h"

#include <wx/bitmap.h>
#include <wx/dcclient.h>

void ThumbnailLayout::Compute(int mediaWidth, int mediaHeight, int pages, int width, int height) {
    pageCount = pages < 0 ? 0 : pages;
    displayWidth = width;
    displayHeight = height;
    // Fractions are cut off: a 595 x 842 page gives a thumbnail of 196 x 277 and a gap of 17.
    thumbWidth = static_cast<int>(mediaWidth * 0.33);
    thumbHeight = static_cast<int>(mediaHeight * 0.33);
    gap = static_cast<int>(mediaWidth * 0.03);
    // Width and gap of at least 1 keep the division below from dividing by zero when no media size
    // is known.
    if (thumbWidth < 1) thumbWidth = 1;
    if (gap < 1) gap = 1;
    columns = displayWidth / (thumbWidth + gap);
    // A column is given up when fewer than 17 units would remain at the right. With 213 per
    // column, a width of 1000 holds 4 (852 used), while 860 leaves only 8 and drops to 3.
    if (columns * (thumbWidth + gap) > displayWidth - 17) --columns;
    // Rectangles() takes a remainder by this, so it must not be zero.
    if (columns < 1) columns = 1;
    // Ten pages in 4 columns give 3 rows; no pages still give 1, and a full last row is followed
    // by a spare one.
    rows = pageCount / columns + 1;
    virtualHeight = (thumbHeight + margin) * rows + margin;
}

std::vector<ThumbnailRect> ThumbnailLayout::Rectangles() const {
    std::vector<ThumbnailRect> rects;
    // With the sizes above and 4 columns, page 1 sits at 17,17, page 2 at 230,17 and page 5 at
    // 17,329.
    int x = gap, y = margin / 2;
    for (int p = 1; p <= pageCount; ++p) {
        ThumbnailRect r;
        r.x = x;
        r.y = y;
        r.width = thumbWidth;
        r.height = thumbHeight;
        rects.push_back(r);
        if (p % columns == 0) {
            x = gap;
            y += thumbHeight + margin;
        } else {
            x += thumbWidth + gap;
        }
    }
    return rects;
}

void ThumbnailRect::DrawFrame(wxDC& dc, int page) const {
    dc.SetBrush(*wxTRANSPARENT_BRUSH);
    // Drawn one unit outside the thumbnail, so the bitmap painted later does not cover the frame.
    // Selection adds two more outlines further out.
    dc.DrawRectangle(x - 1, y - 1, width + 2, height + 2);
    if (selected) {
        dc.DrawRectangle(x - 2, y - 2, width + 4, height + 4);
        dc.DrawRectangle(x - 3, y - 3, width + 6, height + 6);
    }
    dc.DrawText(wxString::Format("%d", page), x + 5, y + height + 5);
}

void ThumbnailRect::DrawBitmap(wxDC& dc, const wxBitmap* bitmap) const {
    if (bitmap && bitmap->IsOk()) {
        dc.DrawBitmap(*bitmap, x, y, false);
        return;
    }
    // Grey stands for a page that has no image.
    dc.SetBrush(*wxLIGHT_GREY_BRUSH);
    dc.DrawRectangle(x, y, width, height);
}

ThumbnailView::ThumbnailView(TraceLog* trace, HelpController* help, wxConfigBase* config,
                             ZORPJobAbstractionLayer* layer, ZORPRenderClient* client, wxWindow* parent,
                             wxWindowID id, const wxPoint& pos, const wxSize& size, long style)
    : wxScrolledWindow(parent, id, pos, size, style, "panel"),
      m_trace(trace),
      m_help(help),
      m_config(config),
      m_layer(layer),
      m_client(client),
      m_parent(parent) {
    SetBackgroundColour(*wxWHITE);
    Bind(wxEVT_PAINT, &ThumbnailView::OnPaint, this);
    Bind(wxEVT_LEFT_DOWN, &ThumbnailView::OnMouse, this);
    Bind(wxEVT_LEFT_DCLICK, &ThumbnailView::OnMouse, this);
}

ThumbnailView::~ThumbnailView() {
    ReleaseBitmaps();
}

void ThumbnailView::ReleaseBitmaps() {
    for (wxBitmap* b : m_bitmaps) delete b;
    m_bitmaps.clear();
}

void ThumbnailView::ComputeLayout() {
    int mediaWidth = 0, mediaHeight = 0, width = 0, height = 0;
    if (m_layer) m_layer->GetMediaSizeInPoints(&mediaWidth, &mediaHeight);
    IDEFrame().GetDisplaySize(&width, &height);
    m_layout.Compute(mediaWidth, mediaHeight, m_layer ? m_layer->GetPageCount() : 0, width, height);
}

void ThumbnailView::LayoutThumbnails() {
    MethodTrace mt(m_trace, TRACE_METHOD, "ThumbnailView::LayoutThumbnails()");
    // Nothing is laid out for a hidden parent; dropping the bitmaps makes the next paint fetch the
    // pages anew.
    if (m_parent && !m_parent->IsShown()) {
        m_selectedPage = 0;
        ReleaseBitmaps();
        return;
    }
    ComputeLayout();
    m_rects = m_layout.Rectangles();
    SetSize(-1, -1, m_layout.displayWidth, m_layout.displayHeight, wxSIZE_USE_EXISTING);
    // One pixel per scroll unit, so scroll positions are plain pixels.
    SetScrollbars(1, 1, m_layout.displayWidth + 2 * m_layout.gap, m_layout.virtualHeight, 0, 0, false);
    Refresh();
}

void ThumbnailView::OnPaint(wxPaintEvent& event) {
    // Made before the check below, as wx wants a paint DC in every paint handler, even one that
    // draws nothing.
    wxPaintDC dc(this);
    DoPrepareDC(dc);
    // Keeps a paint that arrives during another from filling the bitmap list twice.
    if (m_painting) {
        event.Skip();
        return;
    }
    m_painting = true;
    ComputeLayout();
    for (size_t i = 0; i < m_rects.size(); ++i) m_rects[i].DrawFrame(dc, static_cast<int>(i) + 1);
    if (m_bitmaps.empty()) {
        // The busy state only: no idle events are sent from inside a paint.
        IDEApp().SetBusy(true, "Thumbnails Busy");
        // The pages the last run rendered, from the page cache: never a run.
        ZORPServiceInterface* service = m_layer ? m_layer->GetServiceInterface() : nullptr;
        for (size_t i = 0; i < m_rects.size(); ++i) {
            const ThumbnailRect& r = m_rects[i];
            const wxImage page =
                service ? WKIGetKeptPage(service, static_cast<int>(i) + 1, r.width, r.height) : wxImage();
            // A missing page gets a null entry, which keeps the indexes in step and stops later
            // paints from asking for it again.
            m_bitmaps.push_back(page.IsOk() ? new wxBitmap(page) : nullptr);
            r.DrawBitmap(dc, m_bitmaps.back());
        }
        IDEApp().SetBusy(false, "Thumbnails Idle");
    } else {
        for (size_t i = 0; i < m_rects.size(); ++i)
            m_rects[i].DrawBitmap(dc, i < m_bitmaps.size() ? m_bitmaps[i] : nullptr);
    }
    m_painting = false;
}

void ThumbnailView::OnMouse(wxMouseEvent& event) {
    wxClientDC dc(this);
    DoPrepareDC(dc);
    // Counts in the scroll offset, since the rectangles are in unscrolled coordinates.
    wxPoint p = event.GetLogicalPosition(dc);
    if (event.LeftDClick()) {
        int page = 0;
        for (size_t i = 0; i < m_rects.size(); ++i) {
            m_rects[i].selected = false;
            if (m_rects[i].Contains(p.x, p.y)) {
                m_rects[i].selected = true;
                page = static_cast<int>(i) + 1;
                break;
            }
        }
        // Page 0 means the double-click hit no thumbnail.
        if (page > 0 && IDEHasMainWindow()) {
            IDEFrame().ViewDisable(32);
            if (m_layer) m_layer->JumpToPage(page);
        }
    } else if (event.LeftDown()) {
        // A click beside all thumbnails clears the selection.
        m_selectedPage = 0;
        for (size_t i = 0; i < m_rects.size(); ++i) {
            m_rects[i].selected = m_rects[i].Contains(p.x, p.y);
            if (m_rects[i].selected) m_selectedPage = static_cast<int>(i) + 1;
        }
        Refresh(true);
    }
}
