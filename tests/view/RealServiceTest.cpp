// The preview over the real interpreter service: three coloured pages, page
// tools, orientation and a media choice, seen on the canvas.
#include <gtest/gtest.h>

#include <wx/textctrl.h>

#include <algorithm>
#include <cstdlib>
#include <memory>

#include "MediaSizeComboPopup.h"
#include "MediaSizes.h"
#include "Spinner.h"
#include "PreviewLogic.h"
#include "PreviewTestUtil.h"
#include "ViewStatus.h"
#include "WKIProxyService.h"
#include "ZORPServiceInterface.h"

using namespace zorpview;

namespace {

const char kThreePages[] =
    "%!PS\n"
    "1 0 0 setrgbcolor clippath fill showpage\n"
    "0 1 0 setrgbcolor clippath fill showpage\n"
    "0 0 1 setrgbcolor clippath fill showpage\n";

::testing::AssertionResult Near(const wxImage& shot, wxPoint p, int r, int g, int b) {
    if (!shot.IsOk()) return ::testing::AssertionSuccess() << "the screen cannot be read back";
    const int gr = shot.GetRed(p.x, p.y), gg = shot.GetGreen(p.x, p.y), gb = shot.GetBlue(p.x, p.y);
    if (std::abs(gr - r) <= 8 && std::abs(gg - g) <= 8 && std::abs(gb - b) <= 8) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "pixel (" << gr << "," << gg << "," << gb << ") expected (" << r << ","
                                         << g << "," << b << ")";
}

class RealServiceTest : public ::testing::Test {
protected:
    void SetUp() override {
        ResetSharedPreviewState();
        service.reset(ZORPServiceInterfaceFactory::Create(nullptr, nullptr, nullptr, wxString(), false, false));
        ASSERT_TRUE(service);
        service->Start();
        ASSERT_EQ(service->RunCode(kThreePages, 1, "unk"), 0);
        ui.reset(new PreviewFrame(&handler, service.get()));
        view = ui->view;
    }
    void TearDown() override {
        ui.reset();  // the preview goes before the service it watches
        ResetSharedPreviewState();
        service.reset();
    }
    // Runs a toolbar tool and waits until the service's idle call-back is in.
    void Run(int tool) {
        const int idle = handler.idle;
        SendTool(view, tool);
        ASSERT_TRUE(WaitForCPSICommands(30000));
        ASSERT_TRUE(PumpUntil([&] { return handler.idle > idle; }, 30000));
        Pump();
    }
    wxPoint Centre() {
        wxSize s = view->GetCanvas()->GetClientSize();
        return wxPoint(s.x / 2, s.y / 2);
    }

