// The line-spacing index dialog: read-back, command text and OK checks.
#include <wx/frame.h>

#include "colour/ColorFixture.h"
#include "ModalAnswerer.h"
#include "framework/MyDialog.h"
#include "core/MyMenu.h"
#include "framework/MyTextCtrl.h"
#include "text/TextBuilders.h"
#include "text/TextIndexLSP.h"

namespace {

using IndexLSPRead = ColorRequestTest;

TEST_F(IndexLSPRead, ReadAndWriteUnchanged) {
    const struct {
        const char* text;
        // The name as kept after reading, without slash and without characters that are not
        // alphanumeric: "A_B" becomes "AB". If nothing is left, as with "__", the name falls back
        // to "A".
        const char* index;
        // An unreadable value such as "x" is replaced by "0.0", while a variable name like VAR1 is
        // accepted and kept.
        const char* spacing;
        const char* result;
        // Both faults of a command come in a single box, the name first; an empty string means no
        // box.
        const char* message;
    } cases[] = {
        {"/LSP1 12 INDEX|LSP % x", "LSP1", "12", "/LSP1 12 INDEXLSP % x", ""},
        {"x\n/A\n0.5 |INDEXLSP", "A", "0.5", "x\n/A 0.5 INDEXLSP", ""},
        {"/A_B x |INDEXLSP", "AB", "0.0", "/AB 0.0 INDEXLSP",
         "The 'Index Name' value 'A_B' is invalid.\nThe 'Spacing Value' value 'x' is invalid."},
        {"/__ VAR1 |INDEXLSP", "A", "VAR1", "/A VAR1 INDEXLSP", "The 'Index Name' value '__' is invalid."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        RecordingRequest& r = PrepareAt(c.text);
        IndexLSPValues v;
        ASSERT_TRUE(ReadIndexLSPCommand(r, "INDEXLSP", v));
        EXPECT_EQ(v.index, c.index);
        EXPECT_EQ(v.spacing, c.spacing);
        if (*c.message) {
            ASSERT_EQ(r.boxes.size(), 1u);
            EXPECT_EQ(r.boxes[0].text, c.message);
            EXPECT_EQ(r.boxes[0].caption, "Error in Parameters");
        } else {
            EXPECT_TRUE(r.boxes.empty());
        }
        // The command is built from the repaired values, so a faulty name or spacing is gone from
        // the text once it is spliced, even if nobody edits it.
        r.m_commandText = IndexLSPCommand(v.index, v.spacing, "INDEXLSP") + r.m_trailingText;
        r.SpliceCommand();
        EXPECT_EQ(r.m_resultText, c.result);
    }
}

TEST_F(IndexLSPRead, NamesThatBelongToTheCommandBefore) {
    const struct {
        const char* text;
        // The start of the message tells two cases apart: "Not Enough" when nothing at all stands
        // before the spacing, "Error in" when something does but is no name, such as a number, a
        // string, an array or an operand already used by SETLSP.
        const char* start;
    } cases[] = {{"12 |INDEXLSP", "Not Enough Command Parameters."},
                 {"5 SETLSP 12 |INDEXLSP", "Error in Command Parameters."},
                 {"[1 2] 12 |INDEXLSP", "Error in Command Parameters."},
                 {"(a) 12 |INDEXLSP", "Error in Command Parameters."},
                 {"7 12 |INDEXLSP", "Error in Command Parameters."}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        RecordingRequest& r = PrepareAt(c.text);
        IndexLSPValues v;
        EXPECT_FALSE(ReadIndexLSPCommand(r, "INDEXLSP", v));
        ASSERT_EQ(r.boxes.size(), 1u);
        EXPECT_TRUE(r.boxes[0].text.StartsWith(c.start)) << r.boxes[0].text;
    }
    // The slash is added only when it is missing, so names with and without it give the same
    // command.
    EXPECT_EQ(IndexLSPCommand("/A", "3", "INDEXLSP"), "/A 3 INDEXLSP");
    EXPECT_EQ(IndexLSPCommand("A", "3", "INDEXLSP"), "/A 3 INDEXLSP");
}

class IndexLSPDialog : public ColorDialogTest {
protected:
    MyMenu& Insert() { return MenuAt("|x", false); }
};

TEST_F(IndexLSPDialog, OKChecksInOrder) {
    // Each row breaks a single rule and keeps the other field valid, which ties the message to one
    // check. An empty field is titled "Missing", unusable content "Invalid". "A B" fails because
    // of the blank inside the name.
    const struct {
        const char* index;
        const char* spacing;
        const char* message;
        const char* title;
    } cases[] = {
        {"", "1", "An Index Name must be specified.", "Missing Parameter Data"},
        {"A B", "1", "The Index Name must be alphanumeric.", "Invalid Parameter Data"},
        {"/A", "", "A Spacing Value value must be specified.", "Missing Parameter Data"},
        {"/A", "abc", "The 'Spacing Value' value 'abc' is invalid.\n", "Invalid Parameter Data"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.index);
        MyMenu& m = Insert();
        // Starts each row with an empty record, so the dialog and its message box are exactly the
        // two entries expected below.
        zorptest::ModalAnswerer::Get().Reset();
        zorptest::ModalAnswerer::Get().Expect([&c](wxDialog* d) {
            d->Show();
            auto* dialog = static_cast<MyDialog*>(d);
            static_cast<MyTextCtrl*>(dialog->m_text.controls[0])->SetValue(c.index);
            static_cast<MyTextCtrl*>(dialog->m_text.controls[1])->SetValue(c.spacing);
            // This answer is for the message box that the click is about to raise; queued later,
            // it would come too late.
            zorptest::ModalAnswerer::Get().Expect(wxID_OK);
            wxCommandEvent ok(wxEVT_BUTTON, 5100);
            d->FindWindow(5100)->GetEventHandler()->ProcessEvent(ok);
            const bool closed = !d->IsShown();
            d->Hide();
            // Telling closed from open is the point of the row: a dialog that stayed open returns
            // 5101, and the command must report failure.
            return closed ? 5100 : 5101;
        });
        EXPECT_FALSE(ZORPIndexLSPCmd(m, 301, "INDEXLSP"));
        const auto& seen = zorptest::ModalAnswerer::Get().Seen();
        ASSERT_EQ(seen.size(), 2u);
        EXPECT_EQ(seen[1].message, c.message);
        EXPECT_EQ(seen[1].title, c.title);
    }
    MyMenu& m = Insert();
    zorptest::ModalAnswerer::Get().Expect([](wxDialog* d) {
        auto* dialog = static_cast<MyDialog*>(d);
        // Only the spacing is set, so the index in the result is the dialog's default. The blanks
        // around 3 are trimmed before the command is written.
        static_cast<MyTextCtrl*>(dialog->m_text.controls[1])->SetValue(" 3 ");
        d->Show();
        wxCommandEvent ok(wxEVT_BUTTON, 5100);
        d->FindWindow(5100)->GetEventHandler()->ProcessEvent(ok);
        const bool closed = !d->IsShown();
        d->Hide();
        return closed ? 5100 : 5101;
    });
    ASSERT_TRUE(ZORPIndexLSPCmd(m, 301, "INDEXLSP"));
    EXPECT_EQ(m.m_commandText, "/A 3 INDEXLSP");
}

}  // namespace
