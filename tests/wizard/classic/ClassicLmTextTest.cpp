// The texts of the classic line-mode wizard, byte for byte, and the shipped
// line-mode and form templates.
#include "classic/ClassicLmText.h"
#include "classic/ClassicDbmText.h"
#include "classic/ClassicFormText.h"

#include <gtest/gtest.h>

#include <wx/ffile.h>

namespace {

using namespace zorpwiz;

// The four numbers the sample text is built from. A buffer of 0 leaves the size to be worked out
// from the line width, the labels and the number of pages.
DataFileSettings Sample(int width, int lines, int pages, int buffer = 0) {
    DataFileSettings data;
    data.charsPerLine = width;
    data.linesPerPage = lines;
    data.numPages = pages;
    data.bufferSize = buffer;
    return data;
}

TEST(ClassicLmText, SampleDataPagesOfNumberedLines) {
    // The label "Page1:Line1:" takes 12 characters, the first filler word with its underscore 27
    // and the start of the second word 1, together the 40 asked for. With two pages the buffer is
    // 41: the form feed of page 1 stands directly in front of the first line of page 2 and is read
    // with it.
    const wxString page1 = "Page1:Line1:ABCDEFGHIJKLMNOPQRSTUVWXYZ_1\r\nPage1:Line2:ABCDEFGHIJKLMNOPQRSTUVWXYZ_1\r\n"
                           "Page1:Line3:ABCDEFGHIJKLMNOPQRSTUVWXYZ_1\r\n";
    wxString page2 = page1;
    page2.Replace("Page1:", "Page2:");
    EXPECT_EQ(MakeLmDataText(Sample(40, 3, 2)),
              "%!\r\nQMF\r\n41 SETBUFSIZE\r\n(lm-template) STARTLM\r\n" + page1 + "\f" + page2 + "\f%%EOF\r\n");
    // The first word cut, then two characters of the next; one page needs no
    // room for the form feed.
    EXPECT_EQ(MakeLmDataText(Sample(20, 2, 1)), "%!\r\nQMF\r\n20 SETBUFSIZE\r\n(lm-template) STARTLM\r\n"
                                                 "Page1:Line1:ABCDEF_1\r\nPage1:Line2:ABCDEF_1\r\n\f%%EOF\r\n");
}

TEST(ClassicLmText, SampleDataLabelsFillersAndBuffer) {
    struct Case {
        int width, lines, pages, buffer;
        // The buffer has to cover the uncut label: "Page1:Line1:" has 12 characters, so width 10
        // still gives 12 SETBUFSIZE although the line itself is cut to 10. The row with 100 pages
        // adds one for the form feed, 24 + 1 = 25.
        const char* bufferLine;
        const char* firstLine;
        const char* lastLine;  // the last data line before the final form feed
    } cases[] = {
        // Labels as long as the line: no filler, the labels cut to the width.
        {10, 1, 1, 0, "12 SETBUFSIZE", "Page1:Line", "Page1:Line"},
        {14, 1, 1, 0, "14 SETBUFSIZE", "Page1:Line1:", "Page1:Line1:"},
        // Two-digit line numbers from ten lines on, three-digit pages from 100.
        {20, 10, 1, 0, "20 SETBUFSIZE", "Page1:Line01:ABCDE_1", "Page1:Line10:ABCDE_1"},
        {24, 1, 100, 0, "25 SETBUFSIZE", "Page001:Line1:ABCDEFGH_1", "Page100:Line1:ABCDEFGH_1"},
        // The dialog's buffer wins when larger.
        {20, 1, 1, 300, "300 SETBUFSIZE", "Page1:Line1:ABCDEF_1", "Page1:Line1:ABCDEF_1"},
        // All four filler words in turn, the last one cut.
        {100, 1, 1, 0, "100 SETBUFSIZE",
         "Page1:Line1:ABCDEFGHIJKLMNOPQRSTUVWXYZ_1234567890_abcdefghijklmnopqrstuvwxyz_1234567890_@#$!%^&*()+{}[]_",
         nullptr},
    };
    for (const Case& c : cases) {
        const wxString text = MakeLmDataText(Sample(c.width, c.lines, c.pages, c.buffer));
        // The escape character 0 switches off wxSplit's backslash handling. The pieces keep their
        // carriage return. Pieces 0 to 3 are the head, piece 4 is the first data line, and even
        // one page of one line has a sixth piece with the form feed and %%EOF.
        wxArrayString lines = wxSplit(text, '\n', 0);
        ASSERT_GE(lines.size(), 6u) << c.width;
        EXPECT_EQ(lines[2], wxString(c.bufferLine) + "\r") << c.width;
        const wxString first = lines[4].BeforeFirst('\r');
        // The literal of the last row spells out the whole last filler word and is 104 characters
        // long, so the expected text is cut to 100 here. The other rows are shorter than that and
        // stay as they are.
        EXPECT_EQ(first, wxString(c.firstLine).Left(100)) << c.width;
        if (c.width == 100) {
            EXPECT_EQ(first.length(), 100u);
        }
        // Null in the row of width 100, whose literal is longer than the line and could not be
        // matched uncut against the end of the text.
        if (c.lastLine) {
            EXPECT_TRUE(text.EndsWith(wxString(c.lastLine) + "\r\n\f%%EOF\r\n")) << text;
        }
    }
    // A thousand pages: the later page labels grow, the lines are not cut.
    const wxString many = MakeLmDataText(Sample(20, 1, 1000));
    // The filler is still sized for a three-digit page: "Page001:Line1:" has 14 characters and
    // leaves 6 of the 20 for "ABCD_1". With the four-digit label the same filler makes a line of
    // 21, one over the width.
    EXPECT_TRUE(many.EndsWith("\fPage1000:Line1:ABCD_1\r\n\f%%EOF\r\n")) << many.Right(60);
    // Either limit is enough by itself: more than 10 pages or more than 250 lines on a page. The
    // total does not matter, since 250 x 10 = 2500 lines are still quick while 11 pages of one
    // line are not.
    EXPECT_TRUE(LmDataTextTakesAWhile(Sample(20, 1, 11)));
    EXPECT_TRUE(LmDataTextTakesAWhile(Sample(20, 251, 1)));
    EXPECT_FALSE(LmDataTextTakesAWhile(Sample(20, 250, 10)));
}

// The dialog settings behind the ticket tests. DUPLEX_off is the value that puts no duplex line
// into the ticket, so the expected head goes from PORT straight to the margins.
MasterFileSettings Ticket() {
    MasterFileSettings master;
    master.units = "DOT3";
    master.orientation = "PORT";
    master.duplexMode = "DUPLEX_off";
    master.useCharsLinesPerPage = true;
    master.charsPerLine = 80;
    master.linesPerPage = 66;
    master.useRPE = true;
    return master;
}

LmTicketTextParts Parts() {
    LmTicketTextParts parts;
    parts.creatorTitle = "ZORP Line Mode";
    parts.creationDate = "Mon Dec 14 2026";
    // Five margins on purpose. SETMARGIN takes the first four in reverse order, "40 30 20 10", and
    // the 50 must not show up in the ticket.
    for (int margin : {10, 20, 30, 40, 50}) parts.margins.Add(margin);
    parts.pccComment1 = "% Uncomment the following command to enable ANSI PCC byte processing.";
    parts.pccComment2 = "% You can modify the command argument if the PCC used is not ANSI.";
    return parts;
}

const char* const kTicketHead =
    "%!\r\n%%Title: lm-template\r\n%%Creator: ZORP Line Mode \r\n%%CreationDate: Mon Dec 14 2026.\r\n"
    "%%EndComments\r\nDOT3 SETUNIT\r\nPORT\r\n";
const char* const kTicketPcc =
    "40 30 20 10 SETMARGIN\r\n\r\n"
    "% Uncomment the following command to enable ANSI PCC byte processing.\r\n"
    "% You can modify the command argument if the PCC used is not ANSI.\r\n%/ANSI SETPCC\r\n\r\n";

TEST(ClassicLmText, TicketWithGridAndRecordProcessing) {
    EXPECT_EQ(MakeLmTicketText(Ticket(), Parts()),
              wxString(kTicketHead) + kTicketPcc +
                  "80 66 SETGRID\r\n\r\n%% RPE Definitions %%\r\n/F1 /NCR 0 INDEXFONT\r\n10 BEGINRPE\r\n"
                  "1  FROMLINE\r\n   [0  0  0  0  0  LSP  0  80  /F1  BLACK]\r\nENDRPE\r\n\r\n%%EOF\r\n");
    // The bare block has the word RECDlen in the place where the finished ticket above has 80, the
    // characters per line. Changing that word in the block means changing whatever fills it in.
    EXPECT_EQ(LmRpeBlock(), "%% RPE Definitions %%\r\n/F1 /NCR 0 INDEXFONT\r\n10 BEGINRPE\r\n1  FROMLINE\r\n"
                            "   [0  0  0  0  0  LSP  0  RECDlen  /F1  BLACK]\r\nENDRPE\r\n");
}

TEST(ClassicLmText, TicketOptionalLines) {
    // Duplex on, a form, no grid for 0 characters (the RPE record length 0).
    MasterFileSettings master = Ticket();
    master.duplexMode = "DUPLEX_on";
    // The grid box is still ticked here. It is the 0 that suppresses SETGRID, and the same 0 goes
    // into the record block as its length.
    master.charsPerLine = 0;
    LmTicketTextParts parts = Parts();
    parts.formCommand = "(my form.frm) SETFORM";
    EXPECT_EQ(MakeLmTicketText(master, parts),
              wxString(kTicketHead) + "DUPLEX_on\r\n" + kTicketPcc +
                  "\r\n(my form.frm) SETFORM\r\n\r\n%% RPE Definitions %%\r\n/F1 /NCR 0 INDEXFONT\r\n"
                  "10 BEGINRPE\r\n1  FROMLINE\r\n   [0  0  0  0  0  LSP  0  0  /F1  BLACK]\r\nENDRPE\r\n\r\n%%EOF\r\n");
    // Neither grid nor RPE; fewer than four margins count as 0.
    master = Ticket();
    master.useCharsLinesPerPage = master.useRPE = false;
    parts = Parts();
    parts.margins.clear();
    // The one margin given is the first in the list and therefore comes out last: "0 0 0 5
    // SETMARGIN". The three missing ones are filled with zeros in front of it.
    parts.margins.Add(5);
    wxString expected = wxString(kTicketHead) + kTicketPcc + "\r\n%%EOF\r\n";
    expected.Replace("40 30 20 10 SETMARGIN", "0 0 0 5 SETMARGIN");
    EXPECT_EQ(MakeLmTicketText(master, parts), expected);
}

TEST(ClassicLmText, MeasureRecordsAfterStart) {
    struct Case {
        const char* text;
        const char* marker;
        // longest is the function's return value, lines the largest number of counted lines on a
        // page that a form feed closes. In the second row the page has 2 counted lines, and the 4
        // lines behind the form feed do not raise that.
        int longest, lines;
    } cases[] = {
        {"%!\r\nQMF\r\n(t) STARTLM\r\n0123456789\r\n01234567890123456789\r\n01234\r\n\f"
         "0123456789\r\n01234567890123456789\r\n01234\r\n\f%%EOF\r\n",
         "@@NMP", 20, 3},
        // Lines after the last form feed are no page; empty lines do not count.
        {"%!\r\nQMF\r\n(t) STARTLM\r\nab\r\n\r\nabc\r\n\fa\r\nb\r\nc\r\nd\r\n", "@@NMP", 3, 2},
        // A no-print line is skipped; while skipping, "%%EOF" ends the walk.
        {"(t) STARTLM\r\nab\r\n@@NMP long no-print line\r\nabc\r\n\f", "@@NMP", 3, 2},
        {"(t) STARTLM\r\nab\r\n\f@@NMP\f%%EOF\r\nlonger line after\r\n\f", "@@NMP", 2, 1},
        // An empty marker is in every token: nothing is counted.
        {"(t) STARTLM\r\nab\r\n\f", "", 0, 0},
        // Without STARTLM the whole text counts; "%%EOF" as a line too (it can
        // only make the buffer larger).
        {"abcd\r\n\f%%EOF\r\n", "@@NMP", 5, 1},
    };
    for (const Case& c : cases) {
        // Starts at a value no count can have, so a call that forgot to set lines would fail even
        // in the row that expects 0.
        int lines = -1;
        EXPECT_EQ(MeasureLmDataText(c.text, c.marker, lines), c.longest) << c.text;
        EXPECT_EQ(lines, c.lines) << c.text;
    }
}

TEST(ClassicLmText, RepairedDataHead) {
    struct Case {
        const char* text;
        int dialogBuffer;
        const char* repaired;
        // Three rows report 5 characters although their data lines are shorter: the measuring also
        // sees the closing %%EOF, which has 5. The buffer is then the largest of the longest line
        // plus one, the dialog's size and the number already in the head, as 50 in the third row.
        int bufferSize, chars, lines;
        // The ticket name found in the text as it came in. It stays empty when the repair had to
        // add the STARTLM line, even though the repaired text then names lm-template.
        const char* ticket;
    } cases[] = {
        // Data lines only: everything added, the buffer from the longest line.
        {"abc\r\nabcdef\r\n\f", 0,
         "%!\r\nQMF\r\n%%TempWizDataFileMarker:TESK:Wizard%%\r\n7 SETBUFSIZE\r\n(lm-template) STARTLM\r\n"
         "abc\r\nabcdef\r\n\f\r\n%%EOF\r\n",
         7, 6, 2, ""},
        // The dialog's buffer when larger; a last line without a line end.
        {"abc", 100,
         "%!\r\nQMF\r\n%%TempWizDataFileMarker:TESK:Wizard%%\r\n100 SETBUFSIZE\r\n(lm-template) STARTLM\r\n"
         "abc\r\n%%EOF\r\n",
         100, 5, 0, ""},
        // What the head has is kept; only the marker comes in.
        {"%!\r\nQMF\r\n50 SETBUFSIZE\r\n(mine.jdt) STARTLM\r\nab\r\n\f%%EOF\r\n", 0,
         "%!\r\nQMF\r\n%%TempWizDataFileMarker:TESK:Wizard%%\r\n50 SETBUFSIZE\r\n(mine.jdt) STARTLM\r\nab\r\n\f"
         "%%EOF\r\n",
         50, 5, 1, "mine.jdt"},
        // Only form feeds: no data lines; "%%EOF" is the longest line.
        {"\f\f\f", 0,
         "%!\r\nQMF\r\n%%TempWizDataFileMarker:TESK:Wizard%%\r\n6 SETBUFSIZE\r\n(lm-template) STARTLM\r\n\f\f\f\r\n"
         "%%EOF\r\n",
         6, 5, 0, ""},
    };
    for (const Case& c : cases) {
        // The repair rewrites its argument, so the row's text is copied first and the settings
        // start fresh in each round.
        wxString text = c.text;
        DataFileSettings data;
        RepairLmDataText(text, "@@NMP", c.dialogBuffer, data);
        EXPECT_EQ(text, c.repaired) << c.text;
        EXPECT_EQ(data.bufferSize, c.bufferSize) << c.text;
        EXPECT_EQ(data.charsPerLine, c.chars) << c.text;
        EXPECT_EQ(data.linesPerPage, c.lines) << c.text;
        EXPECT_EQ(data.jdtFileName, c.ticket) << c.text;
    }
}

}  // namespace

