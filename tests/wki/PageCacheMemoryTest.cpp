// The page cache draws new pages into the memory of pages it dropped, and
// only into memory nobody else holds.
#include <gtest/gtest.h>

#include "PlainPixels.h"
#include "SamePixels.h"
#include "WKIPackedPage.h"
#include "WKIPageCache.h"

#include <algorithm>
#include <cstring>
#include <vector>

namespace {

WKIImage Filled(int w, int h, unsigned char r, unsigned char g, unsigned char b) {
    WKIImage image(w, h);
    zorptest::FillRect(image, 0, 0, w, h, r, g, b);
    return image;
}

TEST(PageCacheMemory, DroppedPagesLendTheirMemoryAndKeepWhatWasHandedOut) {
    WKIPageCache cache(size_t(64) << 20, false);
    const int key = cache.KeyId("job");
    cache.Put(key, 1, Filled(40, 30, 255, 0, 0));
    WKIImage shown;
    ASSERT_TRUE(cache.Get(key, 1, shown));

    // a run of the same job again: its pages go, their memory is drawn into
    cache.Drop(key);
    EXPECT_EQ(0u, cache.MemoryBytes());
    WKIImage again = cache.NewPage(40, 30);
    ASSERT_TRUE(again.IsOk());
    zorptest::FillRect(again, 0, 0, 40, 30, 0, 0, 255);
    cache.Adopt(key, 1, again);
    again = WKIImage();
    WKIImage back;
    ASSERT_TRUE(cache.Get(key, 1, back));
    EXPECT_EQ(255, zorptest::Blue(back, 20, 15));
    // the page handed out before keeps its pixels
    EXPECT_EQ(255, zorptest::Red(shown, 20, 15));
    EXPECT_EQ(0, zorptest::Blue(shown, 20, 15));

    // another size gets new memory; spares end with the run
    EXPECT_EQ(20, cache.NewPage(20, 10).GetWidth());
    cache.ReleaseSpares();
}

TEST(PageCacheMemory, MemoryStillHeldElsewhereIsNotLent) {
    WKIPageCache cache(size_t(64) << 20, false);
    const int key = cache.KeyId("job");
    WKIImage held = Filled(40, 30, 0, 255, 0);
    cache.Adopt(key, 1, held);
    cache.Drop(key);
    WKIImage fresh = cache.NewPage(40, 30);
    EXPECT_NE(held.GetData(), fresh.GetData());
    zorptest::FillRect(fresh, 0, 0, 40, 30, 0, 0, 0);
    EXPECT_EQ(255, zorptest::Green(held, 5, 5));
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
        WKIImage back;
        ASSERT_TRUE(cache.Get(key, page, back)) << page;
        EXPECT_EQ(page * 20, zorptest::Red(back, 39, 29)) << page;
        EXPECT_EQ(255 - page * 20, zorptest::Blue(back, 0, 0)) << page;
    }
    cache.Drop(key);
    WKIImage gone;
    EXPECT_FALSE(cache.Get(key, 3, gone));
    EXPECT_EQ(0u, cache.SpilledPages());
}

// A page of text as a run draws it: paper with rows of dark marks.
WKIImage TextLikePage(int w, int h) {
    WKIImage image = Filled(w, h, 255, 255, 255);
    for (int y = 20; y + 8 < h; y += 15)
        for (int x = 30; x < w - 30; ++x)
            if ((x * 7 + y) % 5 < 2) zorptest::FillRect(image, x, y, 1, 8, 10, 20, 30);
    return image;
}

TEST(PackedPage, UnpacksToTheSamePixelsInAFractionOfTheMemory) {
    const WKIImage page = TextLikePage(612, 792);
    const WKIPackedPage packed(page);
    ASSERT_TRUE(packed.IsOk());
    EXPECT_LT(packed.Bytes() * 10, size_t(612) * 792 * 3);
    EXPECT_TRUE(zorptest::SamePixels(page, packed.Unpack()));
    // kept elsewhere and read back
    const WKIPackedPage back = WKIPackedPage::FromData(packed.Data(), 612, 792);
    EXPECT_TRUE(zorptest::SamePixels(page, back.Unpack()));
}

