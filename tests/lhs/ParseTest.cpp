// Parsing the open resources into elements: keys, pages, contexts, classes.
#include "LHSFakes.h"

#include <gtest/gtest.h>

using namespace lhstest;

// The key holds the offsets of the keyword's first and last character. In "100 200 MOVETO (Hi) SH"
// MOVETO covers 8 to 13 and SH covers 20 to 21, and the file position is the last of them, 13.
TEST(LHSParse, KeysMatchTheSourceMarkers) {
    Job job;
    job.Add("job.ps", "100 200 MOVETO (Hi) SH\r\n");
    ASSERT_TRUE(job.Cycle());
    SourceElementImpl* moveTo = job.Find(ZORP_SE_MOVETO);
    ASSERT_NE(moveTo, nullptr);
    EXPECT_EQ(moveTo->GetCRT(), "job.ps:8,13");
    EXPECT_EQ(moveTo->GetPageElementEquivalent(), "job.ps: mvt 100 200");
    EXPECT_EQ(moveTo->GetFilePosition(), 13);
    SourceElementImpl* sh = job.Find(ZORP_SE_SH);
    ASSERT_NE(sh, nullptr);
    EXPECT_EQ(sh->GetCRT(), "job.ps:20,21");
    EXPECT_EQ(sh->GetPageElementEquivalent(), "job.ps: SH");
    // The context is the very element that was in force, compared by pointer, not a copy of its
    // values.
    EXPECT_EQ(sh->GetContext(LHS_STACK_MOVETO), moveTo);
    // Outside a BEGINRPE section there is no entry number, which reads as -1.
    EXPECT_EQ(sh->GetRPEEntryIndex(), -1);
}

// Pages count from 0 and go up at PAGEBRK, which makes no visible element itself: four elements
// are left, two on either side of it.
TEST(LHSParse, PagesCountPageBreaks) {
    Job job;
    job.Add("p.ps", "1 2 MOVETO (a) SH\nPAGEBRK\n3 4 MOVETO (b) SH\n");
    ASSERT_TRUE(job.Cycle());
    ASSERT_EQ(job.Visible(), 4u);
    const int pages[] = {0, 0, 1, 1};
    for (size_t i = 0; i < 4; ++i) EXPECT_EQ(job.lhs.GetSourceElements()[i]->GetPageNumber(), pages[i]) << i;
}

// FCALL runs the procedure on the spot, so its SETFONT is still in force for the SH after the
// brace. With "exch def" the procedure is merely stored, and the SH must see no font.
TEST(LHSParse, ProcedureSettingsStayOnlyWhenExecutedInPlace) {
    struct Case {
        const char* text;
        bool inForce;
    } cases[] = {
        {"{ /NHE 10 SETFONT } FCALL (x) SH\n", true},
        {"{ /NHE 10 SETFONT } /P exch def (x) SH\n", false},
    };
    for (const Case& c : cases) {
        Job job;
        job.Add("f.ps", c.text);
        ASSERT_TRUE(job.Cycle());
        SourceElementImpl* setFont = job.Find(ZORP_SE_SETFONT);
        SourceElementImpl* sh = job.Find(ZORP_SE_SH);
        ASSERT_TRUE(setFont && sh);
        EXPECT_EQ(sh->GetContext(LHS_STACK_SETFONT), c.inForce ? setFont : nullptr) << c.text;
    }
}

