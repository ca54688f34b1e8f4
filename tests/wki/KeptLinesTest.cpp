// The compact back-channel lines a kept run holds give what the per-line
// strings gave: each line with its page, and a page's channel (the job's lines
// and that page's, in their order).
#include "WKIKeptLines.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace {

using KeptLineList = std::vector<std::pair<int, std::string>>;

// What the channel of a page was before: each line of the job or the page
// with "\n".
std::string PerLineChannel(const KeptLineList& lines, int page) {
    std::string channel;
    for (const auto& l : lines)
        if (l.first == 0 || l.first == page) channel += l.second + "\n";
    return channel;
}

WKIKeptLines KeepAll(const KeptLineList& lines) {
    WKIKeptLines kept;
    for (const auto& l : lines) EXPECT_TRUE(kept.Add(l.first, l.second));
    kept.Shrink();
    return kept;
}

TEST(KeptLines, LinesAndChannelsMatchThePerLineForm) {
    const std::vector<KeptLineList> cases = {
        {},
        {{0, "QMF 1"}},
        {{1, "SHL 72 72"}},
        {{0, "font /usr/share/fonts/a.pfb"}, {1, "pgx 1"}, {1, ""}, {0, ""}, {2, "pgx 2"}, {0, "end job"},
         {2, "SHL \xE6\x97\xA5\xE6\x9C\xAC"}, {3, "pgx 3"}},
        {{2, "a"}, {2, "b"}, {1, "c"}, {0, "d"}, {2, "e"}},
        // Shift_JIS bytes (a 0x5C second byte) and a Latin-1 byte stay as they came.
        {{0, "\x95\x5C\x8E\xA6"}, {1, "Stra\xDF" "e"}},
    };
    for (const KeptLineList& lines : cases) {
        const WKIKeptLines kept = KeepAll(lines);
        ASSERT_EQ(kept.Size(), lines.size());
        for (size_t i = 0; i < lines.size(); ++i) {
            EXPECT_EQ(kept.PageOf(i), lines[i].first);
            EXPECT_EQ(kept.Line(i), lines[i].second);
        }
        for (int page = 0; page <= 4; ++page) EXPECT_EQ(kept.ChannelOf(page), PerLineChannel(lines, page)) << page;
    }
}

TEST(KeptLines, ManyLinesHoldLessThanAStringEach) {
    KeptLineList lines;
    WKIKeptLines kept;
    for (int n = 0; n < 100000; ++n) {
        lines.emplace_back(n % 7 ? 1 + n / 40 : 0, "SHL 72 " + std::to_string(72 + n % 40) + " (Strasse line)");
        kept.Add(lines.back().first, lines.back().second);
    }
    kept.Shrink();
    size_t text = 0;
    for (const auto& l : lines) text += l.second.size() + 1;
    // 8 bytes a line and the pages' text packed (a string a line took 40
    // and more, and the text whole).
    EXPECT_LE(kept.HeldBytes(), text / 2 + 8 * lines.size());
    for (int page : {0, 1, 17, 2500}) EXPECT_EQ(kept.ChannelOf(page), PerLineChannel(lines, page));
    for (size_t i : {size_t(0), size_t(1), size_t(50000), lines.size() - 1}) EXPECT_EQ(kept.Line(i), lines[i].second);
}

// Pages' lines in many packed pieces, one line longer than a piece, and the
// job's lines between them: every line and channel as it was added.
TEST(KeptLines, LinesOverManyPiecesReadBackAsAdded) {
    KeptLineList lines;
    for (int n = 0; n < 6000; ++n) {
        const int page = n % 50 == 0 ? 0 : 1 + n / 100;
        lines.emplace_back(page, "bx1 " + std::to_string(n * 7919 % 100003) + " " + std::string(size_t(n % 37), 'x'));
        if (n == 3000) lines.emplace_back(31, std::string(200000, 'L'));
    }
    for (bool shrunk : {false, true}) {
        WKIKeptLines kept;
        for (const auto& l : lines) ASSERT_TRUE(kept.Add(l.first, l.second));
        if (shrunk) kept.Shrink();
        ASSERT_EQ(kept.Size(), lines.size());
        for (size_t i = 0; i < lines.size(); i += 97) EXPECT_EQ(kept.Line(i), lines[i].second) << i;
        for (int page : {0, 1, 30, 31, 32, 60, 61}) EXPECT_EQ(kept.ChannelOf(page), PerLineChannel(lines, page)) << page;
    }
}

}  // namespace