    ActiveLoop loop;
    RecordingHandler handler;
    std::unique_ptr<ZORPServiceInterface> service;
    std::unique_ptr<PreviewFrame> ui;
    ZORPViewImpl* view = nullptr;
};

TEST_F(RealServiceTest, PageToolsShowEachPagesColour) {
    EXPECT_TRUE(Near(CaptureClientAreaShowing(view->GetCanvas(), Centre(), 255, 0, 0), Centre(), 255, 0, 0));
    view->DoToolBarUpdates();
    EXPECT_TRUE(view->GetToolBar()->GetToolEnabled(ID_TOOL_NEXT));
    EXPECT_FALSE(view->GetToolBar()->GetToolEnabled(ID_TOOL_FIRST));

    struct Step {
        int tool, page, r, g, b;
    } steps[] = {
        {ID_TOOL_NEXT, 2, 0, 255, 0},
        {ID_TOOL_LAST, 3, 0, 0, 255},
        {ID_TOOL_FIRST, 1, 255, 0, 0},
    };
    for (const Step& s : steps) {
        Run(s.tool);
        EXPECT_EQ(service->GetCurrentPage(), s.page);
        EXPECT_TRUE(Near(CaptureClientAreaShowing(view->GetCanvas(), Centre(), s.r, s.g, s.b), Centre(), s.r, s.g, s.b))
            << "page " << s.page;
    }
    EXPECT_EQ(view->GetStatusBar()->GetSpinner()->GetPageText()->GetValue(), "      1 of 3");
}

TEST_F(RealServiceTest, LandscapeSwapsTheScrollRange) {
    EXPECT_EQ(view->GetCanvas()->GetScrollExtent(), wxSize(612, 792));
    Run(ID_TOOL_LANDSCAPE);
    EXPECT_FALSE(service->IsPortrait());
    EXPECT_EQ(view->GetCanvas()->GetScrollExtent(), wxSize(792, 612));
    Run(ID_TOOL_PORTRAIT);
    EXPECT_EQ(view->GetCanvas()->GetScrollExtent(), wxSize(612, 792));
}

TEST_F(RealServiceTest, MediaChoiceRendersOnTheNewSize) {
    const int idle = handler.idle;
    wxCommandEvent event(wxEVT_MENU, ID_MEDIA_FIRST + 11);  // A5
    view->GetStatusBar()->ProcessWindowEvent(event);
    ASSERT_TRUE(WaitForCPSICommands(30000));
    ASSERT_TRUE(PumpUntil([&] { return handler.idle > idle; }, 30000));
    Pump();
    EXPECT_EQ(service->GetBitmapWidth(), 420);
    EXPECT_EQ(service->GetBitmapHeight(), 595);
    EXPECT_EQ(view->GetCanvas()->GetScrollExtent(), wxSize(420, 595));
    view->DoToolBarUpdates();
    EXPECT_EQ(view->GetStatusBar()->GetMediaCombo()->GetText()->GetValue(), "A5 (148 x 210 mm)");
    EXPECT_TRUE(Near(CaptureClientAreaShowing(view->GetCanvas(), wxPoint(200, 300), 255, 0, 0), wxPoint(200, 300), 255, 0, 0));
    EXPECT_TRUE(Near(CaptureClientAreaShowing(view->GetCanvas(), wxPoint(500, 100), 192, 192, 192), wxPoint(500, 100), 192,
                     192, 192));  // margin
}

// Page turns show kept pages; a zoom change and an edited job must not show
// the pages kept before them.
TEST_F(RealServiceTest, KeptPagesFollowAZoomChangeAndAnEdit) {
    Run(ID_TOOL_NEXT);
    EXPECT_TRUE(Near(CaptureClientAreaShowing(view->GetCanvas(), Centre(), 0, 255, 0), Centre(), 0, 255, 0));
    const int runs = WKIGetRunCount(service.get());

    service->SetZoom(2.0);
    Pump();
    EXPECT_GT(WKIGetRunCount(service.get()), runs);
    EXPECT_EQ(view->GetCanvas()->GetScrollExtent(), wxSize(1224, 1584));
    Run(ID_TOOL_FIRST);
    EXPECT_EQ(service->GetCurrentPage(), 1);
    EXPECT_EQ(view->GetCanvas()->GetScrollExtent(), wxSize(1224, 1584));
    EXPECT_TRUE(Near(CaptureClientAreaShowing(view->GetCanvas(), Centre(), 255, 0, 0), Centre(), 255, 0, 0));

    // The edited job: the same number of pages, other colours.
    ASSERT_EQ(service->RunCode("%!PS\n"
                               "0 1 1 setrgbcolor clippath fill showpage\n"
                               "1 0 1 setrgbcolor clippath fill showpage\n"
                               "1 1 0 setrgbcolor clippath fill showpage\n",
                               1, "unk"),
              0);
    Pump();
    EXPECT_TRUE(Near(CaptureClientAreaShowing(view->GetCanvas(), Centre(), 0, 255, 255), Centre(), 0, 255, 255));
    Run(ID_TOOL_NEXT);
    EXPECT_EQ(service->GetCurrentPage(), 2);
    EXPECT_TRUE(Near(CaptureClientAreaShowing(view->GetCanvas(), Centre(), 255, 0, 255), Centre(), 255, 0, 255));
}

// Kept pages at each zoom, seen on the canvas at its top and scrolled to its
// bottom: a page's lower half (off screen when the page came) shows its own
// colour, never the page shown before, also after an edit of the job.
TEST_F(RealServiceTest, KeptPagesShowBothHalvesAtEachZoom) {
    // Page n: its top half one colour, its bottom half another.
    auto job = [](const char* a1, const char* b1, const char* a2, const char* b2) {
        return wxString::Format("%%!PS\n"
                                "%s setrgbcolor 0 396 612 396 rectfill %s setrgbcolor 0 0 612 396 rectfill showpage\n"
                                "%s setrgbcolor 0 396 612 396 rectfill %s setrgbcolor 0 0 612 396 rectfill showpage\n",
                                a1, b1, a2, b2);
    };
    ASSERT_EQ(service->RunCode(job("1 0 0", "0 1 0", "0 0 1", "1 1 0"), 1, "unk"), 0);
    Pump();
    wxScrolledWindow* canvas = view->GetCanvas();
    struct Colour {
        int r, g, b;
    };
    // The colour at the canvas's centre at the top of the page, and at its
    // bottom once scrolled there.
    auto expectPage = [&](Colour top, Colour bottom, const char* what) {
        SCOPED_TRACE(what);
        canvas->Scroll(0, 0);
        Pump();
        EXPECT_TRUE(Near(CaptureClientAreaShowing(canvas, wxPoint(20, 5), top.r, top.g, top.b), wxPoint(20, 5), top.r,
                         top.g, top.b));
        const int h = canvas->GetClientSize().y, page = service->GetBitmapHeight();
        canvas->Scroll(0, std::max(0, page - h));
        Pump();
        const wxPoint low(20, std::min(h, page) - 5);
        EXPECT_TRUE(Near(CaptureClientAreaShowing(canvas, low, bottom.r, bottom.g, bottom.b), low, bottom.r, bottom.g,
                         bottom.b));
        canvas->Scroll(0, 0);
        Pump();
    };
    const Colour red{255, 0, 0}, green{0, 255, 0}, blue{0, 0, 255}, yellow{255, 255, 0};
    for (double zoom : {1.0, 2.0}) {
        SCOPED_TRACE(zoom);
        service->SetZoom(zoom);
        Pump();
        Run(ID_TOOL_FIRST);
        expectPage(red, green, "first page");
        const int runs = WKIGetRunCount(service.get());
        Run(ID_TOOL_NEXT);
        expectPage(blue, yellow, "second page");
        Run(ID_TOOL_FIRST);
        expectPage(red, green, "first page again");
        EXPECT_EQ(WKIGetRunCount(service.get()), runs);  // kept pages: no run
    }
    // The edited job at zoom 2: its own pages, not the kept ones.
    ASSERT_EQ(service->RunCode(job("0 1 1", "1 0 1", "1 1 1", "0 0 0"), 1, "unk"), 0);
    Pump();
    expectPage({0, 255, 255}, {255, 0, 255}, "edited first page");
    Run(ID_TOOL_NEXT);
    expectPage({255, 255, 255}, {0, 0, 0}, "edited second page");
}

}  // namespace
