// The context step (cursor's line and word, multi-byte mapping, context
// rules), the owner search of the edit action and the three splices.
#include "SmedTestSupport.h"

#include "core/CursorWalk.h"
#include "core/SourceScan.h"
#include "core/ZivudEdezivShared.h"
#include "MBCSTokenizer.h"
#include "ZORPTokenIterator.h"

#include <algorithm>
#include <random>
#include <string>
#include <vector>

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

// ---------------------------------------------------------------------------
// The context step reads the tokens around the cursor from a forward scan and
// a part of the text, and maps a multi-byte cursor in one walk: what it finds
// must be what the former whole-text reading finds (kept here as the
// reference).

namespace {

struct WholeTextReading {
    wxString word;
    int keywordPos = 0, stepBack = 0;
    bool lineInString = false;
};

// The cursor's word and line state from every token of the text.
WholeTextReading ReadWholeText(const wxString& text, int cursor) {
    auto wordKind = [](unsigned t) {
        return t == ZORPToken::KEYWORD || t == ZORPToken::UNKNOWN || t == ZORPToken::LITERAL;
    };
    auto betweenKind = [](unsigned t) {
        return (t & (ZORPToken::COMMENT | ZORPToken::STRING | ZORPToken::HEXASCII | ZORPToken::LEFT_BRACKET |
                     ZORPToken::RIGHT_BRACKET | ZORPToken::LEFT_BRACE | ZORPToken::RIGHT_BRACE |
                     ZORPToken::BLANKSPACE | ZORPToken::FORMFEED | ZORPToken::NEWLINE | ZORPToken::EMPTY)) != 0;
    };
    WholeTextReading r;
    const size_t pos = std::min(size_t(std::max(0, cursor)), text.length());
    r.keywordPos = int(pos);
    size_t lineStart = pos;
    while (lineStart > 0 && text[lineStart - 1] != '\n' && text[lineStart - 1] != '\r') --lineStart;
    ZORPTokenIterator it;
    it.SetString(text, ZORPToken::SIGNIFICANT_TYPES, nullptr);
    if (lineStart > 0) {
        const long s = it.SeekToPosition(unsigned(lineStart));
        r.lineInString = s >= 0 && it[unsigned(s)].GetStartPos() < lineStart &&
                         (it[unsigned(s)].GetType() &
                          (ZORPToken::STRING | ZORPToken::OPEN_STRING | ZORPToken::BROKEN_STRING)) != 0;
    }
    const long i = it.SeekToPosition(unsigned(pos));
    if (i < 0) return r;
    const unsigned type = it[unsigned(i)].GetType();
    if (wordKind(type)) {
        r.word = it[unsigned(i)].GetLexeme();
    } else if (betweenKind(type) && pos > 0) {
        const long j = it.SeekToPosition(unsigned(pos - 1));
        if (j >= 0 && wordKind(it[unsigned(j)].GetType())) {
            r.word = it[unsigned(j)].GetLexeme();
            r.keywordPos = int(pos) - 1;
            r.stepBack = 1;
        }
    }
    return r;
}

std::string Repeat(const std::string& s, int n) {
    std::string out;
    for (int i = 0; i < n; ++i) out += s;
    return out;
}

}  // namespace