TEST(LHSParse, SurplusRightBraceAndUnbalancedInputAreHarmless) {
    // Stray closers, unclosed openers, operators without operands and embedded NULs. The explicit
    // length 28 is needed for the NULs, since a plain C string would end at the first one; it
    // counts the 27 characters written and the literal's own terminator.
    const std::string texts[] = {
        "} } 1 2 MOVETO (a) SH\n",
        "[ [ [ 1 2 DRAWB\n",
        "] ] ] SH { { {\n",
        "BEGINRPE /X RPEKEY [1 2 3\n",
        "[[1 2 3] SETLKF\n",
        std::string("1 2 MOVETO\0(a\0b) SH\0\0 DRAWB", 28),
        "GETINTV GETINTV SH cvs add SH RPEPOS MOVEH FCALL BCALL SCALL CACHE SCALL",
    };
    for (const std::string& text : texts) {
        Job job;
        FakeProxy* p = job.Add("bad.ps", text);
        EXPECT_TRUE(job.Cycle());
        // Runs the edits on whatever elements came out, however few operands they have, with the
        // delete last. The count is read again on each pass, so the loop does not depend on the
        // list keeping its size.
        for (size_t i = 0; i < job.Visible(); ++i) {
            SourceElement* e = job.lhs.GetSourceElements()[i];
            e->DoMoveBy(3, 4);
            e->DoResize(1, 1, 2, 2, false);
            e->DoSyncFontAndGraphicProps(ZORP_SYNC_FONT_DIALOG);
            e->DoViewSource();
            e->DoDelete();
        }
        // Writes back after moves, resizes and deletes were asked for on the same elements; the
        // test asks just that this gets through.
        job.lhs.Commit();
        (void)p;
    }
}

// A parser that recursed for each bracket would go 20000 calls deep here, and the brackets are
// never closed while the braces are. After them comes a single token of 1 << 20 characters.
// Finding the MOVETO at the very end shows that the parse got through it.
TEST(LHSParse, LongLinesAndDeepNesting) {
    std::string text;
    for (int i = 0; i < 20000; ++i) text += "[ ";
    text += "1 2 DRAWB ";
    for (int i = 0; i < 20000; ++i) text += "{ ";
    for (int i = 0; i < 20000; ++i) text += "} ";
    text += std::string(1 << 20, 'a') + " SH 10 20 MOVETO";
    Job job;
    job.Add("big.ps", text);
    EXPECT_TRUE(job.Cycle());
    EXPECT_NE(job.Find(ZORP_SE_MOVETO), nullptr);
}

// Keywords are case-sensitive: SHMf, SHmf and SHMF are three kinds. SHMf shares the class of SHMF,
// so kind and class do not map one to one, and the two spellings differ in whether they bypass the
// horizontal move.
TEST(LHSParse, ClassesKindsAndArrays) {
    Job job;
    job.Add("c.ps", "(a) SHMf (b) 100 SHmf (c) 1 SHMF 1 2 SETCOL /K SETGEP\n");
    ASSERT_TRUE(job.Cycle());
    SourceElementImpl* shMf = job.Find(ZORP_SE_SHMf);
    SourceElementImpl* shmf = job.Find(ZORP_SE_SHmf);
    ASSERT_TRUE(shMf && shmf);
    EXPECT_TRUE(shMf->BypassesHorizontalMove());
    EXPECT_FALSE(shmf->BypassesHorizontalMove());
    EXPECT_NE(dynamic_cast<SourceElement_SHMF*>(shMf), nullptr);
    EXPECT_NE(dynamic_cast<SourceElement_SHmf*>(shmf), nullptr);
    EXPECT_NE(dynamic_cast<SourceElement_SHMF*>(job.Find(ZORP_SE_SHMF)), nullptr);
    // The keyword is known to the component, yet neither SETCOL nor SETGEP makes an element, which
    // leaves the three show commands.
    EXPECT_EQ(job.lhs.CommandKindFromKeyword("SETCOL"), ZORP_SE_SETCOL);
    EXPECT_EQ(job.Find(ZORP_SE_SETCOL), nullptr);
    EXPECT_EQ(job.Find(ZORP_SE_SETGEP), nullptr);
    EXPECT_EQ(job.Visible(), 3u);
}

// An EPS resource is passed over while the next one is still parsed, so the first element comes
// from b.ps.
TEST(LHSParse, SkippedResourceTypes) {
    Job job;
    job.Add("a.eps", "1 2 MOVETO\n", ZORP_RESOURCE_EPS);
    job.Add("b.ps", "1 2 MOVETO\n");
    ASSERT_TRUE(job.Cycle());
    ASSERT_EQ(job.Visible(), 1u);
    EXPECT_EQ(job.lhs.GetSourceElements()[0]->GetFilename(), "b.ps");
}

