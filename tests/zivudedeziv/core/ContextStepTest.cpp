// The context step (cursor's line and word, multi-byte mapping, context
// rules), the owner search of the edit action and the three splices.
#include "SmedTestSupport.h"

#include "core/ZivudEdezivShared.h"

TEST_F(SmedTest, WordAtTheCursor) {
    const struct {
        const char* text;
        int cursor;
        const char* word;
        int keywordPos, stepBack, inWord, afterCursor;
    } cases[] = {
        {"SETFONT X", 7, "SETFONT", 6, 1, 7, 0},  // just after the word
        {"SETFONT X", 3, "SETFONT", 3, 0, 3, 4},  // inside it
        {"12 SETFONT", 1, "", 1, 0, 1, -1},       // inside a number
        {" SETFONT", 0, "", 0, 0, 0, 0},          // before a blank at 0
        {"x /Name y", 4, "/Name", 4, 0, 2, 3},
        {"(text) SH", 3, "", 3, 0, 3, -3},        // inside a string
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        SCOPED_TRACE(c.cursor);
        Prepared p = Prepare(c.text, c.cursor);
        EXPECT_EQ(p.request->m_word, c.word);
        EXPECT_EQ(p.request->m_keywordPos, c.keywordPos);
        EXPECT_EQ(p.request->m_stepBack, c.stepBack);
        EXPECT_EQ(p.request->m_cursorInWord, c.inWord);
        EXPECT_EQ(p.request->m_wordAfterCursor, c.afterCursor);
    }
    EXPECT_EQ(Prepare("x /Name y", 4).request->m_wordName, "Name");
}

TEST_F(SmedTest, LineMeasuresAndLineEnds) {
    Prepared p = Prepare("A\r\nBC DE\r\nF", 5, "mis", "rpeinfo -1 -1\n", 2);
    EXPECT_EQ(p.request->m_column, 2);
    EXPECT_EQ(p.request->m_lineRestLen, 3);
    EXPECT_EQ(p.request->m_line, "BC DE");
    EXPECT_EQ(p.request->m_cursorPos, 5);
    EXPECT_EQ(p.request->m_textAfterLen, 6);
    EXPECT_EQ(p.request->m_eol, "\r\n");
    EXPECT_EQ(p.request->m_nmpMarker, "%%QMF");
    EXPECT_EQ(CurrentNmpMarker, "%%QMF");

    Prepared past = Prepare("AB\nCD", 100, "mis", "", 0);  // cursor beyond the text, eol mode 0
    EXPECT_EQ(past.request->m_cursorPos, 5);
    EXPECT_EQ(past.request->m_textAfterLen, 0);
    EXPECT_EQ(past.request->m_column, 2);
    EXPECT_EQ(past.request->m_line, "CD");
    EXPECT_TRUE(past.request->m_eol.empty());
    EXPECT_TRUE(past.request->m_lineBreak.empty());

    Prepared nul = Prepare(Bytes(std::string("A\0 SETFONT", 10)), 4);  // NUL bytes are just bytes
    EXPECT_EQ(nul.request->m_word, "SETFONT");
}

TEST_F(SmedTest, ContextRulesOfTheResourceAndCursor) {
    auto groups = [](const MenuContext& c) {
        std::string s;
        for (bool on : {c.fontsOn, c.layoutOn, c.markingOn, c.rpeOn, c.outputOn, c.printFileOn, c.cyclecopyOn,
                        c.pageControlOn, c.pdfOn, c.jobDataOn})
            s += on ? '1' : '0';
        return s;
    };
    const char* dbm = "SETFONT\nSTARTDBM\nX Y\n";
    EXPECT_EQ(groups(Prepare("<?xml version='1.0'?>\n<a/>", 3).context), "0000000000");
    EXPECT_EQ(groups(Prepare(dbm, 18).context), "0000001011");   // after STARTDBM
    EXPECT_EQ(groups(Prepare(dbm, 2).context), "0000111011");    // before it
    EXPECT_EQ(groups(Prepare("STARTDBM\nX\n", 9).context), "0000001011");  // first line counts
    EXPECT_EQ(groups(Prepare("A B\n", 1, "frm").context), "1110100111");
    EXPECT_EQ(groups(Prepare("A B\n", 1, "dbm").context), "1110101111");
    EXPECT_EQ(groups(Prepare("A\nSTARTXML\nB\n", 12).context), "0000000000");

    Prepared lm = Prepare("A\nSTARTLM\nDATA\n", 11, "mis", "rpeinfo -1 -1\npcc\n");
    EXPECT_TRUE(lm.request->m_lineMode);
    EXPECT_EQ(lm.request->m_lineBreak, "\n+%%QMF ");
    EXPECT_EQ(groups(lm.context), "1010000010");
    EXPECT_EQ(Prepare("A\nSTARTLM\nDATA\n", 11).request->m_lineBreak, "\n%%QMF ");

    // Page procedures of a job descriptor ticket.
    Prepared jdt = Prepare("{ X Y } SETFORM\nA\n", 3, "jdt");
    EXPECT_TRUE(jdt.context.markingOn);
    EXPECT_TRUE(jdt.request->m_insertInLine);
    EXPECT_FALSE(Prepare("A B\n{ X } SETFORM\n", 1, "jdt").context.markingOn);
}

