// The DEFINELAYOUT / SETLAYOUT dialog under Xvfb: edits confirmed unchanged
// give the same text, the check-box and type rules, the OK checks.
#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/radiobox.h>

#include "page/LayoutDialog.h"
#include "page/LayoutParams.h"
#include "ModalAnswerer.h"
#include "framework/MyDialog.h"
#include "core/MyMenu.h"
#include "framework/MyTextCtrl.h"
#include "page/PageBuilders.h"
#include "PageFixture.h"

namespace {

// Presses OK on a dialog shown through the hook; true when it closed.
bool PressOK(wxDialog* dlg) {
    // Shown without a modal loop, so that visibility can tell the outcome: the dialog is gone
    // after an accepted OK and still there after a refused one.
    dlg->Show();
    wxCommandEvent ok(wxEVT_BUTTON, 5100);
    ok.SetEventObject(dlg->FindWindow(5100));
    // Sent to the button's own handler; as a command event it goes on to the dialog if the button
    // does not deal with it.
    dlg->FindWindow(5100)->GetEventHandler()->ProcessEvent(ok);
    const bool closed = !dlg->IsShown();
    // Needed after a refused OK, which leaves the dialog on the screen.
    dlg->Hide();
    return closed;
}

// Drives ZORPDefineLayoutCmd through its dialog and checks the text it writes, the boxes it shows
// and whether OK was accepted. Run queues an answer that changes the dialog and presses OK, then
// calls the builder, which uses that answer when it opens the dialog. The answerer is shared by
// all tests, so it is reset at the start and must have nothing pending at the end. Messages raised
// while the command is read come before the dialog, so their answers have to be queued before Run;
// those raised by the dialog are counted in its boxes argument.
class LayoutDialogTest : public ::testing::Test {
protected:
    void SetUp() override {
        zorptest::ModalAnswerer::Get().Reset();
        FillPageVariables(menu);
    }
    void TearDown() override {
        zorptest::Yield();
        // An answer left over means that an expected dialog or box never appeared.
        EXPECT_EQ(zorptest::ModalAnswerer::Get().Pending(), 0u);
    }
    // Runs the builder; `act` changes the dialog before OK (which must close
    // it, else Cancel). Returns the builder's result.
    bool Run(int action, const wxString& keyword, std::function<void(MyDialog*)> act = nullptr, int boxes = 0) {
        auto& answerer = zorptest::ModalAnswerer::Get();
        answerer.Expect([act, this](wxDialog* dlg) {
            auto* d = dynamic_cast<MyDialog*>(dlg);
            if (act) act(d);
            closedByOK = PressOK(dlg);
            // A refused OK ends in Cancel, so the builder returns and the test can go on.
            return closedByOK ? 5100 : 5101;
        });
        // Queued after the dialog's own answer, because these boxes come up while that answer is
        // being carried out.
        for (int i = 0; i < boxes; ++i) answerer.Expect(wxID_OK);
        return ZORPDefineLayoutCmd(menu, action, keyword);
    }
    wxString EditUnchanged(const wxString& text, const wxString& keyword) {
        PointAtKeyword(menu, text, keyword);
        EXPECT_TRUE(Run(300, keyword));
        // The builder only fills in the command text; the splice puts it into the surrounding text
        // and gives the result to compare.
        menu.SpliceCommand();
        return menu.m_resultText;
    }
    std::vector<wxString> Messages() const {
        std::vector<wxString> out;
        // Dialogs are recorded with an empty message and are skipped here, so indexes into this
        // list can differ from those into Seen().
        for (const auto& seen : zorptest::ModalAnswerer::Get().Seen())
            if (!seen.message.empty()) out.push_back(seen.message);
        return out;
    }

