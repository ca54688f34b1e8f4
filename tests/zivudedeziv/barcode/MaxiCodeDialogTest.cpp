// The MaxiCode dialog through whole edits, answered unshown.
#include <wx/choice.h>
#include <wx/stattext.h>

#include "barcode/BarcodeDialogControls.h"
#include "barcode/BarcodeMaxiCode.h"
#include "drawing/DrawingTestSupport.h"

namespace {

class MaxiCodeDialogTest : public DrawingTest {
protected:
    // Aims at the last MAXICODE, so a text may hold other commands in front of it. The added 2
    // puts the offset inside the word instead of at its edge.
    int EditOn(const wxString& text) { return Edit(text, int(text.rfind("MAXICODE")) + 2); }
};

wxWindow* MaxiCodeDialogSlot(MyDialog* d, int slot) { return d->m_barcode.controls[slot]; }
wxComboBox* Alignment(MyDialog* d) { return static_cast<wxComboBox*>(d->m_marking.controls[0]); }
// The cast is unchecked: the MaxiMode slot must really hold a wxChoice, and the dialog must have
// filled its controls before this is called.
wxChoice* Mode(MyDialog* d) { return static_cast<wxChoice*>(MaxiCodeDialogSlot(d, MaxiMode)); }
wxString Description(MyDialog* d) { return MaxiCodeDialogSlot(d, MaxiDescription)->GetLabel(); }
bool Ticked(MyDialog* d, int id) { return static_cast<wxCheckBox*>(d->FindWindow(id))->GetValue(); }

// SetValue changes the box without sending an event, so the event is sent by hand to make the
// dialog enable or disable the dependent fields. The value is set first because the event itself
// carries no checked state.
void MaxiCodeDialogTick(MyDialog* d, int id, bool on) {
    static_cast<wxCheckBox*>(d->FindWindow(id))->SetValue(on);
    wxCommandEvent e(wxEVT_CHECKBOX, id);
    d->GetEventHandler()->ProcessEvent(e);
}

// SetSelection is silent too, so the choice event follows with the same index. Indexes count from
// 0 and modes from 2: index 2 is mode 4 and index 4 is mode 6.
void ChooseMode(MyDialog* d, int index) {
    Mode(d)->SetSelection(index);
    wxCommandEvent e(wxEVT_CHOICE, 6327);
    e.SetInt(index);
    d->GetEventHandler()->ProcessEvent(e);
}

}  // namespace

TEST_F(MaxiCodeDialogTest, InsertDefaultsAndForms) {
    struct Case {
        std::function<void(MyDialog*)> fill;
        const char* written;
    } cases[] = {
        {[](MyDialog*) {}, "() 2 MAXICODE\n"},
        {[](MyDialog* d) {
             // Typed without parentheses; the written command adds them, giving (Hello).
             SetField(MaxiCodeDialogSlot(d, MaxiMessage), "Hello");
             ChooseMode(d, 2);
         },
         "(Hello) 4 MAXICODE\n"},
        {[](MyDialog* d) {
             SetField(MaxiCodeDialogSlot(d, MaxiMessage), "Hello");
             ChooseMode(d, 2);
             // Box 6326 governs the position and total pair. Until it is ticked both fields are
             // disabled and no [2 3] array is written, as the case before this one shows.
             MaxiCodeDialogTick(d, 6326, true);
             EXPECT_TRUE(MaxiCodeDialogSlot(d, MaxiTotal)->IsEnabled());
             EXPECT_TRUE(BarcodeLabelOf(MaxiCodeDialogSlot(d, MaxiTotal))->IsEnabled());
             SetField(MaxiCodeDialogSlot(d, MaxiPosition), "2");
             SetField(MaxiCodeDialogSlot(d, MaxiTotal), "3");
             MaxiCodeDialogTick(d, 6320, true);
             EXPECT_TRUE(Alignment(d)->IsEnabled());
             // Entry 8 is the one shown as "22   center center"; only its code, 22, goes into the
             // command.
             Alignment(d)->SetSelection(8);
         },
         "(Hello) 4 [2 3] 22 MAXICODE\n"},
        // An emptied message writes the one the dialog opened with.
        {[](MyDialog* d) { SetField(MaxiCodeDialogSlot(d, MaxiMessage), ""); }, "() 2 MAXICODE\n"},
    };
    for (const Case& c : cases) {
        // The opening state is checked before fill runs, since fill changes the same controls. The
        // lambda may capture by reference because the Edit call below finishes within this pass of
        // the loop.
        AnswerOK([&](MyDialog* d) {
            EXPECT_EQ(d->GetTitle(), "Insert MAXICODE Command");
            EXPECT_EQ(FieldValue(MaxiCodeDialogSlot(d, MaxiMessage)), "()");
            EXPECT_EQ(Mode(d)->GetStringSelection(), "2");
            EXPECT_TRUE(Description(d).StartsWith("Mode 2: Creates a US structured carrier message"));
            EXPECT_EQ(FieldValue(MaxiCodeDialogSlot(d, MaxiPosition)), "1");
            EXPECT_EQ(FieldValue(MaxiCodeDialogSlot(d, MaxiTotal)), "1");
            EXPECT_FALSE(MaxiCodeDialogSlot(d, MaxiPosition)->IsEnabled());
            EXPECT_FALSE(BarcodeLabelOf(MaxiCodeDialogSlot(d, MaxiPosition))->IsEnabled());
            EXPECT_FALSE(Alignment(d)->IsEnabled());
            EXPECT_EQ(BarcodeLabelOf(MaxiCodeDialogSlot(d, MaxiMessage))->GetToolTipText(),
                      "String that contains the data to be encoded.");
            c.fill(d);
        });
        // Called with 123 on an empty line, the dialog opens for inserting and carries the insert
        // title; EditOn leaves that argument out and gets the edit title.
        Edit("\n", 0, 0, 123);
        EXPECT_EQ(result, c.written);
        // Taller where the rows need room for the toolkit's controls.
        EXPECT_EQ(dialogSize.x, 5 * (extraWidth + 102));
        EXPECT_GE(dialogSize.y, 580 + extraHeight);
    }
}