TEST(LHSParse, OperandsOfTheClasses) {
    Job job;
    FakeProxy* p = job.Add("o.ps",
                           "100 200 50 30 /RED DRAWB\n"
                           "[100 /ST] MOVEH\n"
                           "(s) 3 2 GETINTV SH\n"
                           "10 % note\n 20 30 40 /RED DRAWB\n"
                           "5 6 DRAWB\n");
    ASSERT_TRUE(job.Cycle());
    SourceElementImpl* box = job.Find(ZORP_SE_DRAWB);
    ASSERT_NE(box, nullptr);
    // The slots follow the text order x, y, width, height, style, and they hold token indexes, not
    // values; TokenText turns them back into text.
    EXPECT_EQ(Job::TokenText(p, box->GetXOperand()), "100");
    EXPECT_EQ(Job::TokenText(p, box->GetYOperand()), "200");
    EXPECT_EQ(Job::TokenText(p, box->GetWidthOperand()), "50");
    EXPECT_EQ(Job::TokenText(p, box->GetHeightOperand()), "30");
    EXPECT_EQ(Job::TokenText(p, box->GetStyleOperand()), "/RED");
    EXPECT_EQ(box->GetPageElementEquivalent(), "o.ps: bx1");

    SourceElementImpl* moveH = job.Find(ZORP_SE_MOVEH);
    ASSERT_NE(moveH, nullptr);
    EXPECT_EQ(Job::TokenText(p, moveH->GetXOperand()), "100");
    EXPECT_EQ(Job::TokenText(p, moveH->GetStyleOperand()), "/ST");
    // The two are 100 and /ST; the brackets are not counted.
    EXPECT_EQ(moveH->GetArrayTokens().size(), 2u);

    // The value operator's operands belong to the SH; its key stays the keyword.
    SourceElementImpl* sh = job.Find(ZORP_SE_SH);
    ASSERT_NE(sh, nullptr);
    // The five are (s), 3, 2, GETINTV and SH. They count as one operand, because together they
    // yield the one string that SH shows.
    EXPECT_EQ(sh->GetAllTokens().size(), 5u);
    EXPECT_EQ(sh->GetOperandTokens().size(), 1u);
    EXPECT_EQ(Job::TokenText(p, sh->GetFirstToken()), "(s)");

    // A comment between operands is neither counted nor recorded.
    SourceElementImpl* commented = job.Find(ZORP_SE_DRAWB, 1);
    ASSERT_NE(commented, nullptr);
    EXPECT_EQ(Job::TokenText(p, commented->GetXOperand()), "10");
    // The six are 10, 20, 30, 40, /RED and DRAWB.
    EXPECT_EQ(commented->GetAllTokens().size(), 6u);
}

// A name defined inside braces hides the outer one until the brace closes. The first SH gets the
// outer F1, the second the one defined in the procedure, and the third the outer one again.
TEST(LHSParse, IndexedNamesFollowTheDepth) {
    Job job;
    job.Add("i.ps",
            "/F1 /NHE 10 INDEXFONT\n"
            "/NHE 9 SETFONT F1 (a) SH\n"
            "{ /F1 /NHB 12 INDEXFONT F1 (b) SH } FCALL\n"
            "F1 (c) SH\n");
    ASSERT_TRUE(job.Cycle());
    SourceElementImpl* outer = job.Find(ZORP_SE_INDEXFONT, 0);
    SourceElementImpl* inner = job.Find(ZORP_SE_INDEXFONT, 1);
    ASSERT_TRUE(outer && inner);
    struct Case {
        size_t sh;
        SourceElementImpl* font;
    } cases[] = {{0, outer}, {1, inner}, {2, outer}};
    for (const Case& c : cases) {
        SourceElementImpl* sh = job.Find(ZORP_SE_SH, c.sh);
        ASSERT_NE(sh, nullptr);
        EXPECT_EQ(sh->GetContext(LHS_STACK_FONT_SELECTION), c.font) << c.sh;
        // Selecting F1 replaces the earlier "/NHE 9 SETFONT", so the two kinds of font context are
        // not both set.
        EXPECT_EQ(sh->GetContext(LHS_STACK_SETFONT), nullptr) << c.sh;
    }
}