TEST_F(SmedTest, TokensAroundTheCursorAreTheWholeTextsTokens) {
    const std::string filler = Repeat("100 200 moveto (a line) show\n", 200);  // about 6 KB
    const struct {
        const char* name;
        std::string text;
    } texts[] = {
        {"a string opened far before the cursor's line",
         "%!\n(" + filler + ") SH\n/F1 12 SETFONT\n10 SETLFI\n"},
        {"a string left open to the end", "%!\n10 SETLFI\n(" + filler + "X SETLFI\n"},
        {"comments with parentheses", Repeat("% ( no string here\n", 400) + "/F1 12 SETFONT (a\nb) SH\n"},
        {"marker lines", Repeat("(%%QMF (x\n%%QMF 1 SETLFI\n", 300) + "\n%%%QMF 2 SETLFI\nX%%QMF Y\n"},
        {"hexadecimal and ASCII85 strings over lines",
         Repeat("<41 42\n43> <~ab\ncd~> <4G\n", 300) + "/F1 12 SETFONT\n<~ x\n"},
        {"words at the very start and end", "SETFONT " + filler + " /Name"},
        {"backslashes and NUL bytes", Repeat("(a\\) b\\\\) SH \\x\n", 300) + std::string("A\0 B\r\nC", 8)},
        {"a percent sign in strings before the command", Repeat("(100%) SH (50% (off)) SH\r\n", 300) + "10 SETLFI\r\n"},
        {"a comment opening a string on the command's line", filler + "% (\n10 SETLFI (x\ny) SH\n"},
        {"CR line ends", Repeat("(a) SH\r", 300) + "10 SETLFI\r(b\rc) SH\r"},
        {"Shift-JIS bytes in strings", Repeat("(\x82\xA0\x95\x5C\x5C) SH\n", 300) + "10 SETLFI\n"},
    };
    for (const auto& t : texts) {
        SCOPED_TRACE(t.name);
        const wxString text = Bytes(t.text);
        const int length = int(text.length());
        std::vector<int> cursors = {0, 1, 2, length - 2, length - 1, length, length + 5};
        for (int c = 3; c < length; c += 211) cursors.push_back(c);
        for (const int cursor : cursors) {
            SCOPED_TRACE(cursor);
            Prepared p = Prepare(text, cursor);
            const WholeTextReading whole = ReadWholeText(text, cursor);
            EXPECT_EQ(p.request->m_word, whole.word);
            EXPECT_EQ(p.request->m_keywordPos, whole.keywordPos);
            EXPECT_EQ(p.request->m_stepBack, whole.stepBack);
            EXPECT_EQ(p.request->m_lineStartsInString, whole.lineInString);
            // The owner search over the part of the text, and over all of it.
            const EditRequest::OwnerSearch part = p.request->FindOperandOwner();
            p.request->m_scanTo = 0;
            const EditRequest::OwnerSearch all = p.request->FindOperandOwner();
            EXPECT_EQ(part.colourOwner, all.colourOwner);
            EXPECT_EQ(part.drawingOwner, all.drawingOwner);
            EXPECT_EQ(part.textFlowAllowed, all.textFlowAllowed);
        }
    }
}

// The owner of an operand further away than the part of the text lexed
// around the cursor: the search goes on over the whole text.
TEST_F(SmedTest, OwnerFarFromTheCursorIsFound) {
    const std::string numbers = Repeat("1\n", 3000);
    Prepared forward = Prepare(Bytes("/Red\n" + numbers + "SETZEBRA\n"), 2);
    EXPECT_TRUE(forward.request->FindOperandOwner().colourOwner);
    Prepared drawing = Prepare(Bytes("0 0 10 10 /Red\n" + numbers + "/V DRAWB\n"), 12);
    const EditRequest::OwnerSearch d = drawing.request->FindOperandOwner();
    EXPECT_FALSE(d.drawingOwner);
    EXPECT_TRUE(d.textFlowAllowed);
    const std::string table = "/ColorTable [\n" + numbers + "/Red ] SETPARAMS\n";
    Prepared backward = Prepare(Bytes(table), int(table.find("/Red")) + 2);
    EXPECT_TRUE(backward.request->FindOperandOwner().colourOwner);
}

// Shift-JIS with backslash trail bytes: the cursor's byte, the character
// count and the string form are those of the former lex into characters.
TEST_F(SmedTest, MultiByteCursorMatchesTheCharacterLex) {
    zorptest::EnvOverride sjis("ZORP_CODEPAGE", "932");
    const long encoding = CodePageToEncodingType(932);
    const std::string texts[] = {
        "AB \x95\x5C Z\n(\x83\x5C\x5C) \x82\xA0\n",          // one bare, one escaped
        "\x95\x5C",                                          // a bare one at the very end
        "(\x95\x5C\x5C) (\x83\x5C\x5C)\n",                   // all escaped: no conversion
        "\x82\xA0\x82\n\xB1 \x95\x5C\x95\x5C\x5C\x5C \xFF\x5C", // a cut character, kana, runs
        "",
    };
    for (const std::string& raw : texts) {
        const wxString text = Bytes(raw);
        MBCS_Tokenizer chars(text, encoding, -1);
        const long count = chars.GetCharCount();
        for (long cursor = 0; cursor <= count + 1; ++cursor) {
            SCOPED_TRACE(raw);
            SCOPED_TRACE(cursor);
            // The former step: the character's start, the last one's past the end.
            long b = 0;
            if (count > 0) {
                const long index = std::min(cursor, count);
                b = chars.GetToken(index).GetStartPos();
                if (b < 0) b = chars.GetToken(index - 1).GetStartPos();
            }
            wxString form = text;
            long formCursor = b;
            const bool convert = !chars.Is_PSF();
            if (convert) {
                const wxString head = MBCS_Tokenizer(text.Left(size_t(b)), encoding, -1).Get_PSF_String(false, false);
                form = head + MBCS_Tokenizer(text.Mid(size_t(b)), encoding, -1).Get_PSF_String(false, false);
                formCursor = long(head.length());
            }
            Prepared p = Prepare(text, int(cursor), "mis", "", 1, 50);
            EXPECT_EQ(p.converted, convert);
            EXPECT_EQ(p.text, form);
            EXPECT_EQ(p.request->m_cursorPos, formCursor);
            EXPECT_EQ(p.request->m_textChars, count);
            EXPECT_EQ(p.request->m_cursorChar, b < long(text.length()) ? std::max(0L, chars.GetTokenIndex(b)) : 0);
        }
    }
}

