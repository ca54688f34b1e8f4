// MAKEACC of the run-time prolog: a segment drawn for its accelerated copy.
#include <gtest/gtest.h>

#include <wx/image.h>

#include <memory>
#include <string>

#include "TestUtil.h"
#include "WKIProxyService.h"
#include "ZORPServiceInterface.h"

namespace {

// Dark pixels of the page image inside the rectangle given in pixels.
int Ink(const wxImage& page, int x0, int y0, int x1, int y1) {
    int n = 0;
    for (int y = std::max(0, y0); y < std::min(page.GetHeight(), y1); ++y)
        for (int x = std::max(0, x0); x < std::min(page.GetWidth(), x1); ++x)
            if (page.GetRed(x, y) < 128) ++n;
    return n;
}

}  // namespace

TEST(AccelerationWord, SegmentLandsOnTheCornerAndSizesThePage) {
    zorptest::TempDir dir;
    const std::string eps = dir.Path() + "/logo.eps";
    ASSERT_TRUE(zorptest::WriteFile(eps, "%!PS\n%%BoundingBox: 100 100 140 120\n100 100 40 20 rectfill\n"));
    std::unique_ptr<ZORPServiceInterface> service(
        ZORPServiceInterfaceFactory::Create(nullptr, nullptr, nullptr, wxString(), false, false));
    ASSERT_TRUE(service);
    service->Start();

    // On the render size: the box's corner at the page's bottom-left corner.
    ASSERT_EQ(0, service->RunCode("%!\nQMF\n(" + eps + ") true MAKEACC\nPAGEBRK\n", 1, "unk"));
    wxImage page = WKIGetPageImage(service.get());
    ASSERT_TRUE(page.IsOk());
    const int h = page.GetHeight();
    const double s = page.GetWidth() / 612.0;
    EXPECT_GT(Ink(page, 0, h - static_cast<int>(20 * s), static_cast<int>(40 * s), h), 0);
    EXPECT_EQ(0, Ink(page, 0, 0, page.GetWidth(), h - static_cast<int>(22 * s)));

    // As a form it is drawn without error too.
    EXPECT_EQ(0, service->RunCode("%!\nQMF\n(" + eps + ") false MAKEACC\nPAGEBRK\n", 1, "unk"));

    // /D: the page is the segment's own size.
    ASSERT_EQ(0, service->RunCode("%!\nQMF\n(" + eps + ") true /D MAKEACC\nPAGEBRK\n", 1, "unk"));
    const wxString channel = service->GetBackChannel();
    EXPECT_NE(wxNOT_FOUND, channel.Find("pgx 40\n")) << channel;
    EXPECT_NE(wxNOT_FOUND, channel.Find("pgy 20\n")) << channel;
}
