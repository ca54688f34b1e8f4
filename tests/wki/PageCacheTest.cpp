// The page cache behind page turns, through the service in this process and
// through the interpreter host: a turn shows a kept page without a run, a
// changed job or zoom runs again, a small budget keeps its memory and spills
// the rest to disk.
#include <gtest/gtest.h>

#include <wx/fileconf.h>
#include <wx/image.h>

#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "ServicePaths.h"
#include "TestUtil.h"

namespace {

struct Rgb {
    int r, g, b;
};

// Pages filled with the colours, in order.
std::string ColourJob(const std::vector<Rgb>& colours) {
    std::string job = "%!PS\n";
    for (const Rgb& c : colours)
        job += std::to_string(c.r) + " " + std::to_string(c.g) + " " + std::to_string(c.b) +
               " setrgbcolor clippath fill showpage\n";
    return job;
}

class PageCacheTest : public ::testing::TestWithParam<bool> {
protected:
    void Make(long megs, bool spill) {
        config.reset(new wxFileConfig(wxString(), wxString(), wxString(), wxString(), 0));
        config->Write("page_cache_megs", megs);
        config->Write("page_cache_spill", spill);
        service.reset(zorptest::MakeService(GetParam(), config.get()));
        service->Start();
    }
    int Runs() { return WKIGetRunCount(service.get()); }
    // The centre of the page on show, as 0/1 per channel.
    Rgb Centre() {
        const wxImage page = WKIGetPageImage(service.get());
        if (!page.IsOk()) return {-1, -1, -1};
        const int x = page.GetWidth() / 2, y = page.GetHeight() / 2;
        return {page.GetRed(x, y) > 128, page.GetGreen(x, y) > 128, page.GetBlue(x, y) > 128};
    }
    void ExpectPage(int page, Rgb colour) {
        EXPECT_EQ(service->GetCurrentPage(), page);
        const Rgb got = Centre();
        EXPECT_TRUE(got.r == colour.r && got.g == colour.g && got.b == colour.b)
            << "page " << page << ": " << got.r << got.g << got.b;
    }

    zorptest::TempDir files;
    std::unique_ptr<wxFileConfig> config;
    std::unique_ptr<ZORPServiceInterface> service;
};

const std::vector<Rgb> kColours = {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}, {1, 1, 0}, {0, 1, 1}};

TEST_P(PageCacheTest, PageTurnsShowKeptPagesWithoutARun) {
    Make(256, true);
    ASSERT_EQ(service->RunCode(ColourJob(kColours), 1, "unk"), 0);
    ASSERT_EQ(Runs(), 1);
    service->NextPage();
    ExpectPage(2, kColours[1]);
    service->LastPage();
    ExpectPage(5, kColours[4]);
    service->GotoPage(3);
    ExpectPage(3, kColours[2]);
    service->PreviousPage();
    ExpectPage(2, kColours[1]);
    service->FirstPage();
    ExpectPage(1, kColours[0]);
    EXPECT_EQ(service->GetPageCount(), 5);
    EXPECT_EQ(Runs(), 1);
    // Orientation and grid are drawn over the kept page.
    service->SetLandscape();
    service->ShowGridTopLeft();
    EXPECT_EQ(service->GetBitmapWidth(), 792);
    EXPECT_EQ(Runs(), 1);
}

