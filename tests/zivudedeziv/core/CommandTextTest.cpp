// Command-text utilities, the text routines, name and variable tests and the
// keyword finder.
#include "SmedTestSupport.h"

#include "core/ZivudEdezivShared.h"

namespace {

// Splits at the blank alone and gathers every token. HasMoreTokens is asked before each NextToken,
// so a text without tokens gives an empty vector rather than one empty string.
std::vector<wxString> Tokens(const wxString& text, bool returnDelimiters) {
    MyStringTokenizer tk(text, " ", returnDelimiters);
    std::vector<wxString> out;
    while (tk.HasMoreTokens()) out.push_back(tk.NextToken());
    return out;
}

// Lets expected values be written as plain literals; the overload for wxArrayString brings results
// into the same type, so that EXPECT_EQ can compare the two directly.
std::vector<wxString> V(std::initializer_list<const char*> words) {
    std::vector<wxString> v;
    for (const char* w : words) v.push_back(w);
    return v;
}

std::vector<wxString> V(const wxArrayString& a) { return std::vector<wxString>(a.begin(), a.end()); }

std::vector<int> P(const wxArrayInt& a) { return std::vector<int>(a.begin(), a.end()); }

}  // namespace

TEST(SmedText, StringTokenizer) {
    EXPECT_EQ(Tokens("a b", false), V({"a", "b"}));
    EXPECT_EQ(Tokens("a b ", false), V({"a", "b"}));
    // One blank at the end adds nothing, but a second one leaves an empty token between the two. A
    // blank at the start is skipped without an empty token, as the next case shows.
    EXPECT_EQ(Tokens("a b  ", false), V({"a", "b", ""}));
    EXPECT_EQ(Tokens(" a", false), V({"a"}));
    // With delimiters returned, each blank is a token of its own, so the double blank at the end
    // gives two " " tokens and no empty one.
    EXPECT_EQ(Tokens("a b", true), V({"a", " ", "b"}));
    EXPECT_EQ(Tokens("a b ", true), V({"a", " ", "b", " "}));
    EXPECT_EQ(Tokens("a b  ", true), V({"a", " ", "b", " ", " "}));
    EXPECT_EQ(Tokens(" a", true), V({" ", "a"}));
    EXPECT_TRUE(Tokens("", false).empty());
    // A tokenizer without a text has to answer both calls harmlessly, and SetString must make the
    // same object usable afterwards.
    MyStringTokenizer empty;
    EXPECT_FALSE(empty.HasMoreTokens());
    EXPECT_EQ(empty.NextToken(), "");
    empty.SetString("x y", " \t\r\n", false);
    EXPECT_EQ(empty.NextToken(), "x");
}

TEST(SmedText, SplitLinesAndPadBlanks) {
    // The two kinds of line end count differently: "a\r\n" gives a second, empty line while "a\n"
    // does not, and the empty line inside "a\r\n\r\nb" is dropped.
    const struct {
        const char* text;
        std::vector<wxString> lines;
    } cases[] = {{"a\r\n\r\nb", V({"a", "b"})}, {"a\r\n", V({"a", ""})}, {"a\n", V({"a"})}, {"\na", V({"a"})},
                 {"", V({})}};
    for (const auto& c : cases) {
        wxArrayString lines;
        EXPECT_EQ(SplitLines(c.text, lines), int(c.lines.size())) << c.text;
        EXPECT_EQ(V(lines), c.lines) << c.text;
    }
    // The padding is the width less the length of the text, here 7 - 2 = 5 blanks. A text longer
    // than the width still gets one blank, so that what follows stays separated.
    EXPECT_EQ(PadBlanks(7, "F1"), "     ");
    EXPECT_EQ(PadBlanks(2, "ABC"), " ");
}