namespace {

TEST(ClassicLmPatch, DataTextTakesTheTicketNameAndBuffer) {
    struct Case {
        const char* text;
        const char* oldName;
        // scanned is the size read from the text before, 0 when it has no SETBUFSIZE line; dialog
        // is the size to write. With 41 and 100, "41 SETBUFSIZE" becomes "100 SETBUFSIZE" while
        // the loose 41 at the end of that row stays, because the keyword does not follow it.
        int scanned, dialog;
        const char* patched;
    } cases[] = {
        // No SETBUFSIZE: the dialog's size goes right before the operand.
        {"%!\r\nQMF\r\n(lm-template) STARTLM\r\nPage1\r\n", "lm-template", 0, 41,
         "%!\r\nQMF\r\n41 SETBUFSIZE\r\n(newjob.jdt) STARTLM\r\nPage1\r\n"},
        // Every "(old)" is renamed; the buffer number before SETBUFSIZE changes.
        {"%!\r\nQMF\r\n41 SETBUFSIZE\r\n(a.jdt) STARTLM\r\n(a.jdt) 41\r\n", "a.jdt", 41, 100,
         "%!\r\nQMF\r\n100 SETBUFSIZE\r\n(newjob.jdt) STARTLM\r\n(newjob.jdt) 41\r\n"},
        // An empty old name renames nothing (not every "()").
        {"%!\r\nQMF\r\n40 SETBUFSIZE\r\n() STARTLM\r\n() x\r\n", "", 40, 40,
         "%!\r\nQMF\r\n40 SETBUFSIZE\r\n() STARTLM\r\n() x\r\n"},
        // No operand to put the buffer line in front of; a negative size is 0.
        {"%!\r\nQMF\r\nx\r\n", "", 0, -5, "%!\r\nQMF\r\nx\r\n"},
        {"%!\r\nQMF\r\n(t) STARTLM\r\n", "t", 0, -5, "%!\r\nQMF\r\n0 SETBUFSIZE\r\n(newjob.jdt) STARTLM\r\n"},
    };
    for (const Case& c : cases) {
        wxString text = c.text;
        PatchLmDataText(text, c.oldName, "newjob.jdt", c.scanned, c.dialog);
        EXPECT_EQ(text, c.patched) << c.text;
    }
}

// What a reader would have found in an existing ticket. An empty string or a 0 says that the
// ticket has no such line.
MasterFileSettings Scanned(const char* units, const char* orientation, const char* duplex, int chars, int lines,
                           std::initializer_list<int> margins) {
    MasterFileSettings s;
    s.units = units;
    s.orientation = orientation;
    s.duplexMode = duplex;
    s.charsPerLine = chars;
    s.linesPerPage = lines;
    // The margins are kept in the reverse of their order in the file: "10 0 0 0 SETMARGIN" is
    // passed as {0, 0, 0, 10}, and "1 2 3 4 SETMARGIN" as {4, 3, 2, 1}.
    for (int m : margins) s.intValues.Add(m);
    return s;
}

MasterFileSettings Chosen(const char* units, const char* orientation, const char* duplex, bool grid, int chars,
                          int lines, bool rpe) {
    // The dialog side carries no margins of its own, hence the empty list. A ticket keeps the
    // margins it has or gets the patch's default ones.
    MasterFileSettings s = Scanned(units, orientation, duplex, chars, lines, {});
    s.useCharsLinesPerPage = grid;
    s.useRPE = rpe;
    return s;
}

TEST(ClassicLmPatch, TicketFollowsTheDialog) {
    const wxString rpe80 =
        "%% RPE Definitions %%\r\n/F1 /NCR 0 INDEXFONT\r\n10 BEGINRPE\r\n1  FROMLINE\r\n"
        "   [0  0  0  0  0  LSP  0  80  /F1  BLACK]\r\nENDRPE\r\n";
    // The same block with record length 0, expected in the row where the grid is unticked and the
    // dialog hands over 0 characters per line.
    wxString rpe0 = rpe80;
    rpe0.Replace("0  80  /F1", "0  0  /F1");
    struct Case {
        const char* name;
        wxString text;
        // The ticket name as the data file gives it; this is the text that gets renamed. When it
        // is empty the name in the ticket's %%Title line is used instead, as "mine" in the second
        // row.
        const char* dataTicketName;
        MasterFileSettings scanned, dialog;
        // Missing lines have two places: duplex, margins and grid go in after %%EndComments, units
        // and orientation in front of %%EOF. A units line that is already there is kept, so the
        // first row stays at DOT3 although the dialog says MM, while the bare ticket gets POINT.
        wxString patched;
    } cases[] = {
        {"a template: renamed, duplex added, orientation and grid changed, the RPE block kept",
         "%!\r\n%%Title: lm-template\r\n%%EndComments\r\nDOT3 SETUNIT\r\nPORT\r\n10 0 0 0 SETMARGIN\r\n"
         "80 66 SETGRID\r\n10 BEGINRPE\r\nENDRPE\r\n%%EOF\r\n",
         "lm-template", Scanned("DOT3", "PORT", "", 80, 66, {0, 0, 0, 10}),
         Chosen("MM", "LAND", "DUPLEX_on", true, 100, 60, true),
         "%!\r\n%%Title: newjob.jdt\r\n%%EndComments\r\n\r\nDUPLEX_on\r\nDOT3 SETUNIT\r\nLAND\r\n"
         "10 0 0 0 SETMARGIN\r\n100 60 SETGRID\r\n10 BEGINRPE\r\nENDRPE\r\n%%EOF\r\n"},
        {"a bare ticket ending without a line end: named by its title, every line added",
         "%!\r\n%%Title: mine\r\n%%EndComments\r\n%%EOF", "", Scanned("", "", "", 0, 0, {}),
         Chosen("POINT", "PORT", "DUPLEX_off", true, 80, 66, true),
         "%!\r\n%%Title: newjob.jdt\r\n%%EndComments\r\n\r\n4 3 2 1 SETMARGIN\r\n80 66 SETGRID\r\n" + rpe80 +
             "\r\n\r\nPOINT SETUNIT\r\n\r\nPORT\r\n%%EOF"},
        {"grid unticked: the grid line goes, the RPE block follows the margins",
         "%!\r\n%%EndComments\r\nCM SETUNIT\r\nPORT\r\n1 2 3 4 SETMARGIN\r\n80 66 SETGRID\r\n%%EOF\r\n", "x",
         Scanned("CM", "PORT", "", 80, 66, {4, 3, 2, 1}), Chosen("CM", "PORT", "DUPLEX_off", false, 0, 0, true),
         "%!\r\n%%EndComments\r\nCM SETUNIT\r\nPORT\r\n1 2 3 4 SETMARGIN\r\n\r\n" + rpe0 + "\r\n%%EOF\r\n"},
        {"no comments end: nothing is inserted, a duplex keyword is swapped everywhere",
         "%!\r\nDUPLEX_off\r\n% DUPLEX_off\r\n", "", Scanned("", "", "DUPLEX_off", 0, 0, {}),
         Chosen("CM", "PORT", "TUMBLEDUPLEX_on", false, 0, 0, false), "%!\r\nTUMBLEDUPLEX_on\r\n% TUMBLEDUPLEX_on\r\n"},
    };
    for (const Case& c : cases) {
        LmTicketPatch patch;
        patch.dataTicketName = c.dataTicketName;
        patch.newTicketName = "newjob.jdt";
        patch.scanned = c.scanned;
        patch.dialog = c.dialog;
        // Written in reverse like other margins, these give "4 3 2 1 SETMARGIN". They show up in
        // the bare ticket alone: two rows have margins already, and the last has no %%EndComments
        // to insert them after.
        for (int m : {1, 2, 3, 4}) patch.defaultMargins.Add(m);
        wxString text = c.text;
        PatchLmTicketText(text, patch);
        EXPECT_EQ(text, c.patched) << c.name;
    }
}

}  // namespace

