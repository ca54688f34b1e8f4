// The run-time's language words through the service and real Ghostscript:
// variables and expressions, control flow, dates, database, line and XML
// modes, records, job settings, and the errors that name the command.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "RuntimeJobFixture.h"
#include "TestUtil.h"
#include "ZORPServiceInterface.h"

namespace {

// One service per test; jobs print results as "OUT <value>" lines into the
// back channel.
class RuntimeData : public zorptest::RuntimeJob {
protected:
    // Writes a file beside the jobs; its path.
    std::string File(const std::string& name, const std::string& text) {
        const std::string path = dir.Join(name);
        // EXPECT_TRUE and not ASSERT_TRUE, because a fatal assertion returns without a value and
        // cannot stand in a function that returns a string. A failed write is recorded, the path
        // is still handed back and the test goes on.
        EXPECT_TRUE(zorptest::WriteFile(path, text));
        return path;
    }
};

// Job header that defines P, which takes the top operand and prints it on a line of its own.
// Strings go out through print, other types through =only, so 5 P and (5) P both give "OUT 5".
// Cases that care about the type therefore print the result of the type operator instead. The
// doubled backslash leaves \n for the PostScript string to read.
const char kPrint[] = "%!\nQMF\n/P { (OUT ) print dup type /stringtype eq { print } { =only } ifelse (\\n) print } def\n";

// One table row: the job's text after its header, and the text looked for. That is the value after
// "OUT " in the tests of results, and the error with its command after "BeginError: " in the test
// of wrong operands.
struct Expression {
    const char* job;
    const char* out;
};

// Several expected values are joined or counted. SHIFTDATE moves 20 February 2024 by 10 days over
// the leap day to 1 March, so month 3 and day 1 joined by CS read "31". DAYS counts from 1 January
// 1970 as 0: 54 years of 365 days are 19710, 13 leap days make 19723, and 14 more reach 15 January
// 2024 at 19737. VSUB3 puts 40 behind the 1 to make 140, and 2 add gives 142.
TEST_F(RuntimeData, ExpressionsGiveTheirValues) {
    const Expression cases[] = {
        {"/VARa 5 SETVAR /VARa 7 /INI SETVAR VARa P", "5"},
        {"/VARa 5 SETVAR /VARa 7 SETVAR VARa P", "7"},
        {"/VARn (World) SETVAR (Hi $$VARn. $$NOPE.) VSUB P", "Hi World $$NOPE."},
        {"/VARc (RED) SETVAR ($$VARc.) VSUB2 type P", "nametype"},
        {"/VARk 40 SETVAR (1) ($$VARk.) VSUB3 2 add P", "142"},
        {"/VARc (RED) SETVAR (F) ($$VARc.) VSUB3 /WKItype get P", "color"},
        {"(%05.2f|%-4d|%x|%s) [3.14159 42 255 (s)] FORMAT P", "03.14|42  |ff|s"},
        {"7 (%d items) FORMAT P", "7 items"},
        {"(abc def) CASEUP P", "ABC DEF"},
        {"(hello big world) CASETI P", "Hello Big World"},
        {"(ABC) CASELOW P", "abc"},
        // Shift_JIS: the second byte of a double-byte character stays as it is
        {"(\x82\x61" "a\x95\x61" "b) CASEUP P", "\x82\x61" "A\x95\x61" "B"},
        {"(\x82\x61" "bc de) CASETI P", "\x82\x61" "bc De"},
        {"(  x  ) BSTRIP P", "x"},
        {"(\"q\") QSTRIP P", "q"},
        {"(t  ) BTRIM P", "t"},
        {"(abcdef) 2 3 GETINTV P", "cde"},
        {"(abc) 5 2 GETINTV length P", "0"},
        {"(a-b-c) (-) (+-) REPLACE P", "a+-b+-c"},
        {"3 4 ADD P", "7"},
        {"(x) 4 ADD P", "x4"},
        {"(a) (b) CS P", "ab"},
        {"10 4 SUB 3 MUL 4 DIV P", "4.5"},
        {"2.5 ROUND P", "3"},
        {"(a) (A) CIEQ P", "true"},
        {"(a) (A) CINE P", "false"},
        {"1234567 TRIO P", "1,234,567"},
        {"(-1234.50) TRIO P", "-1,234.50"},
        {"(123) TRIO P", "123"},
        {"(abc) SLENGTH P", "3"},
        {"3725 HMS P", "01:02:05"},
        {"[1970 1 2] DAYS P", "1"},
        {"[2024 1 15] DAYS P", "19737"},
        {"[2024 2 20] 10 SHIFTDATE dup 1 get exch 2 get CS P", "31"},
        {"[2008 12 31 23 59 59] SETDATE GETDATE D_YYYY D_MO D_DD D_DWL T_HH T_SS 5 { CS } repeat P",
         "20081231Wednesday2359"},
        {"[2008 12 31] SETDATE 1 SHIFTDATE D_YYYY D_DOY CS P", "20091"},
        {"/VARa 1 SETVAR /VARa EXIST P", "true"},
        {"/VARa 1 SETVAR /VARa RELVAR /VARa EXIST P", "false"},
        {"[1 2] 1 GETITEM P", "2"},
        {"(abc) 1 GETITEM P", "b"},
        {"WKIVER type P", "stringtype"},
        {"POINT SETUNIT PAGEW P", "612.0"},
        {"POINT SETUNIT 10 20 MOVETO HPOS P", "10.0"},
        {"/NHE 10 SETFONT POINT SETUNIT (ab) 100 PLINES P", "1"},
    };
    for (const Expression& c : cases) {
        EXPECT_EQ(0, Run(std::string(kPrint) + c.job + "\n")) << c.job << "\n" << errors.error;
        // The value is searched together with "OUT " before it and the line end after it, so a
        // longer result such as 57 cannot pass for 5.
        EXPECT_NE(std::string::npos, Channel().find(std::string("OUT ") + c.out + "\n"))
            << c.job << "\n" << Channel();
    }
}

// Branches and loops are combined so that a skipped part holds an IF, ELSE or ENDIF of its own,
// which must not be taken for the outer one's. BREAK and quit leave from inside an open IF; after
// the BREAK, WKIifs must be empty again. The loop case with 2 times 3 rounds adds "t" and "e" in
// each, giving six pairs. The EXIT row has to stay last, since the check after the loop reads the
// channel of the last run.
TEST_F(RuntimeData, ControlFlowNestsAndSkips) {
    const Expression cases[] = {
        {"true IF (a) P ELSE (b) P ENDIF", "a"},
        {"false IF (a) P ELSE (b) P ENDIF", "b"},
        {"0 IF (a) P ENDIF (after) P", "after"},
        {"true IF false IF (x) P ELSE (inner) P ENDIF ENDIF", "inner"},
        {"false IF true IF (x) P ENDIF (y) P ELSE (outer) P ENDIF", "outer"},
        {"5 CASE 1 { (one) P } 5 { (five) P } { (other) P } ENDCASE", "five"},
        {"(z) CASE (a) { (one) P } { (other) P } ENDCASE", "other"},
        {"/VARn 0 SETVAR 3 { /VARn VARn 1 ADD SETVAR } REPEAT VARn P", "3"},
        {"/VARs () SETVAR /VARi [(a) (b) (c)] { /VARs VARs VARi CS SETVAR } FOREACH VARs P", "abc"},
        {"/VARn 0 SETVAR 9 { /VARn VARn 1 ADD SETVAR VARn 2 eq { BREAK } if } REPEAT VARn P", "2"},
        {"{ false IF (x) P ELSE (proc-else) P ENDIF } exec", "proc-else"},
        {"/F { 2 eq IF (two) P ENDIF } def 1 F 3 F 2 F", "two"},
        {"/VARs () SETVAR 2 { 3 { /VARs VARs (t) CS SETVAR false IF (x) P ELSE /VARs VARs (e) CS SETVAR ENDIF } "
         "REPEAT } REPEAT VARs P",
         "tetetetetete"},
        {"/VARi [1 2 3] { VARi 2 ge IF (ge2) P BREAK ENDIF } FOREACH WKIifs length P", "0"},
        {"true IF (quit) P quit ENDIF", "quit"},
        {"(a) P EXIT (b) P", "a"},
    };
    for (const Expression& c : cases) {
        EXPECT_EQ(0, Run(std::string(kPrint) + c.job + "\n")) << c.job << "\n" << errors.error;
        EXPECT_NE(std::string::npos, Channel().find(std::string("OUT ") + c.out + "\n"))
            << c.job << "\n" << Channel();
        // "x" is the mark printed in branches that must be skipped, so a new row may not print it
        // from a branch that is taken.
        EXPECT_EQ(std::string::npos, Channel().find("OUT x\n")) << c.job;
    }
    // EXIT ends the job
    EXPECT_EQ(std::string::npos, Channel().find("OUT b\n"));
    // deep nesting
    std::string deep = kPrint;
    // All 200 IFs are open at the same time when (deep) P runs. The second loop has to write just
    // as many ENDIFs, because an IF still open at the end of a job is an error.
    for (int i = 0; i < 200; ++i)
        deep += "true IF\n";
    deep += "(deep) P\n";
    for (int i = 0; i < 200; ++i)
        deep += "ENDIF\n";
    EXPECT_EQ(0, Run(deep)) << errors.error;
    EXPECT_NE(std::string::npos, Channel().find("OUT deep\n"));
}

TEST_F(RuntimeData, AnOpenIfIsReportedWithItsLine) {
    for (const char* job : {"%!\nQMF\n\ntrue IF\n(x) pop\n", "%!\nQMF\n\nfalse IF\n(x) pop\n"}) {
        EXPECT_NE(0, Run(job)) << job;
        EXPECT_NE(std::string::npos, errors.error.find("BeginError: syntaxerror in IF")) << errors.error;
        EXPECT_NE(std::string::npos, errors.error.find("(line 4)")) << errors.error;
    }
    // Here the IF is closed properly, but its condition does not exist: the error names the
    // variable, not IF.
    EXPECT_NE(0, Run("%!\nQMF\nVARnone IF (x) pop ENDIF\n"));
    EXPECT_NE(std::string::npos, errors.error.find("BeginError: undefined in VARnone")) << errors.error;
}

// A row names the command that refused its operands, or the unknown name if that is executed
// before the command is reached, as in 1 VARx SETVAR. Dates show the difference between the kinds:
// [2024 1] is too short and gives a rangecheck, 1.5 as a month gives a typecheck, and 30 February
// is a rangecheck even in the leap year 2008. In the FORMAT row the first call succeeds; the
// second asks for two values and gets one.
TEST_F(RuntimeData, WrongOperandsNameTheCommand) {
    const Expression cases[] = {
        {"(abc) SETGRID", "typecheck in SETGRID"},
        {"0 SETGRID", "rangecheck in SETGRID"},
        {"5 SETDBSEP", "typecheck in SETDBSEP"},
        {"(abc) SETDBSEP", "rangecheck in SETDBSEP"},
        {"[2008 2 30] SETDATE", "rangecheck in SETDATE"},
        {"[2024 1] DAYS", "rangecheck in DAYS"},
        {"[2024 1.5 15] DAYS", "typecheck in DAYS"},
        {"1 VARx SETVAR", "undefined in VARx"},
        {"1 2 SETVAR", "typecheck in SETVAR"},
        {"SETVAR", "stackunderflow in SETVAR"},
        {"(a) 1 SUB", "typecheck in SUB"},
        {"1 0 DIV", "undefinedresult in DIV"},
        {"(a) -1 2 GETINTV", "rangecheck in GETINTV"},
        {"(x) [1] FORMAT pop (%d %d) [1] FORMAT", "rangecheck in FORMAT"},
        {"garbage SETPAGESIZE", "undefined in garbage"},
        {"(a) 2 SETPAGESIZE", "typecheck in SETPAGESIZE"},
        {"5 SETSKIP", "typecheck in SETSKIP"},
        {"30 SETPARAMS", "typecheck in SETPARAMS"},
        {"[ 1 2 ] SETPARAMS", "typecheck in SETPARAMS"},
        {"[ 30 /3DAngle 30 ] SETPARAMS", "rangecheck in SETPARAMS"},
        {"[ 2 -1 0 ] SETRPEPREFIX", "rangecheck in SETRPEPREFIX"},
        {"1 2 GETFIELD", "typecheck in GETFIELD"},
        {"{ false IF (x) pop } exec", "syntaxerror in IF"},
        {"(none.dbm) STARTDBM", "undefinedfilename in STARTDBM"},
        {"(none.jdt) STARTLM", "undefinedfilename in STARTLM"},
        {"[ (a) ] STARTDBM", "typecheck in STARTDBM"},
    };
    for (const Expression& c : cases) {
        // The plain header is enough here, as nothing is printed: the run has to fail and the
        // error text has to hold the row's words.
        EXPECT_NE(0, Run(std::string("%!\nQMF\n") + c.job + "\n")) << c.job;
        EXPECT_NE(std::string::npos, errors.error.find(std::string("BeginError: ") + c.out))
            << c.job << "\n" << errors.error;
    }
}

TEST_F(RuntimeData, DatabaseModeRunsTheMasterOncePerRecord) {
    // The master ends in PAGEBRK, so each record it is run for gives one page and the page count
    // tells how many records were read.
    const std::string master = File("m.dbm",
                                    "%!\nPOINT SETUNIT ORITL /NHE 12 SETFONT\n72 72 MOVETO NAME SHL\n"
                                    "72 100 MOVETO (City: $$CITY.) VSUB SHL\nPAGEBRK\n%%EOF\n");
    // The first data line names the fields, and the %%QMF line is run as a command instead of
    // being read as a record. That leaves Anna, Bob and "Cy", three pages. The lines end in CR LF,
    // and neither character may end up in a field.
    EXPECT_EQ(0, Run("%!\nQMF\n(;) SETDBSEP\n(" + master +
                     ") STARTDBM\r\nNAME;CITY\r\nAnna;Paris\r\n%%QMF /VARx 1 SETVAR\r\n Bob ; Rome\r\n"
                     "\"Cy\";\xe4\xf6\r\n%%EOF\r\n"))
        << errors.error;
    // Fatal, since the loop below turns to pages 1 to 3.
    ASSERT_EQ(3, service->GetPageCount());
    // The back channel writes a blank inside a string as the four characters \040, hence the
    // doubled backslash, while the two high bytes of the last record come through as they are.
    const char* pages[3][2] = {{"(Anna)", "(City:\\040Paris)"},
                               {"(Bob)", "(City:\\040Rome)"},  // blanks stripped
                               {"(\"Cy\")", "(City:\\040\xe4\xf6)"}};  // quotes kept
    for (int page = 0; page < 3; ++page) {
        service->GotoPage(page + 1);
        for (const char* text : pages[page])
            EXPECT_NE(std::string::npos, Channel().find(text)) << page << " " << text << "\n" << Channel();
    }

    // data from a SETLMFILE file with an unterminated last line; quotes stripped
    const std::string m2 = File("m2.dbm", "%!\n(OUT ) print (A=$$A. B=$$B.) VSUB print (\\n) print\n");
    // The first line names the fields here too, and the separator is the colon although no
    // SETDBSEP is given: the semicolon set in the run before does not carry over.
    const std::string data = File("d.txt", "A:B\n\"1\":2\nlast:unterminated");
    // With SETLMFILE the records come from the named file, so the job has no data lines after
    // STARTDBM and no %%EOF.
    EXPECT_EQ(0, Run("%!\nQMF\n(" + data + ") SETLMFILE\nQSTRIP_on\n(" + m2 + ") STARTDBM\n")) << errors.error;
    EXPECT_NE(std::string::npos, Channel().find("OUT A=1 B=2\n")) << Channel();
    EXPECT_NE(std::string::npos, Channel().find("OUT A=last B=unterminated\n")) << Channel();

    // in-data command lines, with an IF of their own
    EXPECT_EQ(0, Run("%!\nQMF\n(" + m2 + ") STARTDBM\nA:B\n%%QMF false IF (OUT no\\n) print ELSE (OUT yes\\n) print ENDIF\n"
                     "1:2\n%%EOF\n"))
        << errors.error;
    // The IF on the %%QMF line is opened and closed within that line. Its condition is false, so
    // the ELSE part alone may print.
    EXPECT_NE(std::string::npos, Channel().find("OUT yes\n")) << Channel();
    EXPECT_EQ(std::string::npos, Channel().find("OUT no\n")) << Channel();

    // ticket and master: STARTTPM
    const std::string jdt = File("t.jdt", "%!\n/VARt (ticket) SETVAR\n");
    // Reading goes on as PostScript after %%EOF. The print there shows that a variable set by the
    // ticket still exists when STARTTPM is done.
    EXPECT_EQ(0, Run("%!\nQMF\n(" + jdt + ") (" + m2 + ") 0 STARTTPM\nA:B\nx:y\n%%EOF\n(OUT ) print VARt print (\\n) print\n"))
        << errors.error;
    EXPECT_NE(std::string::npos, Channel().find("OUT A=x B=y\n")) << Channel();
    EXPECT_NE(std::string::npos, Channel().find("OUT ticket\n")) << Channel();

    // a record longer than the buffer
    EXPECT_NE(0, Run("%!\nQMF\n10 SETBUFSIZE\n(" + m2 + ") STARTDBM\nA:B\n" + std::string(40, 'x') + ":y\n"));
    // The header line A:B fits into the 10 set by SETBUFSIZE; the record has 42 characters and
    // must be refused, not cut.
    EXPECT_NE(std::string::npos, errors.error.find("BeginError: rangecheck in STARTDBM")) << errors.error;

    // many records
    std::string many = "%!\nQMF\n(" + File("q.dbm", "%!\n/VARn NAME SETVAR\n") + ") STARTDBM\nNAME:X\n";
    // The master sets VARn from NAME in each record and prints nothing, which keeps the back
    // channel small.
    for (int i = 0; i < 100000; ++i)
        many += "N" + std::to_string(i) + ":v\n";
    many += "%%EOF\n(OUT ) print VARn print (\\n) print\n";
    EXPECT_EQ(0, Run(many)) << errors.error;
    // The records run from N0 to N99999, so the value left in VARn after %%EOF shows that the last
    // one was reached.
    EXPECT_NE(std::string::npos, Channel().find("OUT N99999\n"));
}

TEST_F(RuntimeData, LineModeFillsTheGridAndBreaksPages) {
    // A grid of 80 columns and 4 lines inside margins of 72 points. The page counts of several
    // runs below follow from these 4 lines.
    const std::string ticket =
        File("t.jdt", "%!\nPOINT SETUNIT PORT\n72 72 72 72 SETMARGIN\n80 4 SETGRID\n/NHE 10 SETFONT\n");
    // The form feed ends page 1 after two lines. "page two a", b, c and d then fill the four lines
    // of page 2, and e goes to page 3.
    EXPECT_EQ(0, Run("%!\nQMF\n(" + ticket +
                     ") STARTLM\r\nline one\r\nline two\r\n\fpage two a\r\nb\r\nc\r\nd\r\ne\r\n%%EOF\r\n"))
        << errors.error;
    EXPECT_EQ(3, service->GetPageCount());  // a form feed, then the grid's fourth line
    EXPECT_NE(std::string::npos, Channel().find("(line\\040one)")) << Channel();

    // two pages, the lines drawn through the RPE entries' fonts and colours
    const std::string rpe =
        File("r.jdt",
             "%!\nPOINT SETUNIT PORT\n72 72 72 72 SETMARGIN\n80 10 SETGRID\n/F1 /NHE 10 INDEXFONT\n"
             "/F2 /NHEB 14 INDEXFONT\n10 BEGINRPE\n1 FROMLINE\n  [0 0 0 0 0 12 0 4 /F2 RED]\n"
             "  [0 0 100 0 0 12 4 20 /F1 BLUE]\n3 FROMLINE\n  [0 0 0 0 0 12 0 80 /F1 BLACK]\nENDRPE\n/R1 INDEXRPE\n");
    EXPECT_EQ(0, Run("%!\nQMF\n(" + rpe + ") STARTLM\nHEADfirst\nsecond\nthird line\n\fnext page\n%%EOF\n"))
        << errors.error;
    // Three lines do not fill the grid of 10, so the second page comes from the form feed.
    EXPECT_EQ(2, service->GetPageCount());
    const std::string bc = Channel();
    EXPECT_NE(std::string::npos, bc.find("(HEAD)")) << bc;
    EXPECT_NE(std::string::npos, bc.find("(first)")) << bc;
    EXPECT_NE(std::string::npos, bc.find("(third\\040line)")) << bc;

    // a font of size 0 takes the grid's line pitch (the line-mode wizard's tickets
    // write one); without a grid it is an error naming the command
    const std::string zero =
        File("z.jdt",
             "%!\nPOINT SETUNIT PORT\n72 72 72 72 SETMARGIN\n80 10 SETGRID\n/F1 /NCR 0 INDEXFONT\n"
             "10 BEGINRPE\n1 FROMLINE\n  [0 0 0 0 0 12 0 80 /F1 BLACK]\nENDRPE\n/R1 INDEXRPE\n");
    // The ticket's INDEXFONT gives size 0 and its SETGRID supplies the pitch. The run has to
    // succeed and the text has to be drawn.
    EXPECT_EQ(0, Run("%!\nQMF\n(" + zero + ") STARTLM\nsized by the grid\n%%EOF\n")) << errors.error;
    EXPECT_EQ(1, service->GetPageCount());
    EXPECT_NE(std::string::npos, Channel().find("(sized\\040by\\040the\\040grid)")) << Channel();
    // The same size 0 given directly to SETFONT in a job without SETGRID, so there is no pitch to
    // take.
    EXPECT_NE(0, Run("%!\nQMF\nPOINT SETUNIT /NCR 0 SETFONT 72 72 MOVETO (x) SHL\n"));
    EXPECT_NE(std::string::npos, errors.error.find("SETFONT")) << errors.error;

    // a first ticket for the first page: its grid has two lines, the ticket's four
    const std::string first = File("first.jdt", "%!\nPOINT SETUNIT 72 72 72 72 SETMARGIN 80 2 SETGRID /NHE 10 SETFONT\n");
    // a and b fill the first ticket's two lines, c to f the four lines of the other: two pages.
    // The two-line grid on every page would make three.
    EXPECT_EQ(0, Run("%!\nQMF\n(" + ticket + ") (" + first + ") 1 STARTLM\na\nb\nc\nd\ne\nf\n%%EOF\n"))
        << errors.error;
    EXPECT_EQ(2, service->GetPageCount());

    // the data file's first lines skipped
    const std::string skipped = File("skip.txt", "skip1\nskip2\nshown\n");
    // The 2 before SETLMFILE is the number of lines passed over, so "shown" is the first line to
    // be set.
    EXPECT_EQ(0, Run("%!\nQMF\n(" + skipped + ") 2 SETLMFILE\n(" + ticket + ") STARTLM\n")) << errors.error;
    EXPECT_NE(std::string::npos, Channel().find("(shown)")) << Channel();
    EXPECT_EQ(std::string::npos, Channel().find("(skip1)")) << Channel();

    // ASA carriage control: 1 starts a page, + prints over the line before
    EXPECT_EQ(0, Run("%!\nQMF\nSETPCC\n(" + ticket + ") STARTLM\n1first\n second\n1page two\n+over\n%%EOF\n"))
        << errors.error;
    // Two lines start with 1, and there are two pages: the 1 on the very first line does not leave
    // an empty page before it.
    EXPECT_EQ(2, service->GetPageCount());

    // a record criterion chooses the branch of an RPE condition per line
    const std::string cond = File("c.jdt",
                                  "%!\nPOINT SETUNIT PORT\n72 72 72 72 SETMARGIN\n80 10 SETGRID\n/F1 /NHE 10 INDEXFONT\n"
                                  "/K 0 3 /eq (TOT) SETRCD\n10 BEGINRPE\n1 FROMLINE\n/IF K\n"
                                  "  [0 0 0 0 0 12 0 80 /F1 RED]\nELSE\n  [0 0 200 0 0 12 0 80 /F1 BLUE]\nENDIF\nENDRPE\n");
    // K compares 3 characters from position 0 with TOT. "TOTAL 12" matches and takes the IF entry
    // with offset 0, "item 3" takes the ELSE entry with offset 200.
    EXPECT_EQ(0, Run("%!\nQMF\n(" + cond + ") STARTLM\nTOTAL 12\nitem 3\n%%EOF\n")) << errors.error;
    const std::string bc2 = Channel();
    // Gives the channel line that holds the text, from its start up to the text's opening
    // parenthesis. On the channel's first line rfind finds no line end and returns npos; adding 1
    // wraps to 0, so that line works too. If the text is absent the result is empty and the checks
    // below fail.
    auto recordOf = [&bc2](const std::string& text) {
        const size_t at = bc2.find(text);
        return at == std::string::npos ? std::string() : bc2.substr(bc2.rfind('\n', at) + 1, at - bc2.rfind('\n', at));
    };
    // The fourth number is the horizontal place: the left margin of 72 plus the entry's offset, so
    // 72 for the IF branch and 72 + 200 = 272 for the ELSE branch.
    EXPECT_EQ(0u, recordOf("(TOTAL\\04012)").find("SH 1.0 11 0 72 ")) << bc2;
    EXPECT_EQ(0u, recordOf("(item\\0403)").find("SH 1.0 11 0 272 ")) << bc2;
    // Searches again behind the first find: the line may be drawn by one branch, not by both.
    EXPECT_EQ(std::string::npos, bc2.find("(item\\0403)", bc2.find("(item\\0403)") + 1)) << bc2;
}

TEST_F(RuntimeData, XmlModeRunsTheTagActions) {
    // The first procedure of a BTA runs at the opening tag, where the attribute id can be read,
    // and the second at the closing tag. PAGEBRK stands in the closing one so that the name inside
    // the record is still drawn on its page. The name is drawn at its own closing tag, once XMLVAL
    // has its text. One action is given by tag name, the other by path.
    const std::string kwb = File("x.kwb",
                                 "%!\nPOINT SETUNIT ORITL /NHE 12 SETFONT\nBEGINXPD\n"
                                 "BTA /rec { 72 100 MOVETO (id=) (id) XMLATL CS SHL } { PAGEBRK } ETA\n"
                                 "(/doc/rec/name) BTA { } { 72 200 MOVETO XMLVAL SHL } ETA\n"
                                 "BTS /note (N:) ETS\nENDXPD\n");
    // The data mixes what a reader has to cope with: a declaration, a comment, attributes in
    // double and single quotes, an entity and an empty element.
    EXPECT_EQ(0, Run("%!\nQMF\n(" + kwb +
                     ") STARTXML\n<?xml version=\"1.0\"?>\n<doc><!-- c -->\n<rec id=\"1\"><name>Anna &amp; "
                     "Co</name></rec>\n<rec id='2'><name>Bob</name><note/></rec>\n</doc>\n%%EOF\n"))
        << errors.error;
    ASSERT_EQ(2, service->GetPageCount());
    EXPECT_NE(std::string::npos, Channel().find("(id=1)")) << Channel();
    // The entity &amp; must arrive as a plain &, and the blanks appear as \040.
    EXPECT_NE(std::string::npos, Channel().find("(Anna\\040&\\040Co)")) << Channel();
    service->GotoPage(2);
    EXPECT_NE(std::string::npos, Channel().find("(id=2)")) << Channel();
    EXPECT_NE(std::string::npos, Channel().find("(Bob)")) << Channel();
}

TEST_F(RuntimeData, SettingsAreKeptAndTheTrailerShowsDuplex) {
    EXPECT_EQ(0, Run("%!\nQMF\nDUPLEX_on\n(a) SHL PAGEBRK (b) SHL PAGEBRK\n")) << errors.error;
    // With duplex on, page 2 is the back of the first sheet. In the next run DUPLEX_off withdraws
    // the setting made just before it, and page 2 is a front again.
    service->GotoPage(2);
    EXPECT_EQ("BACK", service->GetSide().ToStdString());
    EXPECT_EQ(0, Run("%!\nQMF\nDUPLEX_on DUPLEX_off\n(a) SHL PAGEBRK (b) SHL PAGEBRK\n")) << errors.error;
    service->GotoPage(2);
    EXPECT_EQ("FRONT", service->GetSide().ToStdString());
    EXPECT_EQ(0, Run("%!\nQMF\nPOINT SETUNIT 300 400 SETPAGESIZE (a) SHL PAGEBRK\n")) << errors.error;
    // Set to 0 so that a size which is never filled in fails the comparison.
    int w = 0, h = 0;
    service->GetLastPageDeviceSize(&w, &h);
    EXPECT_EQ(300, w);
    EXPECT_EQ(400, h);
    // SETPARAMS accepts a key it does not know. The pair is stored in the WKIset dictionary under
    // /SETPARAMS and can be read back from there.
    EXPECT_EQ(0, Run(std::string(kPrint) +
                     "[ /3DAngle 30 /Unknown (kept) ] SETPARAMS WKIset /SETPARAMS get /Unknown get P\n"))
        << errors.error;
    EXPECT_NE(std::string::npos, Channel().find("OUT kept\n"));
}

// Every command form the dialogs write for these words runs without error.
TEST_F(RuntimeData, DialogCommandFormsRun) {
    // What a form does is not checked, just that it raises no error. Forms that leave operands
    // behind end in pop or clear, and those that read data bring their lines, or a bare %%EOF,
    // with them.
    const char* forms[] = {
        "/VAR.sample 1 SETVAR",
        "/VARcount [1 2 3] /INI SETVAR",
        "/VARp {1 2} SETVAR",
        "/VARs (a b) SETVAR",
        "/V (\x96\xBC\x91\x4F) SETVAR",
        "/VARa 1 SETVAR /VARb (b.var) STOREVAR",
        "/VARf 5 (%d) FORMAT SETVAR",
        "/VARx [1 2] SETVAR",
        "(a) (b) ACCLOG",
        "(Customer) () ACCLOG",
        "[2007 01 01] SETDATE",
        "[2007 01 01 12 00 00] SETDATE",
        "[2008 2 29] SETDATE",
        "(;) SETDBSEP",
        "<09> SETDBSEP",
        "(%%AB) SETNMP (;) SETDBSEP",
        "200 (F) SETBUFSIZE",
        "200 SETBUFSIZE",
        "80 66 SETGRID",
        "66 SETGRID",
        "1 2 3 4 SETMARGIN",
        "100 100 100 100 SETMARGIN",
        "23 46 SETPAGESIZE",
        "[(Plain) (Cover:blue)] [ 1  3 ] SETMEDIA",
        "null SETMEDIA",
        "[null (A)] SETMEDIA",
        "(Plain:white:80) SETMEDIA",
        "(dist.lst)(dist.jdt) SETDLFILE",
        "(a)(b) 3 SETDLFILE",
        "(a.jdt) SETJDT",
        "[ (a.jdt) (b.jdt) ] 2 SETJDT",
        "(billb.lm) 2 SETLMFILE WKIset /lmfile undef",
        "(a.jdt) (a.jdt) 1 STARTLM\n%%EOF",
        "3 /L LMSKIP",
        "10 /C LMSKIP",
        "[10 12 13] /B LMSKIP",
        "[ (AB) [ 1 true 0 0 0 ] /XY [2 false 1 0 0] ] SETSKIP",
        "[] SETSKIP",
        "[/3D false  /3DAngle 30  /Stack true] SETDDGPARAMS",
        "[ /2049 /3DAngle 30 ] SETDDGPARAMS",
        "[ /3DAngle 30 ] SETPARAMS",
        "[] SETPARAMS",
        "[ /BurstList [ /3DAngle 30 ] ] SETPARAMS",
        "[ 2 5 ] SETRPEPREFIX",
        "3 SETRPEPREFIX",
        "/KEYNAME   0   99   /eq   (StringToCompare) SETRCD",
        "/K 0 10 /ne (abc) SETRCD",
        "/K 0 99 /eq SETRCD",
        "/K { BACK } SETRCD",
        "/KEYNAME   1   1   0   99   /eq   /PREV SETPCD",
        "/K 1 0 99 /eq (x) SETPCD",
        "/VARNAME   1   0   99 GETFIELD",
        "/VARNAME   1   0   99   /KEYNAME GETFIELD",
        "/VARX   3   2   /FN   /KEY1 GETFIELD",
        "SETPCC",
        "10 BEGINRPE\n1 FROMLINE\n  [ 0 0 10 0 1 0 0 5 F1 RED ]\nENDRPE\n/N INDEXRPE",
        "10 BEGINRPE\n1 FROMLINE COPYRANGE 1 2\n[0 0 0 0 0 12 0 5 /F1 RED]\n2 FROMLINE\n[0 0 0 0 0 12 0 5 /F1 RED]\nENDRPE",
        "10 BEGINRPE\n/K1 RPEKEY\n [0 0 0 0 0 12 0 5 /F1 RED]\n/K2 RPEKEY\nNEWGROUP\nENDRPE",
        "BEGINRPE /C RPEKEY [1 0 10 0 20 null /F1 x x /RED] ENDRPE",
        "/K 0 99 /eq (a) SETRCD\n10 BEGINRPE\n1 FROMLINE\n/IF K\n[0 0 0 0 0 12 0 5 /F1 RED]\nELSE\n[0 0 0 0 0 12 0 5 /F1 BLUE]\nENDIF\nENDRPE",
        "BEGINXPD\nBTA /a {x} ETA\nBTS /b (s) (t) ETS\nENDXPD",
        "BEGINXPD\nBTA /a^b {x} ETA\nENDXPD",
        "(/doc/rec) BTA { /X 1 SETVAR (t) SHL } ETA",
        "BTA /t { A } { B } ETA",
        "{ 1 SETFONT } 50 10 ZSORT",
        "1 2 3 4 SHIFT",
        "3 4 SHIFT",
        "/X { A { B } C } QMFRESDEF",
        "ABSPOS CHKPOINT ENDOFRUN QMFDEBUG QMFENTRY QMFEND SORT ENDJOB UPDATE pop",
        "BEGINARBT ENDARBT BEGINARBM ENDARBM (x) SETARB",
        "DUPLEX_on DUPLEX_off TUMBLEDUPLEX_on TUMBLEDUPLEX_off NMP_off BSTRIP_off QSTRIP_on BSTRIP QSTRIP",
        "BEGINPCC (1) (0) ENDPCC GRIDSKIP pop (s) XMLSYN (n) SETRPE /R RPEDEF RESET",
        "GLT pop MPR pop",
        "/NHE MPR SETFONT /NHE GLT SETFONT /NHE 10 12 SETFONT /F9 /NHE MPR INDEXFONT F9",
        "(abc) 2 PLINES pop (abc) 2 10 PLINES pop (abc) 1.5 2 PSIZE pop (abc) SSIZE pop (abc) BCOUNT pop",
        "4CBVER MAXVER QMFVER QZJVER WKIVER BPCOUNT CPCOUNT CURLINE FRCOUNT FRLEFT LNCOUNT LPCOUNT LPINDEX "
        "PPCOUNT RPCOUNT RPLEFT ZSPAGE HPOS HPOS2 VPOS SVPOS PAGEW PAGEH SHEETW SHEETH RPEPOS clear",
        "XMLTAG XMLPATH XMLPAR XMLVAL XMLATN XMLATV XMLDTH XMLATL (a) XMLATL clear",
        "3.5 F2S pop 3 F2S pop",
        "(Hello) VSUB pop (Red) VSUB2 pop 1 2 3 4 ($$COL.) VSUB2 clear",
        "(a) EXIST pop",
        // a listing without a ticket of its own
        "() STARTLM\nlisted line",
    };
    // Has to exist before the loop, because a STARTLM form names it as well, both as first and as
    // other ticket.
    File("a.jdt", "%!\n");  // the ticket SETJDT switches to
    for (const char* form : forms) {
        // Every form gets a run of its own, so a failure is reported with its form and the others
        // still run. SETFPATH names the test's folder, where a.jdt lies. The definitions supply
        // names that some forms execute without defining them, such as the bare F1 in an RPE entry
        // or A and B in a BTA procedure; a new form that uses another such name needs it added
        // here.
        EXPECT_EQ(0, Run("%!\nQMF\n[(" + dir.Path() + "/)] SETFPATH\n/x 1 def /F1 { } def /A {} def /B {} def /C {} def\n" +
                         form + "\n"))
            << form << "\n" << errors.error;
    }
}

}  // namespace
