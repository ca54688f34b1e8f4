// The PDF417 dialog through whole edits, answered unshown.
#include <wx/choice.h>

#include "barcode/BarcodeDialogControls.h"
#include "barcode/BarcodePDF417.h"
#include "drawing/DrawingTestSupport.h"

namespace {

class PDF417DialogTest : public DrawingTest {
protected:
    // The offset lands inside the last PDF417, which has to be present in the text. Titles and
    // notes in the test texts must not repeat the word after the command, or the search would find
    // the wrong place.
    int EditOn(const wxString& text) { return Edit(text, int(text.rfind("PDF417")) + 2); }
};

wxWindow* PDF417DialogSlot(MyDialog* d, int slot) { return d->m_barcode.controls[slot]; }
wxComboBox* PDF417DialogAlignment(MyDialog* d) { return static_cast<wxComboBox*>(d->m_marking.controls[0]); }
// Entries run from level 0 upwards, so an index equals its level: selecting 3 writes /ELevel 3. A
// variable level read from a command is an additional entry.
wxChoice* Level(MyDialog* d) { return static_cast<wxChoice*>(PDF417DialogSlot(d, PDFErrorLevel)); }
bool PDF417DialogTicked(MyDialog* d, int id) { return static_cast<wxCheckBox*>(d->FindWindow(id))->GetValue(); }

// Setting the box in code sends no event, and without one the dialog would not enable the fields
// that belong to it. The event therefore follows the change.
void PDF417DialogTick(MyDialog* d, int id, bool on) {
    static_cast<wxCheckBox*>(d->FindWindow(id))->SetValue(on);
    wxCommandEvent e(wxEVT_CHECKBOX, id);
    d->GetEventHandler()->ProcessEvent(e);
}

}  // namespace

TEST_F(PDF417DialogTest, InsertDefaultsAndForms) {
    // The data goes into a first dictionary and the options into a second one on the next line,
    // with the alignment after both. The /TC (Hello) in each result comes from the loop below, not
    // from the case.
    struct Case {
        std::function<void(MyDialog*)> fill;
        const char* written;
    } cases[] = {
        {[](MyDialog*) {}, "[/TC (Hello)] PDF417\n"},
        {[](MyDialog* d) { SetField(PDF417DialogSlot(d, PDFNumeric), "12345"); }, "[/TC (Hello) /NC (12345)] PDF417\n"},
        {[](MyDialog* d) {
             // Ticking is what puts an option into the command; an unticked one is left out
             // although its field holds a default.
             PDF417DialogTick(d, 6321, true);
             EXPECT_TRUE(PDF417DialogSlot(d, PDFRows)->IsEnabled());
             EXPECT_TRUE(BarcodeLabelOf(PDF417DialogSlot(d, PDFRows))->IsEnabled());
             SetField(PDF417DialogSlot(d, PDFRows), "6");
         },
         "[/TC (Hello)]\n[/Rows 6] PDF417\n"},
        // Both rows and columns ticked: only columns is written.
        {[](MyDialog* d) {
             // Rows is ticked with its default of 3 still in the field, and no /Rows is written.
             PDF417DialogTick(d, 6321, true);
             PDF417DialogTick(d, 6322, true);
             SetField(PDF417DialogSlot(d, PDFColumns), "4");
         },
         "[/TC (Hello)]\n[/Columns 4] PDF417\n"},
        {[](MyDialog* d) {
             PDF417DialogTick(d, 6323, true);
             EXPECT_TRUE(PDF417DialogSlot(d, PDFRatioW)->IsEnabled());
             // The array holds H before W, so 1.5 and 2 give [1.5 2]. Fractions are accepted here,
             // unlike in rows and columns, which must be integers.
             SetField(PDF417DialogSlot(d, PDFRatioH), "1.5");
             SetField(PDF417DialogSlot(d, PDFRatioW), "2");
             PDF417DialogTick(d, 6324, true);
             Level(d)->SetSelection(3);
             PDF417DialogTick(d, 6320, true);
             EXPECT_TRUE(PDF417DialogAlignment(d)->IsEnabled());
             // Entry 8 is written as the code 22 behind the options.
             PDF417DialogAlignment(d)->SetSelection(8);
         },
         "[/TC (Hello)]\n[/ARatio [1.5 2] /ELevel 3] 22 PDF417\n"},
    };
    for (const Case& c : cases) {
        AnswerOK([&](MyDialog* d) {
            EXPECT_EQ(d->GetTitle(), "Insert PDF417 Command");
            for (int slot : {PDFText, PDFBytes, PDFNumeric}) EXPECT_EQ(FieldValue(PDF417DialogSlot(d, slot)), "");
            EXPECT_EQ(FieldValue(PDF417DialogSlot(d, PDFRows)), "3");
            EXPECT_EQ(FieldValue(PDF417DialogSlot(d, PDFColumns)), "1");
            EXPECT_EQ(FieldValue(PDF417DialogSlot(d, PDFRatioH)), "1");
            EXPECT_EQ(FieldValue(PDF417DialogSlot(d, PDFRatioW)), "1");
            EXPECT_EQ(Level(d)->GetStringSelection(), "2");
            EXPECT_EQ(PDF417DialogAlignment(d)->GetValue(), "0     top left");
            // The option fields open with usable defaults but disabled, labels included, until
            // their check boxes are ticked.
            for (int slot : {PDFRows, PDFColumns, PDFRatioH, PDFRatioW, PDFErrorLevel}) {
                EXPECT_FALSE(PDF417DialogSlot(d, slot)->IsEnabled()) << slot;
                EXPECT_FALSE(BarcodeLabelOf(PDF417DialogSlot(d, slot))->IsEnabled()) << slot;
            }
            EXPECT_FALSE(PDF417DialogAlignment(d)->IsEnabled());
            EXPECT_EQ(BarcodeLabelOf(PDF417DialogSlot(d, PDFRows))->GetLabel(), "Rows (3-90)");
            EXPECT_EQ(d->FindWindow(6321)->GetToolTipText(),
                      "If both rows and columns are specified, only columns value is used.");
            // Some data is needed before OK is accepted, because three empty data fields are
            // refused. It is filled in after the opening state has been checked and before the
            // case runs, so a case can still change it.
            SetField(PDF417DialogSlot(d, PDFText), "Hello");
            c.fill(d);
        });
        // With 121 and no command in the text, the dialog opens for inserting.
        Edit("\n", 0, 0, 121);
        EXPECT_EQ(result, c.written);
        // Taller where the rows need room for the toolkit's controls.
        EXPECT_EQ(dialogSize.x, 5 * (extraWidth + 104));
        // The height grows by one and a half times the extra height and is cut to a whole number:
        // an extra of 5 gives 675.5, so 675 is the least allowed.
        EXPECT_GE(dialogSize.y, int(668 + 1.5 * extraHeight));
    }
}