TEST(PackedPage, NothingOrDamagedDataGivesNoPage) {
    EXPECT_FALSE(WKIPackedPage(WKIImage()).IsOk());
    EXPECT_FALSE(WKIPackedPage().Unpack().IsOk());
    const WKIPackedPage packed(TextLikePage(50, 40));
    // the data of another size, cut short, or not packed data at all
    EXPECT_FALSE(WKIPackedPage::FromData(packed.Data(), 50, 41).Unpack().IsOk());
    std::vector<unsigned char> cut(packed.Data().begin(), packed.Data().begin() + packed.Data().size() / 2);
    EXPECT_FALSE(WKIPackedPage::FromData(cut, 50, 40).Unpack().IsOk());
    EXPECT_FALSE(WKIPackedPage::FromData({1, 2, 3, 4}, 50, 40).Unpack().IsOk());
    EXPECT_FALSE(WKIPackedPage::FromData({}, 50, 40).IsOk());
}

// Pages of every kind the packing sees come back byte for byte: paper runs
// at a row's start, middle and end, short and long, rows equal to the row
// above or not, widths that leave a part word at a row's end, pixels that
// hold 0xff in one channel only, and rows read from memory with a stride.
TEST(PackedPage, EveryKindOfPageComesBackByteForByte) {
    auto noisy = [](int w, int h) {
        WKIImage image(w, h);
        unsigned seed = 12345;
        for (size_t i = 0; i < size_t(w) * h * 3; ++i) {
            seed = seed * 1103515245u + 12345u;
            image.GetData()[i] = (unsigned char)(seed >> 24);
        }
        return image;
    };
    auto edges = [](int w, int h) {
        // marks touching both row ends, paper runs of every length from 1 to 40 bytes
        WKIImage image = Filled(w, h, 255, 255, 255);
        unsigned char* p = image.GetData();
        const size_t row = size_t(w) * 3;
        for (int y = 0; y < h; y += 2) {
            unsigned char* r = p + size_t(y) * row;
            r[0] = 0;
            r[row - 1] = 0;
            size_t x = 1, gap = 1;
            while (x + gap < row - 1) {
                x += gap;
                r[x] = (unsigned char)(y + gap);
                gap = gap % 40 + 1;
            }
        }
        return image;
    };
    auto channel = [](int w, int h) {
        // red and green at 0xff, blue not: no pixel of paper, many 0xff bytes
        WKIImage image = Filled(w, h, 255, 255, 254);
        zorptest::FillRect(image, 0, h / 2, w, 1, 255, 255, 255);
        return image;
    };
    struct Case {
        const char* name;
        WKIImage image;
    } cases[] = {
        {"blank page", Filled(612, 792, 255, 255, 255)},
        {"page of one colour", Filled(612, 792, 230, 242, 255)},
        {"black page", Filled(97, 61, 0, 0, 0)},
        {"text", TextLikePage(612, 792)},
        {"noise", noisy(613, 97)},
        {"odd width", TextLikePage(333, 120)},
        {"paper runs of every length", edges(301, 40)},
        {"1-row page", edges(257, 1)},
        {"1-pixel page", Filled(1, 1, 7, 8, 9)},
        {"1-column page", edges(1, 50)},
        {"one channel at 0xff", channel(45, 30)},
    };
    for (const Case& c : cases) {
        const WKIPackedPage packed(c.image);
        ASSERT_TRUE(packed.IsOk()) << c.name;
        EXPECT_TRUE(zorptest::SamePixels(c.image, packed.Unpack())) << c.name;
        EXPECT_TRUE(zorptest::SamePixels(c.image, WKIPackedPage::FromData(packed.Data(), c.image.GetWidth(),
                                                                c.image.GetHeight()).Unpack()))
            << c.name;
        // the same pixels read from rows farther apart than the width
        const int w = c.image.GetWidth(), h = c.image.GetHeight();
        const size_t stride = size_t(w) * 3 + 13;
        std::vector<unsigned char> strided(stride * size_t(h), 0x5a);
        for (int y = 0; y < h; ++y)
            std::memcpy(&strided[size_t(y) * stride], c.image.GetData() + size_t(y) * w * 3, size_t(w) * 3);
        const WKIPackedPage fromRows(strided.data(), w, h, stride);
        EXPECT_TRUE(zorptest::SamePixels(c.image, fromRows.Unpack())) << c.name;
        EXPECT_EQ(packed.Data(), fromRows.Data()) << c.name;
    }
    // paper and a page of one colour pack to almost nothing, text to a few per cent
    EXPECT_LT(WKIPackedPage(cases[0].image).Data().size(), 200u);
    EXPECT_LT(WKIPackedPage(cases[1].image).Data().size(), 200u);
    EXPECT_LT(WKIPackedPage(cases[3].image).Data().size() * 50, size_t(612) * 792 * 3);
    // a stride shorter than a row packs nothing
    EXPECT_FALSE(WKIPackedPage(cases[0].image.GetData(), 612, 792, 612 * 3 - 1).IsOk());
    // with a limit on the marks, noise gives up; text within it packs as without
    const size_t quarter = size_t(613) * 97 * 3 / 4;
    EXPECT_FALSE(WKIPackedPage(cases[4].image.GetData(), 613, 97, 0, quarter).IsOk());
    const WKIPackedPage text(cases[3].image.GetData(), 612, 792, 0, size_t(612) * 792 * 3 / 4);
    EXPECT_EQ(WKIPackedPage(cases[3].image).Data(), text.Data());
}

