// The display's page device stays set up from one run to the next, its page
// memory with it: a run must never show what an earlier run left there.
#include <gtest/gtest.h>

#include <wx/image.h>

#include <cstring>

#include "SamePixels.h"
#include "WKILocalService.h"

namespace {

wxImage PageOf(WKILocalService& service, const char* job) {
    return service.RunCode(job, 1, "unk") == 0 ? service.GetPageImage() : wxImage();
}

TEST(RunPageDevice, ARunShowsNothingAnEarlierRunLeftInThePagesMemory) {
    const char* const dark = "%!PS\n0.2 0.1 0.6 setrgbcolor clippath fill showpage\n";
    const char* const small = "%!PS\n<< /PageSize [300 200] >> setpagedevice 0 0 1 setrgbcolor clippath fill showpage\n";
    const char* const light = "%!PS\n1 0 0 setrgbcolor 100 100 20 20 rectfill showpage\n";
    WKILocalService fresh(nullptr, nullptr, wxString(), false);
    fresh.Start();
    const wxImage expected = PageOf(fresh, light);
    ASSERT_TRUE(expected.IsOk());

    WKILocalService reused(nullptr, nullptr, wxString(), false);
    reused.Start();
    for (const char* before : {dark, small, dark}) {
        ASSERT_TRUE(PageOf(reused, before).IsOk());
        EXPECT_TRUE(zorptest::SamePixels(PageOf(reused, light), expected)) << before;
    }
    // Nor what a run drew and did not show, nor the graphics state or page
    // procedures it left.
    const char* const left[] = {
        "%!PS\n0 0 0 setrgbcolor clippath fill\n",
        "%!PS\n0.5 0.5 scale 200 200 translate 0 0 10 10 rectclip 0 setgray\n",
        "%!PS\n<< /EndPage { pop pop false } /BeginPage { pop 0 setgray clippath fill } >> setpagedevice showpage\n",
    };
    for (const char* before : left) {
        reused.RunCode(before, 1, "unk");
        EXPECT_TRUE(zorptest::SamePixels(PageOf(reused, light), expected)) << before;
        EXPECT_EQ(1, reused.GetPageCount()) << before;
    }
}

}  // namespace
