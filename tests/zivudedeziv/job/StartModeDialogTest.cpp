// The job start-mode dialog under Xvfb.
#include "CallDialogFixture.h"
#include "job/JobBuilders.h"

namespace {

using StartModeDialogTest = CallDialogTest;

// Runs ZORPStartModeCmd with its dialog, passing 300 to edit an existing command and 301 to insert
// a new one. A callback can change or inspect the open dialog before it is confirmed, and the
// resulting text is then compared. Where a message box is due, its answer is queued with the
// answerer before the box can appear. The tests that call the builder without Edited must first
// place the menu on the keyword themselves.
TEST_F(StartModeDialogTest, UnchangedOKGivesTheSameText) {
    struct Case {
        // Texts must already be in the form the writer gives, such as no blanks inside the SETJDT
        // brackets, or the comparison would fail. The STARTDBM row adds text, a comment and CRLF
        // line ends around the command to show that they survive.
        const char* text;
        const char* keyword;
    } cases[] = {
        {"(a.jdt) (b.jdt) 5 STARTLM", "STARTLM"},
        {"x\r\n(d.dbm) 2 STARTDBM % y\r\nz", "STARTDBM"},
        {"(a.kwb) STARTXML", "STARTXML"},
        {"(b.jdt) (c.dbm) 0 STARTTPM", "STARTTPM"},
        {"[(a.jdt) (b.jdt)] 2 SETJDT", "SETJDT"},
        {"(billb.lm) 2 SETLMFILE", "SETLMFILE"},
        {"(dist.lst)(dist.jdt) SETDLFILE", "SETDLFILE"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(Edited(c.text, c.keyword, [&] { return ZORPStartModeCmd(menu, 300, c.keyword); }), c.text);
    }
}

TEST_F(StartModeDialogTest, TwoJDTsSwitchTheSecondRow) {
    const wxString text = "(a.jdt) (b.jdt) 5 STARTLM";
    EXPECT_EQ(Edited(text, "STARTLM", [&] { return ZORPStartModeCmd(menu, 300, "STARTLM"); },
                     [](MyDialog* d) {
                         // The box starts checked because the text holds a second file and a
                         // count.
                         EXPECT_TRUE(d->IsChecked(6038));
                         EXPECT_TRUE(Field(d, StartSecondField)->IsEnabled());
                         // Unchecking must disable the second row and its count but leave 6028
                         // usable. Neither field is emptied here, yet b.jdt and 5 are gone from
                         // the text written.
                         Check(d, 6038, false);
                         EXPECT_FALSE(Field(d, StartSecondField)->IsEnabled());
                         EXPECT_FALSE(Field(d, StartCountField)->IsEnabled());
                         EXPECT_FALSE(d->FindWindow(6029)->IsEnabled());
                         EXPECT_FALSE(d->FindWindow(6035)->IsEnabled());
                         EXPECT_TRUE(d->FindWindow(6028)->IsEnabled());
                     }),
              "(a.jdt) STARTLM");
}

// The cursor stands further down, yet the new STARTLM line goes to the top. A "%!" line is put
// ahead of it when the text has none, and an existing one is kept without a second being added.
TEST_F(StartModeDialogTest, NewJobStartGoesAheadOfTheText) {
    struct Case {
        const char* text;
        const char* result;
    } cases[] = {
        {"1 2 MOVETO\nSHOW\n", "%!\n(coldstart.jdt) STARTLM\n1 2 MOVETO\nSHOW\n"},
        {"1 2 MOVETO\r\nSHOW\r\n", "%!\r\n(coldstart.jdt) STARTLM\r\n1 2 MOVETO\r\nSHOW\r\n"},
        {"%!\n1 2 MOVETO\n", "%!\n(coldstart.jdt) STARTLM\n1 2 MOVETO\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        const wxString text = c.text;
        menu.m_eol = text.Contains("\r\n") ? "\r\n" : "\n";
        // Must come before the assignments below, which replace part of what it sets with the
        // state of an insert.
        PointAtKeyword(menu, text, "MOVETO");
        // The cursor on the line after MOVETO, as an insert sees it.
        menu.m_keywordPos = menu.m_cursorPos = int(text.find(menu.m_eol) + menu.m_eol.length());
        menu.m_column = 0;
        menu.m_line = text.Mid(size_t(menu.m_cursorPos)).BeforeFirst('\n');
        menu.m_replaceEnd = -1;
        // Counts from the cursor to the end: 16 characters less 11 leaves 5 in the first row.
        menu.m_textAfterLen = int(text.length()) - menu.m_keywordPos;
        ASSERT_TRUE(Run([&] { return ZORPStartModeCmd(menu, 301, "STARTLM"); }));
        menu.SpliceInsert();
        EXPECT_EQ(menu.m_resultText, c.result);
    }
}

// A refused read shows one box and opens no dialog, so the answer is queued before the builder is
// called and the command text must stay empty.
TEST_F(StartModeDialogTest, RefusalsLeaveTheTextAlone) {
    auto& answerer = zorptest::ModalAnswerer::Get();
    struct Case {
        const char* text;
        const char* keyword;
        const char* box;
    } cases[] = {
        {"(a.jdt) 5 STARTLM", "STARTLM", "Unable to ZivudEdeziv"},
        {"[ (x) (a) (b) ] SETPROJECT", "SETPROJECT", "SETPROJECT command error: Invalid parameter: (x)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        PointAtKeyword(menu, c.text, c.keyword);
        answerer.Expect(wxID_OK);
        EXPECT_FALSE(ZORPStartModeCmd(menu, 300, c.keyword));
        EXPECT_TRUE(LastBox().StartsWith(c.box)) << LastBox();
        EXPECT_TRUE(menu.m_commandText.empty());
    }
    // SETPROJECT without an open project keeps the dialog open.
    PointAtKeyword(menu, "[(acme)(sales)] SETPROJECT", "SETPROJECT");
    // The box comes up only when OK is pressed, so its answer is queued from the callback, with
    // the dialog already open.
    EXPECT_FALSE(Run([&] { return ZORPStartModeCmd(menu, 300, "SETPROJECT"); },
                     [&](MyDialog*) { answerer.Expect(wxID_OK); }));
    EXPECT_FALSE(closedByOK);
    EXPECT_EQ(LastBox(), "SETPROJECT command: No current Moro Project. Re-execute SETPROJECT command or use the Moro "
                         "Designer File/CreateProject menu.");
}

}  // namespace