TEST_F(MaxiCodeDialogTest, ModeDescriptionFollowsTheChoice) {
    AnswerOK([](MyDialog* d) {
        // The description already matches the mode read from the text, before any choice event has
        // been sent.
        EXPECT_TRUE(Description(d).StartsWith("Mode 4:"));
        ChooseMode(d, 3);
        EXPECT_TRUE(Description(d).StartsWith("Mode 5: Creates a symbol"));
        ChooseMode(d, 4);
        EXPECT_TRUE(Description(d).StartsWith("Mode 6:"));
    });
    EditOn("(Hello) 4 MAXICODE\n");
    EXPECT_EQ(result, "(Hello) 6 MAXICODE\n");
    // The argument counts like the choice, from 0: index 4 is mode 6, so 5 is one past the end and
    // gives an empty text.
    EXPECT_TRUE(MaxiCodeModeText(5).empty());
}

TEST_F(MaxiCodeDialogTest, EditRoundTrips) {
    struct Case {
        const char* text;
        const char* written;  // null: unchanged
    } cases[] = {
        {"(Hello) 4 [2 3] 22 MAXICODE", nullptr},
        {"(Hello) 4 22 MAXICODE", nullptr},
        {"<48656C6C6F> 5 [1 {4 4 add}] MAXICODE", nullptr},
        {"(Hello) VAR1 MAXICODE", nullptr},  // a variable mode is an entry of its own
        {"(Hello) 4 [] MAXICODE", "(Hello) 4 MAXICODE"},
        {"100 200 MOVETO\n(Hello) 4 MAXICODE", nullptr},
        {"100 200 MOVETO\n% where\n(Hello) 4 MAXICODE", nullptr},
    };
    // Each command is set between a line "x" and a note, so comparing the whole result also proves
    // that the text around the command is left as it was. An empty array is the one form here that
    // changes: [] is dropped.
    for (const Case& c : cases) {
        AnswerOK();
        EditOn(wxString("x\n") + c.text + " % note\n");
        EXPECT_EQ(result, wxString("x\n") + (c.written ? c.written : c.text) + " % note\n") << c.text;
    }
    AnswerOK([](MyDialog* d) {
        EXPECT_EQ(d->GetTitle(), "Edit MAXICODE Command");
        EXPECT_EQ(FieldValue(MaxiCodeDialogSlot(d, MaxiMessage)), "(Hello)");
        EXPECT_EQ(Mode(d)->GetStringSelection(), "4");
        EXPECT_TRUE(Description(d).StartsWith("Mode 4:"));
        EXPECT_EQ(FieldValue(MaxiCodeDialogSlot(d, MaxiPosition)), "2");
        EXPECT_EQ(FieldValue(MaxiCodeDialogSlot(d, MaxiTotal)), "3");
        EXPECT_TRUE(Ticked(d, 6326));
        EXPECT_TRUE(MaxiCodeDialogSlot(d, MaxiTotal)->IsEnabled());
        EXPECT_EQ(Alignment(d)->GetValue(), "22   center center");
        EXPECT_TRUE(Ticked(d, 6320));
        // Clearing box 6002 takes the MOVETO line out of the result, while the array and the
        // alignment of the command stay.
        static_cast<wxCheckBox*>(d->FindWindow(6002))->SetValue(false);
    });
    EditOn("100 200 MOVETO\n(Hello) 4 [2 3] 22 MAXICODE\n");
    EXPECT_EQ(result, "(Hello) 4 [2 3] 22 MAXICODE\n");
}

