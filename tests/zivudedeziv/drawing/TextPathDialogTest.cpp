// The text-on-path dialog through whole edits, answered unshown.
#include <wx/combobox.h>

#include "DrawingTestSupport.h"

namespace {

// Runs SHPATH edits from command text to rewritten text, with the answers for the modal windows
// queued before the edit opens them. A callback given to AnswerOK works on the live dialog,
// reading or filling its controls. Afterwards the cases compare the text in result and the windows
// recorded in Seen, so answers must be queued in the order the windows open.
class TextPathTest : public DrawingTest {
protected:
    // The cursor goes two characters into the last SHPATH: in "(Hello) 2 null 1 SHPATH" the
    // keyword starts at 17, so the edit is asked for at 19.
    int EditOn(const wxString& text) { return Edit(text, int(text.rfind("SHPATH")) + 2); }
};

}  // namespace

TEST_F(TextPathTest, RoundTripAndInsert) {
    AnswerOK([](MyDialog* d) {
        EXPECT_EQ(static_cast<wxComboBox*>(d->m_drawing.controls[3])->GetValue(), "1  Align at End of Path");
    });
    EditOn("(Hello) 2 null 1 SHPATH % c\n");
    EXPECT_EQ(result, "(Hello) 2 null 1 SHPATH % c\n");
    EXPECT_EQ(dialogSeen, "Edit SHPATH Command");
    EXPECT_EQ(dialogSize, wxSize(5 * (extraWidth + 116), int(1.5 * extraHeight + 300)));

    AnswerOK([](MyDialog* d) { SetField(d->m_drawing.controls[0], "Hi"); });
    Edit("\n", 0, 0, 128);
    EXPECT_EQ(result, "(Hi) 0.0 0.0 0 SHPATH\n");
}

TEST_F(TextPathTest, DoubtfulOperandsInOneBox) {
    struct Case {
        const char* text;
        const char* message;
        const char* written;
    } cases[] = {
        {"(a) 2 null 5 SHPATH\n", "The 'Align' value '5' is out of range.", "(a) 2 null 0 SHPATH\n"},
        {"(a) 2 null 1.0 SHPATH\n", "The 'Align' value '1.0' is out of range.", "(a) 2 null 0 SHPATH\n"},
        {"(a) 2 null VAR1 SHPATH\n", "The ZivudEdeziv only recognizes numeric 'Align' values.",
         "(a) 2 null VAR1 SHPATH\n"},
        {"(a) (b) (c) 1 SHPATH\n",
         "The 'Baseline Offset' value '(b)' is invalid.\nThe 'Path Offset' value '(c)' is invalid.", nullptr},
    };
    for (const Case& c : cases) {
        // Drops what the previous case recorded, so that Seen(0) is this case's own box.
        zorptest::ModalAnswerer::Get().Reset();
        AnswerBox();
        if (c.written)
            AnswerOK();
        else
            AnswerCancel();
        EditOn(c.text);
        ASSERT_GE(SeenCount(), 1u);
        EXPECT_EQ(Seen(0).message, c.message) << c.text;
        EXPECT_EQ(Seen(0).title, "Error in Parameters");
        if (c.written) {
            EXPECT_EQ(result, c.written) << c.text;
        }
    }
    zorptest::ModalAnswerer::Get().Reset();
    AnswerBox(wxID_NO);
    // One operand stands where the command takes four; answering No to the box gives up the edit,
    // hence -1.
    EXPECT_EQ(Edit("1 SHPATH\n", 3), -1);
    EXPECT_TRUE(Seen(0).message.StartsWith("Not Enough Command Parameters."));
}

TEST_F(TextPathTest, ValidatorRefusals) {
    struct Case {
        int field;
        const char* value;
        const char* message;
        const char* caption;
    } cases[] = {
        {0, "", "The Text Data field is empty. Cannot proceed.", "Missing Text Data"},
        {0, "(open", "The 'Display Text' string contains unbalanced parentheses or angle brackets.", "Error: SHPATH Command"},
        {1, " ", "A Baseline Offset value must be specified.", "Missing Parameter Data"},
        {2, "abc", "The 'Path Offset' value 'abc' is invalid.\n", "Invalid Parameter Data"},
    };
    for (const Case& c : cases) {
        zorptest::ModalAnswerer::Get().Reset();
        AnswerOK([&](MyDialog* d) { SetField(d->m_drawing.controls[c.field], c.value); });
        AnswerBox();
        EXPECT_EQ(Edit("(a) 2 null 1 SHPATH\n", 16), -1) << c.value;
        EXPECT_FALSE(okClosed);
        // Entry 0 is the dialog itself and entry 1 the validator's box, opened while OK was being
        // handled. The refusal leaves the dialog open, so the edit yields -1.
        ASSERT_GE(SeenCount(), 2u);
        EXPECT_TRUE(Seen(1).message.StartsWith(c.message)) << Seen(1).message;
        EXPECT_EQ(Seen(1).title, c.caption);
    }
}
