// The move and cut mark dialogs: reading and writing headless, and whole
// edits through the dialogs answered unshown.
#include "drawing/DrawingBuilders.h"
#include "drawing/DrawingCommands.h"
#include "DrawingTestSupport.h"
#include "framework/MOVESubPanel.h"

namespace {

using MoveReadTest = DrawingTest;
using CutMarkReadTest = DrawingTest;

}  // namespace

// The operands are the last words before the keyword, two for MOVETO and one for the others, where
// a bracket holds the value and its leader. Whatever stands before them on the line becomes the
// prefix and is not evaluated, so "10  20 add 5 MOVETO" gives x "add" and y "5".
TEST_F(MoveReadTest, CommandFormsReadBack) {
    struct Case {
        const char* text;
        const char* keyword;
        const char* x;
        const char* y;
        const char* gep;
        MoveValues::Kind kind;
        const char* prefix;
    } cases[] = {
        {"100 200 MOVETO", "MOVETO", "100", "200", "", MoveValues::XY, ""},
        {"[50 /LEAD1] MOVEH", "MOVEH", "50", "0", "/LEAD1", MoveValues::X, ""},
        {"75 MOVEHR", "MOVEHR", "75", "0", "", MoveValues::RelativeX, ""},
        {"[7 /L] MOVEHR", "MOVEHR", "7", "0", "/L", MoveValues::RelativeX, ""},
        {"10  20 add 5 MOVETO", "MOVETO", "add", "5", "", MoveValues::XY, "10 20 "},
        {"(Total)  SH   100 MOVEH", "MOVEH", "100", "0", "", MoveValues::X, "(Total) SH "},
        {"  VAR1 MOVEH", "MOVEH", "VAR1", "0", "", MoveValues::X, ""},
    };
    for (const Case& c : cases) {
        const wxString text = wxString(c.text) + "\n";
        // At replaces `prepared`, so the request is fetched again for each case. The cursor is the
        // length of the text without its line break, right behind the keyword.
        RecordingRequest* r = &At(text, int(strlen(c.text)));
        // The defaults are set first because a form without Y leaves that value unread; here it is
        // "0", and in the dialog test below it is the picked Y.
        MoveValues v = DefaultMoveValues(*r);
        ASSERT_TRUE(ReadMoveCommand(*r, c.keyword, v)) << c.text;
        EXPECT_EQ(v.x, c.x) << c.text;
        EXPECT_EQ(v.y, c.y) << c.text;
        EXPECT_EQ(v.gep, c.gep) << c.text;
        EXPECT_EQ(v.kind, c.kind) << c.text;
        // Runs of blanks in the prefix shrink to one and a closing blank is kept, so that operands
        // can be joined straight on: "(Total)  SH   100 MOVEH" gives "(Total) SH ".
        EXPECT_EQ(v.prefix, c.prefix) << c.text;
        EXPECT_TRUE(r->boxes.empty()) << c.text;
    }
}

TEST_F(MoveReadTest, OperandsOffTheLineAreRefused) {
    for (const char* text : {"MOVETO\n", "100\n200 MOVETO\n", "MOVEH\n"}) {
        const wxString t(text);
        // Searching from the end finds the last line break, so the cursor is behind MOVETO even
        // when an operand is on the line above: 14 in the second text.
        RecordingRequest* r = &At(t, t.Find('\n', true));
        MoveValues v = DefaultMoveValues(*r);
        EXPECT_FALSE(ReadMoveCommand(*r, r->m_word, v)) << text;
        ASSERT_EQ(r->boxes.size(), 1u) << text;
        EXPECT_EQ(r->boxes[0].text,
                  "Parameters must be on same line as command.\n\nWould you like to see the Help for this command?");
        EXPECT_EQ(r->boxes[0].caption, "Unable to ZivudEdeziv");
    }
}

