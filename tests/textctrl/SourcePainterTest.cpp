// Syntax colouring runs of single rows.
#include "SourcePainter.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace {
// Tokenizes one row on a fresh painter and unpacks each run into a (class, length) pair. Each byte
// becomes one UTF-16 unit, which is right for the ASCII rows used here.
std::vector<std::pair<unsigned, unsigned>> RunsOf(const std::string& row) {
    SourcePainter p(true);
    p.Reset(false);
    std::u16string w(row.begin(), row.end());
    p.Tokenize(w.data(), unsigned(w.size()));
    std::vector<std::pair<unsigned, unsigned>> out;
    for (uint32_t r : p.Runs()) out.push_back({SourceRunClass(r), SourceRunLength(r)});
    return out;
}
using R = std::vector<std::pair<unsigned, unsigned>>;
}  // namespace

TEST(SourcePainter, KeywordTable) {
    // The exact count is pinned, so adding or removing a keyword means changing this number too.
    EXPECT_EQ(392u, gSourceKeywordCount);
    std::u16string w = u"SETFONT";
    EXPECT_EQ(1, SourcePainter::LookupKeywordClass(w.data(), w.data() + w.size()));
    w = u"CURLINE";
    EXPECT_EQ(2, SourcePainter::LookupKeywordClass(w.data(), w.data() + w.size()));
}

// Run lengths add up to the row's length, except that an unclosed string counts one more: "(abc"
// has four characters and gives a run of 5, in class 6 instead of 5. Keywords match only as whole
// words in exact case, so "DUPLEX_on" is class 1 and "DUPLEX_ON" is plain.
TEST(SourcePainter, RunsTable) {
    struct Case {
        const char* row;
        R runs;
    } cases[] = {
        {"SETFONT 12", {{1, 7}, {0, 3}}},
        {"setfont", {{0, 7}}},
        {"DUPLEX_on", {{1, 9}}},
        {"DUPLEX_ON", {{0, 9}}},
        {"[CURLINE]", {{0, 1}, {2, 7}, {0, 1}}},
        {"CURLINE%x", {{2, 7}, {3, 2}}},
        {"(a\\)b) SH", {{5, 6}, {0, 1}, {1, 2}}},
        {"(abc", {{6, 5}}},
        {"((a) b) x", {{5, 7}, {0, 2}}},
        {"(% SETFONT)", {{5, 11}}},
        {"% SETFONT", {{3, 9}}},
        {"%%Title", {{4, 7}}},
        {") (abc)", {{0, 7}}},
        {"/SETFONT", {{0, 8}}},
        {"SETFONT)", {{0, 8}}},
        {"#SETFONT", {{0, 8}}},
        {"", {}},
    };
    for (const Case& c : cases) EXPECT_EQ(c.runs, RunsOf(c.row)) << c.row;
}

// A run holds at most 65535 units. The blank and the 70000 letters make 70001 plain units, split
// into 65535 and 4466; the comment row splits the same way and keeps class 3 in its second run.
TEST(SourcePainter, OverlongRowSplitsIntoRunsOfTheSameClass) {
    std::string row = "SETFONT " + std::string(70000, 'x');
    R runs = RunsOf(row);
    ASSERT_EQ(3u, runs.size());
    EXPECT_EQ(std::make_pair(1u, 7u), runs[0]);
    EXPECT_EQ(std::make_pair(0u, 65535u), runs[1]);
    EXPECT_EQ(std::make_pair(0u, 70001u - 65535u), runs[2]);
    R comment = RunsOf("%" + std::string(70000, 'c'));
    ASSERT_EQ(2u, comment.size());
    EXPECT_EQ(3u, comment[1].first);
}

TEST(SourcePainter, ResetKeepsNothingOfThePreviousRow) {
    SourcePainter p(true);
    std::u16string a = u"(open";
    p.Tokenize(a.data(), unsigned(a.size()));
    // The row before ended inside an open string. Without a full reset its run would still be
    // listed, or SETFONT would be read as string text.
    p.Reset(false);
    std::u16string b = u"SETFONT";
    p.Tokenize(b.data(), unsigned(b.size()));
    ASSERT_EQ(1u, p.Runs().size());
    EXPECT_EQ(1u, SourceRunClass(p.Runs()[0]));
}