TEST_F(SmedTest, ParseCommandOperands) {
    const struct {
        const char* text;
        const char* cc;
        std::vector<wxString> operands;
        // A word's position is the offset of its first character. A string's contents carry the
        // offset of the closing parenthesis, the same as the ")" entry after them: in "(Hello
        // World) SH" both are 12, and SH is at 14.
        std::vector<int> positions;
    } cases[] = {
        {"(Hello World) SH", "", V({"(", "Hello World", ")", "SH"}), {0, 12, 12, 14}},
        {"[1 2] X", "", V({"[", "1", "2", "]", "X"}), {0, 1, 3, 4, 6}},
        {"1 2 % note\nX", "", V({"1", "2", "note", "X"}), {0, 2, 6, 11}},
        {"(a (b) c) SH", "", V({"(", "a (b) c", ")", "SH"}), {0, 8, 8, 10}},
        {"%%QMF 0 0 MOVETO", "", V({"0", "0", "MOVETO"}), {6, 8, 10}},
        {"+%%QMF 0 0 MOVETO", "+", V({"0", "0", "MOVETO"}), {7, 9, 11}},
        {"X %%QMF", "", V({"X"}), {0}},
        {"(a) ) X", "", V({"(", "a", ")", "a", ")", "X"}), {0, 2, 2, 4, 4, 6}},
        {"[1\n2]", "", V({"[", "1", "\n", "2", "]"}), {0, 1, 2, 3, 4}},
        // Strings as the lexer reads them: an escape takes the next character.
        {"(a\\)b) SH", "", V({"(", "a\\)b", ")", "SH"}), {0, 5, 5, 7}},
        {"(a\\(b) SH", "", V({"(", "a\\(b", ")", "SH"}), {0, 5, 5, 7}},
        {"(a\\\\) SH", "", V({"(", "a\\\\", ")", "SH"}), {0, 4, 4, 6}},
        {"(%[) X", "", V({"(", "%[", ")", "X"}), {0, 3, 3, 5}},
        {"() X", "", V({"(", ")", "X"}), {0, 1, 3}},
    };
    Prepared p = Prepare("X", 0);
    RecordingRequest& r = *p.request;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        // One request serves every case, so the prefix is set each time; otherwise the "+" of one
        // case would carry over into the next.
        r.m_ccPrefix = c.cc;
        // The parse takes a text it may change: with true as its last argument it cuts the
        // trailing text off, as the next test shows.
        wxString text = c.text;
        wxArrayString operands;
        EXPECT_EQ(r.ParseCommandOperands(text, operands, false), int(c.operands.size()));
        EXPECT_EQ(V(operands), c.operands);
        // The parse leaves the offsets in OperandPositions, not in an argument, so they have to be
        // read before another parse replaces them. Entry i belongs to operand i.
        EXPECT_EQ(P(OperandPositions), c.positions);
    }
    // None of the cases may raise a message, which also makes sure that the single box counted
    // below comes from the dangling string.
    EXPECT_TRUE(r.boxes.empty());
    wxString dangling = "(abc SH";
    wxArrayString operands;
    // Without a closing parenthesis the string swallows the rest of the text, SH included, and no
    // ")" operand follows. Its position is 7, the length of the text, where the parenthesis would
    // have stood.
    EXPECT_EQ(r.ParseCommandOperands(dangling, operands, false), 2);
    EXPECT_EQ(V(operands), V({"(", "abc SH"}));
    EXPECT_EQ(OperandPositions[1], 7);
    // An ASSERT, since the lines after it index the first box.
    ASSERT_EQ(r.boxes.size(), 1u);
    EXPECT_EQ(r.boxes[0].text, "Dangling literal string found");
    EXPECT_EQ(r.boxes[0].caption, "Warning: ZORP Command Parsing");
}