// The size is missing from "/F2 /NHE INDEXFONT". The name must be registered all the same, or the
// F2 that follows would select nothing; the missing size reads as empty.
TEST(LHSParse, IndexFontWithFewOperandsStillRegisters) {
    Job job;
    job.Add("i.ps", "/F2 /NHE INDEXFONT F2 (a) SH\n");
    ASSERT_TRUE(job.Cycle());
    SourceElementImpl* sh = job.Find(ZORP_SE_SH);
    ASSERT_NE(sh, nullptr);
    EXPECT_EQ(sh->GetContext(LHS_STACK_FONT_SELECTION), job.Find(ZORP_SE_INDEXFONT));
    EXPECT_TRUE(sh->GetContext(LHS_STACK_FONT_SELECTION)->GetFontSize().empty());
}

// An entry needs ten tokens after its opening bracket, and the closing one counts. Nine values and
// the bracket make ten and pass; eight values make nine and give no element. Values beyond the
// tenth do no harm.
TEST(LHSParse, RecordProcessingEntries) {
    const std::string ten = "[1 0 10 0 20 null /F1 x y /RED]";
    struct Case {
        std::string entry;
        bool made;
    } cases[] = {
        {ten, true},
        {"[1 0 10 0 20 null /F1 x y]", true},  // nine: the bracket is the tenth token
        {"[1 0 10 0 20 null /F1 x]", false},
        {"[1 0 10 0 20 null /F1 x y /RED z w]", true},
    };
    for (const Case& c : cases) {
        Job job;
        job.Add("R", "BEGINRPE /CUST RPEKEY\n" + c.entry + "\nENDRPE /IDX INDEXRPE\n");
        ASSERT_TRUE(job.Cycle());
        ASSERT_EQ(job.Visible(), c.made ? 1u : 0u) << c.entry;
        if (!c.made) continue;
        SourceElement* e = job.lhs.GetSourceElements()[0];
        // The key joins the entry number, the resource name, the INDEXRPE name and the RPEKEY
        // name. The INDEXRPE name stands after ENDRPE in the text and still has to reach the
        // entries before it.
        EXPECT_EQ(e->GetPageElementEquivalent(), "rpe 0, rpk (R):(IDX):(CUST)");
        EXPECT_EQ(e->GetRPEEntryIndex(), 0);
        EXPECT_FALSE(e->RPEXDisplIsNull());
        // The single null among the values is the Y displacement.
        EXPECT_TRUE(e->RPEYDisplIsNull());
        // The first line with its newline is 22 characters long, so the entry's opening bracket is
        // at offset 22. The end offset varies with the entry, so just the part before the comma is
        // compared.
        EXPECT_EQ(e->GetCRT().BeforeFirst(','), "R:22");
    }
}

TEST(LHSParse, RecordProcessingEntryDetails) {
    Job job;
    FakeProxy* p = job.Add("R",
                           "BEGINRPE /CUST RPEKEY\n"
                           "[{ 1 2 ICALL } 0 10 0 20 null /F1 x y /RED]\n"
                           "[1 0 10 0 20 null /F1 x]\n"
                           "[1 0 11 0 21 null /F1 x y [/RED X]]\n"
                           "ENDRPE 1 2 MOVETO\n");
    ASSERT_TRUE(job.Cycle());
    // Two entries and the MOVETO; the entry with eight values is dropped.
    ASSERT_EQ(job.Visible(), 3u);
    SourceElement* first = job.lhs.GetSourceElements()[0];
    // An ICALL in the entry's leading procedure puts "ICA, " in front of the key. With no INDEXRPE
    // the index name stays empty but keeps its brackets.
    EXPECT_EQ(first->GetPageElementEquivalent(), "ICA, rpe 0, rpk (R):():(CUST)");
    SourceElement* second = job.lhs.GetSourceElements()[1];
    // The dropped entry does not advance the counter.
    EXPECT_EQ(second->GetRPEEntryIndex(), 1);
    auto* rpe = dynamic_cast<SourceElement_RPE*>(second);
    ASSERT_NE(rpe, nullptr);
    // The colour is found inside a nested array too: [/RED X] gives /RED.
    EXPECT_EQ(Job::TokenText(p, rpe->GetColourOperand()), "/RED");
    EXPECT_EQ(Job::TokenText(p, rpe->GetXOperand()), "11");
    // ENDRPE hands control back to the ordinary parsing, so commands after it on the same line
    // count again.
    EXPECT_NE(job.Find(ZORP_SE_MOVETO), nullptr);
}

