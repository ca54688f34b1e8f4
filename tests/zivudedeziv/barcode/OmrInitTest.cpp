// OMRINIT: the four operands read with their problems, and the dialog.
#include <wx/combobox.h>

#include "barcode/BarcodeBuilders.h"
#include "pdf/MarkingFixture.h"
#include "barcode/OmrInit.h"

namespace {

class OMRInitReadTest : public MarkingRequestTest {};

TEST_F(OMRInitReadTest, ValuesProblemsAndSpan) {
    // The bar marks the cursor and is not part of the command. A bad plex is replaced by /F,
    // whereas a bad number is named in the warning but kept as it stands. Problems are listed from
    // the last operand back to the first, so Annexes comes before Feed Count. TOTAL, a name
    // instead of a number, passes without a warning.
    struct Case {
        const char* text;
        const char* plex;
        const char* feed;
        const char* fold;
        const char* annexes;
        const char* warning;  // empty: none
        int spanStart;
    } cases[] = {
        {"/B 3 2 1 |OMRINIT", "/B", "3", "2", "1", "", 0},
        {"/X 3 2 1 |OMRINIT", "/F", "3", "2", "1", "The 'Plex' value '/X' is invalid and will be ignored.", 0},
        {"/F 300 2 +1 |OMRINIT", "/F", "300", "2", "+1",
         "The 'Annexes' value '+1' must be unsigned.\nThe 'Feed Count' value '300' is invalid.", 0},
        {"/F TOTAL 255 100000 |OMRINIT", "/F", "TOTAL", "255", "100000", "", 0},
        {"/F 1 2 99999999999999999999 |OMRINIT", "/F", "1", "2", "99999999999999999999",
         "The 'Annexes' value '99999999999999999999' is invalid.", 0},
        {"(a) SHL 2 1 0 |OMRINIT", "/F", "2", "1", "0", "The 'Plex' value is missing; /F will be used.", 8},
        {"x\n/B 1 (s) 0 |OMRINIT % c", "/B", "1", "(s)", "0", "The 'Fold Count' value '(s)' is invalid.", 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        RecordingRequest& r = At(c.text);
        OMRInitValues v;
        ASSERT_TRUE(ReadOMRInitCommand(r, "OMRINIT", v));
        EXPECT_EQ(v.plex, c.plex);
        EXPECT_EQ(v.feed, c.feed);
        EXPECT_EQ(v.fold, c.fold);
        EXPECT_EQ(v.annexes, c.annexes);
        // The span covers only the operands that were taken. With the plex missing, "(a) SHL "
        // stays outside it, so it starts at 8; a bad /X is still inside, so that one starts at 0.
        EXPECT_EQ(r.m_replaceStart, c.spanStart);
        // An empty warning string begins with its terminator, so the test is false and no box is
        // expected.
        ASSERT_EQ(r.boxes.size(), *c.warning ? 1u : 0u);
        if (*c.warning) {
            EXPECT_EQ(r.boxes[0].text, c.warning);
            EXPECT_EQ(r.boxes[0].caption, "Error in Parameters");
        }
    }
    // Three numbers with nothing in front of them are refused, although the same number of
    // operands after SHL is accepted above with the plex reported as missing.
    for (const char* bad : {"2 1 0 |OMRINIT", "1 0 |OMRINIT", "|OMRINIT"}) {
        SCOPED_TRACE(bad);
        RecordingRequest& r = At(bad);
        OMRInitValues v;
        EXPECT_FALSE(ReadOMRInitCommand(r, "OMRINIT", v));
        ASSERT_EQ(r.boxes.size(), 1u);
        EXPECT_EQ(r.boxes[0].text, "Not Enough Command Parameters.\n\nWould you like to see the Help for this command?");
    }
}

class OMRInitDialogTest : public MarkingDialogTest {
protected:
    // Static, so that the lambdas below can call it without capturing the fixture. Action 300
    // edits the command at the cursor and 301 inserts a new one.
    static bool Init(MyMenu& m, int action) { return ZORPOMRInitCmd(m, action, "OMRINIT"); }
};

TEST_F(OMRInitDialogTest, RoundTripsInsertAndPlexChoice) {
    // Declared outside the lambda because the dialog's controls can only be read while it is being
    // answered; the check follows after the edit. The list shows "/B (back)", but only /B is
    // written.
    wxString plexShown;
    AnswerOK([&plexShown](MyDialog* d) {
        plexShown = static_cast<wxComboBox*>(d->m_marking.controls[0])->GetValue();
    });
    EXPECT_EQ(Edit("a\n/B 3 2 1 |OMRINIT % c\nb", [](MyMenu& m) { return Init(m, 300); }),
              "a\n/B 3 2 1 OMRINIT % c\nb");
    EXPECT_EQ(plexShown, "/B (back)");

    // The warning comes up before the dialog, so its answer has to be queued first. OK then writes
    // the substitute /F between SHL and the numbers.
    zorptest::ModalAnswerer::Get().Expect(wxID_OK);  // the plex warning
    AnswerOK();
    EXPECT_EQ(Edit("(a) SHL 2 1 0 |OMRINIT", [](MyMenu& m) { return Init(m, 300); }), "(a) SHL /F 2 1 0 OMRINIT");

    AnswerOK([](MyDialog* d) {
        static_cast<wxComboBox*>(d->m_marking.controls[0])->SetSelection(1);
        // The blanks around 255 are dropped on writing. Field 1 is left alone and supplies the 0
        // in the expected command.
        Field(d, 0)->SetValue(" 255 ");
        Field(d, 2)->SetValue("TOTAL");
    });
    // Calls the command directly instead of going through Edit, so that the generated command can
    // be checked on its own.
    MyMenu& m = MenuAt("|");
    ASSERT_TRUE(Init(m, 301));
    EXPECT_EQ(m.m_commandText, "/B 255 0 TOTAL OMRINIT");
}

TEST_F(OMRInitDialogTest, ValidatorRefusesWithFocus) {
    // The sign itself is refused, so "-0" fails although its value is within the range; 256 is one
    // above the limit. The box text is compared only as far as it is given here, so the two short
    // entries leave the detail open.
    struct Case {
        int field;
        const char* typed;
        const char* box;
    } cases[] = {
        {0, "256", "Invalid Parameter Data: "},
        {0, "+5", "Invalid Parameter Data: The 'Feed Count (0-255)' value '+5' must be unsigned.\n"},
        {1, "-0", "Invalid Parameter Data: The 'Fold Count (0-255)' value '-0' must be unsigned.\n"},
        {2, "-1", "Invalid Parameter Data: The 'Annexes (0-nnn...)' value '-1' must be unsigned.\n"},
        {2, "x y", "Invalid Parameter Data: "},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        // The first function types the bad value and the second names the control that must hold
        // the focus after the refusal.
        AnswerRefused([&c](MyDialog* d) { Field(d, c.field)->SetValue(c.typed); },
                      [&c](MyDialog* d) -> wxWindow* { return Field(d, c.field); });
        // A refused dialog leaves the text as it was; only the cursor bar is gone.
        EXPECT_EQ(Edit("/F 0 0 0 |OMRINIT", [](MyMenu& m) { return Init(m, 300); }), "/F 0 0 0 OMRINIT");
        EXPECT_FALSE(closedByOK);
        EXPECT_TRUE(LastBox().StartsWith(c.box)) << LastBox();
    }
}

}  // namespace
