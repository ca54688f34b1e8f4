// USPS4CB: digit grouping, reading with its report, the validator's rules and
// the dialog with the alignment check box and the move in front.
#include <wx/checkbox.h>
#include <wx/combobox.h>
#include <wx/stattext.h>

#include "barcode/BarcodeBuilders.h"
#include "framework/MOVESubPanel.h"
#include "pdf/MarkingFixture.h"
#include "barcode/MarkingUSPS4CB.h"

namespace {

// Follows the USPS4CB command from its digit helpers up to the whole dialog. Digits are pulled out
// of a text and grouped; the reader fills its values in that grouped form and gathers its
// complaints in one report; the field checks bring typed text into the same form. The dialog tests
// then run all of this in one edit and compare the source afterwards. In the marked texts a bar
// stands for the caret.
TEST(USPS4CBDigitsTest, ExtractAndGroup) {
    // Letters, blanks, signs and control characters are all dropped. The literal is split after
    // \x01 because the hex escape would otherwise take in the 4 as another digit.
    EXPECT_EQ(ExtractDigits("(a1 2-3\x01" "4)"), "1234");
    EXPECT_EQ(ExtractDigits("none"), "");
    struct Tracking {
        const char* digits;
        const char* grouped;
    } tracking[] = {
        {"00123456789012345678", "00 123 456789 012345678"},
        {"0123456789012", "01 234 567890 12"},
        {"01234567890", "01 234 567890 "},
        {"0123", "01 23  "},
        {"", "   "},
    };
    // Groups are cut after 2, 3, 6 and 9 digits, and the blanks between them stay even when a
    // group is empty: 0123 gives 01 23 with two blanks after it, and no digits give three blanks.
    for (const Tracking& t : tracking) {
        SCOPED_TRACE(t.digits);
        EXPECT_EQ(GroupTrackingDigits(t.digits), t.grouped);
    }
    // Lengths of 0, 5, 9 and 11 are valid and are split 5-4 2. With another length the result is
    // false, but the digits are still handed back ungrouped.
    struct Routing {
        const char* digits;
        const char* grouped;
        bool ok;
    } routing[] = {
        {"", "", true},
        {"12345", "12345", true},
        {"123456789", "12345-6789", true},
        {"12345678901", "12345-6789 01", true},
        {"1234", "1234", false},
        {"1234567890", "1234567890", false},
    };
    for (const Routing& r : routing) {
        SCOPED_TRACE(r.digits);
        wxString grouped;
        EXPECT_EQ(GroupRoutingDigits(r.digits, grouped), r.ok);
        EXPECT_EQ(grouped, r.grouped);
    }
}

class USPS4CBReadTest : public MarkingRequestTest {};

TEST_F(USPS4CBReadTest, OperandsReportAndMove) {
    // An alignment that can't be used, such as 25 or ALIGN, is reported and replaced by 0, and
    // still counts as given. Where both operands are pairs ending in VSUB, they are taken as they
    // stand, with no digit check.
    struct Case {
        const char* text;
        const char* tracking;
        const char* routing;
        const char* alignment;  // empty: none
        const char* report;
        int spanStart;
    } cases[] = {
        {"(00123456789012345678) (123456789) |USPS4CB", "00 123 456789 012345678", "12345-6789", "", "", 0},
        {"(00123456789012345678) (12345678901) 21 |USPS4CB", "00 123 456789 012345678", "12345-6789 01", "21", "",
         0},
        {"(05123456789012345678) () 25 |USPS4CB", "05 123 456789 012345678", "", "0",
         "The 'Alignment' value '25' is invalid.\nThe second digit of the tracking Data must be in the range of 0-4.",
         0},
        {"(0012) (1234) ALIGN |USPS4CB", "00 12  ", "1234", "0",
         "The 'Alignment' value 'ALIGN' is not a number.\nThe 'Routing Code' must contain 0, 5, 9, or 11 decimal "
         "digits.\nThe tracking Data must contain 20 decimal digits.",
         0},
        {"(00123456789012345678) ROUTE 0 |USPS4CB", "00 123 456789 012345678", "ROUTE", "0",
         "The 'Routing Code' value 'ROUTE' is not a string.", 0},
        {"TRACK VSUB ROUTE VSUB |USPS4CB", "TRACK VSUB", "ROUTE VSUB", "", "", 0},
        {"100 200 MOVETO\n% c\n(00123456789012345678) () |USPS4CB", "00 123 456789 012345678", "", "", "", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        RecordingRequest& r = At(c.text);
        USPS4CBValues v;
        ASSERT_TRUE(ReadUSPS4CBCommand(r, "USPS4CB", v));
        EXPECT_EQ(v.tracking, c.tracking);
        EXPECT_EQ(v.routing, c.routing);
        EXPECT_EQ(v.alignmentGiven, *c.alignment != 0);
        if (*c.alignment) {
            EXPECT_EQ(v.alignment, c.alignment);
        }
        // Several faults share one box, one to a line, with the alignment first, then the routing
        // code, then the tracking data.
        ASSERT_EQ(r.boxes.size(), *c.report ? 1u : 0u);
        if (*c.report) {
            EXPECT_EQ(r.boxes[0].text, c.report);
        }
        // A move in front belongs to the replaced text even with a comment line between, so that
        // case starts at 0 as well.
        EXPECT_EQ(r.m_replaceStart, c.spanStart);
    }
    // The loop above doesn't look at the move, so the last case is read again for its coordinates.
    RecordingRequest& r = At("100 200 MOVETO\n% c\n(00123456789012345678) () |USPS4CB");
    USPS4CBValues v;
    ASSERT_TRUE(ReadUSPS4CBCommand(r, "USPS4CB", v));
    EXPECT_TRUE(v.move.moveTo);
    EXPECT_EQ(v.move.x, "100");
    EXPECT_EQ(v.move.y, "200");

    // Two operands are the least that can be read. A bare ROUTE as the last operand is refused
    // here, while ROUTE 0 above is read and merely reported.
    for (const char* bad : {"() |USPS4CB", "|USPS4CB", "(00123456789012345678) ROUTE |USPS4CB"}) {
        SCOPED_TRACE(bad);
        RecordingRequest& b = At(bad);
        USPS4CBValues w;
        EXPECT_FALSE(ReadUSPS4CBCommand(b, "USPS4CB", w));
        ASSERT_EQ(b.boxes.size(), 1u);
        EXPECT_EQ(b.boxes[0].text, "Not Enough Command Parameters.\n\nWould you like to see the Help for this command?");
    }
}

TEST_F(USPS4CBReadTest, FieldRules) {
    // The checks need a request to work with, but no operands; one request serves all cases.
    RecordingRequest& r = At("|USPS4CB");
    // An empty routing code is accepted and becomes (), while empty tracking data is refused.
    // TRACK VSUB passes as an expression, but TRACK alone is held to the digit rule.
    struct Case {
        bool tracking;
        const char* typed;
        const char* shown;
        const char* message;  // empty: accepted
    } cases[] = {
        {true, " 00123456789012345678 ", "(00 123 456789 012345678)", ""},
        {true, "(00 123 456789 012345678)", "(00 123 456789 012345678)", ""},
        {true, "TRACK VSUB", "TRACK VSUB", ""},
        {true, "", "", "The 'Tracking Data' field must not be empty."},
        {true, "TRACK", "TRACK", "The 'Tracking Data' field must contain 20 decimal digits."},
        {true, "05123456789012345678", "05123456789012345678",
         "The second digit in the 'Tracking Data' field must be in the range of 0-4."},
        {false, "", "()", ""},
        {false, "12345678901", "(12345-6789 01)", ""},
        {false, "(12345-6789)", "(12345-6789)", ""},
        {false, "ROUTE VSUB", "ROUTE VSUB", ""},
        {false, "ROUTE", "ROUTE", "The 'Routing Code' field must contain 0, 5, 9, or 11 decimal digits."},
        {false, "1234", "1234", "The 'Routing Code' field must contain 0, 5, 9, or 11 decimal digits."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        // The check rewrites its argument, so it gets a copy. Accepted digits come back grouped
        // and in parentheses; refused text stays as typed, so the user can correct it.
        wxString text = c.typed;
        long icon = 0;
        const wxString message = c.tracking ? CheckTrackingField(r, text, "Tracking Data", &icon)
                                            : CheckRoutingField(r, text, "Routing Code", &icon);
        EXPECT_EQ(message, c.message);
        EXPECT_EQ(text, c.shown);
    }
}

class USPS4CBDialogTest : public MarkingDialogTest {
protected:
    // Action 300 edits the command at the caret and 301 inserts a new one.
    static bool Barcode(MyMenu& m, int action) { return ZORPUSPS4CBCmd(m, action, "USPS4CB"); }
    // The cast is unchecked, so this index and the one below must follow the order in which the
    // dialog stores its controls.
    static wxCheckBox* AlignmentCheck(MyDialog* d) { return static_cast<wxCheckBox*>(d->m_marking.controls[1]); }
    static wxComboBox* Alignment(MyDialog* d) { return static_cast<wxComboBox*>(d->m_marking.controls[0]); }
};

TEST_F(USPS4CBDialogTest, UnchangedEditsAndChanges) {
    struct Case {
        const char* marked;
        int boxes;  // the read report
        // A null setter presses OK on the dialog as it opened. Even then ungrouped digits are
        // written back grouped, as the first case shows.
        Setter set;
        const char* result;
    } cases[] = {
        {"a\n(00123456789012345678) (123456789) |USPS4CB % c\nb", 0, nullptr,
         "a\n(00 123 456789 012345678) (12345-6789) USPS4CB % c\nb"},
        {"(00 123 456789 012345678) () 21 |USPS4CB", 0, nullptr, "(00 123 456789 012345678) () 21 USPS4CB"},
        {"TRACK VSUB ROUTE VSUB |USPS4CB", 0, nullptr, "TRACK VSUB ROUTE VSUB USPS4CB"},
        {"(00 123 456789 012345678) () 21 |USPS4CB", 0, [](MyDialog* d) { AlignmentCheck(d)->SetValue(false); },
         "(00 123 456789 012345678) () USPS4CB"},
        {"(00 123 456789 012345678) () |USPS4CB", 0,
         [](MyDialog* d) {
             AlignmentCheck(d)->SetValue(true);
             // Entry 8 is written as 22. The alignment is written because the box is ticked;
             // setting the value from code sends no check box event.
             Alignment(d)->SetSelection(8);
         },
         "(00 123 456789 012345678) () 22 USPS4CB"},
        {"100 200 MOVETO\n% keep\n(00 123 456789 012345678) () |USPS4CB", 0, nullptr,
         "100 200 MOVETO\n% keep\n(00 123 456789 012345678) () USPS4CB"},
        // Clearing the position drops the move and keeps the comment lines.
        {"a\n100 200 MOVETO\n% keep\n(00 123 456789 012345678) () |USPS4CB", 0,
         [](MyDialog* d) { d->m_positionPanel->m_specifyXY->SetValue(false); },
         "a\n% keep\n(00 123 456789 012345678) () USPS4CB"},
        {"% keep\n(00 123 456789 012345678) () |USPS4CB", 0,
         [](MyDialog* d) {
             // A new move goes in front of the comment lines that precede the operands, not
             // between them and the command.
             d->m_positionPanel->m_specifyXY->SetValue(true);
             d->m_positionPanel->m_xField->SetValue("10");
             d->m_positionPanel->m_yField->SetValue("20");
         },
         "10 20 MOVETO\n% keep\n(00 123 456789 012345678) () USPS4CB"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.marked);
        // The answer has to be queued before the edit, which doesn't return until the dialog has
        // closed.
        AnswerOK(c.set);
        EXPECT_EQ(Edit(c.marked, [](MyMenu& m) { return Barcode(m, 300); }), c.result);
    }
}

TEST_F(USPS4CBDialogTest, CheckBoxEnablesTheAlignmentRow) {
    bool enabled[3] = {};
    AnswerCancel([&enabled](MyDialog* d) {
        enabled[0] = Alignment(d)->IsEnabled();
        AlignmentCheck(d)->SetValue(true);
        // SetValue changes the box without sending an event, so the click is sent by hand to reach
        // the handler that enables the row.
        wxCommandEvent e(wxEVT_CHECKBOX, 6320);
        e.SetEventObject(AlignmentCheck(d));
        e.SetInt(1);
        AlignmentCheck(d)->GetEventHandler()->ProcessEvent(e);
        enabled[1] = Alignment(d)->IsEnabled();
        // The row's label has to follow the check box along with the list.
        enabled[2] = d->m_marking.labels[2]->IsEnabled();
    });
    MyMenu& m = MenuAt("|");
    // Cancel makes the command return false. The states recorded in the handler are checked
    // afterwards, when the dialog is done.
    EXPECT_FALSE(Barcode(m, 301));
    EXPECT_FALSE(enabled[0]);
    EXPECT_TRUE(enabled[1]);
    EXPECT_TRUE(enabled[2]);
}

TEST_F(USPS4CBDialogTest, ReportThenRefusalUntilCorrected) {
    // Answers are used in the order in which they are queued, so this one must come before the
    // dialog's: the report appears before the dialog opens.
    zorptest::ModalAnswerer::Get().Expect(wxID_OK);  // the read report
    wxString firstBox;
    AnswerOK([&firstBox](MyDialog* d) {
        // Queued before OK is sent, because the refusal box opens and waits inside ProcessEvent.
        zorptest::ModalAnswerer::Get().Expect(wxID_OK);
        wxCommandEvent ok(wxEVT_BUTTON, 5100);
        ok.SetEventObject(d->FindWindow(5100));
        d->FindWindow(5100)->GetEventHandler()->ProcessEvent(ok);
        // The event is handled by the time ProcessEvent returns, so the last box is now the
        // refusal.
        firstBox = LastBox();
        EXPECT_TRUE(d->IsShown());
        EXPECT_EQ(wxWindow::FindFocus(), Field(d, 0));
        Field(d, 0)->SetValue("00123456789012345678");
        // The routing code (1) has one digit and would be refused next, so it is cleared as well
        // and comes out as ().
        Field(d, 1)->SetValue("");
    });
    EXPECT_EQ(Edit("(05123456789012345678) (1) |USPS4CB", [](MyMenu& m) { return Barcode(m, 300); }),
              "(00 123 456789 012345678) () USPS4CB");
    // Both fields are wrong at this point, but the tracking data is checked first and is the one
    // named.
    EXPECT_EQ(firstBox,
              "Error: USPS4CB Command: The second digit in the 'Tracking Data' field must be in the range of 0-4.");
}

TEST_F(USPS4CBDialogTest, InsertWithAMove) {
    AnswerOK([](MyDialog* d) {
        Field(d, 0)->SetValue("00123456789012345678");
        // No move is set when an insert opens, so the command text below has no MOVETO.
        EXPECT_TRUE(d->m_positionPanel->GetMoveText().empty());
    });
    MyMenu& m = MenuAt("|");
    // An accepted insert returns true and leaves its text in m_commandText; stopping here on
    // failure avoids comparing a text that was not made.
    ASSERT_TRUE(Barcode(m, 301));
    EXPECT_EQ(m.m_commandText, "(00 123 456789 012345678) () USPS4CB");
}

}  // namespace
