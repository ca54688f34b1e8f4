// The thumbnail view in its pane over the sample job: the view's bit shows
// the pane with one numbered frame per page, sized from the job's media;
// each shows the page the last run kept, without running the job again; a
// click selects a page, a double-click leaves the view for that page, and
// hiding the pane lets the page entries go.
#include "AppFixture.h"
#include "PreviewTestUtil.h"

#include "frame/ShellIds.h"
#include "ThumbnailView.h"
#include "WKIProxyService.h"
#include "ZORPJobAbstractionLayer.h"
#include "ZORPServiceInterface.h"

#include <wx/laywin.h>

#include <cstdlib>

namespace {

class ThumbnailPaneTest : public AppTest {
protected:
    // A left press (or double click) at a point of the view's virtual area.
    static void Press(ThumbnailView* view, const ThumbnailRect& rect, wxEventType type) {
        int x = 0, y = 0;
        view->CalcScrolledPosition(rect.x + rect.width / 2, rect.y + rect.height / 2, &x, &y);
        wxMouseEvent event(type);
        event.SetPosition(wxPoint(x, y));
        event.SetEventObject(view);
        event.m_leftDown = type == wxEVT_LEFT_DOWN;
        view->GetEventHandler()->ProcessEvent(event);
    }
    // Whether the screen shows `thumb` (the kept page, scaled) inside the
    // rectangle, at its centre, and the view's white below its page number.
    static bool ShowsPage(ThumbnailView* view, const ThumbnailRect& rect, const wxImage& thumb) {
        if (!thumb.IsOk()) return false;
        const int tx = thumb.GetWidth() / 2, ty = thumb.GetHeight() / 2;
        int x = 0, y = 0, below = 0;
        view->CalcScrolledPosition(rect.x + rect.width / 2, rect.y + rect.height + 30, &x, &below);
        view->CalcScrolledPosition(rect.x + tx, rect.y + ty, &x, &y);
        const int r = thumb.GetRed(tx, ty), g = thumb.GetGreen(tx, ty), b = thumb.GetBlue(tx, ty);
        const wxImage shot = CaptureClientAreaShowing(view, wxPoint(x, y), r, g, b);
        if (!shot.IsOk() || x >= shot.GetWidth() || below >= shot.GetHeight()) return false;
        auto is = [&shot](int px, int py, int red, int green, int blue) {
            return std::abs(shot.GetRed(px, py) - red) <= 8 && std::abs(shot.GetGreen(px, py) - green) <= 8 &&
                   std::abs(shot.GetBlue(px, py) - blue) <= 8;
        };
        return is(x, y, r, g, b) && is(x, below, 255, 255, 255);
    }
};

}  // namespace

TEST_F(ThumbnailPaneTest, SamplePagesShowInThePaneAndADoubleClickShowsThePage) {
    ActiveLoop loop;  // painting needs a running event loop
    ASSERT_TRUE(root.SetValue("current_view", "3"));
    Frame* frame = OpenSampleJob();
    ASSERT_NE(nullptr, frame);
    ZORPJobAbstractionLayer* layer = ZORPIDE().jobLayer;
    ASSERT_EQ(2, layer->GetPageCount()) << layer->GetErrorText();

    wxSashLayoutWindow* pane = frame->GetPane(ID_PANE_THUMBNAILS);
    EXPECT_FALSE(pane->IsShown());

    ZORPServiceInterface* service = layer->GetServiceInterface();
    ASSERT_NE(nullptr, service);
    const int runs = WKIGetRunCount(service);
    // The view is made as its pane first shows.
    frame->ViewSet(0x04 | 0x20, false);
    ThumbnailView* view = frame->GetThumbnailView();
    ASSERT_NE(nullptr, view);
    EXPECT_EQ(static_cast<wxWindow*>(pane), view->GetParent());
    frame->Raise();
    ASSERT_TRUE(IdleUntil([&] { return view->IsShownOnScreen() && view->GetBitmapCount() == 2; }, 20))
        << "shown " << view->IsShownOnScreen() << ", page entries " << view->GetBitmapCount();
    EXPECT_FALSE(frame->GetPane(ID_PANE_PALETTE)->IsShown());

    // One frame per page, a third of the media's size, side by side in the
    // view's first row.
    int mediaWidth = 0, mediaHeight = 0;
    layer->GetMediaSizeInPoints(&mediaWidth, &mediaHeight);
    ASSERT_GT(mediaWidth, 0);
    const std::vector<ThumbnailRect>& rects = view->GetRectangles();
    ASSERT_EQ(2u, rects.size());
    for (const ThumbnailRect& rect : rects) {
        EXPECT_EQ(static_cast<int>(mediaWidth * 0.33), rect.width);
        EXPECT_EQ(static_cast<int>(mediaHeight * 0.33), rect.height);
        EXPECT_EQ(17, rect.y);
    }
    EXPECT_LT(rects[0].x + rects[0].width, rects[1].x);
    int width = 0, height = 0;
    frame->GetDisplaySize(&width, &height);
    EXPECT_EQ(width, view->GetLayout().displayWidth);
    EXPECT_LE(rects[1].x + rects[1].width, view->GetClientSize().x);
    // What the screen shows: the page the run kept inside the frame, white
    // around it; the thumbnails ran nothing.
    EXPECT_EQ(runs, WKIGetRunCount(service));
    if (CaptureClientArea(view).IsOk()) {
        EXPECT_TRUE(ShowsPage(view, rects[1], WKIGetKeptPage(service, 2, rects[1].width, rects[1].height)));
    }

    // A click selects page 2, a click beside the frames selects nothing.
    Press(view, rects[1], wxEVT_LEFT_DOWN);
    EXPECT_EQ(2, view->GetSelectedPage());
    EXPECT_TRUE(view->GetRectangles()[1].selected);
    EXPECT_FALSE(view->GetRectangles()[0].selected);
    ThumbnailRect beside = rects[0];
    beside.y += beside.height + 20;
    Press(view, beside, wxEVT_LEFT_DOWN);
    EXPECT_EQ(0, view->GetSelectedPage());

    // A double click leaves the thumbnails for the page in the preview.
    Press(view, rects[1], wxEVT_LEFT_DCLICK);
    EXPECT_EQ(0, frame->GetViewBits() & 0x20);
    EXPECT_FALSE(pane->IsShown());
    EXPECT_TRUE(IdleUntil([&] { return service->GetCurrentPage() == 2; }, 30)) << service->GetCurrentPage();
    // Hidden, the view lets its page entries go; shown again, it paints them anew.
    IdleUntil([&] { return view->GetBitmapCount() == 0; }, 5);
    EXPECT_EQ(0u, view->GetBitmapCount());
    frame->ViewSet(0x04 | 0x20, false);
    EXPECT_TRUE(IdleUntil([&] { return view->GetBitmapCount() == 2; }, 20));
}
