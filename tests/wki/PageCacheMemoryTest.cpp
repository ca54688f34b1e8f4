// The page cache draws new pages into the memory of pages it dropped, and
// only into memory nobody else holds.
#include <gtest/gtest.h>

#include <wx/image.h>

#include "WKIPageCache.h"

namespace {

wxImage Filled(int w, int h, unsigned char r, unsigned char g, unsigned char b) {
    wxImage image(w, h, false);
    image.SetRGB(wxRect(0, 0, w, h), r, g, b);
    return image;
}

TEST(PageCacheMemory, DroppedPagesLendTheirMemoryAndKeepWhatWasHandedOut) {
    WKIPageCache cache(size_t(64) << 20, false);
    const int key = cache.KeyId("job");
    cache.Put(key, 1, Filled(40, 30, 255, 0, 0));
    wxImage shown;
    ASSERT_TRUE(cache.Get(key, 1, shown));

    // a run of the same job again: its pages go, their memory is drawn into
    cache.Drop(key);
    EXPECT_EQ(0u, cache.MemoryBytes());
    wxImage again = cache.NewPage(40, 30);
    ASSERT_TRUE(again.IsOk());
    again.SetRGB(wxRect(0, 0, 40, 30), 0, 0, 255);
    cache.Adopt(key, 1, again);
    again = wxImage();
    wxImage back;
    ASSERT_TRUE(cache.Get(key, 1, back));
    EXPECT_EQ(255, back.GetBlue(20, 15));
    // the page handed out before is a copy of its own
    EXPECT_EQ(255, shown.GetRed(20, 15));
    EXPECT_EQ(0, shown.GetBlue(20, 15));

    // another size gets new memory; spares end with the run
    EXPECT_EQ(20, cache.NewPage(20, 10).GetWidth());
    cache.ReleaseSpares();
}

TEST(PageCacheMemory, MemoryStillHeldElsewhereIsNotLent) {
    WKIPageCache cache(size_t(64) << 20, false);
    const int key = cache.KeyId("job");
    wxImage held = Filled(40, 30, 0, 255, 0);
    cache.Adopt(key, 1, held);
    cache.Drop(key);
    wxImage fresh = cache.NewPage(40, 30);
    EXPECT_NE(held.GetData(), fresh.GetData());
    fresh.SetRGB(wxRect(0, 0, 40, 30), 0, 0, 0);
    EXPECT_EQ(255, held.GetGreen(5, 5));
}

// Pages over the budget are written out on the cache's own thread while
// more come in; each comes back as it was, and a dropped key's pages are gone.
TEST(PageCacheMemory, PagesSpilledWhileMoreComeInComeBackAsTheyWere) {
    // room for two pages of 40 x 30 in memory
    WKIPageCache cache(2 * 40 * 30 * 3, true);
    const int key = cache.KeyId("job");
    for (int page = 1; page <= 12; ++page)
        cache.Adopt(key, page, Filled(40, 30, (unsigned char)(page * 20), 0, (unsigned char)(255 - page * 20)));
    EXPECT_LE(cache.MemoryBytes(), size_t(2 * 40 * 30 * 3));
    EXPECT_EQ(10u, cache.SpilledPages());
    for (int page = 1; page <= 12; ++page) {
        wxImage back;
        ASSERT_TRUE(cache.Get(key, page, back)) << page;
        EXPECT_EQ(page * 20, back.GetRed(39, 29)) << page;
        EXPECT_EQ(255 - page * 20, back.GetBlue(0, 0)) << page;
    }
    cache.Drop(key);
    wxImage gone;
    EXPECT_FALSE(cache.Get(key, 3, gone));
    EXPECT_EQ(0u, cache.SpilledPages());
}

}  // namespace