TEST_F(PDF417DialogTest, EditRoundTrips) {
    // Two dictionaries on one line come back on two lines, and /Rows beside /Columns is dropped.
    // An alignment of 0 that was given explicitly is kept, although 0 is also what the dialog
    // shows by default.
    struct Case {
        const char* text;
        const char* written;  // null: unchanged
    } cases[] = {
        {"[/TC (Hello) /NC (12345)]\n[/Rows 6 /ARatio [1 2] /ELevel 3] 22 PDF417", nullptr},
        {"[/TC (a) /BC (b) /NC (1)] PDF417", nullptr},
        {"[/BC (x)]\n[/ELevel VAR1] PDF417", nullptr},  // a variable level is an entry of its own
        {"[/TC (a)]\n[/Columns {2 2 add}] 0 PDF417", nullptr},
        {"[/TC (A) /NC (123)] [/Rows 5 /Columns 4] 10 PDF417", "[/TC (A) /NC (123)]\n[/Columns 4] 10 PDF417"},
        {"[/TC (a)] [/ARatio [1.5 2]] PDF417", "[/TC (a)]\n[/ARatio [1.5 2]] PDF417"},
        {"100 200 MOVETO\n[/TC (a)] PDF417", nullptr},
        {"100 200 MOVETO\n% where\n[/TC (a)] PDF417", nullptr},
    };
    for (const Case& c : cases) {
        AnswerOK();
        // The line in front and the note behind are part of the comparison, so a replacement that
        // reached too far or not far enough would fail.
        EditOn(wxString("x\n") + c.text + " % note\n");
        EXPECT_EQ(result, wxString("x\n") + (c.written ? c.written : c.text) + " % note\n") << c.text;
    }
    // Rows read beside columns: shown, but its box is clear.
    AnswerOK([](MyDialog* d) {
        EXPECT_EQ(FieldValue(PDF417DialogSlot(d, PDFRows)), "5");
        EXPECT_FALSE(PDF417DialogTicked(d, 6321));
        EXPECT_FALSE(PDF417DialogSlot(d, PDFRows)->IsEnabled());
        EXPECT_TRUE(PDF417DialogTicked(d, 6322));
        EXPECT_EQ(PDF417DialogAlignment(d)->GetValue(), "10   bottom left");
        EXPECT_TRUE(PDF417DialogTicked(d, 6320));
        EXPECT_EQ(d->GetTitle(), "Edit PDF417 Command");
    });
    EditOn("[/TC (A)] [/Rows 5 /Columns 4] 10 PDF417\n");
    // Clearing the position kind removes the move; emptied option fields write the values read.
    AnswerOK([](MyDialog* d) {
        static_cast<wxCheckBox*>(d->FindWindow(6002))->SetValue(false);
        // The box for rows stays ticked, since /Rows 7 was read, so the empty field falls back on
        // 7 and the option is not lost.
        SetField(PDF417DialogSlot(d, PDFRows), "");
    });
    EditOn("100 200 MOVETO\n[/TC (a)] [/Rows 7] PDF417\n");
    EXPECT_EQ(result, "[/TC (a)]\n[/Rows 7] PDF417\n");
    // Only options at the very start of the text: the data goes in front of them.
    AnswerOK([](MyDialog* d) { SetField(PDF417DialogSlot(d, PDFText), "new"); });
    // The command has no data dictionary, so the data fields must be given something or OK would
    // be refused.
    EditOn("[/Rows 5] PDF417\n");
    EXPECT_EQ(result, "[/TC (new)]\n[/Rows 5] PDF417\n");
}