// A kept page reaches the screen without copies of its own: what a turn
// shows must still be the page a run draws, byte for byte, and a grid or a
// quarter turn drawn over it must leave the kept page as it was.
TEST_P(PageCacheTest, AKeptPageAtZoomTwoIsThePageARunDraws) {
    Make(256, true);
    std::string job = "%!PS\n";
    for (int p = 1; p <= 3; ++p)
        job += "/Helvetica 18 selectfont 40 700 moveto (Page " + std::to_string(p) +
               " \\(kept\\)) show 0.2 0.4 0.8 setrgbcolor 100 100 " + std::to_string(100 * p) +
               " 80 rectfill showpage\n";
    service->SetZoom(2.0);
    ASSERT_EQ(service->RunCode(job, 1, "unk"), 0);
    service->GotoPage(3);
    ASSERT_EQ(Runs(), 1);
    const wxImage kept = WKIGetPageImage(service.get());
    ASSERT_TRUE(kept.IsOk());
    ASSERT_EQ(kept.GetWidth(), 1224);
    const size_t bytes = size_t(kept.GetWidth()) * kept.GetHeight() * 3;
    auto same = [&](const wxImage& other) {
        return other.IsOk() && other.GetWidth() == kept.GetWidth() && other.GetHeight() == kept.GetHeight() &&
               std::memcmp(other.GetData(), kept.GetData(), bytes) == 0;
    };

    service->ShowGridTopLeft();
    EXPECT_FALSE(same(WKIGetPageImage(service.get())));
    service->HideGrid();
    EXPECT_TRUE(same(WKIGetPageImage(service.get())));
    service->SetLandscape();
    service->SetPortrait();
    EXPECT_TRUE(same(WKIGetPageImage(service.get())));
    service->FirstPage();
    service->GotoPage(3);
    EXPECT_TRUE(same(WKIGetPageImage(service.get())));
    EXPECT_EQ(Runs(), 1);

    // The same page from a run of its own.
    ASSERT_EQ(service->RunCode(job, 3, "unk"), 0);
    EXPECT_EQ(Runs(), 2);
    EXPECT_TRUE(same(WKIGetPageImage(service.get())));
}

// The pages of a run are kept while the interpreter draws the next ones:
// each kept page must be the page a run of its own draws, byte for byte,
// whether it went packed, or hardly packs and is kept as it is (noise), or
// was emitted by copypage (whose page the interpreter may go on drawing
// on). A run that fails shows the pages before the error, and the next run
// keeps its own.
TEST_P(PageCacheTest, PagesKeptWhileTheNextIsDrawnAreThePagesARunDraws) {
    Make(256, true);
    service->SetZoom(2.0);  // pages of a few megabytes: packed beside the interpreter
    const std::string text = "/Helvetica 14 selectfont 40 700 moveto (Page) show\n";
    const std::string job =
        "%!PS\n" + text + "showpage\n" +
        text + "0.2 0.4 0.8 setrgbcolor 100 100 200 80 rectfill copypage\n"
        "0.8 0.1 0.1 setrgbcolor 100 300 200 80 rectfill showpage\n" +
        // noise over the page, a new row every two: hardly packs
        "0 srand 612 792 scale /row 459 string def\n"
        "153 792 8 [153 0 0 -792 0 792] { 0 1 458 { row exch rand 255 and put } for row } false 3 colorimage "
        "showpage\n" + text + "showpage\n";
    ASSERT_EQ(service->RunCode(job, 1, "unk"), 0);
    ASSERT_EQ(service->GetPageCount(), 5);
    std::vector<wxImage> kept;
    for (int p = 1; p <= 5; ++p) {
        service->GotoPage(p);
        kept.push_back(WKIGetPageImage(service.get()).Copy());
    }
    EXPECT_EQ(Runs(), 1);
    for (int p = 2; p <= 5; ++p) {
        ASSERT_EQ(service->RunCode(job + "%" + std::to_string(p) + "\n", p, "unk"), 0);
        const wxImage drawn = WKIGetPageImage(service.get());
        const wxImage& got = kept[size_t(p - 1)];
        ASSERT_TRUE(got.IsOk() && drawn.IsOk()) << "page " << p;
        ASSERT_EQ(got.GetWidth(), drawn.GetWidth());
        ASSERT_EQ(got.GetHeight(), drawn.GetHeight());
        EXPECT_EQ(std::memcmp(got.GetData(), drawn.GetData(), size_t(got.GetWidth()) * got.GetHeight() * 3), 0)
            << "page " << p;
    }

    // A page too large to leave the display's memory (zoom 4), or too small
    // to be worth it (zoom 1), is packed where it is: the same.
    const std::string twoPages =
        "%!PS\n" + text + "showpage\n" + text + "0 0 1 setrgbcolor 100 100 50 50 rectfill showpage\n";
    for (const double zoom : {4.0, 1.0}) {
        service->SetZoom(zoom);
        ASSERT_EQ(service->RunCode(twoPages, 1, "unk"), 0);
        service->GotoPage(2);
        const wxImage keptPage = WKIGetPageImage(service.get()).Copy();
        ASSERT_EQ(service->RunCode(twoPages + "%2\n", 2, "unk"), 0);
        const wxImage drawnPage = WKIGetPageImage(service.get());
        ASSERT_TRUE(keptPage.IsOk() && drawnPage.IsOk()) << zoom;
        ASSERT_EQ(keptPage.GetWidth(), int(612 * zoom));
        ASSERT_EQ(drawnPage.GetWidth(), int(612 * zoom));
        EXPECT_EQ(std::memcmp(keptPage.GetData(), drawnPage.GetData(),
                              size_t(keptPage.GetWidth()) * keptPage.GetHeight() * 3),
                  0)
            << zoom;
    }

    // A run that fails after four pages shows them as they were drawn; the
    // next run keeps its own pages.
    ASSERT_NE(service->RunCode(ColourJob({kColours.begin(), kColours.begin() + 4}) + "nosuchcommand\n", 1, "unk"),
              0);
    for (int p = 4; p >= 1; --p) {
        service->GotoPage(p);
        ExpectPage(p, kColours[size_t(p - 1)]);
    }
    ASSERT_EQ(service->RunCode(ColourJob({kColours[4], kColours[3], kColours[2]}), 1, "unk"), 0);
    service->GotoPage(3);
    ExpectPage(3, kColours[2]);
    service->GotoPage(2);
    ExpectPage(2, kColours[3]);
}

