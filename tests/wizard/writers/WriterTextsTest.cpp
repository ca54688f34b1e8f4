// Exact bytes of the files a finished step-by-step run writes, from settings
// blocks as the pages leave them.
#include "writers/WizJobTexts.h"
#include "TestUtil.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

using namespace zorpwiz;

namespace {

// Checks the wizard's text builders byte by byte against literals. Each test fills a settings
// block by hand, in several tests runs it through PrepareMasterSettings or PrepareDataKeywords,
// calls one writer with the shared context_, and narrows the returned text with S before comparing
// or searching it. SetUp gives context_ a fixed date, product, folder and project, so headers and
// SETPROJECT lines are predictable. googletest builds a new fixture for each test, so a form
// command or folder name set in one test does not reach the next.
class WriterTexts : public ::testing::Test {
protected:
    // A member rather than a line in SetUp, so the code page is already in place when SetUp and
    // the test body run.
    zorptest::EnvOverride codePage_{"ZORP_CODEPAGE", "1252"};
    void SetUp() override {
        context_.creationDate = "2026-12-14";
        context_.productName = "ZORP";
        context_.folderName = "Fold";
        context_.projectName = "Proj";
    }
    // Gives back a block that has already been prepared. A field a test changes on the result,
    // such as mediaSize in DbmMasterVariants, therefore reaches the writer without passing through
    // PrepareMasterSettings.
    static MasterFileSettings Master(const wxString& units, const wxString& orientation) {
        MasterFileSettings held;
        held.fileName = "myform.frm";
        held.filePath = "/jobs";
        held.units = units;
        held.orientation = orientation;
        held.fontChoice = "F1 Courier";
        held.fontSize = "12";
        held.fontColor = "/BLACK";
        held.lineSpacing = "0";
        held.mediaSize = "None";
        held.mediaType = "None";
        held.mediaColor = "None";
        return PrepareMasterSettings(held);
    }
    // Latin-1 turns each character up to U+00FF into one byte of the same value, so U+00E9 becomes
    // the single byte E9 that NamesGoThroughTheCodePage looks for.
    static std::string S(const wxString& text) { return std::string(text.mb_str(wxConvISO8859_1)); }
    // Finds the first line beginning with start and returns it without its line end, or "" if
    // there is none. The search includes the CR LF before the line, so the very first line of the
    // text is never matched. If no line end follows, the length is huge and substr stops at the
    // end of the text.
    static std::string Line(const std::string& text, const std::string& start) {
        const size_t at = text.find("\r\n" + start);
        if (at == std::string::npos) return "";
        return text.substr(at + 2, text.find("\r\n", at + 2) - at - 2);
    }
    JobTextContext context_;
};

}  // namespace

TEST_F(WriterTexts, FormResourceFileLineByLine) {
    // The block also holds the folder /jobs, but the expected title has only the file name.
    const std::string text = S(FormResourceText(Master("INCH (inch)", "LAND (landscape)"), context_));
    EXPECT_EQ(text,
              "%!\r\n%%Title: myform.frm\r\n%%Creator: ZORP Form Resource \r\n%%CreationDate: 2026-12-14.\r\n"
              "%%EndComments\r\n\r\n{  %%Begin Form\r\n\r\nINCH SETUNIT\r\nLAND\r\n0 SETLSP\r\n\r\n"
              "F1 12 SETFONT    %%(Courier)%%\r\nBLACK SETTXC\r\nnull SETTXB\r\n\r\n"
              "%% THIS IS A BLANK FORM %%\r\n%% More commands go HERE %%\r\n\r\n\r\n"
              "1.00 6.00 MOVETO\r\n(BLANK FORM) SHL\r\n\r\n\r\n}  %%End Form\r\n\r\n%% NOTE:\r\n"
              "%% The FSHOW command automatically invokes the caching mechanism.\r\n"
              "%% So you must remove the following line when adding variable references to the form.\r\n"
              "FSHOW\r\n%%EOF\r\n");
}

