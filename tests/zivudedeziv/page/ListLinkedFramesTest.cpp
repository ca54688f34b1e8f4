// The SETLKF dialog under Xvfb: unchanged edits, list buttons, refusals,
// duplicates on OK.
#include <wx/button.h>

#include "page/ListEntries.h"
#include "ModalAnswerer.h"
#include "framework/MyDialog.h"
#include "core/MyMenu.h"
#include "framework/MyTextCtrl.h"
#include "page/PageBuilders.h"
#include "PageFixture.h"

namespace {

class LKFDialogTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The answerer is one shared object, so answers and messages of an earlier test would
        // otherwise count in this one.
        zorptest::ModalAnswerer::Get().Reset();
        FillPageVariables(menu);
    }
    void TearDown() override {
        zorptest::Yield();
        // An answer still pending means that a dialog or message box the test expected never
        // opened.
        EXPECT_EQ(zorptest::ModalAnswerer::Get().Pending(), 0u);
    }
    // Runs the builder; `act` works the dialog, then OK (Cancel when OK
    // leaves it open).
    bool Run(int action, std::function<void(MyDialog*)> act = nullptr, int boxes = 0) {
        // The answer has to be queued before the builder is called, because the builder does not
        // return until the dialog is done. The callback then works the dialog while it is open.
        zorptest::ModalAnswerer::Get().Expect([act, this](wxDialog* dlg) {
            auto* d = dynamic_cast<MyDialog*>(dlg);
            dlg->Show();
            if (act) act(d);
            Click(d, 5100);
            // An OK that is refused leaves the dialog shown, so its visibility tells the two
            // outcomes apart. It must be read before Hide, which would make both look alike.
            closedByOK = !dlg->IsShown();
            dlg->Hide();
            return closedByOK ? 5100 : 5101;
        });
        // These answer the message boxes that come after the dialog has opened, so they are queued
        // behind its own answer.
        for (int i = 0; i < boxes; ++i) zorptest::ModalAnswerer::Get().Expect(wxID_OK);
        return ZORPSetLKFCmd(menu, action, "SETLKF");
    }
    // The event goes straight to the button's handler and is processed before Click returns, so a
    // test can check the result on its next line. A message box the click raises needs its answer
    // queued beforehand.
    static void Click(MyDialog* d, int id) {
        wxWindow* button = d->FindWindow(id);
        wxCommandEvent e(wxEVT_BUTTON, id);
        e.SetEventObject(button);
        button->GetEventHandler()->ProcessEvent(e);
    }
    // Values go into the list fields by position, in the order horizontal, vertical, width,
    // height, rotate, comment. A shorter list would leave the remaining fields as they were.
    static void Fill(MyDialog* d, std::initializer_list<const char*> values) {
        int i = 0;
        for (const char* v : values) static_cast<wxTextCtrl*>(d->m_page.listFields[i++])->SetValue(v);
    }
    // Title and message are joined by a colon, so one comparison checks both. With no box seen the
    // result is an empty string.
    wxString LastMessage() const {
        const auto& seen = zorptest::ModalAnswerer::Get().Seen();
        return seen.empty() ? wxString() : seen.back().title + ": " + seen.back().message;
    }

    MyMenu menu{"", 0};
    bool closedByOK = false;
};

TEST_F(LKFDialogTest, EditConfirmedUnchangedGivesTheSameText) {
    // These texts already have the spacing that WriteLKFCommand produces: columns of six, one
    // blank or four after a frame. A command spaced otherwise would come back in that form and not
    // match.
    const char* texts[] = {
        "[] SETLKF",
        "a b\n[ [     0     0   100   200     0 ] \n] SETLKF x\nnext",
        "x\r\n  [ [     0     0   100   200     0 ]    % first\r\n    [   100     0   100   200     0 ]    \r\n  ] SETLKF",
        "[% frames of page 2\n  [  VAR1   (s)     5 TOTAL    90 ]    % a\n% b\n] SETLKF",
    };
    for (const char* t : texts) {
        SCOPED_TRACE(t);
        const wxString text = t;
        // The command is rebuilt with this line end, so it has to be the one the text uses, or the
        // CRLF sample would come back with bare line feeds.
        menu.m_eol = text.Contains("\r\n") ? "\r\n" : "\n";
        PointAtKeyword(menu, text, "SETLKF");
        ASSERT_TRUE(Run(300));
        // SpliceCommand puts the new command into the source text. Comparing the whole text also
        // shows that what stands before and after the command is untouched.
        menu.SpliceCommand();
        EXPECT_EQ(menu.m_resultText, text);
    }
}