TEST_F(PDF417DialogTest, WarningsRefusalsAndCancel) {
    // Replaced values are named before the dialog opens, and OK writes the replacement.
    AnswerBox();
    AnswerOK([](MyDialog* d) {
        EXPECT_EQ(Level(d)->GetStringSelection(), "2");
        // The level stays ticked although its value 9 was replaced, so the substitute 2 is
        // written. The alignment 5 likewise comes out as 0 instead of disappearing.
        EXPECT_TRUE(PDF417DialogTicked(d, 6324));
        EXPECT_EQ(PDF417DialogAlignment(d)->GetValue(), "0     top left");
    });
    EditOn("[/BC (x)] [/ELevel 9] 5 PDF417\n");
    EXPECT_EQ(result, "[/BC (x)]\n[/ELevel 2] 0 PDF417\n");
    EXPECT_EQ(Seen(0).title, "Error in Parameters");

    // A string where a dictionary belongs, an empty last dictionary, and a closing bracket without
    // its opening one. One window seen means that the box took the place of the dialog.
    for (const char* text : {"(abc) PDF417\n", "[/TC (a)] [] PDF417\n", "/TC (a)] PDF417\n"}) {
        zorptest::ModalAnswerer::Get().Reset();
        AnswerBox(wxID_NO);
        EXPECT_EQ(EditOn(text), -1) << text;
        ASSERT_EQ(SeenCount(), 1u) << text;
        EXPECT_EQ(Seen(0).title, "Unable to ZivudEdeziv") << text;
    }
    zorptest::ModalAnswerer::Get().Reset();
    // After a cancel the edit returns -1, just as it does for the refused commands above.
    AnswerCancel();
    EXPECT_EQ(EditOn("[/TC (a)] PDF417\n"), -1);
}

TEST_F(PDF417DialogTest, ValidatorRules) {
    // The message is the beginning of the expected text, not always the whole of it; the focus
    // slot names the field that must be active when the box appears.
    struct Case {
        std::function<void(MyDialog*)> fill;
        const char* message;
        const char* caption;
        int focus;  // slot
    } cases[] = {
        {[](MyDialog* d) { SetField(PDF417DialogSlot(d, PDFText), ""); }, "All three data fields are empty. Cannot proceed.",
         "Insufficient Data", PDFText},
        {[](MyDialog* d) { SetField(PDF417DialogSlot(d, PDFBytes), "(a"); }, "The 'Byte Data' string contains unbalanced",
         "Error: PDF417 Command", PDFBytes},
        {[](MyDialog* d) {
             // The tick makes the rows count for the command. The 2 typed next is one below the
             // smallest number allowed, 3.
             PDF417DialogTick(d, 6321, true);
             SetField(PDF417DialogSlot(d, PDFRows), "2");
         },
         "Rows (3-90) is out of range.", "Invalid Parameter", PDFRows},
        {[](MyDialog* d) {
             PDF417DialogTick(d, 6322, true);
             SetField(PDF417DialogSlot(d, PDFColumns), "x");
         },
         "Columns (1-30) value must be an integer.", "Invalid Parameter", PDFColumns},
        {[](MyDialog* d) {
             // The ratio fields take decimals, as the insert test shows with 1.5, but 0 is refused
             // because the value must be greater than zero.
             PDF417DialogTick(d, 6323, true);
             SetField(PDF417DialogSlot(d, PDFRatioH), "0");
         },
         "Aspect Ratio H must be a positive integer.", "Invalid Parameter", PDFRatioH},
        {[](MyDialog* d) {
             PDF417DialogTick(d, 6323, true);
             SetField(PDF417DialogSlot(d, PDFRatioW), "abc");
         },
         "Aspect Ratio W value must be a number.", "Invalid Parameter", PDFRatioW},
    };
    // Each case starts with an empty record of windows, so that Seen(1) is its own message box and
    // not one left from the case before.
    for (const Case& c : cases) {
        zorptest::ModalAnswerer::Get().Reset();
        AnswerOK([&](MyDialog* d) {
            c.fill(d);
            // This answer is added while the dialog is open, behind the one being carried out, so
            // it meets the box raised by OK. It reads the focus before the box is closed.
            zorptest::ModalAnswerer::Get().Expect([d, &c](wxDialog*) {
                EXPECT_EQ(wxWindow::FindFocus(), PDF417DialogSlot(d, c.focus)) << c.message;
                return int(wxID_OK);
            });
        });
        EXPECT_EQ(EditOn("[/TC (a)] PDF417\n"), -1) << c.message;
        // Refusal has to keep the dialog open; a return of -1 alone would also fit a dialog that
        // was cancelled.
        EXPECT_FALSE(okClosed) << c.message;
        ASSERT_GE(SeenCount(), 2u);
        EXPECT_TRUE(Seen(1).message.StartsWith(c.message)) << Seen(1).message;
        EXPECT_EQ(Seen(1).title, c.caption);
    }
}