// The context rules read the whole text: a block or a procedure far from
// the cursor still counts.
TEST_F(SmedTest, ContextRulesOverALargeText) {
    const std::string filler = Repeat("100 200 moveto (a line) show\n", 300);
    const std::string rpe = filler + "BEGINRPE 1\n" + filler + "/K FROMLINE\nY\n" + filler + "ENDRPE\nZ\n";
    Prepared inside = Prepare(Bytes(rpe), int(rpe.find("Y\n")));
    EXPECT_TRUE(inside.request->m_insideRPE);
    EXPECT_TRUE(inside.context.fromLineFound);
    Prepared after = Prepare(Bytes(rpe), int(rpe.size()) - 2);
    EXPECT_FALSE(after.request->m_insideRPE);
    // A page procedure: in a job descriptor ticket, and before a SETJDT.
    const std::string form = "X\n{\n" + filler + "Y\n} SETFORM\nZ\n";
    EXPECT_TRUE(Prepare(Bytes(form), int(form.find("Y\n")), "jdt").context.markingOn);
    EXPECT_FALSE(Prepare(Bytes(form), int(form.size()) - 2, "jdt").context.markingOn);
    const std::string jdt = "X\n{\n" + filler + "Y\n}\nENDPAGE\n} SETJDT\n";
    EXPECT_TRUE(Prepare(Bytes(jdt), int(jdt.find("Y\n"))).request->m_insertInLine);
    EXPECT_FALSE(Prepare(Bytes(jdt), int(jdt.size()) - 2).request->m_insertInLine);
    const std::string dbm = filler + "A\n" + filler + "STARTDBM\nB\n";
    EXPECT_FALSE(Prepare(Bytes(dbm), int(dbm.size()) - 2).context.outputOn);
    EXPECT_TRUE(Prepare(Bytes(dbm), 10).context.outputOn);
}

// The scan of the context step passes plain lines over: its tokens and
// restart point are those of a scan that cuts every token, for look-ups in
// order and back.
TEST_F(SmedTest, SourceScanCutsTheTokensOfAWholeScan) {
    std::vector<std::string> texts = {
        Repeat("100 200 moveto (a (b) line) show\r\n", 200) + "(open\n" + Repeat("x SH\n", 50) + ") SH\n",
        Repeat("1 SETLFI % c (\n(s\\\n) SH\n<41\n42>\n", 100),
        Repeat("A\n%%QMF (x\n", 100) + Repeat("(y) B\r", 100),
        "", "\n", "X", "(never closed\n1 SETLFI\n",
    };
    std::mt19937 rng(1216);
    const char* const pieces[] = {"a ", "(", ")", "\\", "%", "<", ">", "\n", "\n", "\r", "%%QMF ", "(x) ", "\x5C"};
    std::uniform_int_distribution<size_t> pick(0, sizeof pieces / sizeof pieces[0] - 1);
    for (int round = 0; round < 200; ++round) {
        std::string text;
        for (int i = 0; i < 1 + round; ++i) text += pieces[pick(rng)];
        texts.push_back(text);
    }
    for (const std::string& text : texts) {
        SCOPED_TRACE(text.substr(0, 60));
        std::vector<zorplex::ScanToken> all;
        {
            zorplex::Scanner scanner(text.data(), text.size());
            zorplex::ScanToken t{0, 0, 0};
            while (scanner.Next(t)) all.push_back(t);
        }
        const size_t n = text.size();
        for (const size_t limit : {size_t(0), n / 3, n}) {
            // Positions in order, then one back, then the end.
            const std::vector<size_t> looks[] = {{n / 4, n / 2, n / 2 + 1, n - std::min(n, size_t(2))},
                                                 {n / 2, n / 5, n}};
            for (const auto& positions : looks) {
                SourceScan scan(ZORPLexBytes(Bytes(text)), limit);
                size_t furthest = 0;
                for (const size_t at : positions) {
                    SCOPED_TRACE(at);
                    zorplex::ScanToken got{0, 0, 0};
                    const bool found = scan.TokenAt(at, got);
                    const auto holding = std::find_if(all.begin(), all.end(),
                                                      [&](const zorplex::ScanToken& t) { return at < t.end; });
                    ASSERT_EQ(found, at < n);
                    if (!found) continue;
                    EXPECT_EQ(got.start, holding->start);
                    EXPECT_EQ(got.end, holding->end);
                    EXPECT_EQ(got.type, holding->type);
                    furthest = std::max(furthest, holding->start);
                }
                // The last token start up to the limit, among those cut, in the line-start state.
                size_t restart = 0;
                bool lineStart = true;
                for (const zorplex::ScanToken& t : all) {
                    if (t.start > furthest) break;
                    if (lineStart && t.start <= limit) restart = t.start;
                    lineStart = text[t.end - 1] == '\n' && t.type != ZORPToken::BROKEN_STRING;
                }
                EXPECT_EQ(scan.Restart(), restart);
            }
        }
    }
}