// The same spot, 1 inch across and 6 down, is written in each unit: 300 1800 in dots, 25 152 in
// whole millimetres, 2.54 15.24 in centimetres. "F7 Times Roman" puts F7 in the command and only
// the last word in the remark, while "Helvetica", with no index, serves as both. One leading slash
// is taken off a colour, so "//BLUE" keeps one and "RED" is unchanged.
TEST_F(WriterTexts, FormResourceUnitsFontsAndColours) {
    struct Case {
        const char* units;
        const char* orientation;
        const char* font;
        const char* colour;
        const char* unitLine;
        const char* orientationLine;
        const char* fontLine;
        const char* colourLine;
        const char* moveLine;
    } cases[] = {
        {"DOT3 (1/300 inch)", "PORT (portrait)", "F1 Courier", "/BLACK", "DOT3 SETUNIT", "PORT",
         "F1 12 SETFONT    %%(Courier)%%", "BLACK SETTXC", "300 1800 MOVETO"},
        {"MM (millimeter)", "IPORT (inverse portrait)", "Helvetica", "RED", "MM SETUNIT", "IPORT",
         "Helvetica 12 SETFONT    %%(Helvetica)%%", "RED SETTXC", "25 152 MOVETO"},
        {"CM (centimeter)", "ILAND", "F7 Times Roman", "//BLUE", "CM SETUNIT", "ILAND",
         "F7 12 SETFONT    %%(Roman)%%", "/BLUE SETTXC", "2.54 15.24 MOVETO"},
    };
    for (const Case& c : cases) {
        MasterFileSettings held;
        held.fileName = "f.frm";
        held.units = c.units;
        held.orientation = c.orientation;
        held.fontChoice = c.font;
        held.fontSize = "12";
        held.fontColor = c.colour;
        const std::string text = S(FormResourceText(PrepareMasterSettings(held), context_));
        // Unit and orientation are searched as one piece, which also pins that the orientation
        // line comes directly after the unit line.
        EXPECT_NE(text.find(std::string("\r\n") + c.unitLine + "\r\n" + c.orientationLine + "\r\n"), std::string::npos)
            << c.units;
        EXPECT_NE(text.find(std::string("\r\n") + c.fontLine + "\r\n"), std::string::npos) << c.font;
        EXPECT_NE(text.find(std::string("\r\n") + c.colourLine + "\r\n"), std::string::npos) << c.colour;
        EXPECT_NE(text.find(std::string("\r\n") + c.moveLine + "\r\n"), std::string::npos) << c.units;
    }
}

TEST_F(WriterTexts, DbmMasterWithCustomMediaAndNineFields) {
    MasterFileSettings held;
    held.fileName = "job.dbm";
    held.units = "INCH (inch)";
    held.orientation = "PORT (portrait)";
    // "Custom" becomes the heading "Custom Page Size", and the two page measures are written as
    // typed, 8.5 and not 8.50.
    held.mediaSize = "Custom";
    held.pageWidth = "8.5";
    held.pageHeight = "11";
    held.mediaType = "None";
    held.mediaColor = "None";
    // Only the weight has a value. The empty type and colour still keep their colons, giving
    // (::75), so the weight stays in third place.
    held.mediaWeight = "75";
    held.fontChoice = "F1 Courier";
    held.fontSize = "10";
    held.fontColor = "/BLACK";
    held.lineSpacing = "0";
    wxArrayString names;
    // Nine is the smallest count that shows the wrap: eight names fill the first WIZVAR line and
    // N9 starts a second one.
    for (int i = 1; i <= 9; ++i) names.Add(wxString::Format("N%d", i));
    EXPECT_EQ(S(DbmMasterText(PrepareMasterSettings(held), names, context_)),
              "%!\r\n%%Title: job.dbm\r\n%%Creator: ZORP DataBase Mode \r\n%%CreationDate: 2026-12-14.\r\n"
              "%%WIZVAR:BEGIN\r\n%%WIZVAR N1, N2, N3, N4, N5, N6, N7, N8\r\n%%WIZVAR N9\r\n%%WIZVAR:END\r\n"
              "%%EndComments\r\n\r\nINCH SETUNIT\r\nPORT\r\n\r\n%% Custom Page Size %%\r\n8.5 11 SETPAGESIZE\r\n"
              "(::75) SETMEDIA\r\n0 SETLSP\r\n\r\nF1 10 SETFONT    %%(Courier)%%\r\nBLACK SETTXC\r\nnull SETTXB\r\n"
              "\r\n1.00 6.00 MOVETO\r\n(Blank Page) SHL\r\nPAGEBRK\r\n%%EOF\r\n");
}

