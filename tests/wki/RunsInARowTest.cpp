// A service kept alive runs job after job in the memory earlier runs gave
// back (the interpreter's, its pages' and the page shown): each run's pages,
// shown or turned to from the cache, are those a fresh service draws.
#include <gtest/gtest.h>

#include <wx/image.h>

#include <memory>
#include <string>
#include <vector>

#include "SamePixels.h"
#include "ServicePaths.h"

namespace {

// Pages of text and boxes, their marks moved by `shift`; a few at 150 dpi
// are larger than the interpreter's blocks, so that both are reused.
std::string TextJob(int pages, int shift) {
    std::string job = "%!PS\n";
    for (int p = 1; p <= pages; ++p) {
        job += "0.9 0.95 1 setrgbcolor 0 " + std::to_string(600 + shift) + " 612 100 rectfill\n";
        job += "/Helvetica-Bold 24 selectfont 50 730 moveto (Page " + std::to_string(p) + ") show\n";
        job += "/Times-Roman 11 selectfont\n";
        for (int line = 0; line < 12; ++line)
            job += std::to_string(50 + shift) + " " + std::to_string(640 - line * 14) + " moveto (Item " +
                   std::to_string(p) + "." + std::to_string(line) + " with some words) show\n";
        job += "showpage\n";
    }
    return job;
}

// Every page of the job: page 1 as the run shows it, the rest turned to.
std::vector<wxImage> Pages(ZORPServiceInterface& service, const std::string& job, int pages) {
    std::vector<wxImage> out;
    if (service.RunCode(wxString::FromUTF8(job), 1, "unk") != 0) return out;
    out.push_back(WKIGetPageImage(&service));
    for (int p = 2; p <= pages; ++p) {
        service.GotoPage(p);
        out.push_back(WKIGetPageImage(&service));
    }
    return out;
}

TEST(RunsInARow, PagesOfARunAfterOthersAreThoseOfAFreshService) {
    const std::string dense = "%!PS\n0.2 0.1 0.6 setrgbcolor clippath fill showpage clippath fill showpage\n";
    for (double zoom : {1.0, 150.0 / 72}) {
        const std::string job = TextJob(3, 0);
        std::vector<wxImage> expected;
        {
            std::unique_ptr<ZORPServiceInterface> fresh(zorptest::MakeService(true));
            fresh->Start();
            fresh->SetZoom(zoom);
            expected = Pages(*fresh, job, 3);
            ASSERT_EQ(expected.size(), 3u);
        }
        std::unique_ptr<ZORPServiceInterface> reused(zorptest::MakeService(true));
        reused->Start();
        reused->SetZoom(zoom);
        // the same job twice, after jobs of other marks, and after a run at
        // another zoom (a page of another size)
        const double other = zoom == 1.0 ? 2.0 : 1.0;
        for (int step = 0; step < 5; ++step) {
            const std::vector<wxImage> got = Pages(*reused, job, 3);
            ASSERT_EQ(got.size(), 3u) << zoom;
            for (size_t i = 0; i < got.size(); ++i)
                EXPECT_TRUE(zorptest::SamePixels(got[i], expected[i]))
                    << "zoom " << zoom << ", step " << step << ", page " << i + 1;
            if (step == 3) reused->SetZoom(other);
            const std::string before = step == 1 ? TextJob(4, 40) : step == 2 ? dense : job;
            ASSERT_EQ(reused->RunCode(wxString::FromUTF8(before), 1, "unk"), 0);
            if (step == 3) reused->SetZoom(zoom);
        }
    }
}

}  // namespace
