// The PDF417 dialog through whole edits, answered unshown.
#include <wx/choice.h>

#include "BarcodeDialogControls.h"
#include "BarcodePDF417.h"
#include "DrawingTestSupport.h"

namespace {

class PDF417DialogTest : public DrawingTest {
protected:
    // The last "PDF417" is taken, and the cursor is put two letters into it, so these edits start
    // from inside the keyword.
    int EditOn(const wxString& text) { return Edit(text, int(text.rfind("PDF417")) + 2); }
};

wxWindow* Slot(MyDialog* d, int slot) { return d->m_barcode.controls[slot]; }
// The alignment list is kept with the marking controls, not in the barcode slots.
wxComboBox* Alignment(MyDialog* d) { return static_cast<wxComboBox*>(d->m_marking.controls[0]); }
wxChoice* Level(MyDialog* d) { return static_cast<wxChoice*>(Slot(d, PDFErrorLevel)); }
bool Ticked(MyDialog* d, int id) { return static_cast<wxCheckBox*>(d->FindWindow(id))->GetValue(); }

void Tick(MyDialog* d, int id, bool on) {
    static_cast<wxCheckBox*>(d->FindWindow(id))->SetValue(on);
    // Setting the box from code raises no event, so one is sent to the dialog, whose handler
    // enables the fields that belong to the box.
    wxCommandEvent e(wxEVT_CHECKBOX, id);
    d->GetEventHandler()->ProcessEvent(e);
}

}  // namespace

TEST_F(PDF417DialogTest, InsertDefaultsAndForms) {
    struct Case {
        std::function<void(MyDialog*)> fill;
        const char* written;
    } cases[] = {
        {[](MyDialog*) {}, "[/TC (Hello)] PDF417\n"},
        {[](MyDialog* d) { SetField(Slot(d, PDFNumeric), "12345"); }, "[/TC (Hello) /NC (12345)] PDF417\n"},
        {[](MyDialog* d) {
             Tick(d, 6321, true);
             EXPECT_TRUE(Slot(d, PDFRows)->IsEnabled());
             EXPECT_TRUE(BarcodeLabelOf(Slot(d, PDFRows))->IsEnabled());
             SetField(Slot(d, PDFRows), "6");
         },
         "[/TC (Hello)]\n[/Rows 6] PDF417\n"},
        // Both rows and columns ticked: only columns is written.
        {[](MyDialog* d) {
             Tick(d, 6321, true);
             Tick(d, 6322, true);
             SetField(Slot(d, PDFColumns), "4");
         },
         "[/TC (Hello)]\n[/Columns 4] PDF417\n"},
        {[](MyDialog* d) {
             Tick(d, 6323, true);
             EXPECT_TRUE(Slot(d, PDFRatioW)->IsEnabled());
             // The height comes first in the written pair: H 1.5 and W 2 give /ARatio [1.5 2].
             SetField(Slot(d, PDFRatioH), "1.5");
             SetField(Slot(d, PDFRatioW), "2");
             Tick(d, 6324, true);
             Level(d)->SetSelection(3);
             Tick(d, 6320, true);
             EXPECT_TRUE(Alignment(d)->IsEnabled());
             // The list position is not what gets written: the entry at index 8 stands for the
             // code 22. For the level, index 3 and the written value are the same.
             Alignment(d)->SetSelection(8);
         },
         "[/TC (Hello)]\n[/ARatio [1.5 2] /ELevel 3] 22 PDF417\n"},
    };
    for (const Case& c : cases) {
        // The untouched dialog is checked first and `fill` runs last, so that each case starts
        // from the same defaults.
        AnswerOK([&](MyDialog* d) {
            EXPECT_EQ(d->GetTitle(), "Insert PDF417 Command");
            for (int slot : {PDFText, PDFBytes, PDFNumeric}) EXPECT_EQ(FieldValue(Slot(d, slot)), "");
            EXPECT_EQ(FieldValue(Slot(d, PDFRows)), "3");
            EXPECT_EQ(FieldValue(Slot(d, PDFColumns)), "1");
            EXPECT_EQ(FieldValue(Slot(d, PDFRatioH)), "1");
            EXPECT_EQ(FieldValue(Slot(d, PDFRatioW)), "1");
            EXPECT_EQ(Level(d)->GetStringSelection(), "2");
            EXPECT_EQ(Alignment(d)->GetValue(), "0     top left");
            // The option fields and their labels stay disabled until the option's box is ticked,
            // even though they already show a default.
            for (int slot : {PDFRows, PDFColumns, PDFRatioH, PDFRatioW, PDFErrorLevel}) {
                EXPECT_FALSE(Slot(d, slot)->IsEnabled()) << slot;
                EXPECT_FALSE(BarcodeLabelOf(Slot(d, slot))->IsEnabled()) << slot;
            }
            EXPECT_FALSE(Alignment(d)->IsEnabled());
            EXPECT_EQ(BarcodeLabelOf(Slot(d, PDFRows))->GetLabel(), "Rows (3-90)");
            EXPECT_EQ(d->FindWindow(6321)->GetToolTipText(),
                      "If both rows and columns are specified, only columns value is used.");
            // Some data is needed for OK to be accepted, since the validator refuses a dialog
            // whose three data fields are all empty.
            SetField(Slot(d, PDFText), "Hello");
            c.fill(d);
        });
        Edit("\n", 0, 0, 121);
        EXPECT_EQ(result, c.written);
        EXPECT_EQ(dialogSize, wxSize(5 * (extraWidth + 104), int(668 + 1.5 * extraHeight)));
    }
}