// Data damaged anywhere (a byte changed, cut at any length, bytes added)
// gives no page or the page's size, never more.
TEST(PackedPage, DamagedDataAnywhereGivesNoPageOrOneOfThePagesSize) {
    const WKIPackedPage packed(TextLikePage(61, 37));
    const std::vector<unsigned char>& data = packed.Data();
    for (size_t at = 0; at < data.size(); ++at) {
        std::vector<unsigned char> changed = data;
        changed[at] ^= 0x5b;
        const WKIImage image = WKIPackedPage::FromData(changed, 61, 37).Unpack();
        if (image.IsOk()) {
            EXPECT_EQ(61, image.GetWidth());
            EXPECT_EQ(37, image.GetHeight());
        }
        std::vector<unsigned char> cut(data.begin(), data.begin() + std::ptrdiff_t(at));
        EXPECT_FALSE(WKIPackedPage::FromData(cut, 61, 37).Unpack().IsOk()) << at;
    }
    std::vector<unsigned char> longer = data;
    longer.push_back(0);
    EXPECT_FALSE(WKIPackedPage::FromData(longer, 61, 37).Unpack().IsOk());
    // the rows of another page, packed well but of another size
    EXPECT_FALSE(WKIPackedPage::FromData(data, 37, 61).Unpack().IsOk());
    EXPECT_FALSE(WKIPackedPage::FromData(data, 61, 36).Unpack().IsOk());
}

// Pages a run hands over packed (straight from the device's memory) are
// held packed: in memory while they fit what the budget leaves beside the
// pages kept as they are, the rest in the folder; each comes back as it was
// drawn, and a dropped key's pages are gone from both.
TEST(PageCacheMemory, PagesKeptPackedComeBackAsTheyWereFromMemoryOrTheFolder) {
    auto page = [](int n) {
        WKIImage image = TextLikePage(612, 792);
        zorptest::FillRect(image, n, n, 20, 20, (unsigned char)n, 0, (unsigned char)(255 - n));
        return image;
    };
    const size_t room = WKIPackedPage(page(1)).Bytes() * 5 / 2;  // two pages and a half
    for (const size_t budget : {size_t(256) << 20, (size_t(4) << 20) + room}) {
        WKIPageCache cache(budget, true);
        ASSERT_TRUE(cache.KeepsPacked());
        const int key = cache.KeyId("job");
        for (int n = 1; n <= 12; ++n) cache.AdoptPacked(key, n, WKIPackedPage(page(n)));
        EXPECT_EQ(0u, cache.MemoryBytes());
        EXPECT_EQ(12u, cache.SpilledPages());
        EXPECT_GT(cache.PackedBytes(), 0u);
        EXPECT_LE(cache.PackedBytes(), budget - (size_t(4) << 20));
        // a page handed over again replaces the one before
        cache.AdoptPacked(key, 5, WKIPackedPage(page(50)));
        EXPECT_EQ(12u, cache.SpilledPages());
        for (int n = 12; n >= 1; --n) {
            WKIImage back;
            ASSERT_TRUE(cache.Get(key, n, back)) << n;
            EXPECT_TRUE(zorptest::SamePixels(page(n == 5 ? 50 : n), back)) << n;
        }
        cache.Drop(key);
        EXPECT_EQ(0u, cache.SpilledPages());
        EXPECT_EQ(0u, cache.PackedBytes());
        WKIImage gone;
        EXPECT_FALSE(cache.Get(key, 2, gone));
        cache.ReleaseSpares();
    }
    // without a folder nothing is kept packed
    WKIPageCache unspilled(size_t(256) << 20, false);
    EXPECT_FALSE(unspilled.KeepsPacked());
    unspilled.AdoptPacked(unspilled.KeyId("job"), 1, WKIPackedPage(page(1)));
    EXPECT_EQ(0u, unspilled.SpilledPages());
}

