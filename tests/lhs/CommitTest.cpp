// Commit of queued edits, and view-source ranges in characters.
#include "LHSFakes.h"

#include <gtest/gtest.h>

using namespace lhstest;

TEST(LHSCommit, RemovalAndInsertionInOneCommit) {
    // The colour goes (a removal before the SH) and the SETFONT is inserted
    // before the SH: the insertion must follow the removal, not land among
    // the SH's operands.
    Library lib;
    Job job(lib.config.get());
    job.handler.font = "NHB";
    job.handler.size = "10";
    job.handler.colour = "(none)";
    job.handler.background = "";
    FakeProxy* p = job.Add("c.ps", "{\n   /RED SETTXC\n   null SETTXB\n   (a) SH\n} BCALL\n");
    ASSERT_TRUE(job.Cycle());
    job.Find(ZORP_SE_SH)->DoSyncFontAndGraphicProps(ZORP_SYNC_FONT_DIALOG);
    p->values.clear();
    EXPECT_TRUE(job.lhs.Commit());
    ASSERT_EQ(p->values.size(), 1u);
    EXPECT_EQ(p->values[0], "{\n   null SETTXB\n   /NHB 10 SETFONT\n   50 SETLSP\n   (a) SH\n} BCALL\n");
}

TEST(LHSCommit, OnlyEditedResourcesAreWritten) {
    Job job;
    FakeProxy* a = job.Add("a.ps", "1 2 MOVETO\n");
    FakeProxy* b = job.Add("b.ps", "1 2 MOVETO\n");
    ASSERT_TRUE(job.Cycle());
    job.Find(ZORP_SE_MOVETO, 1)->DoMoveBy(1, 1);
    EXPECT_TRUE(job.lhs.Commit());
    EXPECT_TRUE(a->values.empty());
    ASSERT_EQ(b->values.size(), 1u);
    EXPECT_EQ(b->values[0], "2 3 MOVETO\n");
    b->values.clear();
    EXPECT_TRUE(job.lhs.Commit());
    EXPECT_TRUE(b->values.empty());
}

TEST(LHSCommit, ViewSourceCountsCharacters) {
    struct Case {
        const char* text;
        int codePage;
        ZORP_SOURCE_ELEMENT_TYPE kind;
        long from, to;
    } cases[] = {
        // Shift-JIS: two two-byte characters before the MOVETO.
        {"(\x82\xa0\x82\xa2) SH 10 20 MOVETO", 932, ZORP_SE_MOVETO, 8, 19},
        // An element at the very start of the text ends in characters too.
        {"(\x82\xa0\x82\xa2) SH", 932, ZORP_SE_SH, 0, 6},
        // UTF-8 guillemets are one character each.
        {"\xc2\xab" "A\xc2\xbb SH 1 2 MOVETO", 65001, ZORP_SE_MOVETO, 7, 16},
        // A single-byte code page passes byte positions.
        {"(\xe9\xe8) SH 10 20 MOVETO", 1252, ZORP_SE_MOVETO, 8, 19},
    };
    for (const Case& c : cases) {
        Job job;
        FakeProxy* p = job.Add("v.ps", c.text, ZORP_RESOURCE_JDT, c.codePage);
        ASSERT_TRUE(job.Cycle());
        SourceElementImpl* e = job.Find(c.kind);
        ASSERT_NE(e, nullptr) << c.text;
        e->DoViewSource();
        ASSERT_EQ(p->views.size(), 1u) << c.text;
        EXPECT_EQ(p->views[0], std::make_pair(c.from, c.to)) << c.text;
    }
}

TEST(LHSCommit, ZivudEdezivOpensAtTheCommandEnd) {
    Job job;
    FakeProxy* p = job.Add("z.ps",
                           "(\x82\xa0) SH\nBEGINRPE /C RPEKEY\n[1 0 10 0 20 null /F1 x y /RED]\nENDRPE\n",
                           ZORP_RESOURCE_JDT, 932);
    ASSERT_TRUE(job.Cycle());
    wxPoint where(1, 2);
    job.Find(ZORP_SE_SH)->DoZivudEdezivProps(nullptr, where);
    job.Find(ZORP_SE_BEGINRPE)->DoZivudEdezivProps(nullptr, where);
    ASSERT_EQ(p->edits.size(), 2u);
    // The SH ends at byte 6, character 5.
    EXPECT_EQ(p->edits[0].first, 5);
    EXPECT_TRUE(p->edits[0].second.empty());
    EXPECT_EQ(p->edits[1].second, "0");
}

TEST(LHSCommit, ResourceNamesInPostScriptForm) {
    // A multi-byte system code page: parentheses in names are escaped.
    zorptest::EnvOverride codePage("ZORP_CODEPAGE", "65001");
    EXPECT_EQ(LHSPostScriptName("a(b).ps"), "a\\(b\\).ps");
    Job job;
    job.Add("x(1).ps", "1 2 MOVETO\n");
    ASSERT_TRUE(job.Cycle());
    EXPECT_EQ(job.Find(ZORP_SE_MOVETO)->GetCRT(), "x\\(1\\).ps:4,9");
    EXPECT_EQ(job.Find(ZORP_SE_MOVETO)->GetPageElementEquivalent(), "x(1).ps: mvt 1 2");
}