TEST_P(PageCacheTest, APagePassAfterABlindPassOfTheSameJobRunsNothing) {
    // The IDE runs a job once for its resources (no page), then for a page.
    Make(256, true);
    const std::string path = files.Join("job.ps");
    ASSERT_TRUE(zorptest::WriteFile(path, ColourJob(kColours)));
    ASSERT_EQ(service->RunFile(path, 0, "unk"), 0);
    ASSERT_EQ(Runs(), 1);
    ASSERT_EQ(service->RunFile(path, 3, "unk"), 0);
    EXPECT_EQ(Runs(), 1);
    ExpectPage(3, kColours[2]);
    EXPECT_EQ(service->GetPageCount(), 5);
    // Asked again with a page, the job runs (the user's explicit run).
    ASSERT_EQ(service->RunFile(path, 1, "unk"), 0);
    EXPECT_EQ(Runs(), 2);
    // A different job after a blind pass runs.
    ASSERT_EQ(service->RunCode(ColourJob(kColours), 0, "unk"), 0);
    ASSERT_EQ(service->RunFile(path, 2, "unk"), 0);
    EXPECT_EQ(Runs(), 4);
    ExpectPage(2, kColours[1]);
}

TEST_P(PageCacheTest, AChangedJobOrZoomRunsAgainAndOnlyThat) {
    Make(256, true);
    const std::string path = files.Join("job.ps");
    ASSERT_TRUE(zorptest::WriteFile(path, ColourJob({kColours[0], kColours[1]})));
    ASSERT_EQ(service->RunFile(path, 1, "unk"), 0);
    service->NextPage();
    EXPECT_EQ(Runs(), 1);

    // The file changed (an edit saved): its pages are run again.
    ASSERT_TRUE(zorptest::WriteFile(path, ColourJob({kColours[2], kColours[3], kColours[4]})));
    service->FirstPage();
    EXPECT_EQ(Runs(), 2);
    ExpectPage(1, kColours[2]);
    service->NextPage();
    EXPECT_EQ(Runs(), 2);
    ExpectPage(2, kColours[3]);

    // A new zoom renders again; back at the old zoom the kept pages serve.
    service->SetZoom(0.5);
    EXPECT_EQ(Runs(), 3);
    EXPECT_EQ(service->GetBitmapWidth(), 306);
    service->SetZoom(1.0);
    EXPECT_EQ(Runs(), 3);
    EXPECT_EQ(service->GetBitmapWidth(), 612);
    ExpectPage(2, kColours[3]);
    // A job that failed keeps nothing: its page turns run it again.
    ASSERT_EQ(service->RunCode(ColourJob(kColours) + "NOSUCH\n", 1, "unk"), -1);
    const int runs = Runs();
    service->NextPage();
    EXPECT_EQ(Runs(), runs + 1);
}