TEST_F(MoveReadTest, WriteKeepsIndentTrailingTextAndPutsTheCursorAfterTheCommand) {
    struct Case {
        const char* text;
        int cursor;
        const char* moveText;
        const char* expected;
        int cursorAfter;
    } cases[] = {
        // Cursor right after the keyword, indented line: the cursor lands at the new command's end.
        {"A\n   10 20 MOVETO\nB\n", 17, "15 MOVEH ", "A\n   15 MOVEH\nB\n", 13},
        // Cursor inside the keyword: it keeps its distance from the keyword's end.
        {"1 2 MOVETO  % start\n", 7, "1 2 MOVETO ", "1 2 MOVETO  % start\n", 7},
        // No kind set: only the prefix and the trailing text stay.
        {"(T) SH 5 MOVEH % c\n", 14, "", "(T) SH  % c\n", 7},
    };
    // The cursor keeps its distance from the end of the command. In the first case it is at that
    // end, 17, and the shorter command ends at 13. In the second it is 3 before the end at 10, and
    // stays at 7. In the third the command is gone and the cursor lands behind the prefix "(T) SH
    // ", at 7.
    for (const Case& c : cases) {
        RecordingRequest* r = &At(c.text, c.cursor);
        MoveValues v = DefaultMoveValues(*r);
        ASSERT_TRUE(ReadMoveCommand(*r, r->m_word, v)) << c.text;
        WriteMoveCommand(*r, v, c.moveText, true);
        SpliceEdit();
        EXPECT_EQ(r->m_resultText, c.expected) << c.text;
        EXPECT_EQ(r->m_resultPos, c.cursorAfter) << c.text;
    }
}

TEST_F(MoveReadTest, EditThroughTheDialog) {
    // Unchanged OK gives the same command, for every form.
    for (const char* text : {"100 200 MOVETO", "[50 /LEAD1] MOVEH", "75 MOVEHR", "[1 /K] MOVEHR", "X 5 MOVEH"}) {
        // The answer must be queued before Edit, because the dialog opens and is answered inside
        // that call. An answer left unused makes TearDown fail.
        AnswerOK();
        const wxString t = wxString(text) + "\n";
        Edit(t, int(strlen(text)));
        EXPECT_EQ(result, t) << text;
        EXPECT_EQ(dialogSeen, "Edit a Move Command");
    }
    // Wider where the position panel's check boxes need it.
    EXPECT_GE(dialogSize.x, int(475 + 2.5 * extraWidth));
    // The sizes were stored by the last answer of the loop above. The height is exact, whereas the
    // width is a lower bound, since the panel may need more.
    EXPECT_EQ(dialogSize.y, 180 + extraHeight);
    // The dot leader read back is offered and selected.
    AnswerOK([](MyDialog* d) {
        MOVESubPanel* p = d->m_positionPanel;
        EXPECT_EQ(p->m_dotLeadingCombo->GetValue(), "/LEAD1");
        EXPECT_TRUE(p->m_specifyX->GetValue());
        EXPECT_FALSE(p->m_yField->IsEnabled());
    });
    Edit("[50 /LEAD1] MOVEH\n", 17);
    // Switching a relative move to X and Y takes the picked Y.
    AnswerOK([](MyDialog* d) {
        MOVESubPanel* p = d->m_positionPanel;
        EXPECT_EQ(p->m_yField->GetValue(), "33");
        // Setting a check box from code raises no event, so the handler is called by hand; without
        // it the panel would not learn of the switch.
        p->m_specifyXY->SetValue(true);
        wxCommandEvent e(wxEVT_CHECKBOX, 6002);
        p->OnSpecifyXY(e);
    });
    // Of the picked point 11, 33 just the Y is used: the command has its own X, 75, but no Y.
    Edit("75 MOVEHR\n", 9, 1, 0, 11, 33);
    EXPECT_EQ(result, "75 33 MOVETO\n");
    EXPECT_EQ(keywordSeen, "MOVETO");
    // An emptied X field writes the X the dialog opened with.
    AnswerOK([](MyDialog* d) { d->m_positionPanel->m_xField->SetValue(""); });
    Edit("4 5 MOVETO\n", 10);
    EXPECT_EQ(result, "4 5 MOVETO\n");
    // Cancel changes nothing.
    AnswerCancel();
    EXPECT_EQ(Edit("4 5 MOVETO\n", 10), -1);
}

TEST_F(MoveReadTest, InsertWritesThePickedPoint) {
    AnswerOK();
    // Position 2 is the empty line between A and B, and 136 is the menu id returned through the
    // popup seam. The command fills that line, and the picked point gives its coordinates, 0 0
    // when none is passed.
    Edit("A\n\nB\n", 2, 0, 136);
    EXPECT_EQ(result, "A\n0 0 MOVETO\nB\n");
    EXPECT_EQ(dialogSeen, "Insert a Move Command");
    AnswerOK();
    Edit("A\n\nB\n", 2, 0, 136, 120, 340);
    EXPECT_EQ(result, "A\n120 340 MOVETO\nB\n");
}