TEST_F(SmedTest, RPEBlockAroundTheCursor) {
    const char* text = "X\nBEGINRPE 1\n/K RPEKEY\nY\nENDRPE\nZ\n";
    Prepared inside = Prepare(text, 23);
    EXPECT_TRUE(inside.request->m_insideRPE);
    EXPECT_TRUE(inside.context.rpeKeyFound);
    EXPECT_FALSE(inside.context.fromLineFound);
    Prepared outside = Prepare(text, 31);
    EXPECT_FALSE(outside.request->m_insideRPE);
    EXPECT_FALSE(outside.context.rpeKeyFound);
    // Caret variables switch the RPE group off.
    EXPECT_FALSE(Prepare(text, 23, "mis", "rpeinfo -1 -1\nvar /^A stringtype\n").context.rpeOn);

    SafeMode = false;
    Prepared unsafe = Prepare("<?xml?>", 1);
    EXPECT_TRUE(unsafe.context.fontsOn && unsafe.context.rpeOn && unsafe.context.jobDataOn);
    EXPECT_TRUE(unsafe.context.fromLineFound && unsafe.context.rpeKeyFound);
    SafeMode = true;
}

// Shift-JIS: 0x95 0x5C is one character whose trail byte is a backslash.
TEST_F(SmedTest, MultiByteMappingBothWays) {
    zorptest::EnvOverride sjis("ZORP_CODEPAGE", "932");
    const std::string raw = "AB \x95\x5C Z";  // characters A B blank 表 blank Z
    Prepared p = Prepare(Bytes(raw), 5, "mis", "", 1, 50);
    ASSERT_TRUE(p.converted);
    EXPECT_EQ(p.text, Bytes(std::string("AB \x95\x5C\x5C Z")));
    EXPECT_EQ(p.request->m_cursorPos, 7);

    // The result maps back: the converted part loses its added backslash and
    // the position becomes a character index again.
    EditRequest& r = *p.request;
    r.m_resultText = r.m_text;
    r.m_resultPos = 7;
    EXPECT_EQ(TextRightClickHandler::FinishRequest(r, 50, true), 5);
    EXPECT_EQ(r.m_resultText, Bytes(raw));

    // An edit before the converted character: the whole converted part is
    // brought back, not only the part before the result position.
    r.m_resultText = Bytes(std::string("ABCD \x95\x5C\x5C Z"));
    r.m_resultPos = 4;
    EXPECT_EQ(TextRightClickHandler::FinishRequest(r, 50, true), 4);
    EXPECT_EQ(r.m_resultText, Bytes(std::string("ABCD \x95\x5C Z")));

    // The text after the cursor is brought into the same form, so that the
    // lexer reads its trail bytes alike; the result comes back whole.
    Prepared after = Prepare(Bytes("A \x95\x5C (\x83\x5C) Z"), 2, "mis", "", 1, 50);
    ASSERT_TRUE(after.converted);
    EXPECT_EQ(after.text, Bytes("A \x95\x5C\x5C (\x83\x5C\x5C) Z"));
    EXPECT_EQ(after.request->m_cursorPos, 2);
    after.request->m_resultText = after.request->m_text;
    after.request->m_resultPos = 9;  // between the second character and its added escape
    EXPECT_EQ(TextRightClickHandler::FinishRequest(*after.request, 50, true), 6);
    EXPECT_EQ(after.request->m_resultText, Bytes("A \x95\x5C (\x83\x5C) Z"));

    // Without conversion: the first byte of character n gives n; the end gives the count.
    Prepared plain = Prepare(Bytes("\x95\x41 XY"), 4, "mis", "", 1, 50);
    EXPECT_FALSE(plain.converted);
    EXPECT_EQ(plain.request->m_cursorPos, 4);  // after the last character: start of the last
    plain.request->m_resultText = plain.request->m_text;
    plain.request->m_resultPos = 2;
    EXPECT_EQ(TextRightClickHandler::FinishRequest(*plain.request, 50, false), 1);
    plain.request->m_resultPos = 5;
    EXPECT_EQ(TextRightClickHandler::FinishRequest(*plain.request, 50, false), 4);
    plain.request->m_resultPos = -1;
    EXPECT_EQ(TextRightClickHandler::FinishRequest(*plain.request, 50, false), -1);
}