TEST_F(LKFDialogTest, RefusedEditOpensNoDialog) {
    PointAtKeyword(menu, "[ [0 0 100 200] ] SETLKF", "SETLKF");
    // The frame has four values instead of five, so the command can't be read and a box comes up
    // instead of the dialog. It is answered with No.
    zorptest::ModalAnswerer::Get().Expect(wxID_NO);
    EXPECT_FALSE(ZORPSetLKFCmd(menu, 300, "SETLKF"));
    // One box in all, the question, means that the dialog itself never opened.
    EXPECT_EQ(zorptest::ModalAnswerer::Get().Seen().size(), 1u);
    EXPECT_TRUE(menu.m_commandText.empty());
}

TEST_F(LKFDialogTest, ButtonsBuildTheList) {
    PointAtKeyword(menu, "1 MM SETUNIT\n", "MM");
    menu.m_text << "SETLKF";
    // SETLKF is six characters long, so this is the index of its first letter: 19 - 6 = 13, just
    // after the line break.
    menu.m_cursorPos = menu.m_keywordPos = int(menu.m_text.length()) - 6;
    ASSERT_TRUE(Run(301, [this](MyDialog* d) {
        PageDialogSlots& s = d->m_page;
        EXPECT_EQ(s.list->GetCount(), 0u);
        // Delete, Insert and Replace work on a selected line, and an empty list has none; Append
        // needs no selection.
        EXPECT_FALSE(s.listDelete->IsEnabled() || s.listInsert->IsEnabled() || s.listReplace->IsEnabled());
        EXPECT_TRUE(s.listAppend->IsEnabled());
        EXPECT_EQ(static_cast<wxTextCtrl*>(s.listFields[0])->GetValue(), "0");
        auto& answerer = zorptest::ModalAnswerer::Get();

        // Empty horizontal, vertical and rotate become 0.
        Fill(d, {"", "", "100", "200", "", ""});
        Click(d, 6100);
        // ASSERT inside the lambda leaves only the lambda, so Run still clicks OK and the checks
        // after it still run.
        ASSERT_EQ(s.list->GetCount(), 1u);
        EXPECT_EQ(s.list->GetString(0), "     0           0        100        200           0 ");
        EXPECT_TRUE(s.listDelete->IsEnabled());

        // Refusals leave the list as it was.
        struct Refusal {
            // The values in Fill's order. They cover a width below one, an undefined height name,
            // an entry with nothing in it at all, two tokens in one field, and a percent sign,
            // which would begin a comment.
            std::initializer_list<const char*> fields;
            int button;
            const char* message;
        } refusals[] = {
            {{"1", "1", "0.5", "2", "0", ""}, 6100, "Unable to Append: Width has zero value or undefined variable"},
            {{"1", "1", "2", "abc", "0", ""}, 6102, "Unable to Insert: Height has zero value or undefined variable"},
            {{"", "", "", "", "", ""}, 6103, "Unable to Replace: Horizontal, Vertical, Width, Height or Rotate is empty"},
            {{"1 2", "1", "2", "2", "0", ""}, 6100,
             "Unable to Append: The Horizontal value must be a single number, variable or string."},
            {{"1", "50%", "2", "2", "0", ""}, 6100,
             "Unable to Append: The Vertical value must be a single number, variable or string."},
        };
        for (const Refusal& r : refusals) {
            // The box opens during the click, so its answer must already be waiting.
            answerer.Expect(wxID_OK);
            Fill(d, r.fields);
            Click(d, r.button);
            EXPECT_EQ(LastMessage(), r.message);
            EXPECT_EQ(s.list->GetCount(), 1u);
        }
        // A comment alone becomes a comment line, inserted before the selection.
        Fill(d, {"", "", "", "", "", "note"});
        // The five values are empty as in the refused Replace above, but a comment makes the entry
        // valid. The missing percent sign is added both in the field and in the list.
        Click(d, 6102);
        EXPECT_EQ(static_cast<wxTextCtrl*>(s.listFields[5])->GetValue(), "%note");
        ASSERT_EQ(s.list->GetCount(), 2u);
        EXPECT_EQ(s.list->GetString(0), "%note");
        // The new line becomes the selection, and the frame line moves down to index 1.
        EXPECT_EQ(s.list->GetSelection(), 0);
        // Selecting the frame line fills the fields; Replace writes them back.
        s.list->SetSelection(1);
        // Setting the selection from code sends no event, so the test sends the one a user's click
        // would cause. Without it the fields would keep the values of the comment line.
        wxCommandEvent select(wxEVT_LISTBOX, 6099);
        d->GetEventHandler()->ProcessEvent(select);
        EXPECT_EQ(static_cast<wxTextCtrl*>(s.listFields[2])->GetValue(), "100");
        // The field held "%note" until now. A frame without a comment must clear it, or Replace
        // would attach that note to the frame.
        EXPECT_TRUE(static_cast<wxTextCtrl*>(s.listFields[5])->GetValue().empty());
        static_cast<wxTextCtrl*>(s.listFields[3])->SetValue("TOTAL");
        Click(d, 6103);
        EXPECT_EQ(s.list->GetString(1), "     0           0        100      TOTAL           0 ");
        // Delete removes the selection and disables the three buttons.
        s.list->SetSelection(0);
        Click(d, 6101);
        EXPECT_EQ(s.list->GetCount(), 1u);
        // One line is left, but it is not selected, so the buttons follow the selection and not
        // the number of lines.
        EXPECT_FALSE(s.listDelete->IsEnabled() || s.listInsert->IsEnabled() || s.listReplace->IsEnabled());
    }));
    EXPECT_EQ(menu.m_commandText, "[ [     0     0   100 TOTAL     0 ] \n] SETLKF");
}