// Without ENDRPE the section runs to the end of the text: the MOVETO and SH are taken as part of
// it and make no elements.
TEST(LHSParse, RecordProcessingWithoutEndTakesTheRest) {
    Job job;
    job.Add("R", "BEGINRPE /C RPEKEY [1 0 10 0 20 null /F1 x y /RED]\n1 2 MOVETO (a) SH\n");
    ASSERT_TRUE(job.Cycle());
    EXPECT_EQ(job.Visible(), 1u);
    EXPECT_EQ(job.Find(ZORP_SE_MOVETO), nullptr);
}

// One SETLKF makes an element per frame, the last frame first. The key spans the frame's own
// brackets, not the keyword: the first frame runs from 1 to 15, the second from 17 to 33.
TEST(LHSParse, LinkFramesInReverseOrder) {
    Job job;
    FakeProxy* p = job.Add("R", "[[0 0 100 200 1] [100 0 100 200 2]] SETLKF\n");
    ASSERT_TRUE(job.Cycle());
    ASSERT_EQ(job.Visible(), 2u);
    auto* second = static_cast<SourceElementImpl*>(job.lhs.GetSourceElements()[0]);
    auto* first = static_cast<SourceElementImpl*>(job.lhs.GetSourceElements()[1]);
    EXPECT_EQ(second->GetCRT(), "R:17,33");
    EXPECT_EQ(first->GetCRT(), "R:1,15");
    EXPECT_EQ(first->GetPageElementEquivalent(), "R: lkf");
    EXPECT_EQ(Job::TokenText(p, second->GetXOperand()), "100");
    EXPECT_EQ(Job::TokenText(p, second->GetHeightOperand()), "200");
    EXPECT_EQ(Job::TokenText(p, first->GetXOperand()), "0");
    EXPECT_EQ(Job::TokenText(p, first->GetWidthOperand()), "100");
}

// Both SH commands become members of the block, while the SETFONT between the braces does not
// count. The marker comments belong to the block as well: the first is token 0, and the closing
// one lies beyond the block's last token.
TEST(LHSParse, CallBlocksAdoptTheirMembers) {
    Job job;
    job.Add("b.ps",
            "%#TESK+: Begin\n{\n   /NHE 12 SETFONT\n   (a) SH\n   (b) SH\n} BCALL\n%#TESK-: End\n\n");
    ASSERT_TRUE(job.Cycle());
    auto* block = dynamic_cast<SourceElementBlockBase*>(job.Find(ZORP_SE_BCALL));
    ASSERT_NE(block, nullptr);
    EXPECT_EQ(block->GetMemberCount(), 2);
    EXPECT_EQ(block->GetStartMarker(), 0);
    EXPECT_GT(block->GetEndMarker(), block->GetLastToken());
    EXPECT_EQ(job.Find(ZORP_SE_SH)->GetBcall(), block);
}

// The unit decides how many decimals are written. An unknown unit such as FURLONG falls back to
// two, as for CM.
TEST(LHSParse, SetUnitFormats) {
    struct Case {
        const char* unit;
        const char* format;
        int precision;
    } cases[] = {{"INCH", "%.3f", 3}, {"DOT3", "%.0f", 0}, {"MM", "%.1f", 1}, {"CM", "%.2f", 2}, {"FURLONG", "%.2f", 2}};
    for (const Case& c : cases) {
        Job job;
        job.Add("u.ps", std::string(c.unit) + " SETUNIT\n");
        ASSERT_TRUE(job.Cycle());
        SourceElementImpl* unit = job.Find(ZORP_SE_SETUNIT);
        ASSERT_NE(unit, nullptr);
        EXPECT_EQ(unit->GetNumberFormat(), c.format) << c.unit;
        EXPECT_EQ(unit->GetPrecision(), c.precision) << c.unit;
    }
}