TEST_F(SmedTest, OwnerOfTheWordAtTheCursor) {
    const struct {
        const char* text;
        int cursor;
        bool colour, drawing, textFlow;
    } cases[] = {
        {"/Red SETZEBRA", 2, true, false, false},
        {"0 0 10 10 /Red DRAWB", 12, false, true, true},
        {"/Red SETBAT", 2, false, true, false},
        {"/Red /V DRAWB", 2, false, false, true},
        {"/ColorTable [ /Red ] SETPARAMS", 16, true, false, false},
        {"/Red", 2, false, false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        Prepared p = Prepare(c.text, c.cursor);
        const EditRequest::OwnerSearch o = p.request->FindOperandOwner();
        EXPECT_EQ(o.colourOwner, c.colour);
        EXPECT_EQ(o.drawingOwner, c.drawing);
        EXPECT_EQ(o.textFlowAllowed, c.textFlow);
    }
}

TEST_F(SmedTest, OperandSpliceReplacesTheWord) {
    Prepared p = Prepare("1 Red SETZEBRA\n", 3);
    EditRequest& r = *p.request;
    r.m_commandText = "Blue";
    r.m_keywordPos += r.m_stepBack;
    r.SpliceOperand();
    EXPECT_EQ(r.m_resultText, "1 Blue SETZEBRA\n");
    EXPECT_EQ(r.m_resultPos, 4);
}

TEST_F(SmedTest, CommandSpliceReplacesTheCommandAndItsRange) {
    const char* text = "A\n10 SETLFI\nB\n";
    struct Case {
        const char* name;
        const char* command;
        int replaceStart, replaceEnd, replaceLength;
        const char* result;
        int pos;
    };
    const Case cases[] = {
        {"to the end of the line", "20 SETLFI", 2, -1, 0, "A\n20 SETLFI\nB\n", 6},
        {"operands column", "20 SETLFI", -1, -1, 0, "A\n20 SETLFI\nB\n", 6},
        {"empty command deletes its line", "", 2, -1, 0, "A\nB\n", 1},
        {"range end", "X", 0, 13, 0, "X\n", 2},
        {"replace length", "X", 2, -1, 7, "A\nX\n", 4},
        {"range clamped to the text", "X", 2, 999, 0, "A\nX", 3},
        {"start clamped", "X", 999, -1, 0, "A\n10 SETLFI\nB\nX", 6},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Prepared p = Prepare(text, 6);
        EditRequest& r = *p.request;
        wxArrayString operands;
        wxString line = r.m_line;
        r.ParseCommandOperands(line, operands, true);
        r.m_commandText = c.command;
        r.m_replaceStart = c.replaceStart;
        r.m_replaceEnd = c.replaceEnd;
        r.m_replaceLength = c.replaceLength;
        r.m_keywordPos += r.m_stepBack;
        r.SpliceCommand();
        EXPECT_EQ(r.m_resultText, c.result);
        EXPECT_EQ(r.m_resultPos, c.pos);
    }
    Prepared crlf = Prepare("A\r\n10 SETLFI\r\nB", 7);
    crlf.request->m_replaceStart = 3;
    crlf.request->SpliceCommand();
    EXPECT_EQ(crlf.request->m_resultText, "A\r\nB");
}

TEST_F(SmedTest, InsertPlacesTheNewCommand) {
    const struct {
        const char* name;
        const char* text;
        int cursor;
        const char* type;
        const char* result;
        int pos;
    } cases[] = {
        {"empty line", "A\n\nB", 2, "mis", "A\nNEW\nB", 5},
        {"column 0", "A\nBC\n", 2, "mis", "A\nNEW\nBC\n", 6},
        {"elsewhere", "A\nBC\nD", 3, "mis", "A\nBC\nNEW\nD", 8},
        {"in line after a word", "{ X Y } SETFORM\n", 3, "jdt", "{ X NEW Y } SETFORM\n", 5},
        {"in line inside a word", "{ XYZ } SETFORM\n", 3, "jdt", "{ XYZ NEW } SETFORM\n", 7},
        {"in line without a word", "{ 12 } SETFORM\n", 3, "jdt", "{ 12 } SETFORM NEW \n", 16},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Prepared p = Prepare(c.text, c.cursor, c.type);
        EditRequest& r = *p.request;
        r.m_commandText = "NEW";
        r.m_keywordPos += r.m_stepBack;
        r.SpliceInsert();
        EXPECT_EQ(r.m_resultText, c.result);
        EXPECT_EQ(r.m_resultPos, c.pos);
    }
    Prepared lm = Prepare("A\nSTARTLM\nDATA\n", 11);
    lm.request->m_commandText = "NEW";
    lm.request->SpliceInsert();
    EXPECT_EQ(lm.request->m_resultText, "A\nSTARTLM\nDATA\n%%QMF NEW\n");
}
