// Pages of a run through the interpreter host as they are rendered: the first
// page shows while later (slow) pages still render, pages can be turned to
// during the run, and at its end every page is kept for page turns.
#include <gtest/gtest.h>

#include <wx/image.h>

#include <atomic>
#include <chrono>
#include <cstring>
#include <memory>
#include <string>
#include <thread>

#include "SamePixels.h"
#include "ServicePaths.h"

namespace {

using Clock = std::chrono::steady_clock;
using namespace std::chrono_literals;

// Six pages of their own colours; every page after the first spends `slowMs`
// of processor time before it is drawn.
std::string SlowJob(int slowMs) {
    static const char* const kColours[] = {"1 0 0", "0 1 0", "0 0 1", "1 1 0", "0 1 1", "1 0 1"};
    std::string job = "%!PS\n";
    for (int page = 0; page < 6; ++page) {
        if (page > 0)
            job += "/stream-until usertime " + std::to_string(slowMs) +
                   " add def { usertime stream-until ge { exit } if } loop\n";
        job += std::string(kColours[page]) + " setrgbcolor clippath fill showpage\n";
    }
    return job;
}

// The page on show as 0/1 per channel, e.g. "100" for red.
std::string CentreOf(ZORPServiceInterface* service) {
    const wxImage page = WKIGetPageImage(service);
    if (!page.IsOk()) return "none";
    const int x = page.GetWidth() / 2, y = page.GetHeight() / 2;
    return std::string(1, page.GetRed(x, y) > 128 ? '1' : '0') + (page.GetGreen(x, y) > 128 ? '1' : '0') +
           (page.GetBlue(x, y) > 128 ? '1' : '0');
}

// What the service showed at its first bitmap-ready call-back.
class FirstBitmap : public WKIObserver {
public:
    explicit FirstBitmap(ZORPServiceInterface* s) : service(s) {}
    void NotifyWKIBitmapReady(wxBitmap*) override {
        if (seen) return;
        seen = true;
        at = Clock::now();
        page = service->GetCurrentPage();
        more = service->HasMorePages();
        busy = service->IsBusy();
        colour = CentreOf(service);
    }
    ZORPServiceInterface* service;
    bool seen = false, more = false, busy = false;
    int page = 0;
    std::string colour;
    Clock::time_point at;
};

class StreamedPagesTest : public ::testing::Test {
protected:
    void SetUp() override {
        WKIProxyOptions options = zorptest::HostOptions();
        ASSERT_FALSE(options.program.empty()) << "zorpwkihost is not built beside the tests";
        service.reset(new WKIProxyService(nullptr, options));
        service->Start();
    }
    // Waits (generously) until the run shows its first page.
    bool WaitForFirstPage() {
        const auto end = Clock::now() + 60s;
        while (Clock::now() < end) {
            if (service->IsBusy() && service->HasMorePages() && service->GetCurrentPage() == 1) return true;
            std::this_thread::sleep_for(5ms);
        }
        return false;
    }
    void ExpectPagesTurnedDuringTheRunAreThePagesKeptAfterIt(bool landscape);
    std::unique_ptr<WKIProxyService> service;
};

TEST_F(StreamedPagesTest, FirstPageShowsBeforeTheRunEndsAndEveryPageIsKept) {
    FirstBitmap first(service.get());
    service->RegisterObserver(&first);
    ASSERT_EQ(service->RunCode(SlowJob(300), 1, "unk"), 0);
    const auto returned = Clock::now();
    service->UnregisterObserver(&first);

    ASSERT_TRUE(first.seen);
    EXPECT_EQ(first.page, 1);
    EXPECT_EQ(first.colour, "100");
    EXPECT_TRUE(first.more) << "more pages are announced while the run goes on";
    EXPECT_TRUE(first.busy);
    // Five slow pages of 300 ms came after it; a third of that is a safe margin.
    EXPECT_GT(std::chrono::duration_cast<std::chrono::milliseconds>(returned - first.at).count(), 500);

    // The run's end: every page known and kept, turns run nothing.
    EXPECT_FALSE(service->HasMorePages());
    EXPECT_EQ(service->GetPageCount(), 6);
    EXPECT_EQ(service->GetCurrentPage(), 1);
    const char* const colours[] = {"100", "010", "001", "110", "011", "101"};
    for (int page = 6; page >= 1; --page) {
        service->GotoPage(page);
        EXPECT_EQ(service->GetCurrentPage(), page);
        EXPECT_EQ(CentreOf(service.get()), colours[page - 1]) << "page " << page;
    }
    EXPECT_EQ(service->RunCount(), 1);
}

TEST_F(StreamedPagesTest, PagesTurnedDuringTheRunWaitForTheirPageAndStay) {
    std::atomic<int> result{1};
    std::thread run([&] { result = service->RunCode(SlowJob(400), 1, "unk"); });
    ASSERT_TRUE(WaitForFirstPage());

    // Page 2 is still rendering: the turn waits for it, the run goes on.
    service->NextPage();
    EXPECT_EQ(service->GetCurrentPage(), 2);
    EXPECT_EQ(CentreOf(service.get()), "010");
    EXPECT_TRUE(service->IsBusy());
    EXPECT_TRUE(service->HasMorePages());
    service->PreviousPage();
    EXPECT_EQ(CentreOf(service.get()), "100");
    service->GotoPage(3);
    EXPECT_EQ(CentreOf(service.get()), "001");
    run.join();
    EXPECT_EQ(result, 0);

    // The page turned to stays on show after the run, from the kept pages.
    EXPECT_EQ(service->GetCurrentPage(), 3);
    EXPECT_EQ(CentreOf(service.get()), "001");
    EXPECT_EQ(service->GetPageCount(), 6);
    EXPECT_FALSE(service->HasMorePages());
    service->NextPage();
    EXPECT_EQ(CentreOf(service.get()), "110");
    EXPECT_EQ(service->RunCount(), 1);
}

// Pages of text, every page after the first slow, each its own text.
std::string SlowTextJob(int slowMs) {
    std::string job = "%!PS\n/Helvetica findfont 11 scalefont setfont\n";
    for (int page = 1; page <= 4; ++page) {
        if (page > 1)
            job += "/stream-until usertime " + std::to_string(slowMs) +
                   " add def { usertime stream-until ge { exit } if } loop\n";
        for (int line = 0; line < 40; ++line)
            job += "72 " + std::to_string(740 - 16 * line) + " moveto (Page " + std::to_string(page) + " line " +
                   std::to_string(line) + " Stra\\337e) show\n";
        job += "showpage\n";
    }
    return job;
}

// A page turned to while the run goes on comes from what the run streamed
// (kept packed): pixel for pixel the page the host keeps after the run.
void StreamedPagesTest::ExpectPagesTurnedDuringTheRunAreThePagesKeptAfterIt(bool landscape) {
    std::atomic<int> result{1};
    std::thread run([&] { result = service->RunCode(SlowTextJob(300), 1, "unk"); });
    if (!WaitForFirstPage()) {
        run.join();
        FAIL() << "the first page did not show during the run";
    }
    const wxImage first = WKIGetPageImage(service.get()).Copy();
    service->GotoPage(2);
    EXPECT_EQ(service->GetCurrentPage(), 2);
    EXPECT_TRUE(service->HasMorePages()) << "the turn came while the run went on";
    const wxImage second = WKIGetPageImage(service.get()).Copy();
    service->GotoPage(1);
    EXPECT_TRUE(zorptest::SamePixels(first, WKIGetPageImage(service.get())));
    run.join();
    ASSERT_EQ(result, 0);

    ASSERT_TRUE(second.IsOk());
    EXPECT_EQ(landscape, second.GetWidth() > second.GetHeight());
    EXPECT_FALSE(zorptest::SamePixels(first, second));
    service->GotoPage(4);
    service->GotoPage(2);
    EXPECT_TRUE(zorptest::SamePixels(second, WKIGetPageImage(service.get())));
    service->GotoPage(1);
    EXPECT_TRUE(zorptest::SamePixels(first, WKIGetPageImage(service.get())));
    EXPECT_EQ(service->RunCount(), 1);
}

TEST_F(StreamedPagesTest, APageTurnedToDuringTheRunIsThePageKeptAfterIt) {
    ExpectPagesTurnedDuringTheRunAreThePagesKeptAfterIt(false);
}

// Turned pages with a grid go as they are shown rather than packed: the same.
TEST_F(StreamedPagesTest, ATurnedPageWithAGridTurnedToDuringTheRunIsThePageKeptAfterIt) {
    service->SetLandscape();
    service->ShowGridTopLeft();
    ExpectPagesTurnedDuringTheRunAreThePagesKeptAfterIt(true);
}

// A page packed while the interpreter draws the next goes to the IDE once
// packed, not when that next page (a slow one) ends.
TEST_F(StreamedPagesTest, APageArrivesWhileTheSlowPageAfterItIsDrawn) {
    std::string job = "%!PS\n/Helvetica findfont 11 scalefont setfont\n";
    for (int page = 1; page <= 3; ++page) {
        // page 2 after the time a run streams its pages from; page 3 slow,
        // drawing all the while
        const int slowMs = page == 1 ? 0 : page == 2 ? 400 : 2000;
        if (slowMs)
            job += "/stream-until usertime " + std::to_string(slowMs) +
                   " add def { usertime stream-until ge { exit } if 10 10 2 2 rectfill } loop\n";
        for (int line = 0; line < 40; ++line)
            job += "72 " + std::to_string(740 - 16 * line) + " moveto (Page " + std::to_string(page) + " line " +
                   std::to_string(line) + ") show\n";
        job += "showpage\n";
    }
    service->SetZoom(2.0);  // pages of a few megabytes: packed beside the interpreter
    std::atomic<int> result{1};
    std::thread run([&] { result = service->RunCode(job, 1, "unk"); });
    if (!WaitForFirstPage()) {
        run.join();
        FAIL() << "the first page did not show during the run";
    }
    service->GotoPage(2);  // waits for the page
    const auto got = Clock::now();
    const wxImage second = WKIGetPageImage(service.get()).Copy();
    run.join();
    ASSERT_EQ(result, 0);
    // page 3 took two seconds of processor time after page 2: half of that
    // is a safe margin
    EXPECT_GT(std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - got).count(), 1000)
        << "page 2 came with the end of page 3";
    EXPECT_EQ(service->GetCurrentPage(), 2);
    service->GotoPage(3);
    service->GotoPage(2);
    EXPECT_TRUE(zorptest::SamePixels(second, WKIGetPageImage(service.get())));
    EXPECT_EQ(service->RunCount(), 1);
}

