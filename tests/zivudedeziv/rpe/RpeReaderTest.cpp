// The RPE block reader and the RPE item dialog's read-back without a window:
// items, joining, the range a rewritten block replaces, page breaks.
#include "rpe/RpeBlockReader.h"
#include "RpeFixture.h"
#include "rpe/RpeItemCommand.h"

namespace {

// Tests the RPE reader from single lines up to whole blocks, then the inserted skeletons and the
// page break lookup. CollectRPEItems gathers items until an end keyword or another closing header
// and reports where it stopped. ReadRPEBlock turns that into a root line, items and a replace
// length, which WriteRPEBlock and SpliceCommand put back into the source. Unchanged blocks should
// return the same text, apart from joined headers and an added final line end. Refused blocks must
// not reach the writing step.
TEST(RpeLineTestsTest, BlanksCommentsAndLevels) {
    EXPECT_TRUE(IsBlankString(""));
    EXPECT_TRUE(IsBlankString(" \t\r\n\v\f"));
    EXPECT_FALSE(IsBlankString(" x"));
    EXPECT_FALSE(IsBlankChar(wxUniChar(0xA0)));
    struct Split {
        const char *line, *rest, *comment;
    } splits[] = {{"[a] % c", "[a]", " % c"}, {"% c", "", "% c"}, {"abc", "abc", ""}, {"(50%) x", "(50", "%) x"}};
    for (const Split& s : splits) {
        // Starts with old text in comment to show that it is overwritten, also when the line has
        // no comment.
        wxString line = s.line, comment = "old";
        SplitTrailingComment(line, comment);
        EXPECT_EQ(line, s.rest) << s.line;
        EXPECT_EQ(comment, s.comment) << s.line;
    }
    // FROMLINE, ELSE and ENDRPE both close the level before them and open their own, while /IF
    // only opens and ENDIF only closes. A keyword inside a comment has no effect.
    struct Level {
        const char* line;
        bool opens, closes, code;
    } levels[] = {
        {"1 FROMLINE", true, true, true},     {"/IF x", true, false, true},     {"ENDIF", false, true, true},
        {"[a] % FROMLINE", false, false, true}, {"  % x", false, false, false}, {"   ", false, false, false},
        {"ELSE", true, true, true},           {"ENDRPE", true, true, true},
    };
    for (const Level& l : levels) {
        EXPECT_EQ(OpensRPELevel(l.line), l.opens) << l.line;
        EXPECT_EQ(ClosesRPELevel(l.line), l.closes) << l.line;
        EXPECT_EQ(IsCodeLine(l.line), l.code) << l.line;
    }
}

TEST(RpeCollectTest, ItemsAndWhereReadingStops) {
    struct Case {
        const char* text;
        const char* end;
        int count;
        std::vector<const char*> items;
        // After ENDRPE, reading goes on over comments and blank lines only if an INDEXRPE line
        // follows, and any other text stops it. A different closing keyword stops it too: ENDRPE
        // ends a FROMLINE group.
        const char* stopBefore;  // the reading stops where this text starts ("" = the end)
    } cases[] = {
        {"1 FROMLINE\n  [ 0 0 10 0 1 0 0 5 F1 RED ] % c\nENDRPE\n", "ENDRPE", 3,
         {"1 FROMLINE", "  [ 0 0 10 0 1 0 0 5 F1 RED ] % c", "ENDRPE"}, ""},
        {"[a] COPYRANGE % c\n", "ENDRPE", 1, {"[a] COPYRANGE % c"}, ""},
        {"[a] [b]\n", "ENDRPE", 2, {"[a] ", "[b]"}, ""},
        {"(a]b) [x]\n", "ENDRPE", 2, {"(a]b) ", "[x]"}, ""},
        {"[a]\n2 FROMLINE\n[b]\n", "FROMLINE", 1, {"[a]"}, "2 FROMLINE"},
        {"[a]\n  /K2 RPEKEY\n", "RPEKEY", 1, {"[a]"}, "  /K2"},
        {"[a]\nENDRPE\n", "FROMLINE", 1, {"[a]"}, "ENDRPE"},
        {"ENDRPE\n/N INDEXRPE\nnext\n", "ENDRPE", 2, {"ENDRPE", "/N INDEXRPE"}, "next"},
        {"ENDRPE\nfoo\n", "ENDRPE", 1, {"ENDRPE"}, "foo"},
        {"ENDRPE\nfoo bar % c\n", "ENDRPE", 1, {"ENDRPE"}, "foo bar"},
        {"ENDRPE\n% note\n   \nX INDEXRPE\n", "ENDRPE", 4, {"ENDRPE", "% note", "   ", "X INDEXRPE"}, ""},
        {"ENDRPE foo bar\nnext\n", "ENDRPE", 1, {"ENDRPE foo bar"}, "next"},
        {"[a]\n[unclosed\n[b]", "ENDRPE", 3, {"[a]", "[unclosed", "[b]"}, ""},
        {"", "ENDRPE", 0, {}, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        const wxString text = c.text;
        wxArrayString items;
        const RPEReadResult r = CollectRPEItems(text, 0, items, c.end);
        EXPECT_EQ(r.count, c.count);
        ASSERT_EQ(items.size(), c.items.size());
        for (size_t i = 0; i < items.size(); ++i) EXPECT_EQ(items[i], c.items[i]);
        const size_t stop = *c.stopBefore ? text.find(c.stopBefore) : text.length();
        EXPECT_EQ(r.stop, int(stop));
        // The item ends run parallel to the items, one for each.
        EXPECT_EQ(r.itemEnds.size(), items.size());
    }
    // A closing bracket without an opening one gives a count of -1, whereas an unclosed opening
    // bracket is still accepted as an item above.
    for (const char* bad : {"] x\n", "[a]\n x ] y\n", "[a]]\n"}) {
        wxArrayString items;
        EXPECT_EQ(CollectRPEItems(bad, 0, items, "ENDRPE").count, -1) << bad;
    }
}

class RpeBlockTest : public ::testing::Test {
protected:
    // Reads the block at the keyword and splices what OK writes back.
    bool Edit(const wxString& text, const wxString& keyword, const wxString& eol = "\n") {
        // Set before PointAt, which fills in a line end only when it is empty.
        r.m_eol = eol;
        PointAt(r, text, keyword);
        // Returns before anything is written, so a refusal leaves the request's command text
        // empty.
        if (!ReadRPEBlock(r, keyword, block)) return false;
        r.m_commandText = WriteRPEBlock(block, eol);
        // Comes from the reader, since the length of the old block cannot be derived from the
        // newly written text.
        r.m_replaceLength = block.replaceLength;
        r.SpliceCommand();
        return true;
    }
    RecordingRequest r;
    RPEBlock block;
};

TEST_F(RpeBlockTest, UnchangedBlocksComeBackAsTheyWere) {
    const char* const texts[] = {
        "x\n10 BEGINRPE\n1 FROMLINE\n  [ 0 0 10 0 1 0 0 5 F1 RED ] % c\nENDRPE\nafter\n",
        // Comment and blank lines after ENDRPE stay outside the block.
        "10 BEGINRPE\n1 FROMLINE\nENDRPE\n% c1\n\nnext\n",
        // A far INDEXRPE is not part of the block.
        "10 BEGINRPE\n1 FROMLINE\nENDRPE\nSETX\n/N INDEXRPE\n",
        "10 BEGINRPE\n1 FROMLINE\nENDRPE\n/N INDEXRPE\nSETX\n",
        "10 BEGINRPE\r\n1 FROMLINE\r\n [a]\r\nENDRPE\r\nX Y\r\n",
        "10 BEGINRPE % top\n1 FROMLINE\n/IF x\n[a]\nELSE\n[b]\nENDIF\nENDRPE\n",
    };
    for (const char* t : texts) {
        SCOPED_TRACE(t);
        const wxString text = t;
        // The line end is chosen to match the text; with the wrong one the rewritten block would
        // differ.
        ASSERT_TRUE(Edit(text, "BEGINRPE", text.Contains("\r\n") ? "\r\n" : "\n"));
        EXPECT_EQ(r.m_resultText, text);
    }
}

TEST_F(RpeBlockTest, EntriesEndAtTheNextHeader) {
    const wxString text = "10 BEGINRPE\n1 FROMLINE % c\n  [a]\n2 FROMLINE\n  [b]\nENDRPE\n";
    ASSERT_TRUE(Edit(text, "FROMLINE"));
    // The root line holds the number before the keyword and the trailing comment, although the
    // cursor is on FROMLINE itself.
    EXPECT_EQ(block.rootText, "1 FROMLINE % c");
    ASSERT_EQ(block.items.size(), 1u);
    EXPECT_EQ(r.m_resultText, text);

    const wxString keyed = "10 BEGINRPE\n/K1 RPEKEY\n [a]\n/K2 RPEKEY\nENDRPE\n";
    ASSERT_TRUE(Edit(keyed, "RPEKEY"));
    EXPECT_EQ(r.m_resultText, keyed);
    // The length counts from the keyword, not from its line start: RPEKEY, line end, " [a]" and
    // line end make 6 + 1 + 4 + 1 = 12. The second header is left outside.
    EXPECT_EQ(block.replaceLength, int(keyed.find("/K2")) - int(keyed.find("RPEKEY")));
}

TEST_F(RpeBlockTest, JoiningHeadersAndTheirCopyRanges) {
    ASSERT_TRUE(Edit("10 BEGINRPE\n1 FROMLINE % head\n% between\nCOPYRANGE 1 2\n  [a]\nENDRPE\n", "BEGINRPE"));
    // COPYRANGE moves up to its header, because behind the comment it would become part of it. The
    // comments follow in reverse order, the one nearest to COPYRANGE first.
    EXPECT_EQ(r.m_resultText, "10 BEGINRPE\n1 FROMLINE COPYRANGE 1 2 % between % head\n  [a]\nENDRPE\n");
    ASSERT_TRUE(Edit("10 BEGINRPE\n1 FROMLINE\n COPYRANGE 1 2 % r\n[a]\nENDRPE\n", "BEGINRPE"));
    // The continuation keeps its own leading blank, hence two blanks after FROMLINE.
    EXPECT_EQ(block.items[0], "1 FROMLINE  COPYRANGE 1 2 % r");
    ASSERT_TRUE(Edit("1 FROMLINE\n% c\nCOPYRANGE 3 4\n[a]\n2 FROMLINE\n", "FROMLINE"));
    // The same joining applies when the header is the root of the edited group and not an item in
    // it.
    EXPECT_EQ(block.rootText, "1 FROMLINE COPYRANGE 3 4 % c");
    EXPECT_EQ(r.m_resultText, "1 FROMLINE COPYRANGE 3 4 % c\n[a]\n2 FROMLINE\n");
}

TEST_F(RpeBlockTest, WithoutEndThBlockRunsToTheTextEnd) {
    ASSERT_TRUE(Edit("10 BEGINRPE\n1 FROMLINE\n[a b]", "BEGINRPE"));
    // Without ENDRPE nothing is invented to close the block, but each written line gets a line
    // end, also the last one.
    EXPECT_EQ(r.m_resultText, "10 BEGINRPE\n1 FROMLINE\n[a b]\n");
    ASSERT_TRUE(Edit("x\n1 FROMLINE\n[a]", "FROMLINE"));
    EXPECT_EQ(r.m_resultText, "x\n1 FROMLINE\n[a]\n");
}

TEST_F(RpeBlockTest, RefusalsLeaveTheTextAlone) {
    EXPECT_FALSE(Edit("10 BEGINRPE\n1 FROMLINE\n] x\nENDRPE\n", "BEGINRPE"));
    ASSERT_EQ(r.boxes.size(), 1u);
    EXPECT_EQ(r.boxes[0].caption, "Unable to ZivudEdeziv RPE Entry");
    EXPECT_EQ(r.boxes[0].text, "RPE parameters within [ ] must all be on the same line.");
    // Cleared so that the next count covers only the second refusal, a BEGINRPE without its
    // number.
    r.boxes.clear();
    EXPECT_FALSE(Edit("BEGINRPE\nENDRPE\n", "BEGINRPE"));
    EXPECT_EQ(r.boxes.size(), 1u);
}

TEST(RpeInsertTest, Skeletons) {
    EXPECT_EQ(WriteRPEBlock(InsertedRPEBlock("BEGINRPE"), "\n"), "10 BEGINRPE\n1 FROMLINE\nENDRPE\n");
    EXPECT_EQ(WriteRPEBlock(InsertedRPEBlock("FROMLINE"), "\n"), "1 FROMLINE\n");
    // Here the given line end is used instead of a fixed newline.
    EXPECT_EQ(WriteRPEBlock(InsertedRPEBlock("RPEKEY"), "\r\n"), "/KEY0 RPEKEY\r\n");
}

TEST(RpePageBreakTest, DelimiterAndPositionDigit) {
    // The number is read as three digits and the first one is the offset: 12 is 012 and gives 0,
    // while 112 and 100 give 1. Hex and escaped strings are decoded, so (a\)b) becomes a)b. Of two
    // settings the later one holds, and a commented one is ignored.
    struct Case {
        const char* text;
        bool found;
        const char* delimiter;
        int offset;
    } cases[] = {
        {"<0C> 1 SETPBRK\n", true, "\f", 0},  // "1" is "001": position digit 0
        {"(X) 012 SETPBRK\n", true, "X", 0},  {"(X) 112 SETPBRK\n", true, "X", 1},
        {"(X) 12 SETPBRK\n", true, "X", 0},   {"(a\\)b) 100 SETPBRK\n", true, "a)b", 1},
        {"% <0C> 1 SETPBRK\n", false, "", 0}, {"(A) 1 SETPBRK\n(B) 100 SETPBRK\n", true, "B", 1},
        {"SETPBRK\n", true, "", 0},
    };
    for (const Case& c : cases) {
        // The search is given the end of the text as its limit, so the setting lies ahead of the
        // block as it would in a source.
        const wxString text = wxString(c.text) + "10 BEGINRPE";
        wxString delimiter;
        // Starts at -1, so the expected 0 proves that the offset is set even when no setting is
        // found.
        int offset = -1;
        EXPECT_EQ(ReadPageBreak(text, int(text.length()), delimiter, offset), c.found) << c.text;
        EXPECT_EQ(delimiter, c.delimiter) << c.text;
        EXPECT_EQ(offset, c.offset) << c.text;
    }
    // SETPCC counts only as code, not within a comment or a string.
    EXPECT_FALSE(HasCarriageControl("% SETPCC\n(SETPCC) x\n"));
    EXPECT_TRUE(HasCarriageControl("x\nSETPCC\n"));
}

}  // namespace
