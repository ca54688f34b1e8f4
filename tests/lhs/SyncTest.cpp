// Font and graphic synchronisation.
#include "LHSFakes.h"

#include <gtest/gtest.h>

using namespace lhstest;

// The governing SETFONT is repeated inside a new block with 12 in place of 10, while the original
// line outside the block stays at 10. A SETLSP is added to match: 12 gives 58 here, and the tests
// below pair 10 with 50 and 14 with 67, so the spacing is no fixed multiple of the size.
TEST(LHSSync, FontSizeWrapsTheElementInAMarkedBlock) {
    Job job;
    FakeProxy* p = job.Add("w.ps", "/NHE 10 SETFONT\r\n(a) SH\r\n");
    ASSERT_TRUE(job.Cycle());
    // The size is set after the cycle has run, so the expected 12 shows that the sync reads it
    // when it is called.
    job.handler.size = "12";
    SourceElementImpl* sh = job.Find(ZORP_SE_SH);
    sh->DoSyncFontAndGraphicProps(ZORP_SYNC_FONT_SIZE);
    EXPECT_TRUE(sh->WasSyncedThisCycle());
    EXPECT_EQ(job.Committed(p),
              "/NHE 10 SETFONT\r\n"
              "\r\n%#TESK+: Begin Moro Designer Insert section.\r\n{\r\n   "
              "/NHE 12 SETFONT\r\n   58 SETLSP\r\n   (a) SH\r\n} BCALL\r\n"
              "%#TESK-: End Moro Designer Insert section.\r\n\r\n\r\n");
    // A wrapped element is not synchronised twice in a cycle.
    sh->DoSyncFontAndGraphicProps(ZORP_SYNC_FONT_NAME);
    // An empty result stands for no new edit, even though the earlier call returned changed text
    // for the same proxy.
    EXPECT_EQ(job.Committed(p), "");
}

TEST(LHSSync, StyleOperandsOfDrawings) {
    // Declared before the Jobs, which get a raw pointer to its config; destruction in reverse
    // order keeps that pointer valid for as long as they live.
    Library lib;
    // An empty want means that nothing may be written. The literal /RED becomes the bare name
    // BLUE, the colour (none) becomes FWHITE, BOX1 gives way to GRAD while VAR stays, and a font
    // name sync leaves a drawing's colour operand alone.
    struct Case {
        const char* text;
        ZORP_SYNC_PROPS_TYPE kind;
        const char* colour;
        const char* graphic;
        std::string want;
    } cases[] = {
        {"1 2 3 4 /RED DRAWB", ZORP_SYNC_TEXT_COLOR, "BLUE", "", "1 2 3 4 BLUE DRAWB"},
        {"1 2 3 4 /RED DRAWB", ZORP_SYNC_TEXT_COLOR, "(none)", "", "1 2 3 4 FWHITE DRAWB"},
        {"1 2 3 4 BOX1 DRAWB", ZORP_SYNC_GRAPHIC_KEY, "", "GRAD", "1 2 3 4 GRAD DRAWB"},
        {"1 2 3 4 VAR DRAWB", ZORP_SYNC_GRAPHIC_KEY, "", "GRAD", ""},
        {"1 2 3 4 /RED DRAWB", ZORP_SYNC_FONT_NAME, "BLUE", "", ""},
    };
    for (const Case& c : cases) {
        // A fresh Job for each row keeps the edits and sync marks of one row out of the next.
        Job job(lib.config.get());
        FakeProxy* p = job.Add("s.ps", c.text);
        ASSERT_TRUE(job.Cycle());
        job.handler.colour = c.colour;
        job.handler.graphic = c.graphic;
        job.Find(ZORP_SE_DRAWB)->DoSyncFontAndGraphicProps(c.kind);
        EXPECT_EQ(job.Committed(p), c.want) << c.text << " " << c.kind;
    }
}

TEST(LHSSync, ElementsThatWriteNothing) {
    Library lib;
    struct Case {
        const char* text;
        ZORP_SOURCE_ELEMENT_TYPE kind;
        ZORP_SYNC_PROPS_TYPE sync;
        const char* colour;
    } cases[] = {
        {"(q) QRCODE\n", ZORP_SE_QRCODE, ZORP_SYNC_FONT_NAME, "BLUE"},
        {"(a) SH\n", ZORP_SE_SH, ZORP_SYNC_TEXT_COLOR, "(none)"},
    };
    for (const Case& c : cases) {
        Job job(lib.config.get());
        FakeProxy* p = job.Add("n.ps", c.text);
        ASSERT_TRUE(job.Cycle());
        job.handler.colour = c.colour;
        SourceElementImpl* e = job.Find(c.kind);
        e->DoSyncFontAndGraphicProps(c.sync);
        // The element counts as synced although nothing is committed, so this mark does not tell
        // whether any text changed.
        EXPECT_TRUE(e->WasSyncedThisCycle()) << c.text;
        EXPECT_EQ(job.Committed(p), "") << c.text;
    }
}

