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
}

}  // namespace
