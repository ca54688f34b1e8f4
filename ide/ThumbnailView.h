// One numbered frame per page of the running job, in rows filling the view
// area; a click selects a page, a double-click shows it in the preview.
#pragma once

#include <wx/scrolwin.h>

#include <vector>

class wxBitmap;
class wxConfigBase;
class wxDC;
class HelpController;
class TraceLog;
class ZORPJobAbstractionLayer;
class ZORPRenderClient;

// One page's place in unscrolled coordinates; the page number is not stored but follows from the
// position in the list.
struct ThumbnailRect {
    int x = 0, y = 0, width = 0, height = 0;
    bool selected = false;
    // Both edges count: width 10 at x 0 takes 0 to 10. The gap of at least 1 keeps neighbours from
    // sharing a point.
    bool Contains(int px, int py) const { return x <= px && px <= x + width && y <= py && py <= y + height; }
    void DrawFrame(wxDC& dc, int page) const;
    void DrawBitmap(wxDC& dc, const wxBitmap* bitmap) const;
};

// The arithmetic of the layout (no window needed).
struct ThumbnailLayout {
    int pageCount = 0, columns = 1, rows = 1;
    int displayWidth = 0, displayHeight = 0, virtualHeight = 0;
    int thumbWidth = 1, thumbHeight = 0, gap = 1;
    // Space below each row, where DrawFrame writes the page number.
    static constexpr int margin = 35;

    void Compute(int mediaWidth, int mediaHeight, int pages, int width, int height);
    std::vector<ThumbnailRect> Rectangles() const;
};

class ThumbnailView : public wxScrolledWindow {
public:
    ThumbnailView(TraceLog* trace, HelpController* help, wxConfigBase* config, ZORPJobAbstractionLayer* layer,
                  ZORPRenderClient* client, wxWindow* parent, wxWindowID id, const wxPoint& pos = wxDefaultPosition,
                  const wxSize& size = wxDefaultSize, long style = 0);
    ~ThumbnailView() override;

    // Must run again when the page count or display size changes: painting does not rebuild the
    // rectangles.
    void LayoutThumbnails();

    const ThumbnailLayout& GetLayout() const { return m_layout; }
    const std::vector<ThumbnailRect>& GetRectangles() const { return m_rects; }
    int GetSelectedPage() const { return m_selectedPage; }
    // Counts null entries too, so it is not the number of pages with an image.
    size_t GetBitmapCount() const { return m_bitmaps.size(); }

private:
    void ComputeLayout();
    void OnPaint(wxPaintEvent& event);
    void OnMouse(wxMouseEvent& event);
    void ReleaseBitmaps();

    TraceLog* m_trace;
    HelpController* m_help;
    wxConfigBase* m_config;
    ZORPJobAbstractionLayer* m_layer;
    ZORPRenderClient* m_client;
    wxWindow* m_parent;
    const double m_scale = 0.33;
    const double m_gapFactor = 0.03;
    ThumbnailLayout m_layout;
    // True while OnPaint draws.
    bool m_painting = false;
    std::vector<ThumbnailRect> m_rects;
    // Owned here and freed by ReleaseBitmaps; an entry is null where the page had no image.
    std::vector<wxBitmap*> m_bitmaps;
    // Counted from 1; 0 means none.
    int m_selectedPage = 0;
};