TEST_F(WriterTexts, DbmMasterVariants) {
    // No field names, no media, landscape: BEGIN then END, no page size, one inch down.
    MasterFileSettings plain = Master("INCH (inch)", "LAND (landscape)");
    std::string text = S(DbmMasterText(plain, wxArrayString(), context_));
    EXPECT_NE(text.find("%%WIZVAR:BEGIN\r\n%%WIZVAR:END\r\n"), std::string::npos);
    EXPECT_EQ(text.find("SETPAGESIZE"), std::string::npos);
    EXPECT_EQ(text.find("SETMEDIA"), std::string::npos);
    // Landscape starts one inch down, where the portrait kinds in this file start six inches down.
    EXPECT_EQ(Line(text, "1.00"), "1.00 1.00 MOVETO");
    // A named size and media values with parentheses, which stay inside the string.
    MasterFileSettings named = Master("INCH (inch)", "IPORT (inverse portrait)");
    named.mediaSize = "Letter";
    named.pageWidth = "8.50";
    named.pageHeight = "11.00";
    // Only the type is set here, so the operand ends in two bare colons: (Plain \(a\)::).
    named.mediaType = "Plain (a)";
    text = S(DbmMasterText(named, wxArrayString(), context_));
    EXPECT_NE(text.find("\r\n\r\n%% Letter %%\r\n8.50 11.00 SETPAGESIZE\r\n(Plain \\(a\\)::) SETMEDIA\r\n"),
              std::string::npos);
    EXPECT_EQ(Line(text, "1.00"), "1.00 6.00 MOVETO");
    // With a form: the form command, then a blank text at one inch.
    plain.formFilePath = "/jobs/letterhead.frm";
    // The writer copies this command as it stands; the settings block holds only the form's path.
    // A form also moves the start to 1.00 1.00 and replaces the "Blank Page" text with a single
    // blank.
    context_.setFormCommand = "(letterhead.frm) CACHE SETFORM";
    text = S(DbmMasterText(plain, wxArrayString(), context_));
    EXPECT_NE(text.find("null SETTXB\r\n\r\n\r\n(letterhead.frm) CACHE SETFORM\r\n\r\n1.00 1.00 MOVETO\r\n( ) SHL\r\n"
                        "PAGEBRK\r\n%%EOF\r\n"),
              std::string::npos);
}

// Two hexadecimal digits are written as a hex string, so 09 gives <09>. Anything else is a literal
// string: ZZ is not hexadecimal, 7 is only one digit, and a closing parenthesis needs a backslash
// or it would end the string early.
TEST_F(WriterTexts, DelimiterOperands) {
    const char* cases[][2] = {
        {"|", "(|) SETDBSEP"},   {"09", "<09> SETDBSEP"}, {"0A", "<0A> SETDBSEP"},
        {"ZZ", "(ZZ) SETDBSEP"}, {"7", "(7) SETDBSEP"},   {")", "(\\)) SETDBSEP"},
    };
    for (const auto& c : cases) {
        DataFileSettings data;
        data.delimiterOperand = c[0];
        EXPECT_EQ(DbmDelimiterLine(data), c[1]) << c[0];
    }
}

