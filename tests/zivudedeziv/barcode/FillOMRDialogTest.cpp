// The OMR fill dialog through whole edits, answered unshown.
#include "barcode/BarcodeFillOMR.h"
#include "drawing/DrawingTestSupport.h"

namespace {

class FillOMRDialogTest : public DrawingTest {
protected:
    // Passes an offset two characters into the last FILLOMR, so the edit starts inside the
    // keyword: in "100 200 MOVETO\n(A) FILLOMR\n" the word begins at 19 and 21 is passed. The text
    // must contain the word, or rfind's npos turns into -1 and the offset into 1.
    int EditOn(const wxString& text) { return Edit(text, int(text.rfind("FILLOMR")) + 2); }
};

wxWindow* FillOMRDialogSlot(MyDialog* d, int slot) { return d->m_barcode.controls[slot]; }

}  // namespace

TEST_F(FillOMRDialogTest, InsertAndEditForms) {
    // A null response leaves the field as the dialog filled it, while "" empties it. An emptied
    // field on an edit writes back the operand that was read, so (A) stays. A missing closing
    // parenthesis is supplied: "(AB" is written as (AB).
    struct Case {
        const char* text;      // null: insert
        const char* response;  // typed, or null
        const char* written;
    } cases[] = {
        {nullptr, nullptr, "() FILLOMR\n"},
        {nullptr, "ABC", "(ABC) FILLOMR\n"},
        {nullptr, "(AB", "(AB) FILLOMR\n"},
        {nullptr, "", "() FILLOMR\n"},
        {"(A) [] FILLOMR % c\n", nullptr, "(A) FILLOMR % c\n"},
        {"(A) FILLOMR\n", "", "(A) FILLOMR\n"},
        {"(YNNY) [/OMRMap (YN) /OMRDir 0] FILLOMR\n", nullptr, "(YNNY) [/OMRMap (YN) /OMRDir 0] FILLOMR\n"},
        {"<4E59> FILLOMR\n", nullptr, "<4E59> FILLOMR\n"},
        {"100 200 MOVETO\n(A) FILLOMR\n", nullptr, "100 200 MOVETO\n(A) FILLOMR\n"},
        {"(A) [/a 1 /b 2 /c 3 /d (x\ny)] FILLOMR\n", nullptr,
         "(A) [  /a 1 \n  /b 2 \n  /c 3 \n  /d (x\ny) \n] FILLOMR\n"},
    };
    for (const Case& c : cases) {
        AnswerOK([&](MyDialog* d) {
            if (c.response) SetField(FillOMRDialogSlot(d, 0), c.response);
            // "Edit..." opens the parameter dialog; cancelled, it changes nothing.
            zorptest::ModalAnswerer::Get().Expect(wxID_CANCEL);
            // ProcessEvent runs the handler before it returns, so the cancel has to be queued
            // before the click is sent.
            wxCommandEvent click(wxEVT_BUTTON, 6325);
            d->FindWindow(6325)->GetEventHandler()->ProcessEvent(click);
        });
        if (c.text)
            EditOn(c.text);
        else
            Edit("\n", 0, 0, 122);
        EXPECT_EQ(result, c.written) << (c.text ? c.text : c.response ? c.response : "insert");
    }
}

TEST_F(FillOMRDialogTest, RefusalsAndUnbalancedResponse) {
    // A number as the response, a nested array, no operand at all, and a closing bracket that was
    // not opened. The count of one shows that the box came up and no dialog followed it.
    for (const char* text : {"5 FILLOMR\n", "(A) [[1 2]] FILLOMR\n", "FILLOMR\n", "(A) 1 2] FILLOMR\n"}) {
        zorptest::ModalAnswerer::Get().Reset();
        AnswerBox(wxID_NO);
        EXPECT_EQ(EditOn(text), -1) << text;
        EXPECT_EQ(SeenCount(), 1u) << text;
    }
    zorptest::ModalAnswerer::Get().Reset();
    // Two opening parentheses against one closing. The dialog is the first window seen, so the box
    // raised on OK is the second, Seen(1).
    AnswerOK([](MyDialog* d) { SetField(FillOMRDialogSlot(d, 0), "(A(B)"); });
    AnswerBox();
    EXPECT_EQ(EditOn("(A) FILLOMR\n"), -1);
    ASSERT_GE(SeenCount(), 2u);
    EXPECT_EQ(Seen(1).message, "Unbalanced or incorrectly placed parentheses found in Response String field.");
    EXPECT_EQ(Seen(1).title, "Parentheses Placement");
}