TEST_F(MaxiCodeDialogTest, WarningsRefusalsAndCancel) {
    // Answers are used up in the order the windows appear. The warning about mode 7 comes before
    // the dialog, so its answer is queued first and it is Seen(0).
    AnswerBox();
    AnswerOK([](MyDialog* d) { EXPECT_EQ(Mode(d)->GetStringSelection(), "2"); });
    EditOn("(Hello) 7 MAXICODE\n");
    EXPECT_EQ(result, "(Hello) 2 MAXICODE\n");
    EXPECT_EQ(Seen(0).title, "Error in Parameters");

    // No message in front of the mode, an array with one value instead of two, and a message made
    // of two operands. The box is answered with No, and the dialog does not open.
    for (const char* text : {"4 [1 2] MAXICODE\n", "(Hello) 4 [2] MAXICODE\n", "(Hello) VSUB 4 MAXICODE\n"}) {
        zorptest::ModalAnswerer::Get().Reset();
        AnswerBox(wxID_NO);
        EXPECT_EQ(EditOn(text), -1) << text;
        ASSERT_EQ(SeenCount(), 1u) << text;
        EXPECT_EQ(Seen(0).title, "Unable to ZivudEdeziv") << text;
    }
    zorptest::ModalAnswerer::Get().Reset();
    // Cancelling returns -1, the same value as a refused command, so the return value alone does
    // not tell the two apart.
    AnswerCancel();
    EXPECT_EQ(EditOn("(Hello) 4 MAXICODE\n"), -1);
}

TEST_F(MaxiCodeDialogTest, ValidatorRules) {
    struct Case {
        std::function<void(MyDialog*)> fill;
        const char* message;
        const char* caption;
        // The control that must have the focus while the message box is up, so that the user lands
        // on the field to correct.
        int focus;  // slot
    } cases[] = {
        {[](MyDialog* d) { SetField(MaxiCodeDialogSlot(d, MaxiMessage), "a(b"); },
         "Unbalanced or incorrectly placed parentheses found in Message Data field.", "Parentheses Placement",
         MaxiMessage},
        {[](MyDialog* d) {
             // The tick enables the two fields before they are filled. Here 3 of 2 fails although
             // both values lie within 1 to 8.
             MaxiCodeDialogTick(d, 6326, true);
             SetField(MaxiCodeDialogSlot(d, MaxiPosition), "3");
             SetField(MaxiCodeDialogSlot(d, MaxiTotal), "2");
         },
         "Position value may not be greater than the total value.", "Invalid Parameter", MaxiPosition},
        {[](MyDialog* d) {
             MaxiCodeDialogTick(d, 6326, true);
             // A position of 9 would also exceed any total within 1 to 8, so the range message
             // shows that the range is tested before the two values are compared.
             SetField(MaxiCodeDialogSlot(d, MaxiPosition), "9");
         },
         "Position Value (1-8) is out of range.", "Invalid Parameter", MaxiPosition},
        {[](MyDialog* d) {
             MaxiCodeDialogTick(d, 6326, true);
             SetField(MaxiCodeDialogSlot(d, MaxiTotal), "1.5");
         },
         "Total Value (1-8) value must be an integer.", "Invalid Parameter", MaxiTotal},
        // An empty total counts as 1.
        {[](MyDialog* d) {
             MaxiCodeDialogTick(d, 6326, true);
             // With the empty total taken as 1 the comparison is 5 against 1, so the message is
             // about the position and not about a missing total.
             SetField(MaxiCodeDialogSlot(d, MaxiPosition), "5");
             SetField(MaxiCodeDialogSlot(d, MaxiTotal), "");
         },
         "Position value may not be greater than the total value.", "Invalid Parameter", MaxiPosition},
    };
    for (const Case& c : cases) {
        zorptest::ModalAnswerer::Get().Reset();
        AnswerOK([&](MyDialog* d) {
            c.fill(d);
            // Queued from inside the dialog's own answer, so it is used for the box that OK
            // raises. Focus can only be checked at that moment, while the dialog still exists;
            // returning wxID_OK then closes the box.
            zorptest::ModalAnswerer::Get().Expect([d, &c](wxDialog*) {
                EXPECT_EQ(wxWindow::FindFocus(), MaxiCodeDialogSlot(d, c.focus)) << c.message;
                return int(wxID_OK);
            });
        });
        EXPECT_EQ(EditOn("(Hello) 4 MAXICODE\n"), -1) << c.message;
        // The -1 says that nothing was written; this flag adds that OK did not close the dialog.
        EXPECT_FALSE(okClosed) << c.message;
        ASSERT_GE(SeenCount(), 2u);
        EXPECT_EQ(Seen(1).message, c.message);
        EXPECT_EQ(Seen(1).title, c.caption);
    }
    // A backslashed parenthesis does not count.
    zorptest::ModalAnswerer::Get().Reset();
    // The field receives \(a. The backslashed parenthesis is left out of the balance, and the
    // outer pair is still added on writing, which gives (\(a).
    AnswerOK([](MyDialog* d) { SetField(MaxiCodeDialogSlot(d, MaxiMessage), "\\(a"); });
    EditOn("(Hello) 4 MAXICODE\n");
    EXPECT_EQ(result, "(\\(a) 4 MAXICODE\n");
}