// 25.4 mm is one inch, so 72 points or 300 dots. Dots are whole numbers: 10 points are 10 * 300 /
// 72 = 41.67 dots and come out as 42, which is why these are compared exactly and the others with
// a tolerance.
TEST(LHSParse, UnitConversions) {
    Job job;
    job.Add("u.ps", "MM SETUNIT DOT3 SETUNIT\n");
    ASSERT_TRUE(job.Cycle());
    SourceElementImpl* mm = job.Find(ZORP_SE_SETUNIT, 0);
    SourceElementImpl* dot3 = job.Find(ZORP_SE_SETUNIT, 1);
    ASSERT_TRUE(mm && dot3);
    EXPECT_NEAR(mm->ToPoints(25.4), 72.0, 1e-9);
    EXPECT_EQ(mm->ToDots(25.4), 300.0);
    EXPECT_NEAR(mm->FromPoints(72.0), 25.4, 1e-9);
    EXPECT_EQ(dot3->FromPoints(10), 42.0);
    EXPECT_EQ(dot3->ToDots(0), 0.0);
}

// In a form resource the brace depth does not add to the indent: the SH inside the procedure gets
// the same values as the one at the top.
TEST(LHSParse, IndentOfFormResources) {
    Job job;
    job.Add("f.frm", "(a) SH { (b) SH } FCALL\n", ZORP_RESOURCE_FRM);
    ASSERT_TRUE(job.Cycle());
    SourceElementImpl* top = job.Find(ZORP_SE_SH, 0);
    SourceElementImpl* inner = job.Find(ZORP_SE_SH, 1);
    ASSERT_TRUE(top && inner);
    EXPECT_EQ(top->GetIndent(), "");
    EXPECT_EQ(top->GetInnerIndent(), "   ");
    EXPECT_EQ(inner->GetIndent(), "");
    EXPECT_EQ(inner->GetInnerIndent(), "   ");
}

TEST(LHSParse, DefaultsFromTheLibrary) {
    Library lib("INCH SETUNIT\n8 SETCOLWIDTH\n");
    Job job(lib.config.get());
    // The defaults are there before the first cycle, so the component reads them when it is built.
    ASSERT_NE(job.lhs.GetDefaultUnit(), nullptr);
    ASSERT_NE(job.lhs.GetDefaultColumnWidth(), nullptr);
    EXPECT_EQ(job.lhs.GetDefaultUnit()->GetFilename(), "qmf.def");
    job.Add("d.ps", "1 2 DRAWB\n");
    ASSERT_TRUE(job.Cycle());
    // The text sets no unit, so the box falls back to the library's element, the same object and
    // not a copy.
    EXPECT_EQ(job.Find(ZORP_SE_DRAWB)->GetContext(LHS_STACK_SETUNIT), job.lhs.GetDefaultUnit());
    // /HCOLOR is not among the library's keys, yet it ends the list.
    EXPECT_EQ(job.lhs.GetColourKeyNames().Last(), "/HCOLOR");
    // GRAD is defined with SETCOL, like the colours, but with six numbers where they have four,
    // and it is listed with the graphic keys, without its slash.
    EXPECT_NE(job.lhs.GetGraphicKeyNames().Index("GRAD"), wxNOT_FOUND);
    EXPECT_EQ(job.lhs.GetBackgroundKeyNames().Index("(none)"), wxNOT_FOUND);
}

