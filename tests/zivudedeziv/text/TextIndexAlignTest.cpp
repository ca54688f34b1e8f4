// The alignment index dialog: read-back, the variable kept as a choice of its
// own, command text and OK checks.
#include <wx/frame.h>
#include <wx/radiobox.h>

#include "colour/ColorFixture.h"
#include "ModalAnswerer.h"
#include "framework/MyDialog.h"
#include "core/MyMenu.h"
#include "framework/MyTextCtrl.h"
#include "text/TextBuilders.h"
#include "text/TextIndexAlign.h"

namespace {

using IndexAlignRead = ColorRequestTest;

TEST_F(IndexAlignRead, ReadAndWriteUnchanged) {
    const struct {
        const char* text;
        const char* index;
        const char* alignment;
        // Index in the radio box: an alignment number is its own index, and a variable gets 7, the
        // place after the fixed choices.
        int choice;
        // The text written back is already repaired: "/A_1 9" becomes "/A1 0", since characters
        // that are not alphanumeric are dropped from the name and a bad alignment turns into 0.
        const char* result;
        // Empty when no box may appear. Several faults share one box, a line each, with the name
        // before the alignment.
        const char* message;
    } cases[] = {
        {"/A 3 INDEX|ALIGN % a", "A", "3", 3, "/A 3 INDEXALIGN % a", ""},
        {"/AL VAR1 |INDEXALIGN", "AL", "VAR1", 7, "/AL VAR1 INDEXALIGN", ""},
        {"/A_1 9 |INDEXALIGN", "A1", "0", 0, "/A1 0 INDEXALIGN",
         "The 'Alignment Index Name' value 'A_1' is invalid.\nThe 'Text Alignment' value '9' is out of range."},
        {"/B 1.5 |INDEXALIGN", "B", "0", 0, "/B 0 INDEXALIGN", "The 'Text Alignment' value '1.5' is invalid."},
        {"/B (x) |INDEXALIGN", "B", "0", 0, "/B 0 INDEXALIGN", "The 'Text Alignment' value '(x)' is invalid."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        RecordingRequest& r = PrepareAt(c.text);
        IndexAlignValues v;
        ASSERT_TRUE(ReadIndexAlignCommand(r, "INDEXALIGN", v));
        EXPECT_EQ(v.index, c.index);
        EXPECT_EQ(v.alignment, c.alignment);
        EXPECT_EQ(IndexAlignChoice(v.alignment), c.choice);
        if (*c.message) {
            ASSERT_EQ(r.boxes.size(), 1u);
            EXPECT_EQ(r.boxes[0].text, c.message);
        } else {
            EXPECT_TRUE(r.boxes.empty());
        }
        // The index was read without its slash; IndexAlignCommand puts it back.
        r.m_commandText = IndexAlignCommand(v.index, v.alignment, "INDEXALIGN") + r.m_trailingText;
        r.SpliceCommand();
        EXPECT_EQ(r.m_resultText, c.result);
    }
    // Only the alignment can be read in these texts: the name is missing, the 1 in front belongs
    // to SETLSP, or an array stands in its place.
    for (const char* text : {"3 |INDEXALIGN", "1 SETLSP 3 |INDEXALIGN", "[1] 3 |INDEXALIGN"}) {
        RecordingRequest& r = PrepareAt(text);
        IndexAlignValues v;
        EXPECT_FALSE(ReadIndexAlignCommand(r, "INDEXALIGN", v)) << text;
        EXPECT_EQ(r.boxes.size(), 1u) << text;
    }
}

class IndexAlignDialog : public ColorDialogTest {};

TEST_F(IndexAlignDialog, VariableKeptAndNameChecked) {
    MyMenu& m = MenuAt("/AL VAR1 |INDEXALIGN");
    int count = 0, selected = -1;
    zorptest::ModalAnswerer::Get().Expect([&](wxDialog* d) {
        // Slot 1 holds the radio box and slot 0 the name field. The values are copied out here and
        // checked after the command has returned.
        auto* box = dynamic_cast<wxRadioBox*>(static_cast<MyDialog*>(d)->m_text.controls[1]);
        count = int(box->GetCount());
        selected = box->GetSelection();
        d->Show();
        wxCommandEvent ok(wxEVT_BUTTON, 5100);
        d->FindWindow(5100)->GetEventHandler()->ProcessEvent(ok);
        d->Hide();
        return 5100;
    });
    ASSERT_TRUE(ZORPIndexAlignCmd(m, 300, "INDEXALIGN"));
    // Eight choices with the last one selected: the variable is appended behind 0 to 6, so
    // pressing OK without a change keeps it.
    EXPECT_EQ(count, 8);
    EXPECT_EQ(selected, 7);
    m.SpliceCommand();
    EXPECT_EQ(m.m_resultText, "/AL VAR1 INDEXALIGN");

    MyMenu& bad = MenuAt("/AL 2 |INDEXALIGN");
    // Forgets the first dialog; otherwise the count of two further down would include it.
    zorptest::ModalAnswerer::Get().Reset();
    zorptest::ModalAnswerer::Get().Expect([&](wxDialog* d) {
        // A slash alone counts as no name at all.
        static_cast<MyTextCtrl*>(static_cast<MyDialog*>(d)->m_text.controls[0])->SetValue("/");
        // Queued before the click, because the message box appears while the OK handler is still
        // running.
        zorptest::ModalAnswerer::Get().Expect(wxID_OK);
        d->Show();
        wxCommandEvent ok(wxEVT_BUTTON, 5100);
        d->FindWindow(5100)->GetEventHandler()->ProcessEvent(ok);
        const bool closed = !d->IsShown();
        d->Hide();
        // The dialog must stay open after the failed check, which yields 5101 and makes the
        // command return false.
        return closed ? 5100 : 5101;
    });
    EXPECT_FALSE(ZORPIndexAlignCmd(bad, 300, "INDEXALIGN"));
    ASSERT_EQ(zorptest::ModalAnswerer::Get().Seen().size(), 2u);
    EXPECT_EQ(zorptest::ModalAnswerer::Get().Seen()[1].message, "An Alignment Index Name must be specified.");
}

}  // namespace