TEST_F(WriterTexts, DbmGeneratedRecords) {
    DataFileSettings data;
    data.masterFileName = "job.dbm";
    data.delimiterChar = "|";
    data.delimiterOperand = "|";
    data.numRecords = 12;
    data.patternRecNumber = data.patternFieldNumber = true;
    data.duplexKeyword = "Regular Duplex";
    // Called after the last field is set, and again below each time the block changes. In the
    // files "Regular Duplex" ends up as DUPLEX_on, "Tumble Duplex" as TUMBLEDUPLEX_on, and "None"
    // gives no line.
    PrepareDataKeywords(data);
    const wxArrayString names = wxSplit("NAME|CITY|ZIP", '|');
    std::string expected =
        "%!\r\nQMF\r\n[(Fold) (Proj)] SETPROJECT\r\n37 SETBUFSIZE\r\n(|) SETDBSEP\r\nDUPLEX_on\r\n(job.dbm) STARTDBM\r\n"
        "NAME|CITY|ZIP\r\n";
    // Record numbers are padded to the width of the highest one: Rec01 with 12 records, Rec001
    // with 100. The expected buffer size of 37 is a record of three 11-character fields and two
    // delimiters, 35, plus CR LF.
    for (int r = 1; r <= 12; ++r)
        expected += wxString::Format("Rec%02dField1|Rec%02dField2|Rec%02dField3\r\n", r, r, r).ToStdString();
    expected += "%%EOF\r\n";
    EXPECT_EQ(S(DbmSampleDataText(data, names, context_)), expected);

    // Hex delimiter, a hundred records, the custom text with a "%", no duplex.
    data.delimiterChar = "\t";
    // The operand is what SETDBSEP shows, while delimiterChar is what really stands between the
    // fields. The two are set separately and have to agree: 09 and a tab.
    data.delimiterOperand = "09";
    data.numRecords = 100;
    data.patternCustomText = true;
    // The "%s" has to come out unchanged; it would be lost or replaced if the custom text were
    // ever used as a format string.
    data.patternText = "x%s";
    data.duplexKeyword = "None";
    // A size given in the block wins over the computed one.
    data.bufferSize = 500;
    PrepareDataKeywords(data);
    const std::string big = S(DbmSampleDataText(data, names, context_));
    EXPECT_NE(big.find("500 SETBUFSIZE\r\n<09> SETDBSEP\r\n(job.dbm) STARTDBM\r\nNAME\tCITY\tZIP\r\n"
                       "Rec001Field1x%s\tRec001Field2x%s\tRec001Field3x%s\r\n"),
              std::string::npos);
    EXPECT_NE(big.find("\r\nRec100Field1x%s\t"), std::string::npos);
    EXPECT_EQ(big.find("DUPLEX"), std::string::npos);

    // Nothing switched on, no records asked: one record of bare delimiters.
    DataFileSettings empty;
    empty.masterFileName = "m.dbm";
    empty.delimiterChar = ",";
    empty.delimiterOperand = ",";
    empty.duplexKeyword = "Tumble Duplex";
    PrepareDataKeywords(empty);
    // Three names give two commas in the bare record. The size of 13 is the length of the line
    // NAME,CITY,ZIP, which is longer than that record.
    EXPECT_EQ(S(DbmSampleDataText(empty, names, context_)),
              "%!\r\nQMF\r\n[(Fold) (Proj)] SETPROJECT\r\n13 SETBUFSIZE\r\n(,) SETDBSEP\r\nTUMBLEDUPLEX_on\r\n"
              "(m.dbm) STARTDBM\r\nNAME,CITY,ZIP\r\n,,\r\n%%EOF\r\n");
}

TEST_F(WriterTexts, DbmUserData) {
    DataFileSettings data;
    data.masterFileName = "job.dbm";
    data.delimiterChar = "|";
    data.delimiterOperand = "|";
    data.sourceFileName = "my (data).dat";
    data.stripBlanks = false;
    data.stripQuotes = true;
    PrepareDataKeywords(data);
    const wxArrayString names = wxSplit("A|B", '|');
    // Everything up to the STARTDBM line is set-up and the rest is data. The old STARTDBM line is
    // dropped for one naming job.dbm, while the comment lines above it are kept.
    const wxString user = "%!PS\r\n% mine\r\nQMF\r\n(old.dbm) STARTDBM\r\na|b\r\nlonger|line";

    // Separate data submission: the set-up lines only; the data copied with its line end added.
    data.createSubmissionFile = true;
    // The size of 11 is the length of "longer|line". With a separate data file the submission
    // names it through SETLMFILE, with the parentheses in its name escaped.
    UserDataTexts texts = DbmUserDataTexts(data, user, names, true, context_);
    EXPECT_EQ(S(texts.submission),
              "%!PS\r\n% mine\r\nQMF\r\n[(Fold) (Proj)] SETPROJECT\r\n11 SETBUFSIZE\r\n(|) SETDBSEP\r\nBSTRIP_off\r\n"
              "QSTRIP_on\r\n(my \\(data\\).dat) SETLMFILE\r\n(job.dbm) STARTDBM\r\n%%EOF\r\n");
    EXPECT_EQ(S(texts.data), "a|b\r\nlonger|line\r\n");

    // Data inside, field names put before it, an "%%EOF" already in the data.
    data.createSubmissionFile = false;
    // Strip blanks on and strip quotes off write no line at all; the opposite pair above writes
    // BSTRIP_off and QSTRIP_on.
    data.stripBlanks = true;
    data.stripQuotes = false;
    PrepareDataKeywords(data);
    // With false the names line A|B goes ahead of the data; with true, as in the other calls, none
    // is added. The bare LF line ends stay as they are, and the size of 6 is "%%EOF" with its LF.
    texts = DbmUserDataTexts(data, "x|y\n%%EOF\n", names, false, context_);
    EXPECT_EQ(S(texts.submission),
              "%!\r\nQMF\r\n[(Fold) (Proj)] SETPROJECT\r\n6 SETBUFSIZE\r\n(|) SETDBSEP\r\n(job.dbm) STARTDBM\r\n"
              "A|B\r\nx|y\n%%EOF\n");
    EXPECT_TRUE(texts.data.empty());
    // Without "%%EOF": one appended after a line end.
    texts = DbmUserDataTexts(data, "x|y", names, true, context_);
    EXPECT_NE(S(texts.submission).find("STARTDBM\r\nx|y\r\n%%EOF\r\n"), std::string::npos);
}