// A bracketed array or a procedure is one operand, though its tokens are counted singly: "[1 2]
// (d) PDF417" has six tokens and two operands. The scan goes backwards from the keyword and stops
// at what does not fit, so in "(x) 5 (d) PDF417" just (d) and the keyword are taken. DRAWPIE takes
// 2, 3 and /L, or 2 and 3 when there is no style.
TEST(LHSParse, OperandScannersOfTheClasses) {
    struct Case {
        const char* text;
        ZORP_SOURCE_ELEMENT_TYPE kind;
        size_t all, operands;
    } cases[] = {
        {"[1 2] (d) PDF417", ZORP_SE_PDF417, 6, 2},
        {"(x) 5 (d) PDF417", ZORP_SE_PDF417, 2, 1},
        {"[1] [2] QRCODE", ZORP_SE_QRCODE, 7, 2},
        {"(a) (b) USPS4CB", ZORP_SE_USPS4CB, 3, 2},
        {"(d) DATAMATRIX", ZORP_SE_DATAMATRIX, 2, 1},
        {"[/g 10 20 30] SHGLYPH", ZORP_SE_SHGLYPH, 7, 1},
        {"(img.tif) 0 1 ICALL", ZORP_SE_ICALL, 4, 3},
        {"{ (x) SH } SCALL", ZORP_SE_SCALL, 5, 1},
        {"/NHE 10 12 SETFONT", ZORP_SE_SETFONT, 4, 3},
        {"(x) 1 2 add SH", ZORP_SE_SH, 4, 1},
        {"9 1 2 3 /L DRAWPIE", ZORP_SE_DRAWPIE, 4, 3},
        {"9 1 2 3 DRAWPIE", ZORP_SE_DRAWPIE, 3, 2},
        {"/C1 [/RED 50] INDEXCOLOR", ZORP_SE_INDEXCOLOR, 6, 2},
    };
    for (const Case& c : cases) {
        Job job;
        job.Add("s.ps", c.text);
        ASSERT_TRUE(job.Cycle());
        SourceElementImpl* e = job.Find(c.kind);
        ASSERT_NE(e, nullptr) << c.text;
        EXPECT_EQ(e->GetAllTokens().size(), c.all) << c.text;
        EXPECT_EQ(e->GetOperandTokens().size(), c.operands) << c.text;
        // The keyword closes the token list, whatever the operands before it look like.
        EXPECT_EQ(e->GetLastToken(), e->GetCommandToken()) << c.text;
    }
}

TEST(LHSParse, SlotsReadFromBracketedOperands) {
    Job job;
    FakeProxy* p = job.Add("s.ps", "[/g 10 20 30] SHGLYPH /C1 [/RED 50] INDEXCOLOR /NHE 10 12 SETFONT\n");
    ASSERT_TRUE(job.Cycle());
    SourceElementImpl* glyph = job.Find(ZORP_SE_SHGLYPH);
    EXPECT_EQ(Job::TokenText(p, glyph->GetWidthOperand()), "10");
    // The height is the last of the three numbers, 30; the 20 between them fills neither slot.
    EXPECT_EQ(Job::TokenText(p, glyph->GetHeightOperand()), "30");
    SourceElementImpl* font = job.Find(ZORP_SE_SETFONT);
    EXPECT_EQ(font->GetFontName(), "/NHE");
    EXPECT_EQ(font->GetFontSize(), "10");
    EXPECT_EQ(font->GetSecondFontSize(), "12");
    // The scan of the SCALL's procedure makes its members.
    Job calls;
    calls.Add("c.ps", "{ (x) SH } SCALL\n");
    ASSERT_TRUE(calls.Cycle());
    EXPECT_EQ(calls.Find(ZORP_SE_SH)->GetScall(), calls.Find(ZORP_SE_SCALL));
    EXPECT_EQ(calls.Find(ZORP_SE_SCALL)->GetMemberCount(), 1);
}

// Link-frame lists that lost their opening "[[" take in nothing before them:
// the elements (and the time) grow with the text, not with its square.
TEST(LHSParse, LinkFrameListsWithoutTheirOpeningStayLinear) {
    // Builds one whole list followed by the given number of lines that lack the opening "[[", and
    // returns how many elements come out.
    auto elements = [](int lines) {
        std::string text = "[[0 0 100 200 1] [100 0 100 200 2]] SETLKF\n";
        for (int i = 0; i < lines; ++i) text += "0 0 100 200 1] [100 0 100 200 2]] SETLKF\n";
        Job job;
        job.Add("R", text);
        EXPECT_TRUE(job.Cycle());
        return job.lhs.GetSourceElements().size();
    };
    const size_t small = elements(200), large = elements(400);
    // Two frames from the whole list and at most two per broken line, so 402 here. If every list
    // also took in the ones before it, the sum 2 + 4 + ... + 402 would give 40602.
    EXPECT_LE(small, 2u + 2u * 200u);
    EXPECT_LE(large, 2u + 2u * 400u);
    // The well-formed list is still read whole.
    EXPECT_GE(small, 2u);
}