TEST_F(PDF417DialogTest, EditRoundTrips) {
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
    // The line before and the note behind are there to show that text around the command survives.
    // Data and options are written on separate lines, and rows beside columns are dropped: "/Rows
    // 5 /Columns 4" becomes "/Columns 4". An alignment of 0 that was written out is kept, and a
    // missing one is not added.
    for (const Case& c : cases) {
        AnswerOK();
        EditOn(wxString("x\n") + c.text + " % note\n");
        EXPECT_EQ(result, wxString("x\n") + (c.written ? c.written : c.text) + " % note\n") << c.text;
    }
    // Rows read beside columns: shown, but its box is clear.
    AnswerOK([](MyDialog* d) {
        EXPECT_EQ(FieldValue(Slot(d, PDFRows)), "5");
        EXPECT_FALSE(Ticked(d, 6321));
        EXPECT_FALSE(Slot(d, PDFRows)->IsEnabled());
        EXPECT_TRUE(Ticked(d, 6322));
        EXPECT_EQ(Alignment(d)->GetValue(), "10   bottom left");
        EXPECT_TRUE(Ticked(d, 6320));
        EXPECT_EQ(d->GetTitle(), "Edit PDF417 Command");
    });
    EditOn("[/TC (A)] [/Rows 5 /Columns 4] 10 PDF417\n");
    // Clearing the position kind removes the move; emptied option fields write the values read.
    AnswerOK([](MyDialog* d) {
        // No event is sent for this box, so the cleared state has to be picked up when OK is
        // pressed.
        static_cast<wxCheckBox*>(d->FindWindow(6002))->SetValue(false);
        SetField(Slot(d, PDFRows), "");
    });
    EditOn("100 200 MOVETO\n[/TC (a)] [/Rows 7] PDF417\n");
    EXPECT_EQ(result, "[/TC (a)]\n[/Rows 7] PDF417\n");
    // Only options at the very start of the text: the data goes in front of them.
    AnswerOK([](MyDialog* d) { SetField(Slot(d, PDFText), "new"); });
    // With no data group in the command, the single bracket is recognised as options by its keys.
    EditOn("[/Rows 5] PDF417\n");
    EXPECT_EQ(result, "[/TC (new)]\n[/Rows 5] PDF417\n");
}