TEST_P(PageCacheTest, ThumbnailsAreKeptPagesWithoutARun) {
    Make(256, true);
    EXPECT_FALSE(WKIGetKeptPage(service.get(), 1, 202, 261).IsOk()) << "nothing has run";
    ASSERT_EQ(service->RunCode(ColourJob(kColours), 1, "unk"), 0);
    for (int page = 1; page <= 5; ++page) {
        const wxImage thumb = WKIGetKeptPage(service.get(), page, 202, 261);
        ASSERT_TRUE(thumb.IsOk()) << page;
        EXPECT_LE(thumb.GetWidth(), 202);
        EXPECT_EQ(thumb.GetHeight(), 261);
        const Rgb& c = kColours[size_t(page - 1)];
        const int x = thumb.GetWidth() / 2, y = thumb.GetHeight() / 2;
        EXPECT_EQ(thumb.GetRed(x, y) > 128, c.r == 1) << page;
        EXPECT_EQ(thumb.GetGreen(x, y) > 128, c.g == 1) << page;
        EXPECT_EQ(thumb.GetBlue(x, y) > 128, c.b == 1) << page;
    }
    EXPECT_FALSE(WKIGetKeptPage(service.get(), 6, 202, 261).IsOk());
    EXPECT_EQ(Runs(), 1);
    EXPECT_EQ(service->GetCurrentPage(), 1) << "the page on show stays";
}

TEST_P(PageCacheTest, AResourceChangedOutsideRunsAgain) {
    // The job names its project itself, so nothing the IDE sets changes.
    Make(256, true);
    const std::string project = files.Join("jobs/proj");
    ASSERT_TRUE(zorptest::MakeDirs(project));
    const std::string form = project + "/form.ps";
    ASSERT_TRUE(zorptest::WriteFile(form, "1 0 0 setrgbcolor clippath fill\n"));
    const std::string job = "%!PS\n(" + project + ") SETPROJECT\n(form.ps) RUN showpage\n(form.ps) RUN showpage\n";
    ASSERT_EQ(service->RunCode(job, 1, "unk"), 0);
    service->NextPage();
    ExpectPage(2, kColours[0]);
    EXPECT_EQ(Runs(), 1);

    ASSERT_TRUE(zorptest::WriteFile(form, "0 0 1 setrgbcolor clippath fill % changed\n"));
    service->FirstPage();
    EXPECT_EQ(Runs(), 2);
    ExpectPage(1, kColours[2]);
    service->NextPage();
    ExpectPage(2, kColours[2]);
    EXPECT_EQ(Runs(), 2);
}

TEST_P(PageCacheTest, SmallBudgetKeepsItsMemoryAndSpillsTheRest) {
    // One megabyte: two pages of 306 x 396 at half size stay in memory.
    Make(1, true);
    service->SetZoom(0.5);
    ASSERT_EQ(service->RunCode(ColourJob(kColours), 1, "unk"), 0);
    EXPECT_LE(WKIGetPageCacheBytes(service.get()), size_t(1) << 20);
    for (int page = 5; page >= 1; --page) {
        service->GotoPage(page);
        ExpectPage(page, kColours[size_t(page - 1)]);
    }
    EXPECT_EQ(Runs(), 1);
    EXPECT_LE(WKIGetPageCacheBytes(service.get()), size_t(1) << 20);
}

TEST_P(PageCacheTest, WithoutSpillingEvictedPagesRunAgain) {
    Make(1, false);
    service->SetZoom(0.5);
    ASSERT_EQ(service->RunCode(ColourJob(kColours), 1, "unk"), 0);
    service->LastPage();  // among the last kept
    EXPECT_EQ(Runs(), 1);
    service->FirstPage();  // evicted long ago
    EXPECT_EQ(Runs(), 2);
    ExpectPage(1, kColours[0]);
}

TEST_P(PageCacheTest, NoBudgetNoCache) {
    Make(0, true);
    ASSERT_EQ(service->RunCode(ColourJob(kColours), 1, "unk"), 0);
    service->NextPage();
    ExpectPage(2, kColours[1]);
    EXPECT_EQ(Runs(), 2);
}

INSTANTIATE_TEST_SUITE_P(BothPaths, PageCacheTest, ::testing::Values(false, true),
                         [](const ::testing::TestParamInfo<bool>& info) { return info.param ? "Host" : "InProcess"; });

}  // namespace