TEST_F(StreamedPagesTest, ARunForNoPageShowsTheFirstPageOfAJobJustOpened) {
    // The IDE's first pass over a job: no page asked for, nothing on show yet.
    FirstBitmap first(service.get());
    service->RegisterObserver(&first);
    ASSERT_EQ(service->RunCode(SlowJob(200), 0, "unk"), 0);
    const auto returned = Clock::now();
    ASSERT_TRUE(first.seen);
    EXPECT_EQ(first.colour, "100");
    EXPECT_GT(std::chrono::duration_cast<std::chrono::milliseconds>(returned - first.at).count(), 300);
    EXPECT_EQ(CentreOf(service.get()), "100") << "stays after the run";
    EXPECT_EQ(service->GetCurrentPage(), 1) << "the page on show is the first";
    EXPECT_EQ(service->GetBitmapHeight(), WKIGetPageImage(service.get()).GetHeight());
    // The page pass that follows shows the kept page, running nothing.
    ASSERT_EQ(service->RunCode(SlowJob(200), 1, "unk"), 0);
    EXPECT_EQ(service->RunCount(), 1);
    EXPECT_EQ(service->GetCurrentPage(), 1);
    EXPECT_EQ(CentreOf(service.get()), "100");
    service->UnregisterObserver(&first);

    // With a page on show, a run for no page leaves it alone.
    service->NextPage();
    first.seen = false;
    service->RegisterObserver(&first);
    ASSERT_EQ(service->RunCode(SlowJob(0), 0, "unk"), 0);
    service->UnregisterObserver(&first);
    EXPECT_FALSE(first.seen);
}

