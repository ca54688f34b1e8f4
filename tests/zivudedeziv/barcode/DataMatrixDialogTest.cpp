// The Data Matrix dialog through whole edits, answered unshown.
#include "barcode/BarcodeDataMatrix.h"
#include "barcode/BarcodeDialogControls.h"
#include "drawing/DrawingTestSupport.h"

namespace {

class DataMatrixDialogTest : public DrawingTest {
protected:
    // Puts the cursor inside the last DATAMATRIX of the text: in "(A) DATAMATRIX" the keyword
    // starts at 4 and the cursor goes to 6.
    int EditOn(const wxString& text) { return Edit(text, int(text.rfind("DATAMATRIX")) + 2); }
};

}  // namespace

TEST_F(DataMatrixDialogTest, InsertForms) {
    struct Case {
        std::function<void(MyDialog*)> fill;
        const char* written;
    } cases[] = {
        {[](MyDialog*) {}, "(Hello) DATAMATRIX\n"},
        {[](MyDialog* d) { Tick(d, 6328, true); }, "(Hello) 1 0 0 DATAMATRIX\n"},
        {[](MyDialog* d) {
             // The box is ticked first, as the scale fields start out disabled. The 150 percent
             // are written as the factor 1.5, 090 loses its leading zero, and list entry 8 gives
             // alignment 22.
             Tick(d, 6328, true);
             SetField(Slot(d, DMScale), "150");
             SetField(Slot(d, DMRotation), "090");
             static_cast<wxComboBox*>(Slot(d, DMAlignment))->SetSelection(8);
         },
         "(Hello) 1.5 90 22 DATAMATRIX\n"},
        {[](MyDialog* d) {
             // Only the ticked group is written, so the encoding appears without scale, rotation
             // and alignment.
             Tick(d, 6330, true);
             static_cast<wxComboBox*>(Slot(d, DMEncoding))->SetSelection(1);
         },
         "(Hello) [/Encod /Base256] DATAMATRIX\n"},
    };
    for (const Case& c : cases) {
        // The answer has to be queued before Edit, which opens the dialog and runs the lambda; c
        // and the captured fixture are still alive then.
        AnswerOK([&](MyDialog* d) {
            EXPECT_EQ(d->GetTitle(), "Insert DATAMATRIX Command");
            // Checked before anything is ticked: fields and labels of the optional groups start
            // out disabled.
            EXPECT_FALSE(Slot(d, DMScale)->IsEnabled());
            EXPECT_FALSE(BarcodeLabelOf(Slot(d, DMScale))->IsEnabled());
            EXPECT_EQ(BarcodeLabelOf(Slot(d, DMScale))->GetLabel(), "Scale (%)");
            EXPECT_FALSE(Slot(d, DMRectangle)->IsEnabled());
            SetField(Slot(d, DMData), "Hello");
            c.fill(d);
        });
        Edit("\n", 0, 0, 124);
        EXPECT_EQ(result, c.written);
    }
}

TEST_F(DataMatrixDialogTest, EditRoundTripsAndRefusals) {
    AnswerOK([](MyDialog* d) {
        // The factor 2 of the command is shown as 200 percent.
        EXPECT_EQ(FieldValue(Slot(d, DMScale)), "200");
        EXPECT_EQ(static_cast<wxComboBox*>(Slot(d, DMAlignment))->GetValue(), "10   bottom left");
        EXPECT_EQ(static_cast<wxComboBox*>(Slot(d, DMRectangle))->GetValue(), "1");
        EXPECT_TRUE(Slot(d, DMEncoding)->IsEnabled());
    });
    EditOn("(A) [/Encod /Base256 /Rect 1] 2 45 10 DATAMATRIX % c\n");
    // The two options change places on the way through the dialog, while the comment after the
    // command stays.
    EXPECT_EQ(result, "(A) [/Rect 1 /Encod /Base256] 2 45 10 DATAMATRIX % c\n");

    // OK without any change has to give back the same text, including the MOVETO line before the
    // command.
    AnswerOK();
    EditOn("100 200 MOVETO\n(A) DATAMATRIX\n");
    EXPECT_EQ(result, "100 200 MOVETO\n(A) DATAMATRIX\n");
    // Clearing this check box removes the MOVETO line and leaves the command itself alone.
    AnswerOK([](MyDialog* d) { static_cast<wxCheckBox*>(d->FindWindow(6002))->SetValue(false); });
    EditOn("100 200 MOVETO\n(A) DATAMATRIX\n");
    EXPECT_EQ(result, "(A) DATAMATRIX\n");

    // An option value out of range, an unknown option and missing data each lead to a box instead
    // of the dialog; answered with No, the edit ends with -1.
    for (const char* text : {"(A) [/Rect 2] DATAMATRIX\n", "(A) [/Module 1] DATAMATRIX\n", "[/Rect 1] DATAMATRIX\n"}) {
        // Starts afresh for each text, so that the count below covers this edit only.
        zorptest::ModalAnswerer::Get().Reset();
        AnswerBox(wxID_NO);
        EXPECT_EQ(EditOn(text), -1) << text;
        ASSERT_EQ(SeenCount(), 1u) << text;
    }
}

TEST_F(DataMatrixDialogTest, ValidatorRules) {
    struct Case {
        std::function<void(MyDialog*)> fill;
        // Only the beginning of the message is compared, so a row may leave out the rest of a
        // longer text.
        const char* message;
        const char* caption;
    } cases[] = {
        {[](MyDialog* d) { SetField(Slot(d, DMData), ""); }, "The Text Data field is empty. Cannot proceed.",
         "Missing Text Data"},
        {[](MyDialog* d) { SetField(Slot(d, DMData), "(a"); }, "The 'Text Data' string contains unbalanced",
         "Error: DATAMATRIX Command"},
        {[](MyDialog* d) {
             Tick(d, 6328, true);
             SetField(Slot(d, DMRotation), "");
         },
         "Both a Scale value and a Rotation value must be specified.", "Missing Parameter Data"},
        {[](MyDialog* d) {
             Tick(d, 6328, true);
             SetField(Slot(d, DMScale), "abc");
         },
         "The 'Scale (%)' value 'abc' is invalid.\n", "Invalid Parameter Data"},
    };
    for (const Case& c : cases) {
        zorptest::ModalAnswerer::Get().Reset();
        // The first answer presses OK in the dialog, the second closes the message box that the
        // validator then shows; they are queued in that order.
        AnswerOK([&](MyDialog* d) { c.fill(d); });
        AnswerBox();
        EXPECT_EQ(EditOn("(A) DATAMATRIX\n"), -1) << c.message;
        // The failed validation kept OK from closing the dialog, so the edit brings no result.
        EXPECT_FALSE(okClosed);
        // Entry 0 is the dialog and entry 1 the box. This must hold before Seen(1) is read.
        ASSERT_GE(SeenCount(), 2u);
        EXPECT_TRUE(Seen(1).message.StartsWith(c.message)) << Seen(1).message;
        EXPECT_EQ(Seen(1).title, c.caption);
    }
}