TEST_F(WriterTexts, JobDescriptorTicket) {
    MasterFileSettings held;
    held.fileName = "job.jdt";
    held.units = "DOT3 (1/300 inch)";
    held.orientation = "PORT (portrait)";
    held.duplexMode = "DUPLEX_on";
    held.mediaSize = "None";
    held.fontChoice = "F2 Courier";
    held.fontSize = "10";
    held.fontColor = "/BLUE";
    held.lineSpacing = "12";
    held.charsPerLine = 132;
    held.linesPerPage = 66;
    // With record processing on, the font is declared through INDEXFONT, and the line spacing 12,
    // width 132 and colour go into the FROMLINE entry. With it off, plain SETFONT and SETTXC lines
    // appear instead.
    held.useRPE = true;
    held.useCharsLinesPerPage = true;
    held.formFilePath = "/jobs/a.frm";
    context_.setFormCommand = "(a.frm) SETFORM";
    wxArrayInt margins;
    // Margins are written in reverse order: 10, 20, 30, 40 becomes "40 30 20 10". Missing ones
    // count as 0, so 5 and 6 alone give "0 0 6 5".
    for (int m : {10, 20, 30, 40}) margins.Add(m);
    EXPECT_EQ(S(JdtText(PrepareMasterSettings(held), margins, context_)),
              "%!\r\n%%Title: job.jdt\r\n%%Creator: ZORP Line Mode \r\n%%CreationDate: 2026-12-14.\r\n"
              "%%EndComments\r\n\r\nDOT3 SETUNIT\r\nPORT\r\nDUPLEX_on\r\n40 30 20 10 SETMARGIN\r\n"
              "132 66 SETGRID\r\n\r\n(a.frm) SETFORM\r\n\r\n%% RPE Definitions %%\r\n/F1 F2 10 INDEXFONT\r\n"
              "10 BEGINRPE\r\n1  FROMLINE\r\n   [0  0  0  0  0  12  0  132  /F1  BLUE]\r\nENDRPE\r\n\r\n%%EOF\r\n");

    // No record processing, no grid, no form, two margins only (the rest 0).
    held.useRPE = held.useCharsLinesPerPage = false;
    held.duplexMode = "DUPLEX_off";
    // context_ still holds the form command from above, so this also shows that an empty form path
    // is enough to leave the form out.
    held.formFilePath.clear();
    held.filePath.clear();
    margins.Clear();
    margins.Add(5);
    margins.Add(6);
    const std::string plain = S(JdtText(PrepareMasterSettings(held), margins, context_));
    EXPECT_EQ(plain.substr(plain.find("DOT3")),
              "DOT3 SETUNIT\r\nPORT\r\n0 0 6 5 SETMARGIN\r\nF2 10 SETFONT    %%(Courier)%%\r\nBLUE SETTXC\r\n"
              "null SETTXB\r\n%%EOF\r\n");
}