TEST_F(CutMarkReadTest, OperandsReadBackWithWarnings) {
    struct Case {
        const char* text;
        const char* values[5];  // x y length width type
        const char* warning;    // "" when no box
        int start;
    } cases[] = {
        {"100 200 20 0.5 3 CUTMARK", {"100", "200", "20", "0.5", "3"}, "", 0},
        {"A\n100   200 20 0.5 3 CUTMARK", {"100", "200", "20", "0.5", "3"}, "", 2},
        {"10 20\n30 1 2 CUTMARK", {"10", "20", "30", "1", "2"}, "", 0},
        {"100 200 20 0 12 CUTMARK",
         {"100", "200", "20", "0", "12"},
         "The 'Width' value '0' is invalid.\nThe 'Type' value '12' is invalid.",
         0},
        {"100 200 LEN 1 2 CUTMARK", {"100", "200", "LEN", "1", "2"}, "The 'Length' value 'LEN' is invalid.", 0},
        {"/F1 1 2 3 4 5 CUTMARK", {"1", "2", "3", "4", "5"}, "", 4},
        {"CUTMARK",
         {"0", "0", "10", "1", "0"},
         "The 'X Position' value '' is invalid.\nThe 'Y Position' value '' is invalid.\nThe 'Length' value '' is "
         "invalid.\nThe 'Width' value '' is invalid.\nThe 'Type' value '' is invalid.",
         0},
    };
    // Operands may start on an earlier line. A value that is present but invalid is kept and
    // reported, so "LEN" and type "12" read back as they stand, while missing ones take the
    // defaults 0 0 10 1 0. The complaints share one box, in operand order.
    for (const Case& c : cases) {
        const wxString t(c.text);
        RecordingRequest* r = &At(t + " % note\n", int(t.length()));
        CutMarkValues v;
        ReadCutMarkCommand(*r, v);
        EXPECT_EQ(v.x, c.values[0]) << c.text;
        EXPECT_EQ(v.y, c.values[1]) << c.text;
        EXPECT_EQ(v.length, c.values[2]) << c.text;
        EXPECT_EQ(v.width, c.values[3]) << c.text;
        EXPECT_EQ(v.type, c.values[4]) << c.text;
        if (*c.warning) {
            ASSERT_EQ(r->boxes.size(), 1u) << c.text;
            EXPECT_EQ(r->boxes[0].text, c.warning);
            EXPECT_EQ(r->boxes[0].caption, "Error in Parameters");
        } else {
            EXPECT_TRUE(r->boxes.empty()) << c.text;
        }
        // The replaced range starts at the first of the five operands: in "/F1 1 2 3 4 5 CUTMARK"
        // that is 4, so /F1 stays outside the command.
        EXPECT_EQ(r->m_replaceStart, c.start) << c.text;
        EXPECT_EQ(r->m_trailingText, " % note") << c.text;
    }
}

TEST_F(CutMarkReadTest, WriteJoinsWithSingleBlanksAcrossLines) {
    const wxString text = "X\n10 20\n30 1 2 CUTMARK % c\nY\n";
    RecordingRequest* r = &At(text, text.Find("CUTMARK") + 3);
    CutMarkValues v;
    ReadCutMarkCommand(*r, v);
    WriteCutMarkCommand(*r, v, "CUTMARK", true);
    SpliceEdit();
    EXPECT_EQ(r->m_resultText, "X\n10 20 30 1 2 CUTMARK % c\nY\n");
    // The cursor keeps its place inside the keyword (4 before its end).
    EXPECT_EQ(r->m_resultPos, 2 + int(wxString("10 20 30 1 2 CUTMARK").length()) - 4);
}

TEST_F(CutMarkReadTest, TypeListEntries) {
    EXPECT_EQ(CutMarkTypeEntries().size(), 10u);
    EXPECT_EQ(CutMarkTypeEntries()[9], "9 - Horizontal Center");
    struct {
        const char* type;
        int index;
    } cases[] = {{"3", 3}, {"0", 0}, {"9", 9}, {"12", 0}, {"-1", 0}, {"VAR1", -1}, {"", 0}};
    // Numbers outside 0 to 9 and empty text fall back to the first entry. A variable gives -1, no
    // entry, which keeps it apart from type 0.
    for (const auto& c : cases) EXPECT_EQ(CutMarkTypeIndex(c.type), c.index) << c.type;
}