TEST_F(SmedTest, CutTrailingTextAndRestOfLine) {
    Prepared p = Prepare("A\n1 2 SETLFI % note\nB\n", 8);
    RecordingRequest& r = *p.request;
    wxString line = r.m_line;
    wxArrayString operands;
    r.ParseCommandOperands(line, operands, true);
    EXPECT_EQ(r.m_trailingText, " % note");
    // The passed line itself is shortened: the comment and the blank before it move to
    // m_trailingText, so that joining the two gives the full line again.
    EXPECT_EQ(line, "1 2 SETLFI");
    EXPECT_EQ(r.m_operandsColumn, 0);
    // Cleared so that the next check sees what CollectRestOfLine finds by itself, not what the
    // parse left behind.
    r.m_trailingText.clear();
    r.CollectRestOfLine();
    EXPECT_EQ(r.m_trailingText, " % note");

    // A string that runs on past the line end: the rest stops at the line
    // end, where the kept text begins.
    for (const char* eol : {"\n", "\r\n", "\r"}) {
        const wxString text = wxString("/F 12 SETFONT (a") + eol + "b) SH" + eol;
        Prepared s = Prepare(text, 8);
        s.request->m_trailingText.clear();
        s.request->CollectRestOfLine();
        EXPECT_EQ(s.request->m_trailingText, " (a") << eol;
    }

    // A line that begins inside a string of the line before: that string's
    // end is one operand, its blanks kept.
    Prepared tail = Prepare("(a\nb  \\) c) SH 1 2 MOVETO\n", 20);
    // The operand list below depends on this state: the text up to the first unescaped ")" is
    // taken as string contents, with no "(" entry before it. The "\)" does not end the string.
    ASSERT_TRUE(tail.request->m_lineStartsInString);
    line = tail.request->m_line;
    tail.request->ParseCommandOperands(line, operands, true);
    EXPECT_EQ(V(operands), V({"b  \\) c", ")", "SH", "1", "2", "MOVETO"}));
    // Here the string is closed on its own line, so the next line starts outside it.
    EXPECT_FALSE(Prepare("(a)\nb SH\n", 5).request->m_lineStartsInString);
}

// A splice that would take NUL bytes out of the text (the lexer reads them as
// token breaks, so no builder gives them back) is told apart.
TEST_F(SmedTest, CommandSpliceDropsNul) {
    Prepared p = Prepare("X", 0);
    EditRequest& r = *p.request;
    // The NUL is added as a wxUniChar because inside the literal it would end the C string, and
    // the rest of the text would be lost.
    r.m_text = wxString("a\n10") + wxUniChar(0) + " 20\n30 MOVETO\nb";
    r.m_replaceStart = 2;
    // The end is exclusive: it points at the line break before "b", so the range covers both lines
    // from "10" to "MOVETO".
    r.m_replaceEnd = int(r.m_text.find("\nb"));
    r.m_commandText = "10 20\n30 MOVETO";
    EXPECT_TRUE(r.CommandSpliceDropsNul());
    // The command is now the range itself, NUL included, so replacing it loses nothing.
    r.m_commandText = r.m_text.Mid(2, size_t(r.m_replaceEnd - 2));
    EXPECT_FALSE(r.CommandSpliceDropsNul());
    // A NUL outside the replaced range stays anyway.
    r.m_replaceStart = int(r.m_text.find("30"));
    r.m_commandText = "30 MOVETO";
    EXPECT_FALSE(r.CommandSpliceDropsNul());
}

TEST_F(SmedTest, AppendStringsJoinsWithoutBlanksInsideParentheses) {
    Prepared p = Prepare("X", 0);
    wxArrayString words;
    for (const char* w : {"(", "x", ")", "y"}) words.Add(w);
    const struct {
        // Index of the last word to append, inclusive. -1 appends nothing, and 9 stops at the last
        // word, index 3.
        int last;
        const char* out;
    } cases[] = {{2, "(x) "}, {-1, ""}, {3, "(x) y "}, {9, "(x) y "}};
    for (const auto& c : cases) {
        // Text already present must survive, as the words are added behind it. A blank follows
        // each word except "(" and one that stands before ")", hence "(x) ".
        wxString out = "pre ";
        p.request->AppendStrings(c.last, out, words);
        EXPECT_EQ(out, wxString("pre ") + c.out) << c.last;
    }
}