TEST_F(WriterTexts, LineModeGeneratedPages) {
    DataFileSettings data;
    data.jdtFileName = "job.jdt";
    data.numPages = 3;
    data.linesPerPage = 2;
    data.charsPerLine = 20;
    data.patternPageNumber = data.patternLineNumber = true;
    // The 12 characters "Page1:Line1:" repeat and are cut at 20, giving "Page1:Line1:Page1:Li".
    // The size is 21 because the form feed ending one page counts with the first line of the next.
    EXPECT_EQ(S(LnmSampleDataText(data, context_)),
              "%!\r\nQMF\r\n[(Fold) (Proj)] SETPROJECT\r\n21 SETBUFSIZE\r\n(job.jdt) STARTLM\r\n"
              "Page1:Line1:Page1:Li\r\nPage1:Line2:Page1:Li\r\n\f"
              "Page2:Line1:Page2:Li\r\nPage2:Line2:Page2:Li\r\n\f"
              "Page3:Line1:Page3:Li\r\nPage3:Line2:Page3:Li\r\n\f%%EOF\r\n");

    // A single page has no line after a form feed, so 30 characters need a size of 30, and a given
    // 99 wins. Page and line numbers are not padded. A width of 0 leaves empty lines but keeps the
    // page breaks, and "ab%cd" cut at 7 gives "ab%cdab".
    struct Case {
        int pages, lines, chars, buffer;
        bool page, line, custom;
        const char* expect;  // a part of the text
    } cases[] = {
        {1, 5, 30, 0, false, false, true, "30 SETBUFSIZE"},
        {1, 5, 30, 99, false, false, true, "99 SETBUFSIZE"},
        {12, 1, 14, 0, true, false, false, "\fPage12:Page12:\r\n\f%%EOF"},
        {1, 250, 8, 0, false, true, false, "Line250:\r\n\f"},
        {2, 2, 0, 0, true, true, true, "STARTLM\r\n\r\n\r\n\f\r\n\r\n\f%%EOF\r\n"},
        {1, 1, 7, 0, false, false, true, "STARTLM\r\nab%cdab\r\n\f"},
    };
    for (const Case& c : cases) {
        DataFileSettings d;
        d.jdtFileName = "j.jdt";
        d.numPages = c.pages;
        d.linesPerPage = c.lines;
        d.charsPerLine = c.chars;
        d.bufferSize = c.buffer;
        d.patternPageNumber = c.page;
        d.patternLineNumber = c.line;
        d.patternCustomText = c.custom;
        d.patternText = "ab%cd";
        EXPECT_NE(S(LnmSampleDataText(d, context_)).find(c.expect), std::string::npos) << c.expect;
    }
}

TEST_F(WriterTexts, LineModeUserData) {
    DataFileSettings data;
    data.jdtFileName = "job.jdt";
    data.sourceFileName = "lines.txt";
    // The leading comment line moves into the set-up, below an added "%!"; the data starts at
    // "line one". The size of 9 is the form feed plus "page two".
    const wxString user = "% note\r\nline one\r\n\fpage two\r\n";
    UserDataTexts texts = LnmUserDataTexts(data, user, context_);
    EXPECT_EQ(S(texts.submission),
              "%!\r\n% note\r\nQMF\r\n[(Fold) (Proj)] SETPROJECT\r\n9 SETBUFSIZE\r\n(job.jdt) STARTLM\r\n"
              "line one\r\n\fpage two\r\n%%EOF\r\n");
    data.createSubmissionFile = true;
    texts = LnmUserDataTexts(data, user, context_);
    EXPECT_EQ(S(texts.submission),
              "%!\r\n% note\r\nQMF\r\n[(Fold) (Proj)] SETPROJECT\r\n9 SETBUFSIZE\r\n(lines.txt) SETLMFILE\r\n"
              "(job.jdt) STARTLM\r\n%%EOF\r\n");
    // The separate data file gets no "%%EOF"; that goes to the submission alone.
    EXPECT_EQ(S(texts.data), "line one\r\n\fpage two\r\n");
}

TEST_F(WriterTexts, NamesGoThroughTheCodePage) {
    // Two UTF-8 bytes in the source make one character, which must leave as the single byte E9 in
    // both the folder and the ticket name.
    context_.folderName = wxString::FromUTF8("F\xc3\xa9");
    DataFileSettings data;
    data.jdtFileName = wxString::FromUTF8("j\xc3\xa9.jdt");
    data.charsPerLine = 1;
    const std::string text = S(LnmSampleDataText(data, context_));
    EXPECT_NE(text.find("[(F\xe9) (Proj)] SETPROJECT\r\n"), std::string::npos);
    EXPECT_NE(text.find("(j\xe9.jdt) STARTLM\r\n"), std::string::npos);
}