// The cursor's walk over a large text, in two parts at once, is the walk
// from the start: the cursor's character and byte, the character count and
// every backslash trail byte, wherever the cursor lies against the cut.
TEST_F(SmedTest, CursorWalkInPartsIsTheWalkFromTheStart) {
    const long encoding = CodePageToEncodingType(932);
    // Lines of kana, kanji with 0x5C trail bytes and ASCII, past the size
    // that is walked in parts.
    std::string raw;
    for (int i = 0; raw.size() < (1u << 20) + 4000; ++i)
        raw += "(\x82\xA0\x95\x5C line " + std::to_string(i) + ") SH \x83\x5C\x5C\r\n";
    raw += "\x95\x5C";  // a cut character at the very end
    const wxString text = Bytes(raw);
    const long length = long(text.length());
    std::vector<long> wholeEnds;
    const long total = MBCS_WalkChars(encoding, text, 0, length, -1, &wholeEnds).chars;
    const long cut = long(text.find('\n', size_t(length / 2))) + 1;
    const long atCut = MBCS_WalkChars(encoding, text, 0, cut).chars;
    for (const long cursor : {0L, 1L, atCut - 1, atCut, atCut + 1, total / 3, total - 1, total, total + 3}) {
        SCOPED_TRACE(cursor);
        std::vector<long> ends;
        const CursorWalk walk = WalkToCursor(encoding, text, cursor, ends);
        const MBCS_Walk head = MBCS_WalkChars(encoding, text, 0, length, cursor);
        EXPECT_EQ(walk.head.chars, head.chars);
        EXPECT_EQ(walk.head.start, head.start);
        EXPECT_EQ(walk.head.previous, head.previous);
        EXPECT_EQ(walk.total, total);
        EXPECT_TRUE(ends == wholeEnds);
    }
}

// A large Shift-JIS text, its bytes narrowed while it is walked: with a bare
// backslash trail byte it is brought into string form and the word at the
// cursor is read from the new text; fully escaped it is read as given.
TEST_F(SmedTest, LargeMultiByteTextIsReadAsASmallOneIs) {
    zorptest::EnvOverride sjis("ZORP_CODEPAGE", "932");
    const long encoding = CodePageToEncodingType(932);
    std::string lines;
    for (int i = 0; lines.size() < (1u << 20) + 4000; ++i)
        lines += "(\x82\xA0 line " + std::to_string(i) + ") SH\r\n";
    const std::string tail = "(\x82\xA0) SH\r\n10 SETLFI\r\n(x) SH\r\n";
    for (const bool bare : {true, false}) {
        SCOPED_TRACE(bare);
        const std::string head = bare ? "(\x95\x5C) SH\r\n" : "(\x95\x5C\x5C) SH\r\n";
        const wxString text = Bytes(head + lines + tail);
        const long keyword = long(text.find("SETLFI")) + 2;
        const int cursor = int(MBCS_WalkChars(encoding, text, 0, keyword).chars);
        Prepared p = Prepare(text, cursor, "mis", "", 1, 50);
        EXPECT_EQ(p.converted, bare);
        EXPECT_TRUE(p.text == (bare ? Bytes("(\x95\x5C\x5C) SH\r\n" + lines + tail) : text));
        EXPECT_EQ(p.request->m_cursorPos, keyword + (bare ? 1 : 0));
        EXPECT_EQ(p.request->m_word, "SETLFI");
        EXPECT_FALSE(p.request->m_lineStartsInString);
        EXPECT_EQ(p.request->m_cursorChar, cursor);
    }
}
