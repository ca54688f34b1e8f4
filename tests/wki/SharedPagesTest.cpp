// Pages on their way from the interpreter host to the IDE: the host writes
// them into one shared-memory file again and again, so a page the IDE has yet
// to copy must never change under it, and a page the state answer leaves out
// (the IDE has it from the run) must be the very page the host shows.
#include <gtest/gtest.h>

#include <wx/bitmap.h>
#include <wx/image.h>

#include <cstring>
#include <memory>
#include <string>

#include <sys/stat.h>
#include <unistd.h>

#include "ObserverRecorder.h"
#include "SamePixels.h"
#include "ServicePaths.h"
#include "WKIHostWire.h"

namespace {

// A page of its own pattern, different for every seed.
WKIImage Pattern(int w, int h, int seed) {
    WKIImage image(w, h);
    unsigned char* p = image.GetData();
    for (size_t i = 0; i < size_t(w) * size_t(h) * 3; ++i) p[i] = static_cast<unsigned char>(i * 7 + seed * 31);
    return image;
}

ino_t FileOf(int fd) {
    struct stat st;
    return fstat(fd, &st) == 0 ? st.st_ino : 0;
}

TEST(PageSegment, APageNotYetTakenNeverChangesAndATakenOneIsWrittenAgain) {
    WKIPageSegment segment;
    const WKIImage first = Pattern(61, 40, 1), second = Pattern(61, 40, 2), third = Pattern(61, 40, 3);

    const int a = segment.Put(first);
    ASSERT_GE(a, 0);
    // Given again before the IDE said it took the first: a file of its own.
    const int b = segment.Put(second);
    ASSERT_GE(b, 0);
    EXPECT_NE(FileOf(a), FileOf(b));
    EXPECT_TRUE(zorptest::SamePixels(WKIImageFromSharedMemory(a, 61, 40), first));
    EXPECT_TRUE(zorptest::SamePixels(WKIImageFromSharedMemory(b, 61, 40), second));

    // Taken: the same file carries the next page, and what was copied out stays.
    const WKIImage copied = WKIImageFromSharedMemory(a, 61, 40);
    segment.Release();
    const int c = segment.Put(third);
    ASSERT_GE(c, 0);
    EXPECT_EQ(FileOf(c), FileOf(a));
    EXPECT_TRUE(zorptest::SamePixels(WKIImageFromSharedMemory(c, 61, 40), third));
    EXPECT_TRUE(zorptest::SamePixels(copied, first));

    // A page of another size gets a file of that size.
    segment.Release();
    const WKIImage wide = Pattern(130, 17, 4);
    const int d = segment.Put(wide);
    ASSERT_GE(d, 0);
    EXPECT_TRUE(zorptest::SamePixels(WKIImageFromSharedMemory(d, 130, 17), wide));
    EXPECT_FALSE(WKIImageFromSharedMemory(d, 130, 18).IsOk()) << "more than the file holds";
    for (int fd : {a, b, c, d}) close(fd);
    EXPECT_EQ(segment.Put(WKIImage()), -1);
}

TEST(PageSegment, TheStateRequestHoldingAPageIsReadBackExactly) {
    int page = 0, w = 0, h = 0;
    ASSERT_TRUE(WKIParseStateHolding(WKIHostStateItemHolding(3, 1275, 1650), &page, &w, &h));
    EXPECT_EQ(page, 3);
    EXPECT_EQ(w, 1275);
    EXPECT_EQ(h, 1650);
    for (const char* other : {"state", "state 3 612", "state 3 612 792x", "kept 3 612 792", ""})
        EXPECT_FALSE(WKIParseStateHolding(other, &page, &w, &h)) << other;
}

const char kRed[] = "%!PS\n1 0 0 setrgbcolor clippath fill 0 setgray 72 72 200 300 rectfill showpage\n"
                    "0 1 0 setrgbcolor clippath fill showpage\n";
const char kBlue[] = "%!PS\n0 0 1 setrgbcolor clippath fill 1 setgray 100 50 120 80 rectfill showpage\n"
                     "1 1 0 setrgbcolor clippath fill showpage\n";

class SharedPagesTest : public ::testing::Test {
protected:
    void SetUp() override {
        WKIProxyOptions options = zorptest::HostOptions();
        ASSERT_FALSE(options.program.empty()) << "zorpwkihost is not built beside the tests";
        host.reset(new WKIProxyService(nullptr, options));
        host->Start();
    }
    // The page a service of this process shows for the job.
    static wxImage InProcess(const char* job, int page) {
        WKILocalService local(nullptr, nullptr, wxString(), false);
        local.Start();
        if (local.RunCode(job, page, "unk") != 0) return wxImage();
        return local.GetPageImage();
    }
    std::unique_ptr<WKIProxyService> host;
};

TEST_F(SharedPagesTest, APageShownAsTheRunRenderedItIsThePageTheHostShows) {
    const wxImage expected = InProcess(kRed, 1);
    ASSERT_TRUE(expected.IsOk());
    // Page 1 comes as the run renders it; the state after the run leaves it out.
    ASSERT_EQ(host->RunCode(kRed, 1, "unk"), 0);
    EXPECT_TRUE(zorptest::SamePixels(WKIGetPageImage(host.get()), expected));
    // Page 2 asked for by a run, then page 1 by a turn and by a run again.
    ASSERT_EQ(host->RunCode(kRed, 2, "unk"), 0);
    EXPECT_TRUE(zorptest::SamePixels(WKIGetPageImage(host.get()), InProcess(kRed, 2)));
    host->GotoPage(1);
    EXPECT_TRUE(zorptest::SamePixels(WKIGetPageImage(host.get()), expected));
    ASSERT_EQ(host->RunCode(kRed, 1, "unk"), 0);
    EXPECT_TRUE(zorptest::SamePixels(WKIGetPageImage(host.get()), expected));
    EXPECT_EQ(host->GetCurrentPage(), 1);
    EXPECT_EQ(host->GetBitmapWidth(), expected.GetWidth());
    EXPECT_EQ(host->GetBitmapHeight(), expected.GetHeight());
}

TEST_F(SharedPagesTest, ThePageOfARunStaysIntactThroughTheNextRun) {
    ASSERT_EQ(host->RunCode(kRed, 1, "unk"), 0);
    const wxImage first = WKIGetPageImage(host.get());
    ASSERT_TRUE(first.IsOk());
    const wxImage firstBytes = first.Copy();
    wxBitmap* shown = host->GetBitmap();
    ASSERT_TRUE(shown && shown->IsOk());
    const wxImage shownBytes = shown->ConvertToImage();

    // The next run's page of the same size goes through the same shared memory.
    ASSERT_EQ(host->RunCode(kBlue, 1, "unk"), 0);
    EXPECT_TRUE(zorptest::SamePixels(first, firstBytes)) << "the first run's page changed under its holder";
    EXPECT_TRUE(zorptest::SamePixels(shown->ConvertToImage(), shownBytes)) << "the bitmap handed out changed";
    EXPECT_TRUE(zorptest::SamePixels(WKIGetPageImage(host.get()), InProcess(kBlue, 1)));
    EXPECT_FALSE(zorptest::SamePixels(WKIGetPageImage(host.get()), firstBytes));
    // The second run's kept pages are its own.
    host->GotoPage(2);
    EXPECT_TRUE(zorptest::SamePixels(WKIGetPageImage(host.get()), InProcess(kBlue, 2)));
}

// Every colour of a gradient on page 1, a plain page 2. Once the bitmap the
// canvas paints is made, it alone holds the page: it, the page image and the
// page kept from the run as it rendered it (asked for again by the next run of
// that page) must all be the page's own pixels.
const char kShades[] = "%!PS\n0 1 255 { /i exch def i 255 div 1 i 255 div sub i 3 mod 2 div setrgbcolor "
                       "i 2 mul 0 2 792 rectfill } for showpage\n"
                       "0.2 0.4 0.6 setrgbcolor clippath fill showpage\n";

TEST_F(SharedPagesTest, TheBitmapPaintedHoldsThePagePixelForPixel) {
    // Bitmaps made as the window makes them: at each bitmap-ready, on the main thread.
    ObserverRecorder rec;
    host->RegisterObserver(&rec);
    const wxImage pages[] = {InProcess(kShades, 1), InProcess(kShades, 2)};
    ASSERT_TRUE(pages[0].IsOk() && pages[1].IsOk());
    const struct {
        const char* how;
        int page;
        bool turn;
    } steps[] = {{"run to page 1", 1, false}, {"run to page 1 again", 1, false}, {"turn to page 2", 2, true},
                 {"turn back to 1", 1, true}, {"run to page 2", 2, false}, {"run to page 2 again", 2, false}};
    for (const auto& step : steps) {
        SCOPED_TRACE(step.how);
        if (step.turn) host->GotoPage(step.page);
        else ASSERT_EQ(host->RunCode(kShades, step.page, "unk"), 0);
        const wxImage& page = pages[step.page - 1];
        wxBitmap* shown = host->GetBitmap();
        ASSERT_TRUE(shown && shown->IsOk());
        EXPECT_EQ(shown->GetSize(), page.GetSize());
        const wxImage painted = shown->ConvertToImage();
        EXPECT_FALSE(painted.HasAlpha());
        EXPECT_TRUE(zorptest::SamePixels(painted, page));
        EXPECT_TRUE(zorptest::SamePixels(WKIGetPageImage(host.get()), page));
        EXPECT_EQ(host->GetBitmapWidth(), page.GetWidth());
        EXPECT_EQ(host->GetBitmapHeight(), page.GetHeight());
        EXPECT_EQ(host->GetCurrentPage(), step.page);
        // Asked again for the same page: the same bitmap.
        EXPECT_EQ(host->GetBitmap(), shown);
    }
    host->UnregisterObserver(&rec);
}

// The next page of the same size is drawn into the bitmap of the page before
// only while nobody else holds that bitmap.
TEST_F(SharedPagesTest, ACopyOfThePaintedBitmapKeepsItsPageThroughAPageTurn) {
    ASSERT_EQ(host->RunCode(kShades, 1, "unk"), 0);
    wxBitmap* first = host->GetBitmap();
    ASSERT_TRUE(first && first->IsOk());
    const wxBitmap held = *first;  // shares the bitmap's pixels
    const wxImage page1 = held.ConvertToImage();
    ASSERT_TRUE(zorptest::SamePixels(page1, InProcess(kShades, 1)));

    host->GotoPage(2);
    wxBitmap* shown = host->GetBitmap();
    ASSERT_TRUE(shown && shown->IsOk());
    EXPECT_TRUE(zorptest::SamePixels(shown->ConvertToImage(), InProcess(kShades, 2)));
    EXPECT_TRUE(zorptest::SamePixels(held.ConvertToImage(), page1)) << "a bitmap held elsewhere was drawn over";
}

}  // namespace