    MyMenu menu{"", 0};
    // Describes the last dialog that Run answered and keeps its old value if no dialog opens.
    bool closedByOK = false;
};

TEST_F(LayoutDialogTest, EditConfirmedUnchangedGivesTheSameText) {
    // Each text is already in the written form: up to three pairs on one line, more on lines of
    // their own, and two blanks between a lone name and the keyword.
    const char* texts[] = {
        "x [/PageWidth 612 /PageHeight 792] SETLAYOUT % keep\nnext line\n",
        "/L1  SETLAYOUT",
        "/L1  DEFINELAYOUT",
        "%%\n/L1 [\n /PageWidth 612\n /PageHeight 792\n /Across 2\n /Down 2\n] DEFINELAYOUT 1 2 MOVETO\n",
        "/L1 [\r\n /PageWidth 612\r\n /PageHeight 792\r\n /LayoutMarks 3\r\n /Rotate 180\r\n /FillOrder /DL\r\n]"
        " DEFINELAYOUT\r\nnext",
        "[/PageWidth WIDE /PageHeight 2 /Rotate 90.0] SETLAYOUT",
        "[/PageWidth 1 /PageHeight 2 /LayoutMarks VAR1] SETLAYOUT",
        "[/PageWidth 1 /PageHeight 2 /Foo 3] SETLAYOUT",
    };
    for (const char* t : texts) {
        SCOPED_TRACE(t);
        const wxString text = t;
        // Has to be set before the edit, since the form with several lines is written with the
        // menu's line end.
        menu.m_eol = text.Contains("\r\n") ? "\r\n" : "\n";
        const wxString keyword = text.Contains("DEFINELAYOUT") ? "DEFINELAYOUT" : "SETLAYOUT";
        // The unrecognised pair is reported while reading.
        if (text.Contains("/Foo")) zorptest::ModalAnswerer::Get().Expect(wxID_OK);
        EXPECT_EQ(EditUnchanged(text, keyword), text);
    }
}

TEST_F(LayoutDialogTest, ReadingRepairsAreReportedInOneBoxAndWritten) {
    PointAtKeyword(menu, "[ /PageHeight 792 /PageWidth 612 /Rotate 45 ] SETLAYOUT", "SETLAYOUT");
    // Answers the box shown while reading, so it must be queued ahead of the dialog's answer in
    // Run.
    zorptest::ModalAnswerer::Get().Expect(wxID_OK);
    ASSERT_TRUE(Run(300, "SETLAYOUT"));
    ASSERT_EQ(Messages().size(), 1u);
    EXPECT_EQ(Messages()[0], "The /Rotate value 45 is out of range.");
    EXPECT_EQ(zorptest::ModalAnswerer::Get().Seen()[0].title, "Error in Parameters");
    menu.SpliceCommand();
    // Confirming without a change still alters the text: the pairs come out in parameter order and
    // /Rotate carries the repaired 0.
    EXPECT_EQ(menu.m_resultText, "[/PageWidth 612 /PageHeight 792 /Rotate 0] SETLAYOUT");
}

TEST_F(LayoutDialogTest, RefusedCommandOpensNoDialogAndChangesNothing) {
    PointAtKeyword(menu, "[/PageWidth [1] /PageHeight 2] SETLAYOUT", "SETLAYOUT");
    zorptest::ModalAnswerer::Get().Expect(wxID_NO);
    EXPECT_FALSE(ZORPDefineLayoutCmd(menu, 300, "SETLAYOUT"));
    // One entry, the refusal box itself, shows that no dialog was opened.
    ASSERT_EQ(zorptest::ModalAnswerer::Get().Seen().size(), 1u);
    EXPECT_EQ(zorptest::ModalAnswerer::Get().Seen()[0].title, "Unable to ZivudEdeziv");
    EXPECT_TRUE(menu.m_commandText.empty());
}

TEST_F(LayoutDialogTest, InsertsAndSwitchingToTheName) {
    PointAtKeyword(menu, "", "");
    ASSERT_TRUE(Run(301, "SETLAYOUT"));
    EXPECT_EQ(menu.m_commandText, "[/PageWidth 0 /PageHeight 0] SETLAYOUT");

    // Switching to the name: the rows go disabled, the name is written.
    ASSERT_TRUE(Run(301, "SETLAYOUT", [](MyDialog* d) {
        PageDialogSlots& s = d->m_page;
        s.layoutTypeBox->SetSelection(0);
        wxCommandEvent e(wxEVT_RADIOBOX, 6182);
        // Setting the selection in code sends no event, so the handler that switches the rows must
        // be triggered by hand.
        d->GetEventHandler()->ProcessEvent(e);
        EXPECT_TRUE(s.layoutNameCtrl->IsEnabled());
        EXPECT_FALSE(s.layoutCheck[0]->IsEnabled());
        EXPECT_FALSE(s.layoutValueCtrl[0]->IsEnabled());
        s.layoutNameCtrl->SetValue("Big1");
    }));
    EXPECT_EQ(menu.m_commandText, "/Big1  SETLAYOUT");

    // Checking /Across and /Down and choosing values from the lists.
    ASSERT_TRUE(Run(301, "DEFINELAYOUT", [](MyDialog* d) {
        PageDialogSlots& s = d->m_page;
        // DEFINELAYOUT needs a name, so there is no choice of type to offer.
        EXPECT_FALSE(s.layoutTypeBox->IsShown());
        s.layoutNameCtrl->SetValue("L2");
        // The boxes are checked with /Across before /LayoutMarks, yet the text has them the other
        // way round, so the writing order does not depend on the clicks.
        for (int i : {int(LayoutAcross), int(LayoutMarks), int(LayoutFillOrder)}) {
            s.layoutCheck[i]->SetValue(true);
            wxCommandEvent e(wxEVT_CHECKBOX, LayoutCheckFirstId + i);
            e.SetEventObject(s.layoutCheck[i]);
            s.layoutCheck[i]->GetEventHandler()->ProcessEvent(e);
            EXPECT_TRUE(s.layoutValueCtrl[i]->IsEnabled());
        }
        // The blanks around the number are removed, and "/Across 3" is written.
        static_cast<MyTextCtrl*>(s.layoutValueCtrl[LayoutAcross])->SetValue(" 3 ");
        static_cast<wxChoice*>(s.layoutValueCtrl[LayoutMarks])->SetSelection(3);
        // Entry 4 of the list is written in its short form, /DR.
        static_cast<wxChoice*>(s.layoutValueCtrl[LayoutFillOrder])->SetSelection(4);
    }));
    EXPECT_EQ(menu.m_commandText,
              "/L2 [\n /PageWidth 0\n /PageHeight 0\n /LayoutMarks 3\n /Across 3\n /FillOrder /DR\n] DEFINELAYOUT");
}

// The two page sizes are required, so the handler checks the box again, leaves its field enabled
// and explains this in one message.
TEST_F(LayoutDialogTest, PageSizeBoxesStayChecked) {
    PointAtKeyword(menu, "", "");
    ASSERT_TRUE(Run(
        301, "SETLAYOUT",
        [](MyDialog* d) {
            wxCheckBox* box = d->m_page.layoutCheck[LayoutPageHeight];
            box->SetValue(false);
            wxCommandEvent e(wxEVT_CHECKBOX, LayoutCheckFirstId + LayoutPageHeight);
            box->GetEventHandler()->ProcessEvent(e);
            EXPECT_TRUE(box->GetValue());
            EXPECT_TRUE(d->m_page.layoutValueCtrl[LayoutPageHeight]->IsEnabled());
        },
        1));
    ASSERT_EQ(Messages().size(), 1u);
    EXPECT_EQ(Messages()[0], "The /PageHeight checkbox must always be checked.");
}

// OK is stricter than reading: a /Down of 2.0 is kept by the reader, but 2.0 typed for /Across is
// refused here. A value of blanks counts as missing, and a slash before the name does not excuse
// the hyphen in "/a-b".
TEST_F(LayoutDialogTest, OKChecksKeepTheDialogOpen) {
    struct Case {
        const char* name;
        int index;  // the parameter checked and typed, -1 none
        const char* value;
        const char* message;  // the start of the box's text
    } cases[] = {
        {"", -1, "", "A Layout Name must be specified."},
        {"/a-b", -1, "", "The Layout Name must be alphanumeric."},
        {"L", 3, "  ", "A /MarkLength value must be specified."},
        {"L", LayoutAcross, "2.0", "The '/Across' value"},
        {"L", LayoutDown, "0", "The '/Down' value"},
        {"L", LayoutPageWidth, "-5", "The '/PageWidth' value"},
        {"L", LayoutPageWidth, "NOSUCH X", "The '/PageWidth' value"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.message);
        // Each row starts with an empty record, otherwise Messages() would also return the boxes
        // of earlier rows.
        zorptest::ModalAnswerer::Get().Reset();
        PointAtKeyword(menu, "", "");
        EXPECT_FALSE(Run(
            301, "DEFINELAYOUT",
            [&c](MyDialog* d) {
                PageDialogSlots& s = d->m_page;
                s.layoutNameCtrl->SetValue(c.name);
                // The rows about names change no parameter.
                if (c.index < 0) return;
                s.layoutCheck[c.index]->SetValue(true);
                // Calls the handler directly after the box is set, as the field has to follow the
                // new state of the box.
                OnLayoutParamCheck(d, LayoutCheckFirstId + c.index);
                static_cast<MyTextCtrl*>(s.layoutValueCtrl[c.index])->SetValue(c.value);
            },
            1));
        EXPECT_FALSE(closedByOK);
        ASSERT_EQ(Messages().size(), 1u);
        EXPECT_TRUE(Messages()[0].StartsWith(c.message)) << Messages()[0];
        // Entry 0 is the dialog, so the box raised by OK is entry 1.
        EXPECT_EQ(zorptest::ModalAnswerer::Get().Seen()[1].title, "Error in Layout Command");
    }
    // Accepted: bleeds take any number, sizes and counts a known variable.
    PointAtKeyword(menu, "", "");
    EXPECT_TRUE(Run(301, "DEFINELAYOUT", [](MyDialog* d) {
        PageDialogSlots& s = d->m_page;
        s.layoutNameCtrl->SetValue("/L9");
        // Index 6 appears as /TopBleed in the text expected below. It accepts -2.5, where
        // /PageWidth refuses -5.
        for (int i : {6, int(LayoutDown)}) {
            s.layoutCheck[i]->SetValue(true);
            OnLayoutParamCheck(d, LayoutCheckFirstId + i);
        }
        static_cast<MyTextCtrl*>(s.layoutValueCtrl[6])->SetValue("-2.5");
        static_cast<MyTextCtrl*>(s.layoutValueCtrl[LayoutDown])->SetValue("TOTAL");
        static_cast<MyTextCtrl*>(s.layoutValueCtrl[LayoutPageWidth])->SetValue(" 10 ");
    }));
    // Four pairs give the form with several lines. The slash typed in "/L9" is not doubled, and
    // the blanks around 10 are gone.
    EXPECT_EQ(menu.m_commandText,
              "/L9 [\n /PageWidth 10\n /PageHeight 0\n /TopBleed -2.5\n /Down TOTAL\n] DEFINELAYOUT");
}

}  // namespace