// An element that already sits in a block gets no second block and no marker comments. The new
// settings go between the opening brace and the SH, indented like it, in the order font with size,
// line spacing, text colour, background.
TEST(LHSSync, SettingsInsideABlockEditOrInsertInQueueOrder) {
    Library lib;
    Job job(lib.config.get());
    job.handler.font = "NHB";
    job.handler.size = "10";
    job.handler.colour = "BLUE";
    job.handler.background = "BK1";
    FakeProxy* p = job.Add("k.ps", "{\n   (a) SH\n} BCALL\n");
    ASSERT_TRUE(job.Cycle());
    job.Find(ZORP_SE_SH)->DoSyncFontAndGraphicProps(ZORP_SYNC_FONT_DIALOG);
    EXPECT_EQ(job.Committed(p),
              "{\n   /NHB 10 SETFONT\n   50 SETLSP\n   /BLUE SETTXC\n   /BK1 SETTXB\n   (a) SH\n} BCALL\n");
}

// Settings already present in the block have their operands replaced where they stand, including
// the null of SETTXB, and the one-line layout is kept.
TEST(LHSSync, LocalSettingsAreEditedInPlace) {
    Library lib;
    Job job(lib.config.get());
    job.handler.font = "NHB";
    job.handler.size = "14";
    job.handler.colour = "BLUE";
    job.handler.background = "BK1";
    FakeProxy* p = job.Add("k.ps", "{ /NHE 10 SETFONT 50 SETLSP /RED SETTXC null SETTXB (a) SH (b) SH } BCALL\n");
    ASSERT_TRUE(job.Cycle());
    job.Find(ZORP_SE_SH, 0)->DoSyncFontAndGraphicProps(ZORP_SYNC_FONT_DIALOG);
    // Both SH elements depend on the same settings, so the second sync must not add another set:
    // the result holds each setting once.
    job.Find(ZORP_SE_SH, 1)->DoSyncFontAndGraphicProps(ZORP_SYNC_FONT_DIALOG);
    EXPECT_EQ(job.Committed(p), "{ /NHB 14 SETFONT 67 SETLSP /BLUE SETTXC /BK1 SETTXB (a) SH (b) SH } BCALL\n");
}

// The colour operand comes in three forms. An array has its first entry replaced, a bare X is
// wrapped into an array behind the new colour, and a plain literal is swapped for another literal.
TEST(LHSSync, RecordProcessingColour) {
    Library lib;
    struct Case {
        const char* colour;
        std::string want;
    } cases[] = {{"[/RED X]", "[/BLUE X]"}, {"X", "[/BLUE X]"}, {"/RED", "/BLUE"}};
    for (const Case& c : cases) {
        Job job(lib.config.get());
        FakeProxy* p = job.Add("R", std::string("BEGINRPE /C RPEKEY [1 0 10 0 20 null /F1 x y ") + c.colour +
                                        "] ENDRPE\n");
        ASSERT_TRUE(job.Cycle());
        // The whole record from BEGINRPE to ENDRPE forms a single visible element, so index 0 is
        // the one to sync.
        ASSERT_EQ(job.Visible(), 1u);
        SourceElement* e = job.lhs.GetSourceElements()[0];
        e->DoSyncFontAndGraphicProps(ZORP_SYNC_TEXT_COLOR);
        const std::string text = job.Committed(p);
        // Searching from the y operand to ENDRPE pins the colour to the last place in the array,
        // whatever else the commit holds.
        EXPECT_NE(text.find("y " + c.want + "] ENDRPE"), std::string::npos) << text;
    }
    Job job(lib.config.get());
    FakeProxy* p = job.Add("R", "BEGINRPE /C RPEKEY [1 0 10 0 20 null /F1 x y /RED] ENDRPE\n");
    ASSERT_TRUE(job.Cycle());
    SourceElement* e = job.lhs.GetSourceElements()[0];
    e->DoSyncFontAndGraphicProps(ZORP_SYNC_FONT_NAME);
    e->DoSyncFontAndGraphicProps(ZORP_SYNC_TEXT_COLOR);
    EXPECT_EQ(job.Committed(p), "");
}

// IsKnownColour also stores the shade suffix it meets, and FormatColourForToken later appends that
// stored suffix, so the order of these calls matters.
TEST(LHSSync, ColourNamesWithShades) {
    Library lib;
    Job job(lib.config.get());
    job.Add("c.ps", "(a) SH\n");
    ASSERT_TRUE(job.Cycle());
    SourceElementImpl* sh = job.Find(ZORP_SE_SH);
    EXPECT_TRUE(sh->IsKnownColour("/RED~50"));
    EXPECT_FALSE(sh->IsKnownColour("RED~50"));
    EXPECT_EQ(sh->GetColourTint(), "~50");
    EXPECT_TRUE(sh->IsKnownColour("(RED)"));
    EXPECT_FALSE(sh->IsKnownColour("(PANTONE 123 C~25)"));
    // The shade is stored even when the colour itself is unknown.
    EXPECT_EQ(sh->GetColourTint(), "~25");
    // The suffix goes inside the closing parenthesis. A name in parentheses keeps them for a
    // LITERAL token, a STRING token turns /BLUE into a string, and an UNKNOWN token gets the bare
    // name without any shade.
    EXPECT_EQ(sh->FormatColourForToken("(PANTONE 123 C)", ZORPToken::LITERAL), "(PANTONE 123 C~25)");
    EXPECT_EQ(sh->FormatColourForToken("/BLUE", ZORPToken::STRING), "(BLUE~25)");
    EXPECT_EQ(sh->FormatColourForToken("/BLUE", ZORPToken::UNKNOWN), "BLUE");
}