TEST_F(PDF417DialogTest, WarningsRefusalsAndCancel) {
    // Replaced values are named before the dialog opens, and OK writes the replacement.
    AnswerBox();
    // Here the box is queued before the dialog, the reverse of the validator cases, because the
    // warning comes up while the command is being read. Level 9 is replaced by 2 and alignment 5
    // by 0.
    AnswerOK([](MyDialog* d) {
        EXPECT_EQ(Level(d)->GetStringSelection(), "2");
        EXPECT_TRUE(Ticked(d, 6324));
        EXPECT_EQ(Alignment(d)->GetValue(), "0     top left");
    });
    EditOn("[/BC (x)] [/ELevel 9] 5 PDF417\n");
    EXPECT_EQ(result, "[/BC (x)]\n[/ELevel 2] 0 PDF417\n");
    EXPECT_EQ(Seen(0).title, "Error in Parameters");

    // A string outside brackets, an empty option group and a missing opening bracket cannot be
    // read. The single box is answered with No and the edit ends there: a count of 1 proves that
    // no dialog followed.
    for (const char* text : {"(abc) PDF417\n", "[/TC (a)] [] PDF417\n", "/TC (a)] PDF417\n"}) {
        zorptest::ModalAnswerer::Get().Reset();
        AnswerBox(wxID_NO);
        EXPECT_EQ(EditOn(text), -1) << text;
        ASSERT_EQ(SeenCount(), 1u) << text;
        EXPECT_EQ(Seen(0).title, "Unable to ZivudEdeziv") << text;
    }
    zorptest::ModalAnswerer::Get().Reset();
    AnswerCancel();
    EXPECT_EQ(EditOn("[/TC (a)] PDF417\n"), -1);
}

TEST_F(PDF417DialogTest, ValidatorRules) {
    struct Case {
        std::function<void(MyDialog*)> fill;
        const char* message;
        const char* caption;
        int focus;  // slot
    } cases[] = {
        {[](MyDialog* d) { SetField(Slot(d, PDFText), ""); }, "All three data fields are empty. Cannot proceed.",
         "Insufficient Data", PDFText},
        {[](MyDialog* d) { SetField(Slot(d, PDFBytes), "(a"); }, "The 'Byte Data' string contains unbalanced",
         "Error: PDF417 Command", PDFBytes},
        {[](MyDialog* d) {
             Tick(d, 6321, true);
             SetField(Slot(d, PDFRows), "2");
         },
         "Rows (3-90) is out of range.", "Invalid Parameter", PDFRows},
        {[](MyDialog* d) {
             Tick(d, 6322, true);
             SetField(Slot(d, PDFColumns), "x");
         },
         "Columns (1-30) value must be an integer.", "Invalid Parameter", PDFColumns},
        {[](MyDialog* d) {
             Tick(d, 6323, true);
             SetField(Slot(d, PDFRatioH), "0");
         },
         "Aspect Ratio H must be a positive integer.", "Invalid Parameter", PDFRatioH},
        {[](MyDialog* d) {
             Tick(d, 6323, true);
             SetField(Slot(d, PDFRatioW), "abc");
         },
         "Aspect Ratio W value must be a number.", "Invalid Parameter", PDFRatioW},
    };
    for (const Case& c : cases) {
        zorptest::ModalAnswerer::Get().Reset();
        AnswerOK([&](MyDialog* d) {
            c.fill(d);
            // The box's answer is queued from inside the dialog's, since it needs `d` to find the
            // field. It runs while the box is up, so the focus must already be on the refused
            // field by then, not after the box closes.
            zorptest::ModalAnswerer::Get().Expect([d, &c](wxDialog*) {
                EXPECT_EQ(wxWindow::FindFocus(), Slot(d, c.focus)) << c.message;
                return int(wxID_OK);
            });
        });
        // OK leaves the dialog open after a refusal, AnswerOK then cancels it, and the edit
        // reports -1 as for a plain cancel.
        EXPECT_EQ(EditOn("[/TC (a)] PDF417\n"), -1) << c.message;
        EXPECT_FALSE(okClosed) << c.message;
        ASSERT_GE(SeenCount(), 2u);
        // The start of the message is compared, because the text for unbalanced data goes on after
        // the part given in the table.
        EXPECT_TRUE(Seen(1).message.StartsWith(c.message)) << Seen(1).message;
        EXPECT_EQ(Seen(1).title, c.caption);
    }
}