// A run draws its next pages into the memory of pages packed meanwhile, and
// the pages packed from that memory come back as they were drawn.
TEST(PageCacheMemory, PagesPackedDuringARunLendTheirMemoryToItsNextPages) {
    WKIPageCache cache(size_t(256) << 20, true);
    const int key = cache.KeyId("job");
    std::vector<WKIImage> drawn;
    std::vector<const unsigned char*> memory;
    auto draw = [&](int page) {
        WKIImage image = cache.NewRunPage(612, 792);
        const WKIImage look = TextLikePage(612, 792);
        std::memcpy(image.GetData(), look.GetData(), size_t(612) * 792 * 3);
        zorptest::FillRect(image, 0, 0, 10, 10, (unsigned char)page, 0, 0);
        drawn.push_back(image.Copy());
        memory.push_back(image.GetData());
        cache.Adopt(key, page, image);
    };
    for (int page = 1; page <= 8; ++page) draw(page);
    EXPECT_EQ(cache.SpilledPages(), 5u);  // (waits for the packing)
    draw(9);
    EXPECT_NE(std::find(memory.begin(), memory.begin() + 5, memory.back()), memory.begin() + 5)
        << "drawn into the memory of a page packed";
    for (int page = 9; page >= 1; --page) {
        WKIImage back;
        ASSERT_TRUE(cache.Get(key, page, back)) << page;
        EXPECT_TRUE(zorptest::SamePixels(drawn[size_t(page - 1)], back)) << page;
    }
    cache.ReleaseSpares();
}

// The page on show is kept without a copy: its pixels are the cache's too.
// However its key's pages go (a run of the job again) and however many pages
// that run packs, none is drawn into the memory of the page still on show.
TEST(PageCacheMemory, APageOnShowKeptWithoutACopyIsNeverDrawnInto) {
    WKIPageCache cache(size_t(256) << 20, true);
    const int key = cache.KeyId("job");
    WKIImage shown = TextLikePage(612, 792);
    const WKIImage expected = shown.Copy();
    cache.Adopt(key, 1, shown);
    for (int run = 0; run < 2; ++run) {
        cache.Drop(key);
        for (int page = 1; page <= 8; ++page) {
            WKIImage image = cache.NewRunPage(612, 792);
            ASSERT_NE(image.GetData(), shown.GetData()) << run << " " << page;
            zorptest::FillRect(image, 0, 0, 612, 792, 0, 0, (unsigned char)page);
            cache.Adopt(key, page, image);
        }
        EXPECT_TRUE(zorptest::SamePixels(shown, expected)) << run;
        cache.ReleaseSpares();
    }
}