TEST_F(CutMarkReadTest, EditThroughTheDialog) {
    AnswerOK([](MyDialog* d) {
        // The list shows number and name together, but the command gets the number alone, as the
        // result below shows.
        EXPECT_EQ(static_cast<wxComboBox*>(d->m_drawing.controls[4])->GetValue(), "3 - Top Right");
    });
    Edit("100   200 20 0.5 3 CUTMARK\n", 20);
    EXPECT_EQ(result, "100 200 20 0.5 3 CUTMARK\n");
    EXPECT_EQ(dialogSeen, "Edit CUTMARK Command");
    EXPECT_EQ(dialogSize, wxSize(6 * extraWidth + 320, int(1.5 * extraHeight + 250)));

    // A variable type is kept while the list is left alone.
    AnswerOK();
    // VAR1 matches no list entry, and OK must still write it back rather than type 0.
    Edit("1 2 3 4 VAR1 CUTMARK\n", 15);
    EXPECT_EQ(result, "1 2 3 4 VAR1 CUTMARK\n");

    AnswerOK();
    Edit("\n", 0, 0, 226);
    EXPECT_EQ(result, "0 0 10 1 0 CUTMARK\n");
    EXPECT_EQ(dialogSeen, "Insert CUTMARK Command");
}

TEST_F(CutMarkReadTest, ValidatorRefusesInFieldOrder) {
    struct Case {
        int field;
        const char* value;
        const char* message;
    } cases[] = {
        {1, "", "The 'Y Position' value must be present.\n"},
        {2, "0", "The 'Length' value '0' is invalid or out of range.\n"},
        {3, "-1", "The 'Width' value '-1' is invalid or out of range.\n"},
        {3, "W", "The 'Width' value 'W' is invalid.\n"},
        {2, "VAR1", "The 'Length' value 'VAR1' is invalid or out of range.\n"},
    };
    for (const Case& c : cases) {
        // Starting the answerer afresh for each case makes Seen(0) the dialog and Seen(1) the
        // validator's box.
        zorptest::ModalAnswerer::Get().Reset();
        AnswerOK([&](MyDialog* d) { SetField(d->m_drawing.controls[c.field], c.value); });
        // The box is queued second because it is raised while the dialog's own answer is still
        // pressing OK. The dialog then stays open, AnswerOK cancels it, and Edit returns -1.
        AnswerBox();
        EXPECT_EQ(Edit("1 2 3 4 5 CUTMARK\n", 12), -1) << c.value;
        EXPECT_FALSE(okClosed) << c.value;
        ASSERT_GE(SeenCount(), 2u);
        EXPECT_EQ(Seen(1).message, c.message);
        EXPECT_EQ(Seen(1).title, "Error: CUTMARK Command");
    }
    // A width of 0.25 passes.
    AnswerOK([](MyDialog* d) { SetField(d->m_drawing.controls[3], "0.25"); });
    Edit("1 2 3 4 5 CUTMARK\n", 12);
    EXPECT_EQ(result, "1 2 3 0.25 5 CUTMARK\n");
}

TEST_F(MoveReadTest, DialogSizesFollowTheExtras) {
    struct Case {
        int extra;
        wxSize move, cutMark;
    } cases[] = {{0, {475, 180}, {320, 250}}, {20, {525, 200}, {440, 280}}, {27, {542, 207}, {482, 290}}};
    // The expected sizes are 475 + 2.5 * extra by 180 + extra for the move and 320 + 6 * extra by
    // 250 + 1.5 * extra for the cut mark, fractions dropped. An extra of 27 gives 542.5 and 290.5,
    // thus 542 and 290.
    for (const Case& c : cases) {
        MyMenu menu("", 0);
        menu.m_extraWidth = menu.m_extraHeight = c.extra;
        // Dialogs whose check boxes or lists are narrower than their text
        // grow wider.
        zorptest::ModalAnswerer::Get().Expect([&](wxDialog* d) {
            EXPECT_GE(d->GetSize().x, c.move.x) << c.extra;
            EXPECT_EQ(d->GetSize().y, c.move.y) << c.extra;
            return 5101;
        });
        zorptest::ModalAnswerer::Get().Expect([&](wxDialog* d) {
            EXPECT_GE(d->GetSize().x, c.cutMark.x) << c.extra;
            EXPECT_EQ(d->GetSize().y, c.cutMark.y) << c.extra;
            return 5101;
        });
        // The answers are used up in the order they were queued, so the move command has to run
        // first. Both are cancelled, which must give false and leave the command text empty.
        EXPECT_FALSE(ZORPMoveCmd(menu, 301, "MOVETO"));
        EXPECT_FALSE(ZORPCutMarkCmd(menu, 301, "CUTMARK"));
        EXPECT_TRUE(menu.m_commandText.empty());
    }
}