TEST_F(LKFDialogTest, DuplicateFramesKeepTheDialogOpen) {
    // The comment line between the frames is not counted, so the second frame is number 2. The
    // differing comments "% a" and "% b" do not make the frames different.
    PointAtKeyword(menu, "[ [0 0 1 1 0] % a\n% x\n[0 0 1 1 0] % b\n] SETLKF", "SETLKF");
    // The one message box is the error raised by OK. The dialog stays shown, the callback answers
    // 5101, and the builder returns false.
    EXPECT_FALSE(Run(300, nullptr, 1));
    EXPECT_FALSE(closedByOK);
    EXPECT_EQ(LastMessage(), "SETLKF Error: Linked frame 2 is a duplicate of linked frame 1");
}

// A Shift_JIS source in a UTF-8 session: the list and the plain comment
// field show the comment as Japanese, and the list comes back as the bytes
// it was, a comment typed in Japanese written in the source's code page.
TEST_F(LKFDialogTest, AShiftJisCommentShowsAsJapaneseOnAUtf8System) {
    zorptest::EnvOverride pinned("ZORP_CODEPAGE", "65001");
    // From8BitData keeps one character for each byte, so the comparisons with the result below are
    // byte by byte.
    const wxString text = wxString::From8BitData("[ [     0     0   100   200     0 ] % \x8D\xC5\x8C\xE3\n] SETLKF");
    const wxString japanese = wxString::FromUTF8("% \xE6\x9C\x80\xE5\xBE\x8C");  // "% " and two kanji
    PointAtKeyword(menu, text, "SETLKF");
    // 932 is the Shift_JIS code page. It tells the dialog how to turn the source's bytes into text
    // and back.
    menu.m_codePage = 932;
    wxString listed, commented;
    ASSERT_TRUE(Run(300, [&](MyDialog* d) {
        // The qualified call bypasses an override in the list's own class and reads the text the
        // control displays, not the bytes the list hands back.
        listed = d->m_page.list->wxListBox::GetString(0);
        // No selection event was sent, so this also shows that the fields are filled from the
        // frame when the dialog opens.
        commented = static_cast<wxTextCtrl*>(d->m_page.listFields[5])->GetValue();
    }));
    EXPECT_TRUE(listed.EndsWith(japanese)) << listed;
    EXPECT_EQ(commented, japanese);
    menu.SpliceCommand();
    EXPECT_EQ(menu.m_resultText, text);

    // The comment retyped (the kanji reversed) and the line replaced.
    PointAtKeyword(menu, text, "SETLKF");
    menu.m_codePage = 932;
    ASSERT_TRUE(Run(300, [&](MyDialog* d) {
        d->m_page.list->SetSelection(0);
        wxCommandEvent selected(wxEVT_LISTBOX, 6099);
        selected.SetInt(0);
        selected.SetEventObject(d->m_page.list);
        d->GetEventHandler()->ProcessEvent(selected);
        static_cast<wxTextCtrl*>(d->m_page.listFields[5])->SetValue(wxString::FromUTF8("% \xE5\xBE\x8C\xE6\x9C\x80"));
        // Replace takes the retyped comment into the list; without it the text would stay in the
        // field and OK would write the old line.
        Click(d, 6103);
    }));
    menu.SpliceCommand();
    // Each kanji takes two bytes, so reversing the two turns 8D C5 8C E3 into 8C E3 8D C5.
    EXPECT_EQ(menu.m_resultText,
              wxString::From8BitData("[ [     0     0   100   200     0 ] % \x8C\xE3\x8D\xC5\n] SETLKF"));
}

}  // namespace
