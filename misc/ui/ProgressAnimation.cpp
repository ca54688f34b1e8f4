/*
 * Steps through a series of gear bitmaps and draws the current one inside a bevel. The bitmaps
 * live in g_sets, one set per style, and are shared by the animations of that style, while each
 * animation keeps its own position and frame number. BumpAnimation only advances the number and
 * has the window repaint; the drawing happens in Paint, which the window's paint handler must
 * call, as ProgressWidget does.
 */
#include "ProgressAnimation.h"

#include "ZORPImages.h"

#include <wx/dc.h>
#include <wx/dcclient.h>

#include <vector>

namespace {

struct FrameSet {
    const char* prefix;
    int count;
    std::vector<wxBitmap> frames;
    int loads = 0;
};

FrameSet g_sets[] = {
    {"gear1_frame", 13, {}},
    {"gear2_frame", 5, {}},
    {"gear3_frame", 13, {}},
};

// Null for a style outside 0 to 2; callers test for it before using the set.
FrameSet* SetOf(int style) {
    return style >= 0 && style < 3 ? &g_sets[style] : nullptr;
}

}  // namespace

int ProgressAnimation::GetFrameSetLoadCount(int style) {
    FrameSet* set = SetOf(style);
    return set ? set->loads : 0;
}

ProgressAnimation::ProgressAnimation(wxWindow* window, int x, int y, int style)
    : m_window(window), m_x(x), m_y(y), m_style(style), m_frame(0), m_lastFrame(0), m_width(0), m_height(0) {
    FrameSet* set = SetOf(style);
    if (!set) return;  // no frames for an unknown style: nothing is drawn
    if (set->frames.empty()) {
        // Names count from 00 with two digits: style 0 loads "gear1_frame00" to "gear1_frame12".
        for (int i = 0; i < set->count; ++i)
            set->frames.push_back(ZORPGetBitmap(wxString::Format("%s%02d", set->prefix, i)));
        ++set->loads;
    }
    m_lastFrame = set->count - 1;
    // The first frame's size stands for the whole set, in the bevel as in GetSize.
    m_width = set->frames[0].GetWidth();
    m_height = set->frames[0].GetHeight();
}

void ProgressAnimation::GetSize(int* width, int* height) const {
    if (width) *width = m_width + 4;
    if (height) *height = m_height + 4;
}

void ProgressAnimation::BumpAnimation() {
    ++m_frame;
    // An unknown style has a last frame of 0, so its frame number stays 0.
    if (m_frame > m_lastFrame) m_frame = 0;
    if (m_window) {
        m_window->Refresh(true);
        // Paint now rather than at the next idle time.
        m_window->Update();
    }
}

void ProgressAnimation::Paint(wxDC& dc) {
    FrameSet* set = SetOf(m_style);
    if (!set || set->frames.empty()) return;
    const int x = m_x, y = m_y, w = m_width, h = m_height;
    dc.DrawBitmap(set->frames[m_frame], x + 2, y + 2, false);
    dc.SetPen(*wxBLACK_PEN);
    // DrawLine leaves out its end point, so the ends lie one pixel past the last one drawn. For a
    // 54 x 36 frame at 0, 0 the outermost lines are at x = 57 and y = 39, the last pixels of the
    // 58 x 40 outer size.
    dc.DrawLine(x + 1, y + h + 1, x + 1, y + 1);
    dc.DrawLine(x + 1, y + 1, x + w + 2, y + 1);
    dc.SetPen(*wxLIGHT_GREY_PEN);
    dc.DrawLine(x + 1, y + h + 2, x + w + 2, y + h + 2);
    dc.DrawLine(x + w + 2, y + h + 2, x + w + 2, y);
    dc.SetPen(*wxGREY_PEN);
    dc.DrawLine(x, y + h + 2, x, y);
    dc.DrawLine(x, y, x + w + 3, y);
    dc.SetPen(*wxWHITE_PEN);
    dc.DrawLine(x, y + h + 3, x + w + 3, y + h + 3);
    dc.DrawLine(x + w + 3, y + h + 3, x + w + 3, y - 1);
    dc.SetPen(wxNullPen);
}

wxBEGIN_EVENT_TABLE(ProgressWidget, wxPanel)
    EVT_PAINT(ProgressWidget::OnPaint)
wxEND_EVENT_TABLE()

ProgressWidget::ProgressWidget(wxWindow* parent, int id, int style)
    : wxPanel(parent, id, wxDefaultPosition, wxDefaultSize, wxNO_BORDER | wxTAB_TRAVERSAL) {
    m_animation = new ProgressAnimation(this, 0, 0, style);
    int w = 0, h = 0;
    m_animation->GetSize(&w, &h);
    SetSize(w, h);
    // The minimum size keeps a sizer from shrinking the panel below the bevel.
    SetMinSize(wxSize(w, h));
}

ProgressWidget::~ProgressWidget() {
    delete m_animation;
}

void ProgressWidget::OnPaint(wxPaintEvent&) {
    // A paint handler must create a wxPaintDC even when nothing is drawn, or the area may stay
    // marked for repainting.
    wxPaintDC dc(this);
    m_animation->Paint(dc);
}
