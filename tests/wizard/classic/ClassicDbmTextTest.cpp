// The classic database-mode wizard's texts, byte for byte, without a window.
#include "classic/ClassicDbmAdapt.h"
#include "classic/ClassicDbmText.h"
#include "scan/WizTemplateStore.h"

#include <gtest/gtest.h>

namespace {

using namespace zorpwiz;

// The order of the names matters, since wxArrayString compares position by position.
wxArrayString Names(std::initializer_list<const char*> names) {
    wxArrayString list;
    for (const char* n : names) list.Add(n);
    return list;
}

// Sets the record count and lets the parser fill in the delimiter fields; the rest keeps its
// defaults, so a test adds only what it is about. The parser gets a copy because the argument is
// const.
DataFileSettings DataDialog(int records, const wxString& delimiter) {
    DataFileSettings d;
    d.numRecords = records;
    wxString operand = delimiter;
    ParseDelimiterOperand(operand, d);
    return d;
}

// Record numbers are padded to the width of the highest one, so twelve records run from Rec01 to
// Rec12. The buffer size of 22 is the length of "Rec12FIRST|Rec12LAST", 20 characters, plus two
// for the line end.
TEST(ClassicDbmText, NewDataFileForTwelveRecords) {
    const wxString text = MakeDbmDataText(Names({"FIRST", "LAST"}), DataDialog(12, "|"));
    wxString expected =
        "%!\r\nQMF\r\n22 SETBUFSIZE\r\n(|) SETDBSEP\r\n(dbm-template) STARTDBM\r\nFIRST|LAST\r\n";
    for (int r = 1; r <= 12; ++r) expected += wxString::Format("Rec%02dFIRST|Rec%02dLAST\r\n", r, r);
    expected += "%%EOF\r\n";
    EXPECT_EQ(text, expected);
}

// Zero records still produce one row, numbered 0. A delimiter given as hex digits is written as
// <09>, a plain character in parentheses. Option lines stand between SETDBSEP and STARTDBM in the
// order duplex, blank strip, quote strip, and DUPLEX_off writes no line.
TEST(ClassicDbmText, RecordNumbersDelimitersAndOptionLines) {
    struct Case {
        int records;
        const char* delimiter;
        const char* duplex;
        bool blank, quote;
        // The fragment has to occur in one piece, so where it spans neighbouring lines it also
        // proves that nothing stands between them.
        const char* mustHold;
    } cases[] = {
        {0, "|", "", false, false, "(dbm-template) STARTDBM\r\nFIRST|LAST\r\nRec0FIRST|Rec0LAST\r\n%%EOF\r\n"},
        {1, "09", "", false, false, "<09> SETDBSEP\r\n"},
        {5, ";", "", false, false, "Rec5FIRST;Rec5LAST\r\n%%EOF"},
        {100, ";", "", false, false, "Rec100FIRST;Rec100LAST\r\n"},
        {2, ";", "DUPLEX_on", true, true, "(;) SETDBSEP\r\nDUPLEX_on\r\nBSTRIP_off\r\nQSTRIP_on\r\n(dbm-template)"},
        {2, ";", "DUPLEX_off", false, false, "(;) SETDBSEP\r\n(dbm-template)"},
    };
    for (const Case& c : cases) {
        DataFileSettings d = DataDialog(c.records, c.delimiter);
        d.duplexKeyword = c.duplex;
        if (c.blank) d.blankStripKeyword = "BSTRIP_off";
        if (c.quote) d.quoteStripKeyword = "QSTRIP_on";
        const wxString text = MakeDbmDataText(Names({"FIRST", "LAST"}), d);
        EXPECT_TRUE(text.Contains(c.mustHold)) << c.records << " " << c.delimiter << "\n" << text;
    }
    // The buffer size is the largest of the header, the longest record with
    // its line end and the dialog's value.
    DataFileSettings big = DataDialog(3, ",");
    // With the single name A, the header needs 3 characters and the record "Rec3A" needs 7 with
    // its line end, so the dialog's 500 wins.
    big.bufferSize = 500;
    EXPECT_TRUE(MakeDbmDataText(Names({"A"}), big).Contains("\r\n500 SETBUFSIZE\r\n"));
}

// The title is the placeholder dbm-template, which AdaptDbmMasterText can later replace with the
// real file name. The blank after the creator, the full stop after the date and the four percent
// signs around the font name are part of the text.
TEST(ClassicDbmText, NewMasterWithoutForm) {
    MasterFileSettings m;
    m.units = "DOT3";
    m.orientation = "IPORT";
    DbmMasterTextParts parts{"ZORP DataBase Mode", "2026-12-14", "", "Blank Page"};
    EXPECT_EQ(MakeDbmMasterText(Names({"FIRST", "LAST"}), m, parts),
              "%!\r\n%%Title: dbm-template\r\n%%Creator: ZORP DataBase Mode \r\n%%CreationDate: 2026-12-14.\r\n"
              "%%WIZVAR:BEGIN\r\n%%WIZVAR FIRST, LAST\r\n%%WIZVAR:END\r\n%%EndComments\r\n\r\n"
              "DOT3 SETUNIT\r\nIPORT\r\n\r\n60 SETLSP\r\n/NCR 14 SETFONT    %%%%(Courier)%%%%\r\n"
              "BLACK SETTXC\r\nnull SETTXB\r\n\r\n300 2000 MOVETO\r\n(Blank Page) SHL\r\nPAGEBRK\r\n%%EOF\r\n");
    // Only the orientation changes, and the text position follows it: the second MOVETO number
    // drops from 2000 to 300.
    m.orientation = "LAND";
    EXPECT_TRUE(MakeDbmMasterText(Names({"A"}), m, parts).Contains("\r\n300 300 MOVETO\r\n(Blank Page) SHL"));
    // With a form command, the form is set before the MOVETO, and a single blank takes the place
    // of the page text.
    parts.formCommand = "(f.frm) CACHE SETFORM";
    EXPECT_TRUE(MakeDbmMasterText(Names({"A"}), m, parts)
                    .Contains("null SETTXB\r\n\r\n\r\n(f.frm) CACHE SETFORM\r\n\r\n300 300 MOVETO\r\n( ) SHL\r\nPAGEBRK"));
}

// The names are split into groups of eight, so 17 give 8 + 8 + 1. No line ends in a comma, and the
// reader has to join the groups again in the same order.
TEST(ClassicDbmText, SeventeenNamesMakeLinesOfEightEightAndOne) {
    wxArrayString names;
    for (int i = 1; i <= 17; ++i) names.Add(wxString::Format("F%d", i));
    const wxString text = MakeDbmMasterText(names, MasterFileSettings(), DbmMasterTextParts());
    EXPECT_TRUE(text.Contains("%%WIZVAR F1, F2, F3, F4, F5, F6, F7, F8\r\n"
                              "%%WIZVAR F9, F10, F11, F12, F13, F14, F15, F16\r\n%%WIZVAR F17\r\n%%WIZVAR:END"));
    // The names read back from the made master are the names written.
    EXPECT_EQ(DbmMasterFieldNames(text), names);
}

// The count depends on the end mark: three records give 3 with %%EOF but 4 without it, as the
// header line is then included. The longest length comes back through the second argument and is 6
// here, one more than the five characters of "333;4". Without a STARTDBM line the count is 0.
TEST(ClassicDbmText, CountsRecordsAfterStartdbm) {
    int longest = 0;
    const wxString head = "%!\r\nQMF\r\n(;) SETDBSEP\r\n(m) STARTDBM\r\nA;B\r\n";
    EXPECT_EQ(CountDbmRecordText(head + "1;2\r\n333;4\r\n5;6\r\n%%EOF\r\n", longest), 3);
    EXPECT_EQ(longest, 6);
    EXPECT_EQ(CountDbmRecordText(head + "1;2\r\n3;4\r\n5;6\r\n", longest), 4);
    // Empty lines do not count; a last line without its end is not counted.
    EXPECT_EQ(CountDbmRecordText(head + "\r\n1;2\r\n\r\n3;4", longest), 2);
    EXPECT_EQ(CountDbmRecordText("%!\r\nQMF\r\nno start here\r\n", longest), 0);
}

// The first data line is the one after STARTDBM, whatever comments or commands come before. Empty
// names are dropped, so "A;;B;C" gives three, unlike SplitFieldValues, which keeps a placeholder.
// A delimiter that does not occur returns the whole line as one name, and a text without STARTDBM
// returns none.
TEST(ClassicDbmText, FirstDataLineAndFields) {
    const wxString text = "%!\r\n%% comment\r\nQMF\r\n(m.dbm) STARTDBM\r\nA;;B;C\r\n1;2;3;4\r\n";
    EXPECT_EQ(DbmFirstDataLine(text), "A;;B;C");
    EXPECT_EQ(SplitDbmFirstLine(text, ";"), Names({"A", "B", "C"}));
    EXPECT_EQ(SplitDbmFirstLine(text, "|"), Names({"A;;B;C"}));
    EXPECT_TRUE(SplitDbmFirstLine("%!\r\nQMF\r\n", ";").empty());
}

// The repair adds what is missing: the head, the QMF line, the last line end and %%EOF. It returns
// the offset just after the QMF line, here 4 + 5 = 9, which is where the marker goes.
TEST(ClassicDbmText, RepairedHeadCarriesMarkerAndEnd) {
    wxString text = "a|b\r\n1|2";
    int insertAt = RepairDbmDataHead(text);
    EXPECT_EQ(text, "%!\r\nQMF\r\na|b\r\n1|2\r\n%%EOF\r\n");
    EXPECT_EQ(text.Mid(insertAt), "a|b\r\n1|2\r\n%%EOF\r\n");
    // The marker is inserted together with a line end and removed with it, so the text afterwards
    // equals the repaired one exactly. The return value tells whether a marker was found, so a
    // second removal reports false.
    text.insert(size_t(insertAt), wxString(DbmTempDataMarker) + "\r\n");
    EXPECT_TRUE(text.StartsWith("%!\r\nQMF\r\n%%TempWizDataFileMarker:TESK:Wizard%%\r\n"));
    EXPECT_TRUE(RemoveDbmTempMarker(text));
    EXPECT_EQ(text, "%!\r\nQMF\r\na|b\r\n1|2\r\n%%EOF\r\n");
    EXPECT_FALSE(RemoveDbmTempMarker(text));
    // A head that has both keeps them; the insertion point follows QMF.
    wxString whole = "%!\r\n%% c\r\nQMF\r\n(;) SETDBSEP\r\n%%EOF\r\n";
    // Nothing is added to a complete head. The offset is now 4 + 6 + 5 = 15, as the comment line
    // counts too.
    insertAt = RepairDbmDataHead(whole);
    EXPECT_EQ(whole, "%!\r\n%% c\r\nQMF\r\n(;) SETDBSEP\r\n%%EOF\r\n");
    EXPECT_TRUE(whole.Mid(insertAt).StartsWith("(;) SETDBSEP"));
}

// The union collects the bits of the modes that were set: 0x24 | 0x84 = 0xA4. Repeating the
// current mode has to be ignored, or the previous mode would become 0x84 and the real one would be
// lost.
TEST(ClassicDbmText, DialogModesKeepTheLastTwo) {
    DbmDialogMode mode;
    mode.Set(0x24);
    mode.Set(0x84);
    EXPECT_EQ(mode.current, 0x84);
    EXPECT_EQ(mode.previous, 0x24);
    EXPECT_EQ(mode.modeUnion, 0xA4);
    mode.Set(0x84);  // the same mode again changes nothing
    EXPECT_EQ(mode.previous, 0x24);
    EXPECT_EQ(mode.modeUnion, 0xA4);
}

// The result holds a width followed by a percentage. An unknown language code and an empty one
// share a fallback: 700, or 800 when wide, with 42 percent.
TEST(ClassicDbmText, DialogSizeTable) {
    struct Case {
        const char* code;
        bool wide;
        int width, percent;
    } cases[] = {{"en", false, 620, 42}, {"en", true, 720, 42}, {"de", false, 650, 42}, {"es", true, 860, 48},
                 {"fr", false, 750, 48}, {"it", true, 800, 48}, {"ja", false, 650, 42}, {"zh_TW", true, 750, 42},
                 {"nl", false, 650, 43}, {"pt", true, 800, 42}, {"xx", false, 700, 42}, {"", true, 800, 42}};
    for (const Case& c : cases) {
        const wxArrayInt sizes = DbmDialogSizes(c.code, c.wide);
        ASSERT_EQ(sizes.size(), 2u);
        EXPECT_EQ(sizes[0], c.width) << c.code;
        EXPECT_EQ(sizes[1], c.percent) << c.code;
    }
}

// Each generator keeps its own state, so the second one starts from the seed although the first
// has already run. The samples fit the raw numbers times 500 / 32768, cut to whole numbers: 4068
// gives 62 and 23056 gives 351. Changing the sequence would also break the record texts expected
// below.
TEST(ClassicDbmText, SampleValuesRepeatFromTheSeed) {
    ClassicRandom first(1234), second(1234);
    const int expected[] = {4068, 213, 12761, 8758, 23056, 7717};
    for (int value : expected) EXPECT_EQ(first.Next(), value);
    const int samples[] = {62, 3, 194, 133, 351, 117};
    for (int value : samples) EXPECT_EQ(second.NextSampleValue(), value);
}

// The dialog part holds what the user chose and the declared part what the file says. Delimiter,
// field count and buffer size agree in both, so a test changes just the difference it is about.
DbmAdaptContext TemplateContext() {
    DbmAdaptContext c;
    c.dialog = DataDialog(5, "|");
    c.dialog.numFields = 4;
    c.dialog.bufferSize = 48;
    c.dialog.duplexKeyword = "DUPLEX_off";
    c.declared = DataDialog(1, "|");
    c.declared.numFields = 4;
    c.declared.bufferSize = 48;
    c.declared.masterFileName = "letter.dbm";
    c.newMasterName = "job.dbm";
    c.defaultDelimiterChar = ";";
    c.defaultDelimiterOperand = ";";
    return c;
}

const char* const kTemplateData =
    "%!\r\nQMF\r\n48 SETBUFSIZE\r\n(|) SETDBSEP\r\n(letter.dbm) STARTDBM\r\nFIRST|LAST|CITY|AMOUNT\r\n"
    "Rec0FIRST|Rec0LAST|Rec0CITY|XXX\r\n%%EOF\r\n";

// The single Rec0 row serves as a pattern for five records: its number is replaced and XXX becomes
// the next sample value. The returned length of 33 is the 31 characters of
// "Rec5FIRST|Rec5LAST|Rec5CITY|351" plus two for the line end.
TEST(ClassicDbmAdapt, TemplateRecordsAreRebuiltWithSeededValues) {
    wxString text = kTemplateData;
    const int longest = AdaptDbmDataText(text, TemplateContext());
    EXPECT_EQ(text,
              "%!\r\nQMF\r\n48 SETBUFSIZE\r\n(|) SETDBSEP\r\n(job.dbm) STARTDBM\r\nFIRST|LAST|CITY|AMOUNT\r\n"
              "Rec1FIRST|Rec1LAST|Rec1CITY|62\r\nRec2FIRST|Rec2LAST|Rec2CITY|3\r\n"
              "Rec3FIRST|Rec3LAST|Rec3CITY|194\r\nRec4FIRST|Rec4LAST|Rec4CITY|133\r\n"
              "Rec5FIRST|Rec5LAST|Rec5CITY|351\r\n%%EOF\r\n");
    EXPECT_EQ(longest, 33);
}

TEST(ClassicDbmAdapt, DelimiterChangesOnlyInDataAndOperand) {
    DbmAdaptContext c = TemplateContext();
    // This assignment replaces the whole dialog part, so the field count, buffer size and keywords
    // have to be set again after it. With five fields on four names, the records gain a value such
    // as Rec1Field5 while the header line stays at four.
    c.dialog = DataDialog(2, ";");
    c.dialog.numFields = 5;  // one field more than the file
    c.dialog.bufferSize = 60;
    c.dialog.duplexKeyword = "DUPLEX_on";
    c.dialog.blankStripKeyword = "BSTRIP_off";
    // A command line with the old delimiter in a string keeps it.
    wxString text = wxString(kTemplateData);
    text.Replace("QMF\r\n", "QMF\r\n(a|b) SHL\r\n");
    AdaptDbmDataText(text, c);
    EXPECT_EQ(text,
              "%!\r\nQMF\r\n(a|b) SHL\r\n60 SETBUFSIZE\r\n(;) SETDBSEP\r\nDUPLEX_on\r\nBSTRIP_off\r\n(job.dbm) STARTDBM\r\n"
              "FIRST;LAST;CITY;AMOUNT\r\nRec1FIRST;Rec1LAST;Rec1CITY;62;Rec1Field5\r\n"
              "Rec2FIRST;Rec2LAST;Rec2CITY;3;Rec2Field5\r\n%%EOF\r\n");
}

// With no declared delimiter the data is split at the default ";" and joined with the new tab, so
// "1;2" becomes "1\t2". The dialog asks for five records, but the one in the file is kept. The
// missing SETBUFSIZE and SETDBSEP lines are inserted after QMF.
TEST(ClassicDbmAdapt, FileWithoutDelimiterTakesTheDefaultOne) {
    DbmAdaptContext c = TemplateContext();
    c.declared.delimiterOperand.clear();
    c.declared.delimiterChar.clear();
    c.declared.bufferSize = 0;
    c.mode = 0x84;
    c.modeUnion = 0x84 | 0x12;  // the data side was touched: records stay
    c.dialog = DataDialog(5, "09");
    wxString text = "%!\r\nQMF\r\n(letter.dbm) STARTDBM\r\nA;B\r\n1;2\r\n%%EOF\r\n";
    AdaptDbmDataText(text, c);
    EXPECT_EQ(text, "%!\r\nQMF\r\n0 SETBUFSIZE\r\n<09> SETDBSEP\r\n(job.dbm) STARTDBM\r\nA\tB\r\n1\t2\r\n%%EOF\r\n");
}

// When the file declares neither, the unit and then the orientation are inserted after
// %%EndComments, with an empty line before each.
TEST(ClassicDbmAdapt, MasterTakesNameOrientationAndUnits) {
    MasterFileSettings dialog, declared;
    dialog.units = "MM";
    dialog.orientation = "LAND";
    wxString text = "%!\r\n%%Title: dbm-template\r\n%%EndComments\r\n\r\n60 SETLSP\r\n";
    AdaptDbmMasterText(text, dialog, declared, "dbm-template", "job.dbm");
    EXPECT_EQ(text, "%!\r\n%%Title: job.dbm\r\n%%EndComments\r\n\r\nMM SETUNIT\r\n\r\nLAND\r\n\r\n60 SETLSP\r\n");
    // A declared orientation is replaced; a declared unit stays; without the
    // old name the title names the new file.
    declared.orientation = "PORT";
    declared.units = "POINT";
    // The dialog still asks for MM, yet POINT remains; only the orientation changes. The blanks
    // around the old title name are kept too.
    text = "%!\r\n%%Title:  letter.dbm \r\n%%EndComments\r\nPOINT SETUNIT\r\nPORT\r\n";
    AdaptDbmMasterText(text, dialog, declared, "other.dbm", "job.dbm");
    EXPECT_EQ(text, "%!\r\n%%Title:  job.dbm \r\n%%EndComments\r\nPOINT SETUNIT\r\nLAND\r\n");
}

}  // namespace
