// MAKEACC of the run-time prolog for images: /D sizes the page to the image,
// the image is drawn from the page's corner, and the page is output by the
// word itself; an accelerated TIFF copy in the temporary folder is not drawn
// in place of a segment.
#include <gtest/gtest.h>

#include <wx/image.h>

#include <memory>
#include <string>

#include "TestUtil.h"
#include "WKIProxyService.h"
#include "ZORPServiceInterface.h"

namespace {

int Dark(const wxImage& page, int x0, int y0, int x1, int y1) {
    int n = 0;
    for (int y = std::max(0, y0); y < std::min(page.GetHeight(), y1); ++y)
        for (int x = std::max(0, x0); x < std::min(page.GetWidth(), x1); ++x)
            if (page.GetRed(x, y) < 128) ++n;
    return n;
}

// A black image of w x h pixels at the density given.
bool WriteImage(const std::string& path, wxBitmapType type, int w, int h, int dpi) {
    wxImage image(w, h);
    image.SetRGB(wxRect(0, 0, w, h), 0, 0, 0);
    image.SetOption(wxIMAGE_OPTION_RESOLUTIONUNIT, wxIMAGE_RESOLUTION_INCHES);
    image.SetOption(wxIMAGE_OPTION_RESOLUTIONX, dpi);
    image.SetOption(wxIMAGE_OPTION_RESOLUTIONY, dpi);
    return image.SaveFile(wxString::FromUTF8(path), type);
}

class AccelerationImageWord : public testing::Test {
protected:
    void SetUp() override {
        wxInitAllImageHandlers();
        service.reset(ZORPServiceInterfaceFactory::Create(nullptr, nullptr, nullptr, wxString(), false, false));
        ASSERT_TRUE(service);
        service->Start();
    }
    wxImage Page() { return WKIGetPageImage(service.get()); }

    zorptest::TempDir dir;
    std::unique_ptr<ZORPServiceInterface> service;
};

}  // namespace

TEST_F(AccelerationImageWord, SizeProbeGivesTheImagesOwnSizeInPoints) {
    struct Case {
        const char* name;
        wxBitmapType type;
        int w, h, dpi, points_w, points_h;
    } cases[] = {
        {"a.tif", wxBITMAP_TYPE_TIFF, 100, 50, 144, 50, 25},
        {"b.jpg", wxBITMAP_TYPE_JPEG, 72, 144, 72, 72, 144},
    };
    for (const Case& c : cases) {
        const std::string path = dir.Join(c.name);
        ASSERT_TRUE(WriteImage(path, c.type, c.w, c.h, c.dpi)) << c.name;
        ASSERT_EQ(0, service->RunCode("%!\nQMF\n(" + path + ") false /D MAKEACC\n", 1, "unk")) << c.name;
        int w = 0, h = 0;
        service->GetLastPageDeviceSize(&w, &h);
        EXPECT_EQ(c.points_w, w) << c.name;
        EXPECT_EQ(c.points_h, h) << c.name;
        EXPECT_EQ(1, service->GetPageCount()) << c.name;
    }
}

TEST_F(AccelerationImageWord, ImageFillsThePageItWasSizedTo) {
    const std::string path = dir.Join("c.jpg");
    ASSERT_TRUE(WriteImage(path, wxBITMAP_TYPE_JPEG, 40, 20, 72));
    // Without /D on the render size: the image sits on the bottom-left corner.
    ASSERT_EQ(0, service->RunCode("%!\nQMF\n(" + path + ") true MAKEACC\n", 1, "unk"));
    wxImage page = Page();
    ASSERT_TRUE(page.IsOk());
    const double s = page.GetWidth() / 612.0;
    const int h = page.GetHeight();
    EXPECT_GT(Dark(page, 2, h - static_cast<int>(18 * s), static_cast<int>(38 * s), h - 2), 0);
    EXPECT_EQ(0, Dark(page, 0, 0, page.GetWidth(), h - static_cast<int>(22 * s)));
}

TEST_F(AccelerationImageWord, InterposedTiffCopyIsNotDrawnForTheSegment) {
    // The job's folder holds the segment; the temporary folder a TIFF of the
    // same name, as an earlier acceleration interposed it.
    const std::string folder = dir.Join("proj");
    ASSERT_TRUE(zorptest::MakeDirs(folder));
    ASSERT_TRUE(zorptest::MakeDirs(dir.Join("vs/temp")));
    ASSERT_TRUE(zorptest::WriteFile(folder + "/logo.eps", "%!PS\n%%BoundingBox: 0 0 40 20\n0 0 40 20 rectfill\n"));
    ASSERT_TRUE(WriteImage(dir.Join("vs/temp/logo.eps"), wxBITMAP_TYPE_TIFF, 300, 300, 72));
    const std::string job = "%!\nQMF\n/IDE_vsdir (" + dir.Join("vs") + ") def\n[(" + dir.Path() +
                            ")(proj)] SETPROJECT\n(logo.eps) true /D MAKEACC\n";
    ASSERT_EQ(0, service->RunCode(job, 1, "unk")) << service->GetBackChannel();
    int w = 0, h = 0;
    service->GetLastPageDeviceSize(&w, &h);
    EXPECT_EQ(40, w);
    EXPECT_EQ(20, h);
}