// Another job file opened over the page of the one before: its run for no
// page shows its own first page as it comes, not the old job's page until it
// ends. The same file run again (an edit) leaves the page on show alone.
TEST_F(StreamedPagesTest, ARunForNoPageOfAnotherJobFileShowsItsFirstPage) {
    zorptest::TempDir dir;
    const std::string before = dir.Join("before.ps"), opened = dir.Join("opened.ps");
    ASSERT_TRUE(zorptest::WriteFile(before, "%!PS\n0 0 1 setrgbcolor clippath fill showpage\n"));
    ASSERT_TRUE(zorptest::WriteFile(opened, SlowJob(200)));
    ASSERT_EQ(service->RunFile(before, 1, "unk"), 0);
    ASSERT_EQ(CentreOf(service.get()), "001");

    FirstBitmap first(service.get());
    service->RegisterObserver(&first);
    ASSERT_EQ(service->RunFile(opened, 0, "unk"), 0);
    const auto returned = Clock::now();
    service->UnregisterObserver(&first);
    ASSERT_TRUE(first.seen);
    EXPECT_EQ(first.colour, "100");
    EXPECT_GT(std::chrono::duration_cast<std::chrono::milliseconds>(returned - first.at).count(), 300);
    EXPECT_EQ(CentreOf(service.get()), "100") << "stays after the run";
    EXPECT_EQ(service->GetCurrentPage(), 1);

    // The page pass that follows shows the kept page; the file run again for
    // no page (an edit's first pass) leaves the page on show alone.
    const int runs = service->RunCount();
    ASSERT_EQ(service->RunFile(opened, 1, "unk"), 0);
    EXPECT_EQ(service->RunCount(), runs);
    EXPECT_EQ(CentreOf(service.get()), "100");
    service->NextPage();
    first.seen = false;
    service->RegisterObserver(&first);
    ASSERT_EQ(service->RunFile(opened, 0, "unk"), 0);
    service->UnregisterObserver(&first);
    EXPECT_FALSE(first.seen);
}

TEST_F(StreamedPagesTest, StopAfterTheFirstPageEndsTheRun) {
    std::atomic<int> result{1};
    std::thread run([&] { result = service->RunCode(SlowJob(5000), 1, "unk"); });
    ASSERT_TRUE(WaitForFirstPage());
    const auto asked = Clock::now();
    EXPECT_TRUE(service->Stop());
    run.join();
    EXPECT_LT(Clock::now() - asked, 2s);
    EXPECT_EQ(result, -1);
    EXPECT_FALSE(service->HasMorePages());
    // The next run works on a fresh host.
    ASSERT_EQ(service->RunCode("%!PS\n0 0 1 setrgbcolor clippath fill showpage\n", 1, "unk"), 0);
    EXPECT_EQ(CentreOf(service.get()), "001");
}

}  // namespace