// A page handed out (a page turn, a kept page shown again) is the cache's own
// memory, not a copy, wherever the page was kept: as it is, packed in memory
// or in the folder; asked for again it is the same memory. While it is on
// show, a run of the job again draws none of its pages into it.
TEST(PageCacheMemory, PagesHandedOutAreTheCachesOwnAndNeverDrawnInto) {
    auto page = [](int n) {
        WKIImage image = TextLikePage(612, 792);
        zorptest::FillRect(image, 0, 0, 10, 10, (unsigned char)n, 0, 0);
        return image;
    };
    const size_t packedPage = WKIPackedPage(page(1)).Bytes();
    // packed pages held in memory; or room for one only, the rest in the folder
    for (const size_t budget : {size_t(256) << 20, (size_t(4) << 20) + packedPage}) {
        WKIPageCache cache(budget, true);
        const int key = cache.KeyId("job");
        for (int n = 1; n <= 6; ++n) cache.Adopt(key, n, page(n));
        ASSERT_GE(cache.SpilledPages(), 3u);
        WKIImage last, lastAgain, first, firstAgain;
        ASSERT_TRUE(cache.Get(key, 6, last));
        ASSERT_TRUE(cache.Get(key, 6, lastAgain));
        ASSERT_TRUE(cache.Get(key, 1, first));  // back from its packed form
        ASSERT_TRUE(cache.Get(key, 1, firstAgain));
        EXPECT_EQ(last.GetData(), lastAgain.GetData()) << budget;
        EXPECT_EQ(first.GetData(), firstAgain.GetData()) << budget;
        EXPECT_TRUE(zorptest::SamePixels(page(6), last)) << budget;
        EXPECT_TRUE(zorptest::SamePixels(page(1), first)) << budget;
        lastAgain = firstAgain = WKIImage();

        cache.Drop(key);
        for (int n = 1; n <= 8; ++n) {
            WKIImage image = cache.NewRunPage(612, 792);
            ASSERT_NE(image.GetData(), last.GetData()) << budget << " " << n;
            ASSERT_NE(image.GetData(), first.GetData()) << budget << " " << n;
            zorptest::FillRect(image, 0, 0, 612, 792, 0, 0, (unsigned char)n);
            cache.Adopt(key, n, image);
        }
        EXPECT_TRUE(zorptest::SamePixels(page(6), last)) << budget;
        EXPECT_TRUE(zorptest::SamePixels(page(1), first)) << budget;
        cache.ReleaseSpares();
    }
}

// With spilling on, a large budget still keeps only a few pages as they are
// (the rest packed), and every page comes back as it was drawn, whether it
// came packed already or not, and again after it went out a second time.
TEST(PageCacheMemory, ALargeBudgetKeepsFewPagesAsTheyAreWhenTheRestSpill) {
    WKIPageCache cache(size_t(256) << 20, true);
    const int key = cache.KeyId("job");
    const size_t pageBytes = size_t(612) * 792 * 3;
    std::vector<WKIImage> drawn;
    for (int page = 1; page <= 24; ++page) {
        WKIImage image = TextLikePage(612, 792);
        zorptest::FillRect(image, 0, 0, 10, 10, (unsigned char)page, 0, 0);
        drawn.push_back(image.Copy());
        if (page % 2)
            cache.Adopt(key, page, image, WKIPackedPage(image));
        else
            cache.Adopt(key, page, image);
    }
    // pages of this size: the last three
    EXPECT_EQ(cache.MemoryBytes(), 3 * pageBytes);
    EXPECT_EQ(cache.SpilledPages(), 21u);
    for (int pass = 0; pass < 2; ++pass) {
        for (int page = 24; page >= 1; --page) {
            const int asked = pass ? 25 - page : page;
            WKIImage back;
            ASSERT_TRUE(cache.Get(key, asked, back)) << asked;
            EXPECT_TRUE(zorptest::SamePixels(drawn[size_t(asked - 1)], back)) << asked;
        }
    }
    EXPECT_EQ(cache.MemoryBytes(), 3 * pageBytes);

    // small pages: more of them, within a few megabytes
    WKIPageCache small(size_t(256) << 20, true);
    const int thumbs = small.KeyId("small");
    for (int page = 1; page <= 200; ++page) small.Adopt(thumbs, page, TextLikePage(100, 100));
    EXPECT_LE(small.MemoryBytes(), size_t(4) << 20);
    EXPECT_GT(small.MemoryBytes(), size_t(3) << 20);
    WKIImage first;
    EXPECT_TRUE(small.Get(thumbs, 1, first));

    // large pages: still the last few as they are
    WKIPageCache large(size_t(256) << 20, true);
    const int big = large.KeyId("zoomed");
    for (int page = 1; page <= 6; ++page) large.Adopt(big, page, TextLikePage(1224, 1584));
    EXPECT_EQ(large.MemoryBytes(), size_t(3) * 1224 * 1584 * 3);
    WKIImage last;
    EXPECT_TRUE(large.Get(big, 6, last));

    // without spilling the whole budget holds pages as they are
    WKIPageCache unspilled(size_t(256) << 20, false);
    const int k = unspilled.KeyId("job");
    for (int page = 1; page <= 24; ++page) unspilled.Put(k, page, drawn[size_t(page - 1)]);
    EXPECT_EQ(unspilled.MemoryBytes(), 24 * pageBytes);
}

}  // namespace