TEST_F(SmedTest, VariableTests) {
    Prepared p = Prepare("X", 0, "mis",
                         "rpeinfo -1 -1\nvar /S stringtype\nvar /I integertype\nvar /SI stringtype\n"
                         "var /SI integertype\nvar /VARX\nvar /^CARET stringtype\ndbf /AMOUNT 12\ndbf /RATE 1.5\n"
                         "dbf /NAME (Smith)\ndbf /X abc\n");
    RecordingRequest& r = *p.request;
    const struct {
        const char* name;
        // The tests are independent, not steps of one classification: BPCOUNT is a system variable
        // without being known, and SI, declared with two types, answers as string and as integer
        // but not as numeric. VARX, declared without a type, does the same. For dbf names the
        // value decides: 12 is integer and numeric, 1.5 only numeric, (Smith) neither.
        bool known, string, numeric, integer, system, params;
    } cases[] = {
        {"QMFVER", true, false, false, false, true, false},
        {"^ANY", true, false, false, true, false, false},
        {"BPCOUNT", false, false, true, true, true, false},
        {"", false, false, false, false, false, false},
        {"S", true, true, false, false, false, true},
        {"I", false, false, true, true, false, true},
        {"SI", true, true, false, true, false, true},
        {"-X", false, false, true, false, false, false},
        {"#1", false, false, true, false, false, false},
        {"AMOUNT", true, false, true, true, false, false},
        {"RATE", true, false, true, false, false, false},
        {"NAME", true, false, false, false, false, false},
        {"XML", true, false, false, false, true, false},
        {"VARX", true, true, false, true, false, true},
        {"D_DWL", true, false, false, false, false, false},
        {"A B", false, false, false, false, false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(r.IsKnownVariable(c.name), c.known);
        EXPECT_EQ(r.IsStringVariable(c.name), c.string);
        EXPECT_EQ(r.IsNumericVariable(c.name), c.numeric);
        EXPECT_EQ(r.IsIntegerVariable(c.name), c.integer);
        EXPECT_EQ(r.IsSystemVariable(c.name), c.system);
        EXPECT_EQ(r.IsParamsVariable(c.name), c.params);
    }
    EXPECT_TRUE(r.IsCaretVariable("^X"));
    EXPECT_TRUE(r.IsDateTimeVariable("T_TZN"));
    EXPECT_TRUE(r.IsXMLSystemVariable("XMLATN"));
    // Starts at a value that none of the checks expects, so a call that left it unset would show.
    // The kind follows the field's value: 1 for 12, 2 for 1.5, 3 for (Smith) and 0 for abc.
    int kind = -1;
    EXPECT_TRUE(r.GetDataFieldKind("AMOUNT", &kind));
    EXPECT_EQ(kind, 1);
    EXPECT_TRUE(r.GetDataFieldKind("RATE", &kind));
    EXPECT_EQ(kind, 2);
    EXPECT_TRUE(r.GetDataFieldKind("NAME", &kind));
    EXPECT_EQ(kind, 3);
    EXPECT_TRUE(r.GetDataFieldKind("X", &kind));
    EXPECT_EQ(kind, 0);
    EXPECT_FALSE(r.GetDataFieldKind("NONE", &kind));
}

TEST_F(SmedTest, NameTests) {
    Write("src/qmf.gep", "/RED 1 0 0 SETCOL\n/BOX1 2 BLACK 0 WHITE SETGEP\n/DOTS 1 SETPAT\n");
    Write("src/qmf.bat", "/UL [ 1 ] SETBAT");
    Prepared p = Prepare("X", 0, "mis", "rpeinfo -1 -1\nixf /F1 1 /Times\nixc /C1 x\nixb /B1 y\nftl /F9 /Courier 0\n");
    RecordingRequest& r = *p.request;
    r.m_fontKeyNames = "/NAME\n";
    // Names are passed as variables because IsFontName may rewrite its argument: F9 stays as it
    // is, while NAME takes the slash form listed in m_fontKeyNames.
    wxString twelve = "12";
    EXPECT_FALSE(r.IsFontName(twelve));
    wxString f9 = "F9";
    EXPECT_TRUE(r.IsFontName(f9));
    EXPECT_EQ(f9, "F9");
    wxString name = "NAME";
    EXPECT_TRUE(r.IsFontName(name));
    EXPECT_EQ(name, "/NAME");
    wxString tilde = "~REG";
    EXPECT_TRUE(r.IsFontName(tilde));

    EXPECT_TRUE(r.IsColorSpec("(0 0 1)"));
    EXPECT_TRUE(r.IsColorSpec("/RED~50"));
    EXPECT_FALSE(r.IsColorSpec("GREEN"));
    // The list holds the name with its slash, so the bare ONLY is no match.
    r.m_colorNames = "/ONLY\n";
    EXPECT_FALSE(r.IsColorSpec("ONLY"));
    EXPECT_TRUE(r.IsPatternSpec("/DOTS"));
    // GEP names are matched without the slash, unlike index font names, which are accepted in both
    // forms below.
    EXPECT_TRUE(r.IsGEPName("BOX1"));
    EXPECT_FALSE(r.IsGEPName("/BOX1"));
    EXPECT_TRUE(r.IsBATName("UL"));
    EXPECT_TRUE(r.IsIndexFontName("/F1"));
    EXPECT_TRUE(r.IsIndexFontName("F1"));
    EXPECT_FALSE(r.IsIndexFontName(""));
    EXPECT_TRUE(r.IsIndexColorName("C1"));
    EXPECT_TRUE(r.IsIndexBATName("/B1"));
    EXPECT_TRUE(r.IsListedName("FORMAT"));
    // One listed word among several is enough; VAR1 alone is not listed.
    EXPECT_TRUE(r.ContainsListedName("VAR1 FORMAT"));
    EXPECT_FALSE(r.ContainsListedName("VAR1"));

    // LookupOperand strips the parentheses from the operand in place and gives the row of its
    // table through the index.
    wxString collate = "(COLLATE_on)";
    int index = -1;
    EXPECT_TRUE(r.LookupOperand(collate, &index));
    EXPECT_EQ(collate, "COLLATE_on");
    EXPECT_EQ(index, 0);
    wxString point = "POINT";
    EXPECT_TRUE(r.LookupOperand(point, &index));
    EXPECT_EQ(index, 12);  // the first row that lists it
    wxString one = "1";
    EXPECT_FALSE(r.LookupOperand(one, &index));
    EXPECT_TRUE(r.IsKeywordOnlyCommand("NEWFRAME"));
    EXPECT_FALSE(r.IsKeywordOnlyCommand("NEW"));
    EXPECT_TRUE(r.IsNoDialogCommand("%%QMF"));
}

TEST_F(SmedTest, ColourValues) {
    Prepared p = Prepare("X", 0);
    // A single number has to lie within range (0.5 passes, 2 does not), and an array may hold two,
    // three or four numbers, not five. A closing name fixes the count: /SCS_C goes with one
    // number, /SCS_CM with two.
    const struct {
        const char* value;
        bool colour;
    } cases[] = {{"0.5", true},          {"2", false},           {"[1 0 0]", true},
                 {"[0 0 0 1]", true},    {"[0.5 0.5]", true},    {"[0.3 /SCS_C]", true},
                 {"[0.3 0.4 /SCS_C]", false}, {"[1 0 0 0 0]", false}, {"[0.3 0.4 /SCS_CM]", true},
                 {"[1 x 0]", false},     {"(1 0 0)", false},     {"", false}};
    for (const auto& c : cases) EXPECT_EQ(p.request->IsColorValue(c.value), c.colour) << c.value;
}

TEST(SmedText, KeywordFinder) {
    // No request is prepared here, so the marker is set by hand. It keeps "%%QMF SETFORM" from
    // being read as a comment, and the keyword is found at 6.
    CurrentNmpMarker = "%%QMF";
    const struct {
        const char* text;
        int start;
        int forward;
    } forward[] = {
        {"SETFORM X", 0, 0},
        {"XSETFORM", 0, -1},
        {"(SETFORM)", 0, -1},
        {"A % note SETFORM", 0, -1},
        {"%%QMF SETFORM", 0, 6},
        {"% comment\nSETFORM", 0, 10},
        {"% c\n(text SETFORM", 0, -1},
        {"% c\n(text) SETFORM", 0, 11},
        {"(text SETFORM", 0, 6},  // no "%" before it: no string test
        {"%x SETFORM SETFORM", 0, -1},
        {"SETFORM SETFORM", 1, 8},
    };
    for (const auto& c : forward) EXPECT_EQ(FindKeywordForward("SETFORM", c.text, c.start), c.forward) << c.text;

    // "ETA" at 7 ends at 9, before 10; at 8 it would end at 10.
    EXPECT_EQ(FindKeywordBackward("ETA", "1234567 ETA x", 10), -1);
    EXPECT_EQ(FindKeywordBackward("ETA", "123456 ETA x", 10), 7);
    // The match nearest before the position wins, provided its last character lies before it. The
    // second ETA ends at 8, so position 9 finds it and position 8 falls back to the one at 0.
    EXPECT_EQ(FindKeywordBackward("ETA", "ETA x ETA", 9), 6);
    EXPECT_EQ(FindKeywordBackward("ETA", "ETA x ETA", 8), 0);
    EXPECT_EQ(FindKeywordBackward("ETA", "ETA", 0), -1);
}

TEST(SmedText, PositionTests) {
    CurrentNmpMarker = "%%QMF";
    const wxString form = "{ A } SETFORM";
    // Position 2 is the A between the braces, 0 is the opening brace itself, which does not count
    // as inside, and 8 lies within the keyword after the block.
    EXPECT_TRUE(IsInsideBlockBefore("SETFORM", form, 2));
    EXPECT_FALSE(IsInsideBlockBefore("SETFORM", form, 0));
    EXPECT_FALSE(IsInsideBlockBefore("SETFORM", form, 8));

    const wxString tag = "BTA /t { A } { B } ETA";
    EXPECT_TRUE(IsInsideTagAction(tag, 9));
    EXPECT_FALSE(IsInsideTagAction(tag, 12));  // between the two blocks
    EXPECT_FALSE(IsInsideTagAction("A B", 1));

    const wxString def = "/X { A { B } C } QMFRESDEF";
    // The inner braces have to be paired off first: position 5 is in the outer block, which closes
    // only at 15, just before the keyword. Position 26 is the end of the text, with no keyword
    // left to follow.
    EXPECT_TRUE(IsInsideProcBeforeNext("QMFRESDEF", def, 5));
    EXPECT_FALSE(IsInsideProcBeforeNext("QMFRESDEF", "A B QMFRESDEF", 1));
    EXPECT_FALSE(IsInsideProcBeforeNext("QMFRESDEF", def, 26));
    EXPECT_TRUE(ConfirmPageMarkingInsert("A B", 1));  // not inside: no question
}

namespace {

// Stands in for the help controller and only notes the terms looked up, so the test can tell which
// refusals led to a search.
class HelpRecorder : public HelpController {
public:
    HelpRecorder() : HelpController(wxString(), wxString()) {}
    void SearchReferenceManual(const wxString& term) override { terms.push_back(term); }
    std::vector<wxString> terms;
};

}  // namespace

TEST_F(SmedTest, RefusalsOfferTheReferenceManual) {
    Prepared p = Prepare("X", 0);
    RecordingRequest& r = *p.request;
    HelpRecorder help;
    r.m_help = &help;
    // Answers for the question boxes in order: yes for the SETFONT error, no for the SETKERN one.
    // The third box has only an OK button, so it asks nothing.
    r.answers = {wxID_YES, wxID_NO};
    r.ShowZivudEdezivError("SETFONT", "Bad font.");
    r.ShowParamsError("SETKERN");
    r.ShowInsideRPEError();
    ASSERT_EQ(r.boxes.size(), 3u);
    EXPECT_EQ(r.boxes[0].text, "Bad font.\n\nWould you like to see the Help for this command?");
    EXPECT_EQ(r.boxes[0].caption, "Unable to ZivudEdeziv");
    EXPECT_TRUE(r.boxes[0].style & wxYES_NO);
    EXPECT_EQ(r.boxes[1].text, "Error in Command Parameters.\n\nWould you like to see the Help for this command?");
    EXPECT_EQ(r.boxes[2].text, "Can't ZivudEdeziv commands inside an RPE definition");
    EXPECT_TRUE(r.boxes[2].style & wxOK);
    // Only the question answered with yes may start a search, so SETKERN must be absent.
    EXPECT_EQ(help.terms, std::vector<wxString>{"SETFONT"});
}