namespace {

wxString ShippedText(const char* file) {
    wxString text;
    // ISO 8859-1 turns each byte into one character, so no byte can fail to convert, and "rb"
    // keeps the CR LF pairs the tests compare. The result of ReadAll is not looked at: a failed
    // read shows up as an empty text in the callers' checks.
    wxFFile(wxString(ZORP_WIZ_SHIP) + "/../wizlib/" + file, "rb").ReadAll(&text, wxConvISO8859_1);
    return text;
}

// The shipped line-mode set taken in template mode as "newjob.jdt" and
// "newjob.lm" with the dialog showing what the files say.
TEST(ClassicLmPatch, ShippedTemplatesBecomeTheNewJob) {
    const wxString ticket = ShippedText("wizLM/report/report.jdt");
    const wxString data = ShippedText("wizLM/report/report.lm");
    ASSERT_TRUE(ticket.StartsWith("%!\r\n%%Title: report.jdt\r\n")) << ticket;
    ASSERT_FALSE(data.empty());
    int lines = 0;
    EXPECT_EQ(MeasureLmDataText(data, "@@NMP", lines), 42);
    EXPECT_EQ(lines, 6);
    // The head states 81 although the longest record measured above has 42 characters. The size in
    // the file is taken as it is and not worked out again from the data.
    const LmDataHead head = ReadLmDataHead(data);
    EXPECT_EQ(head.ticketName, "report.jdt");
    EXPECT_EQ(head.bufferSize, 81);

    wxString newData = data;
    // The same size is passed as scanned and as chosen, so the buffer line must come out unchanged
    // and the ticket name is the one difference left to compare.
    PatchLmDataText(newData, head.ticketName, "newjob.jdt", head.bufferSize, head.bufferSize);
    wxString expectedData = data;
    expectedData.Replace("(report.jdt) STARTLM", "(newjob.jdt) STARTLM");
    EXPECT_EQ(newData, expectedData);

    LmTicketPatch patch;
    patch.dataTicketName = head.ticketName;
    patch.newTicketName = "newjob.jdt";
    // An empty duplex mode here and DUPLEX_off in the dialog mean the same thing to the patch: no
    // duplex line is added. As the other values agree too, the title is the one line that may
    // change.
    patch.scanned = Scanned("POINT", "PORT", "", 80, 66, {36, 36, 36, 36});
    patch.dialog = Chosen("POINT", "PORT", "DUPLEX_off", true, 80, 66, true);
    wxString newTicket = ticket;
    PatchLmTicketText(newTicket, patch);
    wxString expectedTicket = ticket;
    expectedTicket.Replace("%%Title: report.jdt", "%%Title: newjob.jdt");
    EXPECT_EQ(newTicket, expectedTicket);
}

TEST(ClassicFormText, ShippedCompanionIsValid) {
    EXPECT_TRUE(IsValidCompanionText(ShippedText("wizFRM/letterhead/letterhead.edt")));
    EXPECT_TRUE(ShippedText("wizFRM/letterhead/letterhead.frm").Contains("%%Title: letterhead.frm\r\n"));
}

}  // namespace
